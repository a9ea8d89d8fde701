// The main window's commands that send the effect settings to the pedal.
#include "app/Dialogs.h"
#include "app/ErrorReport.h"
#include "app/TformMain.h"
#include "device/PedalLink.h"
#include "fx/ControlAssignments.h"
#include "fx/Presets.h"
#include "fx/SettingsStore.h"
#include "tuning/MidiChannel.h"
#include "tuning/TuningDataUpload.h"
#include "tuning/TuningSelection.h"

#include <QAction>
#include <QMenu>

#include <QPushButton>

// The message is built before asking, so a declined confirmation sends nothing; the write-failure
// count taken just before the send is what showSent compares against.
void TformMain::btnSetTuningClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    const QString message = parts_.tuning.BuildTuningMessage();
    if (!parts_.link.dialogs().confirm(QStringLiteral("Set new tuning?"))) {
        return;
    }
    // For example, 3 failures before and 4 after the send shows "Tuning not sent", while 3 and 3
    // shows "Tuning sent".
    const int failures = parts_.link.unit().WriteFailures();
    parts_.tuning.send(message);
    showSent(failures, QStringLiteral("Tuning sent"), QStringLiteral("Tuning not sent"));
}

void TformMain::btnAssignClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    const QString message = parts_.assignments.BuildAssignMessage();
    if (!parts_.link.dialogs().confirm(QStringLiteral("Upload Assignments?"))) {
        return;
    }
    // The button is off only while the send runs; success here comes from the send's own result,
    // not from the failure count.
    btnAssign->setEnabled(false);
    const bool sent = parts_.assignments.sendAssignMessage(message);
    btnAssign->setEnabled(true);
    if (sent) {
        emit assignmentsSent();
    }
    showStatus(sent ? QStringLiteral("Assignments sent") : QStringLiteral("Assignments not sent"));
}

void TformMain::btnSetFootswitchModeClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    // Unlike the other settings commands, the footswitch mode is sent without a confirmation.
    const QString message = parts_.assignments.BuildFootswitchMessage();
    const int failures = parts_.link.unit().WriteFailures();
    parts_.assignments.sendFootswitchMessage(message);
    showSent(failures, QStringLiteral("Footswitch mode sent"),
             QStringLiteral("Footswitch mode not sent"));
}

void TformMain::btnSaveParametersClick() {
    storeParameters();
}

// Returns Refused, Declined, Failed or Stored so a caller can tell which step ended it;
// parametersStored is emitted only on Stored.
TformMain::StoreOutcome TformMain::storeParameters() {
    if (parts_.link.refuseWhileWaiting()) {
        return StoreOutcome::Refused;
    }
    const QString message = parts_.store.BuildStoreSettingsMessage();
    if (!parts_.link.dialogs().confirm(QStringLiteral("Save Parameters to pedal?"))) {
        return StoreOutcome::Declined;
    }
    const int failures = parts_.link.unit().WriteFailures();
    parts_.store.send(message);
    showSent(failures, QStringLiteral("Settings stored in the pedal"),
             QStringLiteral("Settings not stored: the pedal did not take them"));
    // Only a store the pedal was given changes what it keeps.
    if (parts_.link.unit().WriteFailures() != failures) {
        return StoreOutcome::Failed;
    }
    emit parametersStored();
    return StoreOutcome::Stored;
}

// Picks the success text only when no write failed since failuresBefore was taken; any change in
// the count picks notSent.
void TformMain::showSent(int failuresBefore, const QString& sent, const QString& notSent) {
    showStatus(parts_.link.unit().WriteFailures() == failuresBefore ? sent : notSent);
}

// An empty list clears the tooltip; {"Gain", "Tone"} gives "Not yet stored in the pedal: Gain,
// Tone".
void TformMain::setUnstored(const QStringList& names) {
    unstored_ = names;
    btnSaveParameters->setToolTip(names.isEmpty()
                                      ? QString()
                                      : QStringLiteral("Not yet stored in the pedal: ") +
                                            names.join(QStringLiteral(", ")));
}

void TformMain::menuSavePresetClick() {
    parts_.presets.save();
}

void TformMain::menuLoadPresetClick() {
    // The loaded values go to the pedal: refused before the dialog opens
    // while another command waits, so no record changes unsent.
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    // The window shows the values also when nothing was loaded.
    emit presetLoading();
    const bool loaded = parts_.presets.load();
    // The count is taken after load returns and before presetLoaded, so only writes made from then
    // on decide the message.
    const int failures = parts_.link.unit().WriteFailures();
    emit presetLoaded();
    // When CTRL buttons held values back, the short status names them, and the tooltip gives the
    // longer wording through showStatus's second text.
    if (loaded && !notSentByLock_.isEmpty()) {
        showStatus(QStringLiteral("Preset loaded; kept by CTRL buttons: ") +
                       notSentByLock_.join(QStringLiteral(", ")),
                   QStringLiteral("Preset loaded; not sent, under a CTRL button: ") +
                       notSentByLock_.join(QStringLiteral(", ")));
    } else if (loaded) {
        showSent(failures, QStringLiteral("Preset loaded and sent"),
                 QStringLiteral("Preset loaded, not all of it sent"));
    }
    // Cleared on every path past the refusal, whether or not a preset was loaded, so names never
    // carry over to the next load.
    notSentByLock_.clear();
}

void TformMain::menuRestoreSnapshotClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    emit snapshotsRequested();
}

void TformMain::BuildMidiChannelMenu() {
    for (const QString& caption : MidiChannel::captions()) {
        QAction* item = menuMIDIchannel->addAction(caption);
        // Each item captures itself, so the handler sends that item's caption; the click runs
        // inside the error report.
        connect(item, &QAction::triggered, this, [this, item] {
            parts_.report.run([this, item] { menuMIDIchannelsClickItem(item); });
        });
    }
}

void TformMain::menuMIDIchannelsClickItem(QAction* item) {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    const int failures = parts_.link.unit().WriteFailures();
    // The item's caption is the channel value that is sent.
    parts_.midi.send(item->text());
    showSent(failures, QStringLiteral("MIDI channel sent"),
             QStringLiteral("MIDI channel not sent"));
}

void TformMain::menuUploadTuningsDataClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    // The tuning data is built before the confirmation, so a declined upload has built it but
    // sends nothing.
    parts_.tuningData.BuildTuningData();
    if (!parts_.link.dialogs().confirm(QStringLiteral("Upload Tuning Data?"))) {
        return;
    }
    const int failures = parts_.link.unit().WriteFailures();
    parts_.tuningData.upload();
    showSent(failures, QStringLiteral("Tuning data sent"), QStringLiteral("Tuning data not sent"));
}
