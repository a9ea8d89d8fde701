/*
 * Implements the editor's boxes with Qt widgets. Each method builds a modal box parented to the
 * widget given to setParent and titled with editorTitle(), runs it in its own event loop, and
 * turns what the user pressed into a bool, an index or a string for the caller. Methods given a
 * list of choices return an index into that list, and the last choice stands for Escape or closing
 * the box. Text fields start from the strings the caller passes and write back through the same
 * pointers. The two file pickers share chosenFile, which returns an empty string when the dialog
 * is cancelled.
 */
#include "app/QtDialogs.h"

#include "app/EditorTitle.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

void QtDialogs::showMessage(const QString& text) {
    QMessageBox::information(parent_, editorTitle(), text);
}

bool QtDialogs::confirm(const QString& text) {
    // Only No cancels.
    return QMessageBox::question(parent_, editorTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
}

// Returns the index in `choices` of the button pressed. Escape presses the last button. A box
// closed with no button pressed gives clickedButton() null, whose indexOf is -1, so it also maps
// to the last choice. With {"Quit", "Stay"}, Escape gives 1. With no choices the result is -1.
int QtDialogs::choose(const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, editorTitle(), text, QMessageBox::NoButton, parent_);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices) {
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    }
    // With no choices there is no button to act as Escape, so none is set.
    box.setEscapeButton(buttons.isEmpty() ? nullptr : buttons.last());
    box.exec();
    const qsizetype pressed = buttons.indexOf(box.clickedButton());
    return int(pressed < 0 ? choices.size() - 1 : pressed);
}

// `value` is read into the field and always written back, whichever button ends the box, including
// the last (cancel-like) choice.
int QtDialogs::enterText(const QString& text, QString* value, const QStringList& choices) {
    QDialog box(parent_);
    box.setWindowTitle(editorTitle());
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    auto* field = new QLineEdit(*value);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox;
    layout->addWidget(buttons);
    QList<QPushButton*> pressed;
    for (const QString& choice : choices) {
        // Escape and closing the box pick the last choice; it sits where
        // the platform puts a Cancel button.
        pressed << buttons->addButton(choice, pressed.size() + 1 == choices.size()
                                                  ? QDialogButtonBox::RejectRole
                                                  : QDialogButtonBox::AcceptRole);
    }
    if (!pressed.isEmpty()) {
        // Enter presses the first choice, so it answers 0.
        pressed.first()->setDefault(true);
    }
    // Escape or closing the box rejects the dialog without any button click, so the index stays at
    // the last choice. With no choices it stays at -1.
    int index = int(choices.size()) - 1;
    // Every button, including the RejectRole one, ends the box here with Accepted. exec's result
    // is therefore ignored, and the answer is the index set in this lambda.
    QObject::connect(buttons, &QDialogButtonBox::clicked, &box, [&](QAbstractButton* button) {
        index = int(pressed.indexOf(static_cast<QPushButton*>(button)));
        box.done(QDialog::Accepted);
    });
    box.exec();
    *value = field->text();
    return index;
}

// Returns false on Cancel, Escape or closing, leaving `name` and `note` untouched. On OK it writes
// both fields back and returns true.
bool QtDialogs::enterNameAndNote(const QString& text, QString* name, QString* note) {
    QDialog box(parent_);
    box.setWindowTitle(editorTitle());
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* form = new QFormLayout;
    auto* nameField = new QLineEdit(*name);
    auto* noteField = new QLineEdit(*note);
    form->addRow(QStringLiteral("&Name:"), nameField);
    form->addRow(QStringLiteral("N&ote (optional):"), noteField);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // OK is enabled only when the name has a non-space character. A name of "  " keeps it
    // disabled; the note may stay empty.
    const auto named = [nameField, ok] { ok->setEnabled(!nameField->text().trimmed().isEmpty()); };
    // Run once now so that OK matches a prefilled name before any edit.
    named();
    QObject::connect(nameField, &QLineEdit::textChanged, &box, named);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    if (box.exec() != QDialog::Accepted) {
        return false;
    }
    *name = nameField->text();
    *note = noteField->text();
    return true;
}

namespace {

// A name typed without a suffix gets `defaultSuffix` appended by the dialog. A cancelled dialog
// gives an empty string.
QString chosenFile(QFileDialog& dialog, const QString& defaultSuffix) {
    dialog.setDefaultSuffix(defaultSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QString QtDialogs::openFileName(const QString& title, const QString& folder, const QString& filter,
                                const QString& defaultSuffix) {
    QFileDialog dialog(parent_, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be picked.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog, defaultSuffix);
}

QString QtDialogs::saveFileName(const QString& title, const QString& folder, const QString& filter,
                                const QString& defaultSuffix) {
    QFileDialog dialog(parent_, title, folder, filter);
    // The file mode is left at its default, so a name that does not exist yet is accepted.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return chosenFile(dialog, defaultSuffix);
}
