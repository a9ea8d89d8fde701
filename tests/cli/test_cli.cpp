// tarnwick-cli started as a user starts it in a terminal or a script, with
// no display: what each command prints, its exit status and what the
// simulated pedal received.
#include "CliProcess.h"
#include "TerminalDialogs.h"

#include "library/SnapshotFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>

namespace {

// A terminal for the boxes: what the user types waits in `in`, what the
// program shows collects in `out`.
struct TypedTerminal {
    // Both files come from tmpfile and may be null; the tests QVERIFY both before use, and the
    // destructor closes only those that opened.
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();

    // Writes what the user types, then rewinds, so the first read of `in` starts at its first
    // byte, as keyboard input would.
    explicit TypedTerminal(const QByteArray& typed) {
        if (in) {
            std::fwrite(typed.constData(), 1, size_t(typed.size()), in);
            std::rewind(in);
        }
    }
    ~TypedTerminal() {
        for (std::FILE* f : {in, out}) {
            if (f) {
                std::fclose(f);
            }
        }
    }
    // Copying is deleted because two copies would each fclose the same files.
    TypedTerminal(const TypedTerminal&) = delete;
    TypedTerminal& operator=(const TypedTerminal&) = delete;

    // Rewinds `out` and reads it to its end in 256-byte pieces, so it returns everything the
    // program wrote, however long.
    QByteArray shown() const {
        std::rewind(out);
        QByteArray text;
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) {
            text.append(buffer, qsizetype(n));
        }
        return text;
    }
};

// A seed that moves the simulated pedal off its factory settings; readsTheSettings shows what each
// line becomes: for example, tuning 3 -2 prints as "tuning: 3, semitones -2", and dsp 000A 600000
// becomes Input Level's word 0x00600000, level 768.
const QString Changed = QStringLiteral("footswitch 2\n"
                                       "assign 0 1 00E7\n"
                                       "assign 4 1 FFFD\n"
                                       "tuning 3 -2\n"
                                       "dsp 000B 200000\n"
                                       "dsp 000A 600000\n"
                                       "dsp 006E 455558\n"
                                       "dsp 000C 1\n");
// Two bridges, so a command that opens a pedal must be told which one with --serial.
const QString TwoPedals = QStringLiteral("device TZ7A0001\ndevice TZ7B0002\n");

// True only when the file opened and every byte was written; callers QVERIFY it.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Returns empty bytes when the file does not open.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A firmware image's head: the stack pointer and the reset address.
QByteArray imageOf(int size) {
    // Zero-filled to `size` with the eight head bytes laid over its start, so images differ only
    // in length; badInput uses 130049 bytes to reach the version marker.
    QByteArray image(size, '\0');
    const char head[] = {0x00, 0x50, 0x00, 0x20, 0x01, 0x01, 0x00, 0x08};
    image.replace(0, 8, QByteArray(head, 8));
    return image;
}

} // namespace

// Each test makes its own CliHome, a fresh temporary home, so no file or setting carries from one
// test to the next; runs inside one test share it, which lets a backup feed a later restore.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    // Answered with no display and no pedal: the version, and the help of
    // the program and of each command.
    void versionAndHelp_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out"); // the start of stdout
        QTest::newRow("--version") << QStringList{"--version"} << "tarnwick-cli 1.0.0\n";
        QTest::newRow("--help") << QStringList{"--help"}
                                << "Usage: tarnwick-cli [OPTIONS] COMMAND [ARGUMENTS]\n";
        QTest::newRow("-h") << QStringList{"-h"}
                            << "Usage: tarnwick-cli [OPTIONS] COMMAND [ARGUMENTS]\n";
        // Its first lines match the full set help in helpTexts; only those lines are compared
        // here.
        QTest::newRow("set --help")
            << QStringList{"set", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] set NAME LEVEL\n"
               "Sets one live dial to LEVEL (a whole number, 0 to 1023), as a level typed on\n"
               "the dial. NAME is one of: Input Level, Wave Clip (the other dials only show "
               "their values).\n";
        // --help before the command name gives the command's help, just as it does after it.
        QTest::newRow("--help eeprom") << QStringList{"--help", "eeprom"}
                                       << "Usage: tarnwick-cli [OPTIONS] eeprom read [START END]\n";
        QTest::newRow("upgrade --help")
            << QStringList{"upgrade", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] upgrade IMAGE [--image-version N] [--verify]\n";
    }
    void versionAndHelp() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        CliHome cli;
        // No seed and an empty backend, so --backend is left out: help and version must answer
        // without choosing how the pedal is reached, and must keep stderr empty.
        const CliRun r = cli.run(arguments, {}, {});
        QCOMPARE(r.exitCode, 0);
        // Only the start of stdout is compared, the row's first line or lines; helpTexts checks
        // the texts whole.
        QCOMPARE(r.out.left(out.size()), out);
        QCOMPARE(r.err, QString());
    }

    // The help texts whole: the program's, and each command's.
    void helpTexts_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        QTest::newRow("program")
            << QStringList{"--help"}
            << "Usage: tarnwick-cli [OPTIONS] COMMAND [ARGUMENTS]\n"
               "The Tarnwick ZQ7 pedal's jobs without a window: each command opens the pedal,\n"
               "does one job and closes it.\n"
               "\n"
               "Commands:\n"
               "  list [--json]\n"
               "  info [--json]\n"
               "  read [--json]\n"
               "  backup [FILE]\n"
               "  restore FILE\n"
               "  preset save FILE | preset load FILE\n"
               "  set NAME LEVEL\n"
               "  store\n"
               "  upgrade IMAGE [--image-version N] [--verify]\n"
               "  eeprom read [START END]\n"
               "\n"
               "Options:\n"
               "  --backend NAME   how the pedal is reached: simulate, ftdi or d2xx (the\n"
               "                   vendor's library). Default: d2xx when it loads, else ftdi.\n"
               "  --serial S       the pedal whose bridge has serial number S, when several\n"
               "                   are plugged in\n"
               "  -y, --yes        answer yes to the questions a command asks\n"
               "  --json           list, info and read: output as JSON\n"
               "  --verbose        the debug console's lines on stderr\n"
               "  -h, --help       this text; after a command, the command's\n"
               "  --version        the program's version\n"
               "\n"
               "Exit status: 0 done, 1 the pedal or a file failed, 2 wrong usage, 3 no pedal\n"
               "found.\n";
        QTest::newRow("list") << QStringList{"list", "--help"}
                              << "Usage: tarnwick-cli [OPTIONS] list [--json]\n"
                                 "The bridges found: serial and description, one a line.\n";
        QTest::newRow("info")
            << QStringList{"info", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] info [--json]\n"
               "The pedal's firmware, algorithm and effect numbers and its serial.\n";
        QTest::newRow("read")
            << QStringList{"read", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] read [--json]\n"
               "The pedal's settings: footswitch mode, assignments, tuning and the fifteen values\n"
               "(name, word, level).\n";
        QTest::newRow("backup")
            << QStringList{"backup", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] backup [FILE]\n"
               "Keeps the pedal's settings as a snapshot, in FILE or (without FILE) in the\n"
               "editor's snapshot folder, where its Restore Snapshot window lists it.\n";
        QTest::newRow("restore") << QStringList{"restore", "--help"}
                                 << "Usage: tarnwick-cli [OPTIONS] restore FILE\n"
                                    "Sends the snapshot in FILE to the pedal, stores it there and "
                                    "checks that the pedal\n"
                                    "reports it. Asks first (--yes answers).\n";
        QTest::newRow("preset")
            << QStringList{"preset", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] preset save FILE | preset load FILE\n"
               "save: the pedal's fifteen values to the preset file FILE.\n"
               "load: the preset file FILE's values to the pedal's live controls.\n";
        QTest::newRow("set")
            << QStringList{"set", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] set NAME LEVEL\n"
               "Sets one live dial to LEVEL (a whole number, 0 to 1023), as a level typed on\n"
               "the dial. NAME is one of: Input Level, Wave Clip (the other dials only show their "
               "values).\n"
               "Blanks and case do not count: \"inputlevel\" is \"Input Level\".\n";
        QTest::newRow("store")
            << QStringList{"store", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] store\n"
               "\"Save Parameters\": the pedal stores the values it runs now. Asks first (--yes\n"
               "answers).\n";
        QTest::newRow("upgrade")
            << QStringList{"upgrade", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] upgrade IMAGE [--image-version N] [--verify]\n"
               "Upgrades the pedal's firmware with IMAGE: a built-in image (Firmware_5,\n"
               "Firmware_6, Firmware_7) or a file. A file's version is --image-version N, or the\n"
               "digit its name ends in. Start the pedal in its bootloader first. Asks first\n"
               "(--yes answers). A progress line shows on a terminal.\n"
               "--verify reads every written block back and compares it before the pedal is\n"
               "started: a difference stops the upgrade before then and names its address.\n";
        QTest::newRow("eeprom")
            << QStringList{"eeprom", "--help"}
            << "Usage: tarnwick-cli [OPTIONS] eeprom read [START END]\n"
               "Lists the pedal's EEPROM from START to END (default 0 16383), one address a line,\n"
               "as the debug console does. Addresses are decimal, or hexadecimal after $ or 0x.\n";
    }
    void helpTexts() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        CliHome cli;
        // Unlike versionAndHelp, the whole of stdout must match, so any change to a help text must
        // also be made here.
        const CliRun r = cli.run(arguments, {}, {});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
    }

    void listsTheBridges() {
        CliHome cli;
        // Listing only enumerates the bridges, so the record must stay empty: no open and no
        // close.
        CliRun r = cli.run({"list"}, TwoPedals);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out,
                 QStringLiteral("TZ7A0001\tFT230X Basic UART\nTZ7B0002\tFT230X Basic UART\n"));
        // Listing opens nothing.
        QCOMPARE(r.record, QStringList());
        r = cli.run({"list", "--json"}, TwoPedals);
        QCOMPARE(r.exitCode, 0);
        // The second entry is compared as a whole object, so it may hold no keys beyond serial and
        // description.
        const QJsonArray devices = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(devices.size(), 2);
        QCOMPARE(devices.at(1).toObject(),
                 (QJsonObject{{"serial", "TZ7B0002"}, {"description", "FT230X Basic UART"}}));
    }

    void infoOfTheChosenPedal() {
        CliHome cli;
        // The seed's firmware line affects only the first pedal, so TZ7B0002 reports 07 while
        // TZ7A0001 reports 05.
        const QString seed = TwoPedals + QStringLiteral("firmware 5\n");
        CliRun r = cli.run({"info", "--serial", "TZ7B0002"}, seed);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("serial: TZ7B0002\nfirmware: 07\nalgorithm: 0008\n"
                                       "effect: 01\n"));
        // The record starts with the open of the chosen serial and ends with close.
        QCOMPARE(r.record.value(0), QStringLiteral("open TZ7B0002"));
        QCOMPARE(r.record.last(), QStringLiteral("close"));
        // The seed's firmware line is the first pedal's.
        r = cli.run({"info", "--serial", "TZ7A0001", "--json"}, seed);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object(),
                 (QJsonObject{{"serial", "TZ7A0001"},
                              {"firmware", "05"},
                              {"algorithm", "0008"},
                              {"effect", "01"}}));
    }

    void readsTheSettings() {
        CliHome cli;
        const CliRun r = cli.run({"read"}, Changed);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("serial: TZ7A0001\n"
                                       "firmware: 07\n"
                                       "algorithm: 0008\n"
                                       "effect: 01\n"
                                       "footswitch: 2 (short press Change Preset, long press "
                                       "Change Preset)\n"
                                       "Control I: Wave Clip (target 0x00E7)\n"
                                       "Control II: Not Assigned (target 0xFFFF)\n"
                                       "Control III: Not Assigned (target 0xFFFF)\n"
                                       "Control IV: Not Assigned (target 0xFFFF)\n"
                                       "Remote Footswitch: Preset (target 0xFFFD)\n"
                                       "tuning: 3, semitones -2\n"
                                       "Dry: 0x00200000 256\n"
                                       "Sub Mix: 0x00400000 512\n"
                                       "-1 Oct: 0x00400000 512\n"
                                       "-2 Oct: 0x00400000 512\n"
                                       "Wave: 0x00400000 on\n"
                                       "Low Pass: 0x0000000C 12\n"
                                       "High Pass: 0x00000008 8\n"
                                       "1st Harmonic: 0x00400000 512\n"
                                       "Split: 0x00000000 off\n"
                                       "Range: 0x0000000B 11\n"
                                       "Input Level: 0x00600000 768\n"
                                       "1st Harmonic Pitch: 0x00455558 +1\n"
                                       "Wave Clip: 0x00400000 512\n"
                                       "Dominant Note Cut: 0x00000000 off\n"
                                       "High Notes Cut: 0x00000001 on\n"));
    }

    // The keys the manual page documents, with their kinds of value.
    void readsTheSettingsAsJson() {
        CliHome cli;
        const CliRun r = cli.run({"read", "--json"}, Changed);
        QCOMPARE(r.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // QJsonObject::keys() is sorted, so this list is alphabetical, whatever order the output
        // used.
        QCOMPARE(root.keys(), (QStringList{"algorithm", "assignments", "effect", "firmware",
                                           "footswitch", "serial", "tuning", "values"}));
        QCOMPARE(root["footswitch"].toObject(), (QJsonObject{{"mode", 2},
                                                             {"short_press", "Change Preset"},
                                                             {"long_press", "Change Preset"}}));
        const QJsonArray assignments = root["assignments"].toArray();
        QCOMPARE(assignments.size(), 5);
        // target is a number here (0xE7, that is 231), not the hex text the plain read prints.
        QCOMPARE(assignments.at(0).toObject(), (QJsonObject{{"control", "Control I"},
                                                            {"assigned", true},
                                                            {"target", 0xE7},
                                                            {"entry", "Wave Clip"}}));
        QCOMPARE(assignments.at(4).toObject()["entry"].toString(), QStringLiteral("Preset"));
        QCOMPARE(root["tuning"].toObject(), (QJsonObject{{"entry", 3}, {"semitones", -2}}));
        const QJsonArray values = root["values"].toArray();
        QCOMPARE(values.size(), 15);
        QCOMPARE(values.at(0).toObject(),
                 (QJsonObject{{"name", "Dry"}, {"word", 0x200000}, {"level", 256}}));
        // level is a number for dials and text for switches and pitches, such as on or +1, as the
        // plain read prints it.
        QCOMPARE(values.at(4).toObject()["level"].toString(), QStringLiteral("on"));
        // Range's word and its level are both 11: for Range the level is the word itself, not the
        // word divided by 0x2000 as for Dry.
        QCOMPARE(values.at(9).toObject(),
                 (QJsonObject{{"name", "Range"}, {"word", 11}, {"level", 11}}));
        QCOMPARE(values.at(11).toObject()["level"].toString(), QStringLiteral("+1"));
        QCOMPARE(values.at(14).toObject()["level"].toString(), QStringLiteral("on"));
    }

    // A backup into the editor's snapshot folder, where the window lists
    // it; a second one of the same settings keeps no second file.
    void backupIntoTheSnapshotFolder() {
        CliHome cli;
        // stdout is the kept file's path followed by a newline; trimmed() drops the newline before
        // the file is read back.
        const CliRun first = cli.run({"backup"}, Changed);
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.startsWith(cli.snapshotFolder() + QLatin1Char('/')),
                 qPrintable(first.out));
        const SnapshotFile::ReadResult kept = SnapshotFile::read(readFile(first.out.trimmed()));
        QVERIFY(kept.snapshot);
        QCOMPARE(kept.snapshot->serialNumber, QStringLiteral("TZ7A0001"));
        // The 3 comes from Changed's line tuning 3 -2.
        QCOMPARE(kept.snapshot->values.at(20), std::uint8_t(3)); // the tuning
        // The same settings again: the same path is printed and the folder still holds one file,
        // so an identical backup is not written a second time.
        const CliRun again = cli.run({"backup"}, Changed);
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out, first.out);
        QCOMPARE(QDir(cli.snapshotFolder()).entryList(QDir::Files).size(), 1);
    }

    // Backed up from one pedal, restored to another that has the factory's
    // settings: the restore's own Request finds the snapshot's settings.
    void backupThenRestore() {
        CliHome cli;
        const QString file = cli.path("changed.txt");
        // The backup is taken from the Changed pedal; the restore below runs with no seed, against
        // factory settings.
        QCOMPARE(cli.run({"backup", file}, Changed).exitCode, 0);
        const CliRun r = cli.run({"restore", file, "--yes"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("Restored: the pedal reports the snapshot's settings.\n"));
        // The store message holds the five assignable values.
        QVERIFY2(r.writes().filter(QRegularExpression("^write 03")).size() == 1,
                 qPrintable(r.writes().join(' ')));
        // The Request before, as the window has it, and the one that checks.
        QCOMPARE(r.record.filter("write 0200").size(), 2);
    }

    // A restore whose check finds other settings says which, exit 1: a
    // target no list of the effect holds goes out as "Not Assigned".
    void restoreThatDoesNotHold() {
        CliHome cli;
        const QString file = cli.path("unlisted.txt");
        // The seed's assign 3 sets the fourth assignment, counting from 0, which the read listing
        // names Control IV, so that control is the one the message names.
        QCOMPARE(cli.run({"backup", file}, QStringLiteral("assign 3 1 0123\n")).exitCode, 0);
        const CliRun r = cli.run({"restore", file, "--yes"});
        QCOMPARE(r.exitCode, 1);
        // section('\n', -2) keeps the last line with its newline, since stderr ends in one.
        QCOMPARE(r.err.section('\n', -2),
                 QStringLiteral("tarnwick-cli: restore: Restored, but the pedal reports settings "
                                "that differ from the snapshot: Control IV.\n"));
        // The store message still goes out once: the difference is found only by the check after
        // storing.
        QCOMPARE(r.writes().filter(QRegularExpression("^write 03")).size(), 1);
    }

    void restoreToAPedalThatDoesNotAnswer() {
        CliHome cli;
        const QString file = cli.path("changed.txt");
        QCOMPARE(cli.run({"backup", file}, Changed).exitCode, 0);
        // silent makes the pedal answer nothing, so the restore's first Request fails.
        const CliRun r = cli.run({"restore", file, "--yes"}, QStringLiteral("silent\n"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("tarnwick-cli: request: the pedal did not answer"),
                 qPrintable(r.err));
        // No write whose first byte is other than 02 may appear, so nothing beyond the Request was
        // sent.
        QCOMPARE(r.record.filter(QRegularExpression("^write 0[^2]")), QStringList());
    }

    // Saved from a changed pedal, loaded into a factory one: each value
    // that moves a control goes out with the file's word.
    void presetSaveThenLoad() {
        CliHome cli;
        const QString file = cli.path("sound.preset");
        // save reads the fifteen values from the Changed pedal.
        QCOMPARE(cli.run({"preset", "save", file}, Changed).exitCode, 0);
        // Exactly the file named, in the preset format.
        QCOMPARE(readFile(file), QByteArray("\xEF\xBB\xBF"
                                            "00200000\r00400000\r00400000\r00400000\r00400000\r"
                                            "0000000C\r00000008\r00400000\r00000000\r0000000B\r"
                                            "00600000\r00455558\r00400000\r00000000\r00000001"));
        // load runs with no seed, against a factory pedal, so the file's words are what reach the
        // writes.
        const CliRun r = cli.run({"preset", "load", file});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QStringList writes = r.writes();
        // The three dsp words Changed set go out as the file holds them: 00200000, 00600000 and
        // 00455558.
        QVERIFY2(writes.contains("write 01000B00200000"), qPrintable(writes.join(' ')));
        QVERIFY(writes.contains("write 01000A00600000"));
        QVERIFY(writes.contains("write 01006E00455558"));
        // High Notes Cut on without a tuning: the window's box says so and sends 0.
        QVERIFY(r.err.contains("Make sure you have uploaded a tuning before setting this "
                               "parameter\n"));
        // The file holds 00000001 for High Notes Cut, yet the write carries zero.
        QVERIFY(writes.contains("write 01000C00000000"));
    }

    void setSendsTheTypedLevel_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("writes");
        // The word sent is the level times 0x2000: 100 gives 0x0C8000, 1023 gives 0x7FE000 and 0
        // gives 0.
        QTest::newRow("Wave Clip 100")
            << QStringList{"set", "Wave Clip", "100"} << QStringList{"write 0100E7000C8000"};
        // The name matches with blanks and case ignored, and the level's surrounding blanks are
        // trimmed.
        QTest::newRow("inputlevel 1023, blanks around")
            << QStringList{"set", "inputlevel", " 1023 "} << QStringList{"write 01000A007FE000"};
        QTest::newRow("INPUT LEVEL 0, where the dial stands")
            << QStringList{"set", "INPUT LEVEL", "0"} << QStringList{"write 01000A00000000"};
    }
    void setSendsTheTypedLevel() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, writes);
        CliHome cli;
        const CliRun r = cli.run(arguments);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // r.writes() must equal the row's list, so each set sends exactly one write and nothing
        // else.
        QCOMPARE(r.writes(), writes);
    }

    void storeStoresTheRunningValues() {
        CliHome cli;
        // store sends the values the pedal runs now, so with Changed the first word is Input
        // Level's 0x600000, not the factory value.
        const CliRun r = cli.run({"store", "--yes"}, Changed);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QStringList stores = r.writes().filter(QRegularExpression("^write 03"));
        QCOMPARE(stores.size(), 1);
        // Input Level as the pedal runs it, 0x600000, first of the five.
        QVERIFY2(stores.first().startsWith("write 0300600000"), qPrintable(stores.first()));
    }

    void upgradeInAPipe() {
        CliHome cli;
        // Through a pipe, stderr is no terminal, so --yes must answer the question.
        const CliRun r = cli.run({"upgrade", "Firmware_7", "--yes"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.err.contains("Firmware Upgrade Complete, device will now restart\n"));
        // No progress line where stderr is not a terminal.
        QVERIFY(!r.err.contains("Writing block"));
        // The upgrade's first write is the lone byte 7F, and the port is closed at the end.
        QCOMPARE(r.writes().value(0), QStringLiteral("write 7F"));
        QCOMPARE(r.record.last(), QStringLiteral("close"));
    }

    // --verify reads the flash back between the version marker and Go; a
    // wrong byte stops it before Go and names its address.
    void upgradeVerified_data() {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("started");
        QTest::newRow("read back whole")
            << "" << 0 << "Firmware Upgrade Complete, device will now restart\n"
            << true;
        QTest::newRow("a wrong byte")
            << "misread 08001234\n"
            << 1 << "The flash differs from the image at 0x08001234: read back 0x" << false;
        QTest::newRow("read protected")
            << "read-protected\n"
            << 0
            << "The bootloader refused to read the flash back (read protection); the upgrade "
               "goes on unchecked."
            << true;
    }

    void upgradeVerified() {
        QFETCH(QString, seed);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, started);
        CliHome cli;
        // A plain upgrade runs first, to show that without --verify its writes hold no read-back
        // pair.
        const CliRun plain = cli.run({"upgrade", "Firmware_7", "--yes"});
        const CliRun r = cli.run({"upgrade", "Firmware_7", "--yes", "--verify"}, seed);
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        const QString wire = r.writes().join(' ');
        // Each pair is looked for as two adjacent single-byte writes in the joined record.
        const QString readMemory = QStringLiteral("write 11 write EE");
        QVERIFY(!plain.writes().join(' ').contains(readMemory));
        QVERIFY(wire.contains(readMemory));
        const QString go = QStringLiteral("write 21 write DE");
        // The Go pair appears only when the upgrade starts the pedal; a wrong byte stops the
        // upgrade before it.
        QCOMPARE(wire.contains(go), started);
        if (started) {
            // When the pedal is started, the read-back comes before Go.
            QVERIFY(wire.indexOf(readMemory) < wire.indexOf(go));
        }
    }

    void upgradeFromAFile() {
        CliHome cli;
        const QString file = cli.path("zq7.bin");
        // 600 bytes with the head, far below the 130048 that fit before the marker.
        QVERIFY(writeFile(file, imageOf(600)));
        const CliRun r = cli.run({"upgrade", file, "--image-version", "9", "--yes"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The bootloader takes a byte a write: the version marker at 0x0801FC00
        // carries version 9, then Go starts the flash at 0x08000000.
        const QString tail = r.writes().mid(r.writes().size() - 24).join(' ');
        QCOMPARE(tail, QStringLiteral("write 31 write CE write 08 write 01 write FC write 00 "
                                      "write F5 write 07 write 00 write 00 write 00 write 00 "
                                      "write 00 write 00 write 00 write 09 write 0E write 21 "
                                      "write DE write 08 write 00 write 00 write 00 write 08"));
    }

    // --verbose: the debug console's lines, as the window's console has them,
    // on stderr; without it none.
    void verboseLog() {
        CliHome cli;
        // --verbose is given after the command's arguments and is still taken as an option.
        CliRun r = cli.run({"set", "Wave Clip", "100", "--verbose"});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.err.split(QLatin1Char('\n'));
        // The first three stderr lines come in this order: the resource name, a line of hex, then
        // the serial; the baud rate line may come anywhere.
        QCOMPARE(lines.value(0), QStringLiteral("resource name: Tarnwick_ZQ7_0008"));
        QVERIFY2(lines.value(1).startsWith("001220000B00E8"), qPrintable(lines.value(1)));
        QCOMPARE(lines.value(2), QStringLiteral("serial number: TZ7A0001"));
        QVERIFY(lines.contains(QStringLiteral("baud rate = 115200")));
        // The same command without --verbose must leave stderr empty.
        r = cli.run({"set", "Wave Clip", "100"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
    }

    void eepromListing() {
        CliHome cli;
        // 0x10 on the command line is 16, and 19 is decimal. The seed's addresses are hex, so
        // eeprom 11 AB fills 17 and eeprom 13 7 fills 19. Addresses the seed leaves out read as
        // FF, and every value prints as two hex digits.
        const CliRun r = cli.run({"eeprom", "read", "0x10", "19"},
                                 QStringLiteral("eeprom 11 AB\neeprom 13 7\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("16:    FF\n17:    AB\n18:    FF\n19:    07\n"));
    }

    // With a terminal on stdin the question is asked there; only yes goes
    // on. The upgrade's progress line shows on a terminal.
    void answersOnATerminal_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stores"); // store messages sent
        // On the terminal, stdout and stderr share `out`, so the prompt and the refusal arrive in
        // one stream, with line ends as \r\n.
        QTest::newRow("store, yes") << QStringList{"store"} << QByteArray("y\n") << 0
                                    << "Save Parameters to pedal? [y/N] " << 1;
        QTest::newRow("store, no")
            << QStringList{"store"} << QByteArray("n\n") << 1
            << "Save Parameters to pedal? [y/N] tarnwick-cli: store: not confirmed. Nothing was "
               "stored.\r\n"
            << 0;
        // upgrade asks too, and yes is accepted in full; each progress line starts with \r and
        // overwrites the last, which reads 210 of 210.
        QTest::newRow("upgrade, yes") << QStringList{"upgrade", "Firmware_7"} << QByteArray("yes\n")
                                      << 0 << "\rWriting block 210 of 210\r\n"
                                      << 0;
    }
    void answersOnATerminal() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, typed);
        QFETCH(int, exitCode);
        QFETCH(QString, shown);
        QFETCH(int, stores);
        // script(1) gives the program a terminal of its own; without it the rows are skipped, not
        // failed.
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty()) {
            QSKIP("no script(1) to start the program on a terminal of its own");
        }
        CliHome cli;
        const CliRun r = cli.runOnTerminal(script, arguments, typed);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.out.contains(shown), qPrintable(r.out));
        // A store message is 03 followed by forty hex digits, five eight-digit words, so the count
        // is exactly the number of store messages.
        QCOMPARE(r.writes().filter(QRegularExpression("^write 03[0-9A-F]{40}$")).size(), stores);
    }

    // A box with buttons: --yes presses the first; on a terminal the
    // choices are numbered and anything but one of their numbers closes the
    // box, which picks the last.
    void choices_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("refused");
        // --yes presses the first button, index 0, and prints nothing.
        QTest::newRow("--yes") << true << false << QByteArray() << 0 << false;
        QTest::newRow("2") << false << true << QByteArray("2\n") << 1 << false;
        // Blanks around the number are ignored; the numbers count from 1, so 1 picks index 0.
        QTest::newRow("1") << false << true << QByteArray(" 1 \n") << 0 << false;
        // 4 and 0 lie outside 1 to 3, and a word is no number; each of them closes the box, which
        // picks the last button, index 2.
        QTest::newRow("4, beyond them") << false << true << QByteArray("4\n") << 2 << false;
        QTest::newRow("0") << false << true << QByteArray("0\n") << 2 << false;
        QTest::newRow("a word") << false << true << QByteArray("Later\n") << 2 << false;
        // With no terminal and no --yes, the typed 1 is not taken: the last button is picked and
        // refusedForNoTerminal reports true.
        QTest::newRow("no terminal") << false << false << QByteArray("1\n") << 2 << true;
    }
    void choices() {
        QFETCH(bool, yes);
        QFETCH(bool, interactive);
        QFETCH(QByteArray, typed);
        QFETCH(int, picked);
        QFETCH(bool, refused);
        TypedTerminal terminal(typed);
        // Stops the row if tmpfile failed, before the dialogs are given null streams.
        QVERIFY(terminal.in && terminal.out);
        TerminalDialogs dialogs(yes, interactive, terminal.in, terminal.out);
        QCOMPARE(dialogs.choose(QStringLiteral("Keep which?"), {"Mine", "Theirs", "Cancel"}),
                 picked);
        QCOMPARE(dialogs.refusedForNoTerminal(), refused);
        // The menu shows only when asking on a terminal: the text, each choice numbered from 1 on
        // its own line, then the prompt with no newline.
        QCOMPARE(terminal.shown(),
                 interactive && !yes
                     ? QByteArray("Keep which?\n  1) Mine\n  2) Theirs\n  3) Cancel\nChoice: ")
                     : QByteArray());
    }

    // Each refused before anything is sent, with a message naming what is
    // wrong and the exit status of its kind.
    void badInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("opens"); // the port is opened (and nothing written)

        // Rows name their files as @name; badInput swaps each tag for the file's path in the
        // temporary home, in the arguments and in the expected message alike.
        QTest::newRow("unreadable snapshot")
            << QStringList{"restore", "@missing", "--yes"} << "" << 1
            << "tarnwick-cli: restore: cannot read @missing: No such file or directory. Nothing "
               "was sent.\n"
            << false;
        // The reason after the colon is not fixed here, so with no trailing newline the message is
        // compared as a prefix.
        QTest::newRow("malformed snapshot")
            << QStringList{"restore", "@garbage", "--yes"} << "" << 1
            << "tarnwick-cli: restore: @garbage is not a snapshot: " << false;
        QTest::newRow("unreadable preset")
            << QStringList{"preset", "load", "@missing"} << "" << 1
            << "tarnwick-cli: preset load: cannot read @missing: No such file or directory. "
               "Nothing was sent.\n"
            << false;
        QTest::newRow("malformed preset")
            << QStringList{"preset", "load", "@badpreset"} << "" << 1
            << "tarnwick-cli: preset load: @badpreset is not a preset: line 3 is not eight "
               "hexadecimal digits. Nothing was sent.\n"
            << false;
        QTest::newRow("unreadable image")
            << QStringList{"upgrade", "@missing", "--yes"} << "" << 1
            << "tarnwick-cli: upgrade: cannot read @missing: No such file or directory. Nothing "
               "was sent.\n"
            << false;
        QTest::newRow("malformed image")
            << QStringList{"upgrade", "@garbage", "--image-version", "7", "--yes"} << "" << 1
            << "tarnwick-cli: upgrade: @garbage is not a firmware image: it does not start with "
               "a stack pointer and a reset address of the pedal. Nothing was sent.\n"
            << false;
        // The flash starts at 0x08000000 and the marker sits at 0x0801FC00, 0x1FC00 = 130048 bytes
        // apart, so 130049 bytes is one too many; the name's 7 supplies the version.
        QTest::newRow("image reaching the version marker")
            << QStringList{"upgrade", "@large7", "--yes"} << "" << 1
            << "tarnwick-cli: upgrade: @large7 is not a firmware image: it holds 130049 bytes "
               "and would reach the version marker (at most 130048 bytes fit). Nothing was "
               "sent.\n"
            << false;
        // garbage ends in no digit and no --image-version is given, so the missing version is
        // reported, a usage error, exit 2, rather than the bad contents the row above finds with
        // --image-version 7.
        QTest::newRow("image without a version")
            << QStringList{"upgrade", "@garbage", "--yes"} << "" << 2
            << "tarnwick-cli: upgrade: the version of @garbage is not in its name; give it with "
               "--image-version N\n"
            << false;
        QTest::newRow("unknown name")
            << QStringList{"set", "Tone", "5"} << "" << 2
            << "tarnwick-cli: set: no dial that takes a level is named 'Tone'; the names are: "
               "Input Level, Wave Clip. Nothing was sent.\n"
            << false;
        // Dry exists but only shows its value, so it is refused just like an unknown name.
        QTest::newRow("a dial that only shows")
            << QStringList{"set", "Dry", "5"} << "" << 2
            << "tarnwick-cli: set: no dial that takes a level is named 'Dry'; the names are: "
               "Input Level, Wave Clip. Nothing was sent.\n"
            << false;
        QTest::newRow("level out of range")
            << QStringList{"set", "Wave Clip", "1024"} << "" << 2
            << "tarnwick-cli: set: 1024 is out of range: type a whole number from 0 to 1023. "
               "Nothing was sent.\n"
            << false;
        QTest::newRow("level not a number")
            << QStringList{"set", "Wave Clip", "loud"} << "" << 2
            << "tarnwick-cli: set: 'loud' is not a level: type a whole number from 0 to 1023. "
               "Nothing was sent.\n"
            << false;
        // Several pedals without --serial are a usage error, exit 2; a serial not among them is
        // exit 3, no pedal found.
        QTest::newRow("two pedals without --serial")
            << QStringList{"read"} << TwoPedals << 2
            << "tarnwick-cli: several pedals found: TZ7A0001 (FT230X Basic UART), TZ7B0002 "
               "(FT230X Basic UART); choose one with --serial S\n"
            << false;
        QTest::newRow("a serial not found")
            << QStringList{"read", "--serial", "TZ7X9999"} << TwoPedals << 3
            << "tarnwick-cli: no pedal with serial TZ7X9999 found; found: TZ7A0001 (FT230X "
               "Basic UART), TZ7B0002 (FT230X Basic UART)\n"
            << false;
        // unplugged leaves no bridge to find.
        QTest::newRow("no pedal") << QStringList{"info"} << "unplugged\n"
                                  << 3 << "tarnwick-cli: no pedal found\n"
                                  << false;
        QTest::newRow("unknown command")
            << QStringList{"flash"} << "" << 2
            << "tarnwick-cli: unknown command 'flash'\nTry 'tarnwick-cli --help'.\n"
            << false;
        QTest::newRow("unknown option")
            << QStringList{"read", "--bogus"} << "" << 2
            << "tarnwick-cli: Unknown option 'bogus'.\nTry 'tarnwick-cli --help'.\n"
            << false;
        QTest::newRow("a missing argument")
            << QStringList{"restore"} << "" << 2
            << "tarnwick-cli: usage: tarnwick-cli restore FILE\nTry 'tarnwick-cli --help'.\n"
            << false;
        QTest::newRow("an argument too many: upgrade")
            << QStringList{"upgrade", "Firmware_7", "Firmware_6", "--yes"} << "" << 2
            << "tarnwick-cli: usage: tarnwick-cli upgrade IMAGE [--image-version N] "
               "[--verify]\nTry "
               "'tarnwick-cli --help'.\n"
            << false;
        QTest::newRow("--verify without upgrade")
            << QStringList{"read", "--verify"} << "" << 2
            << "tarnwick-cli: --verify belongs to upgrade\nTry 'tarnwick-cli --help'.\n"
            << false;
        QTest::newRow("an argument too many: set")
            << QStringList{"set", "Wave", "Clip", "100"} << "" << 2
            << "tarnwick-cli: usage: tarnwick-cli set NAME LEVEL\nTry 'tarnwick-cli --help'.\n"
            << false;
        QTest::newRow("an argument too many: backup")
            << QStringList{"backup", "a.txt", "b.txt"} << "" << 2
            << "tarnwick-cli: usage: tarnwick-cli backup [FILE]\nTry 'tarnwick-cli --help'.\n"
            << false;
        QTest::newRow("an argument too many: list")
            << QStringList{"list", "all"} << "" << 2
            << "tarnwick-cli: usage: tarnwick-cli list [--json]\nTry 'tarnwick-cli --help'.\n"
            << false;
        QTest::newRow("--json where there is none")
            << QStringList{"store", "--json"} << "" << 2
            << "tarnwick-cli: store has no --json output\nTry 'tarnwick-cli --help'.\n"
            << false;
        // The address parser's own message, with no "Nothing was sent" at its end.
        QTest::newRow("an address that is not one")
            << QStringList{"eeprom", "read", "0", "top"} << "" << 2
            << "tarnwick-cli: eeprom read: 'top' is not a valid integer value\n"
            << false;
        // No seed, no terminal and no --yes: the refusal is a usage error, exit 2, before the port
        // is opened.
        QTest::newRow("store without --yes and no terminal")
            << QStringList{"store"} << "" << 2
            << "tarnwick-cli: store asks before it changes the pedal, and there is no terminal "
               "to ask on: pass --yes to answer yes. Nothing was sent.\n"
            << false;
        QTest::newRow("restore without --yes and no terminal")
            << QStringList{"restore", "@snapshot"} << "" << 2
            << "tarnwick-cli: restore asks before it changes the pedal, and there is no "
               "terminal to ask on: pass --yes to answer yes. Nothing was sent.\n"
            << false;
        QTest::newRow("upgrade without --yes and no terminal")
            << QStringList{"upgrade", "Firmware_6"} << "" << 2
            << "tarnwick-cli: upgrade asks before it changes the pedal, and there is no "
               "terminal to ask on: pass --yes to answer yes. Nothing was sent.\n"
            << false;
        // Only these last two rows open the pedal: unplug-on 02 makes the driver fail when the
        // Request goes out, and silent leaves the Request unanswered; both exit 1.
        QTest::newRow("a pedal pulled out during the request")
            << QStringList{"read"} << "unplug-on 02\n"
            << 1 << "tarnwick-cli: request: the driver failed\n"
            << true;
        QTest::newRow("a pedal that does not answer")
            << QStringList{"read"} << "silent\n"
            << 1 << "tarnwick-cli: request: the pedal did not answer\n"
            << true;
    }
    void badInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, seed);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QFETCH(bool, opens);
        CliHome cli;
        // Fixtures for the tags: garbage is plain text, badpreset has a seven-digit third line,
        // large7 is one byte too large and its name ends in 7, and snapshot is a snapshot file of
        // 82 zero values; missing is never written.
        QVERIFY(writeFile(cli.path("garbage"), "not a thing at all\n"));
        QVERIFY(writeFile(cli.path("badpreset"),
                          "00300000\r00400000\r0010000\r00000000\r00600000\r0000000C\r00000008\r"
                          "00000000\r00000001\r0000000B\r00700000\r00455558\r00200000\r"
                          "00000001\r00000000"));
        QVERIFY(writeFile(cli.path("large7"), imageOf(130049)));
        Snapshot s{"TZ7A0001", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC),
                   std::vector<std::uint8_t>(82, 0)};
        // The snapshot reads back, so the restore row without --yes fails at the question, not at
        // reading the file.
        QVERIFY(writeFile(cli.path("snapshot"), SnapshotFile::write(s)));
        for (const char* name : {"missing", "garbage", "badpreset", "large7", "snapshot"}) {
            const QString tag = QLatin1Char('@') + QLatin1String(name);
            // replaceInStrings replaces inside each argument, so a tag within a longer string
            // changes too.
            arguments.replaceInStrings(tag, cli.path(name));
            err.replace(tag, cli.path(name));
        }
        const CliRun r = cli.run(arguments, seed);
        QCOMPARE(r.exitCode, exitCode);
        // A message that ends in a newline must be the end of stderr; one without must be its
        // start, for rows whose tail varies.
        if (err.endsWith(QLatin1Char('\n'))) {
            QCOMPARE(r.err.right(err.size()), err);
        } else {
            QVERIFY2(r.err.startsWith(err), qPrintable(r.err));
        }
        // A refused command prints nothing on stdout.
        QCOMPARE(r.out, QString());
        // No write at all except a bare Request, write 0200, which only the rows that open the
        // pedal can send.
        QCOMPARE(r.record.filter(QRegularExpression("^write (?!0200$)")), QStringList());
        // The open of the default pedal appears exactly in the rows marked `opens`.
        QCOMPARE(r.record.contains(QStringLiteral("open TZ7A0001")), opens);
    }

    // The questions: --yes answers them; on a terminal they are asked and
    // only y or yes is yes; without either nobody can answer.
    void questions_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<bool>("refused");
        const QByteArray prompt = "Save Parameters to pedal? [y/N] ";
        // --yes answers yes without showing the prompt.
        QTest::newRow("--yes") << true << false << QByteArray() << true << QByteArray() << false;
        QTest::newRow("y") << false << true << QByteArray("y\n") << true << prompt << false;
        // Case is ignored: YES counts as yes.
        QTest::newRow("YES") << false << true << QByteArray("YES\n") << true << prompt << false;
        QTest::newRow("n") << false << true << QByteArray("n\n") << false << prompt << false;
        // A bare Return and the end of input both give no, after the prompt has shown.
        QTest::newRow("Return") << false << true << QByteArray("\n") << false << prompt << false;
        QTest::newRow("end of input") << false << true << QByteArray() << false << prompt << false;
        // With no terminal the typed y is never read: the answer is no, nothing is shown and the
        // refusal is recorded.
        QTest::newRow("no terminal")
            << false << false << QByteArray("y\n") << false << QByteArray() << true;
    }
    void questions() {
        QFETCH(bool, yes);
        QFETCH(bool, interactive);
        QFETCH(QByteArray, typed);
        QFETCH(bool, answer);
        QFETCH(QByteArray, shown);
        QFETCH(bool, refused);
        TypedTerminal terminal(typed);
        QVERIFY(terminal.in && terminal.out);
        TerminalDialogs dialogs(yes, interactive, terminal.in, terminal.out);
        QCOMPARE(dialogs.confirm(QStringLiteral("Save Parameters to pedal?")), answer);
        QCOMPARE(dialogs.refusedForNoTerminal(), refused);
        // A box is a line.
        dialogs.showMessage(QStringLiteral("Firmware Upgrade Complete, device will now restart"));
        // showMessage writes its text and a newline after whatever the question printed, in every
        // row.
        QCOMPARE(terminal.shown(), shown + "Firmware Upgrade Complete, device will now restart\n");
    }

    // The name and note a terminal is asked for; a blank name, or no
    // terminal at all, gives none.
    void nameAndNote_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("refused");
        // The name is trimmed, so " Gig " becomes Gig, and the note comes from the next line.
        QTest::newRow("name and note")
            << false << true << QByteArray(" Gig \nwarm\n") << true << "Gig"
            << "warm" << false;
        // An empty note line gives an empty note, and the pair still counts as given.
        QTest::newRow("no note") << false << true << QByteArray("Gig\n\n") << true << "Gig"
                                 << "" << false;
        // A name of only blanks gives false; the strings are not compared then.
        QTest::newRow("blank name") << false << true << QByteArray("  \nwarm\n") << false << ""
                                    << "" << false;
        QTest::newRow("no terminal") << false << false << QByteArray() << false << ""
                                     << "" << true;
        // With --yes and no terminal nothing is given, yet it does not count as refused.
        QTest::newRow("no terminal, --yes") << true << false << QByteArray() << false << ""
                                            << "" << false;
    }
    void nameAndNote() {
        QFETCH(bool, yes);
        QFETCH(bool, interactive);
        QFETCH(QByteArray, typed);
        QFETCH(bool, given);
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(bool, refused);
        TypedTerminal terminal(typed);
        QVERIFY(terminal.in && terminal.out);
        TerminalDialogs dialogs(yes, interactive, terminal.in, terminal.out);
        QString gotName;
        QString gotNote;
        QCOMPARE(
            dialogs.enterNameAndNote(QStringLiteral("Keep the snapshot as:"), &gotName, &gotNote),
            given);
        QCOMPARE(dialogs.refusedForNoTerminal(), refused);
        // The strings are compared only when the call reports them given.
        if (given) {
            QCOMPARE(gotName, name);
            QCOMPARE(gotNote, note);
        }
    }
};

QTEST_MAIN(TestCli)
#include "test_cli.moc"
