#pragma once

#include "app/DiagnosticLog.h"
#include "app/Folders.h"
#include "app/Resources.h"
#include "app/SessionState.h"
#include "console/DeviceTools.h"
#include "device/Connection.h"
#include "device/DeviceInfoRequest.h"
#include "device/PedalLink.h"
#include "firmware/FirmwareUpgrade.h"
#include "fx/ControlAssignments.h"
#include "fx/EffectSettings.h"
#include "fx/LiveParameters.h"
#include "fx/Parameters.h"
#include "fx/Presets.h"
#include "fx/SettingsReadback.h"
#include "fx/SettingsStore.h"
#include "fx/ShownControls.h"
#include "library/SnapshotRestore.h"
#include "library/Snapshots.h"
#include "tuning/TuningSelection.h"

#include <QByteArray>

class D2xxApi;
class Dialogs;
class Pacer;

// The program's root object: the link to one pedal and the core's
// operations on it, wired as the editor wires them for its windows, with
// the effect window's live controls kept as numbers. One command runs on it
// from Connect to Disconnect.
class PedalSession {
public:
    PedalSession(D2xxApi& api, Dialogs& dialogs, Pacer& pacer, const QString& documents = {});

    DiagnosticLog& log() { return log_; }
    PedalLink& link() { return link_; }
    SessionState& state() { return state_; }
    ParameterSet& parameters() { return parameters_; }
    const Folders& folders() const { return folders_; }
    Snapshots& snapshots() { return snapshots_; }
    SnapshotRestore& snapshotRestore() { return snapshotRestore_; }
    Presets& presets() { return presets_; }
    SettingsStore& store() { return store_; }
    ShownControls& shown() { return shown_; }
    DeviceTools& tools() { return tools_; }
    FirmwareUpgrade& firmware() { return firmware_; }

    // Connect as the main window does: opens the bridge of `serial` and sets
    // its line; in upgrade mode greets the bootloader. False when the port
    // did not open or the bootloader did not answer.
    bool connect(const QByteArray& serial, bool upgradeMode);
    // The built-in effect chosen in the effect list: its parameter
    // addresses come from its algorithm image. Nothing is sent.
    void chooseEffect();
    // "Request": the answer is read whole, shown on the live controls (which
    // send where they move, as the window's do) and kept as a snapshot.
    RequestResult request();
    // Closes the port; true when it closed.
    bool disconnect();

private:
    DiagnosticLog log_;
    SessionState state_;
    Folders folders_;
    Resources resources_;
    ParameterSet parameters_;
    EffectSettings effectSettings_;
    PedalLink link_;
    Connection connection_;
    DeviceInfoRequest request_;
    LiveParameters live_;
    TuningSelection tuning_;
    ControlAssignments assignments_;
    SettingsReadback readback_;
    SettingsStore store_;
    Presets presets_;
    DeviceTools tools_;
    FirmwareUpgrade firmware_;
    Snapshots snapshots_;
    SnapshotRestore snapshotRestore_;
    ShownControls shown_;
};
