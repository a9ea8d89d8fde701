#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ErrorReport;
class Folders;
class PedalLink;
class SnapshotRestore;
class Snapshots;
struct SessionState;

// What the keeping and backup commands work with.
struct BackupCommandParts {
    PedalLink& link;
    SessionState& state;
    const Folders& folders;
    Snapshots& snapshots;
    SnapshotRestore& restore;
    // The main window's Request, run as its button runs it, and whether it
    // can be run now (a connected pedal that is not in its bootloader).
    std::function<void()> request;
    std::function<bool()> canRequest;
};

// "Keep Snapshot As...", "Back Up Pedal..." and "Restore From File...",
// reached from the File menu and the preset library alike. The first two
// read the pedal with a Request and keep its answer, by name in the
// snapshots or in a file the user chooses; the third restores such a file
// as a snapshot is restored, with its check.
class PedalBackupCommands : public QObject {
    Q_OBJECT
public:
    explicit PedalBackupCommands(const BackupCommandParts& parts);

    void keepSnapshotAs();
    void backUpPedal();
    void restoreFromFile();

    // A backup is a few hundred bytes; a larger file is not read at all.
    static constexpr qint64 LargestFile = 64 * 1024;

signals:
    // What the command did, for the main window's status line.
    void status(const QString& text);
    // A snapshot was kept or restored: the lists show it.
    void snapshotsChanged();

private:
    BackupCommandParts parts_;
    // The settings the connected pedal last answered; none since it was
    // connected: empty.
    std::vector<std::uint8_t> answered_;

    // Runs the Request; its answer, or nothing when it was refused or the
    // pedal did not answer whole (the Request has said why).
    std::optional<std::vector<std::uint8_t>> readSettings(const QString& command);
    QString serialNumber() const;
};
