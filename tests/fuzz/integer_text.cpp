// Whole numbers typed into the console or read from the style file, and
// levels typed for a dial: any text is a number or refused without harm, and
// a number read is the number written in either form.
#include "FuzzCheck.h"
#include "app/IntegerText.h"
#include "fx/TypedLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    const QString text = size > 0 && (data[0] & 1)
                             ? QString::fromUtf8(bytes.mid(1))
                             : QString(reinterpret_cast<const QChar*>(bytes.constData() + 1),
                                       bytes.size() > 0 ? (bytes.size() - 1) / 2 : 0);
    const TypedLevel typed = parseTypedLevel(text, 1023);
    require(typed.level.has_value() == typed.error.isEmpty(), "a level or a reason");
    if (typed.level) {
        require(*typed.level >= 0 && *typed.level <= 1023, "a level in range");
        require(parseTypedLevel(QString::number(*typed.level), 1023).level == typed.level,
                "a level reads back");
    }
    const std::optional<int> value = parseIntegerText(text);
    if (!value) {
        return 0;
    }
    require(parseIntegerText(QString::number(*value)) == value, "decimal reads back");
    const QString hex = QString::number(qAbs(qint64(*value)), 16);
    const QString sign = *value < 0 ? QStringLiteral("-") : QString();
    require(parseIntegerText(sign + QStringLiteral("$") + hex) == value,
            "$ hexadecimal reads back");
    require(parseIntegerText(sign + QStringLiteral("0X") + hex.toUpper()) == value,
            "0x hexadecimal reads back");
    require(parseIntegerText(QStringLiteral("  ") + QString::number(*value)) == value,
            "leading blanks are skipped");
    return 0;
}
