// Live parameter control: each accepted change of a dial or of the pitch list
// goes to the pedal at once as one write to DSP message.
#include "app/Dialogs.h"
#include "app/ScopeExit.h"
#include "app/SessionState.h"
#include "device/D2XXUnit.h"
#include "device/PedalLink.h"
#include "fx/DialConversion.h"
#include "fx/LiveParameters.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"

#include <QComboBox>
#include <QSignalBlocker>

// During a read-back the lock does not apply. While showing_, each refused parameter's name is
// listed once in lockedInShow_, and the message appears on every refusal.
bool TformFXsettings::assignedLock(const assignable_parameter& parameter) {
    if (parameter.is_assigned && !parts_.state.ReadbackInProgress) {
        if (showing_ && !lockedInShow_.contains(parameter.parameter_name)) {
            lockedInShow_ << parameter.parameter_name;
        }
        parts_.link.dialogs().showMessage(QStringLiteral(
            "This parameter is currently assigned and cannot be controlled from here"));
        return true;
    }
    return false;
}

bool TformFXsettings::refusedWhileWaiting(AngleDial* dial) {
    if (!parts_.link.refuseWhileWaiting()) {
        return false;
    }
    // The screen never shows a value that was not sent.
    const QSignalBlocker quiet(dial);
    // The dial returns to the angle last sent, or to StartAngle if nothing was sent for it.
    dial->setAngle(sentAngles_.value(dial, AngleDial::StartAngle));
    return true;
}

std::uint32_t TformFXsettings::SendDialValue(AngleDial* dial, std::uint16_t address) {
    {
        // The snapped angle is the one sent below; its own change is not a
        // second message.
        const QSignalBlocker once(dial);
        dial->setAngle(SnapDialAngle(dial->angle()));
    }
    // Counting WriteFailures before the send lets noteSent tell whether this write failed.
    const int failures = parts_.link.unit().WriteFailures();
    const std::uint32_t word = parts_.live.sendDialLevel(address, dial->angle());
    noteSent(dial, word, failures);
    return word;
}

void TformFXsettings::sendExact(AngleDial* dial, std::uint16_t address, std::uint32_t word) {
    const int failures = parts_.link.unit().WriteFailures();
    parts_.live.sendWord(address, word);
    noteSent(dial, word, failures);
}

// The angle is always kept as sent. The word is kept as the pedal's only when no new write failure
// occurred; otherwise the pedal's value is unknown and is forgotten.
void TformFXsettings::noteSent(AngleDial* dial, std::uint32_t word, int failuresBefore) {
    sentAngles_.insert(dial, dial->angle());
    if (parts_.link.unit().WriteFailures() == failuresBefore) {
        pedalWords_.insert(dial, word);
    } else {
        pedalWords_.remove(dial);
    }
}

void TformFXsettings::sendLevel(AngleDial* dial, std::uint16_t address, std::uint32_t& value) {
    // A dial the program moved to show a word sends that word; only the
    // user's own turn sends the word of the angle.
    if (showing_) {
        sendExact(dial, address, value);
    } else {
        // The record takes the word of the snapped angle.
        value = SendDialValue(dial, address);
    }
}

void TformFXsettings::sendDial(AngleDial* dial, standard_parameter& parameter) {
    // Marks the dial handled so that the final pass in showing does not send it again.
    handledInShow_.insert(dial);
    if (!refusedWhileWaiting(dial)) {
        if (!showing_) {
            leaveCompareFor(dial);
        }
        sendLevel(dial, parameter.address, parameter.value);
    }
}

void TformFXsettings::sendDial(AngleDial* dial, assignable_parameter& parameter) {
    handledInShow_.insert(dial);
    if (assignedLock(parameter)) {
        // Only apply, through revertingLocked, moves the dial back; a user's refused turn leaves
        // the dial where it was moved and sends nothing.
        if (revertLocked_) {
            revertToPedal(dial, parameter.value);
        }
        return;
    }
    if (!refusedWhileWaiting(dial)) {
        // A turn while B is heard edits A: A is played first.
        if (!showing_) {
            leaveCompareFor(dial);
        }
        sendLevel(dial, parameter.address, parameter.value);
    }
}

void TformFXsettings::revertToPedal(AngleDial* dial, std::uint32_t& value) {
    // Uses the word last sent without a write failure when there is one, otherwise the record's
    // word. The angle is set with signals blocked, so nothing is sent.
    const auto held = pedalWords_.constFind(dial);
    if (held != pedalWords_.cend()) {
        value = *held;
    }
    const QSignalBlocker quiet(dial);
    dial->setAngle(ValueToDialAngle(value, LevelFullScale));
}

void TformFXsettings::revertingLocked(const std::function<void()>& change) {
    revertLocked_ = true;
    // ScopeExit clears the flag even when change throws.
    const ScopeExit done([this] { revertLocked_ = false; });
    change();
}

// This order is the one that dialPlace, LiveState.words and EditHistory's dials use. Each entry
// pairs a dial, its record word and its change handler.
std::array<TformFXsettings::LevelDial, 6> TformFXsettings::levelDials() {
    return {{{dialDry, &params.Dry.value, &TformFXsettings::dialDryChange},
             {dialSubMix, &params.SubMix.value, &TformFXsettings::dialSubMixChange},
             {dialMinus1Oct, &params.Minus1Oct.value, &TformFXsettings::dialMinus1OctChange},
             {dialMinus2Oct, &params.Minus2Oct.value, &TformFXsettings::dialMinus2OctChange},
             {dialInputLevel, &params.InputLevel.value, &TformFXsettings::OnChange_dialInputLevel},
             {dialClipWave, &params.WaveClip.value, &TformFXsettings::dialClipWaveChange}}};
}

std::array<std::uint32_t*, 6> TformFXsettings::levelWords() {
    std::array<std::uint32_t*, 6> words{};
    const auto dials = levelDials();
    for (size_t i = 0; i < dials.size(); ++i) {
        words.at(i) = dials.at(i).value;
    }
    return words;
}

void TformFXsettings::showing(const std::function<void()>& show) {
    // Calls can nest: only the outermost one clears the handled and locked sets, runs the final
    // pass and emits valuesShown. showing_ stays true through that pass, so the handlers send
    // exact words.
    const bool outer = showing_;
    showing_ = true;
    if (!outer) {
        handledInShow_.clear();
        lockedInShow_.clear();
    }
    const ScopeExit done([this, outer] {
        showing_ = outer;
        if (!outer) {
            emit valuesShown();
        }
    });
    show();
    if (outer) {
        return;
    }
    // A word shown at the angle the dial already stood at moved nothing:
    // it is sent where the pedal is known to hold another.
    for (const LevelDial& d : levelDials()) {
        const auto held = pedalWords_.constFind(d.dial);
        // Example: if a record word changes from 500 to 501 and both give the same angle, no
        // change signal fires, so the handler is called here when the pedal is known to hold 500.
        // A dial whose pedal word is unknown is never sent here.
        if (!handledInShow_.contains(d.dial) && held != pedalWords_.cend() && *held != *d.value) {
            (this->*d.handler)();
        }
    }
}

void TformFXsettings::showLevels() {
    showing([this] {
        for (const LevelDial& d : levelDials()) {
            d.dial->setAngle(ValueToDialAngle(*d.value, LevelFullScale));
        }
    });
}

void TformFXsettings::dialDryChange() {
    sendDial(dialDry, params.Dry);
}

void TformFXsettings::dialMinus1OctChange() {
    sendDial(dialMinus1Oct, params.Minus1Oct);
}

void TformFXsettings::dialSubMixChange() {
    sendDial(dialSubMix, params.SubMix);
}

void TformFXsettings::dialMinus2OctChange() {
    sendDial(dialMinus2Oct, params.Minus2Oct);
}

void TformFXsettings::OnChange_dialInputLevel() {
    sendDial(dialInputLevel, params.InputLevel);
}

void TformFXsettings::dialClipWaveChange() {
    sendDial(dialClipWave, params.WaveClip);
}

void TformFXsettings::VariWavePitchOnChange() {
    const int position = cmbVariableWavePitch->currentIndex();
    // An index of -1 (no entry) or one past PitchTable is ignored.
    if (position < 0 || position >= int(PitchTable.size())) {
        return;
    }
    if (assignedLock(params.FirstHarmonicPitch)) {
        if (revertLocked_) {
            // Only apply restores the last sent entry; a user's refused choice stays shown.
            const QSignalBlocker quiet(cmbVariableWavePitch);
            cmbVariableWavePitch->setCurrentIndex(sentPitchEntry_);
        }
        return;
    }
    if (parts_.link.refuseWhileWaiting()) {
        const QSignalBlocker quiet(cmbVariableWavePitch);
        cmbVariableWavePitch->setCurrentIndex(sentPitchEntry_);
        return;
    }
    if (!showing_) {
        // Leaving Compare skips this list, so the user's choice stays shown.
        leaveCompareFor(cmbVariableWavePitch);
    }
    // The record takes the word that sendPitch returns for the entry.
    params.FirstHarmonicPitch.value =
        parts_.live.sendPitch(params.FirstHarmonicPitch.address, position);
    sentPitchEntry_ = position;
}
