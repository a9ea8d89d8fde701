#include "EditorFixture.h"
#include "library/SnapshotFile.h"
#include "library/Snapshots.h"
#include "library/TformPresetLibrary.h"
#include "library/TformSnapshots.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

namespace {

const QString Serial = QStringLiteral("TZ7A0001");
const QString KeepText =
    QStringLiteral("The settings of TZ7A0001 were just read. Keep them as a snapshot named:");

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Connected, the built-in effect's window open and the pedal read once, so
// a Request sends nothing back; the wire and the log start empty.
struct NamedFixture : EditorFixture {
    TformPresetLibrary& library;
    TformSnapshots& window;

    explicit NamedFixture(bool connected = true)
        : library(editor->presetLibrary()), window(editor->snapshotsWindow()) {
        if (connected) {
            connect();
            clickEffect();
            request();
        }
        sim->clearWire();
        log->lines.clear();
    }

    QAction* fileItem(const QString& text) {
        for (QAction* a : main().menuFile->actions()) {
            if (a->text() == text) {
                return a;
            }
        }
        return nullptr;
    }
    QString folder() { return documents.filePath("KORVA/Tarnwick ZQ7/Snapshots/TZ7A0001"); }
    QStringList files() { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    // The library's snapshot rows: name | note column.
    QStringList libraryRows() {
        library.refresh();
        QStringList rows;
        QTreeWidget* list = library.lstPresets;
        QTreeWidgetItem* section = list->topLevelItem(list->topLevelItemCount() - 1);
        for (int i = 0; i < section->childCount(); ++i) {
            rows << section->child(i)->text(0) + " | " + section->child(i)->text(2);
        }
        return rows;
    }
    // The Restore Snapshot window's rows: firmware, algorithm, name and note.
    QStringList windowRows() {
        window.FillList();
        QStringList rows;
        for (int i = 0; i < window.lstSnapshots->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window.lstSnapshots->topLevelItem(i);
            rows << QStringList{item->text(1), item->text(2), item->text(4), item->text(5)}.join(
                " | ");
        }
        return rows;
    }
    QTreeWidgetItem* snapshotItem(int i) {
        QTreeWidget* list = library.lstPresets;
        return list->topLevelItem(list->topLevelItemCount() - 1)->child(i);
    }
    std::vector<std::uint8_t> numbered(int n) {
        const QByteArray v = pedal().firmware().deviceInfoValues();
        std::vector<std::uint8_t> values(v.begin(), v.end());
        values[40] = std::uint8_t(n);
        values[41] = std::uint8_t(n >> 8);
        return values;
    }
    QStringList writes() { return sim->wire().filter(QRegularExpression("^write ")); }
};

} // namespace

class TestNamedSnapshots : public QObject {
    Q_OBJECT
private slots:
    // The three items come after the library and before Quit, which ends
    // "File"; the items before them keep their places.
    void fileMenuItems() {
        NamedFixture f(false);
        QStringList texts;
        for (QAction* a : f.main().menuFile->actions()) {
            texts << a->text();
        }
        QCOMPARE(texts, (QStringList{"Load Preset", "Save Preset", "Restore Snapshot...",
                                     "Preset Library...", "Keep Snapshot As...", "Back Up Pedal...",
                                     "Restore From File...", "Quit"}));
        QCOMPARE(f.library.btnKeepSnapshotAs->text(), QStringLiteral("Keep Snapshot As..."));
        QCOMPARE(f.library.btnBackUpPedal->text(), QStringLiteral("Back Up Pedal..."));
        QCOMPARE(f.library.btnRestoreFromFile->text(), QStringLiteral("Restore From File..."));
    }

    // From the library and from "File" alike: the Request as its button
    // sends it, byte for byte, then the name and note; the answer just kept
    // takes them, so it is listed once, by name, in both lists.
    void keepAs_data() {
        QTest::addColumn<bool>("fromLibrary");
        QTest::newRow("library") << true;
        QTest::newRow("File menu") << false;
    }
    void keepAs() {
        QFETCH(bool, fromLibrary);
        NamedFixture f;
        f.request();
        const QStringList plainRequest = f.sim->wire();
        f.sim->clearWire();
        f.pedal().firmware().settings().tuning = 3;
        f.dialogs.namesAndNotes.enqueue({"Sunday gig", "more sub"});
        // Both lists open: they show the name as soon as it is kept.
        f.library.open();
        f.trigger(f.main().menuRestoreSnapshot);
        QVERIFY(f.window.isVisible());
        if (fromLibrary) {
            f.click(f.library.btnKeepSnapshotAs);
        } else {
            f.trigger(f.fileItem("Keep Snapshot As..."));
        }
        QCOMPARE(f.snapshotItem(0)->text(0), QStringLiteral("Sunday gig"));
        QCOMPARE(f.window.lstSnapshots->topLevelItem(0)->text(4), QStringLiteral("Sunday gig"));
        QCOMPARE(f.dialogs.nameEntries, QStringList{KeepText + "||"});
        const QStringList wire = f.sim->wire();
        QCOMPARE(wire.mid(0, 4), (QStringList{"purge 1", "purge 2", "write 0200", "pause 200"}));
        QCOMPARE(f.writes().mid(0, 1), QStringList{"write 0200"});
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.files().size(), 2);
        const QStringList rows = f.libraryRows();
        QCOMPARE(rows,
                 (QStringList{"Sunday gig | more sub \u2014 Firmware 07, algorithm 0008",
                              f.snapshotItem(1)->text(0) + " | Firmware 07, algorithm 0008"}));
        QCOMPARE(f.windowRows(),
                 (QStringList{"07 | 0008 | Sunday gig | more sub", "07 | 0008 |  | "}));
        QCOMPARE(f.main().statusLine->toolTip(), QStringLiteral("Snapshot kept as \"Sunday gig\""));
        const Snapshot kept = *f.editor->snapshots().newest(Serial);
        QCOMPARE(kept.values[20], std::uint8_t(3));
        QCOMPARE(kept.name, QStringLiteral("Sunday gig"));
        // The Request of "Keep Snapshot As" is the Request: the same calls.
        f.sim->clearWire();
        f.dialogs.namesAndNotes.enqueue({"Again", ""});
        f.trigger(f.fileItem("Keep Snapshot As..."));
        QCOMPARE(f.sim->wire(), plainRequest);
        // The newest already has a name: the same answer is kept again.
        QCOMPARE(f.files().size(), 3);
        QCOMPARE(f.libraryRows().mid(0, 2),
                 (QStringList{"Again | Firmware 07, algorithm 0008",
                              "Sunday gig | more sub \u2014 Firmware 07, algorithm 0008"}));
    }

    // Named snapshots stay in both lists when a hundred and one answers
    // later the newest-hundred rule has removed every older unnamed one.
    void namedOutliveTheHundred() {
        NamedFixture f;
        f.dialogs.namesAndNotes.enqueue({"Keeper", "the good one"});
        f.trigger(f.fileItem("Keep Snapshot As..."));
        QCOMPARE(f.files().size(), 1);
        for (int n = 1; n <= 101; ++n) {
            f.editor->snapshots().keep(Serial, f.numbered(n));
        }
        QCOMPARE(f.files().size(), 101);
        const QStringList library = f.libraryRows();
        QCOMPARE(library.size(), 101);
        QCOMPARE(library.last(), QStringLiteral("Keeper | the good one \u2014 Firmware 07, "
                                                "algorithm 0008"));
        const QStringList window = f.windowRows();
        QCOMPARE(window.size(), 101);
        QCOMPARE(window.last(), QStringLiteral("07 | 0008 | Keeper | the good one"));
        QCOMPARE(f.editor->snapshots().list(Serial)[99].snapshot->values, f.numbered(2));
    }

    // Closing the box keeps no name (the Request's snapshot stays as any
    // Request's); a blank name is refused with a message.
    void noNameNoNamedSnapshot_data() {
        QTest::addColumn<QStringList>("given"); // empty: the box is closed
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("closed") << QStringList{} << QStringList{};
        QTest::newRow("blank name")
            << QStringList{"   ", "a note"}
            << QStringList{"The snapshot was not kept by name: a snapshot kept by name needs a "
                           "name"};
    }
    void noNameNoNamedSnapshot() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, messages);
        NamedFixture f;
        if (!given.isEmpty()) {
            f.dialogs.namesAndNotes.enqueue(given);
        }
        f.trigger(f.fileItem("Keep Snapshot As..."));
        QCOMPARE(f.dialogs.nameEntries.size(), 1);
        QCOMPARE(f.dialogs.messages, messages);
        QCOMPARE(f.files().size(), 1);
        QVERIFY(!f.editor->snapshots().newest(Serial)->named());
    }

    // Without a pedal to read nothing is asked and nothing sent.
    void needsAPedal_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("keep") << "Keep Snapshot As..."
                              << "Keep Snapshot As reads the pedal's settings with a Request: "
                                 "connect the pedal first. Nothing was sent.";
        QTest::newRow("back up") << "Back Up Pedal..."
                                 << "Back Up Pedal reads the pedal's settings with a Request: "
                                    "connect the pedal first. Nothing was sent.";
    }
    void needsAPedal() {
        QFETCH(QString, item);
        QFETCH(QString, message);
        NamedFixture f(false);
        f.trigger(f.fileItem(item));
        QCOMPARE(f.dialogs.messages, QStringList{message});
        QVERIFY(f.sim->wire().isEmpty());
        QVERIFY(f.dialogs.nameEntries.isEmpty());
        QVERIFY(f.dialogs.fileDialogs.isEmpty());
    }

    // In the library a named snapshot is renamed in place and its name and
    // note edited in their box; both lists follow, the file keeps its
    // values, and renaming back gives the first file again. An unnamed one
    // is neither renamed nor noted.
    void renameAndNote() {
        NamedFixture f;
        f.dialogs.namesAndNotes.enqueue({"Gig", ""});
        f.trigger(f.fileItem("Keep Snapshot As..."));
        const QString path = f.folder() + "/" + f.files().value(0);
        const QByteArray first = readFile(path);
        f.library.open();
        f.library.lstPresets->setCurrentItem(f.snapshotItem(0));
        QVERIFY(f.library.btnRename->isEnabled());
        QVERIFY(f.library.btnSnapshotNote->isEnabled());
        QVERIFY(f.snapshotItem(0)->flags() & Qt::ItemIsEditable);

        f.snapshotItem(0)->setText(0, "Rehearsal");
        QCOMPARE(f.library.lblStatus->text(),
                 QStringLiteral("Renamed the snapshot \"Gig\" to \"Rehearsal\"."));
        QCOMPARE(readFile(path), QByteArray(first).replace("Name: Gig", "Name: Rehearsal"));

        f.library.lstPresets->setCurrentItem(f.snapshotItem(0));
        f.dialogs.namesAndNotes.enqueue({"Rehearsal", "quieter"});
        f.click(f.library.btnSnapshotNote);
        const QString time = f.editor->snapshots().newest(Serial)->time.toLocalTime().toString(
            "yyyy-MM-dd HH:mm:ss");
        QCOMPARE(f.dialogs.nameEntries.last(),
                 "The name and note of the snapshot kept on " + time + ":|Rehearsal|");
        QCOMPARE(f.library.lblStatus->text(),
                 QStringLiteral("Saved the name and note of the snapshot \"Rehearsal\"."));
        QCOMPARE(f.libraryRows(),
                 QStringList{"Rehearsal | quieter \u2014 Firmware 07, algorithm 0008"});
        QCOMPARE(f.windowRows(), QStringList{"07 | 0008 | Rehearsal | quieter"});

        // A blank name is refused; the file stays.
        const QByteArray noted = readFile(path);
        f.snapshotItem(0)->setText(0, "  ");
        QCOMPARE(f.dialogs.messages,
                 QStringList{"The snapshot \"Rehearsal\" was not renamed: a snapshot kept by "
                             "name needs a name"});
        QCOMPARE(readFile(path), noted);
        QCOMPARE(f.snapshotItem(0)->text(0), QStringLiteral("Rehearsal"));

        // Back to the first name and no note: the first file, byte for byte.
        f.library.lstPresets->setCurrentItem(f.snapshotItem(0));
        f.dialogs.namesAndNotes.enqueue({"Gig", ""});
        f.click(f.library.btnSnapshotNote);
        QCOMPARE(readFile(path), first);
        QCOMPARE(f.files().size(), 1);
        // The filter finds it by its name.
        f.library.edtFilter->setText("gi");
        QCOMPARE(f.libraryRows(), QStringList{"Gig | Firmware 07, algorithm 0008"});
        f.library.edtFilter->clear();

        // An unnamed snapshot: neither.
        f.pedal().firmware().settings().tuning = 5;
        f.request();
        f.library.refresh();
        f.library.lstPresets->setCurrentItem(f.snapshotItem(0));
        QVERIFY(!f.editor->snapshots().newest(Serial)->named());
        QVERIFY(!f.library.btnRename->isEnabled());
        QVERIFY(!f.library.btnSnapshotNote->isEnabled());
        QVERIFY(!(f.snapshotItem(0)->flags() & Qt::ItemIsEditable));
    }
};

QTEST_MAIN(TestNamedSnapshots)
#include "test_named_snapshots.moc"
