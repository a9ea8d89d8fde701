#pragma once

#include "app/Dialogs.h"

#include <QString>
#include <QStringList>
#include <cstdio>

// The program's boxes: a message becomes a line on stderr, a question is
// answered yes by --yes, asked on the terminal when stdin is one, and
// otherwise refused (the command then stops and says to pass --yes). The
// file dialogs answer with the file named on the command line.
class TerminalDialogs : public Dialogs {
public:
    // `input` is read for the answers when `interactive`.
    TerminalDialogs(bool yes, bool interactive, std::FILE* input = stdin,
                    std::FILE* output = stderr)
        : yes_(yes), interactive_(interactive), input_(input), output_(output) {}

    // A question can be answered: --yes, or a terminal to ask on.
    bool canAsk() const { return yes_ || interactive_; }
    // A question came that nobody could answer.
    bool refusedForNoTerminal() const { return refused_; }
    // Every message shown, in order.
    const QStringList& messages() const { return messages_; }

    // The file the next file dialog picks.
    void setFile(const QString& path) { file_ = path; }

    void showMessage(const QString& text) override;
    bool confirm(const QString& text) override;
    int choose(const QString& text, const QStringList& choices) override;
    int enterText(const QString& text, QString* value, const QStringList& choices) override;
    // On a terminal: the name, then the note; a blank name cancels. Without
    // one nothing can be typed, so it cancels (and --yes cannot name).
    bool enterNameAndNote(const QString& text, QString* name, QString* note) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override;

private:
    bool yes_;
    bool interactive_;
    std::FILE* input_;
    std::FILE* output_;
    bool refused_ = false;
    QStringList messages_;
    QString file_;

    QString ask(const QString& prompt);
};
