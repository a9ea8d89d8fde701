/*
 * Runs "Update Now" as a chain of callbacks. StartUpdate asks the user and sets running_,
 * UpdateUpdater requests the updater's version, and updaterVersionAnswered compares it with the
 * local updater's file version, then either downloads a new updater or goes straight to handOver.
 * handOver starts the updater elevated with the new editor's path in the temporary folder and the
 * editor's own path. running_ is cleared where a step stops the chain and in launched, which emits
 * editorEnds only when the updater runs.
 */
#include "update/UpdaterHandOver.h"

#include "app/DiagnosticLog.h"
#include "app/Dialogs.h"
#include "app/Folders.h"
#include "app/SystemShell.h"
#include "update/AppVersion.h"
#include "update/MakerSite.h"
#include "update/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString UpdaterFile = QStringLiteral("Tarnwick_Win_Updater.exe");
const QString DownloadFile = QStringLiteral("Tarnwick_Win_Updater_Update.exe");
const QString NewEditorFile = QStringLiteral("Tarnwick_Editor_Update.exe");
// A program file whose version cannot be read has every bit set: 65535.65535,
// a version that does not convert, so the update stops there.
constexpr quint32 UnreadableVersion = 0xFFFFFFFF;
} // namespace

UpdaterHandOver::UpdaterHandOver(WebClient& web, const MakerSite& site, const Folders& folders,
                                 Dialogs& dialogs, DiagnosticLog& log, SystemShell& shell)
    : web_(web), site_(site), folders_(folders), dialogs_(dialogs), log_(log), shell_(shell) {}

UpdaterHandOver::~UpdaterHandOver() = default;

QString UpdaterHandOver::programFolderFile(const QString& name) const {
    return QDir::toNativeSeparators(QDir(folders_.program()).filePath(name));
}

// running_ is checked before the question, so a second click while the chain runs asks nothing.
void UpdaterHandOver::StartUpdate() {
    if (running_ || !dialogs_.confirm(
                        QStringLiteral("This action will update the Tarnwick Editor to the latest "
                                       "version. Do you want to continue?"))) {
        return;
    }
    running_ = true;
    UpdateUpdater();
}

void UpdaterHandOver::UpdateUpdater() {
    // No device is given, so the body of at most LargestVersionAnswer bytes comes back in the
    // answer; the reply arrives later, in updaterVersionAnswered.
    web_.get(site_.address(site::UpdaterVersion), LargestVersionAnswer, nullptr,
             [this](const WebAnswer& answer) { updaterVersionAnswered(answer); });
}

// Only records the version or reports the failure; the caller checks the status again once the
// local version is read.
void UpdaterHandOver::NetHTTPRequest1RequestCompleted(const WebAnswer& answer) {
    if (answer.status == 200) {
        serverUpdaterVersion = answer.text();
        log_.ConsoleLog(QStringLiteral("updater version on server: ") + serverUpdaterVersion);
    } else {
        // reasonText falls back to the number, so a 404 without a phrase shows "Error: 404".
        dialogs_.showMessage(QStringLiteral("Error: ") + answer.reasonText());
    }
}

void UpdaterHandOver::updaterVersionAnswered(const WebAnswer& answer) {
    // Without an answer nothing is downloaded or started.
    if (!answer.answered) {
        dialogs_.showMessage(answer.error);
        running_ = false;
        return;
    }
    NetHTTPRequest1RequestCompleted(answer);
    const QString updater = programFolderFile(UpdaterFile);
    // With no updater in the program folder the download runs whether or not the version request
    // succeeded.
    if (!QFileInfo::exists(updater)) {
        log_.ConsoleLog(QStringLiteral("Local updater not found, proceed with download..."));
        DownloadUpdater();
        return;
    }
    log_.ConsoleLog(QStringLiteral("local updater exists, check version..."));
    // An unreadable version becomes 0xFFFFFFFF; its text "65535.65535" has the digits 6553565535,
    // more than 32 bits, so parseVersion refuses it below and the not-a-version message names the
    // local version.
    currentUpdaterVersion = versionText(readFileVersion(updater).value_or(UnreadableVersion));
    log_.ConsoleLog(QStringLiteral("currentUpdaterVersion: ") + currentUpdaterVersion);
    // A failed request has been reported; there is nothing to compare with.
    if (answer.status != 200) {
        running_ = false;
        return;
    }
    // Logged as the texts would read as one number, "1.10" as "110".
    log_.ConsoleLog(withoutPoints(serverUpdaterVersion));
    log_.ConsoleLog(withoutPoints(currentUpdaterVersion));
    const auto server = parseVersion(serverUpdaterVersion);
    const auto local = parseVersion(currentUpdaterVersion);
    if (!server || !local) {
        // The message names the text that failed: the local version when only the server's parsed,
        // otherwise the server's.
        dialogs_.showMessage(
            notAVersionText(server ? currentUpdaterVersion : serverUpdaterVersion));
        running_ = false;
        return;
    }
    // An equal or older server version goes straight to the hand-over; "1.7" against a local
    // "1.7.0" is not newer.
    if (isNewerVersion(*server, *local)) {
        log_.ConsoleLog(QStringLiteral(
            "New version of the updater found on server, downloading the new updater..."));
        DownloadUpdater();
        return;
    }
    handOver();
}

void UpdaterHandOver::DownloadUpdater() {
    // The file is opened before the request, so a folder that cannot be written fails at once; the
    // hand-over still follows, with the updater already present.
    download_ = std::make_unique<QSaveFile>(programFolderFile(DownloadFile));
    if (!download_->open(QIODevice::WriteOnly)) {
        dialogs_.showMessage(QStringLiteral("Download failed: ") + download_->errorString());
        download_.reset();
        handOver();
        return;
    }
    // The body streams into download_ while the status is 200, and the request ends once it passes
    // LargestUpdater.
    web_.get(site_.address(site::Updater), LargestUpdater, download_.get(),
             [this](const WebAnswer& answer) { downloadCompleted(answer); });
}

void UpdaterHandOver::downloadCompleted(const WebAnswer& answer) {
    QString failure;
    // The first failure found is reported: no answer, then a status other than 200, then a commit
    // that could not replace the file.
    if (!answer.answered) {
        failure = answer.error;
    } else if (answer.status != 200) {
        failure = answer.reasonText();
    } else if (!download_->commit()) {
        failure = download_->errorString();
    }
    // Dropping an uncommitted file leaves the one in place whole.
    download_.reset();
    if (!failure.isEmpty()) {
        dialogs_.showMessage(QStringLiteral("Download failed: ") + failure);
    } else {
        dialogs_.showMessage(
            QStringLiteral("New updater downloaded! Click OK to proceed with the update."));
        shell_.runElevated(programFolderFile(UpdaterFile), {}, {});
    }
    // The hand-over runs after a failed download as well.
    handOver();
}

void UpdaterHandOver::handOver() {
    const QString newEditor =
        QDir::toNativeSeparators(QDir(folders_.temporary()).filePath(NewEditorFile));
    LaunchUpdater(programFolderFile(UpdaterFile), newEditor,
                  QDir::toNativeSeparators(folders_.programFile()));
}

void UpdaterHandOver::LaunchUpdater(const QString& updaterPath, const QString& newEditorPath,
                                    const QString& editorPath) {
    // The outcome may come after the user answers the prompt; launched receives whether the
    // program started.
    shell_.runElevated(updaterPath, {newEditorPath, editorPath},
                       [this](bool runs) { launched(runs); });
}

void UpdaterHandOver::launched(bool runs) {
    // Cleared before anything else, so a new StartUpdate is accepted whether or not the updater
    // started.
    running_ = false;
    // The editor ends only for an updater that runs: after a refused or
    // dismissed elevation nothing would take over, so the editor stays.
    if (!runs) {
        dialogs_.showMessage(
            QStringLiteral("Failed to launch updater. Please run as administrator."));
        return;
    }
    emit editorEnds();
}
