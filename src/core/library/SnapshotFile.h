#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// A snapshot of a pedal: the 82 values of one settings answer read whole,
// with the pedal's serial number and the time it answered. A snapshot the
// user kept by name has a name, and may have a note; each is one line.
struct Snapshot {
    static constexpr int Values = 82;

    QString serialNumber;
    QDateTime time; // UTC
    std::vector<std::uint8_t> values;
    QString name = {};
    QString note = {};

    bool named() const { return !name.isEmpty(); }

    int firmwareVersion() const { return values.at(0); }
    int algorithmVersion() const { return values.at(1) * 256 + values.at(2); }
    int effectNumber() const { return values.at(3); }
    // The versions as the main window shows them: the firmware as two
    // hexadecimal digits (0x10 is "10"), the algorithm as four, the effect
    // number as two.
    QString firmwareText() const;
    QString algorithmText() const;
    QString effectText() const;
};

// The snapshot file: a text a person can read. The first line names the
// product and the format's version, then one labelled line each for the
// serial number, the time, the firmware, algorithm and effect numbers as the
// debug console shows them, and the 82 values in decimal. A named snapshot
// adds a "Name: " line and, with a note, a "Note: " line after the values:
// files without them read as before, and an editor that knows no names
// still reads the values of a named one.
namespace SnapshotFile {

inline constexpr int FormatVersion = 1;

QByteArray write(const Snapshot& snapshot);
// The file's first line.
QString firstLine();

struct ReadResult {
    std::optional<Snapshot> snapshot;
    QString reason; // why the file cannot be used, when it cannot
};
ReadResult read(const QByteArray& file);
// The same, from lines already split; `firstLine` is the number of the
// first one in the file the reasons name.
ReadResult read(QStringList lines, int firstLine);
// A name or note as the file keeps it: one line, without the spaces around.
QString oneLine(const QString& text);

} // namespace SnapshotFile
