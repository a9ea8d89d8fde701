/*
 * Checks whether the system would let the editor open the pedal's bridge. It looks for the udev
 * rule in each rule folder in turn, then walks the USB devices under the sysfs root and keeps
 * those whose vendor and product ids match. For each, it tests whether the matching node under the
 * device root can be written. The roots are parameters, so a fake tree can stand in;
 * UsbRoots::system gives the real paths.
 */
#include "device/UsbAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The FT230X as the system lists it.
const QByteArray BridgeVendor = "0403";
const QByteArray BridgeProduct = "6015";

// A missing or unreadable attribute reads as empty, which matches no id and parses as no number;
// trimming drops the trailing newline.
QByteArray attribute(const QDir& device, const QString& name) {
    QFile file(device.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().trimmed();
}

BridgeNode::Access accessOf(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return BridgeNode::Access::Missing;
    }
#ifdef Q_OS_UNIX
    // The system's own answer, with the user's groups and any access list.
    const bool writable = ::access(QFile::encodeName(path).constData(), W_OK) == 0;
#else
    // Elsewhere, the permission bits as Qt reads them decide.
    const bool writable = QFileInfo(path).isWritable();
#endif
    return writable ? BridgeNode::Access::Writable : BridgeNode::Access::NotWritable;
}

} // namespace

UsbRoots UsbRoots::system() {
    return {{QStringLiteral("/etc/udev/rules.d"), QStringLiteral("/usr/lib/udev/rules.d"),
             QStringLiteral("/lib/udev/rules.d")},
            QStringLiteral("/sys/bus/usb/devices"),
            QStringLiteral("/dev/bus/usb")};
}

UsbAccess checkUsbAccess(const UsbRoots& roots) {
    UsbAccess result;
    // Only the first folder holding the rule is recorded; an empty udevRuleFolder means none holds
    // it.
    for (const QString& folder : roots.udevRuleFolders) {
        if (QFileInfo::exists(QDir(folder).filePath(UdevRuleName))) {
            result.udevRuleFolder = folder;
            break;
        }
    }
    const QDir devices(roots.sysUsbDevices);
    for (const QString& name : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir device(devices.filePath(name));
        if (attribute(device, QStringLiteral("idVendor")) != BridgeVendor ||
            attribute(device, QStringLiteral("idProduct")) != BridgeProduct) {
            continue;
        }
        bool busOk = false;
        bool devOk = false;
        const int bus = attribute(device, QStringLiteral("busnum")).toInt(&busOk);
        const int dev = attribute(device, QStringLiteral("devnum")).toInt(&devOk);
        // Entries whose bus or device number does not parse are skipped.
        if (!busOk || !devOk) {
            continue;
        }
        BridgeNode node;
        // Numbers are zero-padded to three digits: bus 1, device 7 gives <devBusUsb>/001/007.
        node.path = QDir(roots.devBusUsb)
                        .filePath(QStringLiteral("%1/%2")
                                      .arg(bus, 3, 10, QLatin1Char('0'))
                                      .arg(dev, 3, 10, QLatin1Char('0')));
        node.access = accessOf(node.path);
        result.bridges.push_back(node);
    }
    // Sorted by node path, so the order follows bus and device number rather than the sysfs entry
    // names.
    std::sort(result.bridges.begin(), result.bridges.end(),
              [](const BridgeNode& a, const BridgeNode& b) { return a.path < b.path; });
    return result;
}
