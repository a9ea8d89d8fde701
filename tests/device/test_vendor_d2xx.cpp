/*
 * Tests the vendor D2XX back end and the choice between back ends. A shim library built for the
 * tests is loaded exactly as the vendor library would be, and its exported simulator exposes the
 * pedal behind it. The first test drives a whole exchange through D2XXUnit and Communication over
 * the loaded library. The others check load errors, name parsing and, through the
 * TARNWICK_D2XX_LIBRARY environment variable, which back end makeDeviceBackend picks and the
 * reason it gives. Tests that set the variable unset it at their end, so it does not leak into the
 * next test.
 */
#include "DeviceFixture.h"
#include "device/DeviceBackend.h"
#include "device/VendorD2xx.h"

#include <QTest>

class TestVendorD2xx : public QObject {
    Q_OBJECT
private slots:
    void shimAnswersThroughTheLoadedLibrary() {
        QString error;
        // SHIM_PATH is supplied by the build; a failed load puts its message into the QVERIFY2
        // output.
        auto api = VendorD2xx::load(QStringLiteral(SHIM_PATH), &error);
        QVERIFY2(api, qPrintable(error));
        using SimulatorFn = SimD2xx* (*)();
        auto simulator =
            reinterpret_cast<SimulatorFn>(api->library().resolve("tarnwick_shim_simulator"));
        QVERIFY(simulator);
        SimulatedPedal& pedal = simulator()->pedal();

        ScriptedDialogs dialogs;
        DiagnosticLog log;
        Pacer pacer(0.0);
        D2XXUnit unit(*api, dialogs);
        Communication comm(unit, log, pacer);

        // The serial read back from device 0 is then used to open it, as a program would, rather
        // than a hard-coded string.
        QCOMPARE(unit.GetFTDeviceCount(), FT_STATUS(ft::Ok));
        QCOMPARE(unit.DeviceCount(), DWORD(1));
        unit.GetFTDeviceSerialNo(0);
        const QByteArray serial = unit.FT_Device_String();
        unit.GetFTDeviceDescription(0);
        QCOMPARE(unit.FT_Device_String(), QByteArray("FT230X Basic UART"));
        QCOMPARE(unit.Open_USB_Device_By_Serial_Number(serial), FT_STATUS(ft::Ok));
        // 115200 baud and 8 data bits; the check below confirms the baud rate actually crossed the
        // library boundary into the simulator.
        unit.Settings() = {115200, 8, 0, 0};
        QCOMPARE(unit.ApplyBaudRate(), FT_STATUS(ft::Ok));
        QCOMPARE(unit.ApplyDataCharacteristics(), FT_STATUS(ft::Ok));
        QCOMPARE(simulator()->baudRate(), ULONG(115200));

        comm.SendHexMessage(QStringLiteral("0200"), true);
        // The request is answered with 82 values, and the pedal saw exactly one write, the request
        // bytes.
        QCOMPARE(comm.ReadDeviceValues(ReadPacing::TenMsSteps, 82).values, 82);
        QCOMPARE(comm.received_bytes_array[0], std::uint8_t(7));
        QCOMPARE(pedal.writes(), QList<QByteArray>{QByteArray::fromHex("0200")});
        QCOMPARE(unit.CloseDevice(), FT_STATUS(ft::Ok));
        // After closing, a queue query fails with an invalid handle, and D2XXUnit reports it as a
        // box through ScriptedDialogs.
        QCOMPARE(unit.QueryRxQueue(), FT_STATUS(ft::InvalidHandle));
        QCOMPARE(dialogs.messages, QStringList{"FT_GetQueueStatus - Invalid handle..."});
    }

    void missingLibraryIsAClearError() {
        QString error;
        auto api = VendorD2xx::load(QStringLiteral("/nonexistent/libftd2xx.so"), &error);
        QVERIFY(!api);
        QVERIFY2(error.startsWith("The D2XX library could not be loaded: "), qPrintable(error));
    }

    void libraryWithoutTheCallsIsAClearError() {
        // Any shared library that is not the D2XX one: the test's own Qt Core.
        const QString qtCore = QStringLiteral("libQt6Core.so.6");
        QString error;
        auto api = VendorD2xx::load(qtCore, &error);
        QVERIFY(!api);
        QVERIFY2(error.contains("has no function FT_ListDevices"), qPrintable(error));
    }

    void backendChoice_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("kind");
        QTest::newRow("sim") << "sim" << true << int(BackendKind::Simulated);
        QTest::newRow("ftdi") << "ftdi" << true << int(BackendKind::Ftdi);
        QTest::newRow("d2xx") << "d2xx" << true << int(BackendKind::Vendor);
        // An unknown name returns false, and parsed ends as Automatic, the value it started with.
        QTest::newRow("other") << "serial" << false << int(BackendKind::Automatic);
    }
    void backendChoice() {
        QFETCH(QString, name);
        QFETCH(bool, known);
        QFETCH(int, kind);
        BackendKind parsed = BackendKind::Automatic;
        QCOMPARE(parseBackendKind(name, parsed), known);
        QCOMPARE(int(parsed), kind);
    }

    void automaticPrefersTheVendorLibrary() {
        qputenv("TARNWICK_D2XX_LIBRARY", SHIM_PATH);
        DeviceBackend vendor = makeDeviceBackend(BackendKind::Automatic);
        QVERIFY(dynamic_cast<VendorD2xx*>(vendor.api.get()));
        // With a path that does not exist, Automatic still yields an api that is not the vendor
        // one, while an explicit Vendor request yields none and sets an error.
        qputenv("TARNWICK_D2XX_LIBRARY", "/nonexistent/libftd2xx.so");
        DeviceBackend fallback = makeDeviceBackend(BackendKind::Automatic);
        QVERIFY(fallback.api);
        QVERIFY(!dynamic_cast<VendorD2xx*>(fallback.api.get()));
        DeviceBackend missing = makeDeviceBackend(BackendKind::Vendor);
        QVERIFY(!missing.api);
        QVERIFY(!missing.error.isEmpty());
        qunsetenv("TARNWICK_D2XX_LIBRARY");
        D2xxApi* made = nullptr;
        // Simulated uses the factory passed in and returns exactly the object it made; with no
        // factory, error is set.
        DeviceBackend sim = makeDeviceBackend(BackendKind::Simulated, [&made] {
            auto api = std::make_unique<SimD2xx>();
            made = api.get();
            return api;
        });
        QVERIFY(made);
        QCOMPARE(sim.api.get(), made);
        QVERIFY(!makeDeviceBackend(BackendKind::Simulated).error.isEmpty());
    }

    // Which back end answers and why, as the diagnostics file tells it.
    void backendReasons() {
        const auto simulated = [] { return std::make_unique<SimD2xx>(); };
        QCOMPARE(makeDeviceBackend(BackendKind::Simulated, simulated).reason,
                 QStringLiteral("the simulated pedal, chosen on the command line"));
        QCOMPARE(makeDeviceBackend(BackendKind::Simulated).reason,
                 QStringLiteral("none: This program has no simulated pedal"));
        qputenv("TARNWICK_D2XX_LIBRARY", SHIM_PATH);
        QCOMPARE(makeDeviceBackend(BackendKind::Automatic).reason,
                 QStringLiteral("the vendor's D2XX library, loaded from " SHIM_PATH
                                ", the first choice when it loads"));
        QCOMPARE(makeDeviceBackend(BackendKind::Vendor).reason,
                 QStringLiteral("the vendor's D2XX library, loaded from " SHIM_PATH
                                ", chosen on the command line"));
        qputenv("TARNWICK_D2XX_LIBRARY", "/nonexistent/libftd2xx.so");
        const DeviceBackend missing = makeDeviceBackend(BackendKind::Vendor);
        QVERIFY(missing.error.startsWith("The D2XX library could not be loaded: "));
        QCOMPARE(missing.reason, "none: " + missing.error);
#ifdef TARNWICK_HAVE_LIBFTDI
        QCOMPARE(makeDeviceBackend(BackendKind::Automatic).reason,
                 "libftdi, since the vendor's D2XX library was not loaded: " + missing.error);
        QCOMPARE(makeDeviceBackend(BackendKind::Ftdi).reason,
                 QStringLiteral("libftdi, chosen on the command line"));
#endif
        qunsetenv("TARNWICK_D2XX_LIBRARY");
    }

    void environmentNamesTheLibrary() {
        qputenv("TARNWICK_D2XX_LIBRARY", "/opt/vendor/libftd2xx.so.1.4");
        QCOMPARE(VendorD2xx::defaultLibraryPath(), QStringLiteral("/opt/vendor/libftd2xx.so.1.4"));
        qunsetenv("TARNWICK_D2XX_LIBRARY");
        // With the variable unset, the default path still names the ftd2xx library.
        QVERIFY(VendorD2xx::defaultLibraryPath().contains("ftd2xx"));
    }
};

QTEST_GUILESS_MAIN(TestVendorD2xx)
#include "test_vendor_d2xx.moc"
