/*
 * Reads the connected pedal's settings with the main window's Request and keeps them, either as a
 * named snapshot or in a backup file, and restores such a file to the pedal after several checks.
 * The constructor keeps the last settings the pedal answered in answered_ and clears them when the
 * pedal disconnects. restoreFromFile checks a backup against those settings, so a Request must
 * have been answered since connecting. readSettings runs the Request with a short-lived listener,
 * and both keeping commands start from its answer. Messages go through the link's dialogs, and the
 * status and snapshotsChanged signals tell the main window what happened.
 */
#include "library/PedalBackupCommands.h"

#include "app/Dialogs.h"
#include "app/Folders.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "library/BackupFile.h"
#include "library/SnapshotRestore.h"
#include "library/SnapshotSettings.h"
#include "library/Snapshots.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString Filter = QStringLiteral("Pedal backups (*.zq7backup)");
const QString ShownTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A name as a file name: what no file system takes becomes "_".
QString fileNameOf(const QString& name) {
    // The class matches backslash, slash, colon, star, question mark, double quote, angle brackets
    // and bar. simplified() first collapses runs of white space, so "Rig: A  B" becomes "Rig_ A
    // B".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString file = name.simplified();
    file.replace(unsafe, QStringLiteral("_"));
    return file;
}

} // namespace

PedalBackupCommands::PedalBackupCommands(const BackupCommandParts& parts) : parts_(parts) {
    // Every answer replaces answered_, including the answers to the Requests that readSettings
    // sends.
    connect(&parts_.link, &PedalLink::settingsAnswered, this,
            [this](const std::vector<std::uint8_t>& values) { answered_ = values; });
    connect(&parts_.link, &PedalLink::connectionChanged, this, [this](bool connected) {
        if (!connected) {
            answered_.clear();
        }
    });
}

QString PedalBackupCommands::serialNumber() const {
    return QString::fromLatin1(parts_.state.DeviceSerialNumber);
}

std::optional<std::vector<std::uint8_t>> PedalBackupCommands::readSettings(const QString& command) {
    if (parts_.link.refuseWhileWaiting()) {
        return std::nullopt;
    }
    if (!parts_.canRequest()) {
        parts_.link.dialogs().showMessage(
            QStringLiteral("%1 reads the pedal's settings with a Request: connect the pedal "
                           "first. Nothing was sent.")
                .arg(command));
        return std::nullopt;
    }
    std::vector<std::uint8_t> answer;
    {
        // Listens to this Request's answer only: the listener goes with it.
        QObject request;
        // The connection's context object is request, so it is removed when the block ends. answer
        // is therefore filled only by an answer that arrives while parts_.request() runs.
        connect(&parts_.link, &PedalLink::settingsAnswered, &request,
                [&answer](const std::vector<std::uint8_t>& values) { answer = values; });
        parts_.request();
    }
    // An answer shorter than Snapshot::Values, e.g. empty when none came during the Request, gives
    // nothing, and the command stops.
    if (answer.size() < std::size_t{Snapshot::Values}) {
        return std::nullopt;
    }
    return answer;
}

void PedalBackupCommands::keepSnapshotAs() {
    const auto answer = readSettings(QStringLiteral("Keep Snapshot As"));
    if (!answer) {
        return;
    }
    Dialogs& dialogs = parts_.link.dialogs();
    QString name;
    QString note;
    if (!dialogs.enterNameAndNote(
            QStringLiteral("The settings of %1 were just read. Keep them as a snapshot named:")
                .arg(serialNumber()),
            &name, &note)) {
        return;
    }
    QString error;
    // keepNamed gives an empty result when the snapshot was not kept, and error says why.
    if (parts_.snapshots.keepNamed(serialNumber(), *answer, name, note, &error).isEmpty()) {
        dialogs.showMessage(QStringLiteral("The snapshot was not kept by name: ") + error);
        return;
    }
    emit snapshotsChanged();
    emit status(QStringLiteral("Snapshot kept as \"%1\"").arg(name.simplified()));
}

void PedalBackupCommands::backUpPedal() {
    const auto answer = readSettings(QStringLiteral("Back Up Pedal"));
    if (!answer) {
        return;
    }
    Dialogs& dialogs = parts_.link.dialogs();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The name offered is the serial number followed by today's local date as yyyy-MM-dd; the
    // snapshot's time itself stays in UTC.
    QString name = QStringLiteral("%1 %2").arg(
        serialNumber(), now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
    QString note;
    if (!dialogs.enterNameAndNote(
            QStringLiteral("The settings of %1 were just read. Name the backup:")
                .arg(serialNumber()),
            &name, &note)) {
        return;
    }
    // A name that SnapshotFile::oneLine reduces to nothing is refused before the file dialog
    // opens.
    if (SnapshotFile::oneLine(name).isEmpty()) {
        dialogs.showMessage(QStringLiteral("The backup was not written: it needs a name."));
        return;
    }
    const QString path = dialogs.saveFileName(
        QStringLiteral("Back Up Pedal"),
        QDir(parts_.folders.product())
            .filePath(fileNameOf(name) + QLatin1Char('.') + QLatin1String(BackupFile::Suffix)),
        Filter, QLatin1String(BackupFile::Suffix));
    if (path.isEmpty()) {
        return;
    }
    // Only the first Snapshot::Values bytes are stored; readSettings guaranteed at least that
    // many.
    const Snapshot backup{
        serialNumber(), now, {answer->begin(), answer->begin() + Snapshot::Values}, name, note};
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was; write returns a negative count on error.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(BackupFile::write(backup)) < 0 ||
        !file.commit()) {
        dialogs.showMessage(QStringLiteral("Error saving file: ") + file.errorString());
        return;
    }
    emit status(QStringLiteral("Pedal backed up to %1").arg(QFileInfo(path).fileName()));
}

void PedalBackupCommands::restoreFromFile() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    Dialogs& dialogs = parts_.link.dialogs();
    // Besides a pedal that can be asked, a whole answer since it connected is needed, because
    // refusal checks the backup against it.
    if (!parts_.canRequest() || answered_.size() < std::size_t{Snapshot::Values}) {
        dialogs.showMessage(
            QStringLiteral("Restore From File checks the backup against the pedal's settings: "
                           "connect the pedal and press Request first. Nothing was sent."));
        return;
    }
    const QString path =
        dialogs.openFileName(QStringLiteral("Restore From File"), parts_.folders.product(), Filter,
                             QLatin1String(BackupFile::Suffix));
    if (path.isEmpty()) {
        return;
    }
    const QString shown = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs.showMessage(QStringLiteral("%1 cannot be read: %2. Nothing was sent.")
                                .arg(shown, file.errorString()));
        return;
    }
    // The size is checked before readAll, so a file larger than LargestFile (64 KiB) is never read
    // into memory.
    if (file.size() > LargestFile) {
        dialogs.showMessage(QStringLiteral("%1 is not restored: at %2 bytes it is too large for "
                                           "a pedal backup. Nothing was sent.")
                                .arg(shown)
                                .arg(file.size()));
        return;
    }
    const SnapshotFile::ReadResult read = BackupFile::read(file.readAll());
    if (!read.snapshot) {
        dialogs.showMessage(
            QStringLiteral("%1 is not restored: %2. Nothing was sent.").arg(shown, read.reason));
        return;
    }
    const Snapshot& backup = *read.snapshot;
    // A non-empty refusal from BackupFile stops the restore, and its text is the message shown.
    const QString refusal = BackupFile::refusal(backup, answered_);
    if (!refusal.isEmpty()) {
        dialogs.showMessage(refusal);
        return;
    }
    // When footswitchSendable rejects the values, the message of a default RestoreResult is shown
    // and restore is never called.
    if (!SnapshotSettings::footswitchSendable(backup.values)) {
        dialogs.showMessage(RestoreResult{}.message());
        return;
    }
    const QString made = backup.time.toLocalTime().toString(ShownTime);
    // The question names both pedals only when the backup's serial number differs from the
    // connected pedal's.
    const QString question =
        backup.serialNumber == serialNumber()
            ? QStringLiteral("Restore the backup \"%1\" of %2, made on %3? Its settings replace "
                             "the pedal's and are stored in the pedal.")
                  .arg(backup.name, backup.serialNumber, made)
            : QStringLiteral("The backup \"%1\" was made from the pedal %2 on %3; the pedal "
                             "connected is %4. Restore its settings to %4? They replace the "
                             "pedal's and are stored in the pedal.")
                  .arg(backup.name, backup.serialNumber, made, serialNumber());
    if (!dialogs.confirm(question + parts_.restore.unlistedNote(backup))) {
        return;
    }
    const RestoreResult result = parts_.restore.restore(backup);
    dialogs.showMessage(result.message());
    // snapshotsChanged is emitted after every restore that was confirmed, whatever its result.
    emit snapshotsChanged();
}
