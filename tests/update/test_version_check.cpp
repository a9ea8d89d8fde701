/*
 * Drives the editor's check for a newer version end to end, through a fixture that runs the editor
 * against a local web server and records requests, dialog messages, log lines and opened pages.
 * Each test builds its own fixture, sets the server's answer or failure for the version path, and
 * calls start. It then either waits for the one-second start timer or runs the check at once
 * through checkNow. The assertions read the Info menu texts, the notice window, the flag file and
 * CheckForUpdatesAtStart.txt, so they pin both what the user sees and what is kept on disk for
 * later starts.
 */
#include "UpdateFixture.h"
#include "update/TformNewVersionMsg.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// The check for a newer editor, against a real server on 127.0.0.1: the
// "Info" menu, the notice and its flag file, and every way the check fails.
class TestVersionCheck : public QObject {
    Q_OBJECT

    static constexpr const char* VersionPath = "/download/tarnwick-editor-version.php";

    // The menu item reads "New version available:" with nothing after it until a check succeeds,
    // so its text doubles as the sign of whether an outcome has arrived.
    static QString menuText(UpdateFixture& f) { return f.main().menuNewAppVersion->text(); }
    static bool noticeShown(UpdateFixture& f) { return f.editor->newVersionMsg().isVisible(); }
    // Looks the item up by its text on every call rather than keeping a pointer, because tests
    // reset the editor and start a new one whose menu holds new actions; returns null if no action
    // has that text.
    static QAction* startCheckItem(UpdateFixture& f) {
        for (QAction* a : f.main().menuInfo->actions()) {
            if (a->text() == QStringLiteral("Check for Updates at Start")) {
                return a;
            }
        }
        return nullptr;
    }

    // Runs the check until it has an outcome or has reported a failure.
    static void checkNow(UpdateFixture& f) {
        // The wait ends on either branch: a success changes the menu text, while every failure
        // leaves it bare and records one dialog message. The 10 s limit is well above the 1 s
        // answer limit that the slow-server row expects.
        f.check();
        QTRY_VERIFY_WITH_TIMEOUT(menuText(f) != QStringLiteral("New version available:") ||
                                     !f.dialogs.messages.isEmpty(),
                                 10000);
        // The menu text or message can appear before the rest of the outcome, such as the notice
        // or the log lines; the short pause lets those steps run before the caller checks them.
        QTest::qWait(20);
    }

private slots:
    // Cleared before every test so that no value left in the environment can change which server
    // address the editor uses.
    void init() { qunsetenv("TARNWICK_WEB_BASE"); }

    void checkRunsOnceASecondAfterStart() {
        UpdateFixture f;
        f.server.answer(VersionPath, "1.0");
        QElapsedTimer clock;
        clock.start();
        // The clock starts before start, so the elapsed time measures the delay from start to the
        // first request.
        f.start();
        QCOMPARE(f.main().menuAppVersion->text(), QStringLiteral("Editor Version:  1.0"));
        QVERIFY(!f.main().menuAppVersion->isEnabled());
        QVERIFY(f.main().TimerCheckWebVersion->isActive());
        QVERIFY(f.main().TimerCheckWebVersion->isSingleShot());
        QCOMPARE(f.main().TimerCheckWebVersion->interval(), 1000);
        // Right after start no request has been made; the check waits for the single-shot timer
        // rather than running inside start.
        QVERIFY(f.server.requests.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(f.server.requests.size(), 1, 5000);
        // 950 rather than 1000 leaves room for timer slack while still proving the request waited
        // about a second.
        QVERIFY(clock.elapsed() >= 950);
        QCOMPARE(f.server.requests.first(),
                 QStringLiteral("GET /download/tarnwick-editor-version.php HTTP/1.1"));
        QTRY_COMPARE(menuText(f), QStringLiteral("No update available"));
        QVERIFY(!f.main().TimerCheckWebVersion->isActive());
        // Waiting longer than the 1000 ms interval shows the timer does not fire again: one
        // request per start.
        QTest::qWait(1300);
        QCOMPARE(f.server.requests.size(), 1);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Each row gives the server's answer, the editor's own version, the expected menu text and the
    // version expected in the notice; an empty last column means no newer version, so "Update Now"
    // stays off and no notice opens.
    void outcome_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("shownVersion");
        // Newer versions enable "Update Now" and open the notice.
        QTest::newRow("1.8 to 1.7") << QByteArray("1.8") << "1.7"
                                    << "New version available: 1.8"
                                    << "1.8";
        // Equal versions are not newer.
        QTest::newRow("1.7 to 1.7") << QByteArray("1.7") << "1.7"
                                    << "No update available"
                                    << "";
        // The rows expect versions compared number by number: 10 beats 9 here, which a text
        // comparison would get wrong, and below 2.0 beats 1.65 because 2 > 1, although the digits
        // with their points removed, 20 and 165, would order them the other way.
        QTest::newRow("1.10 to 1.9") << QByteArray("1.10") << "1.9"
                                     << "New version available: 1.10"
                                     << "1.10";
        // An extra part makes the version newer: 1.7.1 beats 1.7.
        QTest::newRow("1.7.1 to 1.7") << QByteArray("1.7.1") << "1.7"
                                      << "New version available: 1.7.1"
                                      << "1.7.1";
        QTest::newRow("2.0 to 1.65") << QByteArray("2.0") << "1.65"
                                     << "New version available: 2.0"
                                     << "2.0";
        QTest::newRow("1.65 to 2.0") << QByteArray("1.65") << "2.0"
                                     << "No update available"
                                     << "";
        // The answer's line end is ignored for the comparison and the menu text.
        QTest::newRow("1.8 and a line end to 1.7") << QByteArray("1.8\r\n") << "1.7"
                                                   << "New version available: 1.8"
                                                   << "1.8";
        QTest::newRow("1.6 to 1.7") << QByteArray("1.6") << "1.7"
                                    << "No update available"
                                    << "";
    }
    void outcome() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, own);
        QFETCH(QString, menu);
        QFETCH(QString, shownVersion);
        UpdateFixture f;
        f.server.answer(VersionPath, answer);
        f.start();
        // Set after start but before the check runs, so the comparison uses this row's own version
        // instead of the fixture's 1.0.
        f.editor->updates().check.currentAppVersion = own;
        checkNow(f);
        QCOMPARE(f.dialogs.messages, QStringList{});
        QCOMPARE(menuText(f), menu);
        const bool newer = !shownVersion.isEmpty();
        QCOMPARE(f.main().menuUpdateNow->isEnabled(), newer);
        QCOMPARE(noticeShown(f), newer);
        // The item only shows the result; it stays disabled whatever the outcome.
        QVERIFY(!f.main().menuNewAppVersion->isEnabled());
        // Both versions are logged exactly as received, so the answer with "\r\n" appears
        // untrimmed in the log.
        QCOMPARE(f.log->lines, (QStringList{"currentAppVersion: " + own,
                                            "newAppVersion: " + QString::fromUtf8(answer)}));
        // Kept for the run without the white space around it.
        QCOMPARE(f.editor->updates().check.newAppVersion, QString::fromUtf8(answer).trimmed());
    }

    void noticeStaysClosedWhenTurnedOff() {
        UpdateFixture f;
        f.server.answer(VersionPath, "9.9");
        QDir().mkpath(f.productFolder());
        // A flag file reading "NO" turns the notice off for this start, while the menu and "Update
        // Now" still report the newer version.
        UpdateFixture::write(f.flagFile(), "NO");
        f.start();
        QVERIFY(!f.main().menuShowUpdateMsg->isChecked());
        checkNow(f);
        QCOMPARE(menuText(f), QStringLiteral("New version available: 9.9"));
        QVERIFY(f.main().menuUpdateNow->isEnabled());
        QVERIFY(!noticeShown(f));
    }

    void flagAtStart_data() {
        // A row whose content is "-" writes no file, the case of the very first start.
        QTest::addColumn<QByteArray>("content"); // "-": no file
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QByteArray>("after");
        // With no file, start creates it with "YES" and shows the notice.
        QTest::newRow("first start") << QByteArray("-") << true << QByteArray("YES");
        QTest::newRow("YES") << QByteArray("YES") << true << QByteArray("YES");
        QTest::newRow("NO") << QByteArray("NO") << false << QByteArray("NO");
        // Only the exact bytes "NO" turn the notice off: lower case "no" and "NO" with a line end
        // count as shown, and start leaves those files as they are.
        QTest::newRow("no") << QByteArray("no") << true << QByteArray("no");
        QTest::newRow("NO and a line end") << QByteArray("NO\r\n") << true << QByteArray("NO\r\n");
    }
    void flagAtStart() {
        QFETCH(QByteArray, content);
        QFETCH(bool, checked);
        QFETCH(QByteArray, after);
        UpdateFixture f;
        f.server.answer(VersionPath, "9.9");
        if (content != "-") {
            QDir().mkpath(f.productFolder());
            UpdateFixture::write(f.flagFile(), content);
        }
        f.start();
        QCOMPARE(f.main().menuShowUpdateMsg->isChecked(), checked);
        QCOMPARE(UpdateFixture::read(f.flagFile()), after);
        checkNow(f);
        QCOMPARE(noticeShown(f), checked);
    }

    void failures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("logged");
        // The kind picks how the server fails at the version path. Rows marked as logged got an
        // answer that failed the number conversion, so both version lines were logged first; the
        // other rows failed before any answer arrived.
        QTest::newRow("404") << "404"
                             << "Error: Not Found" << false;
        QTest::newRow("500") << "500"
                             << "Error: Internal Server Error" << false;
        // In the number conversion's words, the text without its points.
        QTest::newRow("HTML page") << "html"
                                   << "'<!DOCTYPE html>\n<html><body>Maintenance</body></html>' is "
                                      "not a valid integer value"
                                   << true;
        QTest::newRow("a version and a word") << "word"
                                              << "'18 beta' is not a valid integer value" << true;
        // 6553565535 is larger than 2147483647, the largest signed 32-bit value, so the conversion
        // rejects it even though it holds only digits.
        QTest::newRow("digits beyond 32 bits")
            << "65535.65535"
            << "'6553565535' is not a valid integer value" << true;
        QTest::newRow("empty body") << "empty"
                                    << "'' is not a valid integer value" << true;
        QTest::newRow("refused connection") << "refused"
                                            << "Connection refused" << false;
        QTest::newRow("slow server") << "silent"
                                     << "The server did not answer within 1 s" << false;
        // The body limit is 4096 bytes; the huge answer goes over it and is rejected before any
        // conversion.
        QTest::newRow("huge body") << "huge"
                                   << "The server's answer is larger than 4096 bytes" << false;
        QTest::newRow("untrusted certificate") << "untrusted"
                                               << "SSL handshake failed" << false;
    }
    void failures() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, logged);
        UpdateFixture f;
        // failAt gives the base address to start with, so the editor talks to a server set up to
        // fail in the given way.
        f.start(f.failAt(VersionPath, kind));
        checkNow(f);
        // The extra wait would let a second report arrive before the single-report check below.
        QTest::qWait(100);
        // Reported once; the menu stays as it was.
        QCOMPARE(f.dialogs.messages.size(), 1);
        // Conversion messages are compared whole. Transport messages are checked only by their
        // start, so any detail after it does not fail the test.
        if (logged) {
            QCOMPARE(f.dialogs.messages.first(), message);
        } else {
            QVERIFY2(f.dialogs.messages.first().startsWith(message),
                     qPrintable(f.dialogs.messages.first()));
        }
        QCOMPARE(menuText(f), QStringLiteral("New version available:"));
        QVERIFY(!f.main().menuUpdateNow->isEnabled());
        QVERIFY(!noticeShown(f));
        // Two lines when the answer was received and converted, none when the request itself
        // failed.
        QCOMPARE(f.log->lines.size(), logged ? 2 : 0);
        // A failed check keeps no new version, so nothing from it can offer an update later.
        QVERIFY(f.editor->updates().check.newAppVersion.isEmpty());
    }

    void ownVersionThatIsNotOne() {
        UpdateFixture f;
        f.server.answer(VersionPath, "9.9");
        f.start();
        // Clearing the own version makes the local side fail the same conversion, reported with
        // the same wording as a bad answer.
        f.editor->updates().check.currentAppVersion.clear();
        checkNow(f);
        QCOMPARE(f.dialogs.messages, QStringList{"'' is not a valid integer value"});
        QCOMPARE(menuText(f), QStringLiteral("New version available:"));
        QVERIFY(!f.main().menuUpdateNow->isEnabled());
    }

    void trustedHttpsServer() {
        UpdateFixture f;
        f.server.useTls(TEST_CERTIFICATES);
        f.server.answer(VersionPath, "9.9");
        // The fixture trusts the test certificate's authority, unlike the "untrusted" failure row,
        // so the same TLS server now passes.
        f.trusted = LocalWebServer::authority(TEST_CERTIFICATES);
        f.start();
        QVERIFY(f.server.base().startsWith("https://"));
        checkNow(f);
        QCOMPARE(f.dialogs.messages, QStringList{});
        QCOMPARE(menuText(f), QStringLiteral("New version available: 9.9"));
    }

    void windowWorksWhileTheServerIsSlow() {
        UpdateFixture f;
        // The server takes the request and never answers, so the check stays pending.
        f.server.silence(VersionPath);
        f.start();
        // Called without waiting, so the request is still open when the menu command below runs.
        f.check();
        QTRY_COMPARE(f.server.requests.size(), 1);
        // The request is still waiting, and a command runs meanwhile.
        f.main().menuSupport->trigger();
        // The page opens at once, while the check is still waiting, so the pending request does
        // not hold up the window.
        QCOMPARE(f.shell.opened, QStringList{f.server.base() + "/contact-us/"});
        QVERIFY(f.dialogs.messages.isEmpty());
        // The slow check ends in exactly one message once the 1 s answer limit passes.
        QTRY_COMPARE_WITH_TIMEOUT(f.dialogs.messages.size(), 1, 5000);
    }

    void infoMenuLogsTheOwnVersion() {
        UpdateFixture f;
        f.start();
        // Stopping the timer keeps the check from adding its own log lines.
        f.main().TimerCheckWebVersion->stop();
        // Each showing of the menu logs the own version again, so two signals give two equal
        // lines.
        emit f.main().menuInfo->aboutToShow();
        emit f.main().menuInfo->aboutToShow();
        QCOMPARE(f.log->lines,
                 (QStringList{"current app version: 1.0", "current app version: 1.0"}));
    }

    void browserPages() {
        UpdateFixture f;
        // The base ends with a slash, and the expected addresses have no doubled slash after the
        // host.
        f.start(QStringLiteral("https://maker.test/"));
        f.main().TimerCheckWebVersion->stop();
        f.main().menuSupport->trigger();
        // The notice's button works even when the notice is not shown, since no check ran here.
        QTest::mouseClick(f.editor->newVersionMsg().btnSeeWhatsNew, Qt::LeftButton);
        QCOMPARE(f.shell.opened, (QStringList{"https://maker.test/contact-us/",
                                              "https://maker.test/download/update/whatsnew.html"}));
    }

    void noticeWindow() {
        UpdateFixture f;
        f.server.answer(VersionPath, "9.9");
        f.start();
        checkNow(f);
        TformNewVersionMsg& n = f.editor->newVersionMsg();
        QVERIFY(n.isVisible());
        QCOMPARE(n.windowTitle(), QStringLiteral("New Version"));
        // A fixed single border: title, system menu, minimize and close
        // buttons, no maximize button, and a size the user cannot change.
        QCOMPARE(n.windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes fix the window at 268x146.
        QCOMPARE(n.minimumSize(), QSize(268, 146));
        QCOMPARE(n.maximumSize(), QSize(268, 146));
        QCOMPARE(n.Label1->text(),
                 QStringLiteral("A new version of the Tarnwick Editor is available"));
        QCOMPARE(n.btnLaunchUpdate->text(), QStringLiteral("Update Now"));
        QCOMPARE(n.btnSeeWhatsNew->text(), QStringLiteral("What's New?"));
        QCOMPARE(n.CheckBox1->text(), QStringLiteral("Don't Show This Message Again"));
        QVERIFY(!n.CheckBox1->isChecked());
        // Filled when the window was made, before the check.
        QCOMPARE(n.Label2->text(), QStringLiteral("Your version: 1.0     New version: "));
        QVERIFY(!n.Label2->isVisible());
        // Every text fits its element, the long title on two lines at most.
        for (QWidget* w : std::initializer_list<QWidget*>{n.Label1, n.btnLaunchUpdate,
                                                          n.btnSeeWhatsNew, n.CheckBox1}) {
            const QRect r = w->geometry();
            QVERIFY2(QRect(0, 0, 268, 146).contains(r), w->metaObject()->className());
            // Widgets whose height depends on width, such as wrapping labels, are measured at
            // their actual width; the others use their preferred size.
            const QSize need = w->hasHeightForWidth()
                                   ? QSize(r.width(), w->heightForWidth(r.width()))
                                   : w->sizeHint();
            QVERIFY2(need.width() <= r.width() && need.height() <= r.height(),
                     qPrintable(QStringLiteral("%1 needs %2x%3 in %4x%5")
                                    .arg(w->metaObject()->className())
                                    .arg(need.width())
                                    .arg(need.height())
                                    .arg(r.width())
                                    .arg(r.height())));
        }
        // The main window stays usable, and closing the notice hides it.
        QVERIFY(!n.isModal());
        // Closing only hides the notice, which stays reachable through the editor.
        n.close();
        QVERIFY(!n.isVisible());
    }

    void dontShowAgain() {
        UpdateFixture f;
        f.start();
        f.main().TimerCheckWebVersion->stop();
        TformNewVersionMsg& n = f.editor->newVersionMsg();
        // start already created the flag file with "YES".
        QCOMPARE(UpdateFixture::read(f.flagFile()), QByteArray("YES"));
        QTest::mouseClick(n.CheckBox1, Qt::LeftButton);
        QCOMPARE(UpdateFixture::read(f.flagFile()), QByteArray("NO"));
        // Unticking writes nothing; the menu and the flag keep their state.
        QTest::mouseClick(n.CheckBox1, Qt::LeftButton);
        QCOMPARE(UpdateFixture::read(f.flagFile()), QByteArray("NO"));
        QVERIFY(f.main().menuShowUpdateMsg->isChecked());
        QVERIFY(f.editor->updates().flag.showUpdateMessageAtStartup);
        // Without the file nothing is written.
        QFile::remove(f.flagFile());
        QTest::mouseClick(n.CheckBox1, Qt::LeftButton);
        QVERIFY(!QFile::exists(f.flagFile()));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // "Check for Updates at Start" comes after the described items of
    // "Info", checked at first. Unchecked, later starts ask no server and
    // show no box, offline or not, until it is checked again.
    void checkForUpdatesAtStart() {
        UpdateFixture f;
        f.server.answer(VersionPath, "9.9");
        f.start();
        QStringList texts;
        for (const QAction* a : f.main().menuInfo->actions()) {
            texts << a->text();
        }
        // The exact list pins both the order and the texts, including the own version, the bare
        // new-version text and the serial.
        QCOMPARE(texts, (QStringList{"Support", "Editor Version:  1.0", "New version available:",
                                     "Update Now", "Show Update Message", "Device Serial: TZ7A0001",
                                     "Check for Updates at Start", "Save Diagnostics..."}));
        QAction* item = startCheckItem(f);
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());
        QVERIFY(f.main().TimerCheckWebVersion->isActive());
        // The timer is stopped so that no check runs while the choice is changed.
        f.main().TimerCheckWebVersion->stop();
        item->trigger();
        QVERIFY(!item->isChecked());
        // The choice is kept in this file, read at each start.
        const QString kept = f.productFolder() + "/CheckForUpdatesAtStart.txt";
        QCOMPARE(UpdateFixture::read(kept), QByteArray("NO"));
        // Two later starts: one with the live server and one with a base whose connection is
        // refused. Neither makes a request or shows a message, so the choice covers being offline
        // too.
        for (const QString& base : {f.server.base(), f.failAt(VersionPath, "refused")}) {
            // Dropping the editor makes start build a new one that reads the kept file, like a new
            // run.
            f.editor.reset();
            f.start(base);
            QVERIFY(!startCheckItem(f)->isChecked());
            QVERIFY(!f.main().TimerCheckWebVersion->isActive());
            // Longer than the 1000 ms start delay, so a check would have had time to happen.
            QTest::qWait(1300);
            QVERIFY(f.server.requests.isEmpty());
            QCOMPARE(menuText(f), QStringLiteral("New version available:"));
            QCOMPARE(f.dialogs.messages, QStringList());
        }
        // Checking the item again writes "YES", and the start after that runs the check as at
        // first.
        startCheckItem(f)->trigger();
        QVERIFY(startCheckItem(f)->isChecked());
        QCOMPARE(UpdateFixture::read(kept), QByteArray("YES"));
        f.editor.reset();
        f.start();
        QVERIFY(startCheckItem(f)->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(f.server.requests.size(), 1, 5000);
        QTRY_COMPARE(menuText(f), QStringLiteral("New version available: 9.9"));
    }

    // A choice that cannot be kept is reported, and the mark shows what is
    // kept.
    void checkForUpdatesAtStartNotKept() {
        UpdateFixture f;
        f.start();
        f.main().TimerCheckWebVersion->stop();
        const QString file = f.productFolder() + "/CheckForUpdatesAtStart.txt";
        // A folder in the file's place makes writing the choice fail.
        QVERIFY(QDir().mkpath(file));
        QAction* item = startCheckItem(f);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.first().startsWith("Cannot write " +
                                                       QDir::toNativeSeparators(file) + ": "),
                 qPrintable(f.dialogs.messages.first()));
        // Writing failed, so the mark stays on, matching the "checked" state that is still kept.
        QVERIFY(item->isChecked());
        f.editor.reset();
        // The new start still checks at start, since the kept state was never changed.
        f.start();
        QVERIFY(startCheckItem(f)->isChecked());
        QVERIFY(f.main().TimerCheckWebVersion->isActive());
    }

    void showUpdateMessageItem() {
        UpdateFixture f;
        f.start();
        f.main().TimerCheckWebVersion->stop();
        QAction* item = f.main().menuShowUpdateMsg;
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(!item->isChecked());
        // Each change of this item is written to the flag file at once.
        QCOMPARE(UpdateFixture::read(f.flagFile()), QByteArray("NO"));
        item->trigger();
        QVERIFY(item->isChecked());
        QCOMPARE(UpdateFixture::read(f.flagFile()), QByteArray("YES"));
        // The choice counts from the next start.
        item->trigger();
        // The in-memory flag keeps the value read at start, whatever the item now shows.
        QVERIFY(f.editor->updates().flag.showUpdateMessageAtStartup);
        // The file deleted during the run: nothing is written.
        QFile::remove(f.flagFile());
        item->trigger();
        QVERIFY(!QFile::exists(f.flagFile()));
        QVERIFY(f.dialogs.messages.isEmpty());
        // A file that cannot be written is reported, and the editor goes on.
        QDir().mkpath(f.flagFile());
        item->trigger();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.first().startsWith(
                     "Cannot write " + QDir::toNativeSeparators(f.flagFile()) + ": "),
                 qPrintable(f.dialogs.messages.first()));
    }
};

// Builds the test runner, which runs every private slot above with init before each one.
QTEST_MAIN(TestVersionCheck)
#include "test_version_check.moc"
