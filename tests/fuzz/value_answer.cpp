// The pedal's value answers: any bytes decode without harm, every digit D
// ends one value, and the answer the pedal sends for a list of values reads
// back as that list.
#include "FuzzCheck.h"
#include "app/EditorError.h"
#include "device/ValueDecoder.h"

#include <vector>

namespace {

// The digits D among the bytes' hexadecimal digits, high and low.
int digitsD(const std::uint8_t* data, int size) {
    int n = 0;
    for (int i = 0; i < size; ++i) {
        n += (data[i] >> 4) == 0xD;
        n += (data[i] & 0x0F) == 0xD;
    }
    return n;
}

// Each value in decimal text, then CR LF, as the pedal sends it.
QByteArray pedalAnswer(const std::uint8_t* values, int count) {
    QByteArray answer;
    for (int i = 0; i < count; ++i) {
        answer += QByteArray::number(values[i]) + "\r\n";
    }
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int count = static_cast<int>(size);
    const std::vector<std::uint8_t> before{7, 7};
    std::vector<std::uint8_t> values = before;
    try {
        const int found = decodeValueAnswer(data, count, values);
        require(found == digitsD(data, count), "every digit D ends one value");
        require(found == 0 ? values == before : values.size() == std::size_t(found),
                "the values found replace the earlier ones; none found leaves them");
    } catch (const ConversionError&) {
        // A number with a digit above 9 is refused with the conversion error.
    }

    const QByteArray answer = pedalAnswer(data, count);
    std::vector<std::uint8_t> back;
    const int found = decodeValueAnswer(reinterpret_cast<const std::uint8_t*>(answer.constData()),
                                        static_cast<int>(answer.size()), back);
    require(found == count, "one value per number the pedal sent");
    require(count == 0 || back == std::vector<std::uint8_t>(data, data + size),
            "the pedal's answer reads back as the values it holds");
    return 0;
}
