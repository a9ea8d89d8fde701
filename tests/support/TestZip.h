#pragma once

// Zip files made and read by the tests themselves with libarchive, so that
// a bundle's bytes are checked by another hand than the editor's.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <locale.h>

namespace TestZip {

struct Entry {
    QString name;
    QByteArray bytes;
    // AE_IFREG, AE_IFDIR or AE_IFLNK (then `bytes` is the link's target).
    unsigned type = AE_IFREG;
};

// Names pass through as UTF-8 whatever the test's locale.
class Utf8 {
public:
    Utf8() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr))) {
        if (utf8_) {
            previous_ = uselocale(utf8_);
        }
    }
    ~Utf8() {
        if (utf8_) {
            uselocale(previous_);
            freelocale(utf8_);
        }
    }

private:
    locale_t utf8_;
    locale_t previous_ = nullptr;
};

// The names are written as given, "../x.txt" and "/etc/x" included.
inline bool write(const QString& path, const QList<Entry>& entries) {
    const Utf8 names;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "hdrcharset=UTF-8");
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.toUtf8().constData());
        archive_entry_set_filetype(entry, e.type);
        archive_entry_set_perm(entry, e.type == AE_IFDIR ? 0755 : 0644);
        if (e.type == AE_IFLNK) {
            archive_entry_set_symlink(entry, e.bytes.constData());
            archive_entry_set_size(entry, 0);
        } else if (e.type == AE_IFREG) {
            archive_entry_set_size(entry, e.bytes.size());
        }
        ok = ok && archive_write_header(a, entry) == ARCHIVE_OK;
        if (e.type == AE_IFREG) {
            ok = ok && archive_write_data(a, e.bytes.constData(), size_t(e.bytes.size())) ==
                           la_ssize_t(e.bytes.size());
        }
        archive_entry_free(entry);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// Every entry of a zip, in its order; empty when it cannot be read.
inline QList<Entry> read(const QString& path) {
    const Utf8 names;
    QList<Entry> entries;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 16384) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
            Entry e;
            e.name = QString::fromUtf8(archive_entry_pathname_utf8(entry));
            e.type = archive_entry_filetype(entry);
            char buffer[4096];
            la_ssize_t n = 0;
            while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0) {
                e.bytes.append(buffer, qsizetype(n));
            }
            entries << e;
        }
    }
    archive_read_free(a);
    return entries;
}

} // namespace TestZip
