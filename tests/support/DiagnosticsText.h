#pragma once

#include <QString>
#include <QStringList>

// The diagnostics file read back: a section is the lines under its heading,
// up to the next blank line.
inline QStringList diagnosticsSection(const QString& text, const QString& heading) {
    const QStringList lines = text.split('\n');
    const qsizetype at = lines.indexOf(heading);
    if (at < 0) {
        return {"(no heading)"};
    }
    QStringList body;
    for (qsizetype i = at + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        body << lines[i];
    }
    return body;
}

inline QStringList diagnosticsHeadings(const QString& text) {
    QStringList found;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith("==")) {
            found << line;
        }
    }
    return found;
}
