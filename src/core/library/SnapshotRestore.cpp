/*
 * Restores a snapshot to the pedal step by step, each step sent only when the one before it had no
 * write failure. restore holds the link with a refusal text and releases it on every return. run
 * records the step it has reached, so a failed write reports where it stopped. The values step and
 * the checking Request lift the hold and mark a readback in progress, but only for their own
 * sends. The last step reads the pedal back and compares what it reports with the snapshot.
 */
#include "library/SnapshotRestore.h"

#include "app/DiagnosticLog.h"
#include "app/ScopeExit.h"
#include "app/SessionState.h"
#include "device/DeviceInfoRequest.h"
#include "device/PedalLink.h"
#include "fx/ControlAssignments.h"
#include "fx/SettingsStore.h"
#include "library/SnapshotSettings.h"
#include "tuning/TuningSelection.h"

namespace {

const QString HeldRefusal =
    QStringLiteral("A snapshot is being restored. Please wait until it has finished.");

// Check, and any value outside the enum, give "check".
QString stepName(RestoreStep step) {
    switch (step) {
    case RestoreStep::Footswitch:
        return QStringLiteral("footswitch");
    case RestoreStep::Assign:
        return QStringLiteral("assign");
    case RestoreStep::Tuning:
        return QStringLiteral("tuning");
    case RestoreStep::Values:
        return QStringLiteral("values");
    case RestoreStep::Store:
        return QStringLiteral("store");
    case RestoreStep::Check:
        break;
    }
    return QStringLiteral("check");
}

} // namespace

// Refused, the outcome of a default result, falls through to the text after the switch.
QString RestoreResult::message() const {
    switch (outcome) {
    case Outcome::Restored:
        return QStringLiteral("Restored: the pedal reports the snapshot's settings.");
    case Outcome::Differs:
        return QStringLiteral("Restored, but the pedal reports settings that differ from the "
                              "snapshot: ") +
               differing.join(QStringLiteral(", ")) + QLatin1Char('.');
    case Outcome::NotChecked:
        return incomplete
                   ? QStringLiteral("The footswitch, assign, tuning, values and store messages "
                                    "were sent, but the pedal's answer to the Request that "
                                    "checks them was incomplete: the restore could not be "
                                    "checked.")
                   : QStringLiteral("The footswitch, assign, tuning, values and store messages "
                                    "were sent, but the pedal did not answer the Request that "
                                    "checks them: the restore could not be checked.");
    case Outcome::Stopped:
        return QStringLiteral("The restore stopped at the %1 step: the pedal could not be "
                              "reached. Nothing after it was sent; the snapshot is kept as it "
                              "was.")
            .arg(stepName(step));
    case Outcome::Refused:
        break;
    }
    return QStringLiteral("This snapshot holds a footswitch mode the editor cannot send; nothing "
                          "was sent.");
}

SnapshotRestore::SnapshotRestore(PedalLink& link, SessionState& state, ParameterSet& params,
                                 ControlAssignments& assignments, TuningSelection& tuning,
                                 SettingsStore& store, DeviceInfoRequest& request)
    : link_(link), state_(state), params_(params), assignments_(assignments), tuning_(tuning),
      store_(store), request_(request) {}

// The note begins with a space so it can follow the question's text. Its names come from the same
// assignEntries that a restore sends from.
QString SnapshotRestore::unlistedNote(const Snapshot& snapshot) const {
    const QStringList unlisted = SnapshotSettings::assignEntries(snapshot.values, params_).unlisted;
    if (unlisted.isEmpty()) {
        return QString();
    }
    return QStringLiteral(" No list of the effect holds the target of %1: restored as \"Not "
                          "Assigned\".")
        .arg(unlisted.join(QStringLiteral(", ")));
}

// Any new write failure on the link's unit during the call marks the step failed, however many
// messages the step sends.
template <typename F> bool SnapshotRestore::failed(F step) {
    const int before = link_.unit().WriteFailures();
    step();
    return link_.unit().WriteFailures() != before;
}

RestoreResult SnapshotRestore::restore(const Snapshot& snapshot) {
    emit starting();
    link_.setHeld(HeldRefusal);
    running_ = true;
    // Clears running_ and the hold on every return of run, the early returns included.
    const ScopeExit release([this] {
        running_ = false;
        link_.setHeld(QString());
    });
    return run(snapshot);
}

RestoreResult SnapshotRestore::run(const Snapshot& snapshot) {
    const std::vector<std::uint8_t>& values = snapshot.values;
    RestoreResult result;
    // A footswitch mode above the highest the message carries refuses the whole restore before
    // anything is sent, so the default result, Refused, is returned.
    if (!SnapshotSettings::footswitchSendable(values)) {
        return result;
    }
    DiagnosticLog& log = link_.log();
    log.ConsoleLog(QStringLiteral("Restoring the snapshot of ") +
                   snapshot.time.toString(Qt::ISODateWithMs));
    // From here on, an early return reports Stopped at result.step, so the step is set before each
    // one is tried.
    result.outcome = RestoreResult::Outcome::Stopped;
    result.step = RestoreStep::Footswitch;
    // Each message as its own command builds and logs it.
    const QString footswitch =
        assignments_.BuildFootswitchMessage(SnapshotSettings::footswitchMode(values));
    if (failed([&] { assignments_.sendFootswitchMessage(footswitch); })) {
        return result;
    }
    result.step = RestoreStep::Assign;
    const QString assign =
        assignments_.BuildAssignMessage(SnapshotSettings::assignEntries(values, params_).entries);
    if (failed([&] { assignments_.sendAssignMessage(assign); })) {
        return result;
    }
    result.step = RestoreStep::Tuning;
    const QString tuning = SnapshotSettings::tuningMessage(values);
    log.ConsoleLog(QStringLiteral("Tuning Message: ") + tuning);
    if (failed([&] { tuning_.send(tuning); })) {
        return result;
    }
    {
        // The window's change handling is this command's own: it sends, as
        // a readback's does.
        link_.setHeld(QString());
        // The hold is lifted so the sends from the window's handling of valuesToShow are not
        // refused. The ScopeExit puts the hold and the flag back when the block ends, the early
        // return included.
        state_.ReadbackInProgress = true;
        const ScopeExit hold([this] {
            state_.ReadbackInProgress = false;
            link_.setHeld(HeldRefusal);
        });
        result.step = RestoreStep::Values;
        // The connected slots do the sending, so the write failures of every value they send are
        // counted.
        if (failed([&] { emit valuesToShow(values); })) {
            return result;
        }
    }
    result.step = RestoreStep::Store;
    if (failed([&] { store_.send(store_.BuildStoreSettingsMessage()); })) {
        return result;
    }
    // Emitted only once the store message went out without a write failure.
    emit valuesStored();
    result.step = RestoreStep::Check;
    // Declared outside the block so that the hold is back in place before the answer is examined.
    RequestResult check;
    {
        // While it waits, the Request itself refuses every other command;
        // its readback sends as the values step did.
        link_.setHeld(QString());
        state_.ReadbackInProgress = true;
        const ScopeExit hold([this] {
            state_.ReadbackInProgress = false;
            link_.setHeld(HeldRefusal);
        });
        // Firmware upgrade mode reads without pacing; otherwise the read goes in 10 ms steps.
        check = request_.RequestDeviceInfo(
            state_.FirmwareUpgradeMode ? ReadPacing::None : ReadPacing::TenMsSteps,
            [this](const QString& line) { emit firmwareShown(line); });
    }
    if (check.outcome != RequestOutcome::Read) {
        result.outcome = RestoreResult::Outcome::NotChecked;
        // Only an Incomplete answer sets incomplete; any other failed outcome gives the "did not
        // answer" message.
        result.incomplete = check.outcome == RequestOutcome::Incomplete;
        return result;
    }
    // Compares the snapshot's values with the bytes the checking Request received.
    result.differing = SnapshotSettings::differing(values, link_.comm().received_bytes_array);
    result.outcome = result.differing.isEmpty() ? RestoreResult::Outcome::Restored
                                                : RestoreResult::Outcome::Differs;
    return result;
}
