// The hexadecimal text helpers: any text converts without harm, the partial
// conversion stops at the first pair that is not hexadecimal, the strict one
// refuses it, and a field written by hexField reads back as its value.
#include "FuzzCheck.h"
#include "app/EditorError.h"
#include "device/HexText.h"

#include <QString>
#include <cstring>
#include <vector>

namespace {

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// The pairs from the start that are both hexadecimal digits.
int hexPairs(const QString& text) {
    int n = 0;
    while (2 * n + 1 < text.size() && isHexDigit(text[2 * n]) && isHexDigit(text[2 * n + 1])) {
        ++n;
    }
    return n;
}

void checkText(const QString& text, int pairs) {
    const int whole = static_cast<int>(text.size() / 2);
    const int good = hexPairs(text);
    // One byte more than asked for shows a write past the end.
    std::vector<std::uint8_t> out(std::size_t(std::max(pairs, 0)) + 1, 0xA5);
    const int produced = HexTextToBytes(text, out.data(), pairs);
    require(produced == std::min(good, std::max(pairs, 0)),
            "the conversion stops at the first pair that is not hexadecimal");
    require(out[std::size_t(std::max(pairs, 0))] == 0xA5, "at most `pairs` bytes are written");
    require(BytesToHexText(out.data(), produced) == text.left(2 * produced).toUpper(),
            "the bytes are the digits' values");
    try {
        const QByteArray strict = HexToBytes(text);
        require(good == whole, "a pair that is not hexadecimal is refused");
        require(strict.size() == whole, "one byte per pair");
        require(BytesToHexText(reinterpret_cast<const std::uint8_t*>(strict.constData()), whole) ==
                    text.left(2 * whole).toUpper(),
                "the strict conversion gives the digits' values");
    } catch (const ConversionError&) {
        require(good < whole, "only a pair that is not hexadecimal is refused");
    }
    require(isHexMessage(text) == (text.size() % 2 == 0 && good == whole),
            "a message is an even number of hexadecimal digits");
}

void checkField(const std::uint8_t* data, std::size_t size) {
    if (size < 9) {
        return;
    }
    std::int64_t value = 0;
    std::memcpy(&value, data, sizeof value);
    const int width = data[8] % 20;
    const QString field = hexField(value, width);
    require(field.size() >= width, "the field is at least its width");
    require(isHexMessage(field.size() % 2 ? QLatin1Char('0') + field : field),
            "the field is hexadecimal digits");
    require(field == field.toUpper(), "the field is upper case");
    bool ok = false;
    const std::uint64_t back = field.toULongLong(&ok, 16);
    auto bits = static_cast<std::uint64_t>(value);
    if (value < 0 && width < 16) {
        bits &= (std::uint64_t(1) << (4 * width)) - 1;
    }
    require(ok && back == bits, "the field reads back as the value in its width");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte: how many pairs the partial conversion may produce, and
    // whether the rest is 8-bit or UTF-16 text.
    const int pairs = data[0] >> 1;
    const QByteArray rest = bytesOf(data + 1, size - 1);
    const QString text =
        data[0] & 1 ? QString::fromLatin1(rest)
                    : QString(reinterpret_cast<const QChar*>(rest.constData()), rest.size() / 2);
    checkText(text, pairs);
    checkText(text, static_cast<int>(text.size()));
    std::vector<std::uint8_t> all(std::size_t(text.size() / 2) + 1);
    const int n = HexTextToBytes(text, all.data(), static_cast<int>(text.size() / 2));
    require(Hex2String(text) == QString::fromLatin1(bytesOf(all.data(), std::size_t(n))),
            "the 8-bit text holds the bytes before the first pair that is not hexadecimal");
    checkField(data + 1, size - 1);
    return 0;
}
