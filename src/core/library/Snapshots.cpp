/*
 * Keeps each pedal's settings answers as snapshot files, in one folder per serial number, each
 * file named by the answer's UTC time. keep writes a new file only when the values differ from the
 * newest readable snapshot, then trims the unnamed ones beyond Kept. keepNamed and describe give a
 * snapshot a name and a note. Every lookup goes through list, which reads and parses every .txt
 * file of the folder on each call, so the folder's contents are the only state besides reported_.
 */
#include "library/Snapshots.h"

#include "app/DiagnosticLog.h"
#include "app/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Names made this way sort by time when sorted as text, which list relies on to put the newest
// first.
const QString NameFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");
const QString Extension = QStringLiteral(".txt");

// The names the editor gives its snapshot files, made from the time.
bool isSnapshotName(const QString& name) {
    // Only names made from NameFormat match; any other .txt file is listed but never removed by
    // removeOldest.
    static const QRegularExpression pattern(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}\\.txt$"));
    return pattern.match(name).hasMatch();
}

// A serial number as a folder name: what could step out of the folder or is
// not allowed in a name becomes "_".
QString folderName(const QString& serialNumber) {
    QString name = serialNumber;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    // For example, "AB 1/2" becomes "AB_1_2" and ".." becomes "__"; an empty serial number gets
    // "_".
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("_") : name;
}

} // namespace

Snapshots::Snapshots(const Folders& folders, DiagnosticLog& log, Clock clock)
    : folders_(folders), log_(log),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTimeUtc(); }) {}

QString Snapshots::folder(const QString& serialNumber) const {
    return QDir(folders_.product())
        .filePath(QStringLiteral("Snapshots/") + folderName(serialNumber));
}

void Snapshots::keep(const QString& serialNumber, const std::vector<std::uint8_t>& answer) {
    // A longer answer is kept by the values the settings are read from;
    // its file would otherwise be refused when read back.
    if (answer.size() < std::size_t{Snapshot::Values}) {
        log_.ConsoleLog(QStringLiteral("Snapshot not kept: the answer holds %1 values, %2 expected")
                            .arg(answer.size())
                            .arg(Snapshot::Values));
        return;
    }
    // Only the first 82 values are kept and compared.
    const std::vector<std::uint8_t> values(answer.begin(), answer.begin() + Snapshot::Values);
    // reported_ is updated before the equality test, so it follows the pedal's answer even when no
    // file is written.
    reported_ = values;
    const std::optional<Snapshot> last = newest(serialNumber);
    // newest picks by the time inside the files, named snapshots included.
    if (last && last->values == values) {
        return;
    }
    QString error;
    if (writeNew(Snapshot{serialNumber, clock_().toUTC(), values, {}, {}}, &error).isEmpty()) {
        log_.ConsoleLog(QStringLiteral("Snapshot not kept: ") + error);
        return;
    }
    // Trimming runs only after a new file was written.
    removeOldest(serialNumber);
}

QString Snapshots::writeNew(Snapshot s, QString* error) {
    const QString dir = folder(s.serialNumber);
    QString reason;
    if (!Folders::ensure(dir, &reason)) {
        *error = QStringLiteral("the folder %1 cannot be made (%2)")
                     .arg(QDir::toNativeSeparators(dir), reason);
        return QString();
    }
    // Two answers within one millisecond still get a file each.
    QString path;
    // The time itself moves on by 1 ms for each name already taken, so the file's time line
    // matches its name. A second answer in the same millisecond lands 1 ms later.
    for (;; s.time = s.time.addMSecs(1)) {
        path = QDir(dir).filePath(s.time.toString(NameFormat) + Extension);
        if (!QFile::exists(path)) {
            break;
        }
    }
    return writeFile(path, s, error) ? path : QString();
}

bool Snapshots::writeFile(const QString& path, const Snapshot& s, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any existing file as it was. describe relies on this when it rewrites a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SnapshotFile::write(s)) < 0 ||
        !file.commit()) {
        *error = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

QString Snapshots::keepNamed(const QString& serialNumber, const std::vector<std::uint8_t>& answer,
                             const QString& name, const QString& note, QString* error) {
    if (SnapshotFile::oneLine(name).isEmpty()) {
        *error = QStringLiteral("a snapshot kept by name needs a name");
        return QString();
    }
    if (answer.size() < std::size_t{Snapshot::Values}) {
        *error = QStringLiteral("the answer holds %1 values, %2 expected")
                     .arg(answer.size())
                     .arg(Snapshot::Values);
        return QString();
    }
    const std::vector<std::uint8_t> values(answer.begin(), answer.begin() + Snapshot::Values);
    // Only the first entry that reads back is examined. If it has the same values and no name, it
    // takes the name in place; otherwise the loop stops and a new file is written.
    for (const Entry& e : list(serialNumber)) {
        if (!e.snapshot) {
            continue;
        }
        if (e.snapshot->values == values && !e.snapshot->named()) {
            return describe(serialNumber, e.fileName, name, note, error) ? e.fileName : QString();
        }
        break;
    }
    const QString path =
        writeNew(Snapshot{serialNumber, clock_().toUTC(), values, name, note}, error);
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

bool Snapshots::describe(const QString& serialNumber, const QString& fileName, const QString& name,
                         const QString& note, QString* error) {
    if (SnapshotFile::oneLine(name).isEmpty()) {
        *error = QStringLiteral("a snapshot kept by name needs a name");
        return false;
    }
    for (const Entry& e : list(serialNumber)) {
        if (e.fileName != fileName) {
            continue;
        }
        if (!e.snapshot) {
            *error = e.reason;
            return false;
        }
        // The values and time are copied from the file as read; only the name and note change,
        // each cut to one line.
        Snapshot s = *e.snapshot;
        s.name = SnapshotFile::oneLine(name);
        s.note = SnapshotFile::oneLine(note);
        return writeFile(QDir(folder(serialNumber)).filePath(fileName), s, error);
    }
    *error = QStringLiteral("%1 is no longer there").arg(fileName);
    return false;
}

void Snapshots::removeOldest(const QString& serialNumber) {
    // Only the snapshots that read back count and go: a file that cannot be
    // used never pushes a good one out, and is left for the user to see; a
    // named one stays until the user removes it.
    QStringList kept; // newest first
    for (const Entry& e : list(serialNumber)) {
        if (e.snapshot && !e.snapshot->named() && isSnapshotName(e.fileName)) {
            kept << e.fileName;
        }
    }
    const QDir dir(folder(serialNumber));
    // The first Kept names survive. With 103 eligible files, indices 100 to 102 are removed. A
    // removal that fails is only logged.
    for (qsizetype i = Kept; i < kept.size(); ++i) {
        const QString path = dir.filePath(kept.at(i));
        if (!QFile::remove(path)) {
            log_.ConsoleLog(
                QStringLiteral("Old snapshot not removed: %1").arg(QDir::toNativeSeparators(path)));
        }
    }
}

std::vector<Snapshots::Entry> Snapshots::list(const QString& serialNumber) const {
    const QString dir = folder(serialNumber);
    // Sorted ascending by name and read in reverse, so the newest time-named file comes first.
    QStringList names = QDir(dir).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    std::vector<Entry> entries;
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        Entry e;
        e.fileName = *it;
        QFile file(QDir(dir).filePath(*it));
        if (!file.open(QIODevice::ReadOnly)) {
            e.reason = file.errorString();
        } else {
            SnapshotFile::ReadResult r = SnapshotFile::read(file.readAll());
            e.snapshot = std::move(r.snapshot);
            e.reason = r.reason;
            // A readable file that holds another pedal's serial number is listed as unusable, with
            // that reason.
            if (e.snapshot && e.snapshot->serialNumber != serialNumber) {
                e.snapshot.reset();
                e.reason = QStringLiteral("it belongs to another pedal");
            }
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<Snapshot> Snapshots::newest(const QString& serialNumber) const {
    std::optional<Snapshot> found;
    for (Entry& e : list(serialNumber)) {
        if (e.snapshot && (!found || e.snapshot->time > found->time)) {
            found = std::move(e.snapshot);
        }
    }
    return found;
}
