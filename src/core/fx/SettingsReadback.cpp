/*
 * Reads the pedal's settings answer, a byte vector, into the shared parameter records and effect
 * settings, logging each value unless quiet. Numbers span big-endian bytes read by word16 and
 * word32. Each Decode method is given the offset its field starts at, and every byte is fetched
 * with at(), which throws on a short answer.
 */
#include "fx/SettingsReadback.h"

#include "app/DiagnosticLog.h"
#include "device/HexText.h"
#include "fx/EffectSettings.h"
#include "fx/Parameters.h"

namespace {

// High byte first: 0x01 then 0x2C give 300.
std::uint16_t word16(const SettingsReadback::Values& v, int at) {
    return static_cast<std::uint16_t>((v.at(size_t(at)) << 8) | v.at(size_t(at) + 1));
}

std::uint32_t word32(const SettingsReadback::Values& v, int at) {
    return (std::uint32_t(word16(v, at)) << 16) | word16(v, at + 2);
}

// The log labels of the values, in the settings answer's order.
const char* const ValueLabels[ParameterSet::Count] = {
    "Dry: \t",
    "Sub Mix: ",
    "Sub -1: \t",
    "Sub -2: \t",
    "Wave: \t",
    "LPF: \t",
    "HPF: \t",
    "1st Harmonic: \t",
    "Split: \t",
    "Range: \t",
    "Input Lvl: \t",
    "Harmonic pitch: \t",
    "Clip: \t",
    "Dominant notes cut: \t",
    "High notes cut: \t",
};

} // namespace

std::uint16_t SettingsReadback::DecodeFootswitchMode(const Values& v, int offset) {
    settings_.FootswitchMode = v.at(size_t(offset));
    say(QStringLiteral("Footswitch Mode: %1").arg(settings_.FootswitchMode));
    return settings_.FootswitchMode;
}

// Flag byte i says whether control i is assigned, and its two-byte target follows all the flags,
// at offset + AssignableControls + 2i. Unflagged controls stay 0; flagged ones stay -1 until a
// target matches.
std::array<int, 5> SettingsReadback::DecodeAssignments(const Values& v, int offset) {
    std::array<int, AssignableControls> entries{};
    std::array<bool, AssignableControls> flagged{};
    for (int i = 0; i < AssignableControls; ++i) {
        flagged.at(size_t(i)) = v.at(size_t(offset + i)) != 0;
        entries.at(size_t(i)) = flagged.at(size_t(i)) ? -1 : 0;
    }
    for (assignable_parameter* p :
         {&params_.InputLevel, &params_.FirstHarmonicPitch, &params_.WaveClip,
          &params_.DominantNoteCut, &params_.HighNotesCut}) {
        // Cleared first, so a record stays marked only while this answer targets it.
        p->is_assigned = false;
    }
    // Each comparison is made in turn; a later match wins the list.
    const auto match = [&](int control, std::initializer_list<assignable_parameter*> choices) {
        if (!flagged.at(size_t(control))) {
            return;
        }
        // Entries count from 1 in the order of choices: control 0 targeting the Wave Clip record's
        // address gets 3.
        const std::uint16_t target = word16(v, offset + AssignableControls + 2 * control);
        int entry = 1;
        for (assignable_parameter* p : choices) {
            if (target == p->address) {
                entries.at(size_t(control)) = entry;
                p->is_assigned = true;
            }
            ++entry;
        }
    };
    for (int control : {0, 1}) {
        match(control, {&params_.InputLevel, &params_.FirstHarmonicPitch, &params_.WaveClip});
    }
    for (int control : {2, 3}) {
        match(control, {&params_.DominantNoteCut, &params_.HighNotesCut});
    }
    constexpr int Remote = 4;
    if (flagged.at(Remote)) {
        const std::uint16_t target = word16(v, offset + AssignableControls + 2 * Remote);
        // Bypass gives entry 1 and preset gives 2; any other target leaves -1 and marks no record.
        if (target == BypassTarget) {
            entries.at(Remote) = 1;
        } else if (target == PresetTarget) {
            entries.at(Remote) = 2;
        }
    }
    return entries;
}

void SettingsReadback::DecodeTuning(const Values& v, int offset) {
    settings_.CurrentTuning = v.at(size_t(offset));
    // Signed: 0xFE reads as -2.
    settings_.SemitonesVariation = static_cast<std::int8_t>(v.at(size_t(offset) + 1));
    say(QStringLiteral("Current Tuning: %1").arg(settings_.CurrentTuning));
    say(QStringLiteral("Semitones variation: ") + hexField(settings_.SemitonesVariation, 2));
}

void SettingsReadback::DecodeParameterValues(const Values& v, int offset) {
    for (int i = 0; i < ParameterSet::Count; ++i) {
        // Value i starts at offset + 4i: with offset 22, value 14 takes bytes 78 to 81.
        params_.value(i) = word32(v, offset + 4 * i);
    }
    for (int i = 0; i < ParameterSet::Count; ++i) {
        say(QString::fromLatin1(ValueLabels[i]) + hexField(params_.value(i), 8));
    }
}

void SettingsReadback::say(const QString& line) {
    // Quiet decoding still stores every value; only the log line is dropped.
    if (!quiet_) {
        log_.ConsoleLog(line);
    }
}
