/*
 * Tests the Request command against a simulated pedal through EditorFixture: connect, send the
 * request, then check the written bytes, the firmware label, the message boxes, the diagnostic
 * log, the command states and the ReadbackInProgress flag. Data-driven rows cover firmware
 * versions and the upgrade-mode timing on the wire. Other tests cover a stale answer, a short
 * answer, a silent pedal, driver failures, an unparsable version byte, commands refused during the
 * wait, and the CPU cost of waiting. Each test builds its own fixture, so no state carries from
 * one to the next.
 */
#include "EditorFixture.h"
#include "MainWindowState.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#ifdef Q_OS_UNIX
#include <time.h>
#endif

namespace {
// Expected commandStates string after a request has succeeded; failing requests are held to
// afterConnect instead, so a failure leaves the commands as they were after connecting.
QString afterRequest() {
    return QStringLiteral("1111111100100");
}
QString afterConnect() {
    return QStringLiteral("1100000000100");
}
} // namespace

class TestRequest : public QObject {
    Q_OBJECT
private slots:
    void firmwareVersions_data() {
        QTest::addColumn<int>("versionByte");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("boxes");
        // Each row pairs a version byte with the label the window must show and the exact list of
        // boxes, in order; version 7 expects no box at all.
        const QString six = "A firmware upgrade is required to use the new features. Please "
                            "upgrade to Firmware 6";
        const QString seven = "A firmware upgrade is required. Please upgrade to Firmware 7";
        QTest::newRow("5") << 0x05 << "Firmware Version: 05" << QStringList{six, seven};
        QTest::newRow("6") << 0x06 << "Firmware Version: 06" << QStringList{seven};
        QTest::newRow("7") << 0x07 << "Firmware Version: 07" << QStringList{};
        // The byte is read as two decimal digits: 0x10 is version 10.
        QTest::newRow("10") << 0x10 << "Firmware Version: 10" << QStringList{seven};
    }
    void firmwareVersions() {
        QFETCH(int, versionByte);
        QFETCH(QString, label);
        QFETCH(QStringList, boxes);
        EditorFixture f;
        f.pedal().settings().firmwareVersion = std::uint8_t(versionByte);
        f.connect();
        // Cleared after connecting so that value(0) below is the first line this request logs, not
        // a line from the connect.
        f.log->lines.clear();
        f.request();
        QCOMPARE(f.pedal().writes().value(0), QByteArray::fromHex("0200"));
        QCOMPARE(f.main().lblFirmwareVersion->text(), label);
        QCOMPARE(f.dialogs.messages, boxes);
        QVERIFY(f.log->lines.contains(label));
        QVERIFY(f.log->lines.contains("Algorithm version: 0008"));
        QVERIFY(f.log->lines.contains("Effect Number: 01"));
        // The version line must come directly before the algorithm line in the log, not merely
        // appear somewhere in it.
        QCOMPARE(f.log->lines.indexOf(label) + 1, f.log->lines.indexOf("Algorithm version: 0008"));
        // 82 is the answer size that shortAnswerIsRefused also names as expected.
        QCOMPARE(f.log->lines.value(0), QStringLiteral("num of bytes received: 82"));
        QCOMPARE(commandStates(f.main()), afterRequest());
        QVERIFY(!f.editor->state().ReadbackInProgress);
    }

    // Both queues are emptied, "0200" goes out, the pause lets the answer
    // arrive whole, the reads come 10 ms apart (back to back in upgrade
    // mode), and what is left is purged. The values the window then shows
    // go back as writes to the DSP.
    void requestOnTheWire_data() {
        QTest::addColumn<bool>("upgradeMode");
        QTest::addColumn<QStringList>("wire");
        QTest::newRow("normal") << false
                                << QStringList{"purge 1",  "purge 2", "write 0200", "pause 200",
                                               "purge 2",  "read N",  "pause 10",   "read 0",
                                               "pause 10", "purge 1"};
        QTest::newRow("upgrade mode")
            << true << QStringList{"purge 1", "purge 2", "write 0200", "pause 200",
                                   "purge 2", "read N",  "read 0",     "purge 1"};
    }
    void requestOnTheWire() {
        QFETCH(bool, upgradeMode);
        QFETCH(QStringList, wire);
        EditorFixture f;
        if (upgradeMode) {
            f.trigger(f.main().menuFirmwareUpgradeMode);
        }
        f.connect();
        // Drops the connect's traffic so the wire holds only this request's calls, starting with
        // the first purge.
        f.sim->clearWire();
        f.request();
        const QByteArray answer =
            PedalFirmware::encodeValues(f.pedal().firmware().deviceInfoValues());
        // The answer length comes from the pedal's own encoding, so the expected "read N" tracks
        // whatever deviceInfoValues produces.
        wire.replaceInStrings("read N", QStringLiteral("read %1").arg(answer.size()));
        QCOMPARE(f.sim->wire().mid(0, wire.size()), wire);
        // After the listed prefix, every remaining wire entry must be one write starting with 01:
        // "write " is 6 characters and 14 hex digits are 7 bytes, so each entry is 20 characters
        // long.
        for (const QString& entry : f.sim->wire().mid(wire.size())) {
            QVERIFY2(entry.startsWith("write 01") && entry.size() == 6 + 14, qPrintable(entry));
        }
    }

    // An answer left over from an earlier exchange is not taken for this one.
    void staleAnswerIsPurgedBeforeTheRequest() {
        EditorFixture f;
        f.pedal().settings().firmwareVersion = 5;
        f.connect();
        // Sends the request bytes straight to the simulator while the firmware is 5, so an answer
        // carrying version 5 waits in the receive queue. Switching to 7 before request() means
        // only a purge before the send can explain label 07 and no box.
        DWORD written = 0;
        f.sim->FT_Write(f.editor->link().unit().Handle(), "\x02\x00", 2, &written);
        f.pedal().settings().firmwareVersion = 7;
        f.request();
        QCOMPARE(f.main().lblFirmwareVersion->text(), QStringLiteral("Firmware Version: 07"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void readbackInProgressDuringTheRequest() {
        EditorFixture f;
        f.connect();
        bool during = false;
        // Records the flag at the moment the answer is announced; the check after request() then
        // shows that it was set during the exchange and cleared at the end.
        QObject::connect(&f.editor->link(), &PedalLink::settingsAnswered,
                         [&] { during = f.editor->state().ReadbackInProgress; });
        f.request();
        QVERIFY(during);
        QVERIFY(!f.editor->state().ReadbackInProgress);
    }

    void shortAnswerIsRefused() {
        EditorFixture f;
        f.connect();
        QByteArray thirty;
        // 30 lines of "7\r\n" stand in for the answer, so the editor counts 30 values against the
        // 82 it needs and must refuse to decode them.
        for (int i = 0; i < 30; ++i) {
            thirty += "7\r\n";
        }
        f.pedal().setGarbage(thirty);
        bool readBack = false;
        QObject::connect(&f.editor->link(), &PedalLink::settingsAnswered, [&] { readBack = true; });
        f.request();
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Incomplete answer from the pedal: 30 values received, 82 expected."});
        QCOMPARE(f.main().lblFirmwareVersion->text(), QStringLiteral("Device Firmware Version: "));
        QVERIFY(!readBack);
        QCOMPARE(commandStates(f.main()), afterConnect());
        QVERIFY(!f.editor->state().ReadbackInProgress);
    }

    // The wait ends at the editor's limit: 5 s, shortened for tests.
    void silentPedalIsReported() {
        // Pins the editor's real limit; the fixture shortens the wait to AnswerLimitMs, and the
        // elapsed time must be at least that yet under 2 s.
        QCOMPARE(Communication::AnswerTimeoutMs, 5000);
        EditorFixture f;
        f.connect();
        f.pedal().setSilent(true);
        QElapsedTimer clock;
        clock.start();
        f.request();
        QVERIFY(clock.elapsed() >= EditorFixture::AnswerLimitMs);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.dialogs.messages, QStringList{"The pedal did not answer."});
        QCOMPARE(f.main().lblFirmwareVersion->text(), QStringLiteral("Device Firmware Version: "));
        QCOMPARE(commandStates(f.main()), afterConnect());
        QVERIFY(!f.editor->state().ReadbackInProgress);
    }

    // A driver failure during the wait or in the middle of the answer stops
    // the command: nothing is decoded, nothing shown, nothing enabled.
    void driverFailureStopsTheRequest_data() {
        QTest::addColumn<int>("failingCall");
        QTest::addColumn<QString>("box");
        // Purge, purge and write come first; then the wait looks at the
        // queue, the transmit queue is purged, and the read looks again and
        // reads.
        QTest::newRow("queue query in the wait") << 4 << "FT_GetQueueStatus - General IO error...";
        QTest::newRow("read in the answer") << 7 << "FT_Read - General IO error...";
    }
    void driverFailureStopsTheRequest() {
        QFETCH(int, failingCall);
        QFETCH(QString, box);
        EditorFixture f;
        f.connect();
        f.sim->unplugAtCall(failingCall);
        bool readBack = false;
        QObject::connect(&f.editor->link(), &PedalLink::settingsAnswered, [&] { readBack = true; });
        f.request();
        QCOMPARE(f.dialogs.messages.value(0), box);
        QCOMPARE(f.main().lblFirmwareVersion->text(), QStringLiteral("Device Firmware Version: "));
        QVERIFY(!readBack);
        QCOMPARE(commandStates(f.main()), afterConnect());
        QVERIFY(!f.editor->state().ReadbackInProgress);
    }

    void versionByteWithAHexDigit() {
        EditorFixture f;
        f.pedal().settings().firmwareVersion = 0x0A;
        f.connect();
        f.request();
        QCOMPARE(f.main().lblFirmwareVersion->text(), QStringLiteral("Firmware Version: 0A"));
        // 0x0A is shown as the two characters "0A", but they do not parse as a decimal integer. So
        // the box appears and the commands stay as they were after connecting.
        QCOMPARE(f.dialogs.messages, QStringList{"'0A' is not a valid integer value"});
        QCOMPARE(commandStates(f.main()), afterConnect());
        QVERIFY(!f.editor->state().ReadbackInProgress);
    }

    void otherCommandsAreRefusedWhileWaiting() {
        EditorFixture f;
        f.connect();
        // The 150 ms answer delay keeps the first request waiting. The 30 ms timer fires inside
        // that wait, because the wait still runs events. There a second request and a disconnect
        // are both refused: two refusal boxes, only one 0200 written, and the device still open.
        f.pedal().setAnswerDelay(150);
        QTimer::singleShot(30, [&] {
            f.request();
            f.trigger(f.main().menuDisconnect);
        });
        f.request();
        const QString refusal =
            "The pedal is still answering another command. Please try again when it has finished.";
        QCOMPARE(f.dialogs.messages, (QStringList{refusal, refusal}));
        QCOMPARE(f.pedal().writes().value(0), QByteArray::fromHex("0200"));
        QCOMPARE(f.pedal().writes().count(QByteArray::fromHex("0200")), 1);
        QCOMPARE(commandStates(f.main()), afterRequest());
        QVERIFY(f.sim->isOpen());
    }

    // Waiting for a silent pedal keeps the window responsive without
    // spinning. A spinning wait costs about a whole core; a fifth of one
    // catches it on any machine. The figure itself is bench_answer_wait's.
    void waitingDoesNotSpin() {
#ifdef Q_OS_UNIX
        EditorFixture f;
        f.connect();
        f.pedal().setSilent(true);
        // Shortened to 1000 ms so the measured wait is long enough for the CPU share to mean
        // something.
        f.editor->link().comm().setAnswerTimeout(1000);
        // The windows' first painting is not part of the wait.
        QTest::qWait(100);
        timespec start{};
        // Thread CPU time, not process time, so only work done by the thread that waits is
        // counted.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        QElapsedTimer wall;
        wall.start();
        f.request();
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        // Example: 0 s and 150,000,000 ns apart gives 150 ms of CPU; over a 1000 ms wall time the
        // share is 0.15, which passes the 0.2 bound.
        const double cpuMs =
            (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
        const double share = cpuMs / double(wall.elapsed());
        QCOMPARE(f.dialogs.messages, QStringList{"The pedal did not answer."});
        QVERIFY(wall.elapsed() >= 1000);
        QVERIFY2(share < 0.2, qPrintable(QStringLiteral("%1 % of a core").arg(100 * share)));
#else
        QSKIP("measures the thread's time with POSIX clocks");
#endif
    }

    void algorithmVersionOtherThanListedIsLogged() {
        EditorFixture f;
        // An algorithm version other than 8 produces a log line but no box; the hint must be the
        // last line logged.
        f.pedal().settings().algorithmVersion = 7;
        f.connect();
        f.request();
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.log->lines.last(),
                 QStringLiteral("Upload latest version of Tarnwick ZQ7 algorithm. Please upload "
                                "Algorithm 8"));
    }
};

// QTEST_MAIN builds a full application object, which the window and its labels need.
QTEST_MAIN(TestRequest)
#include "test_request.moc"
