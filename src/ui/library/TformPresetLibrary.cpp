/*
 * Shows a window that lists preset files from Save Preset's and Load Preset's folders and their
 * sub-folders, and the connected pedal's snapshots, in a tree whose rows carry their file under
 * PathRole. refresh rebuilds the whole tree from disk with the filter, sort and view applied, then
 * watches the folders again and reselects selected_. A QFileSystemWatcher calls refresh when
 * another program changes them. Choosing a row auditions it: a preset file's text, or a snapshot's
 * values turned into such text, goes to presets.loadText, and only with a connected pedal and no
 * command waiting. The buttons save, rename, duplicate or trash preset files, list differences
 * from the window, or ask for a comparison.
 */
#include "library/TformPresetLibrary.h"

#include "app/Dialogs.h"
#include "app/ErrorReport.h"
#include "app/Folders.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "fx/PresetFile.h"
#include "fx/Presets.h"
#include "library/LibraryRows.h"
#include "library/PresetDifferences.h"
#include "library/SnapshotSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

using LibraryRows::DeepestSubFolder;
using LibraryRows::FolderRole;
using LibraryRows::PathRole;
const QString Filter = QStringLiteral("Preset files (*.txt)");
const QString SnapshotTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A heading says what its folder holds and where it is, whole: it runs
// across the row, so a long folder name widens no column.
void setHeading(QTreeWidgetItem* section, const QString& text) {
    section->setText(0, text);
    section->setToolTip(0, text);
    section->setFlags(Qt::ItemIsEnabled);
    section->setFirstColumnSpanned(true);
}

QString where(const QString& what, const QString& folder) {
    // For example, where("Save Preset's folder", "presets") gives "Save Preset's folder: "
    // followed by the folder's absolute path with the platform's separators.
    return QStringLiteral("%1: %2").arg(what,
                                        QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

// What else a heading says of its folder.
void addNote(QTreeWidgetItem* section, const QString& note) {
    // The note is appended after an em dash; calling setHeading again also updates the tool tip
    // and keeps the row spanning.
    setHeading(section, section->text(0) + QStringLiteral(" \u2014 ") + note);
}

bool matches(const QString& name, const QString& filter) {
    // The filter is trimmed and matched case-insensitively anywhere in the name; a filter that is
    // empty after trimming matches every name.
    return name.contains(filter.trimmed(), Qt::CaseInsensitive);
}

// A snapshot's fifteen values as the text "Load Preset" reads from a file.
QString presetText(const Snapshot& snapshot) {
    return PresetFile::rejoined(
        PresetFile::text(SnapshotSettings::parameterValues(snapshot.values)).toUtf8());
}

QString snapshotName(const Snapshot& snapshot) {
    // A snapshot is shown and filtered by its local time as yyyy-MM-dd HH:mm:ss.
    return snapshot.time.toLocalTime().toString(SnapshotTimeFormat);
}

// A named snapshot is found by its name and by its time.
bool snapshotMatches(const Snapshot& snapshot, const QString& filter) {
    // An unnamed snapshot matches only by its time.
    return matches(snapshotName(snapshot), filter) ||
           (snapshot.named() && matches(snapshot.name, filter));
}

} // namespace

// Both preset folders share parts.trash; build() runs before the watcher exists, so nothing
// refreshes while the widgets are made.
TformPresetLibrary::TformPresetLibrary(const PresetLibraryParts& parts)
    : parts_(parts), saveFolder_(parts.folders.presetSave(), parts.trash),
      loadFolder_(parts.folders.presetLoad(), parts.trash), favourites_(parts.folders) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Preset Library"));
    resize(640, 480);
    build();
    watcher_ = new QFileSystemWatcher(this);
    // Changes made by other programs show up.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { refresh(); });
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { refresh(); });
}

void TformPresetLibrary::build() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    edtFilter = new QLineEdit;
    edtFilter->setPlaceholderText(QStringLiteral("Filter by name"));
    edtFilter->setClearButtonEnabled(true);
    cmbSort = new QComboBox;
    cmbSort->addItems({QStringLiteral("Sort by name"), QStringLiteral("Sort by time")});
    top->addWidget(edtFilter, 1);
    top->addWidget(cmbSort);
    layout->addLayout(top);

    lstPresets = new QTreeWidget;
    lstPresets->setHeaderLabels(
        {QStringLiteral("Preset"), QStringLiteral("Time"), QStringLiteral("Note")});
    // Only the platform's edit key starts editing a name, besides the Rename button's editItem; a
    // double click does not.
    lstPresets->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Several presets can be chosen to export; the current one plays.
    lstPresets->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Names, times and notes are shown whole, a time in every language's
    // format; a long note scrolls the list sideways.
    lstPresets->header()->setStretchLastSection(false);
    lstPresets->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(lstPresets, 3);

    auto* buttons = new QHBoxLayout;
    btnSaveCurrentAs = new QPushButton(QStringLiteral("Save Current As..."));
    btnRename = new QPushButton(QStringLiteral("Rename"));
    btnDuplicate = new QPushButton(QStringLiteral("Duplicate"));
    btnDelete = new QPushButton(QStringLiteral("Delete"));
    btnDifferences = new QPushButton(QStringLiteral("Differences"));
    btnCompareWithThis = new QPushButton(QStringLiteral("Compare With This"));
    btnClose = new QPushButton(QStringLiteral("Close"));
    for (QPushButton* b : {btnSaveCurrentAs, btnRename, btnDuplicate, btnDelete, btnDifferences,
                           btnCompareWithThis}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    buildSnapshotActions(layout);

    lstDifferences = new QTreeWidget;
    lstDifferences->setRootIsDecorated(false);
    lstDifferences->setHeaderLabels(
        {QStringLiteral("Parameter"), QStringLiteral("Preset"), QStringLiteral("Window")});
    layout->addWidget(lstDifferences, 2);
    lblStatus = new QLabel;
    lblStatus->setWordWrap(true);
    layout->addWidget(lblStatus);
    buildSharing(top, layout);

    // The selection and edit handlers run their work through report.run, and the buttons through
    // report.guarded.
    const ErrorReport& report = parts_.report;
    connect(edtFilter, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(cmbSort, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(lstPresets, &QTreeWidget::currentItemChanged, this,
            [this, &report](QTreeWidgetItem* item) {
                report.run([this, item] { selectionChanged(item); });
            });
    connect(lstPresets, &QTreeWidget::itemChanged, this,
            [this, &report](QTreeWidgetItem* item, int column) {
                report.run([this, item, column] { itemEdited(item, column); });
            });
    connect(btnRename, &QPushButton::clicked, this, [this] {
        // Only a row found by its PathRole is edited; with a heading or folder row current,
        // selectedPath is empty and nothing happens.
        if (QTreeWidgetItem* item = itemOf(selectedPath())) {
            lstPresets->editItem(item, 0);
        }
    });
    connect(btnSaveCurrentAs, &QPushButton::clicked, this,
            report.guarded(this, &TformPresetLibrary::btnSaveCurrentAsClick));
    connect(btnDuplicate, &QPushButton::clicked, this,
            report.guarded(this, &TformPresetLibrary::btnDuplicateClick));
    connect(btnDelete, &QPushButton::clicked, this,
            report.guarded(this, &TformPresetLibrary::btnDeleteClick));
    connect(btnDifferences, &QPushButton::clicked, this,
            report.guarded(this, &TformPresetLibrary::btnDifferencesClick));
    connect(btnCompareWithThis, &QPushButton::clicked, this,
            report.guarded(this, &TformPresetLibrary::btnCompareWithThisClick));
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TformPresetLibrary::keyPressEvent(QKeyEvent* event) {
    // The list and the fields pass on an Escape they do not use; a name
    // being edited takes its own.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TformPresetLibrary::open() {
    // As "Load Preset" and "Save Preset" do, the folders are made first.
    for (const PresetFolder* folder : {&saveFolder_, &loadFolder_}) {
        QString error;
        // A folder that cannot be made is not reported here; fillFolder shows a listing failure as
        // a note on its heading.
        Folders::ensure(folder->path(), &error);
    }
    // Reset on each opening, so the no-pedal message box can be shown once again.
    toldNotConnected_ = false;
    refresh();
    show();
    raise();
    activateWindow();
}

void TformPresetLibrary::refresh() {
    // The selection is kept before the rebuild, because clearing the tree drops its current item.
    const QString keep = selected_;
    {
        // Blocking the tree's signals keeps clear() and the new rows from raising
        // currentItemChanged or itemChanged, which would audition or rename.
        const QSignalBlocker quiet(lstPresets);
        lstPresets->clear();
        for (const PresetFolder* folder : {&saveFolder_, &loadFolder_}) {
            auto* section = new QTreeWidgetItem(lstPresets);
            setHeading(section,
                       where(folder == &saveFolder_ ? QStringLiteral("Save Preset's folder")
                                                    : QStringLiteral("Load Preset's folder"),
                             folder->path()));
            fillFolder(section, *folder);
            section->setExpanded(true);
        }
        auto* section = new QTreeWidgetItem(lstPresets);
        fillSnapshots(section);
        section->setExpanded(true);
    }
    watchFolders();
    // A selected file with no row that no longer exists on disk is reported as removed. One that
    // still exists but is hidden by the filter keeps selected_.
    if (!keep.isEmpty() && !itemOf(keep) && !QFileInfo::exists(keep)) {
        lblStatus->setText(
            QStringLiteral("%1 was removed by another program.").arg(QFileInfo(keep).fileName()));
        lstDifferences->clear();
        selected_.clear();
    }
    // A file the filter hides is not selected, and nothing acts on it; it is
    // selected again when the filter shows it.
    select(selected_);
}

void TformPresetLibrary::fillFolder(QTreeWidgetItem* section, const PresetFolder& folder,
                                    int depth) {
    QList<PresetEntry> entries;
    QString error;
    // When the folder cannot be listed, its heading says why and no rows are added under it.
    if (!folder.list(&entries, &error)) {
        addNote(section, QStringLiteral("Cannot be read: ") + error);
        return;
    }
    // Sub-folders come before the files, one level deeper. Each level adds one to depth until it
    // passes DeepestSubFolder (8).
    fillSubFolders(section, folder, depth + 1);
    const auto sort =
        cmbSort->currentIndex() == 1 ? PresetFolder::Sort::Time : PresetFolder::Sort::Name;
    for (const PresetEntry& entry : PresetFolder::arranged(entries, edtFilter->text(), sort)) {
        if (!shownInView(entry.path)) {
            continue;
        }
        auto* item = new QTreeWidgetItem(section);
        item->setText(0, entry.name);
        item->setText(1, QLocale().toString(entry.modified, QLocale::ShortFormat));
        item->setData(0, PathRole, entry.path);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        // An unreadable file is still listed and selectable, greyed with its reason in the Note
        // column; auditioning it only reports the reason.
        if (!entry.valid) {
            item->setText(2, QStringLiteral("Not loaded: ") + entry.reason);
            item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        markFavourite(item);
    }
}

void TformPresetLibrary::fillSubFolders(QTreeWidgetItem* parent, const PresetFolder& folder,
                                        int depth) {
    if (depth > DeepestSubFolder) {
        return;
    }
    for (const QString& path : folder.subFolders()) {
        auto* row = new QTreeWidgetItem(parent);
        row->setText(0, QFileInfo(path).fileName());
        row->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        row->setText(2, QStringLiteral("Folder"));
        row->setData(0, FolderRole, path);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The sub-folder's files move to the same trash as the top folder's.
        const PresetFolder sub(path, parts_.trash);
        fillFolder(row, sub, depth);
        // A filter or the favourites leave out the folders where nothing
        // shows.
        const bool narrowed =
            !edtFilter->text().trimmed().isEmpty() || cmbView->currentIndex() != 0;
        // With no filter and the first view, empty sub-folders stay listed. Deleting the item also
        // removes it from its parent.
        if (narrowed && row->childCount() == 0) {
            delete row;
            continue;
        }
        row->setExpanded(true);
    }
}

QString TformPresetLibrary::serialNumber() const {
    return QString::fromLatin1(parts_.state.DeviceSerialNumber);
}

// Newest first, whatever the sort: a snapshot's name is its time, and the
// filter reads it as it reads a preset's name.
void TformPresetLibrary::fillSnapshots(QTreeWidgetItem* section) {
    // Rebuilt on each refresh. Every listed snapshot is kept here, shown or filtered out, so
    // isSnapshot and auditions hold for hidden ones too.
    snapshotEntries_.clear();
    const QString serial = serialNumber();
    // With no serial number there is no folder to read, so the section has only its heading.
    if (serial.isEmpty()) {
        setHeading(section, QStringLiteral("Snapshots"));
        addNote(section, QStringLiteral("No pedal found"));
        return;
    }
    setHeading(section, where(QStringLiteral("Snapshots of %1").arg(serial),
                              parts_.snapshots.folder(serial)));
    addNote(section, QStringLiteral("Read-only"));
    const QDir folder(parts_.snapshots.folder(serial));
    for (Snapshots::Entry& entry : parts_.snapshots.list(serial)) {
        const QString path = folder.absoluteFilePath(entry.fileName);
        const bool matching = entry.snapshot ? snapshotMatches(*entry.snapshot, edtFilter->text())
                                             : matches(entry.fileName, edtFilter->text());
        if (!matching || !shownInView(path)) {
            // Entries the filter or view hides still go into snapshotEntries_, but get no row.
            snapshotEntries_.insert(path, std::move(entry));
            continue;
        }
        auto* item = new QTreeWidgetItem(section);
        item->setData(0, PathRole, path);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (entry.snapshot) {
            showSnapshot(item, *entry.snapshot);
        } else {
            item->setText(0, entry.fileName);
            item->setText(2, QStringLiteral("Not loaded: ") + entry.reason);
            item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        markFavourite(item);
        snapshotEntries_.insert(path, std::move(entry));
    }
}

void TformPresetLibrary::watchFolders() {
    // Every path is removed before the new list is added, so folders that were renamed or removed
    // are no longer watched. The isEmpty checks keep Qt from warning about an empty list.
    if (!watcher_->directories().isEmpty()) {
        watcher_->removePaths(watcher_->directories());
    }
    if (!watcher_->files().isEmpty()) {
        watcher_->removePaths(watcher_->files());
    }
    QStringList paths;
    for (const QString& folder : presetFolders()) {
        if (QFileInfo(folder).isDir()) {
            paths << folder;
            const QDir dir(folder);
            // In each preset folder, the folder itself and its *.txt files are watched, so both
            // added and changed files refresh the list.
            for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
                paths << dir.filePath(name);
            }
        }
    }
    // New snapshots of the pedal show up as they are kept.
    const QString snapshots = parts_.snapshots.folder(serialNumber());
    // The snapshot folder is watched only when a pedal's serial number is known and its folder
    // exists.
    if (!serialNumber().isEmpty() && QFileInfo(snapshots).isDir()) {
        paths << snapshots;
    }
    if (!paths.isEmpty()) {
        watcher_->addPaths(paths);
    }
}

QTreeWidgetItem* TformPresetLibrary::itemOf(const QString& path) const {
    if (path.isEmpty()) {
        return nullptr;
    }
    // A linear walk over every row, returning the first whose PathRole equals the path. Headings
    // and folder rows hold no PathRole, so they never match a non-empty path.
    for (QTreeWidgetItemIterator it(lstPresets); *it; ++it) {
        if ((*it)->data(0, PathRole).toString() == path) {
            return *it;
        }
    }
    return nullptr;
}

QString TformPresetLibrary::selectedPath() const {
    const QTreeWidgetItem* item = lstPresets->currentItem();
    // A hidden current item counts as no selection, so no command acts on a row the user cannot
    // see.
    return item && !item->isHidden() ? item->data(0, PathRole).toString() : QString();
}

bool TformPresetLibrary::isSnapshot(const QString& path) const {
    return snapshotEntries_.contains(path);
}

void TformPresetLibrary::enableActions() {
    const QString path = selectedPath();
    const bool chosen = !path.isEmpty();
    // Duplicate and Delete need a preset file; a snapshot row leaves them disabled.
    const bool presetFile = chosen && !isSnapshot(path);
    for (QPushButton* b : {btnDuplicate, btnDelete}) {
        b->setEnabled(presetFile);
    }
    btnRename->setEnabled(presetFile || isNamedSnapshot(path));
    btnSnapshotNote->setEnabled(isNamedSnapshot(path));
    btnDifferences->setEnabled(chosen);
    btnCompareWithThis->setEnabled(chosen);
    enableSharing();
}

PresetFolder TformPresetLibrary::folderOf(const QString& path) const {
    // A PresetFolder of the file's own directory, so a file in a sub-folder is renamed, duplicated
    // or trashed where it lies.
    return PresetFolder(QFileInfo(path).absolutePath(), parts_.trash);
}

void TformPresetLibrary::select(const QString& path) {
    // Showing a selection is not a new audition.
    const QSignalBlocker quiet(lstPresets);
    lstPresets->setCurrentItem(itemOf(path));
    selected_ = path;
    enableActions();
}

void TformPresetLibrary::selectionChanged(QTreeWidgetItem* item) {
    // Headings and folder rows give an empty path.
    const QString path = item ? item->data(0, PathRole).toString() : QString();
    if (path.isEmpty()) {
        // A heading: nothing to act on.
        enableActions();
        lstDifferences->clear();
        return;
    }
    audition(path);
}

void TformPresetLibrary::audition(const QString& path) {
    const QString previous = selected_;
    // While another command waits for the pedal nothing is loaded and the
    // selection returns to what plays.
    if (parts_.link.refuseWhileWaiting()) {
        select(previous);
        return;
    }
    // selected_ is set before the pedal check, so the row stays chosen even when nothing plays.
    selected_ = path;
    enableActions();
    lstDifferences->clear();
    if (refuseWithoutPedal(path)) {
        return;
    }
    emit auditionStarting();
    if (isSnapshot(path)) {
        auditionSnapshot(snapshotEntries_.value(path));
        return;
    }
    // A file removed since the last listing triggers a refresh, which reports it as removed and
    // clears the selection.
    if (!QFileInfo::exists(path)) {
        refresh();
        return;
    }
    const PresetEntry entry = PresetFolder::read(path);
    if (!entry.valid) {
        lblStatus->setText(QStringLiteral("%1 is not loaded: %2").arg(entry.name, entry.reason));
        return;
    }
    // The same path as "Load Preset" once its file is read.
    parts_.presets.loadText(entry.text);
    emit auditioned();
    lblStatus->setText(QStringLiteral("Auditioning %1").arg(entry.name));
}

bool TformPresetLibrary::refuseWithoutPedal(const QString& path) {
    // A connected pedal resets toldNotConnected_, so the box is shown again after a later
    // disconnect.
    if (parts_.state.DeviceConnected) {
        toldNotConnected_ = false;
        return false;
    }
    const QTreeWidgetItem* item = itemOf(path);
    lblStatus->setText(QStringLiteral("%1 was not auditioned: no pedal is connected.")
                           .arg(item ? item->text(0) : QFileInfo(path).fileName()));
    // Said once in a box, not at every file the arrow keys pass.
    if (!toldNotConnected_) {
        toldNotConnected_ = true;
        parts_.link.dialogs().showMessage(
            QStringLiteral("No pedal is connected, so the library cannot play presets or snapshots "
                           "on it. Connect the pedal to audition them; until then choosing one "
                           "sends nothing."));
    }
    return true;
}

void TformPresetLibrary::auditionSnapshot(const Snapshots::Entry& entry) {
    if (!entry.snapshot) {
        lblStatus->setText(
            QStringLiteral("%1 is not loaded: %2").arg(entry.fileName, entry.reason));
        return;
    }
    // Its fifteen values go the way of a preset file's.
    parts_.presets.loadText(presetText(*entry.snapshot));
    emit auditioned();
    lblStatus->setText(
        QStringLiteral("Auditioning the snapshot of %1").arg(snapshotName(*entry.snapshot)));
}

void TformPresetLibrary::itemEdited(QTreeWidgetItem* item, int column) {
    const QString path = item->data(0, PathRole).toString();
    // Only the name column of a row with a file is renamed; edits to other columns or rows are
    // ignored.
    if (column != 0 || path.isEmpty()) {
        return;
    }
    if (isSnapshot(path)) {
        renameSnapshot(item, path);
        return;
    }
    QString error;
    // An empty result means the rename failed; the refresh puts the old name back in the row.
    const QString renamed = folderOf(path).rename(path, item->text(0), &error);
    if (renamed.isEmpty()) {
        parts_.link.dialogs().showMessage(
            QStringLiteral("%1 was not renamed: %2").arg(QFileInfo(path).fileName(), error));
        refresh();
        return;
    }
    // selected_ follows the new path so that refresh selects the renamed row.
    if (selected_ == path) {
        selected_ = renamed;
    }
    // A failure to move the star is reported, but the rename stands.
    if (!favourites_.renamed(path, renamed, &error)) {
        parts_.link.dialogs().showMessage(
            QStringLiteral("%1 keeps no star: %2").arg(QFileInfo(renamed).fileName(), error));
    }
    refresh();
    // Renaming to the same file, e.g. to the same name, leaves the status line as it was.
    if (QFileInfo(renamed) != QFileInfo(path)) {
        lblStatus->setText(QStringLiteral("Renamed %1 to %2.")
                               .arg(QFileInfo(path).fileName(), QFileInfo(renamed).fileName()));
    }
}

void TformPresetLibrary::btnSaveCurrentAsClick() {
    QString error;
    // The folder is made first; a failure to make it shows up as save's error.
    Folders::ensure(saveFolder_.path(), &error);
    Dialogs& dialogs = parts_.link.dialogs();
    QString name;
    // The choice is the button's index: 0 Save, 1 Browse..., 2 Cancel. Any other result returns
    // without saving.
    const int choice = dialogs.enterText(
        QStringLiteral("Name of the preset, saved in %1:")
            .arg(QDir::toNativeSeparators(QDir(saveFolder_.path()).absolutePath())),
        &name, {QStringLiteral("Save"), QStringLiteral("Browse..."), QStringLiteral("Cancel")});
    if (choice == 1) {
        // Any folder and name, as "Save Preset" offers.
        name = dialogs.saveFileName(QStringLiteral("Save Preset File"), saveFolder_.path(), Filter,
                                    QStringLiteral("txt"));
        if (name.isEmpty()) {
            return;
        }
    } else if (choice == 0) {
        name = name.trimmed();
        const QString problem = PresetFolder::nameProblem(name);
        if (!problem.isEmpty()) {
            dialogs.showMessage(QStringLiteral("The preset was not saved: ") + problem);
            return;
        }
        const QString target = saveFolder_.fileName(name);
        // An existing file of that name is replaced only after the user confirms.
        if (QFileInfo::exists(target) &&
            !dialogs.confirm(QStringLiteral("There is already a preset named \"%1\". Replace it?")
                                 .arg(QFileInfo(target).fileName()))) {
            return;
        }
    } else {
        return;
    }
    // The window's current parameters are written; an empty result means nothing was saved.
    const QString written = saveFolder_.save(name, PresetFile::text(parts_.params), &error);
    if (written.isEmpty()) {
        parts_.link.dialogs().showMessage(QStringLiteral("Error saving file: ") + error);
        return;
    }
    // Setting selected_ before refresh selects the new file's row.
    selected_ = written;
    refresh();
    lblStatus->setText(QStringLiteral("Saved %1").arg(QFileInfo(written).fileName()));
}

void TformPresetLibrary::btnDuplicateClick() {
    const QString path = selectedPath();
    if (path.isEmpty() || isSnapshot(path)) {
        return;
    }
    QString error;
    // An empty result means the copy failed; error says why.
    const QString copy = folderOf(path).duplicate(path, &error);
    if (copy.isEmpty()) {
        parts_.link.dialogs().showMessage(
            QStringLiteral("%1 was not duplicated: %2").arg(QFileInfo(path).fileName(), error));
        refresh();
        return;
    }
    refresh();
    lblStatus->setText(QStringLiteral("Duplicated %1 as %2.")
                           .arg(QFileInfo(path).fileName(), QFileInfo(copy).fileName()));
}

void TformPresetLibrary::btnDeleteClick() {
    const QString path = selectedPath();
    if (path.isEmpty() || isSnapshot(path)) {
        return;
    }
    if (!parts_.link.dialogs().confirm(
            QStringLiteral("Move %1 to the trash?").arg(QFileInfo(path).fileName()))) {
        return;
    }
    QString error;
    if (!folderOf(path).remove(path, &error)) {
        parts_.link.dialogs().showMessage(QStringLiteral("%1 was not moved to the trash: %2")
                                              .arg(QFileInfo(path).fileName(), error));
        refresh();
        return;
    }
    // A file of the same name made later is not starred.
    favourites_.set(path, false, &error);
    // selected_ is cleared before refresh, or refresh would report the trashed file as removed by
    // another program.
    selected_.clear();
    enableActions();
    lstDifferences->clear();
    refresh();
    lblStatus->setText(
        QStringLiteral("%1 was moved to the trash.").arg(QFileInfo(path).fileName()));
}

// Fills name and the fifteen values from the selected row. A snapshot is taken from
// snapshotEntries_, while a preset file is read again from disk. It returns false with a status
// message when the row holds nothing readable.
bool TformPresetLibrary::selectedValues(QString* name, std::array<std::uint32_t, 15>* values) {
    const QString path = selectedPath();
    if (path.isEmpty()) {
        return false;
    }
    if (isSnapshot(path)) {
        const Snapshots::Entry snapshot = snapshotEntries_.value(path);
        if (!snapshot.snapshot) {
            lblStatus->setText(
                QStringLiteral("%1 is not a snapshot: %2").arg(snapshot.fileName, snapshot.reason));
            return false;
        }
        *name = QStringLiteral("The snapshot of ") + snapshotName(*snapshot.snapshot);
        *values = SnapshotSettings::parameterValues(snapshot.snapshot->values);
        return true;
    }
    const PresetEntry entry = PresetFolder::read(path);
    if (!entry.valid) {
        lblStatus->setText(QStringLiteral("%1 is not a preset: %2").arg(entry.name, entry.reason));
        return false;
    }
    *name = entry.name;
    *values = entry.values;
    return true;
}

void TformPresetLibrary::btnDifferencesClick() {
    lstDifferences->clear();
    QString name;
    std::array<std::uint32_t, 15> values{};
    if (!selectedValues(&name, &values)) {
        return;
    }
    const QList<ParameterDifference> differences =
        PresetDifferences::between(values, parts_.params);
    for (const ParameterDifference& d : differences) {
        new QTreeWidgetItem(lstDifferences, {d.name, d.preset, d.window});
    }
    lblStatus->setText(differences.isEmpty()
                           ? QStringLiteral("%1 is what the window shows.").arg(name)
                           : QStringLiteral("%1 differs from the window in %2 of 15 values.")
                                 .arg(name)
                                 .arg(differences.size()));
}

void TformPresetLibrary::btnCompareWithThisClick() {
    QString name;
    std::array<std::uint32_t, 15> values{};
    if (!selectedValues(&name, &values)) {
        return;
    }
    // Values are read before the waiting check, so an unreadable file is reported even while the
    // pedal is busy.
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    if (!parts_.state.DeviceConnected) {
        lblStatus->setText(QStringLiteral("%1 was not compared: no pedal is connected.").arg(name));
        return;
    }
    // The name and values go out in the signal; this class sends nothing to the pedal.
    emit compareRequested(name, values);
    lblStatus->setText(QStringLiteral("Comparing: the pedal plays %1 (B); Compare in the effect "
                                      "settings window returns to the edit (A).")
                           .arg(name));
}
