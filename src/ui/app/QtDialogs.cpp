#include "app/QtDialogs.h"

#include "app/EditorTitle.h"

#include <QFileDialog>
#include <QMessageBox>

void QtDialogs::showMessage(const QString& text) {
    QMessageBox::information(parent_, editorTitle(), text);
}

bool QtDialogs::confirm(const QString& text) {
    // Only No cancels.
    return QMessageBox::question(parent_, editorTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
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
