// The library's sharing and sorting out: bundles out and in, dropped files,
// stars and the Favourites view, the sub-folders' list.
#include "library/TformPresetLibrary.h"

#include "app/Dialogs.h"
#include "app/ErrorReport.h"
#include "app/Folders.h"
#include "device/PedalLink.h"
#include "library/LibraryRows.h"
#include "library/PresetBundle.h"
#include "library/PresetImport.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtMath>

namespace {

using LibraryRows::DeepestSubFolder;
using LibraryRows::FolderRole;
using LibraryRows::PathRole;
// The same filter serves the export's save dialog and the import's open dialog, so both offer only
// .zip bundles.
const QString BundleFilter = QStringLiteral("Preset bundles (*.zip)");

// Draws a five-pointed star on a 16 by 16 transparent pixmap: ten points, 36 degrees apart,
// alternate between an outer radius of 7.5 and an inner one of 3.2 around (8, 8.5), starting
// straight up. For example, i = 0 gives (8, 1.0) at the top, and i = 1, at -54 degrees on the
// inner radius, gives about (9.88, 5.91).
QIcon starIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 7.5 : 3.2;
        const double angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
        if (i == 0) {
            star.moveTo(point);
        } else {
            star.lineTo(point);
        }
    }
    // Joins the last inner point back to the top point so the brush fills a closed outline.
    star.closeSubpath();
    painter.setPen(QColor(0x8a, 0x6a, 0x00));
    painter.setBrush(QColor(0xf5, 0xc2, 0x18));
    painter.drawPath(star);
    return QIcon(pixmap);
}

// The local files a drop carries; none when anything else comes with them.
QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        // One non-local URL empties the whole list, so such a drag is refused rather than imported
        // in part.
        if (!url.isLocalFile()) {
            return {};
        }
        files << url.toLocalFile();
    }
    return files;
}

// Depth first, each folder before its own sub-folders. A folder at depth DeepestSubFolder is
// listed, but its sub-folders are not read.
void collectFolders(const QString& path, int depth, QStringList* folders) {
    *folders << path;
    if (depth < DeepestSubFolder) {
        for (const QString& sub : PresetFolder(path).subFolders()) {
            collectFolders(sub, depth + 1, folders);
        }
    }
}

} // namespace

// Needs lstPresets already placed in `layout`, since the new row is inserted by its index. The
// view choice takes the second place in the filter row.
void TformPresetLibrary::buildSharing(QBoxLayout* filterRow, QBoxLayout* layout) {
    cmbView = new QComboBox;
    cmbView->addItems({QStringLiteral("All presets and snapshots"), QStringLiteral("Favourites")});
    filterRow->insertWidget(1, cmbView);

    auto* row = new QHBoxLayout;
    btnExport = new QPushButton(QStringLiteral("Export..."));
    btnImport = new QPushButton(QStringLiteral("Import..."));
    btnFavourite = new QPushButton(starIcon(), QStringLiteral("Favourite"));
    btnFavourite->setCheckable(true);
    for (QPushButton* b : {btnExport, btnImport, btnFavourite}) {
        row->addWidget(b);
    }
    row->addStretch();
    // Below the library's own buttons.
    layout->insertLayout(layout->indexOf(lstPresets) + 2, row);
    // Without this the window gets no drag events, and dropped files would never reach dropEvent.
    setAcceptDrops(true);

    const ErrorReport& report = parts_.report;
    // A new view reads the list again, so shownInView decides once more which rows appear.
    connect(cmbView, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(lstPresets, &QTreeWidget::itemSelectionChanged, this, [this] { enableSharing(); });
    connect(btnExport, &QPushButton::clicked, this,
            report.guarded(this, &TformPresetLibrary::btnExportClick));
    connect(btnImport, &QPushButton::clicked, this,
            report.guarded(this, &TformPresetLibrary::btnImportClick));
    connect(btnFavourite, &QPushButton::clicked, this,
            report.guarded(this, &TformPresetLibrary::btnFavouriteClick));
    // Starts disabled, as nothing is selected yet.
    enableSharing();
}

void TformPresetLibrary::enableSharing() {
    // Selection changes can arrive before buildSharing has made the buttons.
    if (!btnExport) {
        return;
    }
    btnExport->setEnabled(!selectedPresetFiles().isEmpty());
    const QString path = selectedPath();
    btnFavourite->setEnabled(!path.isEmpty());
    btnFavourite->setChecked(favourites_.contains(path));
}

QStringList TformPresetLibrary::selectedPresetFiles() const {
    QStringList files;
    // Walks the whole tree in display order, sub-folder rows included. Headings have no path, and
    // hidden rows and snapshots are skipped.
    for (QTreeWidgetItemIterator it(lstPresets, QTreeWidgetItemIterator::Selected); *it; ++it) {
        const QString path = (*it)->data(0, PathRole).toString();
        if (!path.isEmpty() && !(*it)->isHidden() && !isSnapshot(path)) {
            files << path;
        }
    }
    return files;
}

// A sub-folder row's own folder comes first, then the folder holding a preset file. A snapshot, a
// heading or a null item falls back to the save folder.
QString TformPresetLibrary::importFolder(const QTreeWidgetItem* item) const {
    if (item) {
        const QString folder = item->data(0, FolderRole).toString();
        if (!folder.isEmpty()) {
            return folder;
        }
        const QString path = item->data(0, PathRole).toString();
        if (!path.isEmpty() && !isSnapshot(path)) {
            return QFileInfo(path).absolutePath();
        }
    }
    return saveFolder_.path();
}

// Index 0 is "All presets and snapshots", index 1 is "Favourites".
bool TformPresetLibrary::shownInView(const QString& path) const {
    return cmbView->currentIndex() == 0 || favourites_.contains(path);
}

void TformPresetLibrary::markFavourite(QTreeWidgetItem* item) const {
    if (favourites_.contains(item->data(0, PathRole).toString())) {
        item->setIcon(0, starIcon());
        item->setToolTip(0, QStringLiteral("Favourite"));
    }
}

// The save folder's tree comes first, then the load folder's.
QStringList TformPresetLibrary::presetFolders() const {
    QStringList folders;
    for (const PresetFolder* folder : {&saveFolder_, &loadFolder_}) {
        collectFolders(folder->path(), 0, &folders);
    }
    return folders;
}

void TformPresetLibrary::btnExportClick() {
    const QStringList chosen = selectedPresetFiles();
    if (chosen.isEmpty()) {
        return;
    }
    // Only presets go out: a file "Load Preset" refuses is left behind.
    QStringList files;
    QStringList left;
    for (const QString& path : chosen) {
        // Each file is read again at export time, so one that changed on disk since it was listed
        // is judged as it is now.
        const PresetEntry entry = PresetFolder::read(path);
        if (entry.valid) {
            files << path;
        } else {
            left << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), entry.reason);
        }
    }
    Dialogs& dialogs = parts_.link.dialogs();
    // When every selected file is refused, no save dialog appears; the message lists each file
    // with its reason.
    if (files.isEmpty()) {
        dialogs.showMessage(QStringLiteral("Nothing was exported: no preset is selected.\n") +
                            left.join(QLatin1Char('\n')));
        return;
    }
    QString target =
        dialogs.saveFileName(QStringLiteral("Export Presets"), parts_.folders.documents(),
                             BundleFilter, QStringLiteral("zip"));
    if (target.isEmpty()) {
        return;
    }
    // A name typed without the extension gets it: "Mine" becomes "Mine.zip", while "Mine.ZIP" is
    // left as is.
    if (!target.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
        target += QStringLiteral(".zip");
    }
    QString error;
    if (!PresetBundle::write(target, files, &error)) {
        dialogs.showMessage(QStringLiteral("The presets were not exported: ") + error);
        return;
    }
    // With one file this reads "Exported 1 preset to ..."; with three, "Exported 3 presets to
    // ...".
    QString text =
        QStringLiteral("Exported %1 %2 to %3.")
            .arg(files.size())
            .arg(files.size() == 1 ? QStringLiteral("preset") : QStringLiteral("presets"))
            .arg(QDir::toNativeSeparators(target));
    if (!left.isEmpty()) {
        text += QStringLiteral("\nLeft out, not presets:\n") + left.join(QLatin1Char('\n'));
    }
    dialogs.showMessage(text);
    lblStatus->setText(
        QStringLiteral("Exported %1 to %2.").arg(files.size()).arg(QFileInfo(target).fileName()));
}

void TformPresetLibrary::btnImportClick() {
    const QString bundle = parts_.link.dialogs().openFileName(QStringLiteral("Import Presets"),
                                                              parts_.folders.documents(),
                                                              BundleFilter, QStringLiteral("zip"));
    if (bundle.isEmpty()) {
        return;
    }
    // What was chosen in the bundles' dialog is read as a bundle, whatever
    // its name.
    runImport(lstPresets->currentItem(),
              [&bundle](PresetImport& import) { import.addBundle(bundle); });
}

void TformPresetLibrary::importPaths(const QStringList& paths, const QTreeWidgetItem* target) {
    // The lambda captures `paths` by reference, which holds because runImport calls it before
    // returning.
    runImport(target, [&paths](PresetImport& import) {
        for (const QString& path : paths) {
            import.addPath(path);
        }
    });
}

void TformPresetLibrary::runImport(const QTreeWidgetItem* target,
                                   const std::function<void(PresetImport&)>& bring) {
    QString error;
    // The target folder is settled and made ready before PresetImport is pointed at it.
    const QString folder = importFolder(target);
    Folders::ensure(folder, &error);
    PresetImport import(folder);
    bring(import);
    // The list is read again before the summary box, so the imported files already show behind it.
    refresh();
    parts_.link.dialogs().showMessage(import.summary());
    lblStatus->setText(QStringLiteral("Imported %1, skipped %2.")
                           .arg(import.imported().size())
                           .arg(import.skipped().size()));
}

void TformPresetLibrary::btnFavouriteClick() {
    const QString path = selectedPath();
    if (path.isEmpty()) {
        return;
    }
    // Named as the list shows it, before the Favourites view may drop it.
    const QTreeWidgetItem* item = itemOf(path);
    const QString name = item ? item->text(0) : QFileInfo(path).fileName();
    // Toggles: the star is set when the file has none and removed when it has one.
    const bool starred = !favourites_.contains(path);
    QString error;
    if (!favourites_.set(path, starred, &error)) {
        parts_.link.dialogs().showMessage(QStringLiteral("The star was not kept: ") + error);
    }
    refresh();
    // The stars are asked again rather than trusting `starred`, so a failed set reports the state
    // that actually stands.
    lblStatus->setText(favourites_.contains(path)
                           ? QStringLiteral("%1 is a favourite.").arg(name)
                           : QStringLiteral("%1 is no longer a favourite.").arg(name));
}

void TformPresetLibrary::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TformPresetLibrary::dragMoveEvent(QDragMoveEvent* event) {
    // Accepting on every move as well as on enter keeps the drop allowed as the cursor crosses the
    // window.
    if (!droppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TformPresetLibrary::dropEvent(QDropEvent* event) {
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // Dropped on a preset or a sub-folder, the files go into its folder.
    const QPoint at = lstPresets->viewport()->mapFrom(this, event->position().toPoint());
    const QTreeWidgetItem* target =
        lstPresets->viewport()->rect().contains(at) ? lstPresets->itemAt(at) : nullptr;
    // Runs through the error report, as the buttons' handlers do through guarded, because a drop
    // arrives outside any guarded click.
    parts_.report.run([this, &files, target] { importPaths(files, target); });
}
