/*
 * Tests diagnosticsReport as a pure function of a DiagnosticsFacts value, and tests checkUsbAccess
 * and LogTail on their own. someFacts gives every field a value of its own. Each test changes one
 * part (the listing, the snapshot or the USB access) and compares one section or the whole text.
 * USB access is read from a FakeUsbTree: udev rule folders, USB device folders with their ID
 * files, and device nodes under a temporary root. The LogTail tests feed a DiagnosticLog through
 * both of its ways of appending.
 */
#include "DiagnosticsText.h"
#include "app/DiagnosticLog.h"
#include "app/LogTail.h"
#include "device/UsbAccess.h"
#include "diagnostics/DiagnosticsReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// Facts with a value of their own in every field, so that each one is seen
// in its place.
DiagnosticsFacts someFacts() {
    // usb and snapshot stay unset, so the report has no USB section and says that no snapshot is
    // kept.
    DiagnosticsFacts f;
    f.editorVersion = "1.0.0";
    f.compiler = "GNU 12.2.0";
    f.buildType = "Release";
    // Running and built-against differ, so the Build line can be seen to take the built-against
    // version, 6.4.2.
    f.qtRunning = "6.4.3";
    f.qtBuilt = "6.4.2";
    f.systemName = "Debian GNU/Linux 12 (bookworm)";
    f.kernel = "linux 6.1.0-18-amd64";
    f.cpu = "x86_64";
    f.backend = "libftdi, chosen on the command line";
    DeviceListing listing;
    listing.devices.push_back({"TZ7A0001", "FT230X Basic UART"});
    // One device and no failed call.
    f.listing = listing;
    f.pedalSerial = "TZ7A0001";
    f.logLines = QStringList{"Connected", "Request"};
    return f;
}

void writeFile(const QString& path, const QByteArray& content) {
    // Creates the parent folders first. On failure, QVERIFY returns from this helper only; the
    // failure is recorded but the calling test goes on.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A system's USB folders in a temporary folder.
struct FakeUsbTree {
    // The whole tree is removed when the struct is destroyed.
    QTemporaryDir root;
    // Three rule folders in their lookup order (etc, usr/lib, lib), then the devices folder and
    // the node folder.
    UsbRoots roots{{root.filePath("etc/udev/rules.d"), root.filePath("usr/lib/udev/rules.d"),
                    root.filePath("lib/udev/rules.d")},
                   root.filePath("sys/bus/usb/devices"),
                   root.filePath("dev/bus/usb")};

    // Writes the four ID files of one device, each ending in a newline.
    void device(const QString& name, const QByteArray& vendor, const QByteArray& product, int bus,
                int dev) {
        const QString folder = roots.sysUsbDevices + '/' + name;
        writeFile(folder + "/idVendor", vendor + '\n');
        writeFile(folder + "/idProduct", product + '\n');
        writeFile(folder + "/busnum", QByteArray::number(bus) + '\n');
        writeFile(folder + "/devnum", QByteArray::number(dev) + '\n');
    }
    // Creates an empty node file such as "001/004" for bus 1, device 4, and sets its permissions.
    void node(const QString& relative, QFile::Permissions permissions) {
        const QString path = roots.devBusUsb + '/' + relative;
        writeFile(path, {});
        QVERIFY(QFile::setPermissions(path, permissions));
    }
};

// Owner read and write, enough for the current user to count a node as writable.
const QFile::Permissions ReadWrite = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

class TestDiagnosticsReport : public QObject {
    Q_OBJECT
private slots:
    // The whole text, headings and order included, for a Linux system with a
    // pedal connected and no snapshot of it.
    void wholeReport() {
        // Sections are separated by one blank line, the title is followed by one, and every line,
        // the last log line included, ends with '\n'.
        DiagnosticsFacts f = someFacts();
        // The rule folder where the rule was found, then each bridge node with its access.
        f.usb = UsbAccess{"/etc/udev/rules.d",
                          {{"/dev/bus/usb/001/004", BridgeNode::Access::Writable},
                           {"/dev/bus/usb/003/017", BridgeNode::Access::NotWritable}}};
        QCOMPARE(diagnosticsReport(f),
                 QStringLiteral("Tarnwick ZQ7 editor diagnostics\n"
                                "\n"
                                "== Editor ==\n"
                                "Version: 1.0.0\n"
                                "Build: GNU 12.2.0, Release, Qt 6.4.2\n"
                                "\n"
                                "== Qt ==\n"
                                "Running: 6.4.3\n"
                                "Built against: 6.4.2\n"
                                "\n"
                                "== Operating system ==\n"
                                "Name: Debian GNU/Linux 12 (bookworm)\n"
                                "Kernel: linux 6.1.0-18-amd64\n"
                                "CPU architecture: x86_64\n"
                                "\n"
                                "== Device back end ==\n"
                                "libftdi, chosen on the command line\n"
                                "\n"
                                "== Device listing ==\n"
                                "Devices: 1\n"
                                "TZ7A0001: FT230X Basic UART\n"
                                "\n"
                                "== USB access ==\n"
                                "udev rule 99-tarnwick-zq7.rules: installed "
                                "in /etc/udev/rules.d\n"
                                "FT230X bridge /dev/bus/usb/001/004: writable\n"
                                "FT230X bridge /dev/bus/usb/003/017: not writable\n"
                                "\n"
                                "== Newest snapshot ==\n"
                                "None kept for TZ7A0001\n"
                                "\n"
                                "== Log, the newest 2000 lines ==\n"
                                "Connected\n"
                                "Request\n"));
    }

    // Elsewhere than on Linux there is no USB access section.
    void headingsWithoutUsbAccess() {
        // Without usb facts, the seven headings keep their order.
        QCOMPARE(diagnosticsHeadings(diagnosticsReport(someFacts())),
                 (QStringList{"== Editor ==", "== Qt ==", "== Operating system ==",
                              "== Device back end ==", "== Device listing ==",
                              "== Newest snapshot ==", "== Log, the newest 2000 lines =="}));
    }

    void listing_data() {
        QTest::addColumn<int>("devices");
        QTest::addColumn<QString>("failedCall");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");
        // devices -1 means no listing at all; held then picks between the two reasons.
        QTest::addColumn<bool>("held"); // not listed: held rather than waiting
        QTest::newRow("none") << 0 << "" << 0 << QStringList{"Devices: 0"} << false;
        QTest::newRow("two") << 2 << "" << 0
                             << QStringList{"Devices: 2", "TZ7A0001: FT230X Basic UART",
                                            "TZ7B0042: Tarnwick ZQ7"}
                             << false;
        // A failed call gives one line: the call's name, then the status's text.
        QTest::newRow("count failed")
            << 0 << "GetFTDeviceCount" << 2
            << QStringList{"The listing failed: GetFTDeviceCount - Device not found..."} << false;
        // What was listed before the failure is shown.
        QTest::newRow("second serial failed")
            << 1 << "GetFTDeviceSerialNo" << 4
            << QStringList{"TZ7A0001: FT230X Basic UART",
                           "The listing failed: GetFTDeviceSerialNo - General IO error..."}
            << false;
        QTest::newRow("not listed")
            << -1 << "" << 0
            << QStringList{"Not listed: a command was waiting for the pedal's answer"} << false;
        QTest::newRow("held") << -1 << "" << 0
                              << QStringList{"Not listed: a command was holding the pedal"} << true;
    }
    void listing() {
        QFETCH(int, devices);
        QFETCH(QString, failedCall);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        QFETCH(bool, held);
        DiagnosticsFacts f = someFacts();
        if (devices < 0) {
            // Without a listing, notListed chooses the single line of the section.
            f.listing.reset();
            f.notListed =
                held ? DiagnosticsFacts::NotListed::Held : DiagnosticsFacts::NotListed::Waiting;
        } else {
            const std::vector<ListedDevice> all{{"TZ7A0001", "FT230X Basic UART"},
                                                {"TZ7B0042", "Tarnwick ZQ7"}};
            // Takes the first devices entries of the two; the rows use at most 2.
            f.listing->devices.assign(all.begin(), all.begin() + devices);
            f.listing->failedCall = failedCall;
            f.listing->status = FT_STATUS(status);
        }
        QCOMPARE(diagnosticsSection(diagnosticsReport(f), "== Device listing =="), expected);
    }

    void snapshot_data() {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("values");
        QTest::addColumn<QStringList>("expected");
        // values -1 means no snapshot is set.
        QTest::newRow("no pedal") << "" << -1 << QStringList{"No pedal connected"};
        QTest::newRow("none kept") << "TZ7A0001" << -1 << QStringList{"None kept for TZ7A0001"};
        // The same 82 numbers the snapshot below holds: 5 0 8 1, then 4 to 81.
        const QString values82 = [] {
            QStringList n{"5", "0", "8", "1"};
            for (int i = 4; i < 82; ++i) {
                n << QString::number(i);
            }
            return n.join(' ');
        }();
        // From the first values, 5 gives "Firmware: 05", 0 and 8 give "Algorithm: 0008", and 1
        // gives "Effect: 01".
        QTest::newRow("whole answer") << "TZ7A0001" << 82
                                      << QStringList{"Tarnwick ZQ7 settings snapshot, format 1",
                                                     "Serial number: TZ7A0001",
                                                     "Time: 2026-12-12T20:30:05.123Z",
                                                     "Firmware: 05",
                                                     "Algorithm: 0008",
                                                     "Effect: 01",
                                                     "Values: " + values82};
        // Not a whole answer: the file's form does not fit it.
        QTest::newRow("short") << "TZ7A0001" << 3
                               << QStringList{"Time: 2026-12-12T20:30:05.123Z", "Values: 5 0 8"};
    }
    void snapshot() {
        QFETCH(QString, serial);
        QFETCH(int, values);
        QFETCH(QStringList, expected);
        DiagnosticsFacts f = someFacts();
        f.pedalSerial = serial;
        if (values >= 0) {
            Snapshot s{serial,
                       QDateTime::fromString("2026-12-12T20:30:05.123Z", Qt::ISODateWithMs),
                       {5, 0, 8, 1}};
            for (int i = 4; i < 82; ++i) {
                s.values.push_back(std::uint8_t(i));
            }
            // Cut to the row's count; 82 keeps them all.
            s.values.resize(std::size_t(values));
            f.snapshot = s;
        }
        QCOMPARE(diagnosticsSection(diagnosticsReport(f), "== Newest snapshot =="), expected);
    }

    void usbAccess_data() {
        // The placeholder %1 in expected lines is replaced with the temporary root.
        QTest::addColumn<QStringList>("ruleIn"); // relative to the fake root
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("rule in /etc")
            << QStringList{"etc/udev/rules.d"}
            << QStringList{"udev rule 99-tarnwick-zq7.rules: installed in %1/etc/udev/rules.d"};
        QTest::newRow("rule in /lib")
            << QStringList{"lib/udev/rules.d"}
            << QStringList{"udev rule 99-tarnwick-zq7.rules: installed in %1/lib/udev/rules.d"};
        // The system's own folder is read first.
        QTest::newRow("rule in /etc and /usr/lib")
            << QStringList{"usr/lib/udev/rules.d", "etc/udev/rules.d"}
            << QStringList{"udev rule 99-tarnwick-zq7.rules: installed in %1/etc/udev/rules.d"};
        QTest::newRow("no rule") << QStringList{}
                                 << QStringList{"udev rule 99-tarnwick-zq7.rules: not installed"};
    }
    // The rule's folders and the bridges' nodes, read from a fake tree; other
    // devices and the interfaces are passed over.
    void usbAccess() {
        QFETCH(QStringList, ruleIn);
        QFETCH(QStringList, expected);
        // Devices 0403/6015 are reported as bridges; the others check what is passed over.
        FakeUsbTree t;
        for (const QString& folder : ruleIn) {
            writeFile(t.root.filePath(folder + "/99-tarnwick-zq7.rules"), "SUBSYSTEM==\"usb\"\n");
        }
        // A rule of another name does not count.
        writeFile(t.root.filePath("usr/lib/udev/rules.d/99-other.rules"), "\n");
        // The folders' names sort otherwise than their nodes.
        t.device("1-10", "0403", "6015", 1, 17);
        t.device("1-9", "0403", "6015", 1, 4);
        // No node is created for bus 2, device 120, so this bridge is reported as missing.
        t.device("2-1", "0403", "6015", 2, 120); // its node is gone
        t.device("1-2", "0403", "6001", 1, 5);   // another FTDI chip
        t.device("1-3", "046d", "6015", 1, 6);   // another maker
        // An interface folder with no ID files is passed over.
        writeFile(t.roots.sysUsbDevices + "/1-9:1.0/bInterfaceClass", "ff\n");
        // Without its bus and device numbers no node can be named.
        writeFile(t.roots.sysUsbDevices + "/3-1/idVendor", "0403\n");
        writeFile(t.roots.sysUsbDevices + "/3-1/idProduct", "6015\n");
        t.node("001/004", ReadWrite);
        t.node("001/017", ReadWrite);
        // This node belongs to the 6001 device and must not appear.
        t.node("001/005", ReadWrite);
        DiagnosticsFacts f = someFacts();
        f.usb = checkUsbAccess(t.roots);
        const QString root = t.root.path();
        for (QString& line : expected) {
            line.replace("%1", root);
        }
        // The three bridges follow the rule's line, in node order.
        expected << "FT230X bridge " + root + "/dev/bus/usb/001/004: writable"
                 << "FT230X bridge " + root + "/dev/bus/usb/001/017: writable"
                 << "FT230X bridge " + root + "/dev/bus/usb/002/120: missing";
        QCOMPARE(diagnosticsSection(diagnosticsReport(f), "== USB access =="), expected);
    }

    void usbAccessNodeNotWritable() {
        // The superuser can write to the read-only node, which would report it as writable.
        if (::geteuid() == 0) {
            QSKIP("the superuser may write to any node");
        }
        FakeUsbTree t;
        t.device("1-1", "0403", "6015", 1, 4);
        t.node("001/004", QFile::ReadOwner | QFile::ReadGroup);
        const UsbAccess usb = checkUsbAccess(t.roots);
        QCOMPARE(usb.bridges.size(), std::size_t(1));
        QCOMPARE(int(usb.bridges[0].access), int(BridgeNode::Access::NotWritable));
    }

    void usbAccessWithoutDevices() {
        // An empty tree gives both fallback lines.
        FakeUsbTree t;
        DiagnosticsFacts f = someFacts();
        f.usb = checkUsbAccess(t.roots);
        QCOMPARE(diagnosticsSection(diagnosticsReport(f), "== USB access =="),
                 (QStringList{"udev rule 99-tarnwick-zq7.rules: not installed",
                              "FT230X bridges: none found"}));
    }

    // The newest 2000 lines, oldest first, whichever way they were logged.
    void logTailKeepsTheNewest() {
        DiagnosticLog log;
        LogTail tail(log);
        QStringList expected;
        // 2005 lines, alternating between appendDirect and ConsoleLog; the first 5 must drop out.
        for (int i = 0; i < 2005; ++i) {
            const QString line = QStringLiteral("line %1").arg(i);
            if (i % 2) {
                log.appendDirect(line);
            } else {
                log.ConsoleLog(line);
            }
            if (i >= 5) {
                expected << line;
            }
        }
        const QStringList kept = tail.lines();
        QCOMPARE(kept.size(), 2000);
        QCOMPARE(kept.first(), QStringLiteral("line 5"));
        QCOMPARE(kept.last(), QStringLiteral("line 2004"));
        QCOMPARE(kept, expected);
    }

    void logTailKeepsFewLinesWhole() {
        DiagnosticLog log;
        LogTail tail(log);
        // Empty before anything is logged; an empty line is kept and the order holds across both
        // ways of appending.
        QCOMPARE(tail.lines(), QStringList());
        log.ConsoleLog("first");
        log.ConsoleLog("");
        log.appendDirect("third");
        QCOMPARE(tail.lines(), (QStringList{"first", "", "third"}));
    }
};

// Runs without a GUI, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestDiagnosticsReport)
#include "test_diagnostics_report.moc"
