/*
 * Drives the editor's connect, disconnect and scan menu actions through EditorFixture against a
 * simulated USB bridge. The checks cover the device label, the enabled commands, the log lines and
 * the commands that reached the simulated wire. Each test first shapes the simulation, for example
 * failing at a given call, starting in bootloader mode, removing every device or adding a second
 * one. Then it triggers the actions. Several tests hook dialogs.onMessage to capture the window's
 * state at the moment a box appears, which pins the order of steps inside an action.
 */
#include "EditorFixture.h"
#include "MainWindowState.h"

#include <QLabel>
#include <QRegularExpression>

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    // Labels are compared exactly. After a disconnect the label keeps a trailing space, and the
    // next connect appends to it, so the second connected label has two spaces.
    void connectDisconnectConnectLabels() {
        EditorFixture f;
        QLabel* label = f.main().lblDeviceName;
        QCOMPARE(label->text(), QStringLiteral("Tarnwick ZQ7"));
        f.connect();
        QCOMPARE(label->text(), QStringLiteral("Tarnwick ZQ7 connected"));
        // The wire is cleared so that it shows only what the disconnect sent: a single close.
        f.sim->clearWire();
        f.trigger(f.main().menuDisconnect);
        QCOMPARE(f.sim->wire(), QStringList{"close"});
        QCOMPARE(label->text(), QStringLiteral("Tarnwick ZQ7 "));
        f.connect();
        QCOMPARE(label->text(), QStringLiteral("Tarnwick ZQ7  connected"));
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.sim->isOpen());
    }

    void connectLogsTheOpening() {
        EditorFixture f;
        f.connect();
        const QStringList& lines = f.log->lines;
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("serial number: TZ7A0001"));
        // Exactly eight digits: the handle's low 32 bits.
        QVERIFY2(QRegularExpression("^FT_HANDLE: 0x[0-9A-F]{8}$").match(lines[1]).hasMatch(),
                 qPrintable(lines[1]));
        const auto handle = reinterpret_cast<quintptr>(f.editor->link().unit().Handle());
        // "FT_HANDLE: 0x" is 13 characters, so mid(13) is the eight hex digits. They must equal
        // the handle's low 32 bits.
        QCOMPARE(lines[1].mid(13).toUInt(nullptr, 16), quint32(handle));
        QCOMPARE(lines[2], QStringLiteral("baud rate = 115200"));
        // Each log line carries a scroll flag, and the third line is the only one without it.
        QCOMPARE(f.log->scrolls, (QList<bool>{true, true, false}));
        // 115,200 baud, 8 data bits, one stop bit, no parity.
        QCOMPARE(f.sim->wire(), (QStringList{"open TZ7A0001", "baud 115200", "line 8 0 0"}));
    }

    // The label says "connected" as soon as the port is open, before the
    // line is set (and before any box about it).
    void labelFollowsTheOpening() {
        EditorFixture f;
        QString labelAtBox;
        f.dialogs.onMessage = [&](const QString&) { labelAtBox = f.main().lblDeviceName->text(); };
        // The second call on the device, setting the baud rate, fails after the open has
        // succeeded. The box names FT_SetBaudRate while the label already reads connected.
        f.sim->unplugAtCall(2);
        f.connect();
        QCOMPARE(f.dialogs.messages.value(0),
                 QStringLiteral("FT_SetBaudRate - General IO error..."));
        QCOMPARE(labelAtBox, QStringLiteral("Tarnwick ZQ7 connected"));
    }

    void connectSetsTheConnectionState() {
        EditorFixture f;
        f.connect();
        QVERIFY(f.editor->state().DeviceConnected);
        // The upgrade-mode command stays disabled both while connected and after disconnecting.
        QVERIFY(!f.main().menuFirmwareUpgradeMode->isEnabled());
        f.trigger(f.main().menuDisconnect);
        QVERIFY(!f.editor->state().DeviceConnected);
        QVERIFY(!f.main().menuFirmwareUpgradeMode->isEnabled());
    }

    // In upgrade mode the menus show the open port before the greeting waits
    // for the bootloader; the pedal counts as connected, with its controls
    // on, only once Connect has ended. The greeting's box comes after its
    // wait, with nothing else changed since.
    void greetingWaitsWithTheOpenPortsMenus() {
        EditorFixture f([](SimD2xx& sim) { sim.startPedalIn(SimulatedPedal::Mode::Bootloader); });
        // Upgrade mode is chosen before connecting, and the pedal starts in its bootloader.
        f.trigger(f.main().menuFirmwareUpgradeMode);
        QString statesInWait;
        bool connectedInWait = true;
        f.dialogs.onMessage = [&](const QString&) {
            statesInWait = commandStates(f.main());
            connectedInWait = f.editor->state().DeviceConnected;
        };
        f.connect();
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Connection to bootloader succeeded, ready for firmware upgrade"});
        // upload request assign save footswitch tuning MIDI data scan connect
        // disconnect upgrade-mode start-upgrade
        QCOMPARE(statesInWait, QStringLiteral("1100000000110"));
        QVERIFY(!connectedInWait);
        // After Connect ends, only disconnect and start-upgrade are enabled. During the wait,
        // upload, request, disconnect and upgrade-mode were enabled and the pedal was not yet
        // counted as connected.
        QCOMPARE(commandStates(f.main()), QStringLiteral("0000000000101"));
        QVERIFY(f.editor->state().DeviceConnected);
    }

    void connectWithNoDeviceEverListed() {
        // With no device ever listed, the connect fails with one box and changes neither the
        // commands nor the connection state.
        EditorFixture f([](SimD2xx& sim) { sim.removeAllDevices(); });
        const QString before = commandStates(f.main());
        f.connect();
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Open_USB_Device_By_Serial_Number - Device not found..."});
        QCOMPARE(commandStates(f.main()), before);
        QCOMPARE(f.main().lblDeviceName->text(), QStringLiteral("No device found"));
        QVERIFY(!f.editor->state().DeviceConnected);
        // The serial number is empty because no device was listed, so the only log line ends after
        // the colon.
        QCOMPARE(f.log->lines, QStringList{"serial number: "});
    }

    void failingDisconnectChangesNothing() {
        EditorFixture f;
        f.connect();
        // The first call, the close, fails, so the label and the connection state must stay as
        // they were.
        f.sim->unplugAtCall(1);
        f.trigger(f.main().menuDisconnect);
        QCOMPARE(f.dialogs.messages, QStringList{"FT_Close - General IO error..."});
        QCOMPARE(f.main().lblDeviceName->text(), QStringLiteral("Tarnwick ZQ7 connected"));
        QVERIFY(f.editor->state().DeviceConnected);
    }

    void scan_data() {
        QTest::addColumn<int>("devices");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("labelsAtBoxes");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<QStringList>("lines");
        // The label reads "Device Name" from the start of the scan until a
        // device's description replaces it.
        QTest::newRow("none") << 0 << QStringList{"No device found"} << QStringList{"Device Name"}
                              << "No device found" << QByteArray("TZ7A0001")
                              << QStringList{"FT device count: 0"};
        QTest::newRow("the pedal")
            << 1 << QStringList{"FT230X Basic UART found, click Connect"}
            << QStringList{"FT230X Basic UART"} << "FT230X Basic UART" << QByteArray("TZ7A0001")
            << QStringList{"FT device count: 1", "FT_Device_String: TZ7A0001"};
        // Each device found gets its own box. The label and the stored serial end on the last
        // device listed, here the second one.
        QTest::newRow("two devices")
            << 2
            << QStringList{"FT230X Basic UART found, click Connect",
                           "Other bridge found, click Connect"}
            << QStringList{"FT230X Basic UART", "Other bridge"} << "Other bridge"
            << QByteArray("SECOND22")
            << QStringList{"FT device count: 2", "FT_Device_String: TZ7A0001",
                           "FT_Device_String: SECOND22"};
    }
    void scan() {
        QFETCH(int, devices);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, labelsAtBoxes);
        QFETCH(QString, label);
        QFETCH(QByteArray, serial);
        QFETCH(QStringList, lines);
        EditorFixture f;
        QStringList labelAtBox;
        f.dialogs.onMessage = [&](const QString&) { labelAtBox << f.main().lblDeviceName->text(); };
        // No devices are made by unplugging the pedal, and two by adding a second bridge beside
        // it.
        if (devices == 0) {
            f.pedal().setPlugged(false);
        } else if (devices == 2) {
            f.sim->addDevice("SECOND22", "Other bridge");
        }
        // The serial-number menu text is taken before the scan and must match afterwards: the scan
        // changes the stored serial but not this item.
        const QString serialItem = f.main().menuSerialNumber->text();
        f.trigger(f.main().menuScan);
        QCOMPARE(f.dialogs.messages, boxes);
        QCOMPARE(labelAtBox, labelsAtBoxes);
        QCOMPARE(f.main().lblDeviceName->text(), label);
        QCOMPARE(f.editor->state().DeviceSerialNumber, serial);
        QCOMPARE(f.log->lines, lines);
        QCOMPARE(f.main().menuSerialNumber->text(), serialItem);
    }
};

// QTEST_MAIN creates a full QApplication, which the editor's widgets need.
QTEST_MAIN(TestConnection)
#include "test_connection.moc"
