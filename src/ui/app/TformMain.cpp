/*
 * Builds the editor's fixed-size main window. Menus and controls are placed at design positions,
 * and each command's signal is wired through ErrorReport::guarded. FormCreate then disables the
 * device commands, fills the effect list and prepares folders, updates and the look and MIDI
 * menus. Handlers read and write the shared SessionState through parts_, for example
 * FirmwareUpgradeMode and DeviceConnected. An application-wide event filter catches key presses in
 * this window, and closing the window asks about values the pedal does not yet store before it
 * ends the application.
 */
#include "app/TformMain.h"

#include "app/Dialogs.h"
#include "app/EffectNames.h"
#include "app/ErrorReport.h"
#include "app/Folders.h"
#include "app/Resources.h"
#include "app/SessionState.h"
#include "device/AlgorithmUpload.h"
#include "device/Connection.h"
#include "device/PedalLink.h"
#include "firmware/FirmwareVersions.h"
#include "widgets/DesignFont.h"
#include "widgets/WrappingButton.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QTimer>

namespace {

// Design positions count the menu bar, so place subtracts this height. lblDeviceName at design y
// 32 ends up at y 8 in the central widget; buildMenus fixes the bar to this height to match.
constexpr int MenuBarHeight = 24;
// Interval of the single-shot version-check timer. PrepareUpdates starts it.
constexpr int CheckWebVersionDelayMs = 1000;

// Places a child at its design position, given in the client area that
// includes the menu bar.
template <typename W> W* place(QWidget* parent, W* w, int x, int y, int width, int height) {
    w->setParent(parent);
    w->setGeometry(x, y - MenuBarHeight, width, height);
    return w;
}

} // namespace

TformMain::TformMain(const MainWindowParts& parts) : parts_(parts) {
    setWindowTitle(QStringLiteral("Tarnwick Editor"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    buildMenus();
    buildLayout();
    // The size is fixed, so the absolute positions from buildLayout keep holding; nothing relays
    // them.
    setFixedSize(354, 217);

    // The timer belongs to the upload; the window only reacts to its timeouts.
    UploadCheckTimer = &parts_.upload.watchdog();
    connect(UploadCheckTimer, &QTimer::timeout, this, &TformMain::UploadCheckTimerTimer);
    // This needs lblStatus, so buildLayout must have run before it.
    connect(&parts_.upload, &AlgorithmUpload::statusChanged, lblStatus, &QLabel::setText);
    TimerCheckWebVersion = new QTimer(this);
    TimerCheckWebVersion->setInterval(CheckWebVersionDelayMs);
    TimerCheckWebVersion->setSingleShot(true);
    connectUpdateCommands();

    // The console's key is seen before any child of this window handles it.
    QCoreApplication::instance()->installEventFilter(this);

    // FormCreate disables and fills widgets and menus, so it runs only once all of them exist. The
    // trailing () calls the guarded wrapper at once.
    parts_.report.guarded(this, &TformMain::FormCreate)();
}

void TformMain::buildLayout() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    const QFont font11 = designFont(11);
    const QFont font105 = designFont(10.5);

    lblDeviceName = place(client, new QLabel(QStringLiteral("No device found")), 9, 32, 174, 17);
    lblFirmwareVersion =
        place(client, new QLabel(QStringLiteral("Device Firmware Version: ")), 9, 48, 174, 20);
    lblStatus = place(client, new QLabel(QStringLiteral("Status: ")), 9, 68, 174, 17);
    btnUpload = place(client, new WrappingButton(QStringLiteral("Upload Selected")), 9, 87, 80, 33);
    btnRequest = place(client, new QPushButton(QStringLiteral("Request")), 97, 87, 86, 33);
    btnSaveParameters =
        place(client, new WrappingButton(QStringLiteral("Save Parameters")), 8, 128, 81, 33);
    btnAssign = place(client, new QPushButton(QStringLiteral("Assign")), 97, 128, 86, 33);
    btnSetFootswitchMode =
        place(client, new WrappingButton(QStringLiteral("Set Footswitch Mode")), 9, 169, 80, 31);
    btnSetTuning = place(client, new QPushButton(QStringLiteral("Set Tuning")), 97, 169, 86, 31);
    lstEffects = place(client, new QListWidget, 191, 32, 154, 168);
    // In the strip below the lowest elements, so that every element keeps
    // its place and the window its size.
    statusLine = place(client, new QLabel, 9, 201, 336, 15);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    statusLine->setFont(designFont(10));
    statusLine->setAccessibleName(QStringLiteral("Status line"));

    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDeviceName, lblFirmwareVersion, lblStatus, btnUpload,
                                         btnRequest, btnSaveParameters, btnAssign, lstEffects}) {
        w->setFont(font11);
    }
    btnSetFootswitchMode->setFont(font105);
    btnSetTuning->setFont(font105);

    connect(btnRequest, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformMain::btnRequestClick));
    connect(btnUpload, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformMain::btnUploadClick));
    // Only mouse clicks on an item open the settings window. Arrow keys in the list go through the
    // event filter instead.
    connect(lstEffects, &QListWidget::itemClicked, this,
            parts_.report.guarded(this, &TformMain::effetto_cliccato));
    connect(btnSetTuning, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformMain::btnSetTuningClick));
    connect(btnAssign, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformMain::btnAssignClick));
    connect(btnSetFootswitchMode, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformMain::btnSetFootswitchModeClick));
    connect(btnSaveParameters, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformMain::btnSaveParametersClick));
}

void TformMain::buildMenus() {
    QMenuBar* bar = menuBar();
    // Pinning the bar's height keeps the MenuBarHeight offset used by place correct.
    bar->setFixedHeight(MenuBarHeight);

    menuFile = bar->addMenu(QStringLiteral("File"));
    menuLoadPreset = menuFile->addAction(QStringLiteral("Load Preset"));
    menuSavePreset = menuFile->addAction(QStringLiteral("Save Preset"));
    menuRestoreSnapshot = menuFile->addAction(QStringLiteral("Restore Snapshot..."));
    // Enabled together with the other settings commands by setSettingsCommandsEnabled.
    menuRestoreSnapshot->setEnabled(false);
    connect(menuLoadPreset, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::menuLoadPresetClick));
    connect(menuSavePreset, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::menuSavePresetClick));
    connect(menuRestoreSnapshot, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::menuRestoreSnapshotClick));

    menuConnection = bar->addMenu(QStringLiteral("Connection"));
    menuScan = menuConnection->addAction(QStringLiteral("Scan"));
    menuConnect = menuConnection->addAction(QStringLiteral("Connect"));
    menuDisconnect = menuConnection->addAction(QStringLiteral("Disconnect"));
    // Disabled until a pedal is connected.
    menuDisconnect->setEnabled(false);
    connect(menuScan, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::menuScanClick));
    connect(menuConnect, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::ConnectOnClick));
    connect(menuDisconnect, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::menuDisconnectClick));

    menuSettings = bar->addMenu(QStringLiteral("Settings"));
    menuLook = menuSettings->addMenu(QStringLiteral("Look"));
    menuMIDI = menuSettings->addMenu(QStringLiteral("MIDI"));
    menuMIDIchannel = menuMIDI->addMenu(QStringLiteral("Channel"));
    menuUploadTuningsData = menuSettings->addAction(QStringLiteral("Upload Tuning Data"));
    connect(menuUploadTuningsData, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::menuUploadTuningsDataClick));

    menuFirmware = bar->addMenu(QStringLiteral("Firmware Upgrade"));
    menuFirmwareUpgradeMode = menuFirmware->addAction(QStringLiteral("Upgrade Mode"));
    menuFirmwareUpgradeMode->setCheckable(true);
    menuStartFirmwareUpgrade = menuFirmware->addAction(QStringLiteral("Start Firmware Upgrade"));
    // Disabled at start; the upgrade itself runs wherever firmwareUpgradeRequested is handled.
    menuStartFirmwareUpgrade->setEnabled(false);
    connect(menuFirmwareUpgradeMode, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::menuFirmwareUpgradeModeClick));
    connect(menuStartFirmwareUpgrade, &QAction::triggered, this,
            parts_.report.guarded(this, &TformMain::menuStartFirmwareUpgradeClick));

    menuInfo = bar->addMenu(QStringLiteral("Info"));
    menuSupport = menuInfo->addAction(QStringLiteral("Support"));
    menuAppVersion = menuInfo->addAction(QStringLiteral("Editor Version: "));
    // This item and the next few disabled ones only display information.
    menuAppVersion->setEnabled(false);
    menuNewAppVersion = menuInfo->addAction(QStringLiteral("New version available:"));
    menuNewAppVersion->setEnabled(false);
    menuUpdateNow = menuInfo->addAction(QStringLiteral("Update Now"));
    menuUpdateNow->setEnabled(false);
    menuShowUpdateMsg = menuInfo->addAction(QStringLiteral("Show Update Message"));
    menuShowUpdateMsg->setCheckable(true);
    menuSerialNumber = menuInfo->addAction(QStringLiteral("Device Serial: "));
    menuSerialNumber->setEnabled(false);
    // Offline the check at start fails each time; the user can turn it off.
    menuCheckUpdatesAtStart = menuInfo->addAction(QStringLiteral("Check for Updates at Start"));
    menuCheckUpdatesAtStart->setCheckable(true);
}

// The device commands stay disabled until a pedal is found and connected. The effect list is
// filled before its first item sets the algorithm version.
void TformMain::FormCreate() {
    ProbeDevices();
    parts_.connection.InitSerialSettings();
    parts_.state.FirmwareUpgradeMode = false;
    for (QPushButton* b : {btnRequest, btnAssign, btnSaveParameters, btnUpload,
                           btnSetFootswitchMode, btnSetTuning}) {
        b->setEnabled(false);
    }
    menuMIDI->menuAction()->setEnabled(false);
    menuUploadTuningsData->setEnabled(false);
    lstEffects->clear();
    parts_.resources.read_file_from_stream(QStringLiteral("octave"));
    FillEffectList();
    EnsureFolders();
    PrepareUpdates();
    BuildLookMenu();
    LoadSavedStyle();
    BuildMidiChannelMenu();
    // With an empty effect list, ListAlgorithmVersion keeps its previous value.
    if (lstEffects->count() > 0) {
        parts_.state.ListAlgorithmVersion = effectAlgorithmVersion(lstEffects->item(0)->text());
    }
    // The list's last entry is taken as the latest firmware version.
    parts_.state.LatestFirmwareVersion = FirmwareVersionList.back();
}

// Each folder is tried even if the one before failed, and each failure gets its own message.
void TformMain::EnsureFolders() {
    const Folders& folders = parts_.folders;
    Dialogs& dialogs = parts_.link.dialogs();
    QString error;
    if (!Folders::ensure(folders.maker(), &error)) {
        dialogs.showMessage(QStringLiteral("Error creating folder: ") + error);
    }
    if (!Folders::ensure(folders.product(), &error)) {
        dialogs.showMessage(QStringLiteral("Error creating subfolder: ") + error);
    }
}

// Request and Upload are not among these; they are switched separately, as in FormCreate and
// firmwareUpgradeCompleted.
void TformMain::setSettingsCommandsEnabled(bool enabled) {
    for (QPushButton* b : {btnAssign, btnSaveParameters, btnSetFootswitchMode, btnSetTuning}) {
        b->setEnabled(enabled);
    }
    menuMIDI->menuAction()->setEnabled(enabled);
    menuUploadTuningsData->setEnabled(enabled);
    menuRestoreSnapshot->setEnabled(enabled);
}

void TformMain::menuFirmwareUpgradeModeClick() {
    // The check mark follows the flag, whether or not the menu toggled it.
    const bool on = !parts_.state.FirmwareUpgradeMode;
    menuFirmwareUpgradeMode->setChecked(on);
    parts_.state.FirmwareUpgradeMode = on;
}

ReadPacing TformMain::readPacing() const {
    return readPacingFor(parts_.state.FirmwareUpgradeMode);
}

// In the effect list, arrow keys call move_up_or_down and then still fall through, so the list
// moves its selection too. Only Ctrl+Shift+P is swallowed here.
bool TformMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == lstEffects) {
            move_up_or_down(key->key());
        }
        // Ctrl+Shift+P opens the console whatever else is held with them;
        // the key goes no further.
        const Qt::KeyboardModifiers held = key->modifiers();
        if (key->key() == Qt::Key_P && held.testFlag(Qt::ControlModifier) &&
            held.testFlag(Qt::ShiftModifier)) {
            emit consoleRequested();
            return true;
        }
    }
    // Every event not swallowed above goes on to its widget as usual.
    return QMainWindow::eventFilter(watched, event);
}

// Asks only when unstored_ is non-empty. With no pedal the choices are Quit or Stay; with one
// connected they are Store and Quit, Quit Without Storing, or Stay. Escape picks the last choice,
// which is Stay in both cases. So with {"tuning"} unstored, Escape keeps the window open.
void TformMain::closeEvent(QCloseEvent* event) {
    if (!unstored_.isEmpty() && !parts_.state.DeviceConnected) {
        // These enum values equal the indices of the choices passed to choose below.
        enum { Quit, Stay };
        const int choice = parts_.link.dialogs().choose(
            QStringLiteral("The pedal does not yet store %1, and no pedal is connected to store "
                           "it now: the changes will be lost when the pedal is switched off. "
                           "Quit anyway?")
                .arg(unstored_.join(QStringLiteral(", "))),
            {QStringLiteral("Quit"), QStringLiteral("Stay")});
        if (choice != Quit) {
            event->ignore();
            return;
        }
    } else if (!unstored_.isEmpty()) {
        enum { StoreFirst, QuitWithoutStoring, Stay };
        const int choice = parts_.link.dialogs().choose(
            QStringLiteral("The pedal does not yet store %1. Store before quitting?")
                .arg(unstored_.join(QStringLiteral(", "))),
            {QStringLiteral("Store and Quit"), QStringLiteral("Quit Without Storing"),
             QStringLiteral("Stay")});
        if (choice == Stay) {
            event->ignore();
            return;
        }
        // Store and Quit stays open when the store does not happen; storedBeforeQuitting's status
        // says why.
        if (choice == StoreFirst && !storedBeforeQuitting()) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
    // Ends the event loop, so any other window still open does not keep the program running.
    QCoreApplication::quit();
}

bool TformMain::storedBeforeQuitting() {
    // Preset to Failed: if the lambda never reaches its assignment, the window stays open with the
    // Failed status.
    StoreOutcome outcome = StoreOutcome::Failed;
    parts_.report.run([this, &outcome] { outcome = storeParameters(); });
    switch (outcome) {
    case StoreOutcome::Stored:
        return true;
    case StoreOutcome::Refused:
        // The first text is the short form for the status line; the second is the whole one for
        // its hint.
        showStatus(QStringLiteral("Not stored (another command waits): not quitting"),
                   QStringLiteral("Not stored: another command is waiting for the pedal. The "
                                  "editor stays open."));
        break;
    case StoreOutcome::Declined:
        showStatus(QStringLiteral("Not stored (store declined): not quitting"),
                   QStringLiteral("Not stored: the store was declined. The editor stays open."));
        break;
    case StoreOutcome::Failed:
        showStatus(QStringLiteral("Not stored (the pedal did not take it): not quitting"),
                   QStringLiteral("Not stored: the pedal did not take the settings. The editor "
                                  "stays open."));
        break;
    }
    return false;
}

void TformMain::menuStartFirmwareUpgradeClick() {
    // Only emits the signal; the upgrade itself is run by whatever is connected to it.
    emit firmwareUpgradeRequested();
}

void TformMain::firmwareUpgradeCompleted() {
    // "Upgrade Mode" stays disabled: one upgrade per run.
    menuFirmwareUpgradeMode->setChecked(false);
    // Clearing the flag also returns readPacing to its usual pace for answer reads.
    parts_.state.FirmwareUpgradeMode = false;
    btnRequest->setEnabled(true);
    btnUpload->setEnabled(true);
}
