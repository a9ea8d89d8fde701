#include "TestZip.h"
#include "app/Folders.h"
#include "library/Favourites.h"
#include "library/PresetBundle.h"
#include "library/PresetImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A preset as the editor writes it: a byte order mark, fifteen values of
// eight digits, CR between them.
QByteArray presetBytes(quint32 dry, const char* lineEnd = "\r") {
    QStringList lines{QStringLiteral("%1").arg(dry, 8, 16, QLatin1Char('0')).toUpper()};
    for (int i = 1; i < 15; ++i) {
        lines << QStringLiteral("0000000%1").arg(i % 10);
    }
    return "\xEF\xBB\xBF" + lines.join(QString::fromLatin1(lineEnd)).toLatin1();
}

const QByteArray Malformed = "00400000\rnot hex!\r";

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file under a folder, "name=bytes-size" sorted, sub-folders with
// their path: what an import may and may not have touched.
QStringList contents(const QString& folder) {
    QStringList out;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                       QDir::NoDotAndDotDot | QDir::System,
                                                   QDir::Name)) {
        if (info.isDir()) {
            for (const QString& inner : contents(info.absoluteFilePath())) {
                out << info.fileName() + "/" + inner;
            }
        } else {
            out << QStringLiteral("%1=%2").arg(info.fileName()).arg(info.size());
        }
    }
    return out;
}

// A folder of presets to send, and one to receive, side by side in one
// temporary folder, so that anything written beside them shows.
struct Folders2 {
    QTemporaryDir root;
    QString from() const { return root.filePath("from"); }
    QString into() const { return root.filePath("into"); }
    Folders2() {
        QDir().mkpath(from());
        QDir().mkpath(into());
    }
    QString bundle(const QString& name = "bundle.zip") const { return root.filePath(name); }
    // Imports the bundle into `into`.
    PresetImport import(const QString& bundle) const {
        PresetImport importer(into());
        importer.addBundle(bundle);
        return importer;
    }
};

QStringList names(const PresetImport& import) {
    QStringList out;
    for (const auto& i : import.imported()) {
        out << i.from + " -> " + i.name;
    }
    for (const auto& s : import.skipped()) {
        out << s.name + ": " + s.reason;
    }
    return out;
}

} // namespace

class TestPresetBundle : public QObject {
    Q_OBJECT
private slots:
    // Export then import gives the same files, byte for byte: under their
    // names in an empty folder, beside the originals with " (2)", " (3)"
    // in the same folder, nothing overwritten.
    void exportThenImport_data() {
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        const QStringList plain{"Clean lf.txt", "Süß.txt", "Warm.txt"};
        QTest::newRow("into an empty folder")
            << false << plain << QStringList{"Clean lf (2).txt", "Süß (2).txt", "Warm (2).txt"};
        QTest::newRow("into the same folder")
            << true << QStringList{"Clean lf (2).txt", "Süß (2).txt", "Warm (2).txt"}
            << QStringList{"Clean lf (3).txt", "Süß (3).txt", "Warm (3).txt"};
    }
    void exportThenImport() {
        QFETCH(bool, sameFolder);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        Folders2 f;
        const QMap<QString, QByteArray> files{{"Warm.txt", presetBytes(0x400000)},
                                              {"Clean lf.txt", presetBytes(0x7FE000, "\n")},
                                              {"Süß.txt", presetBytes(0x2000, "\r\n")}};
        QStringList paths;
        for (auto it = files.begin(); it != files.end(); ++it) {
            writeFile(QDir(f.from()).filePath(it.key()), it.value());
            paths << QDir(f.from()).filePath(it.key());
        }
        QString error;
        QVERIFY2(PresetBundle::write(f.bundle(), paths, &error), qPrintable(error));
        const QString target = sameFolder ? f.from() : f.into();
        // Twice: the second import finds every name taken.
        for (const QStringList& expected : {first, second}) {
            PresetImport import(target);
            import.addBundle(f.bundle());
            QVERIFY(import.skipped().isEmpty());
            QVERIFY(import.refused().isEmpty());
            QStringList written;
            for (const auto& i : import.imported()) {
                written << i.name;
                // The bytes come back as they went, whatever their line ends.
                const QString original = i.from;
                QCOMPARE(readFile(QDir(target).filePath(i.name)), files.value(original));
            }
            written.sort();
            QCOMPARE(written, expected);
        }
        // The originals are as they were, and nothing else was written.
        for (auto it = files.begin(); it != files.end(); ++it) {
            QCOMPARE(readFile(QDir(f.from()).filePath(it.key())), it.value());
        }
        QCOMPARE(contents(f.root.path()).size(), 3 + 6 + 1);
    }

    // The bundle is a plain zip another reader takes: one entry per file,
    // named by the file, its bytes as they are; a name met twice (the same
    // name in two folders) gets " (2)"; nothing after the zip's end.
    void bundleHoldsTheFilesAsTheyAre() {
        Folders2 f;
        writeFile(f.from() + "/Warm.txt", presetBytes(0x400000));
        writeFile(f.from() + "/sub/Warm.txt", presetBytes(0x7FE000));
        writeFile(f.from() + "/notes", "any bytes\r\n");
        QString error;
        QVERIFY(PresetBundle::write(
            f.bundle(), {f.from() + "/Warm.txt", f.from() + "/sub/Warm.txt", f.from() + "/notes"},
            &error));
        const QList<TestZip::Entry> entries = TestZip::read(f.bundle());
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].name, QStringLiteral("Warm.txt"));
        QCOMPARE(entries[0].bytes, presetBytes(0x400000));
        QCOMPARE(entries[1].name, QStringLiteral("Warm (2).txt"));
        QCOMPARE(entries[1].bytes, presetBytes(0x7FE000));
        QCOMPARE(entries[2].name, QStringLiteral("notes"));
        QCOMPARE(entries[2].bytes, QByteArray("any bytes\r\n"));
        const QByteArray zip = readFile(f.bundle());
        QVERIFY(zip.startsWith("PK\x03\x04"));
        // The end record (22 bytes without a comment) closes the file.
        QCOMPARE(zip.right(22).left(4), QByteArray("PK\x05\x06"));
    }

    // A bundle written over an existing file replaces it only when whole;
    // one that cannot be written says why and leaves the old file.
    void exportFailureLeavesTheOldFile() {
        Folders2 f;
        writeFile(f.bundle(), "old bundle");
        QString error;
        QVERIFY(!PresetBundle::write(f.bundle(), {f.from() + "/missing.txt"}, &error));
        QVERIFY(error.startsWith("missing.txt: "));
        QCOMPARE(readFile(f.bundle()), QByteArray("old bundle"));
        QVERIFY(!PresetBundle::write(f.root.filePath("no/such/folder/b.zip"), {}, &error));
        QVERIFY(!error.isEmpty());
    }

    // A good preset, a malformed one, a name that is taken and entries too
    // large: the good ones come in, the others are listed with their
    // reasons, and nothing in the folder is overwritten.
    void mixedBundle() {
        Folders2 f;
        writeFile(f.into() + "/Taken.txt", "my own bytes");
        QVERIFY(TestZip::write(f.bundle(),
                               {{"Good.txt", presetBytes(0x400000)},
                                {"Bad.txt", Malformed},
                                {"Taken.txt", presetBytes(0x2000)},
                                {"Huge.txt", QByteArray(PresetBundle::LargestEntry + 1, '0')},
                                {"Short.txt", presetBytes(0x400000).left(50)}}));
        const PresetImport import = f.import(f.bundle());
        QCOMPARE(names(import),
                 (QStringList{"Good.txt -> Good.txt", "Taken.txt -> Taken (2).txt",
                              "Bad.txt: not a preset: line 2 is not eight hexadecimal digits",
                              "Huge.txt: refused: it holds 1048577 bytes, more than the 1 MiB "
                              "(1048576 bytes) an entry may hold",
                              "Short.txt: not a preset: line 6 is not eight hexadecimal digits"}));
        QCOMPARE(readFile(f.into() + "/Taken.txt"), QByteArray("my own bytes"));
        QCOMPARE(readFile(f.into() + "/Taken (2).txt"), presetBytes(0x2000));
        QCOMPARE(contents(f.into()),
                 (QStringList{"Good.txt=137", "Taken (2).txt=137", "Taken.txt=12"}));
        QCOMPARE(import.summary(),
                 "Imported 2 presets into " + QDir::toNativeSeparators(f.into()) +
                     ":\n"
                     "Good.txt\n"
                     "Taken.txt as Taken (2).txt\n"
                     "Skipped 3:\n"
                     "Bad.txt: not a preset: line 2 is not eight hexadecimal digits\n"
                     "Huge.txt: refused: it holds 1048577 bytes, more than the 1 MiB (1048576 "
                     "bytes) an entry may hold\n"
                     "Short.txt: not a preset: line 6 is not eight hexadecimal digits");
    }

    // The limits: Load Preset's own (65,536 bytes) decides what is a
    // preset; the bundle's (1 MiB) what is read at all.
    void sizeLimits_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("65536: a preset with a long tail")
            << qsizetype(65536) << QStringLiteral("imported");
        QTest::newRow("65537") << qsizetype(65537)
                               << QStringLiteral("not a preset: it holds 65537 bytes");
        QTest::newRow("1048576") << qsizetype(1048576)
                                 << QStringLiteral("not a preset: it holds 1048576 bytes");
        QTest::newRow("1048577") << qsizetype(1048577)
                                 << QStringLiteral("refused: it holds 1048577 bytes, more than "
                                                   "the 1 MiB (1048576 bytes) an entry may hold");
    }
    void sizeLimits() {
        QFETCH(qsizetype, size);
        QFETCH(QString, outcome);
        // Fifteen good lines, then line ends up to the size.
        QByteArray bytes = presetBytes(0x400000);
        bytes += QByteArray(size - bytes.size(), '\r');
        Folders2 f;
        QVERIFY(TestZip::write(f.bundle(), {{"P.txt", bytes}}));
        const PresetImport import = f.import(f.bundle());
        QCOMPARE(names(import),
                 QStringList{outcome == "imported" ? "P.txt -> P.txt" : "P.txt: " + outcome});
        // A preset file dropped as it is meets the same limits.
        writeFile(f.from() + "/P.txt", bytes);
        PresetImport dropped(f.into());
        dropped.addPath(f.from() + "/P.txt");
        const QString fileOutcome =
            QString(outcome).replace("an entry may hold", "a preset file may hold");
        QCOMPARE(names(dropped), QStringList{fileOutcome == "imported" ? "P.txt -> P (2).txt"
                                                                       : "P.txt: " + fileOutcome});
    }

    // What is not a zip is refused whole with a clear message; nothing is
    // written.
    void notAZip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("a preset") << presetBytes(0x400000)
                                  << "b.zip is not a zip file (Unrecognized archive format).";
        QTest::newRow("empty") << QByteArray()
                               << "b.zip is not a zip file (Unrecognized archive format).";
        QTest::newRow("only a zip's first bytes")
            << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) << "b.zip cannot be read as a zip";
    }
    void notAZip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Folders2 f;
        writeFile(f.bundle("b.zip"), bytes);
        const PresetImport import = f.import(f.bundle("b.zip"));
        QVERIFY(import.imported().isEmpty());
        QVERIFY(import.skipped().isEmpty());
        QCOMPARE(import.refused().size(), 1);
        QVERIFY2(import.refused().first().startsWith(message),
                 qPrintable(import.refused().first()));
        QVERIFY(import.summary().endsWith("\nNo preset was imported."));
        QVERIFY(contents(f.into()).isEmpty());
    }

    // A zip cut short in its entries or before its directory is refused as
    // a whole, nothing half imported; one that lacks only the end of its
    // directory still holds every entry whole.
    void truncatedBundle_data() {
        QTest::addColumn<QByteArray>("cutBefore");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("refused");
        QTest::newRow("in the second entry") << QByteArray("PK\x03\x04") << 40 << true;
        QTest::newRow("before the directory") << QByteArray("PK\x01\x02") << 0 << true;
        QTest::newRow("in the end record") << QByteArray("PK\x05\x06") << 10 << false;
    }
    void truncatedBundle() {
        QFETCH(QByteArray, cutBefore);
        QFETCH(int, offset);
        QFETCH(bool, refused);
        Folders2 f;
        QVERIFY(TestZip::write(f.bundle(), {{"A.txt", presetBytes(1)}, {"B.txt", presetBytes(2)}}));
        const QByteArray zip = readFile(f.bundle());
        // The second local header, or the first of the others.
        const qsizetype at = zip.indexOf(cutBefore, cutBefore == "PK\x03\x04" ? 4 : 0);
        QVERIFY(at > 0);
        writeFile(f.bundle("cut.zip"), zip.left(at + offset));
        const PresetImport import = f.import(f.bundle("cut.zip"));
        if (refused) {
            QCOMPARE(import.refused().size(), 1);
            QVERIFY2(import.refused().first().startsWith("cut.zip "),
                     qPrintable(import.refused().first()));
            QVERIFY(contents(f.into()).isEmpty());
        } else {
            QCOMPARE(names(import), (QStringList{"A.txt -> A.txt", "B.txt -> B.txt"}));
            QCOMPARE(readFile(f.into() + "/B.txt"), presetBytes(2));
        }
    }

    // Names with paths: only the last part names the file, always inside
    // the folder; a name that leaves nothing is skipped.
    void entriesWithPaths_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("up one") << "../x.txt"
                                << "x.txt";
        QTest::newRow("up two") << "../../into/x.txt"
                                << "x.txt";
        QTest::newRow("absolute") << "/etc/x.txt"
                                  << "x.txt";
        QTest::newRow("absolute without .txt") << "/etc/cron.d/x"
                                               << "x.txt";
        QTest::newRow("sub-folders") << "Live/Lead/x.txt"
                                     << "x.txt";
        QTest::newRow("backslashes") << "..\\..\\x.txt"
                                     << "x.txt";
        QTest::newRow("drive") << "C:\\Windows\\x.txt"
                               << "x.txt";
        QTest::newRow("hidden") << "..x.txt"
                                << "x.txt";
        QTest::newRow("upper-case suffix") << "X.TXT"
                                           << "X.TXT";
        QTest::newRow("control character") << "a\nb.txt"
                                           << "a_b.txt";
        QTest::newRow("dot dot") << ".."
                                 << "skipped";
        QTest::newRow("only a suffix") << "sub/.txt"
                                       << "skipped";
    }
    void entriesWithPaths() {
        QFETCH(QString, entry);
        QFETCH(QString, outcome);
        Folders2 f;
        QVERIFY(TestZip::write(f.bundle(), {{entry, presetBytes(0x400000)}}));
        const PresetImport import = f.import(f.bundle());
        if (outcome == "skipped") {
            QCOMPARE(names(import),
                     QStringList{entry + ": its name leaves nothing to name a file"});
            QVERIFY(contents(f.into()).isEmpty());
        } else {
            QCOMPARE(contents(f.into()), QStringList{outcome + "=137"});
        }
        // Nothing beside the two folders and the bundle.
        QCOMPARE(
            QDir(f.root.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"bundle.zip", "from", "into"}));
        QVERIFY(contents(f.from()).isEmpty());
    }

    // A name the folder takes but its save file cannot (too long once the
    // save file's mark is added): skipped with the reason, no empty file
    // left behind.
    void presetThatCannotBeWritten() {
        Folders2 f;
        const QString name = QString(247, 'a') + ".txt";
        QVERIFY(TestZip::write(f.bundle(), {{name, presetBytes(4)}, {"Next.txt", presetBytes(5)}}));
        const PresetImport import = f.import(f.bundle());
        QCOMPARE(import.imported().size(), 1);
        QCOMPARE(import.skipped().size(), 1);
        QVERIFY2(import.skipped().first().reason.startsWith("not written: "),
                 qPrintable(import.skipped().first().reason));
        QCOMPARE(contents(f.into()), QStringList{"Next.txt=137"});
    }

    // Reading and writing bundles leave the thread's locale as they found it.
    void localeStaysAsItWas() {
        const locale_t before = uselocale(locale_t(nullptr));
        Folders2 f;
        writeFile(f.from() + "/Süß.txt", presetBytes(1));
        QString error;
        QVERIFY(PresetBundle::write(f.bundle(), {f.from() + "/Süß.txt"}, &error));
        QCOMPARE(uselocale(locale_t(nullptr)), before);
        const PresetImport import = f.import(f.bundle());
        QCOMPARE(names(import), QStringList{"Süß.txt -> Süß.txt"});
        QCOMPARE(uselocale(locale_t(nullptr)), before);
    }

    // Folders in a bundle are passed over, a link is no file.
    void foldersAndLinks() {
        Folders2 f;
        QVERIFY(TestZip::write(f.bundle(), {{"Live/", {}, AE_IFDIR},
                                            {"Live/Lead.txt", presetBytes(3)},
                                            {"passwd.txt", "/etc/passwd", AE_IFLNK}}));
        const PresetImport import = f.import(f.bundle());
        QCOMPARE(names(import),
                 (QStringList{"Live/Lead.txt -> Lead.txt", "passwd.txt: not a file"}));
        QCOMPARE(contents(f.into()), QStringList{"Lead.txt=137"});
    }

    // At most 1000 entries, folders counted: one more and the bundle is
    // refused before anything is written.
    void entryCount_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("1000") << 1000;
        QTest::newRow("1001") << 1001;
    }
    void entryCount() {
        QFETCH(int, count);
        Folders2 f;
        QList<TestZip::Entry> entries{{"First.txt", presetBytes(1)}};
        for (int i = 1; i < count - 1; ++i) {
            entries << TestZip::Entry{QStringLiteral("d%1/").arg(i), {}, AE_IFDIR};
        }
        entries << TestZip::Entry{"Last.txt", presetBytes(2)};
        QVERIFY(TestZip::write(f.bundle(), entries));
        QCOMPARE(TestZip::read(f.bundle()).size(), count);
        const PresetImport import = f.import(f.bundle());
        if (count <= 1000) {
            QCOMPARE(names(import),
                     (QStringList{"First.txt -> First.txt", "Last.txt -> Last.txt"}));
            QVERIFY(import.refused().isEmpty());
        } else {
            QCOMPARE(import.refused(),
                     QStringList{"bundle.zip holds more than 1000 entries, more than a bundle "
                                 "of presets may hold; nothing was imported."});
            QVERIFY(import.imported().isEmpty());
            QVERIFY(contents(f.into()).isEmpty());
        }
    }

    // Dropped files: presets and bundles side by side, told apart by what
    // they hold, a folder and a missing file listed.
    void droppedFiles() {
        Folders2 f;
        writeFile(f.from() + "/Lead.txt", presetBytes(5));
        writeFile(f.from() + "/notes.md", "# notes");
        QDir().mkpath(f.from() + "/Old");
        QVERIFY(TestZip::write(f.from() + "/shared.zip", {{"Pad.txt", presetBytes(6)}}));
        // A bundle under another name is still a bundle.
        QVERIFY(TestZip::write(f.from() + "/mailed.bin", {{"Lead.txt", presetBytes(7)}}));
        PresetImport import(f.into());
        for (const char* name :
             {"Lead.txt", "notes.md", "Old", "shared.zip", "mailed.bin", "gone.txt"}) {
            import.addPath(f.from() + "/" + name);
        }
        QStringList listed = names(import);
        QCOMPARE(
            listed.mid(0, 5),
            (QStringList{"Lead.txt -> Lead.txt", "Pad.txt -> Pad.txt", "Lead.txt -> Lead (2).txt",
                         "notes.md: not a preset: line 1 is not eight hexadecimal digits",
                         "Old: a folder: bring the presets in it, or a bundle"}));
        QVERIFY2(listed.value(5).startsWith("gone.txt: cannot be read: "),
                 qPrintable(listed.value(5)));
        QCOMPARE(readFile(f.into() + "/Lead (2).txt"), presetBytes(7));
    }

    // Stars: on and off, kept in a small file of the editor's folder by
    // the path from the maker folder, read again by a new list, moved with a
    // rename.
    void favourites() {
        QTemporaryDir documents;
        const Folders folders(documents.path());
        const QString warm = documents.filePath("KORVA/tarnwick_zq7_folder/Preset/Warm.txt");
        const QString shot =
            documents.filePath("KORVA/Tarnwick ZQ7/Snapshots/TZ7A0001/20261212-203005-123.txt");
        const QString file = documents.filePath("KORVA/Tarnwick ZQ7/Favourites.txt");
        QString error;
        {
            Favourites stars(folders);
            QCOMPARE(stars.file(), file);
            QVERIFY(!stars.contains(warm));
            QVERIFY(stars.set(warm, true, &error));
            QVERIFY(stars.set(shot, true, &error));
            QVERIFY(stars.contains(warm));
            QCOMPARE(readFile(file), QByteArray("Tarnwick ZQ7/Snapshots/TZ7A0001/"
                                                "20261212-203005-123.txt\n"
                                                "tarnwick_zq7_folder/Preset/Warm.txt\n"));
        }
        Favourites stars(folders);
        QVERIFY(stars.contains(warm));
        QVERIFY(stars.contains(shot));
        const QString warmer = documents.filePath("KORVA/tarnwick_zq7_folder/Preset/Warmer.txt");
        QVERIFY(stars.renamed(warm, warmer, &error));
        QVERIFY(!stars.contains(warm));
        QVERIFY(stars.contains(warmer));
        // A file without a star gets none by a rename.
        QVERIFY(stars.renamed(documents.filePath("x.txt"), warm, &error));
        QVERIFY(!stars.contains(warm));
        QVERIFY(stars.set(shot, false, &error));
        QCOMPARE(readFile(file), QByteArray("tarnwick_zq7_folder/Preset/Warmer.txt\n"));
        QVERIFY(Favourites(folders).contains(warmer));
        QVERIFY(!Favourites(folders).contains(shot));

        // A list that cannot be written says so and stays as it was.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
        error.clear();
        QVERIFY(!stars.set(shot, true, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!stars.contains(shot));
        QVERIFY(stars.contains(warmer));
    }
};

QTEST_GUILESS_MAIN(TestPresetBundle)
#include "test_preset_bundle.moc"
