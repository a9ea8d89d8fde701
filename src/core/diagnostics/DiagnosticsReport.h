#pragma once

#include "device/DeviceListing.h"
#include "device/UsbAccess.h"
#include "library/SnapshotFile.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the diagnostics file tells support, gathered beforehand.
struct DiagnosticsFacts {
    QString editorVersion;
    QString compiler;
    QString buildType;
    QString qtRunning; // the library in use
    QString qtBuilt;   // the one the editor was built against
    QString systemName;
    QString kernel; // type and version
    QString cpu;
    QString backend;                      // which back end answers and why
    std::optional<DeviceListing> listing; // none while the pedal is busy
    // Why there is no listing: a command waits for the pedal's answer, or a
    // sequence holds the pedal between its exchanges.
    enum class NotListed { Waiting, Held };
    NotListed notListed = NotListed::Waiting;
    std::optional<UsbAccess> usb;     // Linux only
    QString pedalSerial;              // empty: no pedal connected
    std::optional<Snapshot> snapshot; // the connected pedal's newest
    QStringList logLines;             // oldest first
};

// The diagnostics file's text: one section per kind of fact, each under a
// fixed heading, in a fixed order.
QString diagnosticsReport(const DiagnosticsFacts& facts);
