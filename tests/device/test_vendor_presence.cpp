// The pedal comes and goes over the vendor back end: the stand-in vendor
// library, loaded as the editor loads the real one, has simulated bridges
// behind it, so what crosses them can be held against the simulated back
// end's.
#include "PedalComesBack.h"
#include "device/VendorD2xx.h"

namespace {

const QString AfterDisconnect = QStringLiteral("0000000011000");
const QString Connected = QStringLiteral("1111111100100");

struct VendorLibrary {
    std::unique_ptr<VendorD2xx> api;
    SimD2xx* bridges = nullptr;
};

// The library's bridges outlive an editor: each load starts them afresh, one
// pedal attached and nothing recorded.
VendorLibrary loadVendorLibrary() {
    QString error;
    VendorLibrary library{VendorD2xx::load(QStringLiteral(SHIM_PATH), &error)};
    if (!library.api) {
        qFatal("%s", qPrintable(error));
    }
    using SimulatorFn = SimD2xx* (*)();
    library.bridges =
        reinterpret_cast<SimulatorFn>(library.api->library().resolve("tarnwick_shim_simulator"))();
    library.bridges->removeAllDevices();
    library.bridges->addDevice(SimD2xx::DefaultSerial, SimD2xx::FactoryDescription);
    library.bridges->clearWire();
    return library;
}

struct OverVendor : PedalComesBack {
    SimD2xx* bridges = nullptr;

    OverVendor() : OverVendor(loadVendorLibrary()) {}

private:
    explicit OverVendor(VendorLibrary library)
        : PedalComesBack(std::move(library.api),
                         {[b = library.bridges]() -> SimulatedPedal& { return b->pedal(); },
                          [b = library.bridges] { b->unplug(); },
                          [b = library.bridges] { b->plugIn(); }}),
          bridges(library.bridges) {
        // Pauses between the calls, as the simulated back end's fixture notes them.
        f->pacer.onPause = [b = bridges](int ms) { b->note(QStringLiteral("pause %1").arg(ms)); };
    }
};

} // namespace

class TestVendorPresence : public QObject {
    Q_OBJECT
private slots:
    // Unplugged while idle: noticed through the library's queue status, the
    // window shows the disconnected state and says so once, with nothing
    // sent and no box; plugged back, the pedal is opened and read again.
    void unplugNoticedAndPlugBackReads() {
        OverVendor p;
        p.f->connect();
        p.f->request();
        p.bridges->clearWire();
        p.clearRecords();
        p.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!p.connected(), PedalComesBack::NoticeMs);
        QCOMPARE(p.status(), PedalGoneText);
        QCOMPARE(commandStates(p.f->main()), AfterDisconnect);
        p.idle();
        QCOMPARE(p.f->log->lines, QStringList{PedalGoneText});
        QVERIFY(p.f->dialogs.messages.isEmpty());
        QCOMPARE(p.bridges->wire(), QStringList{});

        p.plugIn();
        QTRY_COMPARE_WITH_TIMEOUT(p.status(), QStringLiteral("Reconnected"),
                                  PedalComesBack::NoticeMs);
        QVERIFY(p.connected());
        QVERIFY(p.bridges->isOpen());
        QCOMPARE(p.bridges->wire().first(), QStringLiteral("open TZ7A0001"));
        QCOMPARE(p.pedal().writes().first(), QByteArray::fromHex("0200"));
        QCOMPARE(commandStates(p.f->main()), Connected);
        QVERIFY(p.f->dialogs.messages.isEmpty());
    }

    // Pulled out during a Request: the Request's box, then the disconnected
    // state once, with no box of the watch's.
    void pulledOutDuringARequest() {
        OverVendor p;
        p.f->connect();
        p.pedal().unplugOnMessage(0x02);
        p.f->request();
        const QStringList boxes{"FT_GetQueueStatus - General IO error..."};
        QCOMPARE(p.f->dialogs.messages, boxes);
        QTRY_VERIFY_WITH_TIMEOUT(!p.connected(), PedalComesBack::NoticeMs);
        p.idle();
        QCOMPARE(p.f->dialogs.messages, boxes);
        QCOMPARE(p.linesOf(PedalGoneText), 1);
        QCOMPARE(commandStates(p.f->main()), AfterDisconnect);
    }

    // Gone and back, the library's bridges see the calls of the simulated
    // back end, and the editor logs and shows the same.
    void sameAsTheSimulatedBackend() {
        PedalComesBack::Outcome simulated;
        QStringList simulatedWire;
        {
            PedalComesBack s;
            simulated = s.comeBack();
            simulatedWire = s.f->sim->wire();
        }
        OverVendor p;
        const PedalComesBack::Outcome vendor = p.comeBack();
        QCOMPARE(p.status(), QStringLiteral("Reconnected"));
        QCOMPARE(p.bridges->wire(), simulatedWire);
        QCOMPARE(p.bridges->wire().count("open TZ7A0001"), 2);
        QCOMPARE(vendor.received, simulated.received);
        QCOMPARE(vendor.lines, simulated.lines);
        QCOMPARE(vendor.lines.first(), QStringLiteral("The pedal TZ7A0001 is back: reconnecting."));
        QCOMPARE(vendor.boxes, QStringList{});
        QCOMPARE(vendor.states, Connected);
        QCOMPARE(vendor.deviceName, simulated.deviceName);
        QCOMPARE(vendor.dry, simulated.dry);
        QVERIFY(vendor.dry < 0x300000u);
        QCOMPARE(vendor.dryAngle, simulated.dryAngle);
    }
};

QTEST_MAIN(TestVendorPresence)
#include "test_vendor_presence.moc"
