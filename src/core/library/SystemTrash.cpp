#include "library/SystemTrash.h"

#include "app/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Qt makes the home trash inside the user's data folder but never the data
// folder itself; in a home without "~/.local/share" it took the working
// folder for the trash and left the file in "files" there. The trash is made
// first, for the user alone.
bool ensureHomeTrash(QString* error) {
    const QString trash =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("Trash"));
    if (QFileInfo(trash).isDir()) {
        return true;
    }
    if (!Folders::ensure(trash, error)) {
        return false;
    }
    QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}
#else
// Elsewhere the system's own trash call finds its place.
bool ensureHomeTrash(QString*) {
    return true;
}
#endif

} // namespace

bool moveToSystemTrash(const QString& path, QString* error) {
    if (!ensureHomeTrash(error)) {
        return false;
    }
    QFile file(path);
    if (file.moveToTrash()) {
        return true;
    }
    *error = file.errorString();
    return false;
}
