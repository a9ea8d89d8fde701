#pragma once

#include "device/Communication.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

class AlgorithmUpload;
class Connection;
class ControlAssignments;
class DeviceInfoRequest;
class ErrorReport;
class FirmwareUpgrade;
class Folders;
class MidiChannel;
class PedalLink;
class Presets;
class Resources;
struct SessionState;
class SettingsStore;
class TuningDataUpload;
class TuningSelection;
class Updates;
class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTimer;

// What the main window works with: the link, the state it shares, and the
// device operations its commands run.
struct MainWindowParts {
    PedalLink& link;
    SessionState& state;
    Resources& resources;
    const Folders& folders;
    const ErrorReport& report;
    Connection& connection;
    FirmwareUpgrade& firmware;
    DeviceInfoRequest& deviceInfoRequest;
    AlgorithmUpload& upload;
    TuningSelection& tuning;
    ControlAssignments& assignments;
    SettingsStore& store;
    Presets& presets;
    MidiChannel& midi;
    TuningDataUpload& tuningData;
    Updates& updates;
};

// The main window: every command that talks to the pedal, the menus, the
// effect list and the table of which commands are available when. Its
// handlers ask, run one device operation and show the result.
class TformMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TformMain(const MainWindowParts& parts);

    // Elements, by their design names.
    QLabel* lblDeviceName = nullptr;
    QLabel* lblFirmwareVersion = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnUpload = nullptr;
    QPushButton* btnRequest = nullptr;
    QPushButton* btnSaveParameters = nullptr;
    QPushButton* btnAssign = nullptr;
    QPushButton* btnSetFootswitchMode = nullptr;
    QPushButton* btnSetTuning = nullptr;
    QListWidget* lstEffects = nullptr;
    // Beyond the design's elements, under them: what the last command did
    // and what the connection is.
    QLabel* statusLine = nullptr;

    QMenu* menuFile = nullptr;
    QAction* menuLoadPreset = nullptr;
    QAction* menuSavePreset = nullptr;
    QAction* menuRestoreSnapshot = nullptr;
    QMenu* menuConnection = nullptr;
    QAction* menuScan = nullptr;
    QAction* menuConnect = nullptr;
    QAction* menuDisconnect = nullptr;
    QMenu* menuSettings = nullptr;
    QMenu* menuLook = nullptr;
    // The Look menu's items "0" to "6", in order.
    QList<QAction*> LookMenuItems;
    QMenu* menuMIDI = nullptr;
    QMenu* menuMIDIchannel = nullptr;
    QAction* menuUploadTuningsData = nullptr;
    QMenu* menuFirmware = nullptr;
    QAction* menuFirmwareUpgradeMode = nullptr;
    QAction* menuStartFirmwareUpgrade = nullptr;
    QMenu* menuInfo = nullptr;
    QAction* menuSupport = nullptr;
    QAction* menuAppVersion = nullptr;
    QAction* menuNewAppVersion = nullptr;
    QAction* menuUpdateNow = nullptr;
    QAction* menuShowUpdateMsg = nullptr;
    QAction* menuSerialNumber = nullptr;
    // Beyond the described items, after them.
    QAction* menuCheckUpdatesAtStart = nullptr;

    // The upload's watchdog.
    QTimer* UploadCheckTimer = nullptr;
    QTimer* TimerCheckWebVersion = nullptr;

    // Handlers.
    void menuScanClick();
    void ConnectOnClick();
    void menuDisconnectClick();
    void btnRequestClick();
    void menuFirmwareUpgradeModeClick();
    void menuStartFirmwareUpgradeClick();
    // After a completed firmware upgrade the pedal runs its new firmware.
    void firmwareUpgradeCompleted();
    void effetto_cliccato();
    void btnUploadClick();
    void UploadCheckTimerTimer();
    void btnSetTuningClick();
    void btnAssignClick();
    void btnSetFootswitchModeClick();
    void btnSaveParametersClick();
    void menuSavePresetClick();
    void menuLoadPresetClick();
    void menuRestoreSnapshotClick();
    void menuMIDIchannelsClickItem(QAction* item);
    void menuUploadTuningsDataClick();
    void checkmostrecentversiononwebsite();
    void menuInfoClick();
    void menuSupportClick();
    void menuUpdateNowClick();
    void menuShowUpdateMsgClick();
    void menuCheckUpdatesAtStartClick();

    void FillEffectList();

    // Puts a text in the status line; one too long for it shows whole in its
    // hint.
    // Shows `text`, which fits the line; the hint (and what assistive
    // technology reads) is `whole` where a longer one is given.
    void showStatus(const QString& text, const QString& whole = QString());
    // The values a preset load just showed but the assigned lock kept from
    // the pedal: the status names them.
    void setNotSentByLock(const QStringList& names) { notSentByLock_ = names; }
    // The connected pedal went: the window returns to its disconnected
    // state, as after Disconnect, without closing anything more.
    void pedalGone();

    // The values "Save Parameters" stores that the pedal does not yet
    // store: the button's hint names them, and quitting asks first.
    void setUnstored(const QStringList& names);

signals:
    // Ctrl+Shift+P.
    void consoleRequested();
    void firmwareUpgradeRequested();
    // An effect was clicked; the settings window opens against this frame's
    // right edge.
    void effectClicked(const QRect& mainFrame);
    // A preset was loaded (or its loading ended): the settings window shows
    // the values.
    void presetLoaded();
    // A preset is about to be loaded into the records.
    void presetLoading();
    // "Restore Snapshot...": the list of the connected pedal's snapshots.
    void snapshotsRequested();
    // "Save Parameters" wrote the store message whole.
    void parametersStored();
    // "Disconnect" was chosen; whether or not the port then closed, the user
    // wants the pedal let go.
    void disconnectChosen();
    // "Disconnect" closed the port.
    void disconnectedByUser();
    // "Request" is about to ask the pedal for its settings.
    void requestStarting();
    // "Assign" wrote the assign message: the lists' choice is the pedal's.
    void assignmentsSent();
    // A newer editor was found and the user wants to be told.
    void newVersionNoticeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the main window ends the program, whatever else is open.
    void closeEvent(QCloseEvent* event) override;

private:
    MainWindowParts parts_;
    QStringList unstored_;

    void buildLayout();
    void buildMenus();
    void FormCreate();
    void EnsureFolders();
    void setSettingsCommandsEnabled(bool enabled);
    // The "After Disconnect" column of the commands.
    void showDisconnected();
    // The status after a command that writes: `sent` when every write of it
    // since `failuresBefore` went out whole, else `notSent`.
    void showSent(int failuresBefore, const QString& sent, const QString& notSent);
    QStringList notSentByLock_;
    // "Save Parameters": whether the pedal was given the store message.
    enum class StoreOutcome { Stored, Refused, Declined, Failed };
    StoreOutcome storeParameters();
    // "Store and Quit": true once the store was given; otherwise the status
    // says why the editor stays open.
    bool storedBeforeQuitting();
    void BuildMidiChannelMenu();
    void BuildLookMenu();
    void LoadSavedStyle();
    void menuLookClickItem(QAction* sender);
    void connectUpdateCommands();
    // Reads the notice flag, starts the version check's timer and shows the
    // editor's own version.
    void PrepareUpdates();
    void newerVersionFound(const QString& version);
    void noNewerVersion();
    void ProbeDevices();
    // The pace of answer reads: none while the bootloader answers.
    ReadPacing readPacing() const;
    // Arrow keys in the effect list log and move the selection; the list's
    // own key handling still runs.
    void move_up_or_down(int key);
};
