// Version texts from the maker's server: any two texts parse or are refused
// without harm, and the comparison of those that parse is an order.
#include "update/Version.h"
#include "FuzzCheck.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    // A zero byte splits the input into two texts; with none, the second text is empty and reaches
    // parseVersion as it stands.
    const qsizetype cut = bytes.indexOf('\0');
    const QString first = QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut));
    const QString second = QString::fromUtf8(cut < 0 ? QByteArray() : bytes.mid(cut + 1));

    const auto a = parseVersion(first);
    const auto b = parseVersion(second);
    // Checked for every text, parsed or not: the message quotes the text with its points removed.
    require(notAVersionText(first) == QLatin1Char('\'') + withoutPoints(first) +
                                          QStringLiteral("' is not a valid integer value"),
            "the error shows the text without its points, in the conversion's words");
    QString written;
    // Each number is written in decimal and joined by points, so parsing must give the same list;
    // for example "01.2" gives [1,2], written "1.2", which parses to [1,2] again.
    if (a) {
        QStringList parts;
        for (const int n : *a) {
            require(n >= 0, "a version's numbers are whole numbers");
            parts << QString::number(n);
        }
        written = parts.join(QLatin1Char('.'));
        require(parseVersion(written) == a, "a version written reads back");
        require(!isNewerVersion(*a, *a), "a version is not newer than itself");
        // Appending a 0 must leave the two equal both ways: [2,1] against [2,1,0].
        QList<int> longer = *a;
        longer << 0;
        require(!isNewerVersion(longer, *a) && !isNewerVersion(*a, longer),
                "a missing number counts as 0");
    }
    if (a && b) {
        require(!(isNewerVersion(*a, *b) && isNewerVersion(*b, *a)),
                "of two versions at most one is newer");
        // When neither is newer, every position must match, value(i) giving 0 past a list's end,
        // so [3] and [3,0] count as the same.
        if (!isNewerVersion(*a, *b) && !isNewerVersion(*b, *a)) {
            for (qsizetype i = 0; i < std::max(a->size(), b->size()); ++i) {
                require(a->value(i) == b->value(i), "two versions neither newer are the same");
            }
        }
    }
    return 0;
}
