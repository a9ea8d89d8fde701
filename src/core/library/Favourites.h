#pragma once

#include <QSet>
#include <QString>

class Folders;

// The presets and snapshots the user starred, kept in "Favourites.txt" in
// the editor's own folder: one file a line, its path from the maker folder
// with "/" between names, so the stars stay when the documents move.
class Favourites {
public:
    explicit Favourites(const Folders& folders);

    // The file that keeps them.
    QString file() const;

    bool contains(const QString& path) const;
    // Stars or unstars a file and writes the list; false with the reason,
    // the list then as it was.
    bool set(const QString& path, bool starred, QString* error);
    // A starred file that got a new name keeps its star.
    bool renamed(const QString& from, const QString& to, QString* error);
    bool isEmpty() const { return keys_.isEmpty(); }

private:
    const Folders& folders_;
    QSet<QString> keys_;

    QString key(const QString& path) const;
    void load();
    bool store(const QSet<QString>& keys, QString* error);
};
