/*
 * Keeps the starred paths as a set of keys relative to the maker folder, loaded once at
 * construction and rewritten whole on each change. Changes are made on a copy and handed to store,
 * which replaces the set only after the file is committed, so a failed write leaves both as they
 * were.
 */
#include "library/Favourites.h"

#include "app/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>

Favourites::Favourites(const Folders& folders) : folders_(folders) {
    load();
}

QString Favourites::file() const {
    return QDir(folders_.product()).filePath(QStringLiteral("Favourites.txt"));
}

QString Favourites::key(const QString& path) const {
    return QDir(folders_.maker()).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

bool Favourites::contains(const QString& path) const {
    // An empty path is never starred, whatever the file holds.
    return !path.isEmpty() && keys_.contains(key(path));
}

void Favourites::load() {
    keys_.clear();
    QFile in(file());
    // A missing or unreadable file means no stars.
    if (!in.open(QIODevice::ReadOnly)) {
        return;
    }
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) {
            keys_.insert(line);
        }
    }
}

bool Favourites::set(const QString& path, bool starred, QString* error) {
    QSet<QString> keys = keys_;
    if (starred) {
        keys.insert(key(path));
    } else {
        keys.remove(key(path));
    }
    return store(keys, error);
}

bool Favourites::renamed(const QString& from, const QString& to, QString* error) {
    // A file without a star needs no write.
    if (!contains(from)) {
        return true;
    }
    QSet<QString> keys = keys_;
    keys.remove(key(from));
    keys.insert(key(to));
    return store(keys, error);
}

bool Favourites::store(const QSet<QString>& keys, QString* error) {
    // Unchanged keys write nothing and cannot fail.
    if (keys == keys_) {
        return true;
    }
    if (!Folders::ensure(folders_.product(), error)) {
        return false;
    }
    QStringList lines(keys.begin(), keys.end());
    // Sorted so the same stars always give the same file.
    std::sort(lines.begin(), lines.end());
    QSaveFile out(file());
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + '\n';
    }
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *error = out.errorString();
        return false;
    }
    keys_ = keys;
    return true;
}
