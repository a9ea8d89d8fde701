/*
 * Tests the main window against its design: status texts fit the status line, the pedal found at
 * start, the six windows with their captions and sizes, widget positions and fonts, the fixed
 * window size, the menus, which commands are enabled after connect, request and disconnect, the
 * upgrade mode toggle, the console shortcut, keeping the console on screen, and creation of the
 * documents folders. Most tests build an EditorFixture over a simulated pedal; a lambda passed to
 * it changes the simulation before the start, by removing every device or adding one.
 * commandStates reduces thirteen command enables to a string of 0 and 1, in the order listed in
 * stateTable_data.
 */
#include "EditorFixture.h"
#include "MainWindowState.h"
#include "console/TformPrint.h"
#include "firmware/FirmwareVersions.h"
#include "firmware/TformFirmwareUpgrade.h"
#include "fx/TformFXsettings.h"
#include "update/TformNewVersionMsg.h"
#include "update/TformUpdateUpdater.h"
#include "widgets/AngleDial.h"
#include "widgets/ScreenPlacement.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {

// The presses of P that reach a widget.
class KeyPresses : public QObject {
public:
    // Presses of P that reached the watched widget.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_P) {
            ++count;
        }
        // Returning false lets the event go on to the widget, so counting does not change what the
        // widget receives.
        return false;
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Every text the status line shows fits its width at the design font:
    // nothing is cut. Longer explanations stay whole in its hint.
    void statusTextsFit_data() {
        QTest::addColumn<QString>("text");
        const QStringList texts = {
            "Connected to Tarnwick ZQ7 (TZ7A0001)",
            "Disconnected",
            "Settings read",
            "Tuning sent",
            "Tuning not sent",
            "Assignments sent",
            "Assignments not sent",
            "Footswitch mode sent",
            "Footswitch mode not sent",
            "Settings stored in the pedal",
            "Settings not stored: the pedal did not take them",
            "Preset loaded and sent",
            "Preset loaded, not all of it sent",
            "Preset loaded; kept by CTRL buttons: Input Level, Wave Clip",
            "MIDI channel sent",
            "MIDI channel not sent",
            "Tuning data sent",
            "Tuning data not sent",
            "Pedal unplugged: it reconnects when plugged in",
            "Another pedal (TZ7A0002) is attached, not connected",
            "Pedal back, but not connected: choose Connect",
            "The pedal TZ7A0001 is back. Choose Connect to go on.",
            "Reconnected",
            "Reconnected; the settings could not be read",
            "Reconnected; the pedal's values kept",
            "Reconnected; the window's values sent again",
            "Reconnected; the window's values not all sent",
            "Not stored (another command waits): not quitting",
            "Not stored (store declined): not quitting",
            "Not stored (the pedal did not take it): not quitting",
            "Undone: Send the Window's Values",
            "Redone: Send the Window's Values",
        };
        for (const QString& t : texts) {
            // Each row is named by its own text.
            QTest::newRow(qPrintable(t)) << t;
        }
    }
    void statusTextsFit() {
        QFETCH(QString, text);
        EditorFixture f;
        QLabel* line = f.main().statusLine;
        f.main().showStatus(text);
        // showStatus must show the text unchanged, not shortened.
        QCOMPARE(line->text(), text);
        // Measured in the label's own font against the label's width; a failure prints the
        // measured width.
        QVERIFY2(QFontMetrics(line->font()).horizontalAdvance(text) <= line->width(),
                 qPrintable(QString::number(QFontMetrics(line->font()).horizontalAdvance(text))));
    }

    void startWithAPedal() {
        EditorFixture f;
        TformMain& w = f.main();
        QCOMPARE(w.lblDeviceName->text(), QStringLiteral("Tarnwick ZQ7"));
        QCOMPARE(w.menuSerialNumber->text(), QStringLiteral("Device Serial: TZ7A0001"));
        QCOMPARE(f.editor->state().DeviceSerialNumber, QByteArray("TZ7A0001"));
        // The start leaves the link at 115200 baud.
        QCOMPARE(f.editor->link().unit().Settings().baudRate, ULONG(115200));
        // The last of the firmware images the editor carries, set by the
        // start.
        QCOMPARE(FirmwareVersionList, (std::array<int, 3>{5, 6, 7}));
        // The latest version is the last entry of FirmwareVersionList, 7.
        QCOMPARE(f.editor->state().LatestFirmwareVersion, 7);
        QVERIFY(f.dialogs.messages.isEmpty());
        // Connect works at once, without a Scan.
        f.connect();
        // The label gains " connected" once Connect succeeds.
        QCOMPARE(w.lblDeviceName->text(), QStringLiteral("Tarnwick ZQ7 connected"));
    }

    void startWithoutAPedal() {
        EditorFixture f([](SimD2xx& sim) { sim.removeAllDevices(); });
        TformMain& w = f.main();
        QCOMPARE(w.lblDeviceName->text(), QStringLiteral("No device found"));
        QCOMPARE(w.menuSerialNumber->text(), QStringLiteral("Device Serial: "));
        // In stateTable order this reads: only scan, connect and upgrade mode are on.
        QCOMPARE(commandStates(w), QStringLiteral("0000000011010"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void probeShowsOtherDescriptionsUnchangedAndTheLastDevice() {
        // The added device comes after the default TZ7A0001: the label shows its description as
        // given, the serial item joins both serials with no separator, and the state keeps only
        // the last serial.
        EditorFixture f([](SimD2xx& sim) { sim.addDevice("SECOND22", "Other bridge"); });
        QCOMPARE(f.main().lblDeviceName->text(), QStringLiteral("Other bridge"));
        QCOMPARE(f.main().menuSerialNumber->text(),
                 QStringLiteral("Device Serial: TZ7A0001SECOND22"));
        QCOMPARE(f.editor->state().DeviceSerialNumber, QByteArray("SECOND22"));
    }

    void sixWindowsInOrderOnlyTheMainOneVisible() {
        EditorFixture f;
        QCOMPARE(f.main().windowTitle(), QStringLiteral("Tarnwick Editor"));
        QVERIFY(f.main().isVisible());
        // Every window but the main one exists at start with its caption and stays hidden until
        // asked for.
        const QList<QPair<QWidget*, QString>> others = {
            {&f.editor->firmwareUpgrade(), "Firmware Upgrade"},
            {&f.editor->console(), "Debug Console"},
            {&f.editor->fxSettings(), "Form1"},
            {&f.editor->newVersionMsg(), "New Version"},
            {&f.editor->updateUpdater(), "UpdateUpdater"},
        };
        for (const auto& [window, caption] : others) {
            QCOMPARE(window->windowTitle(), caption);
            QVERIFY(!window->isVisible());
        }
        // Design sizes the windows keep even while hidden.
        QCOMPARE(f.editor->console().size(), QSize(506, 652));
        QCOMPARE(f.editor->fxSettings().size(), QSize(333, 517));
        QCOMPARE(f.editor->firmwareUpgrade().size(), QSize(196, 141));
        QCOMPARE(f.editor->newVersionMsg().size(), QSize(268, 146));
    }

    // geometry is relative to the main window; pixels is the font size at 96 dpi.
    void layoutAtDesignPositions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("pixels");
        QTest::newRow("lblDeviceName")
            << "lblDeviceName" << QRect(9, 32, 174, 17) << "No device found" << 11.0;
        QTest::newRow("lblFirmwareVersion")
            << "lblFirmwareVersion" << QRect(9, 48, 174, 20) << "Device Firmware Version: " << 11.0;
        QTest::newRow("lblStatus") << "lblStatus" << QRect(9, 68, 174, 17) << "Status: " << 11.0;
        QTest::newRow("btnUpload")
            << "btnUpload" << QRect(9, 87, 80, 33) << "Upload Selected" << 11.0;
        QTest::newRow("btnRequest") << "btnRequest" << QRect(97, 87, 86, 33) << "Request" << 11.0;
        QTest::newRow("btnSaveParameters")
            << "btnSaveParameters" << QRect(8, 128, 81, 33) << "Save Parameters" << 11.0;
        QTest::newRow("btnAssign") << "btnAssign" << QRect(97, 128, 86, 33) << "Assign" << 11.0;
        QTest::newRow("btnSetFootswitchMode")
            << "btnSetFootswitchMode" << QRect(9, 169, 80, 31) << "Set Footswitch Mode" << 10.5;
        QTest::newRow("btnSetTuning")
            << "btnSetTuning" << QRect(97, 169, 86, 31) << "Set Tuning" << 10.5;
        QTest::newRow("lstEffects") << "lstEffects" << QRect(191, 32, 154, 168) << "" << 11.0;
    }
    void layoutAtDesignPositions() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(double, pixels);
        // With no device the label reads "No device found", the text the rows expect.
        EditorFixture f([](SimD2xx& sim) { sim.removeAllDevices(); });
        TformMain& w = f.main();
        QCOMPARE(w.size(), QSize(354, 217));
        QCOMPARE(w.menuBar()->height(), 24);
        const QMap<QString, QWidget*> elements = {
            {"lblDeviceName", w.lblDeviceName}, {"lblFirmwareVersion", w.lblFirmwareVersion},
            {"lblStatus", w.lblStatus},         {"btnUpload", w.btnUpload},
            {"btnRequest", w.btnRequest},       {"btnSaveParameters", w.btnSaveParameters},
            {"btnAssign", w.btnAssign},         {"btnSetFootswitchMode", w.btnSetFootswitchMode},
            {"btnSetTuning", w.btnSetTuning},   {"lstEffects", w.lstEffects},
        };
        QWidget* e = elements.value(name);
        // mapTo gives the position relative to the main window rather than the widget's direct
        // parent.
        QRect inClient(e->mapTo(&w, QPoint(0, 0)), e->size());
        QCOMPARE(inClient, geometry);
        QCOMPARE(e->font().family(), QStringLiteral("Arial"));
        // Points times 96/72 give pixels: 8.25 pt gives 11.0 px and 7.875 pt gives 10.5 px.
        QCOMPARE(e->font().pointSizeF() * 96.0 / 72.0, pixels);
        // lstEffects is neither a label nor a button, so its text is not checked.
        if (auto* label = qobject_cast<QLabel*>(e)) {
            QCOMPARE(label->text(), text);
        } else if (auto* button = qobject_cast<QPushButton*>(e)) {
            QCOMPARE(button->text(), text);
        }
    }

    // Border not resizable, system menu and minimize button, no maximize
    // button: the window keeps its size whatever is asked of it.
    void fixedSizeWithoutMaximize() {
        EditorFixture f;
        TformMain& w = f.main();
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(w.minimumSize(), QSize(354, 217));
        QCOMPARE(w.maximumSize(), QSize(354, 217));
        // The request is ignored because minimum and maximum size are equal.
        w.resize(600, 400);
        QCOMPARE(w.size(), QSize(354, 217));
    }

    void menusInOrder() {
        EditorFixture f;
        QStringList seen;
        for (QAction* menu : f.main().menuBar()->actions()) {
            QStringList items;
            for (QAction* item : menu->menu()->actions()) {
                // Each item is listed with " (off)" when disabled and " (checked)" when checked.
                items << item->text() + (item->isEnabled() ? "" : " (off)") +
                             (item->isChecked() ? " (checked)" : "");
            }
            seen << menu->text() + ": " + items.join(", ");
        }
        // Texts must match exactly, including the two blanks after "Editor Version:".
        QCOMPARE(
            seen,
            (QStringList{
                "File: Load Preset, Save Preset, Restore Snapshot... (off), Preset Library..., "
                "Keep Snapshot As..., Back Up Pedal..., Restore From File..., Quit",
                "Connection: Scan, Connect, Disconnect (off)",
                "Settings: Look, MIDI (off), Upload Tuning Data (off)",
                "Firmware Upgrade: Upgrade Mode, Start Firmware Upgrade (off)",
                "Info: Support, Editor Version:  1.0 (off), New version available: "
                "(off), Update Now (off), Show Update Message (checked), Device "
                "Serial: TZ7A0001 (off), Check for Updates at Start (checked), Save "
                "Diagnostics...",
                "Edit: Undo (off), Redo (off), Compare (off)",
            }));
        QCOMPARE(f.main().menuMIDI->actions().value(0)->text(), QStringLiteral("Channel"));
        // The upload check is not running at start and waits 5 s once started.
        QVERIFY(!f.main().UploadCheckTimer->isActive());
        QCOMPARE(f.main().UploadCheckTimer->interval(), 5000);
        // A coarse timer would fire up to 5 % early.
        QCOMPARE(f.main().UploadCheckTimer->timerType(), Qt::PreciseTimer);
        // The fixture stops the version check; the update tests run it.
        QCOMPARE(f.main().TimerCheckWebVersion->interval(), 1000);
    }

    void stateTable_data() {
        // The steps are applied in order; unplug and silence set up the next step to fail.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("states");
        QTest::addColumn<bool>("connected");
        // upload request assign save footswitch tuning MIDI data scan connect
        // disconnect upgrade-mode start-upgrade
        QTest::newRow("start") << QStringList{} << "0000000011010" << false;
        // After Connect only upload, request and disconnect are on.
        QTest::newRow("after Connect") << QStringList{"connect"} << "1100000000100" << true;
        QTest::newRow("after Request")
            << QStringList{"connect", "request"} << "1111111100100" << true;
        QTest::newRow("after Disconnect")
            << QStringList{"connect", "request", "disconnect"} << "0000000011000" << false;
        QTest::newRow("Connect after Disconnect")
            << QStringList{"connect", "request", "disconnect", "connect"} << "1100000000100"
            << true;
        // With the unplug scheduled, Connect fails and the start states remain.
        QTest::newRow("failed Connect")
            << QStringList{"unplug", "connect"} << "0000000011010" << false;
        // An unplug before Disconnect makes it fail: states stay as after Request and the editor
        // still counts as connected.
        QTest::newRow("failed Disconnect")
            << QStringList{"connect", "request", "unplug", "disconnect"} << "1111111100100" << true;
        // A silent pedal makes Request fail, leaving the states as after Connect.
        QTest::newRow("failed Request")
            << QStringList{"connect", "silence", "request"} << "1100000000100" << true;
    }
    void stateTable() {
        QFETCH(QStringList, steps);
        QFETCH(QString, states);
        QFETCH(bool, connected);
        EditorFixture f;
        for (const QString& step : steps) {
            if (step == "connect") {
                f.connect();
            } else if (step == "request") {
                f.request();
            } else if (step == "disconnect") {
                f.trigger(f.main().menuDisconnect);
            } else if (step == "unplug") {
                f.sim->unplugAtCall(1);
            } else if (step == "silence") {
                f.pedal().setSilent(true);
            }
        }
        QCOMPARE(commandStates(f.main()), states);
        QCOMPARE(f.editor->state().DeviceConnected, connected);
        // Every sequence, failed or not, ends with no readback left running.
        QVERIFY(!f.editor->state().ReadbackInProgress);
        // The effect settings controls follow the connection after their design
        // state; the display-only dials never turn on.
        const bool disconnected = steps.contains("disconnect") && !connected;
        QCOMPARE(f.editor->fxSettings().dialInputLevel->isEnabled(), !disconnected);
        QVERIFY(!f.editor->fxSettings().dialDry->isEnabled());
    }

    void upgradeModeToggles() {
        EditorFixture f;
        QAction* mode = f.main().menuFirmwareUpgradeMode;
        f.trigger(mode);
        QVERIFY(mode->isChecked());
        QVERIFY(f.editor->state().FirmwareUpgradeMode);
        f.trigger(mode);
        QVERIFY(!mode->isChecked());
        QVERIFY(!f.editor->state().FirmwareUpgradeMode);
    }

    void debugConsoleShortcut_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        // The console opens whenever Ctrl and Shift are both held, whatever Alt and Meta add;
        // lacking either, it does not.
        QTest::newRow("Ctrl+Shift+P") << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Shift+Alt+P")
            << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier) << true;
        QTest::newRow("Ctrl+Shift+Meta+P")
            << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier) << true;
        QTest::newRow("Ctrl+Shift+Alt+Meta+P")
            << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)
            << true;
        QTest::newRow("Ctrl+Alt+P") << int(Qt::ControlModifier | Qt::AltModifier) << false;
        QTest::newRow("P") << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+P") << int(Qt::ControlModifier) << false;
        QTest::newRow("Shift+P") << int(Qt::ShiftModifier) << false;
    }
    // The key that opens the console is consumed: the focused list never
    // sees it. Any other key reaches the list.
    void debugConsoleShortcut() {
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        EditorFixture f;
        // The window must be active and the list focused before the click, or the key would not go
        // through the shortcut handling.
        f.main().activateWindow();
        f.main().lstEffects->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&f.main()));
        // Cleared so that the check at the end sees only lines logged by this key press: none,
        // whether or not the console opens.
        f.log->lines.clear();
        KeyPresses reached;
        f.main().lstEffects->installEventFilter(&reached);
        QTest::keyClick(f.main().lstEffects, Qt::Key_P, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.editor->console().isVisible(), opens);
        // The opening key is consumed; any other reaches the list exactly once.
        QCOMPARE(reached.count, opens ? 0 : 1);
        QVERIFY(f.log->lines.isEmpty());
    }

    // The console's design position is kept where the whole window fits the
    // screen's available area, else the window is moved inside it.
    void windowsStayOnTheScreen_data() {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("placed");
        const QSize console(506, 652);
        // Fits: the point is kept.
        QTest::newRow("fits") << QPoint(1075, 0) << QRect(0, 0, 1920, 1040) << QPoint(1075, 0);
        // 1366 − 506 = 860, so the right edge meets the screen's.
        QTest::newRow("off the right of 1366")
            << QPoint(1075, 0) << QRect(0, 0, 1366, 728) << QPoint(860, 0);
        QTest::newRow("below a panel")
            << QPoint(1075, 0) << QRect(0, 30, 1920, 1010) << QPoint(1075, 30);
        // At 652 tall the window cannot fit in 600, so y goes to the area's top and x is kept.
        QTest::newRow("taller than the screen")
            << QPoint(100, 200) << QRect(0, 0, 1024, 600) << QPoint(100, 0);
        // −300 + 506 = 206 reaches past the area's right edge at 0, so x becomes 0 − 506 = −506.
        QTest::newRow("second screen on the left")
            << QPoint(-300, 10) << QRect(-1280, 0, 1280, 1024) << QPoint(-506, 10);
    }
    void windowsStayOnTheScreen() {
        QFETCH(QPoint, wanted);
        QFETCH(QRect, available);
        QFETCH(QPoint, placed);
        // insideArea is checked alone, without any window or screen.
        QCOMPARE(insideArea(wanted, QSize(506, 652), available), placed);
    }

    void consoleOpensInsideTheScreen() {
        EditorFixture f;
        TformPrint& console = f.editor->console();
        // The design position, before any placement.
        QCOMPARE(console.pos(), QPoint(1075, 0));
        f.editor->showConsole();
        const QRect available = console.screen()->availableGeometry();
        // Either the frame lies inside the available area or it is taller than that area.
        QVERIFY2(available.contains(console.frameGeometry()) ||
                     console.frameGeometry().height() > available.height(),
                 qPrintable(QStringLiteral("%1,%2 on %3x%4")
                                .arg(console.x())
                                .arg(console.y())
                                .arg(available.width())
                                .arg(available.height())));
        // x stays at the design 1075 unless the frame would pass the right edge, then it is
        // right-aligned using the frame's width.
        QCOMPARE(console.x(),
                 std::min(1075, available.right() + 1 - console.frameGeometry().width()));
    }

    void foldersAreCreated() {
        EditorFixture f;
        QVERIFY(QDir(f.documents.filePath("KORVA")).exists());
        // The start makes both the KORVA folder and the pedal's subfolder inside it.
        QVERIFY(QDir(f.documents.filePath("KORVA/Tarnwick ZQ7")).exists());
    }

    void unusableDocumentsFolderIsReportedAndStartGoesOn() {
        QTemporaryDir dir;
        const QString file = dir.filePath("not-a-folder");
        QFile(file).open(QIODevice::WriteOnly);
        // A documents path under a plain file cannot be created.
        EditorFixture f({}, file + "/Documents");
        // One message for the folder and one for the subfolder, and the start goes on to show the
        // window and find the pedal.
        QCOMPARE(f.dialogs.messages.size(), 2);
        QVERIFY(f.dialogs.messages[0].startsWith("Error creating folder: "));
        QVERIFY(f.dialogs.messages[1].startsWith("Error creating subfolder: "));
        // The first message carries a reason after its prefix.
        QVERIFY(f.dialogs.messages[0].size() > QString("Error creating folder: ").size());
        QVERIFY(f.main().isVisible());
        QCOMPARE(f.main().lblDeviceName->text(), QStringLiteral("Tarnwick ZQ7"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
