#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

// A folder of the file readers' targets, kept for the whole run and removed
// at its end; each input becomes the file the reader opens.
class FuzzFolder {
public:
    QString path() const { return dir_.path(); }

    // Writes the input as the named file, replacing the last one.
    QString put(const QString& relative, const QByteArray& bytes) const {
        const QString file = QDir(dir_.path()).filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) < 0) {
            qFatal("cannot write %s", qPrintable(file));
        }
        return file;
    }

private:
    // In memory where the system has it: the readers, not the disk, are fuzzed.
    QTemporaryDir dir_{QDir(QStringLiteral("/dev/shm")).exists()
                           ? QStringLiteral("/dev/shm/tarnwick-fuzz-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/tarnwick-fuzz-XXXXXX")};
};
