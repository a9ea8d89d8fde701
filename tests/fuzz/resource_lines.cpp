// The built-in resources' text lines, which a user may replace: any bytes
// split without harm into lines that hold no line end.
#include "FuzzCheck.h"
#include "app/Resources.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    const QStringList lines = Resources::textLines(bytes);
    for (const QString& line : lines) {
        require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                "no line holds a line end");
    }
    // Each line end is at least one byte CR or LF, whatever the encoding.
    require(lines.size() <= bytes.count('\r') + bytes.count('\n') + 1,
            "a line per line end, and one after the last");
    if (!QStringConverter::encodingForData(bytes)) {
        require(lines.join(QLatin1Char('\n')) ==
                    QString::fromLatin1(bytes)
                        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                        .chopped(bytes.endsWith('\n') || bytes.endsWith('\r') ? 1 : 0),
                "8-bit text is its lines, whatever their ends");
    }
    return 0;
}
