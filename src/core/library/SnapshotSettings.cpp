/*
 * Reads the settings a restore can set out of an 82-value settings answer, and compares two
 * answers by those settings. Multi-byte fields are big-endian, and parameter words sit four bytes
 * apart starting at ValuesOffset. Each of the five controls has an assigned byte; after all five
 * come the controls' two-byte targets.
 */
#include "library/SnapshotSettings.h"

#include "device/HexText.h"
#include "device/PedalMessages.h"
#include "fx/Parameters.h"
#include "fx/SettingsReadback.h"

#include <array>

namespace {

using Values = std::vector<std::uint8_t>;

constexpr int Controls = 5;
// Targets start after the five assigned bytes, two bytes each, so control 2's target is the word
// at TargetsOffset + 4.
constexpr int TargetsOffset = SettingsReadback::AssignmentsOffset + Controls;
constexpr std::uint8_t HighestFootswitchMode = 3;

// High byte first: bytes 0x12, 0x34 give 0x1234. at() throws for an answer too short to hold the
// field.
std::uint16_t word16(const Values& v, int at) {
    return static_cast<std::uint16_t>((v.at(size_t(at)) << 8) | v.at(size_t(at) + 1));
}

std::uint32_t word32(const Values& v, int at) {
    return (std::uint32_t(word16(v, at)) << 16) | word16(v, at + 2);
}

bool assigned(const Values& v, int control) {
    return v.at(size_t(SettingsReadback::AssignmentsOffset + control)) != 0;
}

// An unassigned control reads as 0xFFFF whatever its target bytes hold, so two unassigned controls
// compare equal.
std::uint16_t target(const Values& v, int control) {
    return assigned(v, control) ? word16(v, TargetsOffset + 2 * control) : 0xFFFF;
}

struct Parameter {
    int index; // in the settings answer's order
    const char* name;
};

// The nine values the window sends, in the settings answer's order.
constexpr std::array<Parameter, 9> SentParameters = {{
    {0, "Dry"},
    {1, "Sub Mix"},
    {2, "-1 Oct"},
    {3, "-2 Oct"},
    {10, "Input Level"},
    {11, "1st Harmonic Pitch"},
    {12, "Wave Clip"},
    {13, "Dominant Note Cut"},
    {14, "High Notes Cut"},
}};

constexpr std::array<const char*, Controls> ControlNames = {
    "Control I", "Control II", "Control III", "Control IV", "Remote Footswitch"};

} // namespace

namespace SnapshotSettings {

// For example, parameter 10 is the word at ValuesOffset + 40.
std::uint32_t parameterWord(const std::vector<std::uint8_t>& values, int index) {
    return word32(values, SettingsReadback::ValuesOffset + 4 * index);
}

// Names come in a fixed order: footswitch, the controls in index order, tuning, semitones, then
// the nine sent parameters. The other six of the fifteen parameter words are not compared.
QStringList differing(const Values& a, const Values& b) {
    QStringList names;
    const auto at = [](const Values& v, int i) { return v.at(size_t(i)); };
    if (at(a, SettingsReadback::FootswitchOffset) != at(b, SettingsReadback::FootswitchOffset)) {
        names << QStringLiteral("Footswitch Mode");
    }
    for (int c = 0; c < Controls; ++c) {
        if (assigned(a, c) != assigned(b, c) || target(a, c) != target(b, c)) {
            names << QString::fromLatin1(ControlNames.at(size_t(c)));
        }
    }
    if (at(a, SettingsReadback::TuningOffset) != at(b, SettingsReadback::TuningOffset)) {
        names << QStringLiteral("Tuning");
    }
    if (at(a, SettingsReadback::TuningOffset + 1) != at(b, SettingsReadback::TuningOffset + 1)) {
        names << QStringLiteral("Semitones");
    }
    for (const Parameter& p : SentParameters) {
        if (parameterWord(a, p.index) != parameterWord(b, p.index)) {
            names << QString::fromLatin1(p.name);
        }
    }
    return names;
}

std::array<std::uint32_t, 15> parameterValues(const Values& v) {
    std::array<std::uint32_t, 15> words{};
    for (size_t i = 0; i < words.size(); ++i) {
        words.at(i) = parameterWord(v, int(i));
    }
    return words;
}

// Modes 0 to 3 can be sent.
bool footswitchSendable(const Values& v) {
    return v.at(SettingsReadback::FootswitchOffset) <= HighestFootswitchMode;
}

int footswitchMode(const Values& v) {
    return v.at(SettingsReadback::FootswitchOffset);
}

AssignEntries assignEntries(const Values& v, const ParameterSet& params) {
    AssignEntries result;
    // An entry is the 1-based position of the target's address in the control's list. It stays 0,
    // "Not Assigned", when no address matches. For example, control 0 targeting WaveClip's address
    // gets entry 3.
    const auto match = [&](int control, std::initializer_list<std::uint16_t> choices) {
        if (!assigned(v, control) || target(v, control) == NotAssignedTarget) {
            return;
        }
        int entry = 1;
        for (std::uint16_t address : choices) {
            if (target(v, control) == address) {
                result.entries.at(size_t(control)) = entry;
            }
            ++entry;
        }
    };
    for (int c : {0, 1}) {
        match(c, {params.InputLevel.address, params.FirstHarmonicPitch.address,
                  params.WaveClip.address});
    }
    for (int c : {2, 3}) {
        match(c, {params.DominantNoteCut.address, params.HighNotesCut.address});
    }
    // The last control, the remote footswitch, chooses between bypass and preset.
    match(Controls - 1, {BypassTarget, PresetTarget});
    // Every assigned control still at entry 0 is named, with its target as 0x and four hex digits.
    for (int c = 0; c < Controls; ++c) {
        if (assigned(v, c) && result.entries.at(size_t(c)) == 0) {
            result.unlisted << QStringLiteral("%1 (target %2)")
                                   .arg(QString::fromLatin1(ControlNames.at(size_t(c))))
                                   .arg(QStringLiteral("0x") + hexField(target(v, c), 4));
        }
    }
    return result;
}

QString tuningMessage(const Values& v) {
    // The semitones byte is read as signed, so 0xFE gives -2.
    return PedalMessages::TuningMessage(
        v.at(SettingsReadback::TuningOffset),
        static_cast<std::int8_t>(v.at(SettingsReadback::TuningOffset + 1)));
}

} // namespace SnapshotSettings
