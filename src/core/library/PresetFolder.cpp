/*
 * Lists, reads, checks, saves, renames, copies and trashes the ".txt" preset files of the one
 * folder given at construction. read and problem apply the check "Load Preset" applies: a size
 * limit, then every line parsed as eight hexadecimal digits. list runs read on each file, so files
 * that fail still appear, with a reason. Saves go through QSaveFile so a failed one leaves the old
 * file, removal goes through the Trash function, and arranged only filters and sorts a list it is
 * given.
 */
#include "library/PresetFolder.h"

#include "fx/PresetFile.h"
#include "fx/Presets.h"
#include "library/SystemTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

const QString Suffix = QStringLiteral(".txt");

// Case matters here: "Bass" becomes "Bass.txt", but "Bass.TXT" becomes "Bass.TXT.txt".
QString withSuffix(const QString& name) {
    return name.endsWith(Suffix) ? name : name + Suffix;
}

} // namespace

PresetFolder::PresetFolder(const QString& path, Trash trash)
    : path_(path), trash_(trash ? std::move(trash) : Trash(moveToSystemTrash)) {}

QString PresetFolder::fileName(const QString& name) const {
    return QDir(path_).filePath(withSuffix(name));
}

bool PresetFolder::list(QList<PresetEntry>* entries, QString* error) const {
    const QDir dir(path_);
    const QFileInfo info(path_);
    // Checked before the list is cleared, so on failure the caller's entries stay as they were.
    if (!info.isDir() || !info.isReadable()) {
        *error = info.exists() ? QStringLiteral("%1 is not a folder that can be read").arg(path_)
                               : QStringLiteral("%1 does not exist").arg(path_);
        return false;
    }
    entries->clear();
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        // A file that cannot be read or is not a preset still gets an entry, with valid false and
        // its reason.
        entries->append(read(file.absoluteFilePath()));
    }
    return true;
}

PresetEntry PresetFolder::read(const QString& path) {
    PresetEntry entry;
    const QFileInfo info(path);
    entry.path = info.absoluteFilePath();
    // completeBaseName drops only the last suffix: "a.b.txt" is named "a.b".
    entry.name = info.completeBaseName();
    entry.modified = info.lastModified();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        entry.reason = QStringLiteral("cannot be read: ") + file.errorString();
        return entry;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory;
    // problem repeats the check for bytes that come from elsewhere.
    if (file.size() > Presets::LargestFile) {
        entry.reason = QStringLiteral("not a preset: it holds %1 bytes").arg(file.size());
        return entry;
    }
    const QByteArray bytes = file.readAll();
    entry.reason = problem(bytes);
    if (!entry.reason.isEmpty()) {
        return entry;
    }
    const QString text = PresetFile::rejoined(bytes);
    const PresetFile::Parsed parsed = PresetFile::parse(text);
    entry.valid = true;
    entry.text = text;
    entry.values = parsed.values;
    return entry;
}

QString PresetFolder::problem(const QByteArray& file) {
    if (file.size() > Presets::LargestFile) {
        return QStringLiteral("not a preset: it holds %1 bytes").arg(file.size());
    }
    const PresetFile::Parsed parsed = PresetFile::parse(PresetFile::rejoined(file));
    // A positive badLine is the number of the first line that failed to parse; zero means every
    // line did.
    if (parsed.badLine > 0) {
        return QStringLiteral("not a preset: line %1 is not eight hexadecimal digits")
            .arg(parsed.badLine);
    }
    return {};
}

QString PresetFolder::save(const QString& name, const QString& text, QString* error) const {
    const QString target = fileName(name);
    QSaveFile file(target);
    // When writing or committing fails, QSaveFile discards its temporary file and any existing
    // file of that name is left untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(PresetFile::bytes(text)) < 0 ||
        !file.commit()) {
        *error = file.errorString();
        return {};
    }
    return target;
}

QString PresetFolder::nameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    // The name is checked trimmed, so "   " and " .txt " are both refused as having no name.
    if (trimmed.isEmpty() || trimmed == Suffix) {
        return QStringLiteral("A preset needs a name.");
    }
    if (trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\'))) {
        return QStringLiteral("A preset's name cannot hold \"/\" or \"\\\".");
    }
    return {};
}

QString PresetFolder::rename(const QString& path, const QString& newName, QString* error) const {
    const QString name = newName.trimmed();
    *error = nameProblem(name);
    if (!error->isEmpty()) {
        return {};
    }
    const QString target = fileName(name);
    // Renaming a file to the name it already has succeeds without touching it.
    if (QFileInfo(target) == QFileInfo(path)) {
        return target;
    }
    // An existing preset of the new name is refused rather than replaced.
    if (QFileInfo::exists(target)) {
        *error = QStringLiteral("There is already a preset named \"%1\".").arg(withSuffix(name));
        return {};
    }
    QFile file(path);
    if (!file.rename(target)) {
        *error = file.errorString();
        return {};
    }
    return target;
}

QString PresetFolder::duplicate(const QString& path, QString* error) const {
    // "Bass.txt" gives "Bass copy.txt", then "Bass copy 2.txt", "Bass copy 3.txt", and so on, the
    // first free one taken.
    const QString base = QFileInfo(path).completeBaseName() + QStringLiteral(" copy");
    QString target = fileName(base);
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = fileName(base + QStringLiteral(" %1").arg(n));
    }
    QFile file(path);
    if (!file.copy(target)) {
        *error = file.errorString();
        return {};
    }
    return target;
}

bool PresetFolder::remove(const QString& path, QString* error) const {
    // A file that has vanished gets this reason instead of whatever the trash function would
    // report.
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("%1 is no longer there").arg(path);
        return false;
    }
    return trash_(path, error);
}

QList<PresetEntry> PresetFolder::arranged(QList<PresetEntry> entries, const QString& filter,
                                          Sort sort) {
    entries.removeIf([&filter](const PresetEntry& e) {
        // Any name contains the empty string, so an empty or blank filter keeps every entry.
        return !e.name.contains(filter.trimmed(), Qt::CaseInsensitive);
    });
    if (sort == Sort::Name) {
        // stable_sort keeps the incoming order among names that compare equal when case is
        // ignored.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
    } else {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.modified > b.modified; });
    }
    return entries;
}

QStringList PresetFolder::subFolders() const {
    QStringList folders;
    // A link to a folder is not followed: it could lead back up the tree.
    const QDir dir(path_);
    // Without QDir::Hidden, hidden folders are left out as well; an unreadable folder gives an
    // empty list.
    for (const QFileInfo& info : dir.entryInfoList(
             QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase)) {
        folders << info.absoluteFilePath();
    }
    return folders;
}
