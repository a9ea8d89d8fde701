#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Where a Linux system keeps what the USB access check reads; tests point
// them into a temporary folder.
struct UsbRoots {
    QStringList udevRuleFolders; // searched in this order
    QString sysUsbDevices;       // one folder per device, with idVendor, idProduct, busnum, devnum
    QString devBusUsb;           // the device nodes, as BBB/DDD

    static UsbRoots system();
};

// The file that lets a user without special rights open the bridge.
inline const QString UdevRuleName = QStringLiteral("99-tarnwick-zq7.rules");

struct BridgeNode {
    enum class Access { Writable, NotWritable, Missing };
    QString path;
    Access access = Access::Missing;
};

// Whether the udev rule is installed, and whether the editor may write to
// each FT230X bridge's device node.
struct UsbAccess {
    QString udevRuleFolder; // empty: not installed
    std::vector<BridgeNode> bridges;
};

UsbAccess checkUsbAccess(const UsbRoots& roots);
