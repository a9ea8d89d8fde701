/*
 * Parses and compares dotted version texts: parseVersion checks the digits first and then splits
 * at the points, isNewerVersion compares the numbers position by position, and the two text
 * helpers give a version written as one number and the error built from it.
 */
#include "update/Version.h"

#include <limits>

std::optional<QList<int>> parseVersion(const QString& text) {
    const QString trimmed = text.trimmed();
    // The digits without the points must also make one 32-bit number, as
    // the maker's programs convert a version (65535.65535 does not).
    qint64 whole = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('.')) {
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        whole = whole * 10 + (c.unicode() - '0');
        // Checked after every digit, so whole never goes past 2147483647 × 10 + 9 and stays well
        // inside qint64.
        if (whole > std::numeric_limits<qint32>::max()) {
            return std::nullopt;
        }
    }
    QList<int> numbers;
    for (const QString& part : trimmed.split(QLatin1Char('.'))) {
        // An empty part refuses texts such as "1..7", ".7" or "7.".
        if (part.isEmpty()) {
            return std::nullopt;
        }
        // Each part fits in an int, as all the digits together do.
        numbers << part.toInt();
    }
    return numbers;
}

bool isNewerVersion(const QList<int>& candidate, const QList<int>& current) {
    const qsizetype parts = std::max(candidate.size(), current.size());
    for (qsizetype i = 0; i < parts; ++i) {
        // value(i) gives 0 past the end of a list, so 1.7.1 against 1.7 compares 1 with 0 and is
        // newer.
        const int a = candidate.value(i);
        const int b = current.value(i);
        if (a != b) {
            return a > b;
        }
    }
    return false;
}

QString withoutPoints(QString text) {
    return text.remove(QLatin1Char('.'));
}

QString notAVersionText(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(withoutPoints(text));
}
