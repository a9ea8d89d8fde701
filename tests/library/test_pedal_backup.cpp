/*
 * Tests the pedal backup file format and the "Back Up Pedal..." and "Restore From File..."
 * commands, driven through an editor fixture that has a simulated pedal and scripted dialogs.
 * BackupFixture sets up each editor and clears the wire, log and messages, so a test sees only
 * what its own command does. Each test fills the dialog queues (namesAndNotes, fileNames, answers)
 * before triggering a menu item or button. It then compares what the dialogs recorded
 * (nameEntries, fileDialogs, fileFilters, confirmations, messages), the "write" lines on the wire,
 * and the simulated firmware's settings and parameter words.
 */
#include "EditorFixture.h"
#include "library/BackupFile.h"
#include "library/TformPresetLibrary.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>

namespace {

// The last message after a successful restore; the second restore in restoreToAFreshPedal expects
// it as the only message.
const QString Restored = QStringLiteral("Restored: the pedal reports the snapshot's settings.");

// The simulated pedal's answer as it starts.
const char* const FactoryValues =
    "7 0 8 1 0 0 0 0 0 0 255 255 255 255 255 255 255 255 255 255 0 0 0 64 0 0 0 64 0 0 0 64 0 0 "
    "0 64 0 0 0 64 0 0 0 0 0 12 0 0 0 8 0 64 0 0 0 0 0 0 0 0 0 11 0 64 0 0 0 64 0 0 0 64 0 0 0 0 "
    "0 0 0 0 0 0";

// A backup of that answer, as the editor writes it.
const QByteArray FactoryBackup = QByteArrayLiteral("Tarnwick ZQ7 pedal backup, format 1\n"
                                                   "Tarnwick ZQ7 settings snapshot, format 1\n"
                                                   "Serial number: TZ7A0001\n"
                                                   "Time: 2026-12-12T20:30:05.123Z\n"
                                                   "Firmware: 07\n"
                                                   "Algorithm: 0008\n"
                                                   "Effect: 01\n"
                                                   "Values: ") +
                                 FactoryValues +
                                 "\n"
                                 "Name: Sunday gig\n"
                                 "Note: more sub\n";

// Splits on single spaces and converts each token with toUInt. A token that is not a number
// becomes 0, and the cast keeps only the low byte, so this is fit only for well-formed text like
// FactoryValues.
std::vector<std::uint8_t> parseValues(const char* text) {
    std::vector<std::uint8_t> v;
    for (const QByteArray& n : QByteArray(text).split(' ')) {
        v.push_back(std::uint8_t(n.toUInt()));
    }
    return v;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates any existing file. QFile closes and flushes when f leaves scope, before the
// caller hands the path to a restore.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every setting the editor can set, away from the pedal's start.
void changeEverySetting(PedalSettings& s) {
    // Called on the simulated pedal before connect, so the first Request reads these values and a
    // backup holds them.
    s.footswitchMode = 3;
    s.assignFlags = {1, 0, 1, 0, 1};
    s.assignTargets = {0x006E, 0xFFFF, 0x000C, 0xFFFF, 0xFFFE};
    s.tuning = 2;
    s.semitones = -1;
    s.dspWords[0x000B] = 0x200000; // Dry
    s.dspWords[0x00E8] = 0x7FE000; // Sub Mix
    s.dspWords[0x0077] = 0;        // -1 Oct
    s.dspWords[0x0073] = 0x154000; // -2 Oct
    // These last five words, in this order, are what restoreToAFreshPedal expects in storedWords
    // after a restore: 0x600000, 0x500000, 0x2000, 1, 1.
    s.dspWords[0x000A] = 0x600000; // Input Level
    s.dspWords[0x006E] = 0x500000; // 1st Harmonic Pitch "+3"
    s.dspWords[0x00E7] = 0x2000;   // Wave Clip
    s.dspWords[0x001B] = 1;        // Dominant Note Cut
    s.dspWords[0x000C] = 1;        // High Notes Cut
}

// Connected, the built-in effect's window open, the pedal read once (unless
// not asked to), a folder of the user's own for backups; the wire, the log
// and the boxes start empty.
struct BackupFixture : EditorFixture {
    // A folder outside the documents folder and removed with the fixture. Tests can then see that
    // the file dialog suggests product() while the file goes here.
    QTemporaryDir elsewhere;

    // pedalAsFound runs before connect, so the Request reads the changed settings. read=false
    // leaves the editor with no answer, which restoreNeedsTheSettingsRead relies on.
    explicit BackupFixture(bool read = true,
                           const std::function<void(PedalSettings&)>& pedalAsFound = {}) {
        // An empty std::function means the pedal keeps its starting settings.
        if (pedalAsFound) {
            pedalAsFound(pedal().firmware().settings());
        }
        connect();
        clickEffect();
        if (read) {
            request();
        }
        // Clearing after setup means later checks of the wire and messages see only the test's own
        // command.
        sim->clearWire();
        log->lines.clear();
        dialogs.messages.clear();
    }

    // Matches the action text exactly and returns nullptr when no "File" item has that text.
    QAction* fileItem(const QString& text) {
        for (QAction* a : main().menuFile->actions()) {
            if (a->text() == text) {
                return a;
            }
        }
        return nullptr;
    }
    // The product folder under the documents folder; both file dialogs start here.
    QString product() { return documents.filePath("KORVA/Tarnwick ZQ7"); }
    // The serial is fixed to the simulated pedal's, TZ7A0001, which every backup in these tests
    // carries unless edited.
    QString snapshotFolder() { return product() + "/Snapshots/TZ7A0001"; }
    // Backs the pedal up under `name` into `file` of the user's folder.
    QString backUp(const QString& file, const QString& name, const QString& note) {
        // Queues the name box's answer and then the file dialog's answer, in the order the command
        // asks for them. It returns the path so the caller can read the file.
        const QString path = elsewhere.filePath(file);
        dialogs.namesAndNotes.enqueue({name, note});
        dialogs.fileNames.enqueue(path);
        trigger(fileItem("Back Up Pedal..."));
        return path;
    }
    // Queues only the file name; a test that needs a particular answer to the confirmation queues
    // it in dialogs.answers first.
    void restoreFrom(const QString& path) {
        dialogs.fileNames.enqueue(path);
        trigger(fileItem("Restore From File..."));
    }
    // Keeps only the lines starting "write ", dropping the purge and pause lines around them.
    QStringList writes() { return sim->wire().filter(QRegularExpression("^write ")); }
    // The snapshot files with their bytes: what a refused file must leave.
    QStringList snapshotFiles() {
        // Each entry is name:content, listed in name order, so comparing two calls catches any
        // snapshot file added, removed or changed.
        QStringList out;
        for (const QString& name : QDir(snapshotFolder()).entryList(QDir::Files, QDir::Name)) {
            out << name + ":" + QString::fromUtf8(readFile(snapshotFolder() + "/" + name));
        }
        return out;
    }
};

// The pedal's state as the editor can read and set it.
void compareSettings(const PedalSettings& got, const PedalSettings& want) {
    // Only these five fields are compared. Tests check DSP words through parameterWord,
    // deviceInfoValues and storedWords instead.
    QCOMPARE(got.footswitchMode, want.footswitchMode);
    QCOMPARE(got.assignFlags, want.assignFlags);
    QCOMPARE(got.assignTargets, want.assignTargets);
    QCOMPARE(got.tuning, want.tuning);
    QCOMPARE(got.semitones, want.semitones);
}

} // namespace

class TestPedalBackup : public QObject {
    Q_OBJECT
private slots:
    // The file: its own first line, then a named snapshot file. Written,
    // read and written again it is the same bytes; lines ended by CR LF
    // read the same.
    void fileFormat() {
        // The time carries milliseconds and UTC, so writing it and reading it back gives the same
        // bytes.
        const Snapshot s{"TZ7A0001",
                         QDateTime::fromString("2026-12-12T20:30:05.123Z", Qt::ISODateWithMs),
                         parseValues(FactoryValues), "Sunday gig", "more sub"};
        QCOMPARE(BackupFile::write(s), FactoryBackup);
        const SnapshotFile::ReadResult r = BackupFile::read(FactoryBackup);
        QVERIFY2(r.snapshot, qPrintable(r.reason));
        QCOMPARE(r.snapshot->serialNumber, QStringLiteral("TZ7A0001"));
        QCOMPARE(r.snapshot->time, s.time);
        QCOMPARE(r.snapshot->values, s.values);
        QCOMPARE(r.snapshot->name, QStringLiteral("Sunday gig"));
        QCOMPARE(r.snapshot->note, QStringLiteral("more sub"));
        // The round trip: bytes read and written again are identical to what was written first.
        QCOMPARE(BackupFile::write(*r.snapshot), FactoryBackup);
        // The reader accepts CR LF line ends, but the writer always writes LF, so rewriting gives
        // the LF original.
        const SnapshotFile::ReadResult crlf =
            BackupFile::read(QByteArray(FactoryBackup).replace("\n", "\r\n"));
        QVERIFY2(crlf.snapshot, qPrintable(crlf.reason));
        QCOMPARE(BackupFile::write(*crlf.snapshot), FactoryBackup);
    }

    // "Back Up Pedal...": the Request, byte for byte, then the name and
    // note, then where; one file holding the answer, the serial number, the
    // name and the note. Read and written again, it is the same file.
    void backUpWritesOneFile() {
        BackupFixture f(true, changeEverySetting);
        const QString path = f.backUp("gig.zq7backup", "Sunday gig", "more sub");
        // The only write is the Request's "write 0200"; asking for the name and saving the file
        // send nothing more.
        QCOMPARE(f.writes(), QStringList{"write 0200"});
        QCOMPARE(f.sim->wire().mid(0, 4),
                 (QStringList{"purge 1", "purge 2", "write 0200", "pause 200"}));
        // The suggested name is the serial number and today's local date.
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        QCOMPARE(f.dialogs.nameEntries,
                 QStringList{"The settings of TZ7A0001 were just read. Name the backup:|TZ7A0001 " +
                             today + "|"});
        // The file dialog suggests the product folder with the given name plus the extension,
        // though the test saves elsewhere.
        QCOMPARE(f.dialogs.fileDialogs,
                 QStringList{"Back Up Pedal|" + f.product() + "/Sunday gig.zq7backup"});
        QCOMPARE(f.dialogs.fileFilters, QStringList{"Pedal backups (*.zq7backup)|zq7backup"});
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.main().statusLine->toolTip(),
                 QStringLiteral("Pedal backed up to gig.zq7backup"));
        const QByteArray file = readFile(path);
        QVERIFY(file.startsWith("Tarnwick ZQ7 pedal backup, format 1\n"
                                "Tarnwick ZQ7 settings snapshot, format 1\n"
                                "Serial number: TZ7A0001\n"));
        QVERIFY(file.endsWith("\nName: Sunday gig\nNote: more sub\n"));
        const SnapshotFile::ReadResult r = BackupFile::read(file);
        QVERIFY2(r.snapshot, qPrintable(r.reason));
        const QByteArray answer = f.pedal().firmware().deviceInfoValues();
        QCOMPARE(r.snapshot->values, std::vector<std::uint8_t>(answer.begin(), answer.end()));
        // The time is the moment of the backup, so it is checked only loosely against now, to
        // within 600 seconds.
        QVERIFY(qAbs(r.snapshot->time.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        QCOMPARE(BackupFile::write(*r.snapshot), file);
    }

    // Cancelled at the name or at the file, or given a blank name, nothing
    // is written.
    void cancelledBackUpWritesNothing() {
        // Three tries. No name is queued, so the box is closed; a blank name is refused; then a
        // name is given but no file name is queued, so the file dialog is cancelled.
        BackupFixture f;
        f.trigger(f.fileItem("Back Up Pedal..."));
        QVERIFY(f.dialogs.fileDialogs.isEmpty());
        f.dialogs.namesAndNotes.enqueue({" ", "a note"});
        f.trigger(f.fileItem("Back Up Pedal..."));
        QCOMPARE(f.dialogs.messages, QStringList{"The backup was not written: it needs a name."});
        QVERIFY(f.dialogs.fileDialogs.isEmpty());
        f.dialogs.namesAndNotes.enqueue({"Gig", ""});
        f.trigger(f.fileItem("Back Up Pedal..."));
        QCOMPARE(f.dialogs.fileDialogs.size(), 1);
        QVERIFY(QDir(f.elsewhere.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(f.product()).entryList({"*.zq7backup"}, QDir::Files).isEmpty());
        // Each try sent the Request before asking anything, so three writes appear though no file
        // was written.
        QCOMPARE(f.writes(), (QStringList{"write 0200", "write 0200", "write 0200"}));
    }

    // A file that cannot be written is named in the message; nothing is
    // left where it was to go.
    void unwritableBackUp() {
        BackupFixture f;
        // The subfolder does not exist, so the file cannot be opened for writing.
        const QString path = f.elsewhere.filePath("no folder/gig.zq7backup");
        f.dialogs.namesAndNotes.enqueue({"Gig", ""});
        f.dialogs.fileNames.enqueue(path);
        f.trigger(f.fileItem("Back Up Pedal..."));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages[0].startsWith("Error saving file: "),
                 qPrintable(f.dialogs.messages[0]));
        QVERIFY(!QFile::exists(path));
        // Nothing at all is created in the folder, neither a file nor a subfolder.
        QVERIFY(
            QDir(f.elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(f.main().statusLine->toolTip().contains("backed up"), false);
    }

    // A backup restored to a fresh pedal leaves it as the pedal backed up:
    // every value, assignment, mode and tuning, stored as well. Restored a
    // second time, the same bytes go out and the pedal stays so.
    void restoreToAFreshPedal() {
        // Two fixtures, each with its own simulated pedal: from is backed up with every setting
        // changed, to starts as found.
        BackupFixture from(true, changeEverySetting);
        const QString path = from.backUp("gig.zq7backup", "Sunday gig", "");
        const PedalSettings& want = from.pedal().firmware().settings();

        BackupFixture to;
        // The two answers must differ before the restore, or the equal answers checked later would
        // prove nothing.
        QVERIFY(to.pedal().firmware().deviceInfoValues() !=
                from.pedal().firmware().deviceInfoValues());
        to.restoreFrom(path);
        QCOMPARE(to.dialogs.fileDialogs, QStringList{"Restore From File|" + to.product()});
        QCOMPARE(to.dialogs.fileFilters, QStringList{"Pedal backups (*.zq7backup)|zq7backup"});
        const Snapshot backup = *BackupFile::read(readFile(path)).snapshot;
        QCOMPARE(to.dialogs.confirmations,
                 QStringList{"Restore the backup \"Sunday gig\" of TZ7A0001, made on " +
                             backup.time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss") +
                             "? Its settings replace the pedal's and are stored in the pedal."});
        QCOMPARE(to.dialogs.messages.last(), Restored);
        const PedalSettings& got = to.pedal().firmware().settings();
        compareSettings(got, want);
        // Parameter words 0 through 14 must all match the backed-up pedal's.
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(to.pedal().firmware().parameterWord(i),
                     from.pedal().firmware().parameterWord(i));
        }
        QCOMPARE(to.pedal().firmware().deviceInfoValues(),
                 from.pedal().firmware().deviceInfoValues());
        QCOMPARE(got.storedWords, (std::array<std::uint32_t, 5>{0x600000, 0x500000, 0x2000, 1, 1}));
        // One restore stores once; the second restore below raises the count to 2.
        QCOMPARE(got.storeCount, 1);
        // The first three writes are compared literally. The last is the Request's write, so the
        // restore ends by reading the pedal back.
        const QStringList firstTime = to.writes();
        QCOMPARE(firstTime.mid(0, 3),
                 (QStringList{"write 080101", "write 040100010001006EFFFF000CFFFFFFFE",
                              "write 0902FF"}));
        QCOMPARE(firstTime.last(), QStringLiteral("write 0200"));

        // A second restore of the same file onto a pedal that already matches it.
        to.sim->clearWire();
        to.dialogs.messages.clear();
        to.restoreFrom(path);
        QCOMPARE(to.dialogs.messages, QStringList{Restored});
        QCOMPARE(to.pedal().firmware().deviceInfoValues(),
                 from.pedal().firmware().deviceInfoValues());
        QCOMPARE(to.pedal().firmware().settings().storeCount, 2);
        // The controls already show the backup: the restore's own messages.
        QCOMPARE(to.writes().mid(0, 3), firstTime.mid(0, 3));
        // The "write 03" lines must be the same as the first time, so a restore sends them even
        // when nothing would change.
        QCOMPARE(to.writes().filter(QRegularExpression("^write 03")),
                 firstTime.filter(QRegularExpression("^write 03")));
    }

    // A backup of another pedal asks first, naming both serial numbers:
    // No sends nothing, Yes restores it.
    void otherSerialAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void otherSerialAsksFirst() {
        QFETCH(bool, yes);
        BackupFixture f(true, changeEverySetting);
        // The backup is made of this pedal, then its serial line is edited so the file claims to
        // come from TZ7A0002.
        const QString theirs = f.backUp("theirs.zq7backup", "Their sound", "");
        writeFile(theirs,
                  readFile(theirs).replace("Serial number: TZ7A0001", "Serial number: TZ7A0002"));
        const QByteArray asWritten = readFile(theirs);
        // The pedal is reset to default settings, keeping its address table and DSP words but with
        // word 0x000A set to 0x400000. The Request then makes that the editor's last answer.
        const PedalSettings before = f.pedal().firmware().settings();
        PedalSettings& s = f.pedal().firmware().settings();
        s = PedalSettings{};
        s.addressTable = before.addressTable;
        s.dspWords = before.dspWords;
        s.dspWords[0x000A] = 0x400000;
        f.request();
        f.sim->clearWire();
        f.dialogs.answers.enqueue(yes);
        f.restoreFrom(theirs);
        const Snapshot backup = *BackupFile::read(asWritten).snapshot;
        QCOMPARE(f.dialogs.confirmations,
                 QStringList{"The backup \"Their sound\" was made from the pedal TZ7A0002 on " +
                             backup.time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss") +
                             "; the pedal connected is TZ7A0001. Restore its settings to "
                             "TZ7A0001? They replace the pedal's and are stored in the pedal."});
        if (!yes) {
            QVERIFY(f.sim->wire().isEmpty());
            QVERIFY(f.dialogs.messages.isEmpty());
            // On No the pedal keeps its reset footswitch mode of 0.
            QCOMPARE(f.pedal().firmware().settings().footswitchMode, std::uint8_t(0));
        } else {
            QCOMPARE(f.dialogs.messages.last(), Restored);
            compareSettings(f.pedal().firmware().settings(), before);
            // Word 10 is 0x000A, and Yes brings back the backup's 0x600000 in place of the
            // 0x400000 set above.
            QCOMPARE(f.pedal().firmware().parameterWord(10), 0x600000u);
        }
        // Neither reading nor restoring changes the file.
        QCOMPARE(readFile(theirs), asWritten);
    }

    // A backup of another algorithm is refused with the reason, and so is
    // one whose footswitch mode the footswitch message cannot carry; nothing
    // is asked or sent.
    void refusedBackups_data() {
        // Each row overwrites one value (at) of a good snapshot. The expected messages show values
        // 1 and 2 giving the algorithm: value 2 set to 7 reads as 0007, and value 1 set to 1
        // beside the 8 of value 2 reads as 0108.
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("algorithm 0007")
            << 2 << 7
            << "The backup holds the settings of algorithm 0007, but the pedal runs algorithm "
               "0008: its assignments and values belong to the other algorithm. Nothing was sent.";
        QTest::newRow("algorithm 0108")
            << 1 << 1
            << "The backup holds the settings of algorithm 0108, but the pedal runs algorithm "
               "0008: its assignments and values belong to the other algorithm. Nothing was sent.";
        // Value 4 set to 4 gives a footswitch mode that is refused before any confirmation.
        QTest::newRow("footswitch mode 4")
            << 4 << 4
            << "This snapshot holds a footswitch mode the editor cannot send; nothing was sent.";
    }
    void refusedBackups() {
        QFETCH(int, at);
        QFETCH(int, value);
        QFETCH(QString, message);
        BackupFixture f;
        Snapshot s{"TZ7A0001", QDateTime::currentDateTimeUtc(), parseValues(FactoryValues),
                   "Refused", ""};
        s.values[size_t(at)] = std::uint8_t(value);
        const QString path = f.elsewhere.filePath("refused.zq7backup");
        // Written by BackupFile::write, so the file differs from a good one only in the value
        // changed.
        writeFile(path, BackupFile::write(s));
        f.restoreFrom(path);
        QCOMPARE(f.dialogs.messages, QStringList{message});
        QVERIFY(f.dialogs.confirmations.isEmpty());
        QVERIFY(f.sim->wire().isEmpty());
    }

    // A file that is not a whole, good backup: a message that names its
    // line or field, nothing sent, nothing asked, and neither the file nor
    // the snapshots changed.
    void malformedFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        const QByteArray good = FactoryBackup;
        QTest::newRow("empty") << QByteArray() << "the file is empty";
        // Dropping the first line leaves a well-formed snapshot file, which is still not a backup.
        QTest::newRow("a snapshot file, not a backup")
            << good.mid(good.indexOf('\n') + 1)
            << "line 1 is not \"Tarnwick ZQ7 pedal backup, format 1\": not a Tarnwick ZQ7 pedal "
               "backup";
        QTest::newRow("a preset file") << QByteArray("\xEF\xBB\xBF"
                                                     "00400000\r00000000")
                                       << "line 1 is not \"Tarnwick ZQ7 pedal backup, format "
                                          "1\": not a Tarnwick ZQ7 pedal backup";
        QTest::newRow("another backup format")
            << QByteArray(good).replace("backup, format 1", "backup, format 2")
            << "line 1: backup format 2 is not one this editor reads";
        QTest::newRow("the snapshot line of another format")
            << QByteArray(good).replace("snapshot, format 1", "snapshot, format 2")
            << "line 2 is not \"Tarnwick ZQ7 settings snapshot, format 1\"";
        QTest::newRow("ends after the heading")
            << good.left(good.indexOf('\n') + 1)
            << "line 2 is not \"Tarnwick ZQ7 settings snapshot, format 1\"";
        QTest::newRow("a label renamed")
            << QByteArray(good).replace("Serial number:", "Serial:")
            << "the file ends early or line 3 is not \"Serial number:...\"";
        QTest::newRow("ends before the values")
            << good.left(good.indexOf("Values"))
            << "the file ends early or line 8 is not \"Values:...\"";
        QTest::newRow("a time that is none")
            << QByteArray(good).replace("2026-12-12T", "2026-12-32T")
            << "the time \"2026-12-32T20:30:05.123Z\" is not valid";
        // Dropping one "0" leaves 81 values where a backup holds 82.
        QTest::newRow("a value too few")
            << QByteArray(good).replace(" 0 0\nName", " 0\nName") << "81 values found, 82 expected";
        // Values are counted from 1 in the message: the fifth number, index 4, is the one
        // replaced.
        QTest::newRow("a value out of range")
            << QByteArray(good).replace("Values: 7 0 8 1 0", "Values: 7 0 8 1 256")
            << "value 5 (\"256\") is not a number from 0 to 255";
        QTest::newRow("a value not a number")
            << QByteArray(good).replace("Values: 7 0 8 1 0", "Values: 7 0 8 1 -1")
            << "value 5 (\"-1\") is not a number from 0 to 255";
        // The header's version lines are checked against the values, so editing one alone is
        // refused.
        QTest::newRow("the algorithm line edited by hand")
            << QByteArray(good).replace("Algorithm: 0008", "Algorithm: 0009")
            << "the version lines do not match the values";
        QTest::newRow("no name") << good.left(good.indexOf("Name:"))
                                 << "the \"Name:\" line after the values is missing";
        QTest::newRow("a line after the values that is no field")
            << good + "Colour: red\n"
            << "line 11 is not \"Name:...\" or \"Note:...\", or repeats one";
        QTest::newRow("a note twice")
            << good + "Note: again\n"
            << "line 11 is not \"Name:...\" or \"Note:...\", or repeats one";
    }
    void malformedFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        BackupFixture f;
        // Taken before the restore and compared after, so a refused file leaves no snapshot
        // behind.
        const QStringList snapshots = f.snapshotFiles();
        const QString path = f.elsewhere.filePath("bad.zq7backup");
        writeFile(path, file);
        f.restoreFrom(path);
        // Every refusal has the same frame: the file's name, the reason, then "Nothing was sent."
        QCOMPARE(f.dialogs.messages,
                 QStringList{"bad.zq7backup is not restored: " + reason + ". Nothing was sent."});
        QVERIFY(f.dialogs.confirmations.isEmpty());
        QVERIFY(f.sim->wire().isEmpty());
        QCOMPARE(readFile(path), file);
        QCOMPARE(f.snapshotFiles(), snapshots);
    }

    // A file larger than 64 KiB is not read at all; one of 64 KiB (a
    // backup padded with blank lines) is read and asked about.
    void largestFile_data() {
        // 65536 bytes is the largest file read; one byte more is refused before its content is
        // looked at.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("64 KiB") << 65536 << true;
        QTest::newRow("a byte more") << 65537 << false;
    }
    void largestFile() {
        QFETCH(int, size);
        QFETCH(bool, read);
        BackupFixture f;
        const QString path = f.elsewhere.filePath("huge.zq7backup");
        // Padded with newlines to exactly the size; FactoryBackup is shorter than either row's
        // size.
        writeFile(path, FactoryBackup + QByteArray(size - FactoryBackup.size(), '\n'));
        // No is queued, so a file that is read is asked about but not restored, and the wire stays
        // empty in both rows.
        f.dialogs.answers.enqueue(false);
        f.restoreFrom(path);
        if (read) {
            QVERIFY(f.dialogs.messages.isEmpty());
            QCOMPARE(f.dialogs.confirmations.size(), 1);
        } else {
            QCOMPARE(f.dialogs.messages,
                     QStringList{"huge.zq7backup is not restored: at 65537 bytes it is too large "
                                 "for a pedal backup. Nothing was sent."});
            QVERIFY(f.dialogs.confirmations.isEmpty());
        }
        QVERIFY(f.sim->wire().isEmpty());
    }

    // Before a Request the editor cannot check the file against the pedal:
    // it says so, asks for no file and sends nothing.
    void restoreNeedsTheSettingsRead() {
        // No Request yet, so the editor has no answer. The message comes before any file dialog,
        // and the queued file name is never used.
        BackupFixture f(false);
        f.dialogs.fileNames.enqueue(f.elsewhere.filePath("any.zq7backup"));
        f.trigger(f.fileItem("Restore From File..."));
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Restore From File checks the backup against the pedal's settings: "
                             "connect the pedal and press Request first. Nothing was sent."});
        QVERIFY(f.dialogs.fileDialogs.isEmpty());
        QVERIFY(f.sim->wire().isEmpty());
        // After Disconnect the last answer is no longer the pedal's.
        f.request();
        f.trigger(f.main().menuDisconnect);
        f.connect();
        f.sim->clearWire();
        f.dialogs.messages.clear();
        f.trigger(f.fileItem("Restore From File..."));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.fileDialogs.isEmpty());
        QVERIFY(f.sim->wire().isEmpty());
    }

    // The library's buttons run the same commands.
    void libraryButtons() {
        // Backed up from the changed pedal through the library's button, then changed back toward
        // the start and read again, so the restore must bring back footswitch mode 3 and tuning 2.
        BackupFixture f(true, changeEverySetting);
        TformPresetLibrary& library = f.editor->presetLibrary();
        library.open();
        const QString path = f.elsewhere.filePath("lib.zq7backup");
        f.dialogs.namesAndNotes.enqueue({"From the library", ""});
        f.dialogs.fileNames.enqueue(path);
        f.click(library.btnBackUpPedal);
        QCOMPARE(BackupFile::read(readFile(path)).snapshot->name,
                 QStringLiteral("From the library"));
        // s refers to the simulated pedal's settings, so it shows the restore's effect directly.
        PedalSettings& s = f.pedal().firmware().settings();
        s.footswitchMode = 0;
        s.tuning = 0;
        f.request();
        f.dialogs.fileNames.enqueue(path);
        f.click(library.btnRestoreFromFile);
        QCOMPARE(f.dialogs.messages.last(), Restored);
        QCOMPARE(s.footswitchMode, std::uint8_t(3));
        QCOMPARE(s.tuning, std::uint8_t(2));
    }
};

// QTEST_MAIN supplies main, which runs every private slot as a test. The moc include is needed
// because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestPedalBackup)
#include "test_pedal_backup.moc"
