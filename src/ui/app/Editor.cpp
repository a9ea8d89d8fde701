/*
 * Builds and wires the whole editor. The constructor makes the services, taking dialogs, shell and
 * pacer from the options when given and making its own otherwise, then the pedal link and the
 * objects that work through it, then the main and effect-settings windows, and connects them. The
 * console, firmware-upgrade, preset-library and snapshots windows are made on first use by their
 * getters, which connect them too. Log lines wait in backlog_ until the console exists, and
 * upgradeOffer_ carries a snapshot from a finished upgrade to the next settings answer.
 */
#include "app/Editor.h"

#include "app/DesktopShell.h"
#include "app/PedalReturn.h"
#include "app/QtDialogs.h"
#include "app/TformMain.h"
#include "console/TformPrint.h"
#include "diagnostics/Diagnostics.h"
#include "firmware/TformFirmwareUpgrade.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "library/PedalBackupCommands.h"
#include "library/SnapshotSettings.h"
#include "library/TformPresetLibrary.h"
#include "library/TformSnapshots.h"
#include "update/TformNewVersionMsg.h"
#include "update/TformUpdateUpdater.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ScreenPlacement.h"

#include "widgets/AngleDial.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

namespace {

// An api given in the options is moved out and used as it is; otherwise makeDeviceBackend chooses
// by the requested kind and gets the simulated pedal's factory. Either way the reason kept here
// later goes into Save Diagnostics.
DeviceBackend backendFor(EditorOptions& options) {
    if (options.api) {
        DeviceBackend b;
        b.api = std::move(options.api);
        b.reason = QStringLiteral("supplied by the caller");
        return b;
    }
    return makeDeviceBackend(options.backend, options.simulatedPedal);
}

// Answers every call with "device not found" when no back end could be had,
// so the editor still starts and says why nothing is listed.
class NoDevice : public D2xxApi {
public:
    FT_STATUS FT_ListDevices(void* arg1, void*, DWORD flags) override {
        // Only the count query succeeds, with 0 devices; every other listing answers device not
        // found, so the list stays empty instead of failing.
        if (flags & ft::ListNumberOnly) {
            *static_cast<DWORD*>(arg1) = 0;
            return ft::Ok;
        }
        return ft::DeviceNotFound;
    }
    // No open succeeds, so no handle ever exists and each handle call answers InvalidHandle.
    FT_STATUS FT_OpenEx(void*, DWORD, FT_HANDLE*) override { return ft::DeviceNotFound; }
    FT_STATUS FT_Close(FT_HANDLE) override { return ft::InvalidHandle; }
    FT_STATUS FT_SetBaudRate(FT_HANDLE, ULONG) override { return ft::InvalidHandle; }
    FT_STATUS FT_SetDataCharacteristics(FT_HANDLE, UCHAR, UCHAR, UCHAR) override {
        return ft::InvalidHandle;
    }
    FT_STATUS FT_Purge(FT_HANDLE, ULONG) override { return ft::InvalidHandle; }
    FT_STATUS FT_GetQueueStatus(FT_HANDLE, DWORD*) override { return ft::InvalidHandle; }
    // The byte counts are cleared too, so a caller reading them sees nothing moved.
    FT_STATUS FT_Read(FT_HANDLE, void*, DWORD, DWORD* returned) override {
        *returned = 0;
        return ft::InvalidHandle;
    }
    FT_STATUS FT_Write(FT_HANDLE, const void*, DWORD, DWORD* written) override {
        *written = 0;
        return ft::InvalidHandle;
    }
};

} // namespace

// Each of dialogs, shell and pacer is made here only when the options give none; dialogs_, shell_
// and pacer_ then point at the given one or the own one, and everything below goes through those
// pointers.
Editor::Editor(EditorOptions options)
    : ownDialogs_(options.dialogs ? nullptr : std::make_unique<QtDialogs>()),
      ownShell_(options.shell ? nullptr : std::make_unique<DesktopShell>()),
      ownPacer_(options.pacer ? nullptr : std::make_unique<Pacer>(options.pacing)),
      dialogs_(options.dialogs ? options.dialogs : ownDialogs_.get()),
      shell_(options.shell ? options.shell : ownShell_.get()),
      pacer_(options.pacer ? options.pacer : ownPacer_.get()),
      folders_(options.documentsFolder, options.programFile, options.temporaryFolder),
      report_(*dialogs_), resources_(*dialogs_) {
    installAccessibleControls();
    DeviceBackend backend = backendFor(options);
    api_ = std::move(backend.api);
    // Kept even when NoDevice takes over below: main prints it and exits for an explicitly chosen
    // back end, and shows a warning otherwise.
    backendError_ = backend.error;
    backendReason_ = backend.reason;
    if (!api_) {
        api_ = std::make_unique<NoDevice>();
    }
    // The link comes first, since everything made after it talks to the pedal through it, and its
    // answer time limit is set before any of them can send.
    link_ = std::make_unique<PedalLink>(*api_, *dialogs_, log_, *pacer_);
    link_->comm().setAnswerTimeout(options.answerTimeoutMs);
    firmware_ = std::make_unique<FirmwareUpgrade>(*link_);
    connection_ = std::make_unique<Connection>(*link_, state_);
    deviceInfoRequest_ = std::make_unique<DeviceInfoRequest>(*link_);
    upload_ = std::make_unique<AlgorithmUpload>(*link_, resources_);
    live_ = std::make_unique<LiveParameters>(*link_);
    tuning_ = std::make_unique<TuningSelection>(*link_, effectSettings_);
    assignments_ = std::make_unique<ControlAssignments>(*link_, parameters_, effectSettings_);
    readback_ = std::make_unique<SettingsReadback>(log_, parameters_, effectSettings_);
    store_ = std::make_unique<SettingsStore>(*link_, parameters_);
    presets_ = std::make_unique<Presets>(*dialogs_, log_, folders_, parameters_);
    midi_ = std::make_unique<MidiChannel>(*link_);
    tuningData_ = std::make_unique<TuningDataUpload>(*link_, *upload_);
    deviceTools_ = std::make_unique<DeviceTools>(*link_);
    filterTool_ = std::make_unique<FilterTool>(log_);
    // The options' web time limit and extra authorities let a test reach a server of its own.
    updates_ = std::make_unique<Updates>(folders_, *dialogs_, log_, *shell_, options.webTimeLimitMs,
                                         options.trustedCertificates);
    snapshots_ = std::make_unique<Snapshots>(folders_, log_);
    storedValues_ = std::make_unique<StoredValues>(parameters_);
    // Made after the assignments, tuning, store and device-info objects it works through.
    snapshotRestore_ = std::make_unique<SnapshotRestore>(*link_, state_, parameters_, *assignments_,
                                                         *tuning_, *store_, *deviceInfoRequest_);
    presence_ = std::make_unique<PresenceWatch>(*link_);

    main_ = std::make_unique<TformMain>(
        MainWindowParts{*link_, state_, resources_, folders_, report_, *connection_, *firmware_,
                        *deviceInfoRequest_, *upload_, *tuning_, *assignments_, *store_, *presets_,
                        *midi_, *tuningData_, *updates_});
    if (ownDialogs_) {
        ownDialogs_->setParent(main_.get());
    }
    trash_ = std::move(options.trash);
    consoleMade_ = std::move(options.consoleMade);
    // Until the console exists every log line is stored with its scroll flag; console() cuts this
    // connection, replays the lines in order and empties the backlog.
    backlogConnection_ = QObject::connect(
        &log_, &DiagnosticLog::lineAdded, &log_,
        [this](const QString& text, bool scroll) { backlog_.emplace_back(text, scroll); });
    fxSettings_ = std::make_unique<TformFXsettings>(
        EffectWindowParts{*link_, *live_, *tuning_, *assignments_, *readback_, parameters_,
                          effectSettings_, state_, resources_, report_, *storedValues_});
    newVersionMsg_ = std::make_unique<TformNewVersionMsg>(*updates_, report_);
    updateUpdater_ = std::make_unique<TformUpdateUpdater>();
    // All wiring is done before the window is shown, so no click comes before its handler.
    connectWindows();
    main_->show();
}

Editor::~Editor() {
    // Nothing logged while the windows close goes to a backlog already gone.
    QObject::disconnect(backlogConnection_);
}

TformFirmwareUpgrade& Editor::firmwareUpgrade() {
    // Made once, on first use. On each completed upgrade the newest snapshot of the pedal, found
    // by the serial number in state_, becomes upgradeOffer_ for connectUpgradeOffer.
    if (!firmwareUpgrade_) {
        firmwareUpgrade_ = std::make_unique<TformFirmwareUpgrade>(
            FirmwareWindowParts{*link_, *firmware_, report_, *snapshots_, state_, readBackChoice_});
        QObject::connect(firmwareUpgrade_.get(), &TformFirmwareUpgrade::upgradeCompleted,
                         main_.get(), &TformMain::firmwareUpgradeCompleted);
        // What the first Request after the upgrade compares with.
        QObject::connect(
            firmwareUpgrade_.get(), &TformFirmwareUpgrade::upgradeCompleted, main_.get(), [this] {
                upgradeOffer_ = snapshots_->newest(QString::fromLatin1(state_.DeviceSerialNumber));
            });
    }
    return *firmwareUpgrade_;
}

TformPrint& Editor::console() {
    if (!console_) {
        // Cut before the console is made, so the replay below holds every line collected and none
        // is added while it runs.
        QObject::disconnect(backlogConnection_);
        console_ = std::make_unique<TformPrint>(
            ConsoleParts{log_, report_, *link_, state_, *deviceTools_, *filterTool_});
        for (const auto& [text, scroll] : backlog_) {
            console_->appendLine(text, scroll);
        }
        backlog_ = {};
        // Called once per console, after the replay; main uses it to add the simulated pedal's
        // buttons when one was made.
        if (consoleMade_) {
            consoleMade_(*console_);
        }
    }
    return *console_;
}

TformPresetLibrary& Editor::presetLibrary() {
    if (!presetLibrary_) {
        presetLibrary_ = std::make_unique<TformPresetLibrary>(PresetLibraryParts{
            *link_, *presets_, parameters_, folders_, report_, *snapshots_, state_, trash_});
        TformFXsettings* fx = fxSettings_.get();
        // An audition is a step of the window's history, as a preset load is.
        QObject::connect(presetLibrary_.get(), &TformPresetLibrary::auditionStarting, fx,
                         [fx] { fx->history().begin(); });
        QObject::connect(presetLibrary_.get(), &TformPresetLibrary::auditioned, fx, [this, fx] {
            report_.run([fx] { fx->ShowParameterValues(); });
            // The step is named "Audition", the undo text connectLibraryCompare looks for before
            // comparing.
            fx->history().end(QStringLiteral("Audition"));
        });
        // Both need presetLibrary_ set; the backups also use backups_, which connectBackups made
        // during construction, before the library's menu item can be chosen.
        connectLibraryCompare();
        connectLibraryBackups();
    }
    return *presetLibrary_;
}

TformSnapshots& Editor::snapshotsWindow() {
    if (!snapshotsWindow_) {
        snapshotsWindow_ = std::make_unique<TformSnapshots>(
            SnapshotWindowParts{*link_, state_, *snapshots_, *snapshotRestore_, report_});
    }
    return *snapshotsWindow_;
}

void Editor::connectWindows() {
    TformMain* main = main_.get();
    TformFXsettings* fx = fxSettings_.get();
    QObject::connect(main, &TformMain::consoleRequested, main, [this] { showConsole(); });
    QObject::connect(main, &TformMain::firmwareUpgradeRequested, main,
                     [this] { firmwareUpgrade().show(); });
    // Opening the settings window is part of the click: a missing image ends
    // it in the error report.
    QObject::connect(main, &TformMain::effectClicked, fx, [this, fx](const QRect& frame) {
        report_.run([fx, &frame] { fx->showForEffect(frame); });
    });
    QObject::connect(link_.get(), &PedalLink::connectionChanged, fx,
                     &TformFXsettings::SetEffectControlsEnabled);
    // Qt runs a signal's slots in the order they were connected, so of the answer's handlers set
    // up here readBack comes first, then keeping the snapshot, clearing the history, the stored
    // values, the upgrade offer and the relisting.
    QObject::connect(link_.get(), &PedalLink::settingsAnswered, fx, &TformFXsettings::readBack);
    // Every answer read whole is kept; nothing more is sent for it.
    QObject::connect(link_.get(), &PedalLink::settingsAnswered, main,
                     [this](const std::vector<std::uint8_t>& values) {
                         // The serial number is held as bytes and read as Latin-1 to name the
                         // pedal's snapshots.
                         snapshots_->keep(QString::fromLatin1(state_.DeviceSerialNumber), values);
                     });
    QObject::connect(main, &TformMain::snapshotsRequested, main, [this] {
        snapshotsWindow().show();
        snapshotsWindow_->raise();
    });
    QObject::connect(link_.get(), &PedalLink::connectionChanged, main, [this](bool connected) {
        if (!connected && snapshotsWindow_) {
            snapshotsWindow_->close();
        }
    });
    // A restore's values are one step of the window's history; a Request
    // of its own starts a new history.
    QObject::connect(snapshotRestore_.get(), &SnapshotRestore::valuesToShow, fx,
                     [fx](const std::vector<std::uint8_t>& values) {
                         fx->history().begin();
                         fx->showSnapshot(values);
                         fx->history().end(QStringLiteral("Restore Snapshot"));
                     });
    QObject::connect(link_.get(), &PedalLink::settingsAnswered, fx, [this, fx] {
        // An answer that belongs to a running restore keeps the history, so the "Restore Snapshot"
        // step stays undoable; any other answer clears it.
        if (!snapshotRestore_->running()) {
            fx->history().clear();
        }
    });
    QObject::connect(snapshotRestore_.get(), &SnapshotRestore::firmwareShown,
                     main->lblFirmwareVersion, &QLabel::setText);
    QObject::connect(main, &TformMain::assignmentsSent, fx, &TformFXsettings::showSentAssignments);
    // The step begins before the preset's words reach the records.
    QObject::connect(main, &TformMain::presetLoading, fx, [fx] { fx->history().begin(); });
    QObject::connect(main, &TformMain::presetLoaded, fx, [this, main, fx] {
        report_.run([fx] { fx->ShowParameterValues(); });
        // After the values are shown the main window learns what the lock refused, before the step
        // ends.
        main->setNotSentByLock(fx->refusedByLock());
        fx->history().end(QStringLiteral("Load Preset"));
    });
    connectStoredValues();
    connectUpgradeOffer();
    connectPresence();
    connectDiagnostics();
    QObject::connect(main, &TformMain::newVersionNoticeRequested, newVersionMsg_.get(),
                     &QWidget::show);
    // The library comes after the described items of "File".
    QAction* library = main->menuFile->addAction(QStringLiteral("Preset Library..."));
    QObject::connect(library, &QAction::triggered, main, [this] { presetLibrary().open(); });
    // The snapshots listed are the connected pedal's, with the one just kept.
    const auto relist = [this] {
        // Only a visible library is refreshed; a hidden or never-made one is left alone.
        if (presetLibrary_ && presetLibrary_->isVisible()) {
            presetLibrary_->refresh();
        }
    };
    QObject::connect(link_.get(), &PedalLink::connectionChanged, main, relist);
    QObject::connect(link_.get(), &PedalLink::settingsAnswered, main, relist);
    // The backup items follow "Preset Library..." in File in the table's order, and Quit, added by
    // connectEditMenu, comes after them.
    connectBackups();
    connectEditMenu();
    connectCompare();
    // After the hand-over the editor ends, as when its main window closes.
    QObject::connect(&updates_->handOver, &UpdaterHandOver::editorEnds, main, &QWidget::close);
}

void Editor::connectEditMenu() {
    TformMain* main = main_.get();
    EditHistory& history = fxSettings_->history();
    // After the menus the main window was designed with, so none of them
    // moves; the window's own undo and redo, with their shortcuts.
    QMenu* edit = main->menuBar()->addMenu(QStringLiteral("Edit"));
    edit->addAction(history.undoAction);
    edit->addAction(history.redoAction);
    edit->addAction(fxSettings_->compareAction);
    // Each undo or redo step's status text appears in the main window's status.
    QObject::connect(&history, &EditHistory::stepped, main,
                     [main](const QString& status) { main->showStatus(status); });
    // Quit at the end of "File", through the question about unstored values.
    QAction* quit = main->menuFile->addAction(QStringLiteral("Quit"));
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // ApplicationShortcut makes Ctrl+Q work while any of the editor's windows has focus, not only
    // the main one.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QAction::triggered, main, &QWidget::close);
}

void Editor::connectCompare() {
    TformFXsettings* fx = fxSettings_.get();
    // Every other change of the window's values, and a Request, finds A on
    // the pedal: Compare goes back to it first.
    const auto backToA = [this, fx] { report_.run([fx] { fx->leaveCompare(); }); };
    QObject::connect(main_.get(), &TformMain::requestStarting, fx, backToA);
    QObject::connect(main_.get(), &TformMain::presetLoading, fx, backToA);
    QObject::connect(snapshotRestore_.get(), &SnapshotRestore::starting, fx, backToA);
    QObject::connect(link_.get(), &PedalLink::connectionChanged, fx, [fx](bool connected) {
        if (!connected) {
            // A lost connection calls endCompare, not leaveCompare, and not through report_.
            fx->endCompare();
        }
    });
    QObject::connect(fx, &TformFXsettings::compareSwitched, main_.get(),
                     [this](const QString& status) { main_->showStatus(status); });
}

void Editor::connectLibraryCompare() {
    TformFXsettings* fx = fxSettings_.get();
    // Connected after presetLibrary() set up the history's begin for auditionStarting, so the step
    // begins before the compare is left.
    QObject::connect(presetLibrary_.get(), &TformPresetLibrary::auditionStarting, fx,
                     [this, fx] { report_.run([fx] { fx->leaveCompare(); }); });
    QObject::connect(
        presetLibrary_.get(), &TformPresetLibrary::compareRequested, fx,
        [this, fx](const QString& name, const std::array<std::uint32_t, 15>& words) {
            report_.run([this, fx, &name, &words] {
                const CompareSides::Reference reference = CompareSides::whole(name, words);
                // Choosing the item in the library auditioned it: A is the
                // edit from before, which the window's Undo gives back.
                const CompareSides::Words now = fx->recordWords();
                // The audition is undone only when no compare runs, the last step is "Audition"
                // and no record word differs from side B made of the reference, that is, the
                // window shows the auditioned item; otherwise A is the window as it stands.
                if (!fx->comparing() &&
                    fx->history().stack().undoText() == QStringLiteral("Audition") &&
                    CompareSides::differing(now, CompareSides::sideB(now, reference, {})).empty()) {
                    fx->history().undo();
                }
                fx->compareWith(reference);
            });
        });
}

std::function<void()> Editor::backupCommand(BackupCommand command) {
    PedalBackupCommands* backups = backups_.get();
    // The command is called through its member pointer inside report_; the menu items and the
    // library's signals both go through here.
    return [this, backups, command] { report_.run([backups, command] { (backups->*command)(); }); };
}

void Editor::connectLibraryBackups() {
    PedalBackupCommands* backups = backups_.get();
    const auto guarded = [this](BackupCommand command) { return backupCommand(command); };
    TformPresetLibrary* library = presetLibrary_.get();
    QObject::connect(library, &TformPresetLibrary::keepSnapshotAsRequested, backups,
                     guarded(&PedalBackupCommands::keepSnapshotAs));
    QObject::connect(library, &TformPresetLibrary::backUpRequested, backups,
                     guarded(&PedalBackupCommands::backUpPedal));
    QObject::connect(library, &TformPresetLibrary::restoreFromFileRequested, backups,
                     guarded(&PedalBackupCommands::restoreFromFile));
}

void Editor::connectBackups() {
    TformMain* main = main_.get();
    // The backups can start a Request by clicking the main window's button through report_, and
    // can ask whether that button is enabled.
    backups_ = std::make_unique<PedalBackupCommands>(
        BackupCommandParts{*link_, state_, folders_, *snapshots_, *snapshotRestore_,
                           [this] { report_.run([this] { main_->btnRequestClick(); }); },
                           [this] { return main_->btnRequest->isEnabled(); }});
    PedalBackupCommands* backups = backups_.get();
    const auto guarded = [this](BackupCommand command) { return backupCommand(command); };
    const std::array<std::pair<const char*, BackupCommand>, 3> items = {{
        {"Keep Snapshot As...", &PedalBackupCommands::keepSnapshotAs},
        {"Back Up Pedal...", &PedalBackupCommands::backUpPedal},
        {"Restore From File...", &PedalBackupCommands::restoreFromFile},
    }};
    for (const auto& [text, command] : items) {
        QAction* item = main->menuFile->addAction(QString::fromLatin1(text));
        QObject::connect(item, &QAction::triggered, backups, guarded(command));
    }
    QObject::connect(backups, &PedalBackupCommands::status, main,
                     [main](const QString& text) { main->showStatus(text); });
    // Both windows are refilled only while visible.
    QObject::connect(backups, &PedalBackupCommands::snapshotsChanged, main, [this] {
        if (presetLibrary_ && presetLibrary_->isVisible()) {
            presetLibrary_->refresh();
        }
        if (snapshotsWindow_ && snapshotsWindow_->isVisible()) {
            snapshotsWindow_->FillList();
        }
    });
}

void Editor::connectStoredValues() {
    TformMain* main = main_.get();
    TformFXsettings* fx = fxSettings_.get();
    StoredValues* stored = storedValues_.get();
    // After the window's readback, so the records hold the answer's words.
    QObject::connect(link_.get(), &PedalLink::settingsAnswered, stored,
                     [this, stored](const std::vector<std::uint8_t>& values) {
                         // The serial number goes as bytes; StoredValues takes the answer as what
                         // is kept only for a pedal it knows nothing of yet.
                         stored->knownFromAnswer(state_.DeviceSerialNumber, values);
                     });
    // After a store, from the main window or a snapshot restore, the records' values count as what
    // the pedal keeps.
    QObject::connect(main, &TformMain::parametersStored, stored, &StoredValues::knownFromRecords);
    QObject::connect(snapshotRestore_.get(), &SnapshotRestore::valuesStored, stored,
                     &StoredValues::knownFromRecords);
    // Each control's own handling runs first; then the records are compared.
    const auto check = [stored] { stored->check(); };
    // A change of any of these controls, an Assign click, a loaded preset or values shown in the
    // window makes check compare again; it signals only when the list of names changed.
    for (AngleDial* dial : {fx->dialDry, fx->dialSubMix, fx->dialMinus1Oct, fx->dialMinus2Oct,
                            fx->dialInputLevel, fx->dialClipWave}) {
        QObject::connect(dial, &AngleDial::angleChanged, stored, check);
    }
    QObject::connect(fx->cmbVariableWavePitch, &QComboBox::currentIndexChanged, stored, check);
    QObject::connect(fx->chkDominantNoteCut, &QCheckBox::toggled, stored, check);
    QObject::connect(fx->chkHighNoteCut, &QCheckBox::toggled, stored, check);
    QObject::connect(main->btnAssign, &QPushButton::clicked, stored, check);
    QObject::connect(main, &TformMain::presetLoaded, stored, check);
    QObject::connect(fx, &TformFXsettings::valuesShown, stored, check);
    // The effect window shows a mark while any value is unstored; the main window receives the
    // names.
    QObject::connect(stored, &StoredValues::unstoredChanged, fx,
                     [fx](const QStringList& names) { fx->setModifiedMark(!names.isEmpty()); });
    QObject::connect(stored, &StoredValues::unstoredChanged, main, &TformMain::setUnstored);
}

void Editor::connectPresence() {
    pedalReturn_ = std::make_unique<PedalReturn>(
        PedalReturn::Parts{*main_, *presence_, *link_, state_, parameters_, report_});
    TformFXsettings* fx = fxSettings_.get();
    QObject::connect(pedalReturn_.get(), &PedalReturn::windowValuesToSend, fx,
                     [this, fx](const StoredWords& window) {
                         fx->history().begin();
                         for (int i = 0; i < StoredParameters; ++i) {
                             parameters_.value(FirstStoredParameter + i) = window[size_t(i)];
                         }
                         report_.run([fx] { fx->ShowParameterValues(); });
                         fx->history().end(QStringLiteral("Send the Window's Values"));
                         storedValues_->check();
                     });
    // Keeping the pedal's reported values makes them what the pedal stores.
    QObject::connect(pedalReturn_.get(), &PedalReturn::pedalValuesKept, storedValues_.get(),
                     &StoredValues::keptFromAnswer);
}

void Editor::connectUpgradeOffer() {
    QObject::connect(link_.get(), &PedalLink::settingsAnswered, main_.get(),
                     [this](const std::vector<std::uint8_t>& values) {
                         // upgradeOffer_ is set only by a completed upgrade and cleared before the
                         // comparison, so only the first answer after an upgrade is compared and
                         // at most one offer follows.
                         if (!upgradeOffer_) {
                             return;
                         }
                         const Snapshot kept = *upgradeOffer_;
                         upgradeOffer_.reset();
                         if (SnapshotSettings::differing(kept.values, values).isEmpty()) {
                             return;
                         }
                         // Once the Request has ended: a restore is a command of its own.
                         QTimer::singleShot(0, main_.get(), [this, kept] { offerRestore(kept); });
                     });
}

void Editor::offerRestore(const Snapshot& kept) {
    // Nothing is asked while refuseWhileWaiting answers true; otherwise the question gives the
    // kept snapshot's local time as yyyy-MM-dd HH:mm:ss and adds the note from unlistedNote.
    if (link_->refuseWhileWaiting() ||
        !dialogs_->confirm(
            QStringLiteral("The pedal's settings differ from those kept before the "
                           "firmware upgrade, on %1. Restore them?")
                .arg(kept.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) +
            snapshotRestore_->unlistedNote(kept))) {
        return;
    }
    report_.run(
        [this, &kept] { dialogs_->showMessage(snapshotRestore_->restore(kept).message()); });
}

void Editor::connectDiagnostics() {
    // Beyond the described items: after "Device Serial: ".
    QAction* save = main_->menuInfo->addAction(QStringLiteral("Save Diagnostics..."));
    QObject::connect(save, &QAction::triggered, main_.get(), [this] {
        report_.run([this] {
            // Saved beside the user's documents with the link, the device state, the snapshots,
            // the log tail and the reason the back end was chosen.
            saveDiagnostics(*dialogs_, folders_.documents(),
                            {*link_, state_, *snapshots_, logTail_, backendReason_});
        });
    });
}

void Editor::showConsole() {
    // The frame around the window is known once it is shown.
    console().setVisible(true);
    keepOnScreen(*console_);
}
