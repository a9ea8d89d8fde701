#pragma once

#include "app/DiagnosticLog.h"
#include "app/ErrorReport.h"
#include "app/Folders.h"
#include "app/LogTail.h"
#include "app/Pacer.h"
#include "app/Resources.h"
#include "app/SessionState.h"
#include "console/DeviceTools.h"
#include "console/FilterTool.h"
#include "device/AlgorithmUpload.h"
#include "device/Communication.h"
#include "device/Connection.h"
#include "device/DeviceBackend.h"
#include "device/DeviceInfoRequest.h"
#include "device/PedalLink.h"
#include "device/PresenceWatch.h"
#include "firmware/FirmwareUpgrade.h"
#include "firmware/ReadBackChoice.h"
#include "fx/ControlAssignments.h"
#include "fx/EffectSettings.h"
#include "fx/LiveParameters.h"
#include "fx/Parameters.h"
#include "fx/Presets.h"
#include "fx/SettingsReadback.h"
#include "fx/SettingsStore.h"
#include "library/SnapshotRestore.h"
#include "library/Snapshots.h"
#include "library/StoredValues.h"
#include "tuning/MidiChannel.h"
#include "tuning/TuningDataUpload.h"
#include "tuning/TuningSelection.h"
#include "update/Updates.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Dialogs;
class PedalBackupCommands;
class PedalReturn;
class QtDialogs;
class SystemShell;
class TformFirmwareUpgrade;
class TformFXsettings;
class TformMain;
class TformNewVersionMsg;
class TformPresetLibrary;
class TformPrint;
class TformSnapshots;
class TformUpdateUpdater;

struct EditorOptions {
    BackendKind backend = BackendKind::Automatic;
    // Makes the simulated pedal when the back end asks for it.
    SimulatedPedalFactory simulatedPedal;
    // Tests hand in their own pedal, boxes, shell, pauses and folders.
    std::unique_ptr<D2xxApi> api;
    Dialogs* dialogs = nullptr;
    SystemShell* shell = nullptr;
    Pacer* pacer = nullptr;
    double pacing = 1.0;
    QString documentsFolder;
    // Empty: the running program's file and the user's temporary folder.
    QString programFile;
    QString temporaryFolder;
    int answerTimeoutMs = Communication::AnswerTimeoutMs;
    // How long the maker's server may stay silent, and authorities trusted
    // besides the system's.
    int webTimeLimitMs = WebClient::TimeLimitMs;
    QList<QSslCertificate> trustedCertificates;
    // Moves a preset to the system's trash; empty: Qt's.
    std::function<bool(const QString& path, QString* error)> trash;
    // Runs once the debug console is made (it is made on first use).
    std::function<void(TformPrint&)> consoleMade;
};

// The composition root: owns the device link and its operations, the log,
// the seams, the shared state and models, and the windows. The main window,
// the effect settings window and the update windows are made at start; the
// firmware window, the debug console, the library and the Restore Snapshot
// window on first use, so that a start pays only for what it shows. It hands
// each window the narrow parts it works with and connects its signals.
class Editor {
public:
    explicit Editor(EditorOptions options);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Why no device back end could be had; empty when one answers.
    QString backendError() const { return backendError_; }

    TformMain& main() { return *main_; }
    // Made on first use.
    TformFirmwareUpgrade& firmwareUpgrade();
    TformPrint& console();
    TformFXsettings& fxSettings() { return *fxSettings_; }
    TformNewVersionMsg& newVersionMsg() { return *newVersionMsg_; }
    TformUpdateUpdater& updateUpdater() { return *updateUpdater_; }
    TformPresetLibrary& presetLibrary();
    TformSnapshots& snapshotsWindow();

    PedalLink& link() { return *link_; }
    AlgorithmUpload& upload() { return *upload_; }
    FirmwareUpgrade& firmware() { return *firmware_; }
    SessionState& state() { return state_; }
    DiagnosticLog& log() { return log_; }
    ParameterSet& parameters() { return parameters_; }
    EffectSettings& effectSettings() { return effectSettings_; }
    Resources& resources() { return resources_; }
    const ErrorReport& report() const { return report_; }
    Updates& updates() { return *updates_; }
    Snapshots& snapshots() { return *snapshots_; }
    SnapshotRestore& snapshotRestore() { return *snapshotRestore_; }
    PedalBackupCommands& backups() { return *backups_; }
    StoredValues& storedValues() { return *storedValues_; }
    PresenceWatch& presence() { return *presence_; }

    // Opens the debug console where it is (its design position at first), or
    // inside the screen where that does not fit.
    void showConsole();

private:
    std::unique_ptr<D2xxApi> api_;
    QString backendError_;
    QString backendReason_; // for the diagnostics file
    std::unique_ptr<QtDialogs> ownDialogs_;
    std::unique_ptr<SystemShell> ownShell_;
    std::unique_ptr<Pacer> ownPacer_;
    Dialogs* dialogs_;
    SystemShell* shell_;
    Pacer* pacer_;
    DiagnosticLog log_;
    LogTail logTail_{log_}; // from the first line on, for the diagnostics file
    SessionState state_;
    Folders folders_;
    ReadBackChoice readBackChoice_{folders_};
    ErrorReport report_;
    Resources resources_;
    ParameterSet parameters_;
    EffectSettings effectSettings_;
    std::unique_ptr<PedalLink> link_;
    std::unique_ptr<FirmwareUpgrade> firmware_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<DeviceInfoRequest> deviceInfoRequest_;
    std::unique_ptr<AlgorithmUpload> upload_;
    std::unique_ptr<LiveParameters> live_;
    std::unique_ptr<TuningSelection> tuning_;
    std::unique_ptr<ControlAssignments> assignments_;
    std::unique_ptr<SettingsReadback> readback_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Presets> presets_;
    std::unique_ptr<MidiChannel> midi_;
    std::unique_ptr<TuningDataUpload> tuningData_;
    std::unique_ptr<DeviceTools> deviceTools_;
    std::unique_ptr<FilterTool> filterTool_;
    std::unique_ptr<Updates> updates_;
    std::unique_ptr<Snapshots> snapshots_;
    std::unique_ptr<SnapshotRestore> snapshotRestore_;
    std::unique_ptr<StoredValues> storedValues_;
    std::optional<Snapshot> upgradeOffer_;
    std::unique_ptr<PresenceWatch> presence_;
    std::unique_ptr<PedalReturn> pedalReturn_;
    std::unique_ptr<PedalBackupCommands> backups_;

    std::unique_ptr<TformMain> main_;
    std::unique_ptr<TformFirmwareUpgrade> firmwareUpgrade_;
    std::unique_ptr<TformPrint> console_;
    std::unique_ptr<TformFXsettings> fxSettings_;
    std::unique_ptr<TformNewVersionMsg> newVersionMsg_;
    std::unique_ptr<TformUpdateUpdater> updateUpdater_;
    // Beyond the six windows: opened from "Preset Library..." in "File".
    std::unique_ptr<TformPresetLibrary> presetLibrary_;
    std::unique_ptr<TformSnapshots> snapshotsWindow_;
    // What the windows made on first use are given then.
    std::function<bool(const QString& path, QString* error)> trash_;
    std::function<void(TformPrint&)> consoleMade_;
    // The log's lines, and whether each moves the view, until the console is made.
    std::vector<std::pair<QString, bool>> backlog_;
    QMetaObject::Connection backlogConnection_;

    void connectWindows();
    void connectStoredValues();
    // "Edit" with Undo and Redo, and "Quit" at the end of "File".
    void connectEditMenu();
    // Compare in the effect settings window; the library, once made, plays
    // the edit before an audition and offers "Compare With This".
    void connectCompare();
    void connectLibraryCompare();
    // "Keep Snapshot As...", "Back Up Pedal..." and "Restore From File..."
    // in "File" after the library, and the library's buttons for them.
    void connectBackups();
    void connectLibraryBackups();
    using BackupCommand = void (PedalBackupCommands::*)();
    // A command run inside the error report.
    std::function<void()> backupCommand(BackupCommand command);
    // The pedal unplugged and plugged in again.
    void connectPresence();
    // The first Request after a firmware upgrade whose answer differs from
    // the snapshot kept before it offers, once, to restore that snapshot
    // (the firmware window, once made, marks the upgrade's end).
    void connectUpgradeOffer();
    void offerRestore(const Snapshot& kept);
    // "Save Diagnostics..." at the end of "Info".
    void connectDiagnostics();
};
