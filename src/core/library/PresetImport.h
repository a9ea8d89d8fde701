#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Presets brought into one folder from elsewhere (a bundle, dropped files).
// Each is checked as "Load Preset" checks a file; a good one is written byte
// for byte under its own name, or with " (2)", " (3)", ... when that is
// taken: nothing is ever overwritten, and nothing is written outside the
// folder, whatever path a name holds.
class PresetImport {
public:
    explicit PresetImport(const QString& folder);

    // A bundle (a name ending in ".zip" or a file that starts as a zip
    // does) or a preset file.
    void addPath(const QString& path);
    void addBundle(const QString& path);
    // A preset file, refused unread when it is larger than a bundle's
    // entry may be.
    void addFile(const QString& path);
    // One preset's bytes under a name that may be a path.
    void add(const QString& name, const QByteArray& bytes);

    struct Imported {
        QString from; // the name it came with
        QString name; // the name of the file written
    };
    struct Skipped {
        QString name;
        QString reason;
    };
    const QList<Imported>& imported() const { return imported_; }
    const QList<Skipped>& skipped() const { return skipped_; }
    // Bundles refused whole, with the reason.
    const QStringList& refused() const { return refused_; }
    // What is said once the import is done.
    QString summary() const;

    // The file name a name from elsewhere gives: its last part after "/" or
    // "\", without leading dots or spaces, control characters made "_",
    // ".txt" added when missing; empty when nothing is left.
    static QString fileName(const QString& name);

private:
    QString folder_;
    QList<Imported> imported_;
    QList<Skipped> skipped_;
    QStringList refused_;

    // Writes the bytes under the first free name; empty with the reason.
    QString write(const QString& name, const QByteArray& bytes, QString* error) const;
};
