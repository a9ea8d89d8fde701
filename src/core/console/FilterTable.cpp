/*
 * Turns a note and a peaking-filter setting into text. peakingCoefficients gives five biquad
 * coefficients, and fixedPointBytes turns each one into four hexadecimal bytes of a 32-bit
 * fixed-point word with 23 fraction bits. tableLines writes them as a titled array of twenty
 * quoted bytes. noteNames and NoteFrequency supply the note labels and their frequencies from
 * ReferenceHz.
 */
#include "console/FilterTable.h"

#include "device/HexText.h"

#include <cmath>
#include <numbers>

namespace FilterTable {

namespace {
constexpr double FixedPointScale = 8388608.0; // 2^23
constexpr double FixedPointWrap = 512.0;      // 2^32 / 2^23
constexpr double OutputGainDb = 0.0;
} // namespace

QStringList noteNames() {
    static const char* const names[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                        "F#", "G",  "G#", "A",  "A#", "B"};
    QStringList list;
    // Entry 0 is A1: nine semitones above C1.
    for (int semitone = 9; semitone < 9 + 48; ++semitone) {
        // Semitone 56, the last, gives names[8] and octave 1 + 4, so the list runs from A1 to G#5.
        list << QString::fromLatin1(names[semitone % 12]) + QString::number(1 + semitone / 12);
    }
    return list;
}

double NoteFrequency(double noteOffset) {
    // Twelve semitones double the frequency: an offset of 12 gives twice ReferenceHz.
    return ReferenceHz * std::pow(2.0, noteOffset / 12.0);
}

std::array<double, 5> peakingCoefficients(double frequency, double q, double boostDb) {
    const double A = std::pow(10.0, boostDb / 40.0);
    const double omega = 2.0 * std::numbers::pi * frequency / SampleRateHz;
    const double s = std::sin(omega);
    const double c = std::cos(omega);
    const double alpha = s / (2.0 * q);
    // With OutputGainDb 0, g is 1 / a0, so every coefficient is divided by a0; the last two are
    // the feedback terms with their sign flipped.
    const double a0 = alpha / A + 1.0;
    const double g = std::pow(10.0, OutputGainDb / 20.0) / a0;
    return {(alpha * A + 1.0) * g, -(2.0 * c) * g, (1.0 - alpha * A) * g, 2.0 * c / a0,
            -(1.0 - alpha / A) / a0};
}

std::array<QString, 4> fixedPointBytes(double coefficient) {
    // Only the low 32 bits count, so the coefficient is first wrapped to 512
    // (2^32 / 2^23), which fmod does exactly: no finite value then overflows
    // the scaling or the conversion.
    const double rounded = std::nearbyint(std::fmod(coefficient, FixedPointWrap) * FixedPointScale);
    // For example, 1.0 gives 8388608, the word 0x00800000. A value of -1.0 keeps its sign through
    // fmod, and the mask makes it 0xFF800000. The bytes come highest first.
    const auto word = static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded) & 0xFFFFFFFF);
    const QString digits = hexField(word, 8);
    return {digits.mid(0, 2), digits.mid(2, 2), digits.mid(4, 2), digits.mid(6, 2)};
}

QString formatValue(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits in the locale's own decimal sign, with no group separators, so a
    // value stays one unbroken number.
    return plain.toString(value, 'g', 15);
}

QStringList tableLines(const QString& noteName, double frequency, double q, double boostDb,
                       const QLocale& locale) {
    const bool cut = boostDb < 0;
    const QString title = noteName + QStringLiteral("_") +
                          formatValue(cut ? -boostDb : boostDb, locale) + QStringLiteral("db_") +
                          (cut ? QStringLiteral("cut") : QStringLiteral("boost")) +
                          QStringLiteral("_Q") + formatValue(q, locale);
    const std::array<double, 5> coefficients = peakingCoefficients(frequency, q, boostDb);
    for (const double k : coefficients) {
        // A q of 0, for example, makes alpha infinite; the table is then replaced by one line.
        if (!std::isfinite(k)) {
            return {title + QStringLiteral(": no table, the coefficients are not finite numbers")};
        }
    }
    // Five rows of four bytes fill the twenty entries. The first row opens with '(' and the last
    // byte closes with ');'. For example, a 6 dB cut at q 0.7 on A1 is titled A1_6db_cut_Q0.7.
    QStringList lines{title + QStringLiteral(" : array[0..19] of string =")};
    for (std::size_t row = 0; row < coefficients.size(); ++row) {
        QString line = row == 0 ? QStringLiteral("(") : QString();
        const std::array<QString, 4> bytes = fixedPointBytes(coefficients[row]);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool last = row + 1 == coefficients.size() && i + 1 == bytes.size();
            line += QLatin1Char('\'') + bytes[i] + QLatin1Char('\'') +
                    (last ? QStringLiteral(");") : QStringLiteral(", "));
        }
        lines << line;
    }
    return lines;
}

} // namespace FilterTable
