/*
 * Shows the snapshots kept for the pedal whose serial number the session state holds, and lets the
 * user restore one of them. The list is rebuilt each time the window is shown and again after each
 * restore attempt. entries_ keeps the entries in the same order as the tree's top-level rows, so a
 * row index from the tree indexes entries_ directly. Choosing a row compares its values with
 * parts_.snapshots.reported() and names the settings that differ. Restore asks for confirmation,
 * passes a copy of the snapshot to parts_.restore and shows the resulting message; both handlers
 * are routed through parts_.report.
 */
#include "library/TformSnapshots.h"

#include "app/Dialogs.h"
#include "app/ErrorReport.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "library/SnapshotRestore.h"
#include "library/SnapshotSettings.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Zero-padded 24-hour format, used both in the list and in the confirmation question, so the two
// always show a snapshot's time the same way.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Converts to local time before formatting.
QString shownTime(const QDateTime& time) {
    return time.toLocalTime().toString(TimeFormat);
}

} // namespace

// parts is copied, but its members are references, so the link, state, snapshots, restore and
// report objects must outlive this window.
TformSnapshots::TformSnapshots(const SnapshotWindowParts& parts) : parts_(parts) {
    setWindowTitle(QStringLiteral("Restore Snapshot"));
    setFixedSize(640, 300);
    lblPedal = new QLabel(this);
    lblPedal->setGeometry(10, 8, 620, 18);
    lstSnapshots = new QTreeWidget(this);
    lstSnapshots->setGeometry(10, 30, 620, 170);
    lstSnapshots->setRootIsDecorated(false);
    // The snapshots kept by name show their name and note after the
    // numbers; a long note scrolls the list sideways.
    lstSnapshots->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Firmware"),
                                   QStringLiteral("Algorithm"), QStringLiteral("Differs"),
                                   QStringLiteral("Name"), QStringLiteral("Note")});
    // Sets the widths of the first five columns, 480 of the 620 pixels; Note is left at its
    // default width.
    lstSnapshots->header()->resizeSection(0, 150);
    lstSnapshots->header()->resizeSection(1, 70);
    lstSnapshots->header()->resizeSection(2, 70);
    lstSnapshots->header()->resizeSection(3, 60);
    lstSnapshots->header()->resizeSection(4, 130);
    lblDiffers = new QLabel(this);
    lblDiffers->setGeometry(10, 204, 620, 54);
    lblDiffers->setWordWrap(true);
    lblDiffers->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnRestore = new QPushButton(QStringLiteral("Restore"), this);
    btnRestore->setGeometry(450, 262, 86, 28);
    // Stays disabled until chosenChanged finds a readable snapshot in the current row.
    btnRestore->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setGeometry(544, 262, 86, 28);
    // The signal's item arguments are ignored; chosenChanged looks up the current row itself.
    connect(lstSnapshots, &QTreeWidget::currentItemChanged, this,
            [this] { parts_.report.run([this] { chosenChanged(); }); });
    connect(btnRestore, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformSnapshots::btnRestoreClick));
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

// Selects which snapshots are listed and is shown in the heading label.
QString TformSnapshots::serialNumber() const {
    return QString::fromLatin1(parts_.state.DeviceSerialNumber);
}

// Refilling on every show means the rows and the differ counts reflect the files and the pedal's
// reported settings as of opening.
void TformSnapshots::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FillList();
}

void TformSnapshots::FillList() {
    lstSnapshots->clear();
    // entries_ is replaced before any rows are built, so row i matches entries_[i]; chosenChanged
    // and btnRestoreClick rely on this.
    entries_ = parts_.snapshots.list(serialNumber());
    const std::vector<std::uint8_t>& now = parts_.snapshots.reported();
    lblPedal->setText(
        QStringLiteral("Snapshots of %1: %2").arg(serialNumber()).arg(entries_.size()));
    for (const Snapshots::Entry& e : entries_) {
        auto* item = new QTreeWidgetItem(lstSnapshots);
        // An unreadable file gets a row showing its file name and reason, with no item flags;
        // chosenChanged still checks for a snapshot in case such a row becomes current.
        if (!e.snapshot) {
            item->setText(0, e.fileName);
            item->setText(1, QStringLiteral("unreadable: ") + e.reason);
            item->setFirstColumnSpanned(false);
            item->setFlags(Qt::NoItemFlags);
            item->setToolTip(0, e.reason);
            continue;
        }
        const Snapshot& s = *e.snapshot;
        item->setText(0, shownTime(s.time));
        item->setText(1, s.firmwareText());
        item->setText(2, s.algorithmText());
        // The differ count is shown only when the lengths match. If reported() is empty while the
        // snapshot holds values, the column shows "?" instead.
        item->setText(3, now.size() == s.values.size()
                             ? QString::number(SnapshotSettings::differing(s.values, now).size())
                             : QStringLiteral("?"));
        item->setText(4, s.name);
        item->setText(5, s.note);
        // Tooltips on name and note are set only for named snapshots, so long text can be read in
        // full.
        if (s.named()) {
            item->setToolTip(4, s.name);
            item->setToolTip(5, s.note);
        }
    }
    // The rebuild drops the selection, so Restore is disabled and the differ text cleared until a
    // row is chosen again.
    btnRestore->setEnabled(false);
    lblDiffers->clear();
}

void TformSnapshots::chosenChanged() {
    // The row is -1 when there is no current item.
    const int row = lstSnapshots->indexOfTopLevelItem(lstSnapshots->currentItem());
    const bool usable = row >= 0 && entries_.at(size_t(row)).snapshot.has_value();
    btnRestore->setEnabled(usable);
    if (!usable) {
        lblDiffers->clear();
        return;
    }
    const std::vector<std::uint8_t>& now = parts_.snapshots.reported();
    const std::vector<std::uint8_t>& kept = entries_.at(size_t(row)).snapshot->values;
    // Uses the same length rule as the Differs column. A length mismatch is reported as nothing
    // read from the pedal, not as a difference.
    if (now.size() != kept.size()) {
        lblDiffers->setText(
            QStringLiteral("Not compared: the editor holds no settings read from the pedal now."));
        return;
    }
    const QStringList names = SnapshotSettings::differing(kept, now);
    lblDiffers->setText(names.isEmpty()
                            ? QStringLiteral("The same as what the pedal reports now.")
                            : QStringLiteral("Differs from what the pedal reports now: %1.")
                                  .arg(names.join(QStringLiteral(", "))));
}

void TformSnapshots::btnRestoreClick() {
    // When refuseWhileWaiting returns true, nothing is restored and the list is left as it is.
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    const int row = lstSnapshots->indexOfTopLevelItem(lstSnapshots->currentItem());
    if (row < 0 || !entries_.at(size_t(row)).snapshot) {
        return;
    }
    // The list may change while the restore runs; the snapshot is this copy.
    const Snapshot snapshot = *entries_.at(size_t(row)).snapshot;
    Dialogs& dialogs = parts_.link.dialogs();
    // unlistedNote's text is appended to the question before it is asked.
    if (!dialogs.confirm(QStringLiteral("Restore the settings of %1 kept on %2? They replace the "
                                        "pedal's settings and are stored in the pedal.")
                             .arg(snapshot.serialNumber, shownTime(snapshot.time)) +
                         parts_.restore.unlistedNote(snapshot))) {
        return;
    }
    const RestoreResult result = parts_.restore.restore(snapshot);
    dialogs.showMessage(result.message());
    // Rebuilds the list after the message, whatever the result, so the differ counts use whatever
    // reported() holds after the restore.
    FillList();
}
