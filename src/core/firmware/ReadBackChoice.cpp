/*
 * Keeps the read-back choice as one word in a file in the product folder. path() builds the file's
 * name, read() compares the file's first bytes with "YES", and write() replaces the file with
 * "YES" or "NO".
 */
#include "firmware/ReadBackChoice.h"

#include "app/EditorError.h"
#include "app/Folders.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QByteArray Yes = QByteArrayLiteral("YES");
const QByteArray No = QByteArrayLiteral("NO");

} // namespace

QString ReadBackChoice::path() const {
    return QDir(folders_.product()).filePath(QStringLiteral("ReadBackBeforeStart.txt"));
}

bool ReadBackChoice::read() const {
    QFile file(path());
    // The choice is one word; reading a little more tells a longer text apart.
    return file.open(QIODevice::ReadOnly) && file.read(Yes.size() + 1) == Yes;
}

void ReadBackChoice::write(bool readBack) const {
    const QString file = path();
    QSaveFile out(file);
    const QByteArray& text = readBack ? Yes : No;
    // QSaveFile replaces the old file only on commit, so a failed or short write leaves the
    // previous choice in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        throw EditorError(QStringLiteral("Cannot write %1: %2")
                              .arg(QDir::toNativeSeparators(file), out.errorString()));
    }
}
