#pragma once

#include "library/SnapshotFile.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class DiagnosticLog;
class Folders;

// The snapshots of each pedal, one folder per serial number under the
// product folder's "Snapshots", one file per answer named by its time. The
// newest snapshots that read back are kept, the oldest removed; an answer
// equal to the newest is not kept twice.
class Snapshots {
public:
    static constexpr int Kept = 100;
    using Clock = std::function<QDateTime()>;

    // Without a clock the snapshots take the system's time.
    Snapshots(const Folders& folders, DiagnosticLog& log, Clock clock = {});

    QString folder(const QString& serialNumber) const;

    // Keeps the answer's first 82 values as the pedal's newest snapshot. A
    // shorter answer, or a folder or file that cannot be written, costs one
    // line in the log and nothing else.
    void keep(const QString& serialNumber, const std::vector<std::uint8_t>& answer);
    // The last answer kept: what the pedal reports now.
    const std::vector<std::uint8_t>& reported() const { return reported_; }

    struct Entry {
        QString fileName;
        std::optional<Snapshot> snapshot;
        QString reason; // why the file cannot be used
    };
    // Every snapshot file of the pedal, newest first, the unreadable ones
    // with their reason.
    std::vector<Entry> list(const QString& serialNumber) const;
    std::optional<Snapshot> newest(const QString& serialNumber) const;

private:
    const Folders& folders_;
    DiagnosticLog& log_;
    Clock clock_;
    std::vector<std::uint8_t> reported_;

    void removeOldest(const QString& serialNumber);
};
