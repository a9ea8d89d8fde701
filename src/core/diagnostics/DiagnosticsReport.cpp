/*
 * Turns DiagnosticsFacts into the plain text of the diagnostics file. The result is a title line
 * followed by sections, each opened by a blank line and a "== name ==" heading. Helpers in the
 * anonymous namespace turn the listing, the USB access result and the snapshot into lines.
 * diagnosticsReport places those sections in a fixed order and adds the USB section only when
 * facts.usb is set.
 */
#include "diagnostics/DiagnosticsReport.h"

#include "app/LogTail.h"
#include "device/FtStatusText.h"

#include <QDir>

namespace {

QString heading(const QString& name) {
    return QStringLiteral("== %1 ==").arg(name);
}

// With no listing, only Held gives the holding text, and any other reason gives the waiting text.
QStringList listingLines(const DiagnosticsFacts& facts) {
    const std::optional<DeviceListing>& listing = facts.listing;
    if (!listing) {
        return {facts.notListed == DiagnosticsFacts::NotListed::Held
                    ? QStringLiteral("Not listed: a command was holding the pedal")
                    : QStringLiteral("Not listed: a command was waiting for the pedal's answer")};
    }
    QStringList lines;
    // The count line appears only for a listing that succeeded. Devices are still printed after a
    // failure, followed by the failure line, in which failedCall and the status text are joined as
    // given.
    if (listing->ok()) {
        lines << QStringLiteral("Devices: %1").arg(listing->devices.size());
    }
    for (const ListedDevice& d : listing->devices) {
        lines << QStringLiteral("%1: %2").arg(QString::fromLatin1(d.serial),
                                              QString::fromLatin1(d.description));
    }
    if (!listing->ok()) {
        lines << QStringLiteral("The listing failed: %1%2")
                     .arg(listing->failedCall, ftStatusText(listing->status));
    }
    return lines;
}

// Missing breaks out to the shared return, so any value not matched by a case also reads
// "missing".
QString accessText(BridgeNode::Access access) {
    switch (access) {
    case BridgeNode::Access::Writable:
        return QStringLiteral("writable");
    case BridgeNode::Access::NotWritable:
        return QStringLiteral("not writable");
    case BridgeNode::Access::Missing:
        break;
    }
    return QStringLiteral("missing");
}

QStringList usbLines(const UsbAccess& usb) {
    QStringList lines;
    // An empty folder reads "not installed"; otherwise the folder is shown with native separators.
    lines << QStringLiteral("udev rule %1: %2")
                 .arg(UdevRuleName, usb.udevRuleFolder.isEmpty()
                                        ? QStringLiteral("not installed")
                                        : QStringLiteral("installed in ") +
                                              QDir::toNativeSeparators(usb.udevRuleFolder));
    if (usb.bridges.empty()) {
        lines << QStringLiteral("FT230X bridges: none found");
    }
    for (const BridgeNode& node : usb.bridges) {
        lines << QStringLiteral("FT230X bridge %1: %2")
                     .arg(QDir::toNativeSeparators(node.path), accessText(node.access));
    }
    return lines;
}

QStringList snapshotLines(const DiagnosticsFacts& facts) {
    // An empty serial is how "no pedal connected" is told apart.
    if (facts.pedalSerial.isEmpty()) {
        return {QStringLiteral("No pedal connected")};
    }
    if (!facts.snapshot) {
        return {QStringLiteral("None kept for %1").arg(facts.pedalSerial)};
    }
    const Snapshot& s = *facts.snapshot;
    // The snapshot file holds a whole answer; anything else is shown plainly.
    if (s.values.size() != std::size_t{Snapshot::Values}) {
        QStringList numbers;
        for (const std::uint8_t v : s.values) {
            numbers << QString::number(v);
        }
        return {QStringLiteral("Time: ") + s.time.toUTC().toString(Qt::ISODateWithMs),
                QStringLiteral("Values: ") + numbers.join(QLatin1Char(' '))};
    }
    // A full snapshot is shown as the text SnapshotFile::write produces, split into lines with the
    // empty ones dropped.
    return QString::fromUtf8(SnapshotFile::write(s)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

QString diagnosticsReport(const DiagnosticsFacts& facts) {
    QStringList lines{QStringLiteral("Tarnwick ZQ7 editor diagnostics")};
    // Each section adds an empty line, which becomes a blank line when joined, then the heading,
    // then its body lines.
    const auto section = [&lines](const QString& name, const QStringList& body) {
        lines << QString() << heading(name) << body;
    };
    section(QStringLiteral("Editor"), {QStringLiteral("Version: ") + facts.editorVersion,
                                       QStringLiteral("Build: %1, %2, Qt %3")
                                           .arg(facts.compiler, facts.buildType, facts.qtBuilt)});
    section(QStringLiteral("Qt"), {QStringLiteral("Running: ") + facts.qtRunning,
                                   QStringLiteral("Built against: ") + facts.qtBuilt});
    section(QStringLiteral("Operating system"),
            {QStringLiteral("Name: ") + facts.systemName, QStringLiteral("Kernel: ") + facts.kernel,
             QStringLiteral("CPU architecture: ") + facts.cpu});
    section(QStringLiteral("Device back end"), {facts.backend});
    section(QStringLiteral("Device listing"), listingLines(facts));
    if (facts.usb) {
        section(QStringLiteral("USB access"), usbLines(*facts.usb));
    }
    section(QStringLiteral("Newest snapshot"), snapshotLines(facts));
    section(QStringLiteral("Log, the newest %1 lines").arg(LogTail::Kept), facts.logLines);
    // Lines are joined with '\n', and the text always ends with a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
