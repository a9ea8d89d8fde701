/*
 * Drives "Update Now" against a local web server. The command asks for confirmation, reads the
 * updater version on the server, and compares it with the version record inside any local updater.
 * It downloads a newer or missing updater beside the old one, then asks the shell to start the
 * updater with elevation, passing the update and editor paths, and the editor ends. A failure
 * before the download is reported once and the editor stays. A failed download is reported, but
 * the hand-over still goes on with the updater already there. Most tests record starts; the pkexec
 * tests use the editor's real shell with scripts placed on PATH.
 */
#include "UpdateFixture.h"
#include "update/TformNewVersionMsg.h"

#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// "Update Now" against a real server on 127.0.0.1: the updater brought up to
// date, the starts handed to the system shell with their exact arguments, and
// the editor ending after the hand-over.
class TestUpdateCommand : public QObject {
    Q_OBJECT

    static constexpr const char* VersionPath = "/download/update/Tarnwick_Win_Updater_Version.php";
    static constexpr const char* UpdaterPath = "/download/update/Tarnwick_Win_Updater.exe";
    static constexpr const char* Question = "This action will update the Tarnwick Editor to the "
                                            "latest version. Do you want to continue?";
    // Entries in the fixture's event list take the form "box " plus the message, and "start " plus
    // the started program's file name.
    static constexpr const char* Downloaded =
        "box New updater downloaded! Click OK to proceed with the update.";
    static constexpr const char* Start = "start Tarnwick_Win_Updater.exe";

    // A program file whose version record says major.minor.
    static QByteArray updaterProgram(int major, int minor) {
        // Eight fixed bytes, followed by four 16-bit halves with the low byte first, in the order
        // minor, major, 0, 0. For version 1.3 that gives 03 00 01 00 00 00 00 00 after the fixed
        // part.
        QByteArray record("\xBD\x04\xEF\xFE\x00\x00\x01\x00", 8);
        for (int half : {minor, major, 0, 0}) {
            record += char(half & 0xFF);
            record += char(half >> 8);
        }
        // "MZ" and 200 filler bytes put the record at offset 202, and 64 zero bytes follow it.
        return QByteArray("MZ") + QByteArray(200, '\x90') + record + QByteArray(64, '\0');
    }
    static const QByteArray& newUpdater() {
        // Built once and shared, so a download can be compared byte for byte. Its version 1.3 is
        // newer than the 1.2 used for most local updaters.
        static const QByteArray bytes = updaterProgram(1, 3) + QByteArray(200000, 'n');
        return bytes;
    }

    static QString updater(UpdateFixture& f) { return f.program() + "/Tarnwick_Win_Updater.exe"; }
    // The download gets its own name beside the updater, so the updater file itself is never
    // written.
    static QString download(UpdateFixture& f) {
        return f.program() + "/Tarnwick_Win_Updater_Update.exe";
    }
    // The start that hands over: the updater with the two paths.
    static QStringList handOver(UpdateFixture& f) {
        // Used as the recorded start's program and then its arguments: the updater, the editor
        // update file in the temporary folder, and the editor program.
        return {updater(f), f.temp() + "/Tarnwick_Editor_Update.exe", f.editorFile()};
    }

    // A shell script the user may run; `tail` follows its last line.
    static void script(const QString& path, const QString& body, const QByteArray& tail = {}) {
        // The tail is appended after the body, so a script can also carry a version record. With
        // the owner's execute bit set, the shell can run the script directly.
        UpdateFixture::write(path, "#!/bin/sh\n" + body.toLocal8Bit() + tail);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A script's line that waits until `file` is there, or the test's
    // folders are gone, so that no script outlives its test.
    static QString waitFor(UpdateFixture& f, const QString& file) {
        // The loop polls every 20 ms and also stops once the temporary root is gone when the
        // fixture is destroyed. The sleep is called by full path because PATH may hold only the
        // test's bin folder.
        return "while [ ! -e '" + file + "' ] && [ -d '" + f.root.path() +
               "' ]; do /bin/sleep 0.02; done\n";
    }

    // The menu item is enabled by hand, because no version check has run to enable it. The wait
    // covers the asynchronous requests and starts, up to 10 s.
    static void update(UpdateFixture& f) {
        f.main().menuUpdateNow->setEnabled(true);
        f.main().menuUpdateNow->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!f.editor->updates().handOver.running(), 10000);
    }
    // The editor counts as ended once its main window is hidden.
    static bool editorEnded(UpdateFixture& f) { return !f.main().isVisible(); }

    // Stopping the startup version check keeps its own request out of the server's request counts.
    static void startWithoutCheck(UpdateFixture& f) {
        f.start();
        f.main().TimerCheckWebVersion->stop();
    }

private slots:
    // start() sets this variable for the whole process, so it is cleared before each test to stop
    // one test's base from leaking into the next.
    void init() { qunsetenv("TARNWICK_WEB_BASE"); }

    void handOver_data() {
        // Decoded by / 100 and % 100, so 165 becomes 1.65; 0 means no local updater file is
        // written.
        QTest::addColumn<int>("localUpdater"); // major * 100 + minor; 0: none
        QTest::addColumn<int>("versionStatus");
        QTest::addColumn<QByteArray>("serverVersion");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<QStringList>("events");
        const QString found = "New version of the updater found on server, downloading the new "
                              "updater...";
        // The two plain numbers in the log are the server and local versions with their points
        // removed: "13", then "12".
        QTest::newRow("local 1.2, server 1.3: download, start, hand over")
            << 102 << 200 << QByteArray("1.3")
            << QStringList{"updater version on server: 1.3",
                           "local updater exists, check version...",
                           "currentUpdaterVersion: 1.2",
                           "13",
                           "12",
                           found}
            << true << QStringList{Downloaded, Start, Start};
        QTest::newRow("local 1.2, server 1.2: hand over only")
            << 102 << 200 << QByteArray("1.2")
            << QStringList{"updater version on server: 1.2",
                           "local updater exists, check version...", "currentUpdaterVersion: 1.2",
                           "12", "12"}
            << false << QStringList{Start};
        QTest::newRow("local 1.3, server 1.2: hand over only")
            << 103 << 200 << QByteArray("1.2")
            << QStringList{"updater version on server: 1.2",
                           "local updater exists, check version...", "currentUpdaterVersion: 1.3",
                           "12", "13"}
            << false << QStringList{Start};
        // With no local updater there is nothing to compare, so the download follows the version
        // line directly.
        QTest::newRow("no local updater: download without comparing")
            << 0 << 200 << QByteArray("1.3")
            << QStringList{"updater version on server: 1.3",
                           "Local updater not found, proceed with download..."}
            << true << QStringList{Downloaded, Start, Start};
        // The failed version request is reported in a box, yet the download still goes ahead
        // because no local updater exists to fall back on.
        QTest::newRow("no local updater, version request failed: download all the same")
            << 0 << 500 << QByteArray("1.3")
            << QStringList{"Local updater not found, proceed with download..."} << true
            << QStringList{"box Error: Internal Server Error", Downloaded, Start, Start};
        // The joined digits 20 and 165 would say the server is older, but this row expects a
        // download: the decision follows major and then minor, 2 > 1.
        QTest::newRow("local 1.65, server 2.0: versions, not digits")
            << 165 << 200 << QByteArray("2.0")
            << QStringList{"updater version on server: 2.0",
                           "local updater exists, check version...",
                           "currentUpdaterVersion: 1.65",
                           "20",
                           "165",
                           found}
            << true << QStringList{Downloaded, Start, Start};
        // The line end is kept in the logged text yet does not stop the comparison; minor 10 beats
        // 9.
        QTest::newRow("local 1.9, server 1.10 and a line end")
            << 109 << 200 << QByteArray("1.10\n")
            << QStringList{"updater version on server: 1.10\n",
                           "local updater exists, check version...",
                           "currentUpdaterVersion: 1.9",
                           "110\n",
                           "19",
                           found}
            << true << QStringList{Downloaded, Start, Start};
    }
    void handOver() {
        QFETCH(int, localUpdater);
        QFETCH(int, versionStatus);
        QFETCH(QByteArray, serverVersion);
        QFETCH(QStringList, log);
        QFETCH(bool, downloads);
        QFETCH(QStringList, events);
        UpdateFixture f;
        f.server.route(VersionPath,
                       {versionStatus, versionStatus == 200 ? "OK" : "Internal Server Error",
                        serverVersion, "text/plain"});
        f.server.answer(UpdaterPath, newUpdater());
        // For 0 the bytes are still built, but nothing is written.
        const QByteArray local = updaterProgram(localUpdater / 100, localUpdater % 100);
        if (localUpdater != 0) {
            UpdateFixture::write(updater(f), local);
        }
        startWithoutCheck(f);
        update(f);
        QCOMPARE(f.dialogs.confirmations, QStringList{Question});
        QCOMPARE(f.log->lines, log);
        QCOMPARE(f.events, events);
        QList<QStringList> starts;
        if (downloads) {
            // After a download, the new updater is first started alone with no arguments, and only
            // then comes the hand-over start.
            starts << QStringList{updater(f)};
        }
        starts << handOver(f);
        QCOMPARE(f.shell.started, starts);
        QCOMPARE(f.server.requests.first(), QString("GET ") + VersionPath + " HTTP/1.1");
        // Only the version is requested unless a download is needed, and that request always comes
        // first.
        QCOMPARE(f.server.requests.size(), downloads ? 2 : 1);
        if (downloads) {
            QCOMPARE(f.server.requests.last(), QString("GET ") + UpdaterPath + " HTTP/1.1");
            QCOMPARE(UpdateFixture::read(download(f)), newUpdater());
        } else {
            QVERIFY(!QFile::exists(download(f)));
        }
        // The editor never touches the updater itself.
        QCOMPARE(QFile::exists(updater(f)), localUpdater != 0);
        if (localUpdater != 0) {
            QCOMPARE(UpdateFixture::read(updater(f)), local);
        }
        QVERIFY(editorEnded(f));
    }

    void stopsWithoutAHandOver_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("local");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("log");
        const QByteArray local12 = updaterProgram(1, 2);
        const QStringList localChecked{"local updater exists, check version...",
                                       "currentUpdaterVersion: 1.2"};
        QTest::newRow("404 with a local updater")
            << "404" << local12 << "Error: Not Found" << localChecked;
        // A text that is not a version, in the number conversion's words:
        // the text without its points.
        QTest::newRow("HTML page as version")
            << "html" << local12
            << "'<!DOCTYPE html>\n<html><body>Maintenance</body></html>' is not a valid integer "
               "value"
            << QStringList{QString("updater version on server: ") + UpdateFixture::HtmlPage} +
                   localChecked + QStringList{UpdateFixture::HtmlPage, "12"};
        QTest::newRow("a version and a word")
            << "word" << local12 << "'18 beta' is not a valid integer value"
            << QStringList{"updater version on server: 1.8 beta"} + localChecked +
                   QStringList{"18 beta", "12"};
        // Every bit of an unreadable version is set: 65535.65535, whose
        // digits do not fit in 32 bits.
        QTest::newRow("local updater without a version")
            << "1.3" << QByteArray("MZ no record") << "'6553565535' is not a valid integer value"
            << QStringList{"updater version on server: 1.3",
                           "local updater exists, check version...",
                           "currentUpdaterVersion: 65535.65535", "13", "6553565535"};
        // failAt returns the base of a server that has already closed, so no request reaches
        // f.server.
        QTest::newRow("refused connection")
            << "refused" << local12 << "Connection refused" << QStringList{};
        // Matches the fixture's 1000 ms time limit.
        QTest::newRow("slow server")
            << "silent" << local12 << "The server did not answer within 1 s" << QStringList{};
        // The 8 MiB answer is refused before any version is logged.
        QTest::newRow("huge version answer")
            << "huge" << local12 << "The server's answer is larger than 4096 bytes"
            << QStringList{};
    }
    void stopsWithoutAHandOver() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, local);
        QFETCH(QString, message);
        QFETCH(QStringList, log);
        UpdateFixture f;
        QString base = f.server.base();
        // This row is not one of failAt's kinds: the server answers well, and the failure comes
        // from the local file's missing record.
        if (kind == "1.3") {
            f.server.answer(VersionPath, "1.3");
        } else {
            base = f.failAt(VersionPath, kind);
        }
        f.server.answer(UpdaterPath, newUpdater());
        UpdateFixture::write(updater(f), local);
        f.start(base);
        f.main().TimerCheckWebVersion->stop();
        update(f);
        // A short wait lets any late box or start arrive before the test asserts that there was
        // exactly one message and no start.
        QTest::qWait(50);
        // Reported once; nothing downloaded or started, and the editor runs on.
        QCOMPARE(f.dialogs.messages, QStringList{message});
        QCOMPARE(f.log->lines, log);
        QCOMPARE(f.shell.started, QList<QStringList>{});
        QVERIFY(!QFile::exists(download(f)));
        QCOMPARE(f.server.requests.size(), kind == "refused" ? 0 : 1);
        QCOMPARE(UpdateFixture::read(updater(f)), local);
        QVERIFY(!editorEnded(f));
    }

    void failedDownloadLeavesTheOldFilesWhole_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << "404"
                             << "Download failed: Not Found";
        QTest::newRow("500") << "500"
                             << "Download failed: Internal Server Error";
        QTest::newRow("cut off half way") << "cut"
                                          << "Download failed: Connection closed";
        QTest::newRow("slow server") << "silent"
                                     << "Download failed: The server did not answer within 1 s";
    }
    void failedDownloadLeavesTheOldFilesWhole() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        UpdateFixture f;
        f.server.answer(VersionPath, "1.3");
        // The cut and silent cases keep the new updater as the body and change only how the server
        // behaves; 404 and 500 replace the whole route.
        LocalWebServer::Route r;
        r.body = newUpdater();
        if (kind == "404") {
            r = {404, "Not Found", "<html>no such file</html>", "text/html"};
        } else if (kind == "500") {
            r = {500, "Internal Server Error", "<html>oops</html>", "text/html"};
        } else if (kind == "cut") {
            r.behaviour = LocalWebServer::Behaviour::CutOff;
        } else if (kind == "silent") {
            r.behaviour = LocalWebServer::Behaviour::Silent;
        }
        f.server.route(UpdaterPath, r);
        // The different tails make any overwrite of either file visible.
        const QByteArray oldUpdater = updaterProgram(1, 2) + "old updater";
        const QByteArray oldDownload = updaterProgram(1, 2) + "earlier download";
        UpdateFixture::write(updater(f), oldUpdater);
        UpdateFixture::write(download(f), oldDownload);
        startWithoutCheck(f);
        update(f);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.first().startsWith(message),
                 qPrintable(f.dialogs.messages.first()));
        // The message must carry a reason after the prefix, not the bare prefix alone.
        QVERIFY(f.dialogs.messages.first().size() > QString("Download failed: ").size());
        QCOMPARE(UpdateFixture::read(updater(f)), oldUpdater);
        QCOMPARE(UpdateFixture::read(download(f)), oldDownload);
        // No half-written file is left beside them.
        QCOMPARE(QDir(f.program()).entryList(QDir::Files),
                 (QStringList{"Tarnwick_Win_Updater.exe", "Tarnwick_Win_Updater_Update.exe"}));
        // The hand-over goes on with the updater there is.
        QCOMPARE(f.shell.started, QList<QStringList>{handOver(f)});
        QVERIFY(editorEnded(f));
    }

    void downloadIntoAFolderThatCannotTakeIt() {
        UpdateFixture f;
        f.server.answer(VersionPath, "1.3");
        f.server.answer(UpdaterPath, newUpdater());
        // The program folder does not exist, so the download has nowhere to go, and the editor and
        // updater paths point into it as well.
        f.programName = "not there";
        startWithoutCheck(f);
        update(f);
        QCOMPARE(f.log->lines, (QStringList{"updater version on server: 1.3",
                                            "Local updater not found, proceed with download..."}));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.first().startsWith("Download failed: "),
                 qPrintable(f.dialogs.messages.first()));
        QVERIFY(f.dialogs.messages.first().size() > QString("Download failed: ").size());
        // Nothing was asked of the server, and the hand-over goes on.
        QCOMPARE(f.server.requests.size(), 1);
        QCOMPARE(f.shell.started, QList<QStringList>{handOver(f)});
        QVERIFY(editorEnded(f));
    }

    void successfulDownloadReplacesTheEarlierOne() {
        UpdateFixture f;
        f.server.answer(VersionPath, "1.3");
        f.server.answer(UpdaterPath, newUpdater());
        UpdateFixture::write(updater(f), updaterProgram(1, 2));
        // Written so the test can show a successful download replaces it outright, leaving no
        // extra file behind.
        UpdateFixture::write(download(f), "earlier download");
        startWithoutCheck(f);
        update(f);
        QCOMPARE(UpdateFixture::read(download(f)), newUpdater());
        QCOMPARE(QDir(f.program()).entryList(QDir::Files),
                 (QStringList{"Tarnwick_Win_Updater.exe", "Tarnwick_Win_Updater_Update.exe"}));
    }

    void answerNoDoesNothing_data() {
        QTest::addColumn<bool>("fromNotice");
        QTest::newRow("menu") << false;
        QTest::newRow("notice") << true;
    }
    void answerNoDoesNothing() {
        QFETCH(bool, fromNotice);
        UpdateFixture f;
        f.server.answer(VersionPath, "1.3");
        startWithoutCheck(f);
        f.dialogs.answers.enqueue(false);
        // The notice's button and the menu item ask the same question.
        if (fromNotice) {
            QTest::mouseClick(f.editor->newVersionMsg().btnLaunchUpdate, Qt::LeftButton);
        } else {
            f.main().menuUpdateNow->setEnabled(true);
            f.main().menuUpdateNow->trigger();
        }
        QCOMPARE(f.dialogs.confirmations, QStringList{Question});
        // The wait gives any stray request or start time to show before the test asserts there
        // were none.
        QTest::qWait(200);
        QVERIFY(f.server.requests.isEmpty());
        QCOMPARE(f.shell.started, QList<QStringList>{});
        QVERIFY(!editorEnded(f));
    }

    void noticeButtonUpdates() {
        UpdateFixture f;
        // Server and local are both 1.2, so the click leads straight to the hand-over; QTRY waits
        // for the asynchronous end.
        f.server.answer(VersionPath, "1.2");
        UpdateFixture::write(updater(f), updaterProgram(1, 2));
        startWithoutCheck(f);
        QTest::mouseClick(f.editor->newVersionMsg().btnLaunchUpdate, Qt::LeftButton);
        QTRY_VERIFY(editorEnded(f));
        QCOMPARE(f.shell.started, QList<QStringList>{handOver(f)});
    }

    void refusedElevationIsReportedAndTheEditorStays() {
        UpdateFixture f;
        f.server.answer(VersionPath, "1.2");
        UpdateFixture::write(updater(f), updaterProgram(1, 2));
        // Only the first start fails; once the queue is empty, starts succeed again.
        f.shell.results.enqueue(false);
        startWithoutCheck(f);
        update(f);
        QCOMPARE(
            f.events,
            (QStringList{Start, "box Failed to launch updater. Please run as administrator."}));
        QVERIFY(!editorEnded(f));
        // The user can try again, and this time the updater runs.
        update(f);
        // The retry asks for confirmation again.
        QCOMPARE(f.dialogs.confirmations.size(), 2);
        QCOMPARE(f.shell.started, (QList<QStringList>{handOver(f), handOver(f)}));
        QVERIFY(editorEnded(f));
    }

    // The editor's own shell, with a stand-in pkexec first on PATH that
    // waits until the test lets it answer. The editor waits for the answer,
    // working meanwhile, and ends only once the updater runs; a pkexec that
    // ends before that has failed, and the editor stays.
    void elevationThroughPkexec_data() {
        QTest::addColumn<QString>("answer"); // what pkexec does; empty: no pkexec at all
        QTest::addColumn<bool>("updaterStays");
        QTest::addColumn<bool>("runs");
        QTest::newRow("prompt dismissed") << "exit 126" << true << false;
        QTest::newRow("not authorised") << "exit 127" << true << false;
        QTest::newRow("no pkexec") << "" << true << false;
        QTest::newRow("authorised: the updater runs") << "exec \"$@\"" << true << true;
        QTest::newRow("authorised: the updater runs and ends at once")
            << "exec \"$@\"" << false << true;
    }
    void elevationThroughPkexec() {
        QFETCH(QString, answer);
        QFETCH(bool, updaterStays);
        QFETCH(bool, runs);
        UpdateFixture f;
        f.desktopShell = true;
        f.server.answer(VersionPath, "1.2");
        // PATH is set to this folder alone, so the "no pkexec" row finds no pkexec at all.
        const QString bin = f.root.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        const QString asked = bin + "/asked";
        const QString answerNow = bin + "/answer";
        const QString ran = updater(f) + ".ran";
        const QString updaterEnds = updater(f) + ".end";
        if (!answer.isEmpty()) {
            // The pkexec script writes its arguments one per line, waits for the answer file, then
            // either exits with the row's code or runs its arguments as a command.
            script(bin + "/pkexec", "printf '%s\\n' \"$@\" > '" + asked + "'\n" +
                                        waitFor(f, answerNow) + answer + "\n");
        }
        // The updater notes how it was started and stays until the test is
        // done, as a real one stays while it replaces the editor.
        script(updater(f),
               "printf '%s\\n' \"$@\" > '" + ran + "'\n" +
                   (updaterStays ? waitFor(f, updaterEnds) : QString()) + "exit 0\n",
               updaterProgram(1, 2));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.toLocal8Bit());
        // The guard restores PATH and creates both release files even when a check fails early, so
        // no waiting script is left running.
        const auto cleanUp = qScopeGuard([&] {
            qputenv("PATH", path);
            UpdateFixture::write(answerNow, "");
            UpdateFixture::write(updaterEnds, "");
        });
        startWithoutCheck(f);
        f.main().menuUpdateNow->setEnabled(true);
        f.main().menuUpdateNow->trigger();
        // The three hand-over entries, one per line: this is what pkexec should receive.
        const QByteArray paths = handOver(f).join('\n').toLocal8Bit() + '\n';
        if (!answer.isEmpty()) {
            // The prompt is open: nothing is decided yet.
            QTRY_VERIFY(QFile::exists(asked));
            QTRY_COMPARE(UpdateFixture::read(asked), paths);
            // After 200 ms the hand-over is still running with no box shown and the editor still
            // open, so the editor is waiting for pkexec.
            QTest::qWait(200);
            QVERIFY(f.editor->updates().handOver.running());
            QVERIFY(f.dialogs.messages.isEmpty());
            QVERIFY(!editorEnded(f));
            UpdateFixture::write(answerNow, "");
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f.editor->updates().handOver.running(), 10000);
        if (runs) {
            QCOMPARE(f.dialogs.messages, QStringList{});
            QVERIFY(editorEnded(f));
            // Started with the two paths, and not waited for.
            QTRY_VERIFY(QFile::exists(ran));
            // The updater receives the same lines minus the first, that is, the two paths without
            // its own name.
            QTRY_COMPARE(UpdateFixture::read(ran), paths.mid(paths.indexOf('\n') + 1));
        } else {
            QCOMPARE(f.dialogs.messages,
                     QStringList{"Failed to launch updater. Please run as administrator."});
            QVERIFY(!editorEnded(f));
            QVERIFY(!QFile::exists(ran));
        }
    }

    void secondStartWhileOneRunsIsIgnored() {
        UpdateFixture f;
        // The version request never gets an answer, so the first run stays busy until the 1 s
        // limit.
        f.server.silence(VersionPath);
        startWithoutCheck(f);
        f.main().menuUpdateNow->setEnabled(true);
        f.main().menuUpdateNow->trigger();
        QTRY_COMPARE(f.server.requests.size(), 1);
        // A second trigger while the first run is still busy asks nothing and sends nothing; the
        // counts of confirmations and requests stay at one.
        f.main().menuUpdateNow->trigger();
        QCOMPARE(f.dialogs.confirmations.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!f.editor->updates().handOver.running(), 5000);
        QCOMPARE(f.server.requests.size(), 1);
    }
};

QTEST_MAIN(TestUpdateCommand)
#include "test_update_command.moc"
