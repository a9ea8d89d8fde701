// The pedal comes and goes: an unplugged pedal is noticed once a second while
// the editor is idle, the window returns to its disconnected state and says
// so once, and the same pedal plugged in again is connected and read by
// itself, with the values it lost offered to be sent again.
#include "EditorFixture.h"
#include "MainWindowState.h"
#include "PedalComesBack.h"
#include "SimulatedPedalControls.h"
#include "console/TformPrint.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

namespace {

const QString Gone = QStringLiteral(
    "The pedal was disconnected. It will be reconnected when it is plugged in again.");
// Often enough that a test sees many looks in little time.
constexpr int FastMs = 10;
// A generous bound: the looks come every FastMs.
constexpr int NoticeMs = 3000;
// upload request assign save footswitch tuning MIDI data scan connect
// disconnect upgrade-mode start-upgrade
const QString AfterDisconnect = QStringLiteral("0000000011000");

struct PresenceFixture : EditorFixture {
    explicit PresenceFixture(const std::function<void(SimD2xx&)>& prepare = {})
        : EditorFixture(prepare) {
        editor->presence().setIntervalMs(FastMs);
    }
    QString status() { return main().statusLine->toolTip(); }
    bool connected() { return editor->state().DeviceConnected; }
    int linesOf(const QString& text) { return int(log->lines.count(text)); }
    // Lets the watch look a few more times.
    void idle() { QTest::qWait(10 * FastMs); }
};

// The lines a manual Connect and Request leave, the handle's value aside,
// which differs from opening to opening.
QStringList withoutHandle(QStringList lines) {
    lines.removeIf([](const QString& line) { return line.startsWith("FT_HANDLE: 0x"); });
    return lines;
}

// A bridge whose listing or opening can be made to fail.
class FaultyBridges : public SimD2xx {
public:
    bool listingFails = false;
    bool openingFails = false;
    FT_STATUS FT_ListDevices(void* arg1, void* arg2, DWORD flags) override {
        return listingFails ? FT_STATUS(ft::IoError) : SimD2xx::FT_ListDevices(arg1, arg2, flags);
    }
    FT_STATUS FT_OpenEx(void* arg, DWORD flags, FT_HANDLE* handle) override {
        return openingFails ? FT_STATUS(ft::DeviceNotOpened)
                            : SimD2xx::FT_OpenEx(arg, flags, handle);
    }
};

} // namespace

class TestPresence : public QObject {
    Q_OBJECT
private slots:
    // Once a second, from Connect until Disconnect.
    void watchesFromConnectToDisconnect() {
        EditorFixture f;
        PresenceWatch& watch = f.editor->presence();
        QCOMPARE(watch.intervalMs(), 1000);
        QCOMPARE(watch.phase(), PresenceWatch::Phase::Off);
        f.connect();
        QCOMPARE(watch.phase(), PresenceWatch::Phase::Present);
        QCOMPARE(watch.serial(), QByteArray("TZ7A0001"));
        QCOMPARE(f.main().statusLine->toolTip(),
                 QStringLiteral("Connected to Tarnwick ZQ7 (TZ7A0001)"));
        f.trigger(f.main().menuDisconnect);
        QCOMPARE(watch.phase(), PresenceWatch::Phase::Off);
        QCOMPARE(f.main().statusLine->toolTip(), QStringLiteral("Disconnected"));
    }

    // Unplugged while idle: the handle is let go, the window shows the
    // disconnected state, and one line says so, in the log and the status
    // line, without a box; the looks that follow add nothing.
    void unplugWhileIdle() {
        PresenceFixture f;
        f.connect();
        f.request();
        f.sim->clearWire();
        f.pedal().clearWrites();
        f.sim->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        QCOMPARE(commandStates(f.main()), AfterDisconnect);
        QCOMPARE(f.main().lblDeviceName->text(), QStringLiteral("Tarnwick ZQ7 "));
        QVERIFY(!f.editor->fxSettings().dialInputLevel->isEnabled());
        QCOMPARE(f.status(), Gone);
        // Whole for assistive technology too; the line shows a form that
        // fits it, uncut.
        QCOMPARE(f.main().statusLine->accessibleDescription(), Gone);
        QCOMPARE(f.main().statusLine->text(),
                 QStringLiteral("Pedal unplugged: it reconnects when plugged in"));
        QCOMPARE(f.editor->presence().phase(), PresenceWatch::Phase::Gone);
        f.idle();
        QCOMPARE(f.linesOf(Gone), 1);
        QVERIFY(f.dialogs.messages.isEmpty());
        // Nothing crossed the wire; the handle of the gone bridge is let go.
        QCOMPARE(f.sim->wire(), QStringList{});
        QVERIFY(f.pedal().writes().isEmpty());
    }

    // Plugged back: the calls and lines of Connect and Request, as when the
    // user chooses them after a Disconnect, and the settings in the window.
    void plugBackConnectsAndReads() {
        PresenceFixture manual;
        manual.connect();
        manual.request();
        manual.trigger(manual.main().menuDisconnect);
        manual.sim->clearWire();
        manual.log->lines.clear();
        manual.pedal().settings().dspWords[0x000B] = 0x200000; // Dry
        manual.connect();
        manual.request();

        PresenceFixture f;
        f.connect();
        f.request();
        f.sim->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.sim->clearWire();
        f.log->lines.clear();
        f.pedal().settings().dspWords[0x000B] = 0x200000;
        f.sim->plugIn();
        QTRY_COMPARE_WITH_TIMEOUT(f.status(), QStringLiteral("Reconnected"), NoticeMs);
        QVERIFY(f.connected());
        QCOMPARE(f.sim->wire(), manual.sim->wire());
        QCOMPARE(f.sim->wire().first(), QStringLiteral("open TZ7A0001"));
        QStringList lines = f.log->lines;
        QCOMPARE(lines.takeFirst(), QStringLiteral("The pedal TZ7A0001 is back: reconnecting."));
        QCOMPARE(lines.takeLast(), QStringLiteral("Reconnected"));
        QCOMPARE(withoutHandle(lines), withoutHandle(manual.log->lines));
        QCOMPARE(commandStates(f.main()), QStringLiteral("1111111100100"));
        QCOMPARE(f.main().lblDeviceName->text(), QStringLiteral("Tarnwick ZQ7  connected"));
        QCOMPARE(f.editor->parameters().value(0), manual.editor->parameters().value(0));
        QVERIFY(f.editor->parameters().value(0) < 0x300000u);
        QCOMPARE(f.editor->fxSettings().dialDry->angle(),
                 manual.editor->fxSettings().dialDry->angle());
        // The pedal kept its values: nothing to ask.
        QVERIFY(f.dialogs.choices.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.editor->presence().phase(), PresenceWatch::Phase::Present);
    }

    // Switched off, the pedal loses what it did not store: the question names
    // each of the five values that differ, and the answer decides what is
    // sent after the Request.
    void lostValuesOffered_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("sentAfterRequest");
        QTest::addColumn<QString>("status");
        QTest::newRow("send the window's values")
            << 0
            << QStringList{"write 01000A007FE000", "write 0100E700000000", "write 01006E00500000"}
            << "Reconnected; the window's values sent again";
        QTest::newRow("keep the pedal's")
            << 1 << QStringList{} << "Reconnected; the pedal's values kept";
    }
    void lostValuesOffered() {
        QFETCH(int, answer);
        QFETCH(QStringList, sentAfterRequest);
        QFETCH(QString, status);
        PresenceFixture f;
        f.connect();
        f.clickEffect();
        f.request();
        TformFXsettings& fx = f.editor->fxSettings();
        fx.dialInputLevel->setAngle(-45);
        fx.cmbVariableWavePitch->setCurrentIndex(fx.cmbVariableWavePitch->findText("+3"));
        fx.dialClipWave->setAngle(-135);
        f.sim->powerOff();
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.sim->clearWire();
        f.dialogs.choiceAnswers.enqueue(answer);
        qsizetype atQuestion = -1;
        f.dialogs.onChoice = [&](const QString&) { atQuestion = f.sim->wire().size(); };
        f.sim->plugIn();
        QTRY_COMPARE_WITH_TIMEOUT(f.status(), status, NoticeMs);
        QCOMPARE(f.dialogs.choices,
                 QStringList{"The pedal came back with other values than the window showed:\n"
                             "Input Level: window 1023, pedal 512\n"
                             "1st Harmonic Pitch: window +3, pedal 0\n"
                             "Wave Clip: window 0, pedal 512\n"
                             "Send the window's values to the pedal again, or keep the pedal's?"
                             "|Send the Window's Values|Keep the Pedal's Values"});
        QStringList writesAfter;
        for (const QString& entry : f.sim->wire().mid(atQuestion)) {
            if (entry.startsWith("write ")) {
                writesAfter << entry;
            }
        }
        QCOMPARE(writesAfter, sentAfterRequest);
        const PedalSettings& pedal = f.pedal().settings();
        // Kept, the pedal has the very word it came back with.
        const std::uint32_t inputLevel = answer == 0 ? 0x7FE000u : 0x400000u;
        QCOMPARE(pedal.dspWords.at(0x000A), inputLevel);
        QCOMPARE(f.editor->parameters().value(10), inputLevel);
        QCOMPARE(f.dialogs.choices.size(), 1);
        // Sent again, the values are still not stored: the mark stays. Kept,
        // the pedal runs what it stores: nothing is marked.
        QCOMPARE(f.editor->fxSettings().isWindowModified(), answer == 0);
        QCOMPARE(f.editor->storedValues().unstored().isEmpty(), answer != 0);
    }

    // Disconnect chosen on a pedal already pulled out: its close fails and
    // changes nothing at once, as Disconnect's failure does; the watch then
    // lets the pedal go and does not bring it back.
    void disconnectMeetingAGonePedal() {
        PresenceFixture f;
        f.connect();
        f.request();
        f.sim->unplug();
        f.trigger(f.main().menuDisconnect);
        QCOMPARE(f.dialogs.messages, QStringList{"FT_Close - General IO error..."});
        QVERIFY(f.connected());
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        QCOMPARE(f.status(), QStringLiteral("Disconnected"));
        QCOMPARE(f.linesOf(Gone), 0);
        QCOMPARE(commandStates(f.main()), AfterDisconnect);
        f.sim->plugIn();
        f.idle();
        QVERIFY(!f.connected());
        QCOMPARE(f.editor->presence().phase(), PresenceWatch::Phase::Off);
    }

    // A window that never showed the pedal's values asks nothing when it
    // comes back, whatever the pedal lost.
    void neverReadAsksNothing() {
        PresenceFixture f;
        f.connect();
        f.sim->powerOff();
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.sim->plugIn();
        QTRY_COMPARE_WITH_TIMEOUT(f.status(), QStringLiteral("Reconnected"), NoticeMs);
        f.idle();
        QVERIFY(f.dialogs.choices.isEmpty());
    }

    // Back but silent: connected, the Request's own box, and said so; a
    // later Request of the user's is the user's alone.
    void backButSilent() {
        PresenceFixture f;
        f.connect();
        f.request();
        f.sim->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.pedal().setSilent(true);
        f.sim->plugIn();
        QTRY_COMPARE_WITH_TIMEOUT(
            f.status(), QStringLiteral("Reconnected; the settings could not be read"), NoticeMs);
        QVERIFY(f.connected());
        QCOMPARE(f.dialogs.messages, QStringList{"The pedal did not answer."});
        QVERIFY(f.dialogs.choices.isEmpty());
        f.pedal().setSilent(false);
        f.request();
        QCOMPARE(f.status(), QStringLiteral("Settings read"));
        QVERIFY(f.dialogs.choices.isEmpty());
    }

    // Another pedal is listed while the connected one is gone: it is named,
    // never opened.
    void differentPedalIsNotConnected() {
        PresenceFixture f;
        f.connect();
        f.sim->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.sim->clearWire();
        f.sim->addDevice("TZ7A0002", SimD2xx::FactoryDescription);
        const QString other = QStringLiteral(
            "Another pedal is attached (TZ7A0002); only TZ7A0001 is connected by itself.");
        QTRY_COMPARE_WITH_TIMEOUT(f.status(), other, NoticeMs);
        f.idle();
        QVERIFY(!f.connected());
        QCOMPARE(f.sim->wire(), QStringList{});
        QCOMPARE(f.linesOf(other), 1);
        // The connected one back: it alone is connected.
        f.sim->plugIn(0);
        QTRY_VERIFY_WITH_TIMEOUT(f.connected(), NoticeMs);
        QVERIFY(f.sim->isOpen(0));
        QVERIFY(!f.sim->isOpen(1));
    }

    // Two pedals, the second connected: pulling the other changes nothing.
    void onlyTheConnectedPedalIsWatched() {
        PresenceFixture f([](SimD2xx& sim) { sim.addDevice("TZ7A0002", "FT230X Basic UART"); });
        f.connect();
        QCOMPARE(f.editor->presence().serial(), QByteArray("TZ7A0002"));
        f.sim->unplug(0);
        f.idle();
        QVERIFY(f.connected());
        QCOMPARE(f.linesOf(Gone), 0);
        f.sim->unplug(1);
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
    }

    // The user's Disconnect ends the watching: plugging in does nothing.
    void disconnectEndsTheWatching() {
        PresenceFixture f;
        f.connect();
        f.sim->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.connect(); // fails: nothing listed
        f.dialogs.messages.clear();
        f.sim->plugIn();
        QTRY_VERIFY_WITH_TIMEOUT(f.connected(), NoticeMs);
        f.trigger(f.main().menuDisconnect);
        f.sim->unplug();
        f.sim->plugIn();
        f.idle();
        QVERIFY(!f.connected());
        QCOMPARE(f.editor->presence().phase(), PresenceWatch::Phase::Off);
    }

    // A listing that fails is logged once and tried again each second; the
    // pedal listed again is connected.
    void failingListingIsLoggedOnce() {
        auto owned = std::make_unique<FaultyBridges>();
        FaultyBridges& bridges = *owned;
        EditorFixture f(std::move(owned));
        f.editor->presence().setIntervalMs(FastMs);
        f.connect();
        bridges.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!f.editor->state().DeviceConnected, NoticeMs);
        bridges.listingFails = true;
        const QString failed = QStringLiteral(
            "Listing the devices failed (GetFTDeviceCount - General IO error...); trying again "
            "every second.");
        QTRY_COMPARE_WITH_TIMEOUT(f.log->lines.count(failed), 1, NoticeMs);
        QTest::qWait(10 * FastMs);
        QCOMPARE(f.log->lines.count(failed), 1);
        QVERIFY(f.dialogs.messages.isEmpty());
        bridges.listingFails = false;
        bridges.plugIn();
        QTRY_VERIFY_WITH_TIMEOUT(f.editor->state().DeviceConnected, NoticeMs);
    }

    // Listed again but not opened: said once, the wrapper's box stands, and
    // the user connects by hand.
    void failedReconnectionStops() {
        auto owned = std::make_unique<FaultyBridges>();
        FaultyBridges& bridges = *owned;
        EditorFixture f(std::move(owned));
        f.editor->presence().setIntervalMs(FastMs);
        f.connect();
        bridges.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!f.editor->state().DeviceConnected, NoticeMs);
        bridges.openingFails = true;
        bridges.plugIn();
        const QString failed = QStringLiteral(
            "The pedal is back but could not be connected. Choose Connect to try again.");
        QTRY_COMPARE_WITH_TIMEOUT(f.main().statusLine->toolTip(), failed, NoticeMs);
        QTest::qWait(10 * FastMs);
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Open_USB_Device_By_Serial_Number - Device not opened..."});
        QCOMPARE(f.editor->presence().phase(), PresenceWatch::Phase::Off);
        bridges.openingFails = false;
        f.connect();
        QVERIFY(f.editor->state().DeviceConnected);
    }

    // In upgrade mode the pedal is greeted by hand: its return is only said.
    void backInUpgradeModeIsOnlySaid() {
        PresenceFixture f([](SimD2xx& sim) { sim.startPedalIn(SimulatedPedal::Mode::Bootloader); });
        f.trigger(f.main().menuFirmwareUpgradeMode);
        f.connect();
        QVERIFY(f.connected());
        f.sim->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.sim->clearWire();
        f.sim->plugIn();
        QTRY_COMPARE_WITH_TIMEOUT(
            f.status(), QStringLiteral("The pedal TZ7A0001 is back. Choose Connect to go on."),
            NoticeMs);
        f.idle();
        QVERIFY(!f.connected());
        QCOMPARE(f.sim->wire(), QStringList{});
        QCOMPARE(f.editor->presence().phase(), PresenceWatch::Phase::Off);
    }

    // An idle connected editor only asks the queue's status: a minute's worth
    // of looks writes, purges and reads nothing.
    void idleEditorSendsNothing() {
        PresenceFixture f;
        f.connect();
        f.request();
        f.sim->clearWire();
        f.pedal().clearWrites();
        f.log->lines.clear();
        const int before = f.sim->queueStatusCalls();
        QTRY_VERIFY_WITH_TIMEOUT(f.sim->queueStatusCalls() - before >= 60, 20000);
        QCOMPARE(f.sim->wire(), QStringList{});
        QVERIFY(f.pedal().writes().isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.log->lines.isEmpty());
    }

    // While a sequence holds the pedal nothing is looked at; once it lets go
    // the unplug is noticed. Plugged back meanwhile, nothing happens until
    // the hold ends.
    void noLookWhileHeld() {
        PresenceFixture f;
        f.connect();
        f.editor->link().setHeld(QStringLiteral("held"));
        f.sim->unplug();
        f.idle();
        QVERIFY(f.connected());
        f.editor->link().setHeld(QString());
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.editor->link().setHeld(QStringLiteral("held"));
        f.sim->plugIn();
        f.idle();
        QVERIFY(!f.connected());
        f.editor->link().setHeld(QString());
        QTRY_VERIFY_WITH_TIMEOUT(f.connected(), NoticeMs);
    }

    // Pulled out during a command: the command stops with its own boxes,
    // then the window goes to the disconnected state once, with no box of
    // the watch's.
    void pulledOutDuringACommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("states");
        QTest::newRow("Request") << "request" << AfterDisconnect;
        QTest::newRow("algorithm upload") << "upload" << AfterDisconnect;
        QTest::newRow("tuning data upload") << "tuning data" << AfterDisconnect;
        QTest::newRow("restore") << "restore" << AfterDisconnect;
        QTest::newRow("firmware upgrade") << "firmware" << QStringLiteral("0000000011001");
    }
    void pulledOutDuringACommand() {
        QFETCH(QString, command);
        QFETCH(QString, states);
        PresenceFixture f;
        pullOutDuring(f, f.pedal(), command);
        const QStringList boxes = f.dialogs.messages;
        QVERIFY(!boxes.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.idle();
        QCOMPARE(f.dialogs.messages, boxes);
        QCOMPARE(f.linesOf(Gone), 1);
        QCOMPARE(commandStates(f.main()), states);
    }

    // With the simulated pedal the console pulls it out, puts it back and
    // switches it off; the window below the memo grows by their strip.
    void consoleButtons() {
        PresenceFixture f;
        TformPrint& console = f.editor->console();
        addSimulatedPedalControls(console, *f.sim);
        QCOMPARE(console.size(), QSize(506, 685));
        const auto button = [&console](const QString& text) {
            for (QPushButton* b : console.findChildren<QPushButton*>()) {
                if (b->text() == text) {
                    return b;
                }
            }
            return static_cast<QPushButton*>(nullptr);
        };
        QPushButton* unplug = button("Unplug");
        QPushButton* plugIn = button("Plug in");
        QPushButton* powerOff = button("Power off");
        QVERIFY(unplug && plugIn && powerOff);
        QCOMPARE(unplug->geometry(), QRect(8, 652, 86, 25));
        QCOMPARE(powerOff->geometry(), QRect(188, 652, 86, 25));
        console.show();
        QVERIFY(powerOff->isVisible());
        f.connect();
        f.clickEffect();
        f.request();
        f.editor->fxSettings().dialInputLevel->setAngle(135);
        f.click(unplug);
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        f.click(plugIn);
        QTRY_COMPARE_WITH_TIMEOUT(f.status(), QStringLiteral("Reconnected"), NoticeMs);
        f.click(powerOff);
        QTRY_VERIFY_WITH_TIMEOUT(!f.connected(), NoticeMs);
        QCOMPARE(f.pedal().settings().dspWords.at(0x000A), 0x400000u);
        f.click(plugIn);
        QTRY_VERIFY_WITH_TIMEOUT(f.dialogs.choices.size() == 1, NoticeMs);
    }

    // The status line says what each command that gets no answer did, and
    // does not call sent what the pedal did not take.
    void statusAfterCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("notSent");
        QTest::newRow("Set Tuning") << "tuning"
                                    << "Tuning sent"
                                    << "Tuning not sent";
        QTest::newRow("Assign") << "assign"
                                << "Assignments sent"
                                << "Assignments not sent";
        QTest::newRow("Set Footswitch Mode") << "footswitch"
                                             << "Footswitch mode sent"
                                             << "Footswitch mode not sent";
        QTest::newRow("Save Parameters") << "save"
                                         << "Settings stored in the pedal"
                                         << "Settings not stored: the pedal did not take them";
        QTest::newRow("MIDI channel") << "midi"
                                      << "MIDI channel sent"
                                      << "MIDI channel not sent";
        QTest::newRow("Upload Tuning Data") << "tuning data"
                                            << "Tuning data sent"
                                            << "Tuning data not sent";
        QTest::newRow("Load Preset") << "preset"
                                     << "Preset loaded and sent"
                                     << "Preset loaded, not all of it sent";
    }
    void statusAfterCommand() {
        QFETCH(QString, command);
        QFETCH(QString, sent);
        QFETCH(QString, notSent);
        for (const bool fails : {false, true}) {
            PresenceFixture f;
            f.connect();
            f.clickEffect();
            f.request();
            QCOMPARE(f.status(), QStringLiteral("Settings read"));
            const QString preset = f.documents.filePath("quiet.txt");
            if (command == "preset") {
                f.dialogs.fileNames.enqueue(preset);
                f.trigger(f.main().menuSavePreset);
                f.editor->fxSettings().dialInputLevel->setAngle(-45);
                f.dialogs.fileNames.enqueue(preset);
            }
            if (fails) {
                f.sim->unplugAtCall(1);
            }
            if (command == "tuning") {
                f.click(f.main().btnSetTuning);
            } else if (command == "assign") {
                f.click(f.main().btnAssign);
            } else if (command == "footswitch") {
                f.click(f.main().btnSetFootswitchMode);
            } else if (command == "save") {
                f.click(f.main().btnSaveParameters);
            } else if (command == "midi") {
                f.trigger(f.main().menuMIDIchannel->actions().at(0));
            } else if (command == "tuning data") {
                f.trigger(f.main().menuUploadTuningsData);
            } else {
                f.trigger(f.main().menuLoadPreset);
            }
            QCOMPARE(f.status(), fails ? notSent : sent);
            // The failed writes said so in their own boxes.
            QCOMPARE(!f.dialogs.messages.filter(QRegularExpression("^FT_Write")).isEmpty(), fails);
        }
    }

    // Load Preset without a file leaves the status as it was.
    void cancelledPresetSaysNothing() {
        PresenceFixture f;
        f.connect();
        f.request();
        f.trigger(f.main().menuLoadPreset);
        QCOMPARE(f.status(), QStringLiteral("Settings read"));
    }
};

QTEST_MAIN(TestPresence)
#include "test_presence.moc"
