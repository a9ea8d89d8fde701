/*
 * Builds and saves the diagnostics file. gatherDiagnostics starts from the system facts and adds
 * the back end, a device listing only when the pedal link is free, the USB access check on Linux,
 * the connected pedal's newest snapshot and the log tail. saveDiagnostics asks for a path, renders
 * the gathered facts with diagnosticsReport and writes them through QSaveFile, so the file only
 * appears once the commit succeeds.
 */
#include "diagnostics/Diagnostics.h"

#include "app/Dialogs.h"
#include "app/EditorError.h"
#include "app/LogTail.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "diagnostics/SystemFacts.h"
#include "library/Snapshots.h"

#include <QDir>
#include <QSaveFile>

DiagnosticsFacts gatherDiagnostics(const DiagnosticsSources& sources) {
    DiagnosticsFacts facts = systemFacts();
    facts.backend = sources.backend;
    PedalLink& link = sources.link;
    // As the presence check: over libftdi a listing opens each bridge to read
    // its strings, the one a held sequence is flashing included.
    if (link.comm().waiting()) {
        // Waiting is tested before busy, so a command that both waits and holds the link is
        // reported as Waiting.
        facts.notListed = DiagnosticsFacts::NotListed::Waiting;
    } else if (link.busy()) {
        facts.notListed = DiagnosticsFacts::NotListed::Held;
    } else {
        facts.listing = listDevicesQuietly(link.unit().api());
    }
#ifdef Q_OS_LINUX
    facts.usb = checkUsbAccess(sources.usbRoots);
#endif
    if (sources.state.DeviceConnected) {
        facts.pedalSerial = QString::fromLatin1(sources.state.DeviceSerialNumber);
        // The snapshot is looked up by the serial read just above, and the optional may come back
        // empty.
        facts.snapshot = sources.snapshots.newest(facts.pedalSerial);
    }
    facts.logLines = sources.logTail.lines();
    return facts;
}

QString suggestedDiagnosticsPath(const QString& documents, const QDateTime& localTime) {
    return QDir(documents).filePath(
        QStringLiteral("tarnwick-diagnostics-%1.txt")
            .arg(localTime.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

void saveDiagnostics(Dialogs& dialogs, const QString& documents,
                     const DiagnosticsSources& sources) {
    const QString path =
        dialogs.saveFileName(QStringLiteral("Save Diagnostics"),
                             suggestedDiagnosticsPath(documents, QDateTime::currentDateTime()),
                             QStringLiteral("Text files (*.txt)"), QStringLiteral("txt"));
    // An empty path ends the command with nothing gathered or written.
    if (path.isEmpty()) {
        return;
    }
    QSaveFile file(path);
    // Any of the three steps failing throws, and the later steps are then skipped. The facts are
    // gathered only here, after a path was chosen.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(diagnosticsReport(gatherDiagnostics(sources)).toUtf8()) < 0 || !file.commit()) {
        throw EditorError(QStringLiteral("Cannot write %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}
