/*
 * Checks the communication layer against a simulated pedal by sending hex messages, waiting for
 * answers, decoding value answers, handling time limits and unplugging, and reading bootloader
 * replies. Each device test builds a DeviceFixture, opens it and sets up the simulated pedal
 * before sending. The pedal can be given an answer, a delivery in pieces, a delay or silence. A
 * read always follows a send. The assertions inspect what the pedal was sent, the decoded buffer
 * received_bytes_array, the recorder's log lines and any dialog texts. The Pacer check needs no
 * device and only times scaled pauses.
 */
#include "DeviceFixture.h"
#include "app/EditorError.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using Bytes = std::vector<std::uint8_t>;

namespace {

// Builds an answer of count one-digit values, each followed by CR LF, with digits cycling 0 to 9;
// count 12 gives "0\r\n1\r\n…9\r\n0\r\n1\r\n", three bytes per value.
QByteArray oneDigitValues(int count) {
    QByteArray answer;
    for (int i = 0; i < count; ++i) {
        answer += QByteArray::number(i % 10) + "\r\n";
    }
    return answer;
}

} // namespace

class TestCommunication : public QObject {
    Q_OBJECT
private slots:
    // Whatever the second argument, each call reaches the pedal as its own write of the hex text
    // turned into bytes, upper-case and lower-case digits alike.
    void sendWritesTheMessageBytes() {
        DeviceFixture f;
        f.open();
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        f.comm.SendHexMessage(QStringLiteral("01000A00400000"), false);
        QCOMPARE(f.pedal().writes(), (QList<QByteArray>{QByteArray::fromHex("0200"),
                                                        QByteArray::fromHex("01000a00400000")}));
    }

    // The rows cover a non-hex digit, an odd count of digits and letters past F; each must be
    // refused before anything is written.
    void malformedMessagesAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("second digit not hex") << "0G00";
        QTest::newRow("odd length") << "0D0";
        QTest::newRow("typed text") << "01addrdata";
    }
    void malformedMessagesAreRefused() {
        QFETCH(QString, text);
        DeviceFixture f;
        f.open();
        // A valid message goes out first and the writes are then cleared, so the empty check below
        // shows that the refused message added nothing.
        f.comm.SendHexMessage(QStringLiteral("01000B00400000"), false);
        f.pedal().clearWrites();
        try {
            f.comm.SendHexMessage(text, false);
            QFAIL("sent");
        } catch (const EditorError& e) {
            // The error text must quote the refused input so the user sees what was wrong.
            QVERIFY(e.text().contains(text));
        }
        QVERIFY(f.pedal().writes().isEmpty());
    }

    void requestAnswerIsDecodedAndLogged() {
        DeviceFixture f;
        f.open();
        // The pedal answers with four one-digit values, each ending in CR LF, which decode to the
        // bytes 7, 0, 8 and 1.
        f.pedal().setGarbage("7\r\n0\r\n8\r\n1\r\n");
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        const ValueAnswer a = f.comm.ReadDeviceValues(ReadPacing::TenMsSteps);
        QCOMPARE(a.outcome, WaitOutcome::Answered);
        QCOMPARE(a.values, 4);
        QCOMPARE(f.comm.received_bytes_array, (Bytes{7, 0, 8, 1}));
        // The log gives the byte count, then the buffer size, then one line per value as index and
        // two-digit upper-case hex.
        QCOMPARE(f.recorder.lines,
                 (QStringList{"num of bytes received: 4", "received_bytes_array size: 4",
                              "0:    07", "1:    00", "2:    08", "3:    01"}));
        // Every answer byte must be consumed, so none are left over for the next read.
        QCOMPARE(f.pedal().available(), 0);
    }

    void answerInPiecesIsDecodedWhole() {
        DeviceFixture f;
        f.open();
        // With the answer delivered in pieces, the read must still join them into all 82 values,
        // equal to the firmware's device-info values.
        f.pedal().setPieces(16, 15);
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        const ValueAnswer a = f.comm.ReadDeviceValues(ReadPacing::TenMsSteps, 82);
        QCOMPARE(a.outcome, WaitOutcome::Answered);
        QCOMPARE(a.values, 82);
        const QByteArray sent = f.pedal().firmware().deviceInfoValues();
        QCOMPARE(f.comm.received_bytes_array, Bytes(sent.begin(), sent.end()));
    }

    // The first answer is ten values in 30 bytes and the second is four values in 12. Only those
    // 12 may be decoded, so the values 4 to 9 still in the buffer must not reappear.
    void staleBytesOfALongerAnswerAreNotDecoded() {
        DeviceFixture f;
        f.open();
        f.pedal().setGarbage(oneDigitValues(10));
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        QCOMPARE(f.comm.ReadDeviceValues(ReadPacing::TenMsSteps).values, 10);
        f.pedal().setGarbage("7\r\n6\r\n5\r\n4\r\n");
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        QCOMPARE(f.comm.ReadDeviceValues(ReadPacing::TenMsSteps).values, 4);
        QCOMPARE(f.comm.received_bytes_array, (Bytes{7, 6, 5, 4}));
    }

    // Three-digit values with CR LF are five bytes each: 16,384 of them are
    // more than InBuffer holds. Read in pieces that cross its end, they are
    // decoded whole; a pedal that sends more than was asked is cut at what
    // that many values take.
    void answerLongerThanTheBuffer_data() {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("decoded");
        QTest::newRow("as asked") << 16384 << 16384 << 16384;
        // 20,000 values are sent and 16,384 are asked for, so the read stops at 16,384 × 5 =
        // 81,920 bytes. The remaining 3,616 values are never decoded.
        QTest::newRow("more than asked") << 20000 << 16384 << 16384;
    }
    void answerLongerThanTheBuffer() {
        QFETCH(int, sent);
        QFETCH(int, asked);
        QFETCH(int, decoded);
        DeviceFixture f;
        f.open();
        QByteArray answer;
        Bytes values;
        for (int i = 0; i < sent; ++i) {
            // Values run from 100 to 255, so each is exactly three digits and fits in a byte; at i
            // = 156 the value wraps back to 100.
            const int v = 100 + i % 156;
            answer += QByteArray::number(v) + "\r\n";
            values.push_back(std::uint8_t(v));
        }
        f.pedal().setGarbage(answer);
        f.pedal().setPieces(7000, 1);
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        const ValueAnswer a = f.comm.ReadDeviceValues(ReadPacing::None, asked);
        QCOMPARE(a.outcome, WaitOutcome::Answered);
        QCOMPARE(a.values, decoded);
        values.resize(size_t(decoded));
        QCOMPARE(f.comm.received_bytes_array, values);
        // No dialog may appear, so an answer longer than the buffer is not reported as an error.
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void shortAnswerReportsWhatArrived() {
        DeviceFixture f;
        f.open();
        f.pedal().setGarbage(oneDigitValues(30));
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        // 82 values are asked for within 150 ms but only 30 arrive. The outcome is still Answered,
        // with the count of what did arrive, not TimedOut.
        const ValueAnswer a = f.comm.ReadDeviceValues(ReadPacing::TenMsSteps, 82, 150);
        QCOMPARE(a.outcome, WaitOutcome::Answered);
        QCOMPARE(a.values, 30);
    }

    void waitExpiresWithoutAnswer() {
        DeviceFixture f;
        f.open();
        // A timed-out read must leave the earlier buffer contents as they were and log nothing.
        f.comm.received_bytes_array = {1, 2, 3};
        f.pedal().setSilent(true);
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        QElapsedTimer clock;
        clock.start();
        const ValueAnswer a = f.comm.ReadDeviceValues(ReadPacing::TenMsSteps, 82, 120);
        QCOMPARE(a.outcome, WaitOutcome::TimedOut);
        // The wait must last at least the 120 ms limit and end well before 2 s, which shows that
        // the limit passed in governs the wait.
        QVERIFY(clock.elapsed() >= 120);
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(f.comm.received_bytes_array, (Bytes{1, 2, 3}));
        QVERIFY(f.recorder.lines.isEmpty());
    }

    void lateAnswerWithinTheLimitArrives() {
        DeviceFixture f;
        f.open();
        // The pedal answers after 150 ms; called without a limit, the read still gets all 82
        // values.
        f.pedal().setAnswerDelay(150);
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        QCOMPARE(f.comm.ReadDeviceValues(ReadPacing::TenMsSteps, 82).values, 82);
    }

    // The wait must keep running events: a 10 ms timer has to fire during the pedal's 100 ms
    // delay.
    void waitRunsPendingEvents() {
        DeviceFixture f;
        f.open();
        f.pedal().setAnswerDelay(100);
        bool fired = false;
        QTimer::singleShot(10, [&] { fired = true; });
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        f.comm.ReadDeviceValues(ReadPacing::TenMsSteps, 82);
        QVERIFY(fired);
    }

    void unplugDuringWaitAbandonsTheRead() {
        DeviceFixture f;
        f.open();
        f.comm.received_bytes_array = {1, 2, 3};
        f.pedal().setAnswerDelay(500);
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        // The simulated device fails at its third call, during the wait. The read must end with
        // DeviceError, show exactly one box naming FT_GetQueueStatus, and leave the buffer
        // untouched.
        f.sim.unplugAtCall(3);
        QCOMPARE(f.comm.ReadDeviceValues(ReadPacing::TenMsSteps, 82).outcome,
                 WaitOutcome::DeviceError);
        QVERIFY(!f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.messages.first().startsWith("FT_GetQueueStatus"));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.comm.received_bytes_array, (Bytes{1, 2, 3}));
    }

    void nonDigitAnswerRaisesTheConversionError() {
        DeviceFixture f;
        f.open();
        f.pedal().setGarbage("7;\r\n");
        f.comm.SendHexMessage(QStringLiteral("0200"), true);
        // A non-digit inside a value makes the read throw ConversionError rather than return an
        // outcome.
        try {
            f.comm.ReadDeviceValues(ReadPacing::TenMsSteps);
            QFAIL("decoded");
        } catch (const ConversionError& e) {
            QCOMPARE(e.text(), QStringLiteral("'7B' is not a valid integer value"));
        }
    }

    void eepromListingNumbersFromTheStartAddress() {
        DeviceFixture f;
        f.open();
        f.pedal().setGarbage(oneDigitValues(10));
        // Listing lines are numbered from the start address and stop at the end address, so only
        // four of the ten values are listed; mid(2) skips the two count lines.
        f.comm.setEepromListing(std::pair{16380, 16383});
        f.comm.SendHexMessage(QStringLiteral("0C5000003FFF"), true);
        f.comm.ReadDeviceValues(ReadPacing::TenMsSteps);
        QCOMPARE(f.recorder.lines.mid(2),
                 (QStringList{"16380:    00", "16381:    01", "16382:    02", "16383:    03"}));
        f.recorder.lines.clear();
        f.comm.setEepromListing(std::pair{10, 9});
        f.comm.SendHexMessage(QStringLiteral("0C5000003FFF"), true);
        f.comm.ReadDeviceValues(ReadPacing::TenMsSteps);
        // The first two log lines are the count lines.
        QCOMPARE(f.recorder.lines.size(), 2); // an end below the start lists nothing
    }

    void bootloaderReplyIsTheFirstByte() {
        DeviceFixture f;
        // The pedal must enter the bootloader before the port opens.
        f.pedal().enterBootloader();
        f.open();
        f.comm.SendHexMessage(QStringLiteral("7F"), false);
        WaitOutcome outcome{};
        // The reply is the first byte received as upper-case hex text, and the log counts only
        // that one byte.
        QCOMPARE(f.comm.ReadBootloaderReply(Communication::DefaultLimit, &outcome),
                 QStringLiteral("79"));
        QCOMPARE(outcome, WaitOutcome::Answered);
        QCOMPARE(f.recorder.lines, QStringList{"num of bytes received: 1"});
        // A second message gives a different first byte, read with the default arguments.
        f.comm.SendHexMessage(QStringLiteral("0001"), false); // a bad complement
        QCOMPARE(f.comm.ReadBootloaderReply(), QStringLiteral("1F"));
    }

    // A factor of 0 shrinks the pauses to nothing: a 2000 ms sleep plus a byte pause finish within
    // 500 ms. At 1.0, a 40 ms sleep takes at least 40 ms.
    void pacerScalesThePauses() {
        QElapsedTimer clock;
        clock.start();
        Pacer(0.0).sleepMs(2000);
        Pacer(0.0).bytePause();
        QVERIFY(clock.elapsed() < 500);
        clock.restart();
        Pacer(1.0).sleepMs(40);
        QVERIFY(clock.elapsed() >= 40);
    }

    // A silent bootloader with an 80 ms limit gives an empty string and sets the outcome to
    // TimedOut.
    void bootloaderSilenceTimesOut() {
        DeviceFixture f;
        f.pedal().enterBootloader();
        f.pedal().setSilent(true);
        f.open();
        f.comm.SendHexMessage(QStringLiteral("7F"), false);
        WaitOutcome outcome{};
        QCOMPARE(f.comm.ReadBootloaderReply(80, &outcome), QString());
        QCOMPARE(outcome, WaitOutcome::TimedOut);
    }
};

// The main creates a QCoreApplication without widgets, which gives the timer in
// waitRunsPendingEvents an event loop to fire in.
QTEST_GUILESS_MAIN(TestCommunication)
#include "test_communication.moc"
