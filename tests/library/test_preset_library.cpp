/*
 * Qt Test cases for the preset library window: how it lists the save folder, the load folder and
 * the pedal's snapshots; how it filters and sorts them; how choosing an entry auditions it on the
 * pedal; and how Save Current As, Rename, Duplicate, Delete and Differences behave. LibraryFixture
 * builds on EditorFixture. It connects unless told not to, opens the effect window, takes the
 * editor's library and clears the pedal's writes, so writes() holds only what a case itself
 * causes. Each case queues its answers in the fixture's dialogs before clicking, then compares the
 * dialogs' records, the files on disk, the tree read back as text and the pedal's writes.
 */
#include "EditorFixture.h"
#include "LibraryFiles.h"
#include "fx/TformFXsettings.h"
#include "library/TformPresetLibrary.h"
#include "widgets/AngleDial.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// How the library names a snapshot: its time where the user is.
QString shownTime(const QString& isoTime) {
    // Parses the ISO time with milliseconds, moves it to the machine's time zone and prints it to
    // the second, dropping the milliseconds. Snapshot names are compared against this, so the
    // cases pass in any zone: 20:30:05.123 UTC on a machine two hours ahead gives 22:30:05.
    return QDateTime::fromString(isoTime, Qt::ISODateWithMs)
        .toLocalTime()
        .toString("yyyy-MM-dd HH:mm:ss");
}

// Connected, the built-in effect's window open, the trash in the test's own
// folder; `trashRefuses` makes the trash refuse every file.
struct LibraryFixture : EditorFixture {
    // Set in the constructor body from the editor, which keeps ownership; the fixture only points
    // at it.
    TformPresetLibrary* library = nullptr;
    // Path last handed to the fixture's trash operation; it stays empty when nothing was trashed,
    // which several cases check to prove a delete did not happen.
    QString trashed;
    explicit LibraryFixture(bool connected = true)
        : EditorFixture({}, {}, 0.0, [this](const QString& path, QString* error) {
              if (trashRefuses) {
                  *error = QStringLiteral("the trash is full");
                  return false;
              }
              trashed = path;
              return QFile::rename(path, documents.filePath("trashed.txt"));
          }) {
        // LibraryFixture(false) leaves the pedal unconnected, for the snapshot listing and
        // no-pedal cases.
        if (connected) {
            connect();
        }
        clickEffect();
        library = &editor->presetLibrary();
        // Drops the writes made while connecting and opening the effect, so each case counts only
        // its own writes.
        pedal().clearWrites();
    }
    // Declared after the constructor but set by its default initializer before the body runs; a
    // case may set it any time before clicking Delete.
    bool trashRefuses = false;

    // The save and load folders are different paths, so a file written into one is listed only
    // under that folder's heading.
    QString saveFolder() { return documents.filePath("KORVA/tarnwick_zq7_folder/Preset"); }
    QString loadFolder() { return documents.filePath("KORVA/Tarnwick ZQ7/Preset"); }
    QString snapshotFolder() { return documents.filePath("KORVA/Tarnwick ZQ7/Snapshots/TZ7A0001"); }
    // The headings: what each folder holds and where it is, whole, with what
    // else they say after a dash.
    QString saveHeading() {
        // Native separators, so on Windows the expected heading uses backslashes, as the window
        // shows it.
        return "Save Preset's folder: " + QDir::toNativeSeparators(saveFolder());
    }
    QString loadHeading() {
        return "Load Preset's folder: " + QDir::toNativeSeparators(loadFolder());
    }
    QString snapshotHeading() {
        // Only the snapshot heading carries a note by default; folderThatCannotBeRead appends its
        // own note to the save heading instead.
        return "Snapshots of TZ7A0001: " + QDir::toNativeSeparators(snapshotFolder()) +
               " \u2014 Read-only";
    }
    // Creates the folder with its parents and writes the bytes unchecked. The QFile closes and
    // flushes when it leaves scope at the end of the call, so the file is complete before the
    // caller opens the library. The absolute path is returned because itemOf is looked up by it.
    QString write(const QString& folder, const QString& name, const QByteArray& bytes) {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return QFileInfo(f.fileName()).absoluteFilePath();
    }
    // Finds the File menu's entry by its visible text, so a renamed entry makes open() fail.
    QAction* libraryItem() {
        for (QAction* a : main().menuFile->actions()) {
            if (a->text() == "Preset Library...") {
                return a;
            }
        }
        return nullptr;
    }
    void open() { libraryItem()->trigger(); }
    // The names listed under each folder, "folder: name | note".
    QStringList listed() {
        // Reads the tree as lines: each heading, then its children indented two spaces, with
        // column 2's note after " | " when there is one. Column 1, the time, is left out. Hidden
        // items are not skipped here, so the filter cases pass only if the library leaves filtered
        // entries out of the tree.
        QStringList out;
        QTreeWidget* list = library->lstPresets;
        for (int s = 0; s < list->topLevelItemCount(); ++s) {
            QTreeWidgetItem* section = list->topLevelItem(s);
            out << section->text(0) + (section->text(2).isEmpty() ? "" : " | " + section->text(2));
            for (int i = 0; i < section->childCount(); ++i) {
                QTreeWidgetItem* item = section->child(i);
                out << "  " + item->text(0) +
                           (item->text(2).isEmpty() ? "" : " | " + item->text(2));
            }
        }
        return out;
    }
    void choose(const QString& path) {
        // A failing QVERIFY returns from choose only, so the case goes on and fails at its next
        // check.
        QTreeWidgetItem* item = library->itemOf(path);
        QVERIFY(item);
        // Making the item current is what a click or arrow key does, and that starts the audition.
        library->lstPresets->setCurrentItem(item);
    }
    // The bytes the simulated pedal received since the last clearWrites.
    QList<QByteArray> writes() { return pedal().writes(); }
    // Whether each of Rename, Duplicate, Delete and Differences can be used.
    QList<bool> actions() {
        return {library->btnRename->isEnabled(), library->btnDuplicate->isEnabled(),
                library->btnDelete->isEnabled(), library->btnDifferences->isEnabled()};
    }
    // One line per difference row: the value's name, the file's value and the window's value, as
    // in "Split|on|off".
    QStringList differenceRows() {
        QStringList rows;
        QTreeWidget* list = library->lstDifferences;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
        }
        return rows;
    }
};

} // namespace

// Each private slot is a separate case run in order by QTEST_MAIN. Each builds its own fixture, so
// no window or file carries over from one case to the next.
class TestPresetLibrary : public QObject {
    Q_OBJECT
private slots:
    // A new item after the described ones, which keep their places.
    void menuItem() {
        // Only the File menu's order and the library window's first state are checked here; no
        // pedal traffic is involved.
        LibraryFixture f;
        QStringList texts;
        for (QAction* a : f.main().menuFile->actions()) {
            texts << a->text();
        }
        // The two existing commands keep the first two places.
        QCOMPARE(texts.mid(0, 2), (QStringList{"Load Preset", "Save Preset"}));
        QCOMPARE(texts.count("Preset Library..."), 1);
        QVERIFY(texts.indexOf("Preset Library...") >= 2);
        // The window exists before the menu entry is used but stays hidden until then.
        QVERIFY(!f.library->isVisible());
        f.open();
        QVERIFY(f.library->isVisible());
        // Not modal, so the main window stays usable while the library is open.
        QVERIFY(!f.library->isModal());
        QCOMPARE(f.library->windowTitle(), QStringLiteral("Preset Library"));
        // Opening made both folders, as the preset commands do.
        QVERIFY(QDir(f.saveFolder()).exists());
        QVERIFY(QDir(f.loadFolder()).exists());
    }

    // Only .txt files are listed. A file that fails to read as a preset stays in the list with its
    // reason in the note column.
    void listsBothFoldersWithInvalidFilesAndTheirReasons() {
        LibraryFixture f;
        f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.write(f.saveFolder(), "broken.txt", "00400000\rnot hex!\r");
        f.write(f.saveFolder(), "notes.md", "not listed");
        f.write(f.loadFolder(), "Bright.txt", presetBytes(Warm));
        // A file this large is refused for its size, as its note says, whatever its contents.
        f.write(f.loadFolder(), "huge.txt", QByteArray(70000, '0'));
        f.open();
        // "broken" is listed before "Warm", so the name sort ignores case: by raw character codes
        // 'W' would come first. The snapshot heading stays even with no snapshots.
        QCOMPARE(f.listed(), (QStringList{f.saveHeading(),
                                          "  broken | Not loaded: not a preset: "
                                          "line 2 is not eight hexadecimal digits",
                                          "  Warm", f.loadHeading(), "  Bright",
                                          "  huge | Not loaded: not a preset: it holds 70000 bytes",
                                          f.snapshotHeading()}));
        // A file that is not a preset is never loaded.
        f.choose(QDir(f.saveFolder()).filePath("broken.txt"));
        // Choosing an unreadable file writes nothing to the pedal, leaves Dry at its starting 0
        // and reports only in the status line.
        QVERIFY(f.writes().isEmpty());
        QCOMPARE(f.editor->parameters().Dry.value, 0u);
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("broken is not loaded: not a preset: line 2 is not eight "
                                "hexadecimal digits"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Sorting uses the files' modification times, which are set by hand so the order does not
    // depend on how fast the files were written.
    void filterAndSort() {
        LibraryFixture f;
        const QString old = f.write(f.saveFolder(), "b old.txt", presetBytes(Warm));
        const QString young = f.write(f.saveFolder(), "a young.txt", presetBytes(Warm));
        f.write(f.saveFolder(), "c other.txt", presetBytes(Warm));
        QFile o(old);
        QVERIFY(o.open(QIODevice::ReadWrite));
        // "b old" is made two days old and "a young" one day old; "c other" keeps the time it was
        // written, so it is the newest.
        QVERIFY(o.setFileTime(QDateTime::currentDateTime().addDays(-2),
                              QFileDevice::FileModificationTime));
        o.close();
        QFile y(young);
        QVERIFY(y.open(QIODevice::ReadWrite));
        QVERIFY(y.setFileTime(QDateTime::currentDateTime().addDays(-1),
                              QFileDevice::FileModificationTime));
        y.close();
        f.open();
        // Sort index 0 is by name: a, b, c.
        QCOMPARE(f.listed().mid(1, 3), (QStringList{"  a young", "  b old", "  c other"}));
        f.library->cmbSort->setCurrentIndex(1);
        // Sort index 1 is newest first: c other (now), a young (one day), b old (two days).
        QCOMPARE(f.listed().mid(1, 3), (QStringList{"  c other", "  a young", "  b old"}));
        // "O" matches all three names without regard to case ("young", "old", "other"), and the
        // filter keeps the chosen sort order. The headings remain even when no files under them
        // match.
        f.library->edtFilter->setText("O");
        QCOMPARE(f.listed(), (QStringList{f.saveHeading(), "  c other", "  a young", "  b old",
                                          f.loadHeading(), f.snapshotHeading()}));
        f.library->edtFilter->setText("old");
        QCOMPARE(f.listed(),
                 (QStringList{f.saveHeading(), "  b old", f.loadHeading(), f.snapshotHeading()}));
    }

    // Selecting a preset sends exactly what "Load Preset" sends for the
    // same file, and the window shows the same.
    void auditionSendsWhatLoadPresetSends() {
        // The first fixture, in its own block, records what Load Preset sends. It is destroyed
        // before the second is built, so both start from the same state.
        QList<QByteArray> loaded;
        QStringList loadedLog;
        QList<int> loadedAngles;
        {
            LibraryFixture f;
            const QString file = f.write(f.loadFolder(), "Warm.txt", presetBytes(Warm));
            f.log->lines.clear();
            // Answers the file dialog that Load Preset opens with the preset just written.
            f.dialogs.fileNames.enqueue(file);
            f.main().menuLoadPreset->trigger();
            loaded = f.writes();
            loadedLog = f.log->lines;
            loadedAngles = {f.editor->fxSettings().dialInputLevel->angle(),
                            f.editor->fxSettings().dialDry->angle()};
        }
        // The reference itself is pinned: loading this preset sends four writes.
        QCOMPARE(loaded.size(), 4);
        LibraryFixture f;
        const QString file = f.write(f.loadFolder(), "Warm.txt", presetBytes(Warm));
        f.open();
        // Clearing the log after opening keeps the window's own log lines out of the comparison.
        f.log->lines.clear();
        // The arrow keys audition as the mouse does.
        f.library->lstPresets->setFocus();
        // The first key makes the save folder's heading current, the next
        // ones walk down to the load folder's first preset.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(f.library->lstPresets, Qt::Key_Down);
        }
        // On failure, the message shows the text of the item that did become current.
        QVERIFY2(f.library->lstPresets->currentItem() == f.library->itemOf(file),
                 qPrintable(f.library->lstPresets->currentItem()->text(0)));
        // Same writes, same log lines and same dial angles as the menu load.
        QCOMPARE(f.writes(), loaded);
        QCOMPARE(f.log->lines, loadedLog);
        QCOMPARE((QList<int>{f.editor->fxSettings().dialInputLevel->angle(),
                             f.editor->fxSettings().dialDry->angle()}),
                 loadedAngles);
        // No box for an audition.
        QVERIFY(f.dialogs.messages.isEmpty());
        // The audition is announced in the status line rather than in a box.
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Auditioning Warm"));
    }

    // The assigned lock holds as in "Load Preset".
    void auditionKeepsTheAssignedLock() {
        LibraryFixture f;
        // Marks InputLevel as assigned before the audition, as Load Preset would find it.
        f.editor->parameters().InputLevel.is_assigned = true;
        const QString file = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.open();
        f.choose(file);
        // The same single message Load Preset gives for an assigned parameter.
        QCOMPARE(
            f.dialogs.messages,
            QStringList{"This parameter is currently assigned and cannot be controlled from here"});
        // The expected value is 0x6A8000, and no write may begin with the bytes 01 00 0A.
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x6A8000u);
        for (const QByteArray& w : f.writes()) {
            QVERIFY(!w.startsWith(QByteArray::fromHex("01000A")));
        }
    }

    // A selection made while the pedal is still answering another command is refused and undone.
    void refusedWhileAnotherCommandWaits() {
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.open();
        // Slows the pedal's answers so the upload still waits for its answer when the timer below
        // fires 30 ms in.
        f.pedal().setAnswerDelay(150);
        // The timer fires while the click is still waiting inside the upload, so the choice
        // arrives mid-command.
        QTimer::singleShot(30, [&] { f.choose(warm); });
        f.click(f.main().btnUpload);
        const QString refusal =
            "The pedal is still answering another command. Please try again when it has finished.";
        QCOMPARE(f.dialogs.messages, QStringList{refusal});
        // The upload's two writes and nothing of the preset.
        QCOMPARE(f.writes().size(), 2);
        QCOMPARE(f.editor->parameters().Dry.value, 0u);
        QCOMPARE(f.editor->parameters().InputLevel.value, 0u);
        // -135 is the Dry dial's angle at the starting value 0, so the dial did not move.
        QCOMPARE(f.editor->fxSettings().dialDry->angle(), -135);
        // The selection is cleared, so choosing the same file again later is a new choice and
        // starts an audition.
        QCOMPARE(f.library->lstPresets->currentItem(), nullptr);
        // Afterwards it auditions.
        f.choose(warm);
        QVERIFY(f.writes().size() > 2);
        // Once the upload has finished, the same file auditions and Dry takes 0x400000.
        QCOMPARE(f.editor->parameters().Dry.value, 0x400000u);
    }

    // Save Current As asks for a name only and writes the records into the
    // save folder, as Save Preset does, selecting the new file without
    // loading it again.
    void saveCurrentAs() {
        LibraryFixture f;
        f.editor->parameters().Dry.value = 0x00400000;
        f.open();
        // The prompt's text followed by its buttons, joined by "|": Save, Browse... and Cancel.
        const QString asked = "Name of the preset, saved in " +
                              QDir::toNativeSeparators(f.saveFolder()) + ":|Save|Browse...|Cancel";
        // Button index 0 is Save.
        f.dialogs.textAnswers.enqueue(0);
        // The spaces around the name are trimmed, giving Mine.txt.
        f.dialogs.enteredTexts.enqueue(" Mine ");
        f.click(f.library->btnSaveCurrentAs);
        QCOMPARE(f.dialogs.textEntries, QStringList{asked});
        QVERIFY(f.dialogs.fileDialogs.isEmpty());
        const QString mine = QDir(f.saveFolder()).absoluteFilePath("Mine.txt");
        // Read afresh each time: a file is replaced whole.
        const auto contents = [&mine] {
            QFile file(mine);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray bytes = contents();
        // A UTF-8 byte order mark and then the records. The Dry value set above appears as the
        // first eight hex digits, as the reset to 0 further down confirms.
        QCOMPARE(bytes.size(), 137);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                                 "00400000\r00000000"));
        // The new file becomes current without sending anything, since the window already holds
        // its values.
        QCOMPARE(f.library->lstPresets->currentItem(), f.library->itemOf(mine));
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Saved Mine.txt"));
        QVERIFY(f.writes().isEmpty());

        // Cancelled or closed: nothing written.
        f.editor->parameters().Dry.value = 0;
        // No button answer is queued, so the prompt ends as closed and nothing is saved.
        f.dialogs.enteredTexts.enqueue("Other");
        f.click(f.library->btnSaveCurrentAs);
        QCOMPARE(QDir(f.saveFolder()).entryList(QDir::Files), QStringList{"Mine.txt"});

        // A name taken asks first; No keeps the file.
        f.dialogs.textAnswers.enqueue(0);
        f.dialogs.enteredTexts.enqueue("Mine");
        // The replace question is answered No, and the file keeps its bytes.
        f.dialogs.answers.enqueue(false);
        f.click(f.library->btnSaveCurrentAs);
        QCOMPARE(f.dialogs.confirmations,
                 QStringList{"There is already a preset named \"Mine.txt\". Replace it?"});
        QCOMPARE(contents(), bytes);
        f.dialogs.textAnswers.enqueue(0);
        // A name already ending in .txt gets no second extension. With no answer queued the
        // replace question is accepted here, since the file is replaced by the one with Dry at 0.
        f.dialogs.enteredTexts.enqueue("Mine.txt");
        f.click(f.library->btnSaveCurrentAs);
        QCOMPARE(f.dialogs.confirmations.size(), 2);
        QVERIFY(contents().startsWith("\xEF\xBB\xBF"
                                      "00000000\r00000000"));

        // Names that cannot be a preset's are refused with their reason.
        const QList<QPair<QString, QString>> refused = {
            {"  ", "The preset was not saved: A preset needs a name."},
            {"../Mine", "The preset was not saved: A preset's name cannot hold \"/\" or \"\\\"."},
        };
        for (const auto& [name, message] : refused) {
            f.dialogs.messages.clear();
            f.dialogs.textAnswers.enqueue(0);
            f.dialogs.enteredTexts.enqueue(name);
            f.click(f.library->btnSaveCurrentAs);
            QCOMPARE(f.dialogs.messages, QStringList{message});
        }
        QCOMPARE(QDir(f.saveFolder()).entryList(QDir::Files), QStringList{"Mine.txt"});
        // "../Mine" did not escape the save folder.
        QVERIFY(!QFile::exists(QDir(f.saveFolder()).filePath("../Mine.txt")));
        QVERIFY(f.dialogs.fileDialogs.isEmpty());
    }

    // Browse... opens the full file dialog in the save folder; any folder
    // can be chosen there.
    void saveCurrentAsBrowse() {
        LibraryFixture f;
        f.editor->parameters().Dry.value = 0x00400000;
        f.open();
        const QString elsewhere = f.documents.filePath("elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        // Button index 1 is Browse....
        f.dialogs.textAnswers.enqueue(1);
        // The name is given without an extension; the ".txt" file comes from the dialog's default
        // suffix "txt".
        f.dialogs.fileNames.enqueue(QDir(elsewhere).filePath("Mine"));
        f.click(f.library->btnSaveCurrentAs);
        // The file dialog's title and starting folder, joined by "|".
        QCOMPARE(f.dialogs.fileDialogs, QStringList{"Save Preset File|" + f.saveFolder()});
        QCOMPARE(f.dialogs.fileFilters, QStringList{"Preset files (*.txt)|txt"});
        QFile written(QDir(elsewhere).filePath("Mine.txt"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("\xEF\xBB\xBF"
                                             "00400000\r00000000"));
        // Only the chosen folder gets the file.
        QCOMPARE(QDir(f.saveFolder()).entryList(QDir::Files), QStringList{});
        // The file dialog cancelled: nothing written.
        f.dialogs.textAnswers.enqueue(1);
        f.click(f.library->btnSaveCurrentAs);
        QCOMPARE(f.dialogs.fileDialogs.size(), 2);
        QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList{"Mine.txt"});
        QCOMPARE(QDir(f.saveFolder()).entryList(QDir::Files), QStringList{});
    }

    // Editing an item's text in place renames its file; the buttons then act on the renamed file.
    void renameDuplicateDelete() {
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.write(f.saveFolder(), "Taken.txt", presetBytes(Warm));
        f.open();
        f.choose(warm);
        // Setting the text as the tree's editor would starts the rename; the ".txt" is added back.
        f.library->itemOf(warm)->setText(0, "Warmer");
        const QString warmer = QDir(f.saveFolder()).filePath("Warmer.txt");
        QVERIFY(QFile::exists(warmer));
        QVERIFY(!QFile::exists(warm));
        QCOMPARE(f.library->lstPresets->currentItem(), f.library->itemOf(warmer));
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Renamed Warm.txt to Warmer.txt."));

        // The first duplicate is named "copy", the next "copy 2", so no existing file is
        // overwritten.
        f.click(f.library->btnDuplicate);
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("Duplicated Warmer.txt as Warmer copy.txt."));
        f.click(f.library->btnDuplicate);
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("Duplicated Warmer.txt as Warmer copy 2.txt."));
        // QDir lists by name: "Warmer copy 2.txt" comes before "Warmer copy.txt" because a space
        // sorts before a dot.
        QCOMPARE(QDir(f.saveFolder()).entryList(QDir::Files),
                 (QStringList{"Taken.txt", "Warmer copy 2.txt", "Warmer copy.txt", "Warmer.txt"}));
        QFile copy(QDir(f.saveFolder()).filePath("Warmer copy.txt"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The copy is byte for byte the original.
        QCOMPARE(copy.readAll(), presetBytes(Warm));

        // Delete asks once, naming the file; No keeps it.
        f.dialogs.answers.enqueue(false);
        f.click(f.library->btnDelete);
        QCOMPARE(f.dialogs.confirmations, QStringList{"Move Warmer.txt to the trash?"});
        QVERIFY(f.trashed.isEmpty());
        QVERIFY(QFile::exists(warmer));
        QCOMPARE(f.library->lstPresets->currentItem(), f.library->itemOf(warmer));
        f.click(f.library->btnDelete);
        QCOMPARE(f.dialogs.confirmations,
                 (QStringList{"Move Warmer.txt to the trash?", "Move Warmer.txt to the trash?"}));
        QCOMPARE(f.trashed, warmer);
        QVERIFY(!QFile::exists(warmer));
        QVERIFY(QFile::exists(f.documents.filePath("trashed.txt")));
        // The trashed file's item is gone from the tree.
        QVERIFY(!f.library->itemOf(warmer));
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("Warmer.txt was moved to the trash."));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Each row is a name typed over "Warm" and the single message expected for it.
    void badRenames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The clash is judged by file name alone: Taken.txt holds no preset.
        QTest::newRow("taken") << "Taken"
                               << "Warm.txt was not renamed: There is already a preset named "
                                  "\"Taken.txt\".";
        QTest::newRow("empty") << "  "
                               << "Warm.txt was not renamed: A preset needs a name.";
        QTest::newRow("slash") << "a/b"
                               << "Warm.txt was not renamed: A preset's name cannot hold \"/\" "
                                  "or \"\\\".";
        // A backslash is refused like a slash on every platform, not only where it separates
        // folders.
        QTest::newRow("backslash") << "..\\b"
                                   << "Warm.txt was not renamed: A preset's name cannot hold "
                                      "\"/\" or \"\\\".";
    }
    void badRenames() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.write(f.saveFolder(), "Taken.txt", QByteArray("taken"));
        f.open();
        // On a refused rename the file is untouched and the item shows "Warm" again.
        f.library->itemOf(warm)->setText(0, name);
        QCOMPARE(f.dialogs.messages, QStringList{message});
        QCOMPARE(QDir(f.saveFolder()).entryList(QDir::Files),
                 (QStringList{"Taken.txt", "Warm.txt"}));
        QFile kept(warm);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), presetBytes(Warm));
        QCOMPARE(f.library->itemOf(warm)->text(0), QStringLiteral("Warm"));
    }

    // Without a stand-in the file goes to the system's trash, here one under
    // the test's own data folder.
    void deleteMovesToTheSystemsTrash() {
        // A plain EditorFixture, with no trash operation given, so the library uses the system's
        // trash.
        EditorFixture f;
        const QString data = f.documents.filePath("data");
        QVERIFY(QDir().mkpath(data));
        // On freedesktop systems the home trash lives under $XDG_DATA_HOME/Trash, so this keeps
        // the user's own trash untouched and lets the case look for files/Gone.txt.
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        const QString folder = f.documents.filePath("KORVA/tarnwick_zq7_folder/Preset");
        QVERIFY(QDir().mkpath(folder));
        QFile file(QDir(folder).filePath("Gone.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(presetBytes(Warm));
        file.close();
        TformPresetLibrary& library = f.editor->presetLibrary();
        // Opened directly instead of through the menu; the folders already exist.
        library.open();
        library.lstPresets->setCurrentItem(library.itemOf(QFileInfo(file).absoluteFilePath()));
        f.click(library.btnDelete);
        // Unset before the checks: a failing QVERIFY returns at once and would otherwise leave the
        // variable set for later cases.
        qunsetenv("XDG_DATA_HOME");
        QVERIFY(!file.exists());
        QFile trashed(QDir(data).filePath("Trash/files/Gone.txt"));
        QVERIFY(trashed.open(QIODevice::ReadOnly));
        QCOMPARE(trashed.readAll(), presetBytes(Warm));
    }

    // A refusal from the trash is shown with its own reason, and the file and its item stay.
    void trashRefuses() {
        LibraryFixture f;
        f.trashRefuses = true;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.open();
        f.choose(warm);
        f.click(f.library->btnDelete);
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Warm.txt was not moved to the trash: the trash is full"});
        QVERIFY(QFile::exists(warm));
        QVERIFY(f.library->itemOf(warm));
    }

    // Files added, changed or removed by another program show up; a removed
    // selection says so.
    void changesFromOutside() {
        // The library follows the folders on its own; QTRY_VERIFY processes events and retries
        // until the change is seen or its timeout passes.
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.open();
        f.choose(warm);
        const QString added = f.write(f.loadFolder(), "Added.txt", presetBytes(Warm));
        QTRY_VERIFY(f.library->itemOf(added));
        QVERIFY(QFile::remove(warm));
        QTRY_VERIFY(!f.library->itemOf(warm));
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("Warm.txt was removed by another program."));
        // Its buttons now have nothing to act on.
        f.click(f.library->btnDelete);
        f.click(f.library->btnDuplicate);
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(QDir(f.saveFolder()).entryList(QDir::Files), QStringList{});
    }

    // A folder that cannot be listed is still shown with its heading, carrying the reason as a
    // note.
    void folderThatCannotBeRead() {
        LibraryFixture f;
        // A file where the save folder should be.
        QDir().mkpath(f.documents.filePath("KORVA/tarnwick_zq7_folder"));
        // An empty file at the save folder's path, so the folder can neither be made nor read.
        QFile blocker(f.saveFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.write(f.loadFolder(), "Bright.txt", presetBytes(Warm));
        f.open();
        // The reason names the path as given, without native separators.
        QCOMPARE(f.listed(), (QStringList{f.saveHeading() + " \u2014 Cannot be read: " +
                                              f.saveFolder() + " is not a folder that can be read",
                                          f.loadHeading(), "  Bright", f.snapshotHeading()}));
    }

    // Differences compares the chosen file with the window's current values.
    void differences() {
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.open();
        // The audition first sets the window to the preset's values, so only the two values
        // changed below differ.
        f.choose(warm);
        // After the audition the window holds the preset's very words: only
        // what the test changes since differs.
        f.editor->parameters().FirstHarmonicPitch.value = 0x00400000;
        f.editor->parameters().Split.value = 0;
        f.click(f.library->btnDifferences);
        // One row per differing value. A raw 0x400000 shows as 0 and the file's value as +3.
        QCOMPARE(f.differenceRows(), (QStringList{"Split|on|off", "1st Harmonic Pitch|+3|0"}));
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("Warm differs from the window in 2 of 15 values."));
    }

    // The pedal's snapshots, newest first under its serial number, each
    // with its time; a file that is not a snapshot with its reason. A
    // Request's new snapshot shows up at once.
    void listsThePedalsSnapshots() {
        {
            // With no device at all, the snapshot heading reports it and lists nothing.
            EditorFixture none([](SimD2xx& sim) { sim.removeAllDevices(); });
            TformPresetLibrary& library = none.editor->presetLibrary();
            library.open();
            const QTreeWidgetItem* section =
                library.lstPresets->topLevelItem(library.lstPresets->topLevelItemCount() - 1);
            QCOMPARE(section->text(0), QStringLiteral("Snapshots \u2014 No pedal found"));
            QCOMPARE(section->childCount(), 0);
        }
        // Unconnected, so the listing comes from the files on disk only.
        LibraryFixture f(false);
        f.write(f.snapshotFolder(), "20261212-203005-123.txt",
                snapshotBytes("2026-12-12T20:30:05.123Z", Warm));
        f.write(f.snapshotFolder(), "20261212-213000-000.txt",
                snapshotBytes("2026-12-12T21:30:00.000Z", Warm));
        // Text that cannot be read as a snapshot, listed with its reason under its file name.
        f.write(f.snapshotFolder(), "20261212-100000-000.txt", "Tarnwick ZQ7 settings snapshot");
        f.open();
        // Skips the two empty folder headings. The later snapshot comes first, and valid snapshots
        // are named by their local time.
        QCOMPARE(
            f.listed().mid(2),
            (QStringList{
                f.snapshotHeading(),
                "  " + shownTime("2026-12-12T21:30:00.000Z") + " | Firmware 07, algorithm 0008",
                "  " + shownTime("2026-12-12T20:30:05.123Z") + " | Firmware 07, algorithm 0008",
                "  20261212-100000-000.txt | Not loaded: not a Tarnwick "
                "ZQ7 snapshot",
            }));
        QTreeWidgetItem* kept =
            f.library->itemOf(QDir(f.snapshotFolder()).absoluteFilePath("20261212-213000-000.txt"));
        QVERIFY(kept);
        // Column 1 holds the same time in the locale's short format.
        QCOMPARE(
            kept->text(1),
            QLocale().toString(
                QDateTime::fromString("2026-12-12T21:30:00.000Z", Qt::ISODateWithMs).toLocalTime(),
                QLocale::ShortFormat));
        f.connect();
        // A request saves one new snapshot file, which the open list shows at once.
        f.request();
        QCOMPARE(QDir(f.snapshotFolder()).entryList(QDir::Files).size(), 4);
        // Two empty folder headings, the snapshot heading and four snapshot rows.
        QCOMPARE(f.listed().size(), 2 + 1 + 4);
        // The newest row, the new snapshot, is first under the snapshot heading and appears only
        // once.
        QVERIFY(f.listed().at(3).endsWith(" | Firmware 07, algorithm 0008"));
        QVERIFY(!f.listed().mid(4).contains(f.listed().at(3)));

        // The unreadable one is never loaded.
        f.pedal().clearWrites();
        // An unreadable snapshot is never sent, and Differences refuses it in the status line,
        // leaving no rows.
        f.choose(QDir(f.snapshotFolder()).absoluteFilePath("20261212-100000-000.txt"));
        QVERIFY(f.writes().isEmpty());
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("20261212-100000-000.txt is not loaded: not a Tarnwick ZQ7 "
                                "snapshot"));
        f.click(f.library->btnDifferences);
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("20261212-100000-000.txt is not a snapshot: not a Tarnwick ZQ7 "
                                "snapshot"));
        QCOMPARE(f.library->lstDifferences->topLevelItemCount(), 0);
    }

    // A snapshot's fifteen values are auditioned as a preset file holding
    // them is loaded: the same bytes, log and dials.
    void snapshotAuditionSendsWhatLoadPresetSends() {
        // Records Load Preset's writes, log and three dials for the reference file holding the
        // same values as the snapshot.
        QList<QByteArray> loaded;
        QStringList loadedLog;
        QList<int> loadedAngles;
        {
            LibraryFixture f;
            const QString file = f.write(f.loadFolder(), "Warm.txt", presetBytes(Warm));
            f.log->lines.clear();
            f.dialogs.fileNames.enqueue(file);
            f.main().menuLoadPreset->trigger();
            loaded = f.writes();
            loadedLog = f.log->lines;
            loadedAngles = {f.editor->fxSettings().dialInputLevel->angle(),
                            f.editor->fxSettings().dialDry->angle(),
                            f.editor->fxSettings().dialClipWave->angle()};
        }
        QCOMPARE(loaded.size(), 4);
        LibraryFixture f;
        const QString snapshot = f.write(f.snapshotFolder(), "20261212-203005-123.txt",
                                         snapshotBytes("2026-12-12T20:30:05.123Z", Warm));
        f.open();
        f.log->lines.clear();
        f.choose(snapshot);
        QCOMPARE(f.writes(), loaded);
        QCOMPARE(f.log->lines, loadedLog);
        QCOMPARE((QList<int>{f.editor->fxSettings().dialInputLevel->angle(),
                             f.editor->fxSettings().dialDry->angle(),
                             f.editor->fxSettings().dialClipWave->angle()}),
                 loadedAngles);
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.library->lblStatus->text(),
                 "Auditioning the snapshot of " + shownTime("2026-12-12T20:30:05.123Z"));
        // After the audition the window holds the snapshot's values: Split 1 and 1st Harmonic
        // Pitch 0x500000.
        QCOMPARE(f.editor->parameters().Split.value, 1u);
        QCOMPARE(f.editor->parameters().FirstHarmonicPitch.value, 0x500000u);

        // Compared with the window as a preset is.
        f.editor->parameters().FirstHarmonicPitch.value = 0x00400000;
        f.editor->parameters().Split.value = 0;
        // The snapshot is compared as a preset is, with rows named the same way.
        f.click(f.library->btnDifferences);
        QCOMPARE(f.differenceRows(), (QStringList{"Split|on|off", "1st Harmonic Pitch|+3|0"}));
        QCOMPARE(f.library->lblStatus->text(), "The snapshot of " +
                                                   shownTime("2026-12-12T20:30:05.123Z") +
                                                   " differs from the window in 2 of 15 values.");
    }

    // The assigned lock holds, and nothing is loaded while another command
    // waits.
    void snapshotAuditionKeepsTheLockAndWaitsItsTurn() {
        // A snapshot is refused while the upload waits, and the lock on an assigned parameter
        // holds, as for a preset file.
        LibraryFixture f;
        const QString snapshot = f.write(f.snapshotFolder(), "20261212-203005-123.txt",
                                         snapshotBytes("2026-12-12T20:30:05.123Z", Warm));
        f.open();
        f.pedal().setAnswerDelay(150);
        // The choice arrives while the upload is still waiting for the pedal's answer.
        QTimer::singleShot(30, [&] { f.choose(snapshot); });
        f.click(f.main().btnUpload);
        QCOMPARE(f.dialogs.messages,
                 QStringList{"The pedal is still answering another command. Please try again "
                             "when it has finished."});
        QCOMPARE(f.writes().size(), 2);
        QCOMPARE(f.editor->parameters().Dry.value, 0u);
        QCOMPARE(f.library->lstPresets->currentItem(), nullptr);

        f.dialogs.messages.clear();
        // With InputLevel assigned, the next choice still loads Dry but sends nothing starting
        // with 01 00 0A.
        f.editor->parameters().InputLevel.is_assigned = true;
        f.choose(snapshot);
        QCOMPARE(
            f.dialogs.messages,
            QStringList{"This parameter is currently assigned and cannot be controlled from here"});
        QCOMPARE(f.editor->parameters().Dry.value, 0x400000u);
        for (const QByteArray& w : f.writes()) {
            QVERIFY(!w.startsWith(QByteArray::fromHex("01000A")));
        }
    }

    // A snapshot is the pedal's record: never renamed, duplicated or
    // deleted, whatever asks.
    void snapshotsAreReadOnly() {
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        const QString snapshot = f.write(f.snapshotFolder(), "20261212-203005-123.txt",
                                         snapshotBytes("2026-12-12T20:30:05.123Z", Warm));
        f.open();
        // With nothing selected, all four actions are off.
        QCOMPARE(f.actions(), (QList<bool>{false, false, false, false}));
        f.choose(warm);
        QCOMPARE(f.actions(), (QList<bool>{true, true, true, true}));
        f.choose(snapshot);
        // On a snapshot only Differences is on.
        QCOMPARE(f.actions(), (QList<bool>{false, false, false, true}));
        QTreeWidgetItem* item = f.library->itemOf(snapshot);
        QVERIFY(!(item->flags() & Qt::ItemIsEditable));
        // The click handlers are called directly, past the disabled buttons, so they must check
        // the selection themselves.
        f.library->btnDuplicateClick();
        f.library->btnDeleteClick();
        f.library->lstPresets->setFocus();
        // F2 cannot start editing an item that is not editable, so the typed text and Return
        // rename nothing.
        QTest::keyClick(f.library->lstPresets, Qt::Key_F2);
        QTest::keyClicks(f.library->lstPresets, "renamed");
        QTest::keyClick(f.library->lstPresets, Qt::Key_Return);
        QCOMPARE(QDir(f.snapshotFolder()).entryList(QDir::Files),
                 QStringList{"20261212-203005-123.txt"});
        QVERIFY(f.trashed.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.library->itemOf(snapshot)->text(0), shownTime("2026-12-12T20:30:05.123Z"));
        // Back on a preset file, they act again.
        f.choose(warm);
        QCOMPARE(f.actions(), (QList<bool>{true, true, true, true}));
    }

    // Rename, Duplicate and Delete act on the selected file the user sees,
    // never on one the filter hides or the last one auditioned under a
    // heading.
    void actionsOnlyOnTheSelectedVisibleFile() {
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.write(f.saveFolder(), "Other.txt", presetBytes(Warm));
        f.open();
        f.choose(warm);
        QCOMPARE(f.actions(), (QList<bool>{true, true, true, true}));
        // Calls the four action handlers directly and checks that none touched a file, asked a
        // question or filled the differences.
        const auto nothingDone = [&f] {
            f.library->btnDuplicateClick();
            f.library->btnDeleteClick();
            f.library->btnDifferencesClick();
            QCOMPARE(QDir(f.saveFolder()).entryList(QDir::Files),
                     (QStringList{"Other.txt", "Warm.txt"}));
            QVERIFY(f.trashed.isEmpty());
            QVERIFY(f.dialogs.confirmations.isEmpty());
            QCOMPARE(f.library->lstDifferences->topLevelItemCount(), 0);
        };

        // "oth" hides Warm, and the selection is cleared with it, so nothing hidden can be acted
        // on.
        f.library->edtFilter->setText("oth");
        QCOMPARE(f.listed().mid(1, 2).first(), QStringLiteral("  Other"));
        QVERIFY(!f.listed().contains("  Warm"));
        QCOMPARE(f.library->lstPresets->currentItem(), nullptr);
        QCOMPARE(f.actions(), (QList<bool>{false, false, false, false}));
        nothingDone();
        // Shown again, it is selected again.
        f.library->edtFilter->clear();
        // When the filter is cleared the hidden file comes back and is selected again.
        QCOMPARE(f.library->lstPresets->currentItem(), f.library->itemOf(warm));
        QCOMPARE(f.actions(), (QList<bool>{true, true, true, true}));

        // The arrow key from the first file up to its folder's heading.
        f.choose(QDir(f.saveFolder()).absoluteFilePath("Other.txt"));
        f.library->lstPresets->setFocus();
        // Up from the first file makes its folder's heading current; a heading is no file, so all
        // actions go off.
        QTest::keyClick(f.library->lstPresets, Qt::Key_Up);
        QCOMPARE(f.library->lstPresets->currentItem(), f.library->lstPresets->topLevelItem(0));
        QCOMPARE(f.actions(), (QList<bool>{false, false, false, false}));
        nothingDone();
    }

    // Without a connected pedal choosing a preset or a snapshot sends
    // nothing and changes no value: the status says so at each, one box says
    // it once, however many files the arrow keys pass.
    void auditionWithoutAPedalSendsNothing() {
        const QString box = "No pedal is connected, so the library cannot play presets or "
                            "snapshots on it. Connect the pedal to audition them; until then "
                            "choosing one sends nothing.";
        // Unconnected from the start, with one file in each of the three folders.
        LibraryFixture f(false);
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.write(f.loadFolder(), "Bright.txt", presetBytes(Warm));
        f.write(f.snapshotFolder(), "20261212-203005-123.txt",
                snapshotBytes("2026-12-12T20:30:05.123Z", Warm));
        f.open();
        f.log->lines.clear();
        f.library->lstPresets->setFocus();
        // Heading, Warm, heading, Bright, heading, the snapshot.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(f.library->lstPresets, Qt::Key_Down);
        }
        QCOMPARE(f.library->lstPresets->currentItem()->text(0),
                 shownTime("2026-12-12T20:30:05.123Z"));
        // The box appears once for the three files the keys passed; each file gets only a status
        // line.
        QCOMPARE(f.dialogs.messages, QStringList{box});
        QCOMPARE(f.library->lblStatus->text(), shownTime("2026-12-12T20:30:05.123Z") +
                                                   " was not auditioned: no pedal is connected.");
        QVERIFY(f.writes().isEmpty());
        // D2XX calls are named FT_..., so no such line in the log means no device call was made.
        QVERIFY2(f.log->lines.filter("FT_").isEmpty(), qPrintable(f.log->lines.join('\n')));
        QCOMPARE(f.editor->parameters().Dry.value, 0u);
        QCOMPARE(f.editor->parameters().InputLevel.value, 0u);
        QCOMPARE(f.editor->fxSettings().dialDry->angle(), -135);
        // The buttons still act on the file chosen.
        QTest::keyClick(f.library->lstPresets, Qt::Key_Up);
        QTest::keyClick(f.library->lstPresets, Qt::Key_Up);
        QCOMPARE(f.library->lblStatus->text(),
                 QStringLiteral("Bright was not auditioned: no pedal is connected."));
        // Without a pedal the file actions still work on the chosen file.
        QCOMPARE(f.actions(), (QList<bool>{true, true, true, true}));
        QCOMPARE(f.dialogs.messages, QStringList{box});

        // Connected, it auditions; after a disconnection the box comes once
        // more.
        f.connect();
        f.pedal().clearWrites();
        f.choose(warm);
        QVERIFY(!f.writes().isEmpty());
        QCOMPARE(f.editor->parameters().Dry.value, 0x400000u);
        QCOMPARE(f.library->lblStatus->text(), QStringLiteral("Auditioning Warm"));
        // After a disconnection the box is shown once more for the next file passed.
        f.trigger(f.main().menuDisconnect);
        f.pedal().clearWrites();
        f.dialogs.messages.clear();
        f.library->lstPresets->setFocus();
        QTest::keyClick(f.library->lstPresets, Qt::Key_Down);
        QTest::keyClick(f.library->lstPresets, Qt::Key_Down);
        QCOMPARE(f.dialogs.messages, QStringList{box});
        QVERIFY(f.writes().isEmpty());
    }

    // Escape and the Close button close the library; Escape while a name is
    // edited ends only the editing.
    void escapeAndCloseButton() {
        // Escape and Close hide the window rather than acting on a file.
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.open();
        QCOMPARE(f.library->btnClose->text(), QStringLiteral("Close"));
        f.click(f.library->btnClose);
        QVERIFY(!f.library->isVisible());
        // Escape closes the window whether the list or the filter field has focus.
        for (QWidget* focus : {static_cast<QWidget*>(f.library->lstPresets),
                               static_cast<QWidget*>(f.library->edtFilter)}) {
            f.open();
            QVERIFY(f.library->isVisible());
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(!f.library->isVisible(), focus->metaObject()->className());
        }
        f.open();
        f.choose(warm);
        // Rename opens the tree's line editor; Escape there cancels the edit, and the window and
        // the file stay as they were.
        f.click(f.library->btnRename);
        auto* editor = f.library->lstPresets->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, "Cold");
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(f.library->isVisible());
        QVERIFY(QFile::exists(warm));
        QCOMPARE(f.library->itemOf(warm)->text(0), QStringLiteral("Warm"));
    }

    // The filter reads a snapshot's name, its time, as it reads a preset's.
    void filterCoversSnapshots() {
        // The filter matches a snapshot by its shown time and any other file by its file name.
        LibraryFixture f;
        f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        f.write(f.snapshotFolder(), "20261212-203005-123.txt",
                snapshotBytes("2026-12-12T20:30:05.123Z", Warm));
        f.write(f.snapshotFolder(), "20261211-213000-000.txt",
                snapshotBytes("2026-12-11T21:30:00.000Z", Warm));
        f.write(f.snapshotFolder(), "20261212-100000-000.txt", "Tarnwick ZQ7 settings snapshot");
        f.open();
        const QString older = shownTime("2026-12-11T21:30:00.000Z");
        // Characters 11 to 15 of the "yyyy-MM-dd HH:mm:ss" text are "HH:mm". Only the older
        // snapshot's time holds them, and the file names hold no colon.
        f.library->edtFilter->setText(older.mid(11, 5));
        QCOMPARE(f.listed(), (QStringList{f.saveHeading(), f.loadHeading(), f.snapshotHeading(),
                                          "  " + older + " | Firmware 07, algorithm 0008"}));
        // "warm" matches the preset without regard to case; the snapshots hold the same values but
        // do not match.
        f.library->edtFilter->setText("warm");
        QCOMPARE(f.listed(),
                 (QStringList{f.saveHeading(), "  Warm", f.loadHeading(), f.snapshotHeading()}));
        // A file that is not a snapshot goes by its file's name.
        f.library->edtFilter->setText("100000");
        QCOMPARE(f.listed().mid(3), (QStringList{"  20261212-100000-000.txt | Not loaded: not a "
                                                 "Tarnwick ZQ7 snapshot"}));
        f.library->edtFilter->clear();
        // Three headings, one preset and three snapshot rows.
        QCOMPARE(f.listed().size(), 3 + 1 + 3);
    }

    // Each name, time and note is shown whole, in whatever language the
    // user's times are written.
    void textsAreNotCut_data() {
        // Locales with different date forms and month names; "C" is the plain default.
        QTest::addColumn<QString>("locale");
        for (const char* name : {"C", "en_US", "en_GB", "de_DE", "fi_FI", "ja_JP"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void textsAreNotCut() {
        QFETCH(QString, locale);
        // The default locale is saved so it can be restored once the window has formatted its
        // times.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // The fixture is built after the default is set, so the times are formatted in the tested
        // locale.
        LibraryFixture f;
        const QString warm = f.write(f.saveFolder(), "Warm.txt", presetBytes(Warm));
        QFile file(warm);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A long month name and hour.
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 9, 28), QTime(23, 58)),
                                 QFileDevice::FileModificationTime));
        file.close();
        const QString snapshot = f.write(f.snapshotFolder(), "20261212-203005-123.txt",
                                         snapshotBytes("2026-12-12T20:30:05.123Z", Warm));
        f.write(f.loadFolder(), "A preset with a rather long name of its own.txt",
                presetBytes(Warm));
        f.write(f.loadFolder(), "broken.txt", "00400000\rnot hex!\r");
        f.open();
        // Restored right after opening, before any check, so the next rows start from the same
        // locale.
        QLocale::setDefault(before);
        QTreeWidget* list = f.library->lstPresets;
        // The modification time and the snapshot time must both be present, otherwise an empty
        // column would fit trivially.
        QVERIFY(!f.library->itemOf(warm)->text(1).isEmpty());
        QVERIFY(!f.library->itemOf(snapshot)->text(1).isEmpty());
        int rows = 0;
        // Every item, headings included, in all three columns: the text's pixel width must not
        // exceed the width its cell is shown at.
        for (QTreeWidgetItemIterator it(list); *it; ++it, ++rows) {
            const QModelIndex row = list->indexFromItem(*it);
            for (int column = 0; column < 3; ++column) {
                const QString text = (*it)->text(column);
                const int shown = list->visualRect(row.siblingAtColumn(column)).width();
                const int width = list->fontMetrics().horizontalAdvance(text);
                QVERIFY2(width <= shown,
                         qPrintable(QStringLiteral("%1: %2 > %3").arg(text).arg(width).arg(shown)));
            }
        }
        // Three headings, the preset, the two load folder files and the snapshot.
        QCOMPARE(rows, 3 + 1 + 2 + 1);
    }

    // At its first size the library shows a usual listing whole, without
    // scrolling sideways.
    void usualListingFitsTheWindow() {
        LibraryFixture f;
        // A request adds one snapshot, so all three folders have an entry.
        f.request();
        f.write(f.saveFolder(), "Warm octave pad.txt", presetBytes(Warm));
        f.write(f.loadFolder(), "Factory clean.txt", presetBytes(Warm));
        f.open();
        QTreeWidget* list = f.library->lstPresets;
        // Three headings and one file under each.
        QCOMPARE(f.listed().size(), 6);
        // The header's total width fits the viewport, so no sideways scroll bar is needed.
        QVERIFY2(list->header()->length() <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(list->header()->length())
                                .arg(list->viewport()->width())));
    }
};

// Creates the application and runs each slot as a case; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestPresetLibrary)
#include "test_preset_library.moc"
