// The preset library's part for the pedal's own: snapshots kept by name,
// their names and notes, and the whole-pedal backup file.
#include "library/TformPresetLibrary.h"

#include "app/Dialogs.h"
#include "app/ErrorReport.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A fixed, sortable form: the label of an unnamed snapshot, and the time in the tooltip and in the
// note dialog's prompt.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The firmware and algorithm texts shown in the third column, after the note when there is one.
QString versions(const Snapshot& s) {
    return QStringLiteral("Firmware %1, algorithm %2").arg(s.firmwareText(), s.algorithmText());
}

} // namespace

// Keep, Back Up and Restore only re-emit signals for whoever owns the pedal's commands; only the
// note button is handled here. That button stays disabled until a named snapshot is selected.
void TformPresetLibrary::buildSnapshotActions(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    btnKeepSnapshotAs = new QPushButton(QStringLiteral("Keep Snapshot As..."));
    btnSnapshotNote = new QPushButton(QStringLiteral("Name and Note..."));
    btnBackUpPedal = new QPushButton(QStringLiteral("Back Up Pedal..."));
    btnRestoreFromFile = new QPushButton(QStringLiteral("Restore From File..."));
    for (QPushButton* b :
         {btnKeepSnapshotAs, btnSnapshotNote, btnBackUpPedal, btnRestoreFromFile}) {
        row->addWidget(b);
    }
    row->addStretch();
    layout->addLayout(row);
    btnSnapshotNote->setEnabled(false);
    connect(btnKeepSnapshotAs, &QPushButton::clicked, this,
            &TformPresetLibrary::keepSnapshotAsRequested);
    connect(btnBackUpPedal, &QPushButton::clicked, this, &TformPresetLibrary::backUpRequested);
    connect(btnRestoreFromFile, &QPushButton::clicked, this,
            &TformPresetLibrary::restoreFromFileRequested);
    connect(btnSnapshotNote, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformPresetLibrary::btnSnapshotNoteClick));
}

void TformPresetLibrary::showSnapshot(QTreeWidgetItem* item, const Snapshot& s) {
    const QString time = s.time.toLocalTime().toString(TimeFormat);
    item->setText(0, s.named() ? s.name : time);
    item->setText(1, QLocale().toString(s.time.toLocalTime(), QLocale::ShortFormat));
    // The note comes first and is joined to the versions by an em dash; with no note, only the
    // versions show.
    item->setText(2, s.note.isEmpty() ? versions(s)
                                      : QStringLiteral("%1 \u2014 %2").arg(s.note, versions(s)));
    if (s.named()) {
        // Only a named snapshot becomes editable in place, so an unnamed one shown by its time
        // cannot be renamed.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setToolTip(0, QStringLiteral("%1, kept on %2").arg(s.name, time));
    }
}

bool TformPresetLibrary::isNamedSnapshot(const QString& path) const {
    // False for a path not listed, for an entry whose snapshot could not be read, and for an
    // unnamed snapshot.
    const auto found = snapshotEntries_.constFind(path);
    return found != snapshotEntries_.constEnd() && found->snapshot && found->snapshot->named();
}

void TformPresetLibrary::renameSnapshot(QTreeWidgetItem* item, const QString& path) {
    const Snapshots::Entry entry = snapshotEntries_.value(path);
    // An item that is no longer a named snapshot is read again, which puts its shown text back.
    if (!isNamedSnapshot(path)) {
        refresh();
        return;
    }
    const QString was = entry.snapshot->name;
    // The edited text is cut to one line before it is compared, so an edit that changes nothing
    // else writes nothing.
    const QString name = SnapshotFile::oneLine(item->text(0));
    QString error;
    // Only the name changes; the stored note is passed back as it was.
    if (name != was && !parts_.snapshots.describe(serialNumber(), entry.fileName, name,
                                                  entry.snapshot->note, &error)) {
        parts_.link.dialogs().showMessage(
            QStringLiteral("The snapshot \"%1\" was not renamed: %2").arg(was, error));
        refresh();
        return;
    }
    // The list is read again even when nothing was written, so the row shows the name as stored.
    refresh();
    if (name != was) {
        lblStatus->setText(QStringLiteral("Renamed the snapshot \"%1\" to \"%2\".").arg(was, name));
    }
}

void TformPresetLibrary::btnSnapshotNoteClick() {
    const QString path = selectedPath();
    if (!isNamedSnapshot(path)) {
        return;
    }
    const Snapshots::Entry entry = snapshotEntries_.value(path);
    QString name = entry.snapshot->name;
    QString note = entry.snapshot->note;
    Dialogs& dialogs = parts_.link.dialogs();
    // The dialog starts from the stored name and note; cancelling leaves both untouched.
    if (!dialogs.enterNameAndNote(QStringLiteral("The name and note of the snapshot kept on %1:")
                                      .arg(entry.snapshot->time.toLocalTime().toString(TimeFormat)),
                                  &name, &note)) {
        return;
    }
    QString error;
    if (!parts_.snapshots.describe(serialNumber(), entry.fileName, name, note, &error)) {
        dialogs.showMessage(QStringLiteral("The snapshot \"%1\" was not changed: %2")
                                .arg(entry.snapshot->name, error));
        refresh();
        return;
    }
    refresh();
    lblStatus->setText(QStringLiteral("Saved the name and note of the snapshot \"%1\".")
                           .arg(SnapshotFile::oneLine(name)));
}
