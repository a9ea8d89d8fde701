#include "EditorFixture.h"
#include "MainWindowState.h"
#include "firmware/TformFirmwareUpgrade.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

const QString Ready =
    QStringLiteral("Connection to bootloader succeeded, ready for firmware upgrade");
const QString Failed = QStringLiteral("Connection to bootloader failed");
const QString Closing = QStringLiteral("Firmware Upgrade Complete, device will now restart");
const QString Busy =
    QStringLiteral("The firmware upgrade is running. Please wait until it has finished.");

// An editor whose simulated pedal the user started in its bootloader, and
// which connected to it in upgrade mode.
struct UpgradeWindowFixture : EditorFixture {
    TformFirmwareUpgrade& window;

    explicit UpgradeWindowFixture(const std::function<void(SimD2xx&)>& prepare = {},
                                  const QString& documentsFolder = QString())
        : EditorFixture(
              [&prepare](SimD2xx& sim) {
                  sim.startPedalIn(SimulatedPedal::Mode::Bootloader);
                  if (prepare) {
                      prepare(sim);
                  }
              },
              documentsFolder),
          window(editor->firmwareUpgrade()) {
        trigger(main().menuFirmwareUpgradeMode);
        connect();
        trigger(main().menuStartFirmwareUpgrade);
        sim->clearWire();
        log->lines.clear();
        log->scrolls.clear();
        dialogs.messages.clear();
    }

    void upgrade() { click(window.btnUpgradeFirmware); }
};

// How often the pedal received a command: its byte, the 1 ms pause and its
// complement (data bytes go out with no pause noted between them).
int commands(const QStringList& wire, const QString& command, const QString& complement) {
    int n = 0;
    for (int i = 0; i + 2 < wire.size(); ++i) {
        n += wire[i] == "write " + command && wire[i + 1] == "pause 1" &&
             wire[i + 2] == "write " + complement;
    }
    return n;
}
int readCommands(const QStringList& wire) {
    return commands(wire, "11", "EE");
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QByteArray builtIn(const QString& name) {
    QFile file(QStringLiteral(":/tarnwick/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFirmwareWindow : public QObject {
    Q_OBJECT
private slots:
    void images_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::newRow("5") << "FIRMWARE_5" << 53840;
        QTest::newRow("6") << "FIRMWARE_6" << 53640;
        QTest::newRow("7") << "FIRMWARE_7" << 53700;
    }
    void images() {
        QFETCH(QString, name);
        QFETCH(int, size);
        const QByteArray image = builtIn(name);
        QCOMPARE(image.size(), size);
        // The initial stack pointer 0x20005000, least significant byte first.
        QCOMPARE(image.left(4), QByteArray::fromHex("00500020"));
        QCOMPARE(Resources::bytes(name.toLower()), std::optional<QByteArray>(image));
    }

    // Connect in upgrade mode greets the bootloader last; only its ACK
    // changes the commands beyond those of a plain Connect. Once Connect has
    // returned with the port open, the editor is connected and the effect
    // settings controls, off since the effect was shown unconnected, are on.
    void greeting_data() {
        QTest::addColumn<QString>("pedal");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("states");
        QTest::addColumn<bool>("connected");
        // upload request assign save footswitch tuning MIDI data scan connect
        // disconnect upgrade-mode start-upgrade
        QTest::newRow("bootloader answers ACK")
            << "bootloader" << QStringList{Ready} << "received Byte: 79"
            << "0000000000101" << true;
        QTest::newRow("bootloader answers NACK")
            << "refusing bootloader" << QStringList{Failed} << "received Byte: 1F"
            << "1100000000100" << true;
        QTest::newRow("the firmware does not answer")
            << "firmware" << QStringList{Failed} << "received Byte: "
            << "1100000000100" << true;
        QTest::newRow("the port did not open")
            << "none"
            << QStringList{"Open_USB_Device_By_Serial_Number - Device not found...",
                           "FT_Write - Invalid handle...", "FT_GetQueueStatus - Invalid handle...",
                           Failed}
            << "received Byte: "
            << "0000000011010" << false;
    }
    void greeting() {
        QFETCH(QString, pedal);
        QFETCH(QStringList, boxes);
        QFETCH(QString, received);
        QFETCH(QString, states);
        QFETCH(bool, connected);
        EditorFixture f([&](SimD2xx& sim) {
            if (pedal == "none") {
                sim.removeAllDevices();
                return;
            }
            if (pedal != "firmware") {
                sim.startPedalIn(SimulatedPedal::Mode::Bootloader);
            }
            if (pedal == "refusing bootloader") {
                sim.pedal().bootloader().nackAt(Bootloader::Step::Greeting);
            }
        });
        f.clickEffect();
        QVERIFY(!f.editor->fxSettings().dialInputLevel->isEnabled());
        f.sim->clearWire();
        f.trigger(f.main().menuFirmwareUpgradeMode);
        f.connect();
        QCOMPARE(f.dialogs.messages, boxes);
        QCOMPARE(f.log->lines.last(), received);
        QCOMPARE(f.log->scrolls.last(), false);
        QCOMPARE(commandStates(f.main()), states);
        QCOMPARE(f.editor->state().DeviceConnected, connected);
        QCOMPARE(f.editor->fxSettings().dialInputLevel->isEnabled(), connected);
        QCOMPARE(f.editor->fxSettings().cmbVariableWavePitch->isEnabled(), connected);
        if (pedal != "none") {
            // The greeting goes out last, with no pause before or after it.
            QCOMPARE(f.sim->wire().mid(0, 4),
                     (QStringList{"open TZ7A0001", "baud 115200", "line 8 0 0", "write 7F"}));
            QVERIFY(!f.pacer.pauses.contains(1));
        }
    }

    // Without upgrade mode Connect sends nothing.
    void plainConnectDoesNotGreet() {
        EditorFixture f([](SimD2xx& sim) { sim.startPedalIn(SimulatedPedal::Mode::Bootloader); });
        f.connect();
        QCOMPARE(f.sim->wire(), (QStringList{"open TZ7A0001", "baud 115200", "line 8 0 0"}));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void windowChoosesTheNewestImage() {
        UpgradeWindowFixture f;
        QComboBox* list = f.window.cmbFirmwareChoose;
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Firmware Upgrade"));
        QCOMPARE(f.window.btnUpgradeFirmware->text(), QStringLiteral("Upgrade Firmware"));
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) {
            entries << list->itemText(i);
        }
        QCOMPARE(entries, (QStringList{"Firmware_5", "Firmware_6", "Firmware_7"}));
        QCOMPARE(list->currentText(), QStringLiteral("Firmware_7"));
        // The first opening chose it, before the fixture emptied the log.
        QCOMPARE(f.editor->firmware().SelectedImageName, QStringLiteral("Firmware_7"));
        // Modeless: the main window takes commands while it is open.
        QVERIFY(!f.window.isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(f.main().isEnabled());
        list->setCurrentIndex(0);
        QCOMPARE(f.log->lines, (QStringList{"Firmware Version: 5", "Firmware_5"}));
        QCOMPARE(f.log->scrolls, (QList<bool>{true, true}));
        f.window.hide();
        f.trigger(f.main().menuStartFirmwareUpgrade);
        QCOMPARE(list->currentText(), QStringLiteral("Firmware_7"));
        QCOMPARE(f.log->lines.mid(2), (QStringList{"Firmware Version: 7", "Firmware_7"}));
        // Showing it again with the newest chosen logs nothing.
        f.window.hide();
        f.trigger(f.main().menuStartFirmwareUpgrade);
        QCOMPARE(f.log->lines.size(), 4);
    }

    void fullUpgradeThroughTheWindow() {
        UpgradeWindowFixture f;
        f.window.cmbFirmwareChoose->setCurrentIndex(0);
        QList<int> positions;
        QObject::connect(f.window.ProgressBar1, &QProgressBar::valueChanged,
                         [&](int v) { positions << v; });
        f.dialogs.onMessage = [&](const QString& text) { f.sim->note("box " + text); };
        f.upgrade();

        const QByteArray image = builtIn("FIRMWARE_5");
        const QByteArray& flash = f.pedal().bootloader().flash();
        QCOMPARE(flash.left(image.size()), image);
        QCOMPARE(flash.mid(0x1FC00, 8), QByteArray(7, '\0') + '\x05');
        const int loaded = int(f.log->lines.indexOf("Firmware num of bytes: 53840"));
        QVERIFY(loaded >= 0);
        QCOMPARE(f.log->lines.mid(loaded + 1, 2),
                 (QStringList{"num of chunks: 210", "num of bytes last chunk: 80"}));
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
        // The closing message follows the long pause, before Go.
        const QStringList& wire = f.sim->wire();
        const int box = int(wire.indexOf("box " + Closing));
        QCOMPARE(wire.mid(box - 1, 3), (QStringList{"pause 2000", "box " + Closing, "write 21"}));
        QCOMPARE(f.pacer.livePauses, QList<int>{2000});
        // The bar shows chunk i of 211 while chunk i is written.
        QCOMPARE(f.window.ProgressBar1->maximum(), 211);
        QCOMPARE(positions.size(), 211);
        QCOMPARE(positions.front(), 0);
        QCOMPARE(positions.back(), 210);
        QVERIFY(std::is_sorted(positions.begin(), positions.end()));

        // The window goes, and the main window is as after a plain Connect.
        QVERIFY(!f.window.isVisible());
        QVERIFY(!f.window.btnUpgradeFirmware->isEnabled());
        QCOMPARE(commandStates(f.main()), QStringLiteral("1100000000101"));
        QVERIFY(!f.main().menuFirmwareUpgradeMode->isChecked());
        QVERIFY(!f.editor->state().FirmwareUpgradeMode);

        // The new firmware answers the request with its version.
        f.sim->clearWire();
        f.request();
        QCOMPARE(f.main().lblFirmwareVersion->text(), QStringLiteral("Firmware Version: 05"));
        QVERIFY(f.sim->wire().contains("write 0200"));
    }

    // While the upgrade runs, in its reply waits and its long pause, no other
    // command reaches the pedal, and a second start is refused.
    void refusedWhileUpgrading() {
        UpgradeWindowFixture f;
        TformFXsettings& fx = f.editor->fxSettings();
        const int angle = fx.dialInputLevel->angle();
        bool restingWhileRunning = true;
        const auto tryOthers = [&] {
            restingWhileRunning = restingWhileRunning &&
                                  !f.window.btnUpgradeFirmware->isEnabled() &&
                                  !f.window.cmbFirmwareChoose->isEnabled();
            // The button rests; a second start by another way is refused.
            f.window.btnUpgradeFirmwareClick();
            f.trigger(f.main().menuDisconnect);
            fx.dialInputLevel->setAngle(angle + 40);
        };
        QTimer::singleShot(0, tryOthers);
        f.pacer.onPause = [&](int ms) {
            if (ms == 2000) {
                QTimer::singleShot(0, tryOthers);
            }
        };
        f.upgrade();
        QCOMPARE(f.dialogs.messages, (QStringList{Busy, Busy, Busy, Busy, Busy, Busy, Closing}));
        QVERIFY(restingWhileRunning);
        QVERIFY(f.window.cmbFirmwareChoose->isEnabled());
        QCOMPARE(fx.dialInputLevel->angle(), angle);
        for (const QString& entry : f.sim->wire()) {
            // Each byte in a write of its own: no message of the pedal's went out.
            QVERIFY2(entry != "close" && !(entry.startsWith("write ") && entry.size() > 8),
                     qPrintable(entry));
        }
        QVERIFY(f.sim->isOpen());
        QCOMPARE(f.pedal().bootloader().eraseCount(), 1);
        // Afterwards the commands work again.
        f.trigger(f.main().menuDisconnect);
        QVERIFY(!f.sim->isOpen());
    }

    // The read-back's check box sits in the room between the button and the
    // bar: every other element keeps its place, the window its size, and
    // its whole text shows.
    void readBackCheckBoxFits() {
        UpgradeWindowFixture f;
        QCheckBox* box = f.window.chkReadBack;
        QCOMPARE(box->text(), QStringLiteral("Read back and compare before starting"));
        QVERIFY(!box->isChecked());
        QVERIFY(box->isEnabled());
        QVERIFY(box->isVisible());
        QCOMPARE(f.window.size(), QSize(196, 141));
        QCOMPARE(box->geometry(), QRect(4, 84, 188, 16));
        QCOMPARE(box->font().family(), QStringLiteral("Arial"));
        QCOMPARE(box->font().pointSizeF() * 96.0 / 72.0, 9.0);
        QVERIFY2(box->sizeHint().width() <= box->width(),
                 qPrintable(QString::number(box->sizeHint().width())));
        QVERIFY(QRect(QPoint(), f.window.size()).contains(box->geometry()));
        const QList<QPair<QWidget*, QRect>> others{
            {f.window.cmbFirmwareChoose, QRect(24, 16, 148, 24)},
            {f.window.btnUpgradeFirmware, QRect(24, 52, 148, 32)},
            {f.window.ProgressBar1, QRect(24, 100, 148, 20)},
            {f.window.lblSnapshot, QRect(4, 121, 188, 20)},
        };
        for (const auto& [widget, geometry] : others) {
            QCOMPARE(widget->geometry(), geometry);
            QVERIFY(!geometry.intersects(box->geometry()));
        }
    }

    // The choice is kept in the product folder and read at the next start;
    // turning it off is kept too.
    void readBackChoiceRemembered() {
        QTemporaryDir documents;
        const QString kept = documents.path() + "/KORVA/Tarnwick ZQ7/ReadBackBeforeStart.txt";
        for (const bool on : {true, false, true}) {
            UpgradeWindowFixture f({}, documents.path());
            QCheckBox* box = f.window.chkReadBack;
            QCOMPARE(box->isChecked(), !on);
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(box->isChecked(), on);
            QCOMPARE(readFile(kept), on ? QByteArray("YES") : QByteArray("NO"));
            QVERIFY(f.dialogs.messages.isEmpty());
        }
        UpgradeWindowFixture again({}, documents.path());
        QVERIFY(again.window.chkReadBack->isChecked());
    }

    // Only a file that says exactly "YES" turns the read-back on at start.
    void readBackChoiceRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("checked");
        QTest::newRow("YES") << QByteArray("YES") << true;
        QTest::newRow("NO") << QByteArray("NO") << false;
        QTest::newRow("lower case") << QByteArray("yes") << false;
        QTest::newRow("line end") << QByteArray("YES\r\n") << false;
        QTest::newRow("longer") << QByteArray("YESNO") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no file") << QByteArray("(none)") << false;
    }
    void readBackChoiceRead() {
        QFETCH(QByteArray, text);
        QFETCH(bool, checked);
        QTemporaryDir documents;
        const QString folder = documents.path() + "/KORVA/Tarnwick ZQ7";
        QVERIFY(QDir().mkpath(folder));
        if (text != "(none)") {
            QFile file(folder + "/ReadBackBeforeStart.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        UpgradeWindowFixture f({}, documents.path());
        QCOMPARE(f.window.chkReadBack->isChecked(), checked);
        if (checked) {
            // The kept choice alone, untouched this run, turns the read-back on.
            f.upgrade();
            QCOMPARE(f.dialogs.messages, QStringList{Closing});
            QCOMPARE(readCommands(f.sim->wire()), 211);
        }
    }

    // A choice that cannot be written is reported, and the mark shows what
    // is kept.
    void readBackChoiceNotKept() {
        QTemporaryDir documents;
        const QString kept = documents.path() + "/KORVA/Tarnwick ZQ7/ReadBackBeforeStart.txt";
        QVERIFY(QDir().mkpath(kept));
        UpgradeWindowFixture f({}, documents.path());
        QTest::mouseClick(f.window.chkReadBack, Qt::LeftButton);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.first().startsWith("Cannot write " +
                                                       QDir::toNativeSeparators(kept) + ": "),
                 qPrintable(f.dialogs.messages.first()));
        QVERIFY(!f.window.chkReadBack->isChecked());
        f.dialogs.messages.clear();
        f.upgrade();
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
        QCOMPARE(readCommands(f.sim->wire()), 0);
    }

    // The window's upgrade reads back every chunk and the marker when the
    // box is checked, and none when it is not; the box rests meanwhile.
    void windowUpgradeReadsBackWhenChecked_data() {
        QTest::addColumn<bool>("checked");
        QTest::newRow("checked") << true;
        QTest::newRow("unchecked") << false;
    }
    void windowUpgradeReadsBackWhenChecked() {
        QFETCH(bool, checked);
        UpgradeWindowFixture f;
        if (checked) {
            QTest::mouseClick(f.window.chkReadBack, Qt::LeftButton);
        }
        QList<int> maxima;
        QObject::connect(f.window.ProgressBar1, &QProgressBar::valueChanged,
                         [&](int) { maxima << f.window.ProgressBar1->maximum(); });
        bool restingWhileRunning = false;
        f.pacer.onPause = [&](int ms) {
            f.sim->note(QStringLiteral("pause %1").arg(ms));
            if (ms == 2000) {
                restingWhileRunning = !f.window.chkReadBack->isEnabled();
            }
        };
        f.dialogs.onMessage = [&](const QString& text) { f.sim->note("box " + text); };
        f.upgrade();
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
        const QStringList& wire = f.sim->wire();
        // 210 chunks and the marker.
        QCOMPARE(readCommands(wire), checked ? 211 : 0);
        const int box = int(wire.indexOf("box " + Closing));
        // After the marker's data (8 bytes and the ACK) or after the
        // marker's ACK.
        const QStringList last = checked ? QStringList{"pause 20", "read 9", "purge 1"}
                                         : QStringList{"read 1", "read 0", "purge 1"};
        QCOMPARE(wire.mid(box - 4, 6),
                 last + (QStringList{"pause 2000", "box " + Closing, "write 21"}));
        QVERIFY(restingWhileRunning);
        QVERIFY(f.window.chkReadBack->isEnabled());
        QCOMPARE(f.window.chkReadBack->isChecked(), checked);
        QCOMPARE(maxima.count(211), checked ? 211 : 0);
        QCOMPARE(f.pedal().bootloader().flash().left(53700), builtIn("FIRMWARE_7"));
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.pedal().mode(), SimulatedPedal::Mode::Firmware);
    }

    // A byte read back wrong: the box names it, the pedal is not started,
    // and "Upgrade Firmware" writes it all again from the erase.
    void windowReadBackMismatch() {
        UpgradeWindowFixture f(
            [](SimD2xx& sim) { sim.pedal().bootloader().misreadOnceAt(0x08001234); });
        QTest::mouseClick(f.window.chkReadBack, Qt::LeftButton);
        const QString before = commandStates(f.main());
        f.upgrade();
        const auto written = std::uint8_t(builtIn("FIRMWARE_7")[0x1234]);
        const QString hex = QStringLiteral("%1").arg(written, 2, 16, QLatin1Char('0')).toUpper();
        const QString back =
            QStringLiteral("%1").arg(std::uint8_t(~written), 2, 16, QLatin1Char('0')).toUpper();
        const QString mismatch = "The flash differs from the image at 0x08001234: read back 0x" +
                                 back + ", written 0x" + hex +
                                 ". The pedal was not started; choose \"Upgrade Firmware\" to "
                                 "write it again.";
        QCOMPARE(f.dialogs.messages, QStringList{mismatch});
        QVERIFY(f.log->lines.contains(mismatch));
        QCOMPARE(commands(f.sim->wire(), "21", "DE"), 0);
        QCOMPARE(f.pedal().mode(), SimulatedPedal::Mode::Bootloader);
        QVERIFY(f.window.isVisible());
        QVERIFY(f.window.btnUpgradeFirmware->isEnabled());
        QVERIFY(f.window.chkReadBack->isEnabled());
        QCOMPARE(commandStates(f.main()), before);
        // Chunk 19 (0x1200 to 0x12FF) was the last one read.
        QCOMPARE(readCommands(f.sim->wire()), 19);

        f.sim->clearWire();
        f.dialogs.messages.clear();
        f.upgrade();
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
        QCOMPARE(f.sim->wire().filter(QRegularExpression("^write ")).mid(0, 4),
                 (QStringList{"write 43", "write BC", "write FF", "write 00"}));
        QCOMPARE(readCommands(f.sim->wire()), 211);
        QCOMPARE(commands(f.sim->wire(), "21", "DE"), 1);
        QCOMPARE(f.pedal().bootloader().eraseCount(), 2);
        QCOMPARE(f.pedal().mode(), SimulatedPedal::Mode::Firmware);
        QVERIFY(!f.window.isVisible());
    }

    // A failure stops the upgrade with its message; the user can start it
    // again from the erase.
    void failureLeavesTheUpgradeOpen_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("NACK") << "nack"
                              << QStringList{"Firmware upgrade stopped at chunk 41 of 210 (address "
                                             "08002800): the bootloader answered NOT ACK. Press "
                                             "\"Upgrade Firmware\" to start again."};
        QTest::newRow("unplugged mid-chunk")
            << "unplug"
            << QStringList{"FT_Write - General IO error...",
                           "Firmware upgrade stopped at chunk 2 of 210 (address "
                           "08000100): a byte could not be written to the pedal. "
                           "Press \"Upgrade Firmware\" to start again."};
    }
    void failureLeavesTheUpgradeOpen() {
        QFETCH(QString, fault);
        QFETCH(QStringList, boxes);
        UpgradeWindowFixture f([&](SimD2xx& sim) {
            if (fault == "nack") {
                sim.pedal().bootloader().nackAt(Bootloader::Step::Data, 41);
            }
        });
        if (fault == "unplug") {
            f.pedal().unplugAfterBytes(4 + 265 + 8 + 10);
        }
        const QString before = commandStates(f.main());
        f.upgrade();
        QCOMPARE(f.dialogs.messages, boxes);
        QVERIFY(f.window.isVisible());
        QVERIFY(f.window.btnUpgradeFirmware->isEnabled());
        QVERIFY(f.window.cmbFirmwareChoose->isEnabled());
        QCOMPARE(commandStates(f.main()), before);
        QVERIFY(f.editor->state().FirmwareUpgradeMode);
        if (fault == "unplug") {
            return;
        }
        f.dialogs.messages.clear();
        f.upgrade();
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
        QCOMPARE(f.pedal().bootloader().flash().left(53700), builtIn("FIRMWARE_7"));
        QVERIFY(!f.window.isVisible());
    }
};

QTEST_MAIN(TestFirmwareWindow)
#include "test_firmware_window.moc"
