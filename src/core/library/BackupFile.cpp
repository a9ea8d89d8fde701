/*
 * Writes and reads the backup file: a heading line with the format number, then a snapshot file's
 * text, which read hands to SnapshotFile::read once both first lines check out. refusal compares
 * the backup's algorithm with the one a pedal reports.
 */
#include "library/BackupFile.h"

#include "device/HexText.h"

#include <QStringList>

namespace {

const QString Heading = QStringLiteral("Tarnwick ZQ7 pedal backup, format ");

} // namespace

namespace BackupFile {

QByteArray write(const Snapshot& snapshot) {
    return (Heading + QString::number(FormatVersion) + QLatin1Char('\n')).toUtf8() +
           SnapshotFile::write(snapshot);
}

SnapshotFile::ReadResult read(const QByteArray& file) {
    SnapshotFile::ReadResult r;
    if (file.trimmed().isEmpty()) {
        r.reason = QStringLiteral("the file is empty");
        return r;
    }
    // Lines are split on LF and a trailing CR is dropped, so CR LF files read the same.
    QStringList lines = QString::fromUtf8(file).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    if (!lines.first().startsWith(Heading)) {
        r.reason = QStringLiteral("line 1 is not \"%1%2\": not a Tarnwick ZQ7 pedal backup")
                       .arg(Heading)
                       .arg(FormatVersion);
        return r;
    }
    const QString version = lines.first().mid(Heading.size());
    if (version != QString::number(FormatVersion)) {
        r.reason =
            QStringLiteral("line 1: backup format %1 is not one this editor reads").arg(version);
        return r;
    }
    lines.removeFirst();
    if (lines.isEmpty() || lines.first() != SnapshotFile::firstLine()) {
        r.reason = QStringLiteral("line 2 is not \"%1\"").arg(SnapshotFile::firstLine());
        return r;
    }
    // Given the remaining lines, with 2 as the number the first of them has in the file.
    r = SnapshotFile::read(lines, 2);
    // A snapshot without a name is valid on its own but not as a backup.
    if (r.snapshot && !r.snapshot->named()) {
        r.snapshot.reset();
        r.reason = QStringLiteral("the \"Name:\" line after the values is missing");
    }
    return r;
}

QString refusal(const Snapshot& backup, const std::vector<std::uint8_t>& pedal) {
    // The running algorithm comes from bytes 1 and 2, high byte first: 0x00 then 0x08 give 8. The
    // answer must hold at least three bytes.
    const std::uint16_t running = std::uint16_t(pedal.at(1) << 8 | pedal.at(2));
    if (backup.algorithmVersion() == running) {
        return QString();
    }
    return QStringLiteral("The backup holds the settings of algorithm %1, but the pedal runs "
                          "algorithm %2: its assignments and values belong to the other "
                          "algorithm. Nothing was sent.")
        .arg(backup.algorithmText(), hexField(pedal.at(1), 2) + hexField(pedal.at(2), 2));
}

} // namespace BackupFile
