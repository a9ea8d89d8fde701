#pragma once

#include "library/Snapshots.h"

#include <QWidget>
#include <vector>

class ErrorReport;
class PedalLink;
class SnapshotRestore;
struct SessionState;
class QLabel;
class QPushButton;
class QTreeWidget;

// What the snapshot window works with.
struct SnapshotWindowParts {
    PedalLink& link;
    SessionState& state;
    Snapshots& snapshots;
    SnapshotRestore& restore;
    const ErrorReport& report;
};

// "Restore Snapshot...": the connected pedal's snapshots, newest first, each
// with its time, firmware and algorithm numbers, how many of the settings
// the editor can set differ from what the pedal reports now, and the name
// and note of one kept by name; under the
// list the names of those that differ for the snapshot chosen; files that
// cannot be used are listed with their reason and cannot be chosen.
class TformSnapshots : public QWidget {
    Q_OBJECT
public:
    explicit TformSnapshots(const SnapshotWindowParts& parts);

    QLabel* lblPedal = nullptr;
    QTreeWidget* lstSnapshots = nullptr;
    QLabel* lblDiffers = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnClose = nullptr;

    // Lists the connected pedal's snapshots again.
    void FillList();
    // Asks once, restores the chosen snapshot and says how it went.
    void btnRestoreClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SnapshotWindowParts parts_;
    std::vector<Snapshots::Entry> entries_;

    QString serialNumber() const;
    void chosenChanged();
};
