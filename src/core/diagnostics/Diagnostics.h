#pragma once

#include "device/UsbAccess.h"
#include "diagnostics/DiagnosticsReport.h"

#include <QDateTime>
#include <QString>

class Dialogs;
class LogTail;
class PedalLink;
class Snapshots;
struct SessionState;

// Where the diagnostics file's facts come from.
struct DiagnosticsSources {
    PedalLink& link;
    const SessionState& state;
    const Snapshots& snapshots;
    const LogTail& logTail;
    QString backend; // which back end answers and why
    UsbRoots usbRoots = UsbRoots::system();
};

// Reads the facts now. The listing is silent; it is left out while a command
// waits for the pedal or a sequence holds it.
DiagnosticsFacts gatherDiagnostics(const DiagnosticsSources& sources);

// "tarnwick-diagnostics-<yyyyMMdd-HHmmss>.txt" in the documents folder.
QString suggestedDiagnosticsPath(const QString& documents, const QDateTime& localTime);

// Asks where the file goes and writes it whole or not at all. A file that
// cannot be written ends the command with "Cannot write <path>: <reason>".
void saveDiagnostics(Dialogs& dialogs, const QString& documents, const DiagnosticsSources& sources);
