#pragma once

#include "library/Favourites.h"
#include "library/PresetFolder.h"
#include "library/Snapshots.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class ErrorReport;
class PresetImport;
class Folders;
class ParameterSet;
class PedalLink;
class Presets;
struct SessionState;
class QBoxLayout;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFileSystemWatcher;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

// What the preset library works with.
struct PresetLibraryParts {
    PedalLink& link;
    Presets& presets;
    ParameterSet& params;
    const Folders& folders;
    const ErrorReport& report;
    // The snapshots of the pedal found or connected, by its serial number.
    Snapshots& snapshots;
    const SessionState& state;
    // Moves a file to the system's trash; empty: Qt's.
    PresetFolder::Trash trash;
};

// The preset library: the presets of the save folder and of the load folder,
// each under its folder, and the pedal's snapshots under its serial number.
// Selecting one auditions it as "Load Preset" loads a file; the preset files
// can be saved, renamed, duplicated and moved to the trash, the snapshots
// auditioned (and those kept by name renamed and noted), and either compared
// with the effect settings window. Sub-folders of a preset folder are listed
// under it; presets go out in a bundle and come in from one or from dropped
// files; any preset or snapshot can be starred and the list narrowed to the
// starred ones.
class TformPresetLibrary : public QWidget {
    Q_OBJECT
public:
    explicit TformPresetLibrary(const PresetLibraryParts& parts);

    QLineEdit* edtFilter = nullptr;
    QComboBox* cmbSort = nullptr;
    QTreeWidget* lstPresets = nullptr;
    QPushButton* btnSaveCurrentAs = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnDuplicate = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnDifferences = nullptr;
    QPushButton* btnCompareWithThis = nullptr;
    QPushButton* btnClose = nullptr;
    QTreeWidget* lstDifferences = nullptr;
    QLabel* lblStatus = nullptr;
    // The pedal's own: a snapshot kept by name, its note, its backup file.
    QPushButton* btnKeepSnapshotAs = nullptr;
    QPushButton* btnSnapshotNote = nullptr;
    QPushButton* btnBackUpPedal = nullptr;
    QPushButton* btnRestoreFromFile = nullptr;
    QComboBox* cmbView = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnFavourite = nullptr;

    // Shows the window, its folders read again.
    void open();
    // Reads both folders again; the selection stays on its file.
    void refresh();
    // The list's item of a file, or null.
    QTreeWidgetItem* itemOf(const QString& path) const;

    void btnSaveCurrentAsClick();
    void btnDuplicateClick();
    void btnDeleteClick();
    void btnDifferencesClick();
    // The selected preset or snapshot becomes the effect settings window's
    // Compare reference, and the pedal plays it.
    void btnCompareWithThisClick();
    // Edits the note of the selected named snapshot.
    void btnSnapshotNoteClick();
    void btnExportClick();
    void btnImportClick();
    void btnFavouriteClick();
    // Brings presets and bundles into the folder of `target` (a preset's or
    // a sub-folder's; the save folder otherwise) and says once what came in.
    void importPaths(const QStringList& paths, const QTreeWidgetItem* target);

protected:
    // Escape closes the window, as its Close button does.
    void keyPressEvent(QKeyEvent* event) override;
    // Preset files and bundles dropped onto the window are imported.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

signals:
    // A preset was read into the records: the settings window shows them,
    // its controls sending what changed.
    // An audition is about to load its values into the records.
    void auditionStarting();
    void auditioned();
    // "Compare With This": the item's name and its fifteen words.
    void compareRequested(const QString& name, const std::array<std::uint32_t, 15>& words);
    // The pedal's commands the library offers as the File menu does.
    void keepSnapshotAsRequested();
    void backUpRequested();
    void restoreFromFileRequested();

private:
    PresetLibraryParts parts_;
    PresetFolder saveFolder_;
    PresetFolder loadFolder_;
    QFileSystemWatcher* watcher_ = nullptr;
    // The file last auditioned or chosen; the selection returns to it when
    // the list is read again.
    QString selected_;
    // Without a connected pedal the box that says nothing is auditioned has
    // been shown; it comes again only after an audition with the pedal
    // connected, or a new opening.
    bool toldNotConnected_ = false;
    // The snapshots listed, by their files' paths.
    QHash<QString, Snapshots::Entry> snapshotEntries_;
    Favourites favourites_;

    void build();
    // The row of Export, Import and Favourite, and the view choice.
    void buildSharing(QBoxLayout* filterRow, QBoxLayout* layout);
    // Export on a selection holding a preset file, Favourite on a preset or
    // snapshot, checked when it is starred.
    void enableSharing();
    // The preset files selected, in the list's order.
    QStringList selectedPresetFiles() const;
    // Where an import lands for a row: its preset's folder or its sub-folder.
    QString importFolder(const QTreeWidgetItem* item) const;
    // Imports what `bring` hands to the import into the folder of `target`,
    // then lists it and says once what came in and what did not.
    void runImport(const QTreeWidgetItem* target, const std::function<void(PresetImport&)>& bring);
    // Whether the view lists a file: every file, or only the starred ones.
    bool shownInView(const QString& path) const;
    // The star beside a starred item's name.
    void markFavourite(QTreeWidgetItem* item) const;
    // The sub-folders of a preset folder, each a row holding its own.
    void fillSubFolders(QTreeWidgetItem* parent, const PresetFolder& folder, int depth);
    // Every preset folder listed: the two and their sub-folders.
    QStringList presetFolders() const;
    // The file of the selected, visible item; empty on a folder heading or
    // with nothing selected.
    QString selectedPath() const;
    bool isSnapshot(const QString& path) const;
    // What acts on the selection: a snapshot is never duplicated or deleted,
    // and only one kept by name is renamed or noted.
    void enableActions();
    QString serialNumber() const;
    void fillSnapshots(QTreeWidgetItem* section);
    // The folder a preset file lies in, a sub-folder included.
    PresetFolder folderOf(const QString& path) const;
    // `depth`: 0 for the two folders, 1 for their sub-folders, ...
    void fillFolder(QTreeWidgetItem* section, const PresetFolder& folder, int depth = 0);
    void select(const QString& path);
    void selectionChanged(QTreeWidgetItem* item);
    void audition(const QString& path);
    // Without a connected pedal an audition would send to nothing.
    bool refuseWithoutPedal(const QString& path);
    void auditionSnapshot(const Snapshots::Entry& entry);
    void itemEdited(QTreeWidgetItem* item, int column);
    // The selected item's name and words; false, with the reason in the
    // status, when it cannot be read.
    bool selectedValues(QString* name, std::array<std::uint32_t, 15>* values);
    // The row of buttons for the pedal's snapshots and backups.
    void buildSnapshotActions(QVBoxLayout* layout);
    // A readable snapshot's row: its name (its time until it has one), time
    // and note with its versions; a named one can be renamed in place.
    void showSnapshot(QTreeWidgetItem* item, const Snapshot& snapshot);
    bool isNamedSnapshot(const QString& path) const;
    void renameSnapshot(QTreeWidgetItem* item, const QString& path);
    void watchFolders();
};
