/*
 * Keeps the user's choice of a version check at start in one file in the product folder. read
 * counts a missing or unreadable file, or any text other than exactly "NO", as on, and write
 * replaces the file whole with "YES" or "NO".
 */
#include "update/StartCheckChoice.h"

#include "app/EditorError.h"
#include "app/Folders.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QByteArray Yes = QByteArrayLiteral("YES");
const QByteArray No = QByteArrayLiteral("NO");

} // namespace

QString StartCheckChoice::path() const {
    return QDir(folders_.product()).filePath(QStringLiteral("CheckForUpdatesAtStart.txt"));
}

bool StartCheckChoice::read() const {
    QFile file(path());
    // The choice is one word; reading a little more tells a longer text apart.
    return !file.open(QIODevice::ReadOnly) || file.read(No.size() + 1) != No;
}

void StartCheckChoice::write(bool check) const {
    const QString file = path();
    QSaveFile out(file);
    const QByteArray& text = check ? Yes : No;
    // QSaveFile replaces the old file only on commit, so a failed write leaves the earlier choice
    // in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        throw EditorError(QStringLiteral("Cannot write %1: %2")
                              .arg(QDir::toNativeSeparators(file), out.errorString()));
    }
}
