#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// One preset file as the library lists it: its name and time, and either its
// fifteen values or why it is not a preset.
struct PresetEntry {
    QString path;
    QString name;
    QDateTime modified;
    bool valid = false;
    QString reason;
    // The text as "Load Preset" reads it, when valid.
    QString text;
    std::array<std::uint32_t, 15> values{};
};

// The preset files of one folder, and what the library does with them. Every
// change of a file goes through Qt's file API; nothing is lost: a refused
// change leaves the file as it was and says why.
class PresetFolder {
public:
    // Moves a file to the system's trash; false with the reason.
    using Trash = std::function<bool(const QString& path, QString* error)>;

    enum class Sort { Name, Time };

    explicit PresetFolder(const QString& path, Trash trash = {});

    QString path() const { return path_; }

    // The folder's "*.txt" files; false with the reason when the folder
    // cannot be read.
    bool list(QList<PresetEntry>* entries, QString* error) const;
    // One file read as "Load Preset" reads it.
    static PresetEntry read(const QString& path);
    // Why a file's bytes are not a preset "Load Preset" takes; empty when
    // they are one.
    static QString problem(const QByteArray& file);
    // The folders inside the folder, by name; none when it cannot be read.
    QStringList subFolders() const;

    // Why a name the user typed cannot name a preset: empty, or holding a
    // folder separator; empty when it can.
    static QString nameProblem(const QString& name);
    // The file a preset of that name has in the folder.
    QString fileName(const QString& name) const;

    // Writes a preset text into the folder as "name.txt" (".txt" added when
    // missing), replacing a file of that name; the full name, or empty with
    // the reason.
    QString save(const QString& name, const QString& text, QString* error) const;
    // Gives a file a new name in the same folder; refused when the name is
    // empty, holds a folder separator or is taken. The new full name, or
    // empty with the reason.
    QString rename(const QString& path, const QString& newName, QString* error) const;
    // A copy beside the file, "name copy.txt", "name copy 2.txt", ...
    QString duplicate(const QString& path, QString* error) const;
    bool remove(const QString& path, QString* error) const;

    // The entries whose name holds the filter (case ignored), sorted by name
    // or newest first.
    static QList<PresetEntry> arranged(QList<PresetEntry> entries, const QString& filter,
                                       Sort sort);

private:
    QString path_;
    Trash trash_;
};
