#pragma once

#include "library/SnapshotFile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The whole-pedal backup: one file holding everything the editor reads from
// the pedal and can set again, for another computer or another day.
//
//   Tarnwick ZQ7 pedal backup, format 1
//   Tarnwick ZQ7 settings snapshot, format 1
//   Serial number: TZ7A0001
//   Time: 2026-12-12T20:30:05.123Z
//   Firmware: 07
//   Algorithm: 0008
//   Effect: 01
//   Values: 7 0 8 1 0 0 0 ... (82 numbers from 0 to 255)
//   Name: Sunday gig
//   Note: the one with more sub
//
// After its own first line the backup is a named snapshot file. The values
// are the pedal's settings answer: firmware (0), algorithm (1-2) and effect
// (3) numbers, footswitch mode (4), assignment flags (5-9) and targets
// (10-19, two each, high byte first), tuning (20) and semitone offset (21,
// signed), and the fifteen value words (22-81, four each, high byte first).
// The name is required, the note optional; lines end with LF (CR LF is read
// too), in UTF-8.
namespace BackupFile {

inline constexpr int FormatVersion = 1;
inline constexpr const char* Suffix = "zq7backup";

QByteArray write(const Snapshot& snapshot);
// The file read whole: anything malformed is refused with a reason that
// names its line or field, and nothing of it is used.
SnapshotFile::ReadResult read(const QByteArray& file);

// Why the backup cannot go to a pedal that reports `pedal` (its settings
// answer), or empty: the addresses and words of one algorithm mean nothing
// to another.
QString refusal(const Snapshot& backup, const std::vector<std::uint8_t>& pedal);

} // namespace BackupFile
