// The pedal comes and goes over the libftdi back end, with the stand-in libusb
// below it: an unplugged bridge is noticed and let go, and plugged in again
// it is a new device that the editor connects and reads as over the
// simulated back end, byte for byte and line for line.
#include "PedalComesBack.h"
#include "StandInLoaded.h"
#include "UsbStandIn.h"
#include "device/FtdiD2xx.h"

#include <QComboBox>

using Requests = std::vector<UsbControlRequest>;

namespace {

const QString Gone = PedalGoneText;
constexpr int NoticeMs = PedalComesBack::NoticeMs;
// upload request assign save footswitch tuning MIDI data scan connect
// disconnect upgrade-mode start-upgrade
const QString AfterDisconnect = QStringLiteral("0000000011000");
const QString Connected = QStringLiteral("1111111100100");

UsbStandIn& bus() {
    return UsbStandIn::bus();
}
libusb_device& chip(int index = 0) {
    return bus().device(index);
}

std::unique_ptr<D2xxApi> onFreshBus() {
    bus().reset();
    return std::make_unique<FtdiD2xx>();
}

// An editor over libftdi, on a bus with one bridge and its pedal.
struct Presence : PedalComesBack {
    Presence()
        : PedalComesBack(onFreshBus(), {[]() -> SimulatedPedal& { return chip().pedal; },
                                        [] { bus().unplug(); }, [] { bus().plugIn(); }}) {}
};

} // namespace

class TestFtdiPresence : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { checkStandInLoaded(); }

    // Unplugged while idle: the handle and its context are let go, the
    // window shows the disconnected state, and one line says so, in the log
    // and the status line, without a box.
    void unplugWhileIdle() {
        Presence p;
        p.f->connect();
        p.f->request();
        p.clearRecords();
        chip().controlRequests.clear();
        p.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!p.connected(), NoticeMs);
        QCOMPARE(commandStates(p.f->main()), AfterDisconnect);
        QCOMPARE(p.f->main().lblDeviceName->text(), QStringLiteral("Tarnwick ZQ7 "));
        QCOMPARE(p.status(), Gone);
        QCOMPARE(p.f->editor->presence().phase(), PresenceWatch::Phase::Gone);
        QCOMPARE(bus().liveHandles, 0);
        QCOMPARE(bus().liveContexts, 0);
        QCOMPARE(chip().references, 0);
        p.idle();
        QCOMPARE(p.f->log->lines, QStringList{Gone});
        QVERIFY(p.f->dialogs.messages.isEmpty());
        QVERIFY(p.pedal().writes().isEmpty());
        QVERIFY(chip().controlRequests.empty());
    }

    // Connected and idle, the looks only read the chip's status: no byte
    // goes out and no request reaches the chip.
    void idleLooksSendNothing() {
        Presence p;
        p.f->connect();
        p.f->request();
        p.clearRecords();
        chip().controlRequests.clear();
        chip().bulkTimeouts.clear();
        QTRY_VERIFY_WITH_TIMEOUT(chip().bulkTimeouts.size() >= 20, NoticeMs);
        QVERIFY(p.pedal().writes().isEmpty());
        QVERIFY(chip().controlRequests.empty());
        QVERIFY(p.f->log->lines.isEmpty());
        QVERIFY(p.connected());
    }

    // Plugged in again: the pedal gets the bytes of Connect and Request as
    // over the simulated back end, the log has the same lines, the new
    // device gets the requests of a Connect and Request chosen by hand, and
    // the window shows the settings read.
    void plugBackConnectsAndReads() {
        PedalComesBack::Outcome sim;
        {
            PedalComesBack s;
            sim = s.comeBack();
            QCOMPARE(s.status(), QStringLiteral("Reconnected"));
        }
        Requests manualRequests;
        {
            Presence m;
            m.f->connect();
            m.f->request();
            m.f->trigger(m.f->main().menuDisconnect);
            chip().controlRequests.clear();
            m.f->connect();
            m.f->request();
            manualRequests = chip().controlRequests;
        }

        Presence p;
        libusb_device* before = &chip();
        const PedalComesBack::Outcome usb = p.comeBack();
        QCOMPARE(p.status(), QStringLiteral("Reconnected"));
        QVERIFY(p.connected());
        QVERIFY(&chip() != before);
        // Open, line settings and the Request's purges.
        QCOMPARE(manualRequests.size(), size_t(9));
        QCOMPARE(chip().controlRequests, manualRequests);
        QCOMPARE(chip().interfaceEvents, (std::vector<std::string>{"detach", "claim"}));
        QCOMPARE(usb.received, sim.received);
        QCOMPARE(usb.received.left(2), QByteArray::fromHex("0200"));
        QCOMPARE(usb.lines.first(), QStringLiteral("The pedal TZ7A0001 is back: reconnecting."));
        QCOMPARE(usb.lines.last(), QStringLiteral("Reconnected"));
        QCOMPARE(usb.lines, sim.lines);
        QCOMPARE(usb.boxes, QStringList{});
        QCOMPARE(usb.states, Connected);
        QCOMPARE(usb.deviceName, QStringLiteral("Tarnwick ZQ7  connected"));
        QCOMPARE(usb.dry, sim.dry);
        QVERIFY(usb.dry < 0x300000u);
        QCOMPARE(usb.dryAngle, sim.dryAngle);
        QVERIFY(p.f->dialogs.choices.isEmpty());
        QCOMPARE(p.f->editor->presence().phase(), PresenceWatch::Phase::Present);
        QCOMPARE(bus().liveHandles, 1);
        QCOMPARE(before->references, 0);
    }

    // Pulled out and put back between two looks: the handle is dead though
    // the same pedal is listed, so it is let go, said once, and the pedal
    // connected again.
    void quickReplugBetweenLooks() {
        Presence p;
        p.f->connect();
        p.f->request();
        libusb_device* before = &chip();
        bus().unplug();
        bus().plugIn();
        QTRY_COMPARE_WITH_TIMEOUT(p.status(), QStringLiteral("Reconnected"), NoticeMs);
        QVERIFY(p.connected());
        QCOMPARE(p.linesOf(Gone), 1);
        QVERIFY(p.f->dialogs.messages.isEmpty());
        QCOMPARE(before->references, 0);
        QCOMPARE(bus().liveHandles, 1);
        QVERIFY(chip().claimed);
    }

    // The listing fails while the pedal is gone: back before the system lets
    // the editor open it (the udev rule not yet applied), or with no USB to
    // be had. Logged once, without a box, until a listing works, and the
    // pedal is connected once it is listed.
    void listingFailsWhileGone_data() {
        QTest::addColumn<bool>("noUsb");
        QTest::addColumn<QString>("line");
        QTest::newRow("access refused")
            << false
            << "Listing the devices failed (GetFTDeviceSerialNo - Device not opened...); trying "
               "again every second.";
        QTest::newRow("no USB")
            << true
            << "Listing the devices failed (GetFTDeviceCount - General IO error...); trying again "
               "every second.";
    }
    void listingFailsWhileGone() {
        QFETCH(bool, noUsb);
        QFETCH(QString, line);
        Presence p;
        p.f->connect();
        p.f->request();
        p.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!p.connected(), NoticeMs);
        libusb_device& back = bus().plugIn();
        back.accessRefused = !noUsb;
        bus().usbUnavailable = noUsb;
        QTRY_COMPARE_WITH_TIMEOUT(p.linesOf(line), 1, NoticeMs);
        p.idle();
        QCOMPARE(p.linesOf(line), 1);
        QVERIFY(!p.connected());
        QVERIFY(p.f->dialogs.messages.isEmpty());
        QCOMPARE(p.status(), Gone);
        // A listing that works in between: the next failure is logged again.
        bus().unplug();
        bus().usbUnavailable = false;
        p.idle();
        QCOMPARE(p.linesOf(line), 1);
        libusb_device& again = bus().plugIn();
        again.accessRefused = !noUsb;
        bus().usbUnavailable = noUsb;
        QTRY_COMPARE_WITH_TIMEOUT(p.linesOf(line), 2, NoticeMs);
        again.accessRefused = false;
        bus().usbUnavailable = false;
        QTRY_COMPARE_WITH_TIMEOUT(p.status(), QStringLiteral("Reconnected"), NoticeMs);
        QVERIFY(p.f->dialogs.messages.isEmpty());
    }

    // Switched off, the pedal loses what it did not store: the question names
    // each of the five values that differ, and the answer decides what is
    // sent after the Request.
    void lostValuesOffered_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArrayList>("sentAfterRequest");
        QTest::addColumn<QString>("status");
        QTest::addColumn<uint>("inputLevel");
        QTest::newRow("send the window's values")
            << 0
            << QByteArrayList{QByteArray::fromHex("01000A007FE000"),
                              QByteArray::fromHex("0100E700000000"),
                              QByteArray::fromHex("01006E00500000")}
            << "Reconnected; the window's values sent again" << 0x7FE000u;
        // Kept, the pedal has the very word it came back with.
        QTest::newRow("keep the pedal's")
            << 1 << QByteArrayList{} << "Reconnected; the pedal's values kept" << 0x400000u;
    }
    void lostValuesOffered() {
        QFETCH(int, answer);
        QFETCH(QByteArrayList, sentAfterRequest);
        QFETCH(QString, status);
        QFETCH(uint, inputLevel);
        Presence p;
        p.f->connect();
        p.f->clickEffect();
        p.f->request();
        TformFXsettings& fx = p.f->editor->fxSettings();
        fx.dialInputLevel->setAngle(-45);
        fx.cmbVariableWavePitch->setCurrentIndex(fx.cmbVariableWavePitch->findText("+3"));
        fx.dialClipWave->setAngle(-135);
        chip().pedal.powerOff();
        QTRY_VERIFY_WITH_TIMEOUT(!p.connected(), NoticeMs);
        p.f->dialogs.choiceAnswers.enqueue(answer);
        qsizetype atQuestion = -1;
        p.f->dialogs.onChoice = [&](const QString&) { atQuestion = p.pedal().writes().size(); };
        bus().plugIn();
        QTRY_COMPARE_WITH_TIMEOUT(p.status(), status, NoticeMs);
        QCOMPARE(p.f->dialogs.choices,
                 QStringList{"The pedal came back with other values than the window showed:\n"
                             "Input Level: window 1023, pedal 512\n"
                             "1st Harmonic Pitch: window +3, pedal 0\n"
                             "Wave Clip: window 0, pedal 512\n"
                             "Send the window's values to the pedal again, or keep the pedal's?"
                             "|Send the Window's Values|Keep the Pedal's Values"});
        QVERIFY(atQuestion > 0);
        QCOMPARE(p.pedal().writes().mid(atQuestion), sentAfterRequest);
        QCOMPARE(p.pedal().settings().dspWords.at(0x000A), std::uint32_t(inputLevel));
        QCOMPARE(p.f->editor->parameters().value(10), std::uint32_t(inputLevel));
        QVERIFY(p.f->dialogs.messages.isEmpty());
    }

    // Another pedal is listed while the connected one is gone: it is named,
    // never opened as a port; the connected one back, it alone is connected.
    void differentPedalIsNotConnected() {
        Presence p;
        p.f->connect();
        p.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!p.connected(), NoticeMs);
        libusb_device& other = bus().addDevice(0x6015, "TZ7A0002", "FT230X Basic UART");
        const QString named = QStringLiteral(
            "Another pedal is attached (TZ7A0002); only TZ7A0001 is connected by itself.");
        QTRY_COMPARE_WITH_TIMEOUT(p.status(), named, NoticeMs);
        p.idle();
        QVERIFY(!p.connected());
        QCOMPARE(p.linesOf(named), 1);
        QCOMPARE(bus().liveHandles, 0);
        bus().plugIn(0);
        QTRY_VERIFY_WITH_TIMEOUT(p.connected(), NoticeMs);
        QCOMPARE(chip(0).interfaceEvents, (std::vector<std::string>{"detach", "claim"}));
        QVERIFY(other.interfaceEvents.empty());
        QVERIFY(other.controlRequests.empty());
        QVERIFY(other.pedal.writes().isEmpty());
        QVERIFY(other.kernelDriverAttached);
    }

    // Pulled out during a command: the command stops with its own boxes,
    // then the window goes to the disconnected state once, with no box of
    // the watch's. Pulled out in the middle of the image, the write itself
    // fails here, as libftdi sends it in transfers of 4096 bytes.
    void pulledOutDuringACommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("states");
        const QString queue = QStringLiteral("FT_GetQueueStatus - General IO error...");
        const QString write = QStringLiteral("FT_Write - General IO error...");
        const QString purge = QStringLiteral("FT_Purge TX - General IO error...");
        QTest::newRow("Request") << "request" << QStringList{queue} << AfterDisconnect;
        QTest::newRow("algorithm upload")
            << "upload" << QStringList{write, queue} << AfterDisconnect;
        QTest::newRow("tuning data upload")
            << "tuning data" << QStringList{purge, write} << AfterDisconnect;
        QTest::newRow("restore")
            << "restore"
            << QStringList{purge, write,
                           "The restore stopped at the tuning step: the pedal could not be "
                           "reached. Nothing after it was sent; the snapshot is kept as it was."}
            << AfterDisconnect;
        QTest::newRow("firmware upgrade")
            << "firmware"
            << QStringList{"Connection to bootloader succeeded, ready for firmware upgrade", write,
                           "Firmware upgrade stopped at chunk 2 of 210 (address 08000100): a "
                           "byte could not be written to the pedal. Press \"Upgrade Firmware\" "
                           "to start again."}
            << QStringLiteral("0000000011001");
    }
    void pulledOutDuringACommand() {
        QFETCH(QString, command);
        QFETCH(QStringList, boxes);
        QFETCH(QString, states);
        Presence p;
        pullOutDuring(*p.f, p.pedal(), command);
        QCOMPARE(p.f->dialogs.messages, boxes);
        QTRY_VERIFY_WITH_TIMEOUT(!p.connected(), NoticeMs);
        p.idle();
        QCOMPARE(p.f->dialogs.messages, boxes);
        QCOMPARE(p.linesOf(Gone), 1);
        QCOMPARE(commandStates(p.f->main()), states);
        QCOMPARE(bus().liveHandles, 0);
    }
};

QTEST_MAIN(TestFtdiPresence)
#include "test_ftdi_presence.moc"
