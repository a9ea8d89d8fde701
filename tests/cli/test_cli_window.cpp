// Each command of tarnwick-cli sends what its counterpart in the windows
// sends: the same simulated pedal, set up the same way, receives the same
// calls with the same bytes in the same order from a fresh editor whose user
// does the job by hand and from the program started as a process.
#include "CliProcess.h"
#include "EditorFixture.h"
#include "SimulationHooks.h"

#include "console/TformPrint.h"
#include "firmware/TformFirmwareUpgrade.h"
#include "fx/TformFXsettings.h"
#include "library/SnapshotFile.h"
#include "library/TformSnapshots.h"
#include "widgets/AngleDial.h"

#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// A pedal someone has changed: footswitch, assignments, tuning and values
// that are not the factory's, so a readback moves most controls.
const QString ChangedPedal = QStringLiteral("footswitch 3\n"
                                            "assign 0 1 006E\n"
                                            "assign 2 1 000C\n"
                                            "assign 4 1 FFFE\n"
                                            "tuning 2 -1\n"
                                            "dsp 000B 200000\n"
                                            "dsp 000A 600000\n"
                                            "dsp 006E 500000\n"
                                            "dsp 000C 1\n");

// The fifteen values in the file's order, each moving a control of a
// fresh window but "-2 Oct" and "1st Harmonic", "Dominant Note Cut" on
// without a tuning.
const QByteArray Preset = "\xEF\xBB\xBF"
                          "00300000\r00400000\r00100000\r00000000\r00600000\r0000000C\r"
                          "00000008\r00000000\r00000001\r0000000B\r00700000\r00455558\r"
                          "00200000\r00000001\r00000000";

// The snapshot restored: the answer of a pedal set up as below, or (with
// `dry`) of a factory pedal but for its Dry word.
Snapshot keptSnapshot(std::optional<std::uint32_t> dry) {
    PedalFirmware pedal;
    PedalSettings& s = pedal.settings();
    if (dry) {
        s.dspWords[0x000B] = *dry;
        const QByteArray values = pedal.deviceInfoValues();
        return {QStringLiteral("TZ7A0001"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC),
                std::vector<std::uint8_t>(values.begin(), values.end())};
    }
    s.footswitchMode = 2;
    s.assignFlags = {1, 0, 0, 1, 0};
    s.assignTargets = {0x000A, 0xFFFF, 0xFFFF, 0x000C, 0xFFFF};
    s.tuning = 1;
    s.semitones = 2;
    s.dspWords[0x000B] = 0x100000;
    s.dspWords[0x000C] = 1;
    const QByteArray values = pedal.deviceInfoValues();
    return {QStringLiteral("TZ7A0001"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC),
            std::vector<std::uint8_t>(values.begin(), values.end())};
}

QStringList recorded(const SimD2xx& sim) {
    QStringList r;
    for (const QString& entry : sim.wire()) {
        if (!entry.startsWith(QStringLiteral("read ")) &&
            !entry.startsWith(QStringLiteral("pause "))) {
            r << entry;
        }
    }
    return r;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestCliWindow : public QObject {
    Q_OBJECT
private slots:
    void sameRecordAsTheWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("action");   // what the user does in the windows
        QTest::addColumn<QString>("mustSend"); // a write the exchange holds
        const QString request = QStringLiteral("write 0200");
        QTest::newRow("info, factory pedal")
            << QStringList{"info"} << QString() << "request" << request;
        QTest::newRow("info, changed pedal")
            << QStringList{"info"} << ChangedPedal << "request" << request;
        QTest::newRow("read") << QStringList{"read"} << ChangedPedal << "request" << request;
        QTest::newRow("read --json")
            << QStringList{"read", "--json"} << ChangedPedal << "request" << request;
        QTest::newRow("backup") << QStringList{"backup"} << ChangedPedal << "request" << request;
        QTest::newRow("preset save")
            << QStringList{"preset", "save", "@file"} << ChangedPedal << "preset save" << request;
        QTest::newRow("preset load, factory pedal")
            << QStringList{"preset", "load", "@file"} << QString() << "preset load"
            << "write 01000A00700000";
        QTest::newRow("preset load, changed pedal")
            << QStringList{"preset", "load", "@file"} << ChangedPedal << "preset load"
            << "write 01000B00300000";
        QTest::newRow("set a dial that moves")
            << QStringList{"set", "Wave Clip", "100"} << ChangedPedal << "set Wave Clip 100"
            << "write 0100E7000C8000";
        QTest::newRow("set a dial where it stands")
            << QStringList{"set", "inputlevel", "0"} << QString() << "set Input Level 0"
            << "write 01000A00000000";
        QTest::newRow("store") << QStringList{"store", "--yes"} << ChangedPedal << "store"
                               << request;
        QTest::newRow("restore") << QStringList{"restore", "@snapshot", "--yes"} << ChangedPedal
                                 << "restore" << request;
        // A Dry word one above the pedal's shows where the dial stands: it is
        // sent because the pedal is known to hold another, whether the
        // readback moved the dial (512) or not (0).
        QTest::newRow("restore, a word where a moved dial stands")
            << QStringList{"restore", "@snapshot", "--yes"} << QString() << "restore dry 400001"
            << "write 01000B00400001";
        QTest::newRow("restore, a word where an unmoved dial stands")
            << QStringList{"restore", "@snapshot", "--yes"} << "dsp 000B 0\n"
            << "restore dry 000001"
            << "write 01000B00000001";
        QTest::newRow("eeprom read")
            << QStringList{"eeprom", "read", "16", "31"} << QString() << "eeprom 16 31"
            << "write 0C500010001F";
        QTest::newRow("upgrade") << QStringList{"upgrade", "Firmware_7", "--yes"} << QString()
                                 << "upgrade"
                                 << "write 7F";
    }
    void sameRecordAsTheWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, seed);
        QFETCH(QString, action);
        QFETCH(QString, mustSend);

        CliHome cli;
        const Snapshot snapshot = keptSnapshot(
            action.startsWith(QLatin1String("restore dry "))
                ? std::optional<std::uint32_t>(action.section(' ', 2).toUInt(nullptr, 16))
                : std::nullopt);
        const QString snapshotName = QStringLiteral("20260102-030405-000.txt");
        QVERIFY(writeFile(cli.path("preset.txt"), Preset));
        QVERIFY(writeFile(cli.path(snapshotName), SnapshotFile::write(snapshot)));
        arguments.replaceInStrings(QStringLiteral("@file"), cli.path("preset.txt"));
        arguments.replaceInStrings(QStringLiteral("@snapshot"), cli.path(snapshotName));
        const CliRun run = cli.run(arguments, seed);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        QString seedError;
        EditorFixture f([&](SimD2xx& sim) {
            seedError = SimulationHooks::apply(sim, seed);
            if (action == QLatin1String("upgrade")) {
                sim.startPedalIn(SimulatedPedal::Mode::Bootloader);
            }
        });
        QVERIFY2(seedError.isEmpty(), qPrintable(seedError));
        TformFXsettings& fx = f.editor->fxSettings();
        if (action == QLatin1String("upgrade")) {
            f.trigger(f.main().menuFirmwareUpgradeMode);
            f.connect();
            f.trigger(f.main().menuStartFirmwareUpgrade);
            f.editor->firmwareUpgrade().btnUpgradeFirmware->click();
        } else {
            f.connect();
            f.clickEffect();
        }
        // Restore Snapshot, like Save Parameters, waits for a Request.
        if (action == QLatin1String("request") || action == QLatin1String("preset save") ||
            action == QLatin1String("store") || action.startsWith(QLatin1String("restore"))) {
            f.request();
        }
        if (action == QLatin1String("preset save")) {
            f.dialogs.fileNames.enqueue(f.documents.filePath(QStringLiteral("window.txt")));
            f.trigger(f.main().menuSavePreset);
        } else if (action == QLatin1String("preset load")) {
            f.dialogs.fileNames.enqueue(cli.path("preset.txt"));
            f.trigger(f.main().menuLoadPreset);
        } else if (action == QLatin1String("set Wave Clip 100")) {
            fx.typeLevel(fx.dialClipWave, QStringLiteral("100"));
        } else if (action == QLatin1String("set Input Level 0")) {
            fx.typeLevel(fx.dialInputLevel, QStringLiteral("0"));
        } else if (action == QLatin1String("store")) {
            f.main().btnSaveParameters->click();
        } else if (action.startsWith(QLatin1String("restore"))) {
            QVERIFY(writeFile(f.documents.path() +
                                  QStringLiteral("/KORVA/Tarnwick ZQ7/Snapshots/TZ7A0001/") +
                                  snapshotName,
                              SnapshotFile::write(snapshot)));
            f.trigger(f.main().menuRestoreSnapshot);
            TformSnapshots& list = f.editor->snapshotsWindow();
            // The Request's own snapshot is the newest; the kept one is older.
            QCOMPARE(list.lstSnapshots->topLevelItemCount(), 2);
            list.lstSnapshots->setCurrentItem(list.lstSnapshots->topLevelItem(1));
            list.btnRestore->click();
            QCOMPARE(f.dialogs.messages.value(0),
                     QStringLiteral("Restored: the pedal reports the snapshot's settings."));
        } else if (action == QLatin1String("eeprom 16 31")) {
            TformPrint& console = f.editor->console();
            console.edtStartAddress->setText(QStringLiteral("16"));
            console.edtEndAddress->setText(QStringLiteral("31"));
            console.btnReadEEPROM->click();
        }
        f.trigger(f.main().menuDisconnect);

        const QStringList window = recorded(*f.sim);
        QVERIFY2(window.contains(mustSend), qPrintable(window.join(QLatin1Char('\n'))));
        QCOMPARE(window.first(), QStringLiteral("open TZ7A0001"));
        QCOMPARE(window.last(), QStringLiteral("close"));
        if (run.record != window) {
            // The first difference, where a whole comparison would drown it.
            qsizetype i = 0;
            while (i < run.record.size() && i < window.size() && run.record[i] == window[i]) {
                ++i;
            }
            QFAIL(qPrintable(QStringLiteral("entry %1: the program sent '%2', the window '%3'")
                                 .arg(i)
                                 .arg(run.record.value(i), window.value(i))));
        }
    }
};

QTEST_MAIN(TestCliWindow)
#include "test_cli_window.moc"
