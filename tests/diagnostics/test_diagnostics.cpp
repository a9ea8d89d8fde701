/*
 * Exercises the editor's "Save Diagnostics..." menu item end to end through an EditorFixture. Each
 * test drives the fixture (connect, request, disconnect or a firmware upgrade), answers the file
 * dialog from a queue, reads the saved file back and checks it with diagnosticsHeadings and
 * diagnosticsSection. FaultyListing can make the bridge's listing calls fail on demand, which
 * shows that a failure is written into the file and never into a message or the log. Other tests
 * cover the offered file name, a cancelled dialog and refused writes. They also check that no
 * bridge is listed while a command waits for the pedal or holds it.
 */
#include "DiagnosticsText.h"
#include "EditorFixture.h"
#include "firmware/TformFirmwareUpgrade.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSysInfo>
#include <unistd.h>

namespace {

// A simulated bridge whose listing calls can be made to fail, once the
// editor has started, and which counts them.
class FaultyListing : public SimD2xx {
public:
    // A call fails only when its flags contain every bit of failingCall, so one value picks the
    // count call or one kind of by-index call.
    DWORD failingCall = 0; // the flags that pick the call; 0: none fails
    // Compared with the index passed in arg1 of by-index calls; the count call has no index, so
    // this is ignored for it.
    std::uintptr_t failingIndex = 0;
    // Returned by the picked call in place of the simulation's answer.
    FT_STATUS status = ft::Ok;
    // Counts every FT_ListDevices call, failing or not, so a test can prove that no listing ran
    // during a window.
    int listingCalls = 0;

    FT_STATUS FT_ListDevices(void* arg1, void* arg2, DWORD flags) override {
        ++listingCalls;
        // With ListNumberOnly the first argument receives the count; otherwise it carries the
        // device index cast to a pointer. Example: failingCall ListByIndex|OpenByDescription with
        // failingIndex 1 lets device 0's description through and fails device 1's.
        const bool byIndex = !(flags & ft::ListNumberOnly);
        if (failingCall && (flags & failingCall) == failingCall &&
            (!byIndex || reinterpret_cast<std::uintptr_t>(arg1) == failingIndex)) {
            return status;
        }
        // Every call that is not picked reaches the simulated bridge unchanged.
        return SimD2xx::FT_ListDevices(arg1, arg2, flags);
    }
};

// Takes the last action of the Info menu, which saveDiagnostics then checks by its text; returns
// null on an empty menu so the caller can tell.
QAction* saveItem(EditorFixture& f) {
    const QList<QAction*> items = f.main().menuInfo->actions();
    return items.isEmpty() ? nullptr : items.last();
}

// Saves the diagnostics through the menu under the given name and reads the
// file back; empty when there is none.
QString saveDiagnostics(EditorFixture& f, const QString& path) {
    QAction* item = saveItem(f);
    // A missing or renamed item returns a marker text that differs from the empty result of an
    // unreadable file.
    if (!item || item->text() != QStringLiteral("Save Diagnostics...")) {
        return QStringLiteral("(no menu item)");
    }
    // The file name must be queued before the trigger, because the editor asks for it while the
    // action runs.
    f.dialogs.fileNames.enqueue(path);
    f.trigger(item);
    QFile file(path);
    // Read only after trigger returns; an absent file gives an empty string, as after a refused
    // write.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads a file in the same way, without the menu; used to compare a kept snapshot file with the
// report.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestDiagnostics : public QObject {
    Q_OBJECT
private slots:
    void savedThroughTheMenu() {
        EditorFixture f;
        f.connect();
        const QString path = f.documents.filePath("support.txt");
        // before and after bracket the save, so the time in the offered name can be checked
        // without knowing when the dialog opened.
        const QDateTime before = QDateTime::currentDateTime();
        const QString text = saveDiagnostics(f, path);
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(f.dialogs.messages, QStringList());

        // A name of the moment in the documents folder is offered.
        QCOMPARE(f.dialogs.fileDialogs.size(), 1);
        // The recorded dialog entry is the title, '|', then the suggested path; group 1 captures
        // eight digits, a dash and six digits.
        const QRegularExpression offered("^Save Diagnostics\\|" +
                                         QRegularExpression::escape(f.documents.path()) +
                                         "/tarnwick-diagnostics-(\\d{8}-\\d{6})\\.txt$");
        const QRegularExpressionMatch m = offered.match(f.dialogs.fileDialogs[0]);
        QVERIFY2(m.hasMatch(), qPrintable(f.dialogs.fileDialogs[0]));
        const QDateTime named = QDateTime::fromString(m.captured(1), "yyyyMMdd-HHmmss");
        // One second of slack below before, because the name holds whole seconds: a save begun 7.9
        // s past a minute is named 7 s, which is 0.9 s earlier than before.
        QVERIFY2(named >= before.addSecs(-1) && named <= after, qPrintable(m.captured(1)));
        // The filter is recorded as description, '|', then the default extension.
        QCOMPARE(f.dialogs.fileFilters, QStringList{"Text files (*.txt)|txt"});

        QVERIFY(text.startsWith("Tarnwick ZQ7 editor diagnostics\n\n== Editor ==\n"));
        QVERIFY(text.endsWith('\n'));
        // Eight headings in a fixed order; the USB access heading must be present, though this
        // test does not check its lines.
        QCOMPARE(diagnosticsHeadings(text),
                 (QStringList{"== Editor ==", "== Qt ==", "== Operating system ==",
                              "== Device back end ==", "== Device listing ==", "== USB access ==",
                              "== Newest snapshot ==", "== Log, the newest 2000 lines =="}));
        const QStringList editor = diagnosticsSection(text, "== Editor ==");
        // Exactly two lines: the version, then the build line.
        QCOMPARE(editor.size(), 2);
        QCOMPARE(editor[0], QStringLiteral("Version: 1.0.0"));
        // Compiler name and a dotted version, the build type, then the Qt version compiled
        // against, e.g. "Build: GNU 12.2.0, Release, Qt 6.4.2".
        const QRegularExpression build("^Build: \\S+ \\d+(\\.\\d+)*, \\S+, Qt " +
                                       QRegularExpression::escape(QT_VERSION_STR) + "$");
        QVERIFY2(build.match(editor[1]).hasMatch(), qPrintable(editor[1]));
        QCOMPARE(
            diagnosticsSection(text, "== Qt =="),
            (QStringList{"Running: " + QString(qVersion()), "Built against: " QT_VERSION_STR}));
        QCOMPARE(diagnosticsSection(text, "== Operating system =="),
                 (QStringList{"Name: " + QSysInfo::prettyProductName(),
                              "Kernel: " + QSysInfo::kernelType() + " " + QSysInfo::kernelVersion(),
                              "CPU architecture: " + QSysInfo::currentCpuArchitecture()}));
        // With the fixture's own simulated API the back-end section reads "supplied by the
        // caller".
        QCOMPARE(diagnosticsSection(text, "== Device back end =="),
                 QStringList{"supplied by the caller"});
        // The default simulation holds one bridge, TZ7A0001.
        QCOMPARE(diagnosticsSection(text, "== Device listing =="),
                 (QStringList{"Devices: 1", "TZ7A0001: FT230X Basic UART"}));
        // Connected but no Request was made, so no snapshot has been kept yet.
        QCOMPARE(diagnosticsSection(text, "== Newest snapshot =="),
                 QStringList{"None kept for TZ7A0001"});
        QVERIFY(!f.log->lines.isEmpty());
        // The log section is the fixture's captured lines verbatim; the check above keeps this
        // from passing on two empty lists.
        QCOMPARE(diagnosticsSection(text, "== Log, the newest 2000 lines =="), f.log->lines);
    }

    void cancelWritesNothing() {
        EditorFixture f;
        // Nothing is queued in dialogs.fileNames and no pedal is connected: the dialog is shown
        // once, yields no name, and the folder and messages must stay as they were.
        const QStringList before = QDir(f.documents.path()).entryList(QDir::AllEntries);
        f.trigger(saveItem(f));
        QCOMPARE(f.dialogs.fileDialogs.size(), 1);
        QCOMPARE(QDir(f.documents.path()).entryList(QDir::AllEntries), before);
        QCOMPARE(f.dialogs.messages, QStringList());
    }

    // Each row gives a target inside the documents folder and the system's error text that the
    // editor must quote.
    void refusedWrite_data() {
        QTest::addColumn<QString>("name"); // in the documents folder
        QTest::addColumn<QString>("reason");
        // "taken" is a directory the test creates, so opening it as a file fails.
        QTest::newRow("a folder") << "taken"
                                  << "Filename refers to a directory";
        // The folder "absent" is never created.
        QTest::newRow("missing folder") << "absent/support.txt"
                                        << "No such file or directory";
        // "locked" is made read-and-execute only for its owner below.
        QTest::newRow("folder not writable") << "locked/support.txt"
                                             << "Permission denied";
    }
    // The error report names the file and the reason; nothing else changes.
    void refusedWrite() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // The superuser ignores folder permissions, so the write would succeed and the row would
        // fail.
        if (name.startsWith("locked") && ::geteuid() == 0) {
            QSKIP("the superuser may write into any folder");
        }
        EditorFixture f;
        f.connect();
        QDir docs(f.documents.path());
        QVERIFY(docs.mkdir("taken"));
        QVERIFY(docs.mkdir("locked"));
        // The owner can list and enter the folder but cannot create a file in it.
        QVERIFY(QFile::setPermissions(docs.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
        // The folder listing and the log are taken before the save, to prove that a refused write
        // creates nothing and logs nothing.
        const QStringList before = docs.entryList(QDir::AllEntries);
        const QStringList logged = f.log->lines;
        const QString path = docs.filePath(name);
        saveDiagnostics(f, path);
        // Exactly one message, of the form "Cannot write <path>: <reason>".
        QCOMPARE(f.dialogs.messages, QStringList{"Cannot write " + path + ": " + reason});
        QCOMPARE(docs.entryList(QDir::AllEntries), before);
        QVERIFY(QDir(docs.filePath("taken")).isEmpty());
        QVERIFY(QDir(docs.filePath("locked")).isEmpty());
        QCOMPARE(f.log->lines, logged);
        // A refused save leaves the pedal connected.
        QVERIFY(f.editor->state().DeviceConnected);
    }

    void listing_data() {
        QTest::addColumn<int>("devices");
        QTest::addColumn<int>("failingCall");
        QTest::addColumn<int>("failingIndex");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");
        // Columns: bridges in the simulation, the flags of the failing call (0: none fails), its
        // index and the status it returns.
        QTest::newRow("two") << 2 << 0 << 0 << 0
                             << QStringList{"Devices: 2", "TZ7A0001: FT230X Basic UART",
                                            "TZ7B0042: Tarnwick ZQ7"};
        // The count call fails, so the section holds only the failure line, named after
        // GetFTDeviceCount.
        QTest::newRow("count fails")
            << 2 << int(ft::ListNumberOnly) << 0 << int(ft::IoError)
            << QStringList{"The listing failed: GetFTDeviceCount - General IO error..."};
        // The serial of device 0 fails, so the single device never appears.
        QTest::newRow("first serial fails")
            << 1 << int(ft::ListByIndex | ft::OpenBySerialNumber) << 0 << int(ft::DeviceNotFound)
            << QStringList{"The listing failed: GetFTDeviceSerialNo - Device not found..."};
        // Device 0 is listed in full before device 1's description fails; the "Devices:" line is
        // absent once a call has failed.
        QTest::newRow("second description fails")
            << 2 << int(ft::ListByIndex | ft::OpenByDescription) << 1 << int(ft::OtherError)
            << QStringList{"TZ7A0001: FT230X Basic UART",
                           "The listing failed: GetFTDeviceDescription - Other error ..."};
    }
    // The listing is silent: a failure is written in the file, not shown.
    void listing() {
        QFETCH(int, devices);
        QFETCH(int, failingCall);
        QFETCH(int, failingIndex);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        auto api = std::make_unique<FaultyListing>();
        // The raw pointer is taken before ownership moves into the fixture, so faults can be armed
        // later.
        FaultyListing* bridge = api.get();
        if (devices > 1) {
            // Adds a second bridge next to the default TZ7A0001.
            bridge->addDevice("TZ7B0042", "Tarnwick ZQ7");
        }
        EditorFixture f(std::move(api));
        // The faults are armed only after the fixture is built, so the editor's start-up listing
        // succeeds.
        bridge->failingCall = DWORD(failingCall);
        bridge->failingIndex = std::uintptr_t(failingIndex);
        bridge->status = FT_STATUS(status);
        const QStringList logged = f.log->lines;
        const QString text = saveDiagnostics(f, f.documents.filePath("support.txt"));
        QCOMPARE(diagnosticsSection(text, "== Device listing =="), expected);
        QCOMPARE(f.dialogs.messages, QStringList());
        QCOMPARE(f.log->lines, logged);
        // The fixture never connects here, and the listing sends nothing on the wire.
        QCOMPARE(bridge->wire(), QStringList());
    }

    // While a command waits for the pedal the bridges are not listed.
    void listingWhileACommandWaits() {
        EditorFixture f;
        f.connect();
        // With the pedal silent, request() keeps waiting for an answer; the timer fires during
        // that wait, a fifth of the way to the answer limit, so the save runs inside the wait.
        f.pedal().setSilent(true);
        QString text;
        // menuInfo is the timer's context object, so the lambda is dropped if that object goes
        // first.
        QTimer::singleShot(EditorFixture::AnswerLimitMs / 5, f.editor.get()->main().menuInfo,
                           [&] { text = saveDiagnostics(f, f.documents.filePath("support.txt")); });
        f.request();
        QCOMPARE(diagnosticsSection(text, "== Device listing =="),
                 QStringList{"Not listed: a command was waiting for the pedal's answer"});
        // Once the pedal answers again, a second save lists the bridge normally.
        f.pedal().setSilent(false);
        text = saveDiagnostics(f, f.documents.filePath("again.txt"));
        QCOMPARE(diagnosticsSection(text, "== Device listing =="),
                 (QStringList{"Devices: 1", "TZ7A0001: FT230X Basic UART"}));
    }

    // While a sequence holds the pedal, here in the firmware upgrade's pause
    // before its closing box, no bridge is listed and the file says why.
    void listingWhileASequenceHoldsThePedal() {
        auto api = std::make_unique<FaultyListing>();
        FaultyListing* bridge = api.get();
        // The pedal starts in its bootloader, so that the upgrade sequence can run.
        bridge->startPedalIn(SimulatedPedal::Mode::Bootloader);
        EditorFixture f(std::move(api));
        // Upgrade mode, then connect, then open the upgrade window, in the same order as the
        // firmware tests.
        f.trigger(f.main().menuFirmwareUpgradeMode);
        f.connect();
        f.trigger(f.main().menuStartFirmwareUpgrade);
        QString text;
        // -1 marks "the save never ran", which the checks after the upgrade catch.
        int callsBefore = -1;
        int callsAfter = -1;
        // The pacer reports every pause; the 2000 ms pause is the one before the closing box. The
        // save is posted through a zero-delay timer, so it runs from the event loop during that
        // pause and not inside the pacer's callback.
        f.pacer.onPause = [&](int ms) {
            if (ms == 2000) {
                QTimer::singleShot(0, f.editor.get()->main().menuInfo, [&] {
                    callsBefore = bridge->listingCalls;
                    text = saveDiagnostics(f, f.documents.filePath("support.txt"));
                    callsAfter = bridge->listingCalls;
                });
            }
        };
        // The click runs the whole upgrade and returns when it has ended.
        f.click(f.editor->firmwareUpgrade().btnUpgradeFirmware);
        QCOMPARE(f.dialogs.messages.last(),
                 QStringLiteral("Firmware Upgrade Complete, device will now restart"));
        QCOMPARE(diagnosticsSection(text, "== Device listing =="),
                 QStringList{"Not listed: a command was holding the pedal"});
        QVERIFY(callsBefore >= 0);
        // Equal counts: the save made no listing call while the sequence held the pedal.
        QCOMPARE(callsAfter, callsBefore);
        // Once the upgrade has ended the bridges are listed again.
        text = saveDiagnostics(f, f.documents.filePath("again.txt"));
        QCOMPARE(diagnosticsSection(text, "== Device listing =="),
                 (QStringList{"Devices: 1", "TZ7A0001: FT230X Basic UART"}));
        // The second save did call the bridge.
        QVERIFY(bridge->listingCalls > callsAfter);
    }

    void snapshot_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected"); // empty: the newest snapshot file's text
        // Each row gives the steps to apply in order and the expected section; an empty expected
        // list means "compare with the snapshot file on disk".
        QTest::newRow("not connected") << QStringList{} << QStringList{"No pedal connected"};
        QTest::newRow("connected")
            << QStringList{"connect"} << QStringList{"None kept for TZ7A0001"};
        QTest::newRow("after Request") << QStringList{"connect", "request"} << QStringList{};
        // After a disconnect the section reports no pedal, although a snapshot was kept.
        QTest::newRow("after Disconnect")
            << QStringList{"connect", "request", "disconnect"} << QStringList{"No pedal connected"};
    }
    void snapshot() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        EditorFixture f;
        for (const QString& step : steps) {
            if (step == "connect") {
                f.connect();
            } else if (step == "request") {
                f.request();
            } else {
                // Any step other than connect or request is a disconnect.
                f.trigger(f.main().menuDisconnect);
            }
        }
        const QString text = saveDiagnostics(f, f.documents.filePath("support.txt"));
        const QStringList shown = diagnosticsSection(text, "== Newest snapshot ==");
        if (!expected.isEmpty()) {
            QCOMPARE(shown, expected);
            return;
        }
        // Snapshots are kept per serial number under the documents folder; after one Request there
        // must be exactly one file.
        const QDir kept(f.documents.filePath("KORVA/Tarnwick ZQ7/Snapshots/TZ7A0001"));
        const QStringList files = kept.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        // The section must equal the file's lines with empty lines dropped.
        QCOMPARE(shown, readText(kept.filePath(files[0])).split('\n', Qt::SkipEmptyParts));
        QCOMPARE(shown.value(0), QStringLiteral("Tarnwick ZQ7 settings snapshot, format 1"));
        QCOMPARE(shown.value(1), QStringLiteral("Serial number: TZ7A0001"));
        QVERIFY(shown.value(6).startsWith("Values: "));
        // "Values: " plus 82 numbers splits into 83 parts.
        QCOMPARE(shown.value(6).split(' ').size(), 83);
    }
};

QTEST_MAIN(TestDiagnostics)
#include "test_diagnostics.moc"
