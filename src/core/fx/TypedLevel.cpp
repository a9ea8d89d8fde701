/*
 * Turns typed text into a dial level, or into a reason for refusing it, checking the form before
 * the range.
 */
#include "fx/TypedLevel.h"

TypedLevel parseTypedLevel(const QString& text, int maximum) {
    const QString trimmed = text.trimmed();
    const QString range = QStringLiteral("a whole number from 0 to %1").arg(maximum);
    if (trimmed.isEmpty()) {
        return {std::nullopt, QStringLiteral("No level was typed: type %1.").arg(range)};
    }
    bool digitsOnly = true;
    for (const QChar c : trimmed) {
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    bool ok = false;
    const int level = trimmed.toInt(&ok, 10);
    // A negative number passes the form check so that it is refused as out of range: "-5" gets
    // that message, while "12a" or "+5" get "not a level".
    if (!digitsOnly && !(trimmed.startsWith(QLatin1Char('-')) && ok)) {
        return {std::nullopt, QStringLiteral("'%1' is not a level: type %2.").arg(trimmed, range)};
    }
    if (!ok || level < 0 || level > maximum) {
        return {std::nullopt, QStringLiteral("%1 is out of range: type %2.").arg(trimmed, range)};
    }
    return {level, QString()};
}
