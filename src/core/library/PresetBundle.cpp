/*
 * Packs preset files into a zip and unpacks one, through libarchive. write streams every entry
 * into a QSaveFile and commits it only after the archive closes, so a failure leaves the target
 * untouched. read makes two passes over the same file: first the headers alone, to count entries
 * and check the zip's structure, then each entry handed to take with its bytes or the reason it
 * was refused. A Utf8Names is held for the whole of each, so entry names convert as UTF-8.
 */
#include "library/PresetBundle.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <archive.h>
#include <archive_entry.h>
#include <memory>

#if defined(Q_OS_UNIX)
#include <clocale>
#include <locale.h>
#endif

namespace {

const QString Suffix = QStringLiteral(".txt");

// libarchive converts entry names through the thread's character set: under
// the "C" locale a name like "Süß.txt" could be neither written nor read. The
// names are UTF-8 for as long as an archive is used.
class Utf8Names {
public:
    Utf8Names() {
#if defined(Q_OS_UNIX)
        // Only this thread's locale changes, and only its character type category; if C.UTF-8
        // cannot be made, the locale stays as it was.
        utf8_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        if (utf8_) {
            previous_ = uselocale(utf8_);
        }
#endif
    }
    ~Utf8Names() {
#if defined(Q_OS_UNIX)
        if (utf8_) {
            // Restored before freeing, so the thread never keeps using a freed locale.
            uselocale(previous_);
            freelocale(utf8_);
        }
#endif
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
#if defined(Q_OS_UNIX)
    locale_t utf8_ = nullptr;
    locale_t previous_ = nullptr;
#endif
};

struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriterFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

QString errorOf(archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

la_ssize_t writeToFile(archive*, void* file, const void* buffer, size_t length) {
    // Returns the count QSaveFile wrote, or -1 on its error, which libarchive takes as a failed
    // write.
    return static_cast<QSaveFile*>(file)->write(static_cast<const char*>(buffer), qint64(length));
}

// The entry's name in the bundle: the file's name, made unique.
QString entryName(const QString& file, QSet<QString>* taken) {
    const QFileInfo info(file);
    QString name = info.fileName();
    // Only a .txt suffix is kept after the number. The folder is dropped, so same-named files from
    // two folders collide and get numbered.
    const QString base = name.endsWith(Suffix) ? name.chopped(Suffix.size()) : name;
    const QString suffix = name.endsWith(Suffix) ? Suffix : QString();
    // Names are compared case-folded: "a.txt" then "A.txt" give "a.txt" and "A (2).txt"; a third
    // "a.txt" then gives "a (3).txt".
    for (int n = 2; taken->contains(name.toCaseFolded()); ++n) {
        name = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    }
    taken->insert(name.toCaseFolded());
    return name;
}

std::unique_ptr<archive, ArchiveFree> openZip(QFile& file, QString* error) {
    std::unique_ptr<archive, ArchiveFree> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    // Rewinds first, so the second pass reads the same descriptor from the start; 16384 is the
    // block size libarchive reads with.
    if (!file.seek(0) || archive_read_open_fd(a.get(), file.handle(), 16384) != ARCHIVE_OK) {
        *error = QStringLiteral("%1 is not a zip file (%2).")
                     .arg(QFileInfo(file).fileName(), errorOf(a.get()));
        return nullptr;
    }
    return a;
}

QString nameOf(archive_entry* entry) {
    // The UTF-8 name when the entry has one, else the raw name in the local encoding, else empty.
    if (const char* utf8 = archive_entry_pathname_utf8(entry)) {
        return QString::fromUtf8(utf8);
    }
    const char* raw = archive_entry_pathname(entry);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

QString badZip(const QFile& file, archive* a) {
    return QStringLiteral("%1 cannot be read as a zip file (%2).")
        .arg(QFileInfo(file).fileName(), errorOf(a));
}

// The entry's bytes, read up to one past the limit so that a size the
// header understates is caught without reading the rest.
bool readData(archive* a, PresetBundle::Entry* entry) {
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
        if (n < 0) {
            // An entry libarchive cannot unpack (encrypted, an unknown
            // method) is skipped; a broken zip ends the reading.
            entry->reason = QStringLiteral("cannot be read: ") + errorOf(a);
            // False only for ARCHIVE_FATAL; the caller then stops reading the bundle.
            return n != ARCHIVE_FATAL;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, qsizetype(n));
        // Checked after each chunk, so at most one chunk past the limit is read, and nothing is
        // stored in entry->bytes for a refused entry.
        if (bytes.size() > PresetBundle::LargestEntry) {
            entry->reason = QStringLiteral("refused: it holds more than the 1 MiB (%1 bytes) an "
                                           "entry may hold")
                                .arg(PresetBundle::LargestEntry);
            // The rest of this entry is left unread; the next header read moves past it.
            return true;
        }
    }
    entry->bytes = bytes;
    return true;
}

} // namespace

namespace PresetBundle {

bool write(const QString& target, const QStringList& files, QString* error) {
    const Utf8Names names;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    // Declared after out, so it is freed first, while the file its callback writes to still
    // exists.
    std::unique_ptr<archive, WriterFree> a(archive_write_new());
    archive_write_set_format_zip(a.get());
    // Names are marked as UTF-8, and the zip ends where its last entry does.
    archive_write_set_options(a.get(), "hdrcharset=UTF-8");
    archive_write_set_bytes_in_last_block(a.get(), 1);
    // No open or close callback: out is already open and is committed separately.
    if (archive_write_open2(a.get(), &out, nullptr, writeToFile, nullptr, nullptr) != ARCHIVE_OK) {
        *error = errorOf(a.get());
        return false;
    }
    QSet<QString> taken;
    // Any failure from here returns before commit, so the partial zip is discarded and the target
    // stays as it was.
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), file.errorString());
            return false;
        }
        const QByteArray bytes = file.readAll();
        std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), entryName(path, &taken).toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), bytes.size());
        // Each entry keeps its file's modification time, to the second.
        archive_entry_set_mtime(entry.get(), QFileInfo(path).lastModified().toSecsSinceEpoch(), 0);
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK ||
            archive_write_data(a.get(), bytes.constData(), size_t(bytes.size())) !=
                la_ssize_t(bytes.size())) {
            *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), errorOf(a.get()));
            return false;
        }
    }
    // Closing writes the zip's closing records into out, so it has to come before the commit.
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        *error = errorOf(a.get());
        return false;
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

bool read(const QString& path, const std::function<void(const Entry&)>& take, QString* error) {
    const Utf8Names names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("%1 cannot be read: %2")
                     .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    // First the headers alone: a bundle that is broken or too large is
    // refused before anything is taken from it.
    {
        auto a = openZip(file, error);
        if (!a) {
            return false;
        }
        archive_entry* entry = nullptr;
        int count = 0;
        int r = ARCHIVE_OK;
        // A warning still counts as a header read, and directories count toward the limit too.
        while ((r = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
            if (++count > MostEntries) {
                *error = QStringLiteral("%1 holds more than %2 entries, more than a bundle of "
                                        "presets may hold; nothing was imported.")
                             .arg(QFileInfo(path).fileName())
                             .arg(MostEntries);
                return false;
            }
        }
        // Anything but a clean end means the structure is broken.
        if (r != ARCHIVE_EOF) {
            *error = badZip(file, a.get());
            return false;
        }
    }
    // The first pass's archive was freed at the end of its block, before this one opens the same
    // file.
    auto a = openZip(file, error);
    if (!a) {
        return false;
    }
    archive_entry* header = nullptr;
    int r = ARCHIVE_OK;
    while ((r = archive_read_next_header(a.get(), &header)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        // Directories are skipped without being handed to take.
        if (archive_entry_filetype(header) == AE_IFDIR) {
            continue;
        }
        Entry entry;
        entry.name = nameOf(header);
        if (archive_entry_filetype(header) != AE_IFREG) {
            entry.reason = QStringLiteral("not a file");
        } else if (archive_entry_size_is_set(header) && archive_entry_size(header) > LargestEntry) {
            entry.reason = QStringLiteral("refused: it holds %1 bytes, more than the 1 MiB (%2 "
                                          "bytes) an entry may hold")
                               .arg(archive_entry_size(header))
                               .arg(LargestEntry);
        } else if (!readData(a.get(), &entry)) {
            // The broken entry is still handed to take, with its reason, before the whole read
            // fails; entries taken before it stay taken.
            take(entry);
            *error = badZip(file, a.get());
            return false;
        }
        take(entry);
    }
    // True only when the entries ran to the zip's end.
    if (r != ARCHIVE_EOF) {
        *error = badZip(file, a.get());
        return false;
    }
    return true;
}

} // namespace PresetBundle
