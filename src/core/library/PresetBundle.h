#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// A bundle of presets to share: a zip holding preset files byte for byte,
// written and read through libarchive.
namespace PresetBundle {

// Far above any preset (137 bytes), low enough that a hostile bundle cannot
// fill the memory or the disk.
constexpr qint64 LargestEntry = 1024 * 1024;
constexpr int MostEntries = 1000;

// Writes the files into a zip at `target`, replacing it whole only once it
// is complete. Each entry is named by its file's name; a name already taken
// in the bundle gets " (2)", " (3)", ... False with the reason.
bool write(const QString& target, const QStringList& files, QString* error);

// One file entry of a bundle: its name as the bundle gives it (a path,
// perhaps) and its bytes, or why it was not read.
struct Entry {
    QString name;
    QByteArray bytes;
    QString reason;
};

// Hands every entry that is not a folder to `take`, one at a time, an entry
// over LargestEntry refused without reading it. False with the reason when
// the file is not a zip that can be read, or holds more than MostEntries
// entries: then nothing was handed on.
bool read(const QString& path, const std::function<void(const Entry&)>& take, QString* error);

} // namespace PresetBundle
