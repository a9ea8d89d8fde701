#include "app/QtDialogs.h"

#include "app/EditorTitle.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

void QtDialogs::showMessage(const QString& text) {
    QMessageBox::information(parent_, editorTitle(), text);
}

bool QtDialogs::confirm(const QString& text) {
    // Only No cancels.
    return QMessageBox::question(parent_, editorTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
}

int QtDialogs::choose(const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, editorTitle(), text, QMessageBox::NoButton, parent_);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices) {
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    }
    box.setEscapeButton(buttons.isEmpty() ? nullptr : buttons.last());
    box.exec();
    const qsizetype pressed = buttons.indexOf(box.clickedButton());
    return int(pressed < 0 ? choices.size() - 1 : pressed);
}

namespace {

QString chosenFile(QFileDialog& dialog, const QString& defaultSuffix) {
    dialog.setDefaultSuffix(defaultSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QString QtDialogs::openFileName(const QString& title, const QString& folder, const QString& filter,
                                const QString& defaultSuffix) {
    QFileDialog dialog(parent_, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog, defaultSuffix);
}

QString QtDialogs::saveFileName(const QString& title, const QString& folder, const QString& filter,
                                const QString& defaultSuffix) {
    QFileDialog dialog(parent_, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return chosenFile(dialog, defaultSuffix);
}
