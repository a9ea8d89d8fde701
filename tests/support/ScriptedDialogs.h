#pragma once

#include "app/Dialogs.h"

#include <QQueue>
#include <QStringList>
#include <functional>

// Answers every box from a script and records every text shown.
class ScriptedDialogs : public Dialogs {
public:
    void showMessage(const QString& text) override {
        messages << text;
        if (onMessage) {
            onMessage(text);
        }
    }
    bool confirm(const QString& text) override {
        confirmations << text;
        return answers.isEmpty() ? true : answers.dequeue();
    }
    int choose(const QString& text, const QStringList& buttons) override {
        choices << text + QLatin1Char('|') + buttons.join(QLatin1Char('|'));
        if (onChoice) {
            onChoice(text);
        }
        return choiceAnswers.isEmpty() ? DefaultChoice : choiceAnswers.dequeue();
    }
    int enterText(const QString& text, QString* value, const QStringList& buttons) override {
        textEntries << text + QLatin1Char('|') + buttons.join(QLatin1Char('|'));
        if (!enteredTexts.isEmpty()) {
            *value = enteredTexts.dequeue();
        }
        return textAnswers.isEmpty() ? int(buttons.size()) - 1 : textAnswers.dequeue();
    }
    bool enterNameAndNote(const QString& text, QString* name, QString* note) override {
        nameEntries << text + QLatin1Char('|') + *name + QLatin1Char('|') + *note;
        if (namesAndNotes.isEmpty()) {
            return false;
        }
        const QStringList given = namesAndNotes.dequeue();
        *name = given.value(0);
        *note = given.value(1);
        return true;
    }
    QString openFileName(const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override {
        return fileDialog(title, folder, filter, defaultSuffix);
    }
    QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override {
        return fileDialog(title, folder, filter, defaultSuffix);
    }

    QStringList messages;
    QStringList confirmations;
    QStringList fileDialogs;
    // Each file dialog's filter and default extension.
    QStringList fileFilters;
    QQueue<bool> answers; // Yes unless scripted
    QStringList choices;
    // The second choice unless scripted.
    static constexpr int DefaultChoice = 1;
    QQueue<int> choiceAnswers;
    QQueue<QString> fileNames; // cancel unless scripted
    // Each text field's box, its text and choices; the text typed and the
    // choice pressed, the last (closing the box) unless scripted.
    QStringList textEntries;
    QQueue<QString> enteredTexts;
    QQueue<int> textAnswers;
    // Each name and note box: its text, then the name and note it started
    // with. The name and note typed, then OK; Cancel unless scripted.
    QStringList nameEntries;
    QQueue<QStringList> namesAndNotes;
    // Sees each box while it is shown.
    std::function<void(const QString&)> onMessage;
    std::function<void(const QString&)> onChoice;

private:
    QString fileDialog(const QString& title, const QString& folder, const QString& filter,
                       const QString& defaultSuffix) {
        fileDialogs << title + QLatin1Char('|') + folder;
        fileFilters << filter + QLatin1Char('|') + defaultSuffix;
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
};
