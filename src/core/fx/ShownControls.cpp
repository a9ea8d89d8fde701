#include "fx/ShownControls.h"

#include "app/Dialogs.h"
#include "app/ScopeExit.h"
#include "app/SessionState.h"
#include "device/D2XXUnit.h"
#include "device/PedalLink.h"
#include "fx/DialConversion.h"
#include "fx/EffectSettings.h"
#include "fx/LiveParameters.h"
#include "fx/Parameters.h"
#include "fx/SettingsReadback.h"

namespace {
// Where a dial stands before anything is shown: level 0.
constexpr int StartAngle = -135;
// The tuning list's entries; a tuning byte beyond them leaves the list as it was.
constexpr int TuningEntries = 8;
// The four mix dials only show their values; the input and clip dials take
// a typed level.
constexpr int FirstTypedDial = 4;

QString folded(const QString& name) {
    QString f = name.toLower();
    f.remove(QLatin1Char(' '));
    return f;
}
} // namespace

ShownControls::ShownControls(PedalLink& link, LiveParameters& live, SettingsReadback& readback,
                             ParameterSet& params, EffectSettings& settings, SessionState& state)
    : link_(link), live_(live), readback_(readback), params_(params), settings_(settings),
      state_(state) {
    angles_.fill(StartAngle);
}

std::array<ShownControls::Dial, ShownControls::LevelDials> ShownControls::dialsOf(ParameterSet& p) {
    return {{{&p.Dry.value, &p.Dry.address, nullptr, &p.Dry.parameter_name},
             {&p.SubMix.value, &p.SubMix.address, nullptr, &p.SubMix.parameter_name},
             {&p.Minus1Oct.value, &p.Minus1Oct.address, nullptr, &p.Minus1Oct.parameter_name},
             {&p.Minus2Oct.value, &p.Minus2Oct.address, nullptr, &p.Minus2Oct.parameter_name},
             {&p.InputLevel.value, &p.InputLevel.address, &p.InputLevel.is_assigned,
              &p.InputLevel.parameter_name},
             {&p.WaveClip.value, &p.WaveClip.address, &p.WaveClip.is_assigned,
              &p.WaveClip.parameter_name}}};
}

QStringList ShownControls::levelDialNames() {
    ParameterSet names;
    QStringList list;
    for (const Dial& d : dialsOf(names)) {
        list << *d.name;
    }
    return list;
}

QStringList ShownControls::typedLevelNames() {
    return levelDialNames().mid(FirstTypedDial);
}

int ShownControls::typedLevelDial(const QString& name) {
    const QStringList names = levelDialNames();
    for (int i = FirstTypedDial; i < names.size(); ++i) {
        if (folded(names.at(i)) == folded(name)) {
            return i;
        }
    }
    return -1;
}

void ShownControls::readBack(const Values& values) {
    decode(values, true);
}

void ShownControls::showSnapshot(const Values& values) {
    decode(values, false);
}

void ShownControls::decode(const Values& values, bool fromPedal) {
    readback_.setQuiet(!fromPedal);
    const ScopeExit loud([this] { readback_.setQuiet(false); });
    readback_.DecodeFootswitchMode(values, SettingsReadback::FootswitchOffset);
    readback_.DecodeAssignments(values, SettingsReadback::AssignmentsOffset);
    readback_.DecodeTuning(values, SettingsReadback::TuningOffset);
    if (settings_.CurrentTuning < TuningEntries) {
        tuningEntry_ = settings_.CurrentTuning;
    }
    readback_.DecodeParameterValues(values, SettingsReadback::ValuesOffset);
    if (fromPedal) {
        // The pedal holds what it reported: showing it sends it back only
        // where a control moves.
        const auto d = dialsOf(params_);
        for (int i = 0; i < LevelDials; ++i) {
            pedalWords_.at(size_t(i)) = *d.at(size_t(i)).word;
        }
    }
    showRecords();
}

void ShownControls::showRecords() {
    showing([this] { show(); });
}

void ShownControls::showing(const std::function<void()>& change) {
    const bool outer = showing_;
    showing_ = true;
    if (!outer) {
        handled_.fill(false);
        locked_.clear();
    }
    const ScopeExit done([this, outer] { showing_ = outer; });
    change();
    if (outer) {
        return;
    }
    // A word shown at the angle the dial already stood at moved nothing: it
    // is sent where the pedal is known to hold another.
    const auto d = dialsOf(params_);
    for (int i = 0; i < LevelDials; ++i) {
        const auto& held = pedalWords_.at(size_t(i));
        if (!handled_.at(size_t(i)) && held && *held != *d.at(size_t(i)).word) {
            dialChanged(i);
        }
    }
}

void ShownControls::show() {
    // The window's order: the four mix dials, then (nothing sent for the
    // switches and the filter dials) the input and clip dials, the pitch
    // list and the two note cut boxes.
    for (int i = 0; i < LevelDials; ++i) {
        moveDial(i, *dialsOf(params_).at(size_t(i)).word);
    }
    for (int position = 0; position < int(PitchTable.size()); ++position) {
        if (PitchTable[size_t(position)] == params_.FirstHarmonicPitch.value &&
            position != pitchEntry_) {
            pitchEntry_ = position;
            pitchChanged(position);
        }
    }
    assignable_parameter& dominant = params_.DominantNoteCut;
    if (dominantChecked_ != (dominant.value == 1)) {
        dominantChecked_ = dominant.value == 1;
        noteCutChanged(dominantChecked_, dominant.value, dominant.address, dominant.is_assigned,
                       dominant.parameter_name);
    }
    assignable_parameter& high = params_.HighNotesCut;
    if (highChecked_ != (high.value == 1)) {
        highChecked_ = high.value == 1;
        noteCutChanged(highChecked_, high.value, high.address, high.is_assigned,
                       high.parameter_name);
    }
}

void ShownControls::moveDial(int i, std::uint32_t word) {
    const int angle = normalizedDialAngle(ValueToDialAngle(word, LevelFullScale));
    if (angle == angles_.at(size_t(i))) {
        return;
    }
    angles_.at(size_t(i)) = angle;
    dialChanged(i);
}

bool ShownControls::assignedLock(bool assigned, const QString& name) {
    if (assigned && !state_.ReadbackInProgress) {
        if (showing_ && !locked_.contains(name)) {
            locked_ << name;
        }
        link_.dialogs().showMessage(QStringLiteral(
            "This parameter is currently assigned and cannot be controlled from here"));
        return true;
    }
    return false;
}

void ShownControls::dialChanged(int i) {
    handled_.at(size_t(i)) = true;
    const Dial d = dialsOf(params_).at(size_t(i));
    if (d.assigned && assignedLock(*d.assigned, *d.name)) {
        return;
    }
    // A dial moved to show a word sends that word.
    const int failures = link_.unit().WriteFailures();
    live_.sendWord(*d.address, *d.word);
    if (link_.unit().WriteFailures() == failures) {
        pedalWords_.at(size_t(i)) = *d.word;
    } else {
        pedalWords_.at(size_t(i)).reset();
    }
}

void ShownControls::pitchChanged(int position) {
    assignable_parameter& pitch = params_.FirstHarmonicPitch;
    if (assignedLock(pitch.is_assigned, pitch.parameter_name)) {
        return;
    }
    pitch.value = live_.sendPitch(pitch.address, position);
}

void ShownControls::noteCutChanged(bool& checked, std::uint32_t& value, std::uint16_t address,
                                   bool assigned, const QString& name) {
    if (assignedLock(assigned, name)) {
        return;
    }
    // Without a tuning the box is unchecked again, without a second round
    // of this handling.
    if (tuningEntry_ == 0) {
        link_.dialogs().showMessage(
            QStringLiteral("Make sure you have uploaded a tuning before setting this parameter"));
        checked = false;
    }
    // A box moved to show a word sends that word; one the tuning check
    // unchecked sends 0.
    if (checked != (value == 1)) {
        value = checked ? 1 : 0;
    }
    live_.WriteDspParameter(address, value);
}

bool ShownControls::typeLevel(int dial, int level) {
    const Dial d = dialsOf(params_).at(size_t(dial));
    if (d.assigned && assignedLock(*d.assigned, *d.name)) {
        return false;
    }
    *d.word = levelWord(level);
    showing([this, dial, &d] {
        moveDial(dial, *d.word);
        // The level was typed: it goes out even where the dial stays.
        if (!handled_.at(size_t(dial))) {
            dialChanged(dial);
        }
    });
    return true;
}
