/*
 * Turns the fifteen words of a preset into the text the effect settings window shows, and lists
 * the parameters where a preset's words differ from those a ParameterSet holds. Each parameter
 * index picks its reading from Readings, so that table must follow the preset file's order. A word
 * that fits no reading falls back to "0x" and eight hexadecimal digits.
 */
#include "library/PresetDifferences.h"

#include "device/HexText.h"
#include "fx/DialConversion.h"
#include "fx/Parameters.h"

namespace PresetDifferences {

namespace {

// The preset file's order: Dry, Sub Mix, -1 Oct, -2 Oct, Wave, Low Pass, High
// Pass, 1st Harmonic, Split, Range, Input Level, 1st Harmonic Pitch, Wave
// Clip, Dominant Note Cut, High Notes Cut.
enum class Reading { Level, Step, Wave, OneIsOn, Pitch };
// Indexed by parameter number; valueText reads it with at(), which throws std::out_of_range for an
// index outside 0 to 14.
constexpr std::array<Reading, 15> Readings = {
    Reading::Level, Reading::Level, Reading::Level, Reading::Level,   Reading::Wave,
    Reading::Step,  Reading::Step,  Reading::Level, Reading::OneIsOn, Reading::Step,
    Reading::Level, Reading::Pitch, Reading::Level, Reading::OneIsOn, Reading::OneIsOn};

// For Wave, only these two exact words read as on or off; every other word is shown in
// hexadecimal.
constexpr std::uint32_t WaveOn = 0x400000;
constexpr std::uint32_t WaveOff = 0x600000;
// The pitch table's entry at this index is zero semitones: entry 14 reads "+2", entry 10 reads
// "-2", entry 12 reads "0".
constexpr int PitchEntryOfZero = 12;

QString hex(std::uint32_t word) {
    return QStringLiteral("0x") + hexField(word, 8);
}

QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

QString valueText(int parameter, std::uint32_t word) {
    switch (Readings.at(size_t(parameter))) {
    case Reading::Level:
        return QString::number(wordLevel(word));
    case Reading::Step:
        return QString::number(word);
    case Reading::Wave:
        return word == WaveOn || word == WaveOff ? onOff(word == WaveOn) : hex(word);
    case Reading::OneIsOn:
        // Only 0 (off) and 1 (on) have a reading; 2 and above come out in hexadecimal.
        return word <= 1 ? onOff(word == 1) : hex(word);
    case Reading::Pitch:
        for (size_t i = 0; i < PitchTable.size(); ++i) {
            if (PitchTable[i] == word) {
                const int semitones = int(i) - PitchEntryOfZero;
                // Only a positive count gets a "+" written; QString::number already gives a
                // negative count its "-".
                return semitones > 0 ? QStringLiteral("+%1").arg(semitones)
                                     : QString::number(semitones);
            }
        }
        return hex(word);
    }
    // Reached only for a value outside the enum's five readings.
    return hex(word);
}

QList<ParameterDifference> between(const std::array<std::uint32_t, 15>& preset,
                                   ParameterSet& params) {
    QList<ParameterDifference> differences;
    // Both texts come from valueText, so a differing pair is compared as raw words but shown as
    // the window reads them.
    for (int i = 0; i < ParameterSet::Count; ++i) {
        const std::uint32_t mine = params.value(i);
        if (preset.at(size_t(i)) != mine) {
            differences.append(
                {params.name(i), valueText(i, preset.at(size_t(i))), valueText(i, mine)});
        }
    }
    return differences;
}

} // namespace PresetDifferences
