/*
 * Gathers presets from dropped paths and zip bundles into one folder, and records what was
 * imported, skipped or refused for summary. A path goes through addPath to addBundle or addFile,
 * and each preset's bytes end in add. add checks them as PresetFolder::problem does, reduces the
 * name with fileName, then write claims the first free name and fills it. The three lists only
 * grow, so any number of paths can be added before summary is read.
 */
#include "library/PresetImport.h"

#include "library/PresetBundle.h"
#include "library/PresetFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString Suffix = QStringLiteral(".txt");

bool looksLikeZip(const QString& path) {
    // A ".zip" name (case ignored) or a file starting with "PK", as zip files do; an unreadable
    // file is not taken for a zip, so addFile then reports why it cannot be read.
    if (path.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
        return true;
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

} // namespace

PresetImport::PresetImport(const QString& folder) : folder_(folder) {}

QString PresetImport::fileName(const QString& name) {
    // lastIndexOf gives -1 when there is no separator, and the +1 then keeps the whole name:
    // "a/b\\c.txt" gives "c.txt".
    QString base = name.mid(
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    for (QChar& c : base) {
        // Newlines, tabs and other control characters each become "_".
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('_');
        }
    }
    // The suffix is matched with case ignored, so "x.TXT" keeps its own suffix while "x" becomes
    // "x.txt".
    const bool suffixed = base.endsWith(Suffix, Qt::CaseInsensitive);
    QString stem = suffixed ? base.chopped(Suffix.size()) : base;
    // A leading dot would hide the file, ".." would name the folder above.
    while (!stem.isEmpty() && (stem.front() == QLatin1Char('.') || stem.front().isSpace())) {
        // "..hidden.txt" gives "hidden.txt"; "...txt" leaves an empty stem and so no name at all.
        stem.remove(0, 1);
    }
    stem = stem.trimmed();
    if (stem.isEmpty()) {
        return {};
    }
    return stem + (suffixed ? base.right(Suffix.size()) : Suffix);
}

void PresetImport::addPath(const QString& path) {
    // A folder is skipped, never walked.
    if (QFileInfo(path).isDir()) {
        skipped_.append({QFileInfo(path).fileName(),
                         QStringLiteral("a folder: bring the presets in it, or a bundle")});
        return;
    }
    if (looksLikeZip(path)) {
        addBundle(path);
    } else {
        addFile(path);
    }
}

void PresetImport::addBundle(const QString& path) {
    QString error;
    // Entries arrive one at a time; one the bundle could not read is skipped with its own reason,
    // and a bundle that cannot be read at all goes to refused_.
    if (!PresetBundle::read(
            path,
            [this](const PresetBundle::Entry& entry) {
                if (entry.reason.isEmpty()) {
                    add(entry.name, entry.bytes);
                } else {
                    skipped_.append({entry.name, entry.reason});
                }
            },
            &error)) {
        refused_ << error;
    }
}

void PresetImport::addFile(const QString& path) {
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        skipped_.append({info.fileName(), QStringLiteral("cannot be read: ") + file.errorString()});
        return;
    }
    // The same limit as a bundle's entry, so dropped files and bundle entries are held to one
    // size.
    if (file.size() > PresetBundle::LargestEntry) {
        skipped_.append(
            {info.fileName(), QStringLiteral("refused: it holds %1 bytes, more than the 1 MiB (%2 "
                                             "bytes) a preset file may hold")
                                  .arg(file.size())
                                  .arg(PresetBundle::LargestEntry)});
        return;
    }
    add(info.fileName(), file.readAll());
}

void PresetImport::add(const QString& name, const QByteArray& bytes) {
    // Bytes are checked before any name is claimed, so a file that is not a preset leaves nothing
    // behind in the folder.
    const QString problem = PresetFolder::problem(bytes);
    if (!problem.isEmpty()) {
        skipped_.append({name, problem});
        return;
    }
    // Only the reduced name is used, so a path inside a bundle's entry never leads out of the
    // folder.
    const QString target = fileName(name);
    if (target.isEmpty()) {
        skipped_.append({name, QStringLiteral("its name leaves nothing to name a file")});
        return;
    }
    QString error;
    const QString written = write(target, bytes, &error);
    if (written.isEmpty()) {
        skipped_.append({name, QStringLiteral("not written: ") + error});
        return;
    }
    imported_.append({name, written});
}

QString PresetImport::write(const QString& name, const QByteArray& bytes, QString* error) const {
    const QDir dir(folder_);
    // From add, the name always ends in ".txt" in some case, so the stem and suffix split cleanly:
    // a taken "Bass.txt" is tried as "Bass (2).txt", then "Bass (3).txt".
    const QString stem = name.chopped(Suffix.size());
    const QString suffix = name.right(Suffix.size());
    QString candidate = name;
    for (int n = 2;; ++n) {
        // Made new, so a file that appears meanwhile is never replaced; the
        // content then comes whole through a save file.
        QFile claim(dir.filePath(candidate));
        // NewOnly fails when the file already exists, so an existing file is never opened for
        // writing; the empty file made here holds the name.
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            claim.close();
            break;
        }
        // A failure that is not an existing file, such as a folder that cannot be written, ends
        // the search with its reason instead of trying names forever.
        if (!claim.exists()) {
            *error = claim.errorString();
            return {};
        }
        candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    }
    QSaveFile file(dir.filePath(candidate));
    // Writing fewer bytes than the whole preset counts as failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        // Removes the empty file that held the name, so a failed write leaves nothing in the
        // folder.
        QFile::remove(dir.filePath(candidate));
        return {};
    }
    return candidate;
}

QString PresetImport::summary() const {
    // Bundles refused whole are reported first.
    QStringList lines = refused_;
    if (imported_.isEmpty()) {
        lines << QStringLiteral("No preset was imported.");
    } else {
        lines << QStringLiteral("Imported %1 %2 into %3:")
                     .arg(imported_.size())
                     .arg(imported_.size() == 1 ? QStringLiteral("preset")
                                                : QStringLiteral("presets"))
                     .arg(QDir::toNativeSeparators(QDir(folder_).absolutePath()));
        for (const Imported& i : imported_) {
            // A preset stored under another name than it came with reads "from as name".
            lines << (i.from == i.name ? i.name : QStringLiteral("%1 as %2").arg(i.from, i.name));
        }
    }
    if (!skipped_.isEmpty()) {
        lines << QStringLiteral("Skipped %1:").arg(skipped_.size());
        for (const Skipped& s : skipped_) {
            lines << QStringLiteral("%1: %2").arg(s.name, s.reason);
        }
    }
    return lines.join(QLatin1Char('\n'));
}
