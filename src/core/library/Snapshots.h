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
// equal to the newest is not kept twice. Snapshots the user named are kept
// until the user removes them, and do not count towards the newest.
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

    // Keeps the answer with a name and a note. The newest snapshot takes
    // them when it holds the same values and no name (the one its Request
    // just kept), so the list shows the answer once; otherwise a new file is
    // written. The file's name, or empty with the reason in `error`.
    QString keepNamed(const QString& serialNumber, const std::vector<std::uint8_t>& answer,
                      const QString& name, const QString& note, QString* error);
    // Gives the snapshot of `fileName` a new name and note; its values and
    // time stay. The name is required.
    bool describe(const QString& serialNumber, const QString& fileName, const QString& name,
                  const QString& note, QString* error);

private:
    const Folders& folders_;
    DiagnosticLog& log_;
    Clock clock_;
    std::vector<std::uint8_t> reported_;

    void removeOldest(const QString& serialNumber);
    // Writes the snapshot as a new file of its pedal's folder, its name
    // made from its time; the path, or empty with the reason.
    QString writeNew(Snapshot s, QString* error);
    static bool writeFile(const QString& path, const Snapshot& s, QString* error);
};
