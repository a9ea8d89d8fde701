#include "EditorFixture.h"
#include "app/Folders.h"
#include "library/SnapshotFile.h"
#include "library/SnapshotSettings.h"
#include "library/Snapshots.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

const QString Serial = QStringLiteral("TZ7A0001");

// The simulated pedal's answer as it starts, and the file that keeps it.
const char* const FactoryValues =
    "7 0 8 1 0 0 0 0 0 0 255 255 255 255 255 255 255 255 255 255 0 0 0 64 0 0 0 64 0 0 0 64 0 0 "
    "0 64 0 0 0 64 0 0 0 0 0 12 0 0 0 8 0 64 0 0 0 0 0 0 0 0 0 11 0 64 0 0 0 64 0 0 0 64 0 0 0 0 "
    "0 0 0 0 0 0";
const QByteArray FactoryFile = QByteArrayLiteral("Tarnwick ZQ7 settings snapshot, format 1\n"
                                                 "Serial number: TZ7A0001\n"
                                                 "Time: 2026-12-12T20:30:05.123Z\n"
                                                 "Firmware: 07\n"
                                                 "Algorithm: 0008\n"
                                                 "Effect: 01\n"
                                                 "Values: ") +
                               FactoryValues + "\n";

std::vector<std::uint8_t> parseValues(const char* text) {
    std::vector<std::uint8_t> v;
    for (const QByteArray& n : QByteArray(text).split(' ')) {
        v.push_back(std::uint8_t(n.toUInt()));
    }
    return v;
}

std::vector<std::uint8_t> answerOf(SimulatedPedal& pedal) {
    const QByteArray v = pedal.firmware().deviceInfoValues();
    return {v.begin(), v.end()};
}

QString snapshotFolder(const QString& documents) {
    return documents + QStringLiteral("/KORVA/Tarnwick ZQ7/Snapshots/") + Serial;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A clock that moves on by a second at each reading.
struct SteppingClock {
    QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(20, 0), Qt::UTC);
    Snapshots::Clock clock() {
        return [this] {
            now = now.addSecs(1);
            return now;
        };
    }
};

// The snapshots of one pedal in a fresh documents folder, with its own log.
struct LibraryFixture {
    QTemporaryDir docs;
    Folders folders{docs.path()};
    DiagnosticLog log;
    LogRecorder lines{log};
    SteppingClock time;
    Snapshots snapshots{folders, log, time.clock()};
    QString folder() const { return snapshotFolder(docs.path()); }
};

std::vector<std::uint8_t> numbered(int n) {
    std::vector<std::uint8_t> v = parseValues(FactoryValues);
    v[40] = std::uint8_t(n);
    v[41] = std::uint8_t(n >> 8);
    return v;
}

} // namespace

class TestSnapshots : public QObject {
    Q_OBJECT
private slots:
    // What a restore's check names: each setting the editor can set, by the
    // byte of the answer that holds it; a level within its dial's step, a
    // target of a control that is not assigned and a value the window does
    // not send are no difference.
    // The versions read as the main window reads them: hexadecimal, the
    // firmware in two digits, the algorithm in four.
    void versionTexts() {
        Snapshot s;
        s.values = std::vector<std::uint8_t>(82, 0);
        s.values[0] = 0x10;
        s.values[1] = 0x01;
        s.values[2] = 0x2A;
        s.values[3] = 0x0B;
        QCOMPARE(s.firmwareText(), QStringLiteral("10"));
        QCOMPARE(s.algorithmText(), QStringLiteral("012A"));
        QCOMPARE(s.effectText(), QStringLiteral("0B"));
    }

    void differingNames_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("footswitch") << 4 << 2 << QStringList{"Footswitch Mode"};
        QTest::newRow("CTRL I assigned") << 5 << 1 << QStringList{"Control I"};
        QTest::newRow("CTRL II target") << 13 << 0x0B << QStringList{"Control II"};
        QTest::newRow("CTRL III target, not assigned") << 15 << 0x0B << QStringList{};
        QTest::newRow("CTRL IV assigned") << 8 << 1 << QStringList{"Control IV"};
        QTest::newRow("remote footswitch assigned") << 9 << 1 << QStringList{"Remote Footswitch"};
        QTest::newRow("tuning") << 20 << 3 << QStringList{"Tuning"};
        QTest::newRow("semitones") << 21 << 0xFE << QStringList{"Semitones"};
        QTest::newRow("Dry") << 23 << 0x10 << QStringList{"Dry"};
        // A word that shows at the same dial position is another setting.
        QTest::newRow("Dry within a dial step") << 25 << 0x01 << QStringList{"Dry"};
        QTest::newRow("-2 Oct") << 35 << 0x10 << QStringList{"-2 Oct"};
        QTest::newRow("Wave, not sent") << 39 << 0x10 << QStringList{};
        QTest::newRow("Input Level") << 63 << 0x10 << QStringList{"Input Level"};
        QTest::newRow("1st Harmonic Pitch") << 69 << 0x01 << QStringList{"1st Harmonic Pitch"};
        QTest::newRow("High Notes Cut") << 81 << 1 << QStringList{"High Notes Cut"};
    }
    void differingNames() {
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(QStringList, names);
        std::vector<std::uint8_t> base = parseValues(FactoryValues);
        base[6] = 1; // CTRL II assigned to 0x000A
        base[12] = 0x00;
        base[13] = 0x0A;
        std::vector<std::uint8_t> other = base;
        other[size_t(byte)] = std::uint8_t(value);
        QCOMPARE(SnapshotSettings::differing(base, other), names);
        QCOMPARE(SnapshotSettings::differing(other, base), names);
    }

    void fileFormat() {
        Snapshot s{Serial, QDateTime::fromString("2026-12-12T20:30:05.123Z", Qt::ISODateWithMs),
                   parseValues(FactoryValues)};
        QCOMPARE(SnapshotFile::write(s), FactoryFile);
        const SnapshotFile::ReadResult r = SnapshotFile::read(FactoryFile);
        QVERIFY(r.snapshot);
        QCOMPARE(r.snapshot->values, s.values);
        QCOMPARE(r.snapshot->serialNumber, Serial);
        QCOMPARE(r.snapshot->time, s.time);
        // Lines ended by CR LF, as an editor elsewhere may leave them, read the same.
        QVERIFY(SnapshotFile::read(QByteArray(FactoryFile).replace("\n", "\r\n")).snapshot);
    }

    void unreadableFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        const QByteArray good = FactoryFile;
        QTest::newRow("empty") << QByteArray() << "the file is empty";
        QTest::newRow("blank lines only") << QByteArray("\n\n") << "the file is empty";
        QTest::newRow("another product")
            << QByteArray(good).replace("Tarnwick ZQ7 settings", "Tarnwick ZQ9 settings")
            << "not a Tarnwick ZQ7 snapshot";
        QTest::newRow("a preset file") << QByteArray("\xEF\xBB\xBF"
                                                     "00400000\r00000000")
                                       << "not a Tarnwick ZQ7 snapshot";
        QTest::newRow("another format version") << QByteArray(good).replace("format 1", "format 2")
                                                << "format 2 is not one this editor reads";
        QTest::newRow("truncated after the time")
            << good.left(good.indexOf("Firmware"))
            << "the file ends early or line 4 is not \"Firmware:...\"";
        QTest::newRow("truncated in the values")
            << good.left(good.indexOf(" 255")) << "10 values found, 82 expected";
        QTest::newRow("a value too many")
            << QByteArray(good).replace("0 0\n", "0 0 0\n") << "83 values found, 82 expected";
        QTest::newRow("a value out of range")
            << QByteArray(good).replace("7 0 8 1 0", "7 0 8 1 300")
            << "value 5 (\"300\") is not a number from 0 to 255";
        QTest::newRow("a value not a number") << QByteArray(good).replace("7 0 8 1 0", "7 0 8 1 x")
                                              << "value 5 (\"x\") is not a number from 0 to 255";
        QTest::newRow("the firmware edited by hand")
            << QByteArray(good).replace("Values: 7", "Values: 6")
            << "the version lines do not match the values";
        QTest::newRow("the effect edited by hand")
            << QByteArray(good).replace("Effect: 01", "Effect: 02")
            << "the version lines do not match the values";
        QTest::newRow("the time edited by hand")
            << QByteArray(good).replace("2026-12-12T", "2026-13-12T")
            << "the time \"2026-13-12T20:30:05.123Z\" is not valid";
        QTest::newRow("a label renamed")
            << QByteArray(good).replace("Serial number:", "Serial:")
            << "the file ends early or line 2 is not \"Serial number:...\"";

        QTest::newRow("an empty name") << good + "Name:  \n"
                                       << "the name on line 8 is empty";
        QTest::newRow("a note without a name") << good + "Note: more sub\n"
                                               << "the file has a note but no name";
        QTest::newRow("a line after the values that is no field")
            << good + "Name: Gig\nColour: red\n"
            << "line 9 is not \"Name:...\" or \"Note:...\", or repeats one";
        QTest::newRow("two names") << good + "Name: Gig\nName: Rehearsal\n"
                                   << "line 9 is not \"Name:...\" or \"Note:...\", or repeats one";
    }

    // A snapshot kept by name ends with its name and, when it has one, its
    // note; a file of the format before names (the literal FactoryFile)
    // reads as a snapshot without them. Written, read and written again,
    // the file is the same bytes.
    void namedFileFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("ending");
        QTest::newRow("no name") << ""
                                 << "" << QByteArray();
        QTest::newRow("name") << "Sunday gig"
                              << "" << QByteArray("Name: Sunday gig\n");
        QTest::newRow("name and note")
            << "Sunday gig"
            << "more sub, less dry" << QByteArray("Name: Sunday gig\nNote: more sub, less dry\n");
        QTest::newRow("line breaks and spaces become one space")
            << "  Sunday\ngig "
            << "more\r\nsub" << QByteArray("Name: Sunday gig\nNote: more sub\n");
        QTest::newRow("beyond Latin-1")
            << "F\u00fcr Jos\u00e9"
            << "\u266f" << QByteArray("Name: F\xc3\xbcr Jos\xc3\xa9\nNote: \xe2\x99\xaf\n");
    }
    void namedFileFormat() {
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(QByteArray, ending);
        Snapshot s{Serial, QDateTime::fromString("2026-12-12T20:30:05.123Z", Qt::ISODateWithMs),
                   parseValues(FactoryValues), name, note};
        const QByteArray file = SnapshotFile::write(s);
        QCOMPARE(file, FactoryFile + ending);
        const SnapshotFile::ReadResult r = SnapshotFile::read(file);
        QVERIFY2(r.snapshot, qPrintable(r.reason));
        QCOMPARE(r.snapshot->name, name.simplified());
        QCOMPARE(r.snapshot->note, note.simplified());
        QCOMPARE(r.snapshot->values, s.values);
        QCOMPARE(SnapshotFile::write(*r.snapshot), file);
    }

    void oldFormatReadsWithoutName() {
        const SnapshotFile::ReadResult r = SnapshotFile::read(FactoryFile);
        QVERIFY2(r.snapshot, qPrintable(r.reason));
        QVERIFY(!r.snapshot->named());
        QCOMPARE(r.snapshot->name, QString());
        QCOMPARE(r.snapshot->note, QString());
        // Kept in a folder among named ones, it is listed and counts as
        // before.
        LibraryFixture l;
        QVERIFY(QDir().mkpath(l.folder()));
        writeFile(l.folder() + "/20261212-203005-123.txt", FactoryFile);
        l.snapshots.keep(Serial, numbered(1));
        QString error;
        QVERIFY(!l.snapshots.keepNamed(Serial, numbered(2), "Gig", "", &error).isEmpty());
        const std::vector<Snapshots::Entry> entries = l.snapshots.list(Serial);
        QCOMPARE(entries.size(), size_t(3));
        QCOMPARE(entries[0].fileName, QStringLiteral("20261212-203005-123.txt"));
        QVERIFY(entries[0].snapshot);
        QCOMPARE(entries[0].snapshot->values, parseValues(FactoryValues));
        QVERIFY(!entries[0].snapshot->named());
        QCOMPARE(entries[1].snapshot->name, QStringLiteral("Gig"));
        QVERIFY(!entries[2].snapshot->named());
    }

    void unreadableFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const SnapshotFile::ReadResult r = SnapshotFile::read(file);
        QVERIFY(!r.snapshot);
        QCOMPARE(r.reason, reason);
    }

    // A Request's answer is kept under the pedal's serial number and reads
    // back as the same 82 values.
    void requestKeepsTheAnswer() {
        EditorFixture f;
        f.connect();
        f.request();
        const QStringList files = filesIn(snapshotFolder(f.documents.path()));
        QCOMPARE(files.size(), 1);
        const SnapshotFile::ReadResult r =
            SnapshotFile::read(readFile(snapshotFolder(f.documents.path()) + "/" + files[0]));
        QVERIFY(r.snapshot);
        QCOMPARE(r.snapshot->values, answerOf(f.pedal()));
        QCOMPARE(r.snapshot->values, parseValues(FactoryValues));
        QCOMPARE(r.snapshot->serialNumber, Serial);
        QVERIFY(qAbs(r.snapshot->time.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        QCOMPARE(files[0], r.snapshot->time.toString("yyyyMMdd-HHmmss-zzz") + ".txt");
    }

    // The same answer again is not kept twice; a different one is.
    void equalAnswersGiveOneFile() {
        EditorFixture f;
        f.connect();
        f.request();
        f.request();
        const QString folder = snapshotFolder(f.documents.path());
        QCOMPARE(filesIn(folder).size(), 1);
        f.pedal().firmware().settings().tuning = 3;
        f.request();
        QCOMPARE(filesIn(folder).size(), 2);
        f.request();
        QCOMPARE(filesIn(folder).size(), 2);
        QCOMPARE(f.editor->snapshots().newest(Serial)->values, answerOf(f.pedal()));
    }

    // The newest hundred are kept: the 101st removes the oldest.
    void theHundredAndFirstRemovesTheOldest() {
        LibraryFixture l;
        for (int n = 0; n < 100; ++n) {
            l.snapshots.keep(Serial, numbered(n));
        }
        const QStringList hundred = filesIn(l.folder());
        QCOMPARE(hundred.size(), 100);
        QCOMPARE(hundred.first(), QStringLiteral("20261212-200001-000.txt"));
        l.snapshots.keep(Serial, numbered(100));
        const QStringList after = filesIn(l.folder());
        QCOMPARE(after.size(), 100);
        QCOMPARE(after.first(), hundred.at(1));
        QCOMPARE(after.last(), QStringLiteral("20261212-200141-000.txt"));
        QCOMPARE(l.snapshots.newest(Serial)->values, numbered(100));
        QVERIFY(l.lines.lines.isEmpty());
    }

    // Named snapshots never go and do not count: with two kept by name
    // among the first, a hundred and one answers later the hundred newest
    // unnamed ones are there, and both named ones with their notes.
    void namedSnapshotsOutliveTheHundred() {
        LibraryFixture l;
        QString error;
        l.snapshots.keep(Serial, numbered(0));
        // The answer just kept takes the name: one file for it.
        const QString first = l.snapshots.keepNamed(Serial, numbered(0), "First", "clean", &error);
        QCOMPARE(first, QStringLiteral("20261212-200001-000.txt"));
        QCOMPARE(filesIn(l.folder()), QStringList{first});
        // The same answer again, the newest already named: a file of its own.
        const QString again = l.snapshots.keepNamed(Serial, numbered(0), "Again", "", &error);
        QCOMPARE(again, QStringLiteral("20261212-200002-000.txt"));
        for (int n = 1; n <= 101; ++n) {
            l.snapshots.keep(Serial, numbered(n));
        }
        const std::vector<Snapshots::Entry> entries = l.snapshots.list(Serial);
        QCOMPARE(entries.size(), size_t(102));
        QCOMPARE(entries[0].snapshot->values, numbered(101));
        QCOMPARE(entries[99].snapshot->values, numbered(2));
        QCOMPARE(entries[100].fileName, again);
        QCOMPARE(entries[100].snapshot->name, QStringLiteral("Again"));
        QCOMPARE(entries[101].fileName, first);
        QCOMPARE(entries[101].snapshot->name, QStringLiteral("First"));
        QCOMPARE(entries[101].snapshot->note, QStringLiteral("clean"));
        QVERIFY(l.lines.lines.isEmpty());
    }

    // Renaming and editing the note rewrite the file with its values and
    // time as they were; a blank name is refused and changes nothing.
    void describeRenamesAndNotes() {
        LibraryFixture l;
        QString error;
        const QString file = l.snapshots.keepNamed(Serial, numbered(3), "Gig", "", &error);
        QVERIFY2(!file.isEmpty(), qPrintable(error));
        const QByteArray before = readFile(l.folder() + "/" + file);
        QVERIFY(l.snapshots.describe(Serial, file, "Rehearsal", "quieter", &error));
        const QByteArray after = readFile(l.folder() + "/" + file);
        QCOMPARE(after, before.left(before.indexOf("Name: ")) + "Name: Rehearsal\nNote: quieter\n");
        QVERIFY(l.snapshots.describe(Serial, file, "Rehearsal", "", &error));
        QCOMPARE(readFile(l.folder() + "/" + file),
                 before.left(before.indexOf("Name: ")) + "Name: Rehearsal\n");
        const QByteArray kept = readFile(l.folder() + "/" + file);
        QVERIFY(!l.snapshots.describe(Serial, file, " \t ", "note", &error));
        QCOMPARE(error, QStringLiteral("a snapshot kept by name needs a name"));
        QVERIFY(!l.snapshots.describe(Serial, "20991231-000000-000.txt", "X", "", &error));
        QCOMPARE(error, QStringLiteral("20991231-000000-000.txt is no longer there"));
        QCOMPARE(readFile(l.folder() + "/" + file), kept);
        QCOMPARE(filesIn(l.folder()), QStringList{file});
        QVERIFY(l.snapshots.keepNamed(Serial, numbered(4), "", "a note", &error).isEmpty());
        QCOMPARE(error, QStringLiteral("a snapshot kept by name needs a name"));
        QCOMPARE(filesIn(l.folder()), QStringList{file});
    }

    // Files the editor cannot read neither count towards the hundred nor
    // go: here three of an answer of 83 values, newer than every good one.
    void unreadableFilesNeitherCountNorGo() {
        LibraryFixture l;
        for (int n = 0; n < 100; ++n) {
            l.snapshots.keep(Serial, numbered(n));
        }
        const QStringList unreadable{"20300101-000000-000.txt", "20300101-000001-000.txt",
                                     "20300101-000002-000.txt"};
        for (const QString& name : unreadable) {
            writeFile(l.folder() + "/" + name, QByteArray(FactoryFile).replace("0 0\n", "0 0 0\n"));
        }
        const QStringList before = filesIn(l.folder());
        QCOMPARE(before.size(), 103);
        l.snapshots.keep(Serial, numbered(100));
        const QStringList after = filesIn(l.folder());
        QCOMPARE(after.size(), 103);
        QVERIFY(!after.contains(before.first()));
        QCOMPARE(after.mid(0, 99), before.mid(1, 99));
        QCOMPARE(after.mid(100), unreadable);
        int readable = 0;
        for (const Snapshots::Entry& e : l.snapshots.list(Serial)) {
            readable += e.snapshot ? 1 : 0;
        }
        QCOMPARE(readable, 100);
        QCOMPARE(l.snapshots.newest(Serial)->values, numbered(100));
        QVERIFY(l.lines.lines.isEmpty());
    }

    // An answer longer than 82 values is kept by its first 82, as a file
    // that reads back; the same answer again writes no second file. A
    // shorter one is not kept.
    void answerLength_data() {
        QTest::addColumn<int>("extra"); // values beyond the 82; negative: fewer
        QTest::addColumn<int>("files");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("82") << 0 << 1 << QStringList{};
        QTest::newRow("83") << 1 << 1 << QStringList{};
        QTest::newRow("100") << 18 << 1 << QStringList{};
        QTest::newRow("81") << -1 << 0
                            << QStringList{
                                   "Snapshot not kept: the answer holds 81 values, 82 expected",
                                   "Snapshot not kept: the answer holds 81 values, 82 expected"};
    }
    void answerLength() {
        QFETCH(int, extra);
        QFETCH(int, files);
        QFETCH(QStringList, logged);
        LibraryFixture l;
        std::vector<std::uint8_t> answer = numbered(7);
        answer.resize(answer.size() + extra, std::uint8_t(9));
        l.snapshots.keep(Serial, answer);
        l.snapshots.keep(Serial, answer);
        QCOMPARE(filesIn(l.folder()).size(), files);
        QCOMPARE(l.lines.lines, logged);
        if (files > 0) {
            const std::vector<Snapshots::Entry> entries = l.snapshots.list(Serial);
            QVERIFY2(entries[0].snapshot, qPrintable(entries[0].reason));
            QCOMPARE(entries[0].snapshot->values, numbered(7));
            QCOMPARE(l.snapshots.reported(), numbered(7));
        }
    }

    // A Request whose answer holds more than 82 values keeps a snapshot that
    // reads back, once, and the newest-hundred rule still finds it.
    void requestOfALongerAnswer() {
        EditorFixture f;
        f.connect();
        QByteArray values = f.pedal().firmware().deviceInfoValues();
        const QByteArray own = values;
        values.append(QByteArray(6, char(5)));
        f.pedal().setGarbage(PedalFirmware::encodeValues(values));
        f.request();
        f.request();
        const QString folder = snapshotFolder(f.documents.path());
        QCOMPARE(filesIn(folder).size(), 1);
        const SnapshotFile::ReadResult r =
            SnapshotFile::read(readFile(folder + "/" + filesIn(folder)[0]));
        QVERIFY2(r.snapshot, qPrintable(r.reason));
        QCOMPARE(r.snapshot->values, parseValues(FactoryValues));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.snapshot->values.data()), 82), own);
        QCOMPARE(f.log->lines.filter("Snapshot not kept"), QStringList{});
    }

    // Two different answers in one millisecond get a file each.
    void sameTimeGetsTheNextName() {
        QTemporaryDir docs;
        Folders folders(docs.path());
        DiagnosticLog log;
        const QDateTime at(QDate(2026, 12, 12), QTime(20, 0), Qt::UTC);
        Snapshots snapshots(folders, log, [at] { return at; });
        snapshots.keep(Serial, numbered(1));
        snapshots.keep(Serial, numbered(2));
        QCOMPARE(filesIn(snapshotFolder(docs.path())),
                 (QStringList{"20261212-200000-000.txt", "20261212-200000-001.txt"}));
        QCOMPARE(snapshots.newest(Serial)->values, numbered(2));
    }

    // A folder that cannot be made costs one log line; the Request still
    // reads, shows and enables as it does.
    void unwritableFolderCostsOneLogLine() {
        EditorFixture f;
        const QString product = f.documents.path() + "/KORVA/Tarnwick ZQ7";
        writeFile(product + "/Snapshots", "not a folder");
        f.connect();
        f.log->lines.clear();
        f.request();
        const QStringList notKept = f.log->lines.filter("Snapshot not kept");
        QCOMPARE(notKept.size(), 1);
        QVERIFY2(notKept[0].startsWith("Snapshot not kept: the folder "), qPrintable(notKept[0]));
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.main().lblFirmwareVersion->text(), QStringLiteral("Firmware Version: 07"));
        QVERIFY(f.main().btnSaveParameters->isEnabled());
    }

    // A file that cannot be written costs one log line too; a name taken
    // by something else moves the snapshot to the next free name.
    void unwritableFileCostsOneLogLine() {
        LibraryFixture l;
        QVERIFY(QDir().mkpath(l.folder() + "/20261212-200001-000.txt"));
        l.snapshots.keep(Serial, numbered(1));
        QCOMPARE(l.lines.lines.size(), 0);
        QVERIFY(QFile::exists(l.folder() + "/20261212-200001-001.txt"));
        // No file can be made there, whoever runs the test.
        QVERIFY(QDir(l.folder()).removeRecursively());
        QVERIFY(QFile::link(QStringLiteral("/proc/self/fdinfo"), l.folder()));
        l.snapshots.keep(Serial, numbered(2));
        QCOMPARE(l.lines.lines.size(), 1);
        QVERIFY2(l.lines.lines[0].startsWith("Snapshot not kept: "), qPrintable(l.lines.lines[0]));
        QVERIFY2(l.lines.lines[0].contains("20261212-200002-000.txt"),
                 qPrintable(l.lines.lines[0]));
    }

    // The list shows every file of the pedal, newest first; those that
    // cannot be used carry their reason and no values.
    void listNamesUnreadableFiles() {
        LibraryFixture l;
        l.snapshots.keep(Serial, numbered(1));
        QVERIFY(QDir().mkpath(l.folder()));
        writeFile(l.folder() + "/20300101-000000-000.txt", QByteArray());
        writeFile(l.folder() + "/20300101-000001-000.txt",
                  QByteArray(FactoryFile).replace("TZ7A0001", "TZ7A0002"));
        writeFile(l.folder() + "/20300101-000002-000.txt", FactoryFile.left(40));
        const std::vector<Snapshots::Entry> entries = l.snapshots.list(Serial);
        QCOMPARE(entries.size(), size_t(4));
        QCOMPARE(entries[0].fileName, QStringLiteral("20300101-000002-000.txt"));
        QVERIFY(!entries[0].snapshot);
        QCOMPARE(entries[0].reason, QStringLiteral("the file ends early or line 2 is not "
                                                   "\"Serial number:...\""));
        QCOMPARE(entries[1].reason, QStringLiteral("it belongs to another pedal"));
        QVERIFY(!entries[1].snapshot);
        QCOMPARE(entries[2].reason, QStringLiteral("the file is empty"));
        QVERIFY(entries[3].snapshot);
        QVERIFY(entries[3].reason.isEmpty());
        // The newest that can be used is the one compared with.
        QCOMPARE(l.snapshots.newest(Serial)->values, numbered(1));
        l.snapshots.keep(Serial, numbered(1));
        QCOMPARE(filesIn(l.folder()).size(), 4);
    }
};

QTEST_MAIN(TestSnapshots)
#include "test_snapshots.moc"
