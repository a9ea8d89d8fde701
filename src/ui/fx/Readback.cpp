// Showing the pedal's settings: the controls take the values read back, and
// each one that changes runs its own change handling.
#include "app/ScopeExit.h"
#include "fx/DialConversion.h"
#include "fx/EffectSettings.h"
#include "fx/SettingsReadback.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"
#include "widgets/OnOffSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {
// The only two Wave words the switch shows, as on and as off; showRecords leaves the switch as it
// stands for any other word.
constexpr std::uint32_t WaveOn = 0x400000;
constexpr std::uint32_t WaveOff = 0x600000;
// The semitone list's index of its "0" entry: a variation of -2 selects entry 3 ("-2"), +3 selects
// entry 8, the last.
constexpr int SemitoneEntryOfZero = 5;
} // namespace

// Words from the pedal: decodeAndShow records each level dial's word as the one the pedal holds.
void TformFXsettings::readBack(const std::vector<std::uint8_t>& values) {
    decodeAndShow(values, true);
}

// A snapshot's words are shown the same way, but the pedal is not taken to hold them.
void TformFXsettings::showSnapshot(const std::vector<std::uint8_t>& values) {
    decodeAndShow(values, false);
}

// The readback is quiet only for a snapshot. The ScopeExit makes it loud again on every way out of
// this method, an exception included.
void TformFXsettings::decodeAndShow(const std::vector<std::uint8_t>& values, bool fromPedal) {
    SettingsReadback& readback = parts_.readback;
    readback.setQuiet(!fromPedal);
    const ScopeExit loud([&readback] { readback.setQuiet(false); });
    // Worked example: mode 2 (short 1, long 0) checks Change Preset for both presses; mode 1
    // (short 0, long 1) checks Bypass for both; mode 0 matches the buttons' starting state.
    const std::uint16_t mode =
        readback.DecodeFootswitchMode(values, SettingsReadback::FootswitchOffset);
    // mode = 2 x short code + long code; any other number changes nothing.
    if (mode <= 3) {
        (mode & 2 ? chkChangePresetShortPress : chkBypassShortPress)->setChecked(true);
        (mode & 1 ? chkBypassLongPress : chkChangePresetLongPress)->setChecked(true);
    }

    const auto entries = readback.DecodeAssignments(values, SettingsReadback::AssignmentsOffset);
    const auto lists = assignmentLists();
    for (size_t i = 0; i < lists.size(); ++i) {
        // A negative entry leaves that list's choice untouched.
        if (entries[i] >= 0) {
            lists[i]->setCurrentIndex(entries[i]);
        }
    }

    // The tuning and the semitone variation are decoded into parts_.settings and read from there
    // below.
    readback.DecodeTuning(values, SettingsReadback::TuningOffset);
    // A byte with no entry leaves its list as it was.
    const int tuning = parts_.settings.CurrentTuning;
    if (tuning < cmbGuitarTuning->count()) {
        cmbGuitarTuning->setCurrentIndex(tuning);
    }
    // The stored variation is offset to a list index; an index outside the list, such as 4 + 5 =
    // 9, leaves the list as it was.
    const int semitoneEntry = parts_.settings.SemitonesVariation + SemitoneEntryOfZero;
    if (semitoneEntry >= 0 && semitoneEntry < cmbSemitonesVariation->count()) {
        cmbSemitonesVariation->setCurrentIndex(semitoneEntry);
    }

    readback.DecodeParameterValues(values, SettingsReadback::ValuesOffset);
    // The words are recorded only for a pedal answer, so a snapshot's showing finds them unheld
    // and sends them.
    if (fromPedal) {
        // The pedal holds what it reported: showing it sends it back only
        // where a control moves.
        for (const LevelDial& d : levelDials()) {
            pedalWords_.insert(d.dial, *d.value);
        }
    }
    // The values are shown before the marks.
    ShowParameterValues();
    showAssignedMarks();
}

void TformFXsettings::ShowParameterValues() {
    showing([this] { showRecords(); });
}

void TformFXsettings::showRecords() {
    // Each dial's angle is computed from its word against that parameter's full scale.
    const auto show = [](AngleDial* dial, std::uint32_t word, std::uint32_t fullScale) {
        dial->setAngle(ValueToDialAngle(word, fullScale));
    };
    show(dialDry, params.Dry.value, LevelFullScale);
    show(dialSubMix, params.SubMix.value, LevelFullScale);
    show(dialMinus1Oct, params.Minus1Oct.value, LevelFullScale);
    show(dialMinus2Oct, params.Minus2Oct.value, LevelFullScale);
    if (params.Wave.value == WaveOn || params.Wave.value == WaveOff) {
        swtWave->setChecked(params.Wave.value == WaveOn);
    }
    show(dialLowPass, params.LowPass.value, LowPassFullScale);
    show(dialHighPass, params.HighPass.value, HighPassFullScale);
    show(dial1stHarmonic, params.FirstHarmonic.value, LevelFullScale);
    // A Split word above 1 leaves the switch unchanged.
    if (params.Split.value <= 1) {
        swtSplit->setChecked(params.Split.value == 1);
    }
    show(dialRange, params.Range.value, RangeFullScale);
    show(dialInputLevel, params.InputLevel.value, LevelFullScale);
    show(dialClipWave, params.WaveClip.value, LevelFullScale);
    // Looks for the table position holding the exact word. With no match the list keeps its entry;
    // if the word appears twice, the later position is chosen because the loop does not stop.
    for (int position = 0; position < int(PitchTable.size()); ++position) {
        if (PitchTable[size_t(position)] == params.FirstHarmonicPitch.value) {
            cmbVariableWavePitch->setCurrentIndex(position);
        }
    }
    // Only word 1 shows as checked. A box that changes state runs noteCutChange through its
    // toggled connection.
    chkDominantNoteCut->setChecked(params.DominantNoteCut.value == 1);
    chkHighNoteCut->setChecked(params.HighNotesCut.value == 1);
}
