/*
 * Tests of the preset library window's sharing features: exporting selected presets to a zip
 * bundle, importing bundles by button or by drag and drop, favourite stars, and listing of nested
 * sub-folders. SharingFixture starts a connected editor with the effect's window open. Its trash
 * function moves a deleted file into a "trash" folder beside the documents. open() shows the
 * library from the File menu, and listed() flattens its tree into text lines that tests compare
 * whole. Each test writes preset files, opens the window, acts through buttons, rows or events,
 * then checks messages, the status label, files on disk and that nothing reached the pedal.
 * Passing the same documents folder to a later fixture lets a fresh editor see files and stars
 * left by an earlier one.
 */
#include "EditorFixture.h"
#include "LibraryFiles.h"
#include "TestZip.h"
#include "library/TformPresetLibrary.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The fifteen words of a second preset whose values differ from Warm's, so files written from the
// two can be told apart by their bytes.
const QList<quint32> Bright = {0x200000, 0x100000, 0x300000, 0, 0, 40, 3, 0x10000,
                               0,        30,       0x6A8000, 0, 0, 0,  0};

// An unreadable or absent file gives the marker text rather than an empty array, so a comparison
// against expected bytes cannot pass by accident.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Connected, the effect's window open; `documentsFolder` shared by a later
// fixture plays a fresh editor on the same files.
struct SharingFixture : EditorFixture {
    // Null until the constructor body has connected and opened the effect's window.
    TformPresetLibrary* library = nullptr;
    // The lambda is the trash function handed to the editor: it moves a file into docs()/trash
    // under its own name, ignores the message pointer and returns whether the rename worked. It
    // reads docs_, which is set only after the base class is built; this is fine because the
    // lambda runs only when a preset is deleted.
    explicit SharingFixture(const QString& documentsFolder = QString())
        : EditorFixture({}, documentsFolder, 0.0,
                        [this](const QString& path, QString*) {
                            // The rename fails if the target folder does not exist, so the folder
                            // is made first on every call.
                            QDir().mkpath(docs() + "/trash");
                            return QFile::rename(path,
                                                 docs() + "/trash/" + QFileInfo(path).fileName());
                        }),
          docs_(documentsFolder.isEmpty() ? documents.path() : documentsFolder) {
        connect();
        clickEffect();
        library = &editor->presetLibrary();
        // Writes made while connecting and opening are dropped, so a test sees only what the
        // library sends.
        pedal().clearWrites();
    }
    QString docs_;
    QString docs() { return docs_; }
    // The save and load folders have different names on disk. The library heads them "Save
    // Preset's folder" and "Load Preset's folder", and the snapshot folder as "Snapshots of
    // TZ7A0001".
    QString saveFolder() { return docs() + "/KORVA/tarnwick_zq7_folder/Preset"; }
    QString loadFolder() { return docs() + "/KORVA/Tarnwick ZQ7/Preset"; }
    QString snapshotFolder() { return docs() + "/KORVA/Tarnwick ZQ7/Snapshots/TZ7A0001"; }
    // Makes the folder, writes the bytes, and returns the absolute path that choose and itemOf are
    // later given. The file is closed and flushed when it goes out of scope after the path is
    // taken.
    QString write(const QString& folder, const QString& name, const QByteArray& bytes) {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return QFileInfo(f.fileName()).absoluteFilePath();
    }
    // Finds the menu item by its text; if no item matches, nothing opens and the visibility check
    // fails.
    void open() {
        for (QAction* a : main().menuFile->actions()) {
            if (a->text() == "Preset Library...") {
                a->trigger();
            }
        }
        QVERIFY(library->isVisible());
    }
    // Every row below the headings, indented by its depth, "name | note",
    // "*" before a starred one's name.
    QStringList listed() {
        QStringList out;
        for (QTreeWidgetItemIterator it(library->lstPresets); *it; ++it) {
            // Depth counts parents: headings are 0, their presets and folders 1, a sub-folder's
            // contents 2, and so on.
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) {
                ++depth;
            }
            if (depth == 0) {
                // Headings keep only the text before the first colon, so their changing counts do
                // not enter the comparison.
                out << (*it)->text(0).section(':', 0, 0);
                continue;
            }
            // A row counts as starred only if it has an icon and the tooltip "Favourite". For
            // example, a starred preset at depth 2 named Warm with no note becomes "    *Warm".
            const bool star = !(*it)->icon(0).isNull() && (*it)->toolTip(0) == "Favourite";
            out << QString(2 * depth, ' ') + (star ? "*" : "") + (*it)->text(0) +
                       ((*it)->text(2).isEmpty() ? "" : " | " + (*it)->text(2));
        }
        return out;
    }
    // Making a row current is what auditions a preset. The path is printed if no row has it.
    void choose(const QString& path) {
        QTreeWidgetItem* item = library->itemOf(path);
        QVERIFY2(item, qPrintable(path));
        library->lstPresets->setCurrentItem(item);
    }
    // Searches the whole tree for an exact text match and returns the first in tree order, or
    // null.
    QTreeWidgetItem* row(const QString& name) {
        const auto found =
            library->lstPresets->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Files dropped at the middle of a row, or below the rows.
    void drop(const QStringList& files, QTreeWidgetItem* onto = nullptr) {
        QList<QUrl> urls;
        for (const QString& file : files) {
            urls << QUrl::fromLocalFile(file);
        }
        auto* data = new QMimeData;
        data->setUrls(urls);
        QWidget* viewport = library->lstPresets->viewport();
        // A row is hit at its centre. Without a row, the point is two pixels above the viewport's
        // bottom, below the last row.
        const QPoint inList = onto ? library->lstPresets->visualItemRect(onto).center()
                                   : QPoint(viewport->width() / 2, viewport->height() - 2);
        // The events go to the library window, not the list, so the point is mapped from viewport
        // to window coordinates.
        const QPointF at = viewport->mapTo(library, inList);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(library, &enter);
        // The drop is only sent once the enter event has been accepted, as a real drag would
        // require.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(library, &dropped);
        QVERIFY(dropped.isAccepted());
        // The events do not own the mime data, so it is deleted here after both have been sent.
        delete data;
    }
};

} // namespace

class TestLibrarySharing : public QObject {
    Q_OBJECT
private slots:
    // The selected presets go out in one bundle and come back in beside
    // them, byte for byte, " (2)" then " (3)" where a name is taken;
    // nothing goes to the pedal.
    void exportThenImportInTheWindow() {
        SharingFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        const QString bright = f.write(f.saveFolder(), "Bright.txt", presetBytes(Bright));
        // Its second line is not hexadecimal, so it is listed with a note and left out of any
        // export.
        const QString broken = f.write(f.saveFolder(), "broken.txt", "00400000\rnot hex!\r");
        // Every '0' becomes '1', so Pad's bytes differ from Warm's and can be traced through the
        // bundle.
        const QString pad = f.write(f.loadFolder(), "Pad.txt", presetBytes(Warm).replace('0', '1'));
        f.open();
        // Nothing is selected yet, so there is nothing to export.
        QVERIFY(!f.library->btnExport->isEnabled());
        QCOMPARE(f.library->btnExport->text(), QStringLiteral("Export..."));
        QCOMPARE(f.library->btnImport->text(), QStringLiteral("Import..."));
        // Their own row, below the library's buttons and above the
        // differences.
        for (QPushButton* b :
             {f.library->btnExport, f.library->btnImport, f.library->btnFavourite}) {
            QVERIFY(b->isVisible());
            QVERIFY(b->y() > f.library->btnSaveCurrentAs->y());
            QVERIFY(b->geometry().bottom() < f.library->lstDifferences->y());
        }
        // A preset added to the selection, the current row unchanged.
        f.library->itemOf(bright)->setSelected(true);
        QVERIFY(f.library->btnExport->isEnabled());
        f.library->itemOf(bright)->setSelected(false);
        QVERIFY(!f.library->btnExport->isEnabled());
        f.choose(warm);
        // Four rows are selected, Warm being current, but the broken one is reported and left out,
        // giving 3.
        for (const QString& path : {bright, broken, pad}) {
            f.library->itemOf(path)->setSelected(true);
        }
        QVERIFY(f.library->btnExport->isEnabled());
        f.pedal().clearWrites();
        const QString bundle = f.docs() + "/shared.zip";
        // Typed without its extension.
        f.dialogs.fileNames.enqueue(f.docs() + "/shared");
        f.click(f.library->btnExport);
        // The dialog stub records each dialog as "title|starting folder" and each filter as
        // "description|extension".
        QCOMPARE(f.dialogs.fileDialogs, QStringList{"Export Presets|" + f.docs()});
        QCOMPARE(f.dialogs.fileFilters, QStringList{"Preset bundles (*.zip)|zip"});
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Exported 3 presets to " + QDir::toNativeSeparators(bundle) +
                             ".\nLeft out, not presets:\nbroken.txt: not a preset: line 2 is not "
                             "eight hexadecimal digits"});
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Exported 3 to shared.zip."));
        const QList<TestZip::Entry> entries = TestZip::read(bundle);
        QCOMPARE(entries.size(), 3);
        // The bundle's order is checked as Bright, Warm, then Pad from the load folder.
        QCOMPARE(entries[0].name, QStringLiteral("Bright.txt"));
        QCOMPARE(entries[1].name, QStringLiteral("Warm.txt"));
        QCOMPARE(entries[2].name, QStringLiteral("Pad.txt"));
        QCOMPARE(entries[2].bytes, readFile(pad));

        // In again, twice, into the current preset's folder.
        const QStringList expected[] = {
            {"Bright.txt as Bright (2).txt", "Warm.txt as Warm (2).txt", "Pad.txt"},
            {"Bright.txt as Bright (3).txt", "Warm.txt as Warm (3).txt", "Pad.txt as Pad (2).txt"}};
        // Imports go to the save folder, where Warm is current. The first pass renames Bright and
        // Warm to " (2)" but keeps Pad, which is new there. The second pass finds all three names
        // taken, giving " (3)" and "Pad (2)".
        for (const QStringList& lines : expected) {
            f.dialogs.messages.clear();
            f.dialogs.fileNames.enqueue(bundle);
            f.click(f.library->btnImport);
            QCOMPARE(f.dialogs.fileDialogs.last(), "Import Presets|" + f.docs());
            QCOMPARE(f.dialogs.fileFilters.last(), QStringLiteral("Preset bundles (*.zip)|zip"));
            QCOMPARE(f.dialogs.messages, QStringList{"Imported 3 presets into " +
                                                     QDir::toNativeSeparators(f.saveFolder()) +
                                                     ":\n" + lines.join('\n')});
            QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Imported 3, skipped 0."));
        }
        // The broken file stays listed with its reason, and the load folder still holds only the
        // original Pad.
        QCOMPARE(f.listed(),
                 (QStringList{"Save Preset's folder", "  Bright", "  Bright (2)", "  Bright (3)",
                              "  broken | Not loaded: not a preset: line 2 is not "
                              "eight hexadecimal digits",
                              "  Pad", "  Pad (2)", "  Warm", "  Warm (2)", "  Warm (3)",
                              "Load Preset's folder", "  Pad", "Snapshots of TZ7A0001"}));
        for (const char* name : {"Warm (2).txt", "Warm (3).txt"}) {
            QCOMPARE(readFile(QDir(f.saveFolder()).filePath(name)), presetBytes(Warm));
        }
        QCOMPARE(readFile(QDir(f.saveFolder()).filePath("Pad (2).txt")), readFile(pad));
        QCOMPARE(readFile(warm), presetBytes(Warm));
        // Exporting and importing only touch files; the pedal receives nothing.
        QVERIFY(f.pedal().writes().isEmpty());
    }

    // A bad bundle in the window: one box that says what it is, nothing
    // listed, nothing sent; a cancelled dialog does nothing.
    void importRefusesWhatIsNotABundle() {
        SharingFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.open();
        const QStringList before = f.listed();
        // No file name is queued, so the dialog counts as cancelled and no message appears.
        f.click(f.library->btnImport);
        QVERIFY(f.dialogs.messages.isEmpty());
        // A plain preset file offered as a bundle is refused with the archive reader's reason.
        f.dialogs.fileNames.enqueue(warm);
        f.click(f.library->btnImport);
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Warm.txt is not a zip file (Unrecognized archive format).\n"
                             "No preset was imported."});
        QCOMPARE(f.listed(), before);
        QVERIFY(f.pedal().writes().isEmpty());
    }

    // Files and bundles dropped onto the library come in as Import brings
    // them, told once; onto a sub-folder's row they go into it.
    void dropFilesAndABundle() {
        SharingFixture f;
        QDir().mkpath(f.saveFolder() + "/Live");
        const QString outside = f.docs() + "/mail";
        const QString lead = f.write(outside, "Lead.txt", presetBytes(Bright));
        const QString bundle = outside + "/from a friend.zip";
        QDir().mkpath(outside);
        // The bundle holds two presets and a text file that is not a preset.
        QVERIFY(TestZip::write(bundle, {{"Pad.txt", presetBytes(Warm)},
                                        {"Lead.txt", presetBytes(Warm)},
                                        {"notes.txt", "hello"}}));
        f.open();
        QVERIFY(f.library->acceptDrops());
        // Dropped below the rows, the files go to the save folder. The loose Lead comes first; the
        // bundle's Lead then finds the name taken and becomes Lead (2), and notes.txt is skipped.
        f.drop({lead, bundle});
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Imported 3 presets into " + QDir::toNativeSeparators(f.saveFolder()) +
                             ":\nLead.txt\nPad.txt\nLead.txt as Lead (2).txt\nSkipped 1:\n"
                             "notes.txt: not a preset: line 1 is not eight hexadecimal digits"});
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Imported 3, skipped 1."));
        // The contents show which Lead went where: the loose file held Bright, the bundle's held
        // Warm.
        QCOMPARE(readFile(f.saveFolder() + "/Lead.txt"), presetBytes(Bright));
        QCOMPARE(readFile(f.saveFolder() + "/Lead (2).txt"), presetBytes(Warm));

        f.dialogs.messages.clear();
        // Dropped onto the Live folder's row, the file goes into Live, where its name is still
        // free.
        f.drop({lead}, f.row("Live"));
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Imported 1 preset into " +
                             QDir::toNativeSeparators(f.saveFolder() + "/Live") + ":\nLead.txt"});
        QCOMPARE(f.listed().mid(0, 3),
                 (QStringList{"Save Preset's folder", "  Live | Folder", "    Lead"}));
        QVERIFY(f.pedal().writes().isEmpty());

        // What is not a local file is not taken.
        auto* data = new QMimeData;
        data->setUrls({QUrl("https://example.com/p.zip")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Marked refused before sending, so only the library itself could accept it.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(f.library, &enter);
        QVERIFY(!enter.isAccepted());
        delete data;
    }

    // A star on a preset and a snapshot: the list marks them, the
    // Favourites view lists only them, a rename through the library keeps
    // the star, and a fresh editor finds them starred.
    void favourites() {
        // The folder outlives each fixture, so the fixtures made later open the same files and
        // stars.
        QTemporaryDir documents;
        const QString shotTime = "2026-12-12T20:30:05.123Z";
        {
            SharingFixture f(documents.path());
            const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
            f.write(f.saveFolder(), "Bright.txt", presetBytes(Bright));
            const QString shot = f.write(f.snapshotFolder(), "20261212-203005-123.txt",
                                         snapshotBytes(shotTime, Warm));
            f.write(f.snapshotFolder(), "20261212-203006-000.txt",
                    snapshotBytes("2026-12-12T20:30:06.000Z", Bright));
            f.open();
            // The view is chosen beside the filter, before the sort.
            QVERIFY(f.library->cmbView->isVisible());
            QVERIFY(f.library->edtFilter->geometry().right() < f.library->cmbView->x());
            QVERIFY(f.library->cmbView->geometry().right() < f.library->cmbSort->x());
            QCOMPARE(f.library->cmbView->y(), f.library->cmbSort->y());
            QCOMPARE(f.library->cmbView->count(), 2);
            QCOMPARE(f.library->cmbView->itemText(0), QStringLiteral("All presets and snapshots"));
            QCOMPARE(f.library->cmbView->itemText(1), QStringLiteral("Favourites"));
            QVERIFY(!f.library->btnFavourite->isEnabled());
            f.choose(warm);
            QVERIFY(!f.library->btnFavourite->isChecked());
            f.click(f.library->btnFavourite);
            QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Warm is a favourite."));
            QVERIFY(f.library->btnFavourite->isChecked());
            f.choose(shot);
            QVERIFY(!f.library->btnFavourite->isChecked());
            f.click(f.library->btnFavourite);
            // The snapshot is named by its time in local time. The expectation is built the same
            // way, so it holds in any time zone.
            const QString shotName = QDateTime::fromString(shotTime, Qt::ISODateWithMs)
                                         .toLocalTime()
                                         .toString("yyyy-MM-dd HH:mm:ss");
            const QStringList all = f.listed();
            QCOMPARE(all.mid(0, 3), (QStringList{"Save Preset's folder", "  Bright", "  *Warm"}));
            // The snapshot sits directly under its heading at depth 1, starred, with a note
            // starting "Firmware".
            QCOMPARE(all.count("    *" + shotName), 0);
            QVERIFY(all.filter(QRegularExpression("^  \\*" + shotName + " \\| Firmware")).size() ==
                    1);
            f.library->cmbView->setCurrentIndex(1);
            // Five lines: the three headings, starred Warm under the save heading, and the
            // snapshot last.
            QCOMPARE(f.listed().size(), 5);
            QCOMPARE(f.listed().mid(0, 3),
                     (QStringList{"Save Preset's folder", "  *Warm", "Load Preset's folder"}));
            QVERIFY(f.listed()[4].startsWith("  *" + shotName));

            // Renamed in the library, in the Favourites view, it stays starred.
            f.library->itemOf(warm)->setText(0, "Warmer");
            QCOMPARE(f.listed().mid(0, 2), (QStringList{"Save Preset's folder", "  *Warmer"}));
            QVERIFY(f.dialogs.messages.isEmpty());
        }
        // A fresh editor on the same folder, after the first has been destroyed, still shows
        // Warmer starred.
        SharingFixture f(documents.path());
        f.open();
        const QString warmer = f.saveFolder() + "/Warmer.txt";
        QCOMPARE(f.listed().mid(0, 3),
                 (QStringList{"Save Preset's folder", "  Bright", "  *Warmer"}));
        f.library->cmbView->setCurrentIndex(1);
        QCOMPARE(f.listed().size(), 5);
        // Off again: gone from the view, and from the next editor's.
        f.choose(warmer);
        QVERIFY(f.library->btnFavourite->isChecked());
        f.click(f.library->btnFavourite);
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Warmer is no longer a favourite."));
        QCOMPARE(f.listed().mid(0, 2),
                 (QStringList{"Save Preset's folder", "Load Preset's folder"}));
        // Unstarring removes the row from the Favourites view, leaving no current row to star.
        QVERIFY(!f.library->btnFavourite->isEnabled());
        // A third editor sees Warmer unstarred, so removing the star lasted too.
        SharingFixture again(documents.path());
        again.open();
        QCOMPARE(again.listed().mid(0, 3),
                 (QStringList{"Save Preset's folder", "  Bright", "  Warmer"}));
    }

    // A starred preset moved to the trash leaves no star for a file of its
    // name made later; one renamed by another program loses its star.
    void starsOfFilesThatGo() {
        SharingFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        const QString bright = f.write(f.saveFolder(), "Bright.txt", presetBytes(Bright));
        f.open();
        for (const QString& path : {warm, bright}) {
            f.choose(path);
            f.click(f.library->btnFavourite);
        }
        QCOMPARE(f.listed().mid(0, 3),
                 (QStringList{"Save Preset's folder", "  *Bright", "  *Warm"}));
        f.choose(warm);
        // Delete goes through the fixture's trash function, so the file lands in docs/trash.
        f.click(f.library->btnDelete);
        QVERIFY(QFile::exists(f.docs() + "/trash/Warm.txt"));
        f.write(f.saveFolder(), "Warm.txt", presetBytes(Bright));
        QVERIFY(QFile::rename(bright, f.saveFolder() + "/Brighter.txt"));
        f.library->refresh();
        // The new Warm.txt at the old path, and Bright renamed outside the library then picked up
        // by refresh, both show unstarred.
        QCOMPARE(f.listed().mid(0, 3),
                 (QStringList{"Save Preset's folder", "  Brighter", "  Warm"}));
    }

    // Sub-folders show as folder rows under their folder, deeper ones
    // inside; their presets audition, rename and duplicate where they are.
    void subFolders() {
        QList<QByteArray> topWrites;
        {
            SharingFixture f;
            const QString lead = f.write(f.saveFolder(), "Lead.txt", presetBytes(Bright));
            f.open();
            f.choose(lead);
            // Writes sent when Lead is auditioned at the top level, kept to compare with the same
            // preset in a sub-folder.
            topWrites = f.pedal().writes();
        }
        QVERIFY(!topWrites.isEmpty());
        SharingFixture f;
        f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        const QString lead = f.write(f.saveFolder() + "/Live", "Lead.txt", presetBytes(Bright));
        f.write(f.saveFolder() + "/Live/Old", "Crunch.txt", presetBytes(Warm));
        QDir().mkpath(f.saveFolder() + "/Live/Empty");
        f.write(f.loadFolder() + "/Factory", "Clean.txt", presetBytes(Warm));
        f.open();
        // At each level folders come before presets, so Empty and Old precede Lead. An empty
        // folder is still listed.
        QCOMPARE(f.listed(),
                 (QStringList{"Save Preset's folder", "  Live | Folder", "    Empty | Folder",
                              "    Old | Folder", "      Crunch", "    Lead", "  Warm",
                              "Load Preset's folder", "  Factory | Folder", "    Clean",
                              "Snapshots of TZ7A0001"}));
        // A folder row plays nothing.
        f.library->lstPresets->setCurrentItem(f.row("Live"));
        QVERIFY(f.pedal().writes().isEmpty());
        f.choose(lead);
        // Auditioning sends the same writes whatever folder holds the preset.
        QCOMPARE(f.pedal().writes(), topWrites);
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Auditioning Lead"));

        f.library->itemOf(lead)->setText(0, "Lead 2");
        QVERIFY(QFile::exists(f.saveFolder() + "/Live/Lead 2.txt"));
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Renamed Lead.txt to Lead 2.txt."));
        // Duplicate works on the current preset, renamed just above, and puts the copy beside it
        // in Live.
        f.click(f.library->btnDuplicate);
        QCOMPARE(QDir(f.saveFolder() + "/Live").entryList(QDir::Files),
                 (QStringList{"Lead 2 copy.txt", "Lead 2.txt"}));

        // The filter keeps the folders that hold what it shows.
        f.library->edtFilter->setText("crunch");
        QCOMPARE(f.listed(),
                 (QStringList{"Save Preset's folder", "  Live | Folder", "    Old | Folder",
                              "      Crunch", "Load Preset's folder", "Snapshots of TZ7A0001"}));
    }

    // Eight levels of sub-folders are listed, a ninth is not.
    void deepestSubFolder() {
        SharingFixture f;
        QString folder = f.saveFolder();
        // Nine nested folders L1 to L9, each holding one preset P1 to P9.
        for (int level = 1; level <= 9; ++level) {
            folder += QStringLiteral("/L%1").arg(level);
            f.write(folder, QStringLiteral("P%1.txt").arg(level), presetBytes(Warm));
        }
        f.open();
        // A folder at depth k holds its preset at depth k + 1.
        const QStringList listed = f.listed();
        // L8 sits at depth 8, so 16 spaces, and its P8 at depth 9, so 18. Nothing from L9 appears.
        QVERIFY(listed.contains(QString(16, ' ') + "L8 | Folder"));
        QVERIFY(listed.contains(QString(18, ' ') + "P8"));
        QVERIFY(listed.filter("L9").isEmpty());
        QVERIFY(listed.filter("P9").isEmpty());
    }
};

QTEST_MAIN(TestLibrarySharing)
#include "test_library_sharing.moc"
