/*
 * Answers the program's dialog requests on the terminal: messages and prompts go to output_, and
 * answers are read a line at a time from input_. With yes_ set, confirm and choose agree without
 * asking; otherwise a run that is not interactive declines them and sets refused_.
 */
#include "TerminalDialogs.h"

void TerminalDialogs::showMessage(const QString& text) {
    messages_ << text;
    std::fprintf(output_, "%s\n", qPrintable(text));
    std::fflush(output_);
}

QString TerminalDialogs::ask(const QString& prompt) {
    std::fprintf(output_, "%s ", qPrintable(prompt));
    std::fflush(output_);
    QByteArray line;
    // Reads up to the newline or the end of input; an end of input with nothing typed gives an
    // empty answer.
    for (int c = std::fgetc(input_); c != EOF && c != '\n'; c = std::fgetc(input_)) {
        line.append(char(c));
    }
    return QString::fromLocal8Bit(line).trimmed();
}

bool TerminalDialogs::confirm(const QString& text) {
    if (yes_) {
        return true;
    }
    if (!interactive_) {
        refused_ = true;
        return false;
    }
    // Only 'y' or 'yes', in any case, agrees; an empty line, like any other answer, declines.
    const QString answer = ask(text + QStringLiteral(" [y/N]")).toLower();
    return answer == QStringLiteral("y") || answer == QStringLiteral("yes");
}

int TerminalDialogs::choose(const QString& text, const QStringList& choices) {
    if (yes_) {
        return 0;
    }
    if (!interactive_) {
        refused_ = true;
        return int(choices.size()) - 1;
    }
    std::fprintf(output_, "%s\n", qPrintable(text));
    for (int i = 0; i < choices.size(); ++i) {
        std::fprintf(output_, "  %d) %s\n", i + 1, qPrintable(choices.at(i)));
    }
    bool ok = false;
    // The answer counts from one: '2' gives index 1, while '0', 'x' or a number past the list
    // gives the last choice.
    const int picked = ask(QStringLiteral("Choice:")).toInt(&ok);
    // Anything else closes the box, which picks the last choice.
    return ok && picked >= 1 && picked <= choices.size() ? picked - 1 : int(choices.size()) - 1;
}

int TerminalDialogs::enterText(const QString& text, QString* value, const QStringList& choices) {
    if (!interactive_) {
        // Without a terminal the last choice is returned, counted as refused unless yes_ is set.
        refused_ = !yes_;
        return int(choices.size()) - 1;
    }
    *value = ask(text);
    return choose(text, choices);
}

bool TerminalDialogs::enterNameAndNote(const QString& text, QString* name, QString* note) {
    if (!interactive_) {
        refused_ = !yes_;
        return false;
    }
    std::fprintf(output_, "%s\n", qPrintable(text));
    *name = ask(QStringLiteral("Name:"));
    if (name->isEmpty()) {
        return false;
    }
    *note = ask(QStringLiteral("Note (optional):"));
    return true;
}

// Both file requests return the one path held in file_, whatever the other arguments say.
QString TerminalDialogs::openFileName(const QString&, const QString&, const QString&,
                                      const QString&) {
    return file_;
}

QString TerminalDialogs::saveFileName(const QString&, const QString&, const QString&,
                                      const QString&) {
    return file_;
}
