#pragma once

#include <QString>
#include <QStringList>

// Every modal box and file dialog goes through this seam, so tests can
// script the answers and record every text shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal box with an OK button.
    virtual void showMessage(const QString& text) = 0;
    // A modal box with Yes and No; only No cancels.
    virtual bool confirm(const QString& text) = 0;
    // A modal box with one button per choice; the index of the one pressed.
    // Closing the box picks the last.
    virtual int choose(const QString& text, const QStringList& choices) = 0;
    // A modal box with a text field and one button per choice; the index of
    // the one pressed, `value` holding what the field held. Closing the box
    // picks the last.
    virtual int enterText(const QString& text, QString* value, const QStringList& choices) = 0;
    // A modal box with a required name field and an optional note field,
    // their texts given as they start; false when the user cancels. It
    // cannot be accepted while the name is blank.
    virtual bool enterNameAndNote(const QString& text, QString* name, QString* note) = 0;
    // Empty when the user cancels. A name typed without an extension gets
    // the default one.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                                 const QString& defaultSuffix) = 0;
};
