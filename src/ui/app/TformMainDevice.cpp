// The main window's device commands: the start-up probe, the Connection menu
// and "Request".
#include "app/ScopeExit.h"
#include "app/SessionState.h"
#include "app/TformMain.h"
#include "device/Connection.h"
#include "device/DeviceInfoRequest.h"
#include "device/PedalLink.h"
#include "firmware/FirmwareUpgrade.h"

#include <QAccessible>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

// Carries out the main window's connection and read commands. Each handler that talks to the pedal
// first asks the link whether another command is waiting, and returns at once if one is. Otherwise
// it hands the work to the connection, request or firmware parts and shows the result in the
// menus, buttons and labels. Connecting enables Upload, Request and Disconnect and disables Scan
// and Connect; showDisconnected reverses this both for a chosen disconnect and for a lost pedal.
void TformMain::ProbeDevices() {
    const ProbeResult found = parts_.connection.ProbeDevices();
    // The serials are appended to whatever the item already shows, so each further probe adds its
    // list after the last one.
    menuSerialNumber->setText(menuSerialNumber->text() + found.serials);
    if (found.found) {
        lblDeviceName->setText(found.deviceName);
    }
}

void TformMain::menuScanClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    parts_.connection.ScanDevices([this](const QString& name) { lblDeviceName->setText(name); });
}

void TformMain::ConnectOnClick() {
    // Appends " connected" to the device name; showDisconnected removes that word again.
    const auto opened = [this] {
        lblDeviceName->setText(lblDeviceName->text() + QStringLiteral(" connected"));
    };
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    const bool open = parts_.connection.ConnectDevice(opened);
    // The menus show the open port before the greeting waits for the
    // bootloader, so Connect cannot be chosen again meanwhile.
    if (open) {
        btnUpload->setEnabled(true);
        btnRequest->setEnabled(true);
        menuScan->setEnabled(false);
        menuConnect->setEnabled(false);
        menuDisconnect->setEnabled(true);
    }
    // The greeting runs also on a port that did not open; its write then
    // fails and the bootloader cannot answer.
    if (parts_.state.FirmwareUpgradeMode && parts_.firmware.ConnectBootloader().completed()) {
        // The pedal's bootloader takes no commands but the upgrade's.
        menuStartFirmwareUpgrade->setEnabled(true);
        btnRequest->setEnabled(false);
        btnUpload->setEnabled(false);
    }
    // Only an open port is marked connected and reported; a failed open ends here, after the
    // bootloader step.
    if (!open) {
        return;
    }
    parts_.connection.markConnected();
    menuFirmwareUpgradeMode->setEnabled(false);
    showStatus(QStringLiteral("Connected to Tarnwick ZQ7 (%1)")
                   .arg(QString::fromLatin1(parts_.state.DeviceSerialNumber)));
}

void TformMain::menuDisconnectClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    // Emitted before the attempt, so receivers hear of the choice even when Disconnect fails and
    // the window stays as it is.
    emit disconnectChosen();
    if (!parts_.connection.Disconnect()) {
        return;
    }
    showDisconnected();
    showStatus(QStringLiteral("Disconnected"));
    emit disconnectedByUser();
}

// A pedal that vanished gets the same window state as a chosen disconnect, but no status text and
// no disconnectedByUser signal.
void TformMain::pedalGone() {
    showDisconnected();
    parts_.connection.markDisconnected();
}

void TformMain::showDisconnected() {
    QString name = lblDeviceName->text();
    lblDeviceName->setText(name.remove(QStringLiteral("connected")));
    menuScan->setEnabled(true);
    menuConnect->setEnabled(true);
    menuDisconnect->setEnabled(false);
    btnUpload->setEnabled(false);
    btnRequest->setEnabled(false);
    // Settings commands stay off until a later Request reads the settings again.
    setSettingsCommandsEnabled(false);
}

void TformMain::btnRequestClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    emit requestStarting();
    SessionState& state = parts_.state;
    state.ReadbackInProgress = true;
    // The flag covers only the read: clearReadback resets it when the method leaves, also through
    // the early return below.
    const ScopeExit clearReadback([&state] { state.ReadbackInProgress = false; });
    const RequestResult result = parts_.deviceInfoRequest.RequestDeviceInfo(
        readPacing(), [this](const QString& line) { lblFirmwareVersion->setText(line); });
    // Any outcome other than Read leaves the versions unchecked and the settings commands as they
    // were.
    if (result.outcome != RequestOutcome::Read) {
        return;
    }
    parts_.deviceInfoRequest.checkVersions(state.LatestFirmwareVersion, state.ListAlgorithmVersion);
    setSettingsCommandsEnabled(true);
    showStatus(QStringLiteral("Settings read"));
}

void TformMain::showStatus(const QString& text, const QString& whole) {
    const QFontMetrics metrics(statusLine->font());
    // The shown text is cut at the label's width with an ellipsis, while the full wording stays in
    // the tooltip and the accessible description.
    statusLine->setText(metrics.elidedText(text, Qt::ElideRight, statusLine->width()));
    const QString hint = whole.isEmpty() ? text : whole;
    statusLine->setToolTip(hint);
    statusLine->setAccessibleDescription(hint);
    // Told to assistive technology as it changes, not only when visited.
    QAccessibleEvent changed(statusLine, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent named(statusLine, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}
