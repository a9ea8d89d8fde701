/*
 * Turns the list entries in the shared EffectSettings into the pedal's assign and footswitch
 * messages. setEntry() and setFootswitch() record the choices, the Build methods read them (or the
 * entries given) and log the hex text, and the send methods write it through the link. target()
 * gives each control's parameter address and can change a note cut's value in the shared
 * ParameterSet.
 */
#include "fx/ControlAssignments.h"

#include "app/DiagnosticLog.h"
#include "app/Dialogs.h"
#include "app/Pacer.h"
#include "device/PedalLink.h"
#include "device/PedalMessages.h"
#include "fx/EffectSettings.h"
#include "fx/Parameters.h"

namespace {
// Controls count from 0, and index 4 is the remote footswitch.
constexpr int ControlIII = 2;
constexpr int ControlIV = 3;
constexpr int Remote = 4;
} // namespace

void ControlAssignments::setEntry(int control, int entry) {
    settings_.AssignEntries.at(size_t(control)) = entry;
    settings_.AssignFlags.at(size_t(control)) = entry > 0;
}

bool ControlAssignments::refusedWithoutTuning(int control, int entry) {
    // Both note cuts follow the tuning; without one they cannot work.
    if ((control != ControlIII && control != ControlIV) || entry <= 0 ||
        settings_.CurrentTuning != 0) {
        return false;
    }
    link_.dialogs().showMessage(
        QStringLiteral("No tuning selected, Select a tuning before assigning this parameter"));
    return true;
}

std::uint16_t ControlAssignments::target(int control, int entry) {
    if (entry <= 0) {
        return NotAssignedTarget;
    }
    if (control == Remote) {
        return entry == 1 ? BypassTarget : PresetTarget;
    }
    if (control == ControlIII || control == ControlIV) {
        assignable_parameter& cut = entry == 1 ? params_.DominantNoteCut : params_.HighNotesCut;
        // On Control III a note cut carries the tuning in its value.
        if (control == ControlIII && settings_.CurrentTuning != 0) {
            // This writes into the shared parameter record, so building a message changes that
            // cut's held value; tuning 3 gives 768.
            cut.value = std::uint32_t(settings_.CurrentTuning) * 256;
        }
        return cut.address;
    }
    const assignable_parameter* levels[] = {&params_.InputLevel, &params_.FirstHarmonicPitch,
                                            &params_.WaveClip};
    return levels[entry - 1]->address;
}

QString ControlAssignments::BuildAssignMessage() {
    return BuildAssignMessage(settings_.AssignEntries);
}

QString ControlAssignments::BuildAssignMessage(const std::array<int, 5>& entries) {
    std::array<bool, AssignableControls> flags{};
    std::array<std::uint16_t, AssignableControls> targets{};
    for (int control = 0; control < AssignableControls; ++control) {
        const int entry = entries.at(size_t(control));
        flags.at(size_t(control)) = entry > 0;
        targets.at(size_t(control)) = target(control, entry);
    }
    const QString message = PedalMessages::AssignMessage(flags, targets);
    DiagnosticLog& log = link_.log();
    // Each byte is two hex characters, hence the halving.
    log.ConsoleLog(QStringLiteral("lenght of assign message in bytes: %1").arg(message.size() / 2));
    log.ConsoleLog(QStringLiteral("assign message: ") + message);
    return message;
}

bool ControlAssignments::sendAssignMessage(const QString& message) {
    // The send's own result is not used. The write counts as gone out when the unit's failure
    // count is unchanged after the pause.
    const int failures = link_.unit().WriteFailures();
    link_.comm().SendHexMessage(message, false);
    link_.pacer().sleepMs(AssignPauseMs);
    return link_.unit().WriteFailures() == failures;
}

void ControlAssignments::setFootswitch(bool shortPressChangesPreset, bool longPressBypasses) {
    settings_.ShortPressChangesPreset = shortPressChangesPreset;
    settings_.LongPressBypasses = longPressBypasses;
}

QString ControlAssignments::BuildFootswitchMessage() {
    // Short press is bit 1 and long press is bit 0, so short alone gives mode 2 and both give 3;
    // the int overload decodes the same bits.
    return BuildFootswitchMessage(2 * int(settings_.ShortPressChangesPreset) +
                                  int(settings_.LongPressBypasses));
}

QString ControlAssignments::BuildFootswitchMessage(int mode) {
    const QString message = PedalMessages::FootswitchMessage((mode & 2) != 0, (mode & 1) != 0);
    link_.log().ConsoleLog(QStringLiteral("footswitch behaviour message: ") + message);
    return message;
}

void ControlAssignments::sendFootswitchMessage(const QString& message) {
    link_.log().ConsoleLog(message);
    link_.comm().SendHexMessage(message, false);
}
