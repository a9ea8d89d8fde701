// The commands that change the pedal's settings: restore, preset, set, store.
#include "PedalSession.h"
#include "Program.h"

#include "fx/PresetFile.h"
#include "fx/TypedLevel.h"

#include <QFile>
#include <QSaveFile>

namespace {
// The time a snapshot was kept, as the Restore Snapshot window shows it.
QString shownTime(const QDateTime& time) {
    // Converted to local time before formatting, so a snapshot kept in another zone shows on the
    // reader's clock, in 24-hour form and to the second.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

// Reads and parses the file, then checks that a confirmation can be answered, all before
// prepare(); nothing reaches the pedal until the user confirms, connect() succeeds and a Request
// is answered, so every earlier return leaves the pedal untouched.
int Program::restore() {
    const QString path = inv_.arguments.value(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(Failed, QStringLiteral("restore: cannot read %1: %2. Nothing was sent.")
                                .arg(path, file.errorString()));
    }
    const SnapshotFile::ReadResult read = SnapshotFile::read(file.readAll());
    if (!read.snapshot) {
        return fail(Failed, QStringLiteral("restore: %1 is not a snapshot: %2. Nothing was sent.")
                                .arg(path, read.reason));
    }
    const Snapshot& snapshot = *read.snapshot;
    if (!dialogs_.canAsk()) {
        return needAnswer();
    }
    if (const int s = prepare()) {
        return s;
    }
    SnapshotRestore& restore = session_->snapshotRestore();
    if (!dialogs_.confirm(QStringLiteral("Restore the settings of %1 kept on %2? They replace the "
                                         "pedal's settings and are stored in the pedal.")
                              .arg(snapshot.serialNumber, shownTime(snapshot.time)) +
                          restore.unlistedNote(snapshot))) {
        return fail(Failed, QStringLiteral("restore: not confirmed. Nothing was sent."));
    }
    if (const int s = connect()) {
        return s;
    }
    // As in the window, where Restore Snapshot waits for a Request.
    if (const int s = request()) {
        return close(s);
    }
    const RestoreResult result = restore.restore(snapshot);
    if (result.outcome != RestoreResult::Outcome::Restored) {
        return close(fail(Failed, QStringLiteral("restore: ") + result.message()));
    }
    print(result.message() + QLatin1Char('\n'));
    return close(Done);
}

// The first argument picks the direction: exactly 'save' writes the pedal's settings to the file
// named by the second argument, and any other word loads that file into the pedal.
int Program::preset() {
    const QString path = inv_.arguments.value(1);
    if (inv_.arguments.value(0) == QLatin1String("save")) {
        if (const int s = open()) {
            return s;
        }
        if (const int s = request()) {
            return close(s);
        }
        // Exactly the file named: the window's dialog adds ".txt", a
        // command line does not.
        QSaveFile out(path);
        // QSaveFile replaces the target only on commit, so a failed open, write or commit leaves
        // any existing file as it was.
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(PresetFile::bytes(PresetFile::text(session_->parameters()))) < 0 ||
            !out.commit()) {
            return close(fail(
                Failed,
                QStringLiteral("preset save: cannot write %1: %2").arg(path, out.errorString())));
        }
        return close(Done);
    }
    // Checked whole before the pedal is opened: a file that is not a preset
    // sends nothing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(Failed, QStringLiteral("preset load: cannot read %1: %2. Nothing was sent.")
                                .arg(path, file.errorString()));
    }
    // The size is checked before readAll, so an oversized file is rejected without being loaded
    // into memory.
    if (file.size() > Presets::LargestFile) {
        return fail(Failed, QStringLiteral("preset load: %1 is not a preset: it holds %2 bytes. "
                                           "Nothing was sent.")
                                .arg(path)
                                .arg(file.size()));
    }
    const QString text = PresetFile::rejoined(file.readAll());
    // A badLine above zero is the line reported as not being eight hexadecimal digits; zero or
    // below lets the load go on.
    if (const int bad = PresetFile::parse(text).badLine; bad > 0) {
        return fail(Failed, QStringLiteral("preset load: %1 is not a preset: line %2 is not eight "
                                           "hexadecimal digits. Nothing was sent.")
                                .arg(path)
                                .arg(bad));
    }
    if (const int s = open()) {
        return s;
    }
    // The text is loaded into the presets and then shown as records; controls held by a CTRL
    // button are refused rather than sent, and come back from refusedByLock.
    session_->presets().loadText(text);
    session_->shown().showRecords();
    const QStringList locked = session_->shown().refusedByLock();
    if (!locked.isEmpty()) {
        return close(fail(Failed, QStringLiteral("preset load: not sent, under a CTRL button: ") +
                                      locked.join(QStringLiteral(", "))));
    }
    return close(Done);
}

// Both arguments are checked before open(), and both failures return WrongUsage rather than
// Failed: an unknown dial name, for which typedLevelDial gives a negative index, or a level that
// parseTypedLevel rejects against LevelMaximum.
int Program::set() {
    const QString name = inv_.arguments.value(0);
    const int dial = ShownControls::typedLevelDial(name);
    if (dial < 0) {
        return fail(WrongUsage,
                    QStringLiteral("set: no dial that takes a level is named '%1'; the names "
                                   "are: %2. Nothing was sent.")
                        .arg(name, ShownControls::typedLevelNames().join(QStringLiteral(", "))));
    }
    const TypedLevel typed = parseTypedLevel(inv_.arguments.value(1), ShownControls::LevelMaximum);
    if (!typed.level) {
        return fail(WrongUsage,
                    QStringLiteral("set: ") + typed.error + QStringLiteral(" Nothing was sent."));
    }
    if (const int s = open()) {
        return s;
    }
    // typeLevel returns false when a CTRL button holds the dial; the name in the message comes
    // from levelDialNames, indexed by the same dial number.
    if (!session_->shown().typeLevel(dial, *typed.level)) {
        return close(fail(Failed, QStringLiteral("set: %1 is under a CTRL button; nothing was "
                                                 "sent.")
                                      .arg(ShownControls::levelDialNames().at(dial))));
    }
    return close(Done);
}

// needAnswer comes first because the confirmation below must be answerable; the store message is
// built after the Request is answered, so it carries the values the pedal runs, and before the
// confirmation.
int Program::store() {
    if (!dialogs_.canAsk()) {
        return needAnswer();
    }
    if (const int s = open()) {
        return s;
    }
    // The records take the values the pedal runs now; those are stored.
    if (const int s = request()) {
        return close(s);
    }
    SettingsStore& store = session_->store();
    const QString message = store.BuildStoreSettingsMessage();
    if (!dialogs_.confirm(QStringLiteral("Save Parameters to pedal?"))) {
        return close(fail(Failed, QStringLiteral("store: not confirmed. Nothing was stored.")));
    }
    // Success is judged by whether the count of write failures grew during send: if it went from,
    // say, 2 to 3, the pedal did not take the message.
    const int failures = writeFailures();
    store.send(message);
    if (writeFailures() != failures) {
        return close(fail(Failed, QStringLiteral("store: the pedal did not take the store "
                                                 "message")));
    }
    return close(Done);
}
