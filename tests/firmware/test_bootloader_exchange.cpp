/*
 * Tests the firmware upgrade's exchange with a simulated pedal bootloader, byte by byte. Each test
 * builds an UpgradeFixture, whose pacer hooks note every pause into the simulated wire. The
 * recorded wire therefore interleaves writes, reads, purges and pauses in the order they happened.
 * Tests compare that wire, the log lines with their scroll flags, and the dialog messages against
 * lists they build themselves. The cases cover image splitting, the greeting, the full
 * erase/write/marker/Go sequence, a stop at each step, images refused before sending, optional
 * read-back verification and the real pacer's timing.
 */
#include "LogRecorder.h"
#include "RecordingPacer.h"
#include "ScriptedDialogs.h"
#include "SimD2xx.h"
#include "app/DiagnosticLog.h"
#include "device/PedalLink.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareUpgrade.h"

#include <QElapsedTimer>
#include <QTest>
#include <ctime>

namespace {

// The upgrade against the simulated pedal's bootloader, its port open, with
// pauses and byte pauses scaled to nothing but entered in the wire, and short
// reply limits.
struct UpgradeFixture {
    // Members are built in declaration order, so the simulated device, dialogs, log and pacer
    // exist before the link that takes them, and the link before the upgrade.
    SimD2xx sim{SimulatedPedal::Mode::Bootloader};
    ScriptedDialogs dialogs;
    DiagnosticLog log;
    // Captures each line that reaches the log, as recorder.lines, together with whether it
    // scrolled the view, as recorder.scrolls.
    LogRecorder recorder{log};
    RecordingPacer pacer;
    PedalLink link{sim, dialogs, log, pacer};
    FirmwareUpgrade upgrade{link};

    UpgradeFixture() {
        // Each pause becomes a "pause N" wire entry, so a test can see exactly which write or
        // reply a pause sits between.
        pacer.onPause = [this](int ms) { sim.note(QStringLiteral("pause %1").arg(ms)); };
        pacer.onBytePause = [this] { sim.note(QStringLiteral("byte pause")); };
        // A short reply limit keeps the silent-pedal cases quick; the "pause 100" entries seen in
        // the Go part of the wire come from this fixture, not from production values.
        link.comm().setAnswerTimeout(100);
        // The default erase limit is 60000 ms, as eraseWaitsLonger checks; 100 keeps a silent
        // erase from stalling the test.
        upgrade.exchange().setEraseLimitMs(100);
        link.unit().Open_USB_Device_By_Serial_Number(SimD2xx::DefaultSerial);
        // Drops whatever opening the port put on the wire, so tests see only the upgrade's own
        // traffic.
        sim.clearWire();
    }

    Bootloader& bootloader() { return sim.pedal().bootloader(); }
    // The bytes written, one entry per write, as two digits.
    QStringList writes() const {
        QStringList bytes;
        for (const QString& entry : sim.wire()) {
            if (entry.startsWith(QStringLiteral("write "))) {
                bytes << entry.mid(6);
            }
        }
        return bytes;
    }
};

// A deterministic byte pattern in which each 256-byte chunk is shifted by one, so a misplaced
// chunk shows up: with seed 1, byte 0 is 0x07, byte 1 is 0x14 and byte 256 is 0x08 rather than
// 0x07.
QByteArray pattern(int n, int seed = 1) {
    QByteArray data;
    for (int i = 0; i < n; ++i) {
        data += char((i * 13 + seed * 7 + i / 256) & 0xFF);
    }
    return data;
}

// Two uppercase hex digits per byte, the same form writes() produces, so the two can be compared
// directly.
QStringList hexBytes(const QByteArray& data) {
    QStringList bytes;
    for (const char c : data) {
        bytes << QString::fromLatin1(QByteArray(1, c).toHex().toUpper());
    }
    return bytes;
}

// XOR of a starting byte and every data byte, in the same hex form; for a chunk it starts from the
// N byte, e.g. 0x01 ^ 0xAA ^ 0xBB = 0x10.
QString xorOf(std::uint8_t first, const QByteArray& data) {
    for (const char c : data) {
        first ^= std::uint8_t(c);
    }
    return QString::fromLatin1(QByteArray(1, char(first)).toHex().toUpper());
}

// Where the pedal received a command: its byte and complement, each followed
// by the 1 ms pause (data bytes are followed by the byte pause).
QList<int> commandsAt(const QStringList& wire, const QString& command, const QString& complement) {
    QList<int> at;
    // Stops three short of the end so that all four entries are in range; each match records the
    // index of the command byte's write.
    for (int i = 0; i + 3 < wire.size(); ++i) {
        if (wire[i] == "write " + command && wire[i + 1] == "pause 1" &&
            wire[i + 2] == "write " + complement && wire[i + 3] == "pause 1") {
            at << i;
        }
    }
    return at;
}

// The box shown before Go; the Go failure rows expect it ahead of their own box.
const QString Closing = QStringLiteral("Firmware Upgrade Complete, device will now restart");
// Suffix of every box that reports a stop partway through the upgrade.
const QString Again = QStringLiteral(" Press \"Upgrade Firmware\" to start again.");

} // namespace

// QtTest runs each private slot as a test, and a slot named X_data supplies the rows that X
// fetches.
class TestBootloaderExchange : public QObject {
    Q_OBJECT
private slots:
    // The log's chunk count is the number of full 256-byte chunks and its last-chunk size is the
    // remainder. 53840 = 210 × 256 + 80 gives 211 chunks, the last of 80 bytes. With no remainder,
    // as in 512, the log says 0 but the last chunk is a full 256.
    void split_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<int>("chunks");
        QTest::addColumn<int>("lastSize");
        QTest::newRow("53,840 bytes")
            << 53840 << QStringList{"num of chunks: 210", "num of bytes last chunk: 80"} << 211
            << 80;
        QTest::newRow("512 bytes")
            << 512 << QStringList{"num of chunks: 2", "num of bytes last chunk: 0"} << 2 << 256;
    }
    void split() {
        QFETCH(int, size);
        QFETCH(QStringList, head);
        QFETCH(int, chunks);
        QFETCH(int, lastSize);
        DiagnosticLog log;
        LogRecorder recorder(log);
        const QByteArray image = pattern(size);
        // Splits the image without the pedal; only the log and the returned pieces are checked.
        const std::vector<QByteArray> cut = SplitImage(image, log);
        QCOMPARE(int(cut.size()), chunks);
        QByteArray joined;
        for (const QByteArray& c : cut) {
            joined += c;
        }
        // The pieces must rejoin to the exact image, so no byte is lost or repeated at a boundary.
        QCOMPARE(joined, image);
        QCOMPARE(cut.front().size(), 256);
        QCOMPARE(cut.back().size(), lastSize);
        QCOMPARE(recorder.lines.mid(0, 2), head);
        // Five lines a chunk; the last chunk's size line once more before it.
        QCOMPARE(recorder.lines.size(), 2 + 5 * chunks + 1);
        const int last = chunks - 1;
        // The final block starts with the repeated last-chunk size line, then the chunk's own
        // lines; only six entries remain, so mid returns six.
        QCOMPARE(
            recorder.lines.mid(2 + 5 * last, 7),
            (QStringList{head[1], QStringLiteral("chunk from string %1: ").arg(last),
                         QString::fromLatin1(cut.back().toHex().toUpper()),
                         QStringLiteral("chunk %1 size: %2").arg(last).arg(lastSize), "", ""}));
    }

    // Every line and its kind: the log follows these lines (true) or leaves
    // the view where it is (false).
    void splitLogLines() {
        DiagnosticLog log;
        LogRecorder recorder(log);
        const QByteArray image = pattern(300);
        SplitImage(image, log);
        // 300 bytes split into a full chunk and a 44-byte remainder.
        const QString first = QString::fromLatin1(image.left(256).toHex().toUpper());
        const QString second = QString::fromLatin1(image.mid(256).toHex().toUpper());
        QCOMPARE(recorder.lines,
                 (QStringList{"num of chunks: 1", "num of bytes last chunk: 44",
                              "chunk from string 0: ", first, "chunk 0 size: 256", "", "",
                              "num of bytes last chunk: 44", "chunk from string 1: ", second,
                              "chunk 1 size: 44", "", ""}));
        // The two head lines and each chunk's size line scroll, as does the repeated last-chunk
        // line. The chunk header, its hex dump and the two blank lines are added without
        // scrolling.
        QCOMPARE(recorder.scrolls, (QList<bool>{true, true, false, false, true, false, false, true,
                                                false, false, true, false, false}));
    }

    // What the greeting's reply means; the box only says whether it was ACK.
    void greeting_data() {
        // A row's pedal word selects how the simulated pedal misbehaves; an empty word leaves it
        // answering normally.
        QTest::addColumn<QString>("pedal");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("line");
        // 0x79 is the ACK byte and 0x1F the NOT ACK byte throughout these tests.
        QTest::newRow("ACK") << "" << int(UpgradeFailure::None) << "received Byte: 79";
        QTest::newRow("NACK") << "nack" << int(UpgradeFailure::NotAck) << "received Byte: 1F";
        QTest::newRow("another byte")
            << "garbage" << int(UpgradeFailure::UnexpectedReply) << "received Byte: 5A";
        // With no byte received, the line still appears but ends with nothing after the colon.
        QTest::newRow("silence") << "silent" << int(UpgradeFailure::NoReply) << "received Byte: ";
        QTest::newRow("unplugged")
            << "unplug" << int(UpgradeFailure::ReadFailed) << "received Byte: ";
    }
    void greeting() {
        QFETCH(QString, pedal);
        QFETCH(int, failure);
        QFETCH(QString, line);
        UpgradeFixture f;
        if (pedal == "nack") {
            f.bootloader().nackAt(Bootloader::Step::Greeting);
        } else if (pedal == "garbage") {
            f.sim.pedal().setGarbage("\x5A");
        } else if (pedal == "silent") {
            f.sim.pedal().setSilent(true);
        } else if (pedal == "unplug") {
            // Lets the greeting byte go out, then pulls the plug, so the failure comes on reading
            // the reply (ReadFailed), not on writing.
            f.sim.pedal().unplugAfterBytes(1);
        }
        const UpgradeResult result = f.upgrade.ConnectBootloader();
        QCOMPARE(result.step, UpgradeStep::Greeting);
        QCOMPARE(int(result.failure), failure);
        QCOMPARE(f.recorder.lines.last(), line);
        // The received-byte line is added directly and leaves the view where it is.
        QCOMPARE(f.recorder.scrolls.last(), false);
        QCOMPARE(f.dialogs.messages.last(),
                 failure == 0 ? QStringLiteral("Connection to bootloader succeeded, ready for "
                                               "firmware upgrade")
                              : QStringLiteral("Connection to bootloader failed"));
        // Whatever the reply, the greeting sends exactly one byte, 0x7F, and nothing after it.
        QCOMPARE(f.writes(), QStringList{"7F"});
    }

    // A two-byte image: every write, pause and read of the whole upgrade, in
    // order, and every log line with whether it scrolls the view.
    void wholeExchangeOfATinyImage() {
        UpgradeFixture f;
        // Boxes are noted into the wire too, so the test shows where the closing message falls
        // among the bytes.
        f.dialogs.onMessage = [&](const QString& text) { f.sim.note("box " + text); };
        // Upgrades a two-byte image with version 6; every entry the wire should hold is listed
        // below.
        const UpgradeResult result = f.upgrade.upgrade(QByteArray::fromHex("AABB"), 6);
        QVERIFY(result.completed());
        // An ACK appears on the wire as a one-byte read, an empty read and a purge.
        const QStringList reply{"read 1", "read 0", "purge 1"};
        QStringList expected;
        // The upgrade starts with a purge. Then comes the erase command 0x43 with its complement
        // 0xBC (0x43 ^ 0xFF), and then FF and 00, each byte followed by a 1 ms pause. Before each
        // reply there is a 20 ms pause.
        expected << "purge 1"
                 << "pause 1"
                 << "write 43"
                 << "pause 1"
                 << "write BC"
                 << "pause 20" << reply << "pause 1"
                 << "write FF"
                 << "pause 1"
                 << "write 00"
                 << "pause 20" << reply;
        // A write command is 0x31 and its complement 0xCE, followed by four address bytes and
        // their XOR. For 08000000 the XOR is 08; for 0801FC00 it is 08 ^ 01 ^ FC ^ 00 = F5.
        const auto writeCommand = [&](const QStringList& address) {
            expected << "write 31"
                     << "pause 1"
                     << "write CE"
                     << "pause 1"
                     << "pause 20" << reply;
            for (const QString& a : address) {
                expected << "write " + a << "pause 1";
            }
            expected << "pause 20" << reply;
        };
        writeCommand({"08", "00", "00", "00", "08"});
        // Each data byte is followed by the byte pause.
        expected << "write 01"
                 << "pause 1"
                 << "write AA"
                 << "byte pause"
                 << "write BB"
                 << "byte pause"
                 << "write 10"
                 << "pause 1" << reply;
        // The version marker goes to 0801FC00 as eight bytes: N byte 07, seven zeros and the
        // version, then the checksum 07 ^ 06 = 01.
        writeCommand({"08", "01", "FC", "00", "F5"});
        for (const char* b : {"07", "00", "00", "00", "00", "00", "00", "00", "06", "01"}) {
            expected << "write " + QString(b) << "pause 1";
        }
        // After the marker's ACK come the 2000 ms pause and the closing box. Go follows as 0x21
        // with complement 0xDE and the start address 08000000 with checksum 08.
        expected << "pause 20" << reply << "pause 2000"
                 << "box " + Closing;
        expected << "write 21"
                 << "pause 1"
                 << "write DE"
                 << "pause 1"
                 << "pause 100" << reply;
        for (const char* b : {"08", "00", "00", "00", "08"}) {
            expected << "write " + QString(b) << "pause 1";
        }
        expected << "pause 100" << reply;
        QCOMPARE(f.sim.wire(), expected);
        // One byte pause per data byte, and the 2000 ms pause is the only one among livePauses.
        QCOMPARE(f.pacer.bytePauses, 2);
        QCOMPARE(f.pacer.livePauses, QList<int>{2000});

        // Lines through the log scroll the view; the lines added directly
        // leave it where it is.
        QStringList lines;
        QList<bool> scrolls;
        // Helpers that append expected lines along with the scroll flag each kind of line should
        // carry.
        const auto logged = [&](const QStringList& texts) {
            lines << texts;
            scrolls << QList<bool>(texts.size(), true);
        };
        const auto direct = [&](const QStringList& texts) {
            lines << texts;
            scrolls << QList<bool>(texts.size(), false);
        };
        // A reply logs its byte count through the log; the received byte and ACK lines are added
        // directly.
        const auto ack = [&] {
            logged({"num of bytes received: 1"});
            direct({"received: 79", "ACK"});
        };
        // For two bytes the log reports zero full chunks and a remainder of 2, and that remainder
        // line appears a second time.
        logged({"num of chunks: 0", "num of bytes last chunk: 2", "num of bytes last chunk: 2"});
        direct({"chunk from string 0: ", "AABB"});
        logged({"chunk 0 size: 2"});
        direct({"", ""});
        direct({"Start Erase Command"});
        ack();
        ack();
        direct({"Start Write Command", ""});
        const auto writeLines = [&](const QString& address, const QString& checksum) {
            logged({"SEND WRITE COMMAND"});
            ack();
            logged({"SEND ADDRESS + CHECKSUM", "Address: " + address,
                    "address checksum: " + checksum});
            ack();
        };
        writeLines("08000000", "08");
        logged(
            {"SEND N BYTE + DATA + CHECKSUM", "N_byte: 01", "chunk size: 2", "data checksum: 10"});
        ack();
        logged({""});
        writeLines("0801FC00", "F5");
        ack();
        logged({"", "SEND GO COMMAND"});
        ack();
        logged({"SEND ADDRESS + CHECKSUM", "Address: 08000000", "address checksum: 08"});
        ack();
        QCOMPARE(f.recorder.lines, lines);
        QCOMPARE(f.recorder.scrolls, scrolls);
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
    }

    void firstAndLastChunkOf53840Bytes() {
        UpgradeFixture f;
        const QByteArray image = pattern(53840);
        QVERIFY(f.upgrade.upgrade(image, 5).completed());
        const QStringList w = f.writes();
        // 4 erase bytes, then 265 bytes a full chunk.
        const QByteArray first = image.left(256);
        // A full chunk's 265 bytes are the command pair, five address bytes, the N byte FF, 256
        // data bytes and one checksum, so its checksum is at 12 + 256 = 268.
        QCOMPARE(w.mid(4, 8), (QStringList{"31", "CE", "08", "00", "00", "00", "08", "FF"}));
        QCOMPARE(w.mid(12, 256), hexBytes(first));
        QCOMPARE(w[268], xorOf(0xFF, first));
        // 210 full chunks follow the four erase bytes, so the last chunk's command sits at 4 + 210
        // × 265 = 55654.
        const int lastAt = 4 + 210 * 265;
        const QByteArray last = image.mid(210 * 256);
        QCOMPARE(last.size(), 80);
        // The last chunk's address is 0x08000000 + 210 × 256 = 0x0800D200, with checksum 08 ^ 00 ^
        // D2 ^ 00 = DA, and N = 80 − 1 = 0x4F.
        QCOMPARE(w.mid(lastAt, 8), (QStringList{"31", "CE", "08", "00", "D2", "00", "DA", "4F"}));
        QCOMPARE(w.mid(lastAt + 8, 80), hexBytes(last));
        QCOMPARE(w[lastAt + 88], xorOf(0x4F, last));
        // Then the marker and Go, and nothing else.
        QCOMPARE(w.size(), lastAt + 89 + 17 + 7);
        // Every image byte is paced, 53840 in all.
        QCOMPARE(f.pacer.bytePauses, 53840);
    }

    void versionMarker_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("checksum");
        QTest::newRow("5") << 5 << "02";
        QTest::newRow("6") << 6 << "01";
        QTest::newRow("7") << 7 << "00";
    }
    void versionMarker() {
        QFETCH(int, version);
        QFETCH(QString, checksum);
        UpgradeFixture f;
        QVERIFY(f.upgrade.upgrade(pattern(16), version).completed());
        const QStringList w = f.writes();
        const QString v = QStringLiteral("0%1").arg(version);
        // The marker's 17 bytes are the command pair, five address bytes, the N byte, eight data
        // bytes and a checksum, and they sit just before Go's seven. The checksum is 07 ^ version:
        // 02, 01 and 00 for versions 5, 6 and 7.
        QCOMPARE(w.mid(w.size() - 7 - 17, 17),
                 (QStringList{"31", "CE", "08", "01", "FC", "00", "F5", "07", "00", "00", "00",
                              "00", "00", "00", "00", v, checksum}));
        // Flash offset 0x1FC00 corresponds to address 0x0801FC00. The ninth byte stays 0xFF,
        // untouched past the eight marker bytes.
        QCOMPARE(f.bootloader().flash().mid(0x1FC00, 9),
                 QByteArray(7, '\0') + char(version) + '\xFF');
    }

    void fullUpgradeOfABuiltInImage() {
        UpgradeFixture f;
        QList<QPair<int, int>> progress;
        connect(&f.upgrade, &FirmwareUpgrade::progressChanged, [&](int position, int maximum) {
            progress.append({position, maximum});
        });
        // Selecting by name sets the version that upgradeSelected later writes into the marker.
        f.upgrade.FirmwareSelect(QStringLiteral("Firmware_7"));
        QCOMPARE(f.upgrade.SelectedImageVersion, 7);
        QVERIFY(f.upgrade.upgradeSelected().completed());
        QFile file(QStringLiteral(":/tarnwick/FIRMWARE_7"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray image = file.readAll();
        // 53700 bytes = 209 × 256 + 196, so 210 chunks, which matches the 210 progress signals
        // from (0, 210) to (209, 210).
        QCOMPARE(image.size(), 53700);
        QVERIFY(f.recorder.lines.contains("Firmware num of bytes: 53700"));
        const QByteArray& flash = f.bootloader().flash();
        QCOMPARE(flash.left(53700), image);
        // Everything between the image's end and the marker stays erased to 0xFF.
        QCOMPARE(flash.mid(53700, 0x1FC00 - 53700), QByteArray(0x1FC00 - 53700, '\xFF'));
        // Eight marker bytes plus 1016 erased bytes make 1024 from 0x1FC00, so the simulated flash
        // ends at 0x20000.
        QCOMPARE(flash.mid(0x1FC00), QByteArray(7, '\0') + '\x07' + QByteArray(1016, '\xFF'));
        QCOMPARE(f.bootloader().eraseCount(), 1);
        // Go started the new firmware, which reports the marker's version.
        QCOMPARE(f.sim.pedal().mode(), SimulatedPedal::Mode::Firmware);
        QCOMPARE(f.sim.pedal().settings().firmwareVersion, std::uint8_t(7));
        QCOMPARE(progress.size(), 210);
        QCOMPARE(progress.front(), qMakePair(0, 210));
        QCOMPARE(progress.back(), qMakePair(209, 210));
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
    }

    // A three-chunk image of 256, 256 and 88 bytes: 4 erase bytes, 265, 265
    // and 97 chunk bytes, 17 marker bytes, 7 Go bytes.
    void stops_data() {
        // A row's fault string names a misbehaviour, a bootloader step and which occurrence of it
        // fails. Occurrences count across the whole upgrade: command 1 is the erase, commands 2 to
        // 4 are the chunks, 5 is the marker and 6 is Go.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("written");
        QTest::addColumn<QStringList>("boxes");
        const auto row = [](const char* name, const QString& fault, UpgradeStep step,
                            UpgradeFailure failure, int written, const QStringList& boxes) {
            QTest::newRow(name) << fault << int(step) << int(failure) << written << boxes;
        };
        const QString erase = "Firmware upgrade stopped at the erase: ";
        const QString marker = "Firmware upgrade stopped at the version marker: ";
        const QString go = "Firmware upgrade stopped at the Go command: ";
        const QString nack = "the bootloader answered NOT ACK.";
        const QString silent = "the pedal did not answer.";
        const QString unwritten = "a byte could not be written to the pedal.";
        const QString writeBox = "FT_Write - General IO error...";
        // The first command fails, so only 43 and BC have gone out.
        row("erase command NACK", "nack command 1", UpgradeStep::Erase, UpgradeFailure::NotAck, 2,
            {erase + nack + Again});
        // The erase's FF 00 are sent and the reply to them never comes.
        row("global erase silent", "silence erase 1", UpgradeStep::Erase, UpgradeFailure::NoReply,
            4, {erase + silent + Again});
        row("erase answered 5A", "garbage", UpgradeStep::Erase, UpgradeFailure::UnexpectedReply, 2,
            {erase + "the bootloader answered 5A instead of ACK." + Again});
        // After one byte the plug is pulled, so the second byte fails to write and the box from
        // the write call comes first.
        row("unplugged in the erase", "unplug 1", UpgradeStep::Erase, UpgradeFailure::WriteFailed,
            1, {writeBox, erase + unwritten + Again});
        row("unplugged before a reply", "unplug 2", UpgradeStep::Erase, UpgradeFailure::ReadFailed,
            2,
            {"FT_GetQueueStatus - General IO error...",
             erase + "the pedal's answer could not be read." + Again});
        // Address 2 is the second chunk's: 269 bytes for the erase and chunk 1, plus the 7 command
        // and address bytes.
        row("chunk address NACK", "nack address 2", UpgradeStep::WriteChunk, UpgradeFailure::NotAck,
            4 + 265 + 7,
            {"Firmware upgrade stopped at chunk 2 of 3 (address 08000100): " + nack + Again});
        // All three chunks are sent, 4 + 265 + 265 + 97 = 631 bytes, before the third chunk's data
        // gets no reply.
        row("chunk data silent", "silence data 3", UpgradeStep::WriteChunk, UpgradeFailure::NoReply,
            4 + 265 + 265 + 97,
            {"Firmware upgrade stopped at chunk 3 of 3 (address 08000200): " + silent + Again});
        // 377 − 269 = 108 bytes into the second chunk.
        row("unplugged mid-chunk", "unplug 377", UpgradeStep::WriteChunk,
            UpgradeFailure::WriteFailed, 377,
            {writeBox,
             "Firmware upgrade stopped at chunk 2 of 3 (address 08000100): " + unwritten + Again});
        // The fourth data block is the marker's, so 631 + 17 = 648 bytes were written.
        row("marker NACK", "nack data 4", UpgradeStep::VersionMarker, UpgradeFailure::NotAck, 648,
            {marker + nack + Again});
        // The fifth command is the marker's, 631 + 2 = 633.
        row("marker command silent", "silence command 5", UpgradeStep::VersionMarker,
            UpgradeFailure::NoReply, 633, {marker + silent + Again});
        row("unplugged in the marker", "unplug 642", UpgradeStep::VersionMarker,
            UpgradeFailure::WriteFailed, 642, {writeBox, marker + unwritten + Again});
        // Go follows the closing message.
        row("Go NACK", "nack command 6", UpgradeStep::Go, UpgradeFailure::NotAck, 650,
            {Closing, go + nack + Again});
        // Addresses 1 to 3 are the chunks', 4 is the marker's and 5 is Go's: 648 + 7 = 655.
        row("Go address silent", "silence address 5", UpgradeStep::Go, UpgradeFailure::NoReply, 655,
            {Closing, go + silent + Again});
        // 648 marker-inclusive bytes plus three of Go's.
        row("unplugged in Go", "unplug 651", UpgradeStep::Go, UpgradeFailure::WriteFailed, 651,
            {Closing, writeBox, go + unwritten + Again});
    }
    void stops() {
        QFETCH(QString, fault);
        QFETCH(int, step);
        QFETCH(int, failure);
        QFETCH(int, written);
        QFETCH(QStringList, boxes);
        UpgradeFixture f;
        // The fault string splits into a misbehaviour, a step name and an occurrence; "garbage"
        // carries no step or count, so it is handled before words[1] is read.
        const QStringList words = fault.split(' ');
        const QMap<QString, Bootloader::Step> steps{{"command", Bootloader::Step::Command},
                                                    {"address", Bootloader::Step::Address},
                                                    {"data", Bootloader::Step::Data},
                                                    {"erase", Bootloader::Step::Erase}};
        if (words[0] == "unplug") {
            f.sim.pedal().unplugAfterBytes(words[1].toInt());
        } else if (words[0] == "garbage") {
            f.sim.pedal().setGarbage("\x5A");
        } else {
            f.bootloader().failAt(steps.value(words[1]), words[2].toInt(),
                                  words[0] == "nack" ? Bootloader::Fault::Nack
                                                     : Bootloader::Fault::Silence);
        }
        // 600 bytes give the three-chunk image described above, with version 7.
        const UpgradeResult result = f.upgrade.upgrade(pattern(600), 7);
        QCOMPARE(int(result.step), step);
        QCOMPARE(int(result.failure), failure);
        // Nothing more went out after the step that failed.
        QCOMPARE(f.writes().size(), written);
        QCOMPARE(f.dialogs.messages, boxes);
        // A NOT ACK always ends with the received-byte line and the NOT ACK line, neither of which
        // scrolls.
        if (result.failure == UpgradeFailure::NotAck) {
            QCOMPARE(f.recorder.lines.mid(f.recorder.lines.size() - 2),
                     (QStringList{"received: 1F", "NOT ACK"}));
            QCOMPARE(f.recorder.scrolls.mid(f.recorder.scrolls.size() - 2),
                     (QList<bool>{false, false}));
        }
        // The pedal is free again.
        QVERIFY(!f.link.refuseWhileWaiting());
    }

    void imagesRefusedBeforeAnythingIsSent_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("box");
        const QString tooLarge = "Firmware upgrade stopped before sending anything: the image of "
                                 "%1 bytes would reach the version marker (at most 130048 bytes "
                                 "fit). Nothing was sent to the pedal.";
        // An empty image is refused with its own message and never reaches the wire.
        QTest::newRow("empty") << 0
                               << "Firmware upgrade stopped before sending anything: the image "
                                  "is empty. Nothing was sent to the pedal.";
        // 130048 = 0x1FC00 bytes fit below the marker; one more would overlap it.
        QTest::newRow("one byte into the marker") << 130049 << tooLarge.arg(130049);
        // 131073 is one byte over 512 full chunks (512 × 256 = 131072).
        QTest::newRow("more than 512 chunks") << 131073 << tooLarge.arg(131073);
    }
    void imagesRefusedBeforeAnythingIsSent() {
        QFETCH(int, size);
        QFETCH(QString, box);
        UpgradeFixture f;
        const UpgradeResult result = f.upgrade.upgrade(pattern(size), 7);
        QCOMPARE(result.step, UpgradeStep::Split);
        // The check comes first: nothing on the wire and no log lines at all.
        QVERIFY(f.sim.wire().isEmpty());
        QVERIFY(f.recorder.lines.isEmpty());
        QCOMPARE(f.dialogs.messages, QStringList{box});
    }

    void largestImageIsSent() {
        UpgradeFixture f;
        // A NOT ACK at the erase command ends the run right after the size check, so the test
        // shows the largest image passes that check.
        f.bootloader().nackAt(Bootloader::Step::Command);
        const UpgradeResult result = f.upgrade.upgrade(pattern(130048), 7);
        QCOMPARE(result.step, UpgradeStep::Erase);
        // Only the erase command pair went out, proving the size check let the image through.
        QCOMPARE(f.writes(), (QStringList{"43", "BC"}));
    }

    void missingImage() {
        UpgradeFixture f;
        // No image exists under this name, so loading fails before anything is sent.
        f.upgrade.FirmwareSelect(QStringLiteral("Firmware_9"));
        const UpgradeResult result = f.upgrade.upgradeSelected();
        QCOMPARE(result.step, UpgradeStep::Load);
        QCOMPARE(f.dialogs.messages, QStringList{"Firmware upgrade stopped loading the image "
                                                 "Firmware_9: there is no such image. Nothing was "
                                                 "sent to the pedal."});
        QVERIFY(f.sim.wire().isEmpty());
    }

    // A reply that came before the upgrade is not taken for the erase's.
    void staleReplyIsDropped() {
        UpgradeFixture f;
        // One byte is left waiting for the host before the upgrade begins.
        f.sim.pedal().receive(QByteArray::fromHex("0100"));
        QCOMPARE(f.sim.pedal().available(), 1);
        QVERIFY(f.upgrade.upgrade(pattern(16), 7).completed());
    }

    void startsAgainFromTheErase() {
        UpgradeFixture f;
        // The second data block is refused, so the first upgrade stops at the chunk with index 1.
        f.bootloader().nackAt(Bootloader::Step::Data, 2);
        const QByteArray image = pattern(1000);
        QCOMPARE(f.upgrade.upgrade(image, 6).chunk, 1);
        f.sim.clearWire();
        QVERIFY(f.upgrade.upgrade(image, 6).completed());
        // The second attempt begins with the full erase again rather than resuming at the failed
        // chunk.
        QCOMPARE(f.writes().mid(0, 4), (QStringList{"43", "BC", "FF", "00"}));
        QCOMPARE(f.bootloader().eraseCount(), 2);
        QCOMPARE(f.bootloader().flash().left(1000), image);
        QCOMPARE(f.dialogs.messages.last(), Closing);
    }

    // The global erase happens before its reply: its wait is far longer
    // than that of any other reply.
    void eraseWaitsLonger() {
        UpgradeFixture f;
        // A fresh upgrade on the same link reports the default erase limit of 60000 ms.
        QCOMPARE(FirmwareUpgrade(f.link).exchange().eraseLimitMs(), 60000);
        f.upgrade.exchange().setEraseLimitMs(2000);
        // From the global erase's second byte on, every reply takes 300 ms:
        // the erase's is still in time, the next command's is not.
        f.pacer.onPause = [&](int) {
            if (f.pacer.pauses.size() == 4) {
                // From then on replies take 300 ms, beyond the 100 ms reply limit but within the
                // 2000 ms erase limit.
                f.sim.pedal().setAnswerDelay(300);
            }
        };
        const UpgradeResult result = f.upgrade.upgrade(pattern(16), 7);
        QCOMPARE(result.step, UpgradeStep::WriteChunk);
        QCOMPARE(result.failure, UpgradeFailure::NoReply);
        // The erase succeeds, and the first write command's reply is too late, so the run stops
        // after 31 CE.
        QCOMPARE(f.writes(), (QStringList{"43", "BC", "FF", "00", "31", "CE"}));
    }

    // With the read-back asked for, the marker's ACK is followed by a Read
    // Memory of every block written, in the same sizes and at the same
    // addresses, and only then by the long pause, the closing message and
    // Go; everything before and after is the upgrade without it.
    void readBackOfASmallImage() {
        const QByteArray image = pattern(300);
        // A run without read-back provides the wire that the read-back run must match outside the
        // inserted part.
        UpgradeFixture plain;
        plain.dialogs.onMessage = [&](const QString& text) { plain.sim.note("box " + text); };
        QVERIFY(plain.upgrade.upgrade(image, 6).completed());
        UpgradeFixture f;
        // Read-back is off until it is asked for.
        QVERIFY(!f.upgrade.verify());
        f.upgrade.setVerify(true);
        f.dialogs.onMessage = [&](const QString& text) { f.sim.note("box " + text); };
        QList<QPair<int, int>> progress;
        connect(&f.upgrade, &FirmwareUpgrade::readBackProgressChanged,
                [&](int position, int maximum) {
                    progress.append({position, maximum});
                });
        QVERIFY(f.upgrade.upgrade(image, 6).completed());

        const QStringList reply{"read 1", "read 0", "purge 1"};
        QStringList readBack;
        // A read block is the command 0x11 with its complement 0xEE, then the address and its XOR,
        // then the byte count minus one and its complement. The reply read is one ACK byte plus
        // the data.
        const auto block = [&](const QStringList& address, const QString& count,
                               const QString& complement, int answer) {
            readBack << "write 11"
                     << "pause 1"
                     << "write EE"
                     << "pause 1"
                     << "pause 20" << reply;
            for (const QString& a : address) {
                readBack << "write " + a << "pause 1";
            }
            readBack << "pause 20" << reply;
            readBack << "write " + count << "pause 1"
                     << "write " + complement << "pause 1"
                     << "pause 20" << QStringLiteral("read %1").arg(answer) << "purge 1";
        };
        // 256 bytes: count FF, complement 00, 257 read.
        block({"08", "00", "00", "00", "08"}, "FF", "00", 257);
        // The 44-byte remainder at 08000100 (checksum 09): count 2B, complement D4, 45 read.
        block({"08", "00", "01", "00", "09"}, "2B", "D4", 45);
        // The 8-byte marker: count 07, complement F8, 9 read.
        block({"08", "01", "FC", "00", "F5"}, "07", "F8", 9);

        const QStringList& before = plain.sim.wire();
        const int pauseAt = int(before.indexOf("pause 2000"));
        // The marker's checksum, its pause and its ACK come just before.
        QCOMPARE(before.mid(pauseAt - 6, 6),
                 (QStringList{"write 01", "pause 1", "pause 20", "read 1", "read 0", "purge 1"}));
        // The read-back blocks are inserted at the long pause, and every entry before and after is
        // identical to the plain run's.
        QCOMPARE(f.sim.wire(), before.mid(0, pauseAt) + readBack + before.mid(pauseAt));
        QCOMPARE(f.sim.wire().mid(pauseAt + readBack.size(), 3),
                 (QStringList{"pause 2000", "box " + Closing, "write 21"}));
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
        // One progress signal per block, 0 to 2 out of 3.
        QCOMPARE(progress, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
        QCOMPARE(f.sim.pedal().mode(), SimulatedPedal::Mode::Firmware);

        // The lines of the first block.
        const int from = int(f.recorder.lines.indexOf("READ BACK AND COMPARE"));
        QVERIFY(from > 0);
        QCOMPARE(
            f.recorder.lines.mid(from, 16),
            (QStringList{"READ BACK AND COMPARE", "SEND READ COMMAND", "num of bytes received: 1",
                         "received: 79", "ACK", "SEND ADDRESS + CHECKSUM", "Address: 08000000",
                         "address checksum: 08", "num of bytes received: 1", "received: 79", "ACK",
                         "N_byte: FF", "num of bytes received: 257", "received: 79", "ACK", ""}));
        // Headers and byte counts scroll; the received byte and ACK lines do not.
        QCOMPARE(f.recorder.scrolls.mid(from, 16),
                 (QList<bool>{true, true, true, false, false, true, true, true, true, false, false,
                              true, true, false, false, true}));
    }

    // The choice can be taken back: the next upgrade is the one without it.
    void readBackOnThenOff() {
        const QByteArray image = pattern(300);
        UpgradeFixture plain;
        QVERIFY(plain.upgrade.upgrade(image, 7).completed());
        UpgradeFixture f;
        // Alternates on and off on one fixture, so a leftover setting would show in the next run.
        for (const bool verify : {true, false, true, false}) {
            f.sim.clearWire();
            f.upgrade.setVerify(verify);
            // Go leaves the simulated pedal in its firmware, so it is put back in its bootloader
            // before each run.
            f.sim.pedal().restartIn(SimulatedPedal::Mode::Bootloader);
            QVERIFY(f.upgrade.upgrade(image, 7).completed());
            // Three read commands (two chunks and the marker) when on, none when off.
            QCOMPARE(commandsAt(f.sim.wire(), "11", "EE").size(), verify ? 3 : 0);
            if (!verify) {
                // With read-back off, the wire must match a fixture that never had it on.
                QCOMPARE(f.sim.wire(), plain.sim.wire());
            }
        }
    }

    // One byte read back wrong stops the upgrade before Go with the byte's
    // address; the next upgrade starts again from the erase and completes.
    void readBackMismatch_data() {
        QTest::addColumn<quint32>("address");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        // In each row, the byte read back is the bitwise complement of the one written: 0x48 and
        // 0xB7, 0x37 and 0xC8, 0x06 and 0xF9.
        const QString box = "The flash differs from the image at 0x%1: read back 0x%2, written "
                            "0x%3. The pedal was not started; choose \"Upgrade Firmware\" to "
                            "write it again.";
        // Offset 5 of pattern(300) is (5 × 13 + 7) & 0xFF = 0x48; the answer column is the read
        // size of the failing block, 1 + 256.
        QTest::newRow("first chunk") << quint32(0x08000005) << int(UpgradeStep::ReadBackChunk)
                                     << 257 << box.arg("08000005", "B7", "48");
        // Offset 299 is the image's last byte, (3887 + 7 + 1) & 0xFF = 0x37, in the 44-byte block.
        QTest::newRow("last byte of the image")
            << quint32(0x0800012B) << int(UpgradeStep::ReadBackChunk) << 45
            << box.arg("0800012B", "C8", "37");
        // Offset 7 of the marker holds the version, 06 here.
        QTest::newRow("the marker's version")
            << quint32(0x0801FC07) << int(UpgradeStep::ReadBackMarker) << 9
            << box.arg("0801FC07", "F9", "06");
    }
    void readBackMismatch() {
        QFETCH(quint32, address);
        QFETCH(int, step);
        QFETCH(int, answer);
        QFETCH(QString, box);
        UpgradeFixture f;
        f.upgrade.setVerify(true);
        // Only the first read of this address is wrong, so the retry below reads it back
        // correctly.
        f.bootloader().misreadOnceAt(address);
        const QByteArray image = pattern(300);
        const UpgradeResult result = f.upgrade.upgrade(image, 6);
        QCOMPARE(int(result.step), step);
        QCOMPARE(result.failure, UpgradeFailure::Mismatch);
        QCOMPARE(result.address, address);
        QCOMPARE(f.dialogs.messages, QStringList{box});
        QVERIFY(f.recorder.lines.contains(box));
        // Nothing after the block's data: no other block, no Go.
        QCOMPARE(f.sim.wire().mid(f.sim.wire().size() - 3),
                 (QStringList{"pause 20", QStringLiteral("read %1").arg(answer), "purge 1"}));
        QVERIFY(commandsAt(f.sim.wire(), "21", "DE").isEmpty());
        QCOMPARE(f.sim.pedal().mode(), SimulatedPedal::Mode::Bootloader);
        // The 2000 ms pause before the closing message never ran.
        QVERIFY(f.pacer.livePauses.isEmpty());
        QVERIFY(!f.link.refuseWhileWaiting());

        f.sim.clearWire();
        f.dialogs.messages.clear();
        // The retry starts again from the erase and now reaches Go.
        QVERIFY(f.upgrade.upgrade(image, 6).completed());
        QCOMPARE(f.writes().mid(0, 4), (QStringList{"43", "BC", "FF", "00"}));
        QCOMPARE(f.writes().mid(f.writes().size() - 7, 2), (QStringList{"21", "DE"}));
        QCOMPARE(f.bootloader().eraseCount(), 2);
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
        QCOMPARE(f.sim.pedal().mode(), SimulatedPedal::Mode::Firmware);
    }

    // A bootloader that refuses Read Memory (its flash read protected) is
    // noted once, and the upgrade goes on to the closing message and Go.
    void readBackRefused() {
        UpgradeFixture f;
        f.upgrade.setVerify(true);
        // The bootloader answers NOT ACK to Read Memory.
        f.bootloader().setReadProtected(true);
        f.dialogs.onMessage = [&](const QString& text) { f.sim.note("box " + text); };
        const QByteArray image = pattern(300);
        QVERIFY(f.upgrade.upgrade(image, 6).completed());
        const QString refused = "The bootloader refused to read the flash back (read "
                                "protection); the upgrade goes on unchecked.";
        // The refusal is logged once and scrolls, right after the NOT ACK of the first read
        // command.
        QCOMPARE(f.recorder.lines.count(refused), 1);
        const int at = int(f.recorder.lines.indexOf(refused));
        QCOMPARE(f.recorder.lines.mid(at - 4, 5),
                 (QStringList{"SEND READ COMMAND", "num of bytes received: 1", "received: 1F",
                              "NOT ACK", refused}));
        QCOMPARE(f.recorder.scrolls[at], true);
        const QStringList& wire = f.sim.wire();
        const QList<int> reads = commandsAt(wire, "11", "EE");
        QCOMPARE(reads.size(), 1);
        // After the refused read command, the run goes straight to the long pause, the closing box
        // and Go, and tries no other block.
        QCOMPARE(wire.mid(reads[0], 11),
                 (QStringList{"write 11", "pause 1", "write EE", "pause 1", "pause 20", "read 1",
                              "read 0", "purge 1", "pause 2000", "box " + Closing, "write 21"}));
        QCOMPARE(f.dialogs.messages, QStringList{Closing});
        QCOMPARE(f.bootloader().flash().left(300), image);
        QCOMPARE(f.sim.pedal().mode(), SimulatedPedal::Mode::Firmware);
    }

    // A later failure of the read-back stops the upgrade before Go like any
    // other step. 339 bytes precede the read-back (4 erase, 265 and 53
    // chunk, 17 marker); each block read sends 9.
    void readBackStops_data() {
        // Occurrences count across the run as in stops. Commands 1 to 4 are the erase, the two
        // chunks and the marker, so command 5 is the first read. Addresses 1 to 3 are written
        // ones, so address 4 is the first read's.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("written");
        QTest::addColumn<QStringList>("boxes");
        const QString first = "Firmware upgrade stopped reading back chunk 1 of 2 (address "
                              "08000000): ";
        const QString second = "Firmware upgrade stopped reading back chunk 2 of 2 (address "
                               "08000100): ";
        const QString marker = "Firmware upgrade stopped reading back the version marker "
                               "(address 0801FC00): ";
        const auto row = [](const char* name, const QString& fault, UpgradeStep step,
                            UpgradeFailure failure, int written, const QStringList& boxes) {
            QTest::newRow(name) << fault << int(step) << int(failure) << written << boxes;
        };
        // 339 + 2 = 341: the first read command's pair went out and got no reply.
        row("first read command silent", "silence command 5", UpgradeStep::ReadBackChunk,
            UpgradeFailure::NoReply, 341, {first + "the pedal did not answer." + Again});
        // A NOT ACK to a later read command is a failure (ReadRefused), unlike one on the first,
        // which readBackRefused treats as read protection.
        row("second read command NACK", "nack command 6", UpgradeStep::ReadBackChunk,
            UpgradeFailure::ReadRefused, 350,
            {second + "the bootloader refused to read the flash back." + Again});
        // 339 + 7 = 346: the first block's command and address.
        row("read address NACK", "nack address 4", UpgradeStep::ReadBackChunk,
            UpgradeFailure::NotAck, 346, {first + "the bootloader answered NOT ACK." + Again});
        // The second block's count: 339 + 9 + 9 = 357.
        row("read count NACK", "nack readcount 2", UpgradeStep::ReadBackChunk,
            UpgradeFailure::NotAck, 357, {second + "the bootloader answered NOT ACK." + Again});
        // The third block is the marker's, 339 + 27 = 366, so the step is ReadBackMarker.
        row("marker's data silent", "silence readcount 3", UpgradeStep::ReadBackMarker,
            UpgradeFailure::NoReply, 366, {marker + "the pedal did not answer." + Again});
        // Six bytes into the first read block: the command pair and four of the five address
        // bytes.
        row("unplugged in the read address", "unplug 345", UpgradeStep::ReadBackChunk,
            UpgradeFailure::WriteFailed, 345,
            {"FT_Write - General IO error...",
             first + "a byte could not be written to the pedal." + Again});
        // All nine bytes of the first block went out before its reply could not be read.
        row("unplugged before the data", "unplug 348", UpgradeStep::ReadBackChunk,
            UpgradeFailure::ReadFailed, 348,
            {"FT_GetQueueStatus - General IO error...",
             first + "the pedal's answer could not be read." + Again});
    }
    void readBackStops() {
        QFETCH(QString, fault);
        QFETCH(int, step);
        QFETCH(int, failure);
        QFETCH(int, written);
        QFETCH(QStringList, boxes);
        UpgradeFixture f;
        f.upgrade.setVerify(true);
        const QStringList words = fault.split(' ');
        // Only read-back steps are mapped here; every row names one of them.
        const QMap<QString, Bootloader::Step> steps{{"command", Bootloader::Step::Command},
                                                    {"address", Bootloader::Step::Address},
                                                    {"readcount", Bootloader::Step::ReadCount}};
        if (words[0] == "unplug") {
            f.sim.pedal().unplugAfterBytes(words[1].toInt());
        } else {
            f.bootloader().failAt(steps.value(words[1]), words[2].toInt(),
                                  words[0] == "nack" ? Bootloader::Fault::Nack
                                                     : Bootloader::Fault::Silence);
        }
        const UpgradeResult result = f.upgrade.upgrade(pattern(300), 7);
        QCOMPARE(int(result.step), step);
        QCOMPARE(int(result.failure), failure);
        QCOMPARE(f.writes().size(), written);
        // No stop in the read-back lets Go go out.
        QVERIFY(commandsAt(f.sim.wire(), "21", "DE").isEmpty());
        QCOMPARE(f.dialogs.messages, boxes);
        QVERIFY(f.pacer.livePauses.isEmpty());
        QVERIFY(!f.link.refuseWhileWaiting());
    }

    // The data may come in pieces: they are read whole within the reply
    // limit (100 ms here), and what has not come by then is named.
    void readBackInPieces_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<QStringList>("boxes");
        // 257 bytes (the ACK and 256 data bytes) arrive in six 50-byte pieces, 5 ms apart, well
        // within the 100 ms limit.
        QTest::newRow("six pieces") << 50 << 5 << QStringList{Closing};
        // The first 100-byte piece holds the ACK and 99 data bytes; the next comes 400 ms later,
        // past the limit, so only 99 of 256 came back.
        QTest::newRow("the rest too late")
            << 100 << 400
            << QStringList{"Firmware upgrade stopped reading back chunk 1 of 2 (address "
                           "08000000): only 99 of 256 bytes came back." +
                           Again};
    }
    void readBackInPieces() {
        QFETCH(int, size);
        QFETCH(int, gapMs);
        QFETCH(QStringList, boxes);
        UpgradeFixture f;
        f.upgrade.setVerify(true);
        f.sim.pedal().setPieces(size, gapMs);
        const UpgradeResult result = f.upgrade.upgrade(pattern(300), 7);
        QCOMPARE(f.dialogs.messages, boxes);
        // The run completes exactly when the only box is the closing one, and only then is Go
        // sent.
        QCOMPARE(result.completed(), boxes == QStringList{Closing});
        QCOMPARE(commandsAt(f.sim.wire(), "21", "DE").size(), result.completed() ? 1 : 0);
    }

    // Half a millisecond after each data byte. At full scale the pauses last
    // at least that long together, and not some milliseconds each.
    // A long pause lasts its length asleep: it does not spin a core.
    void longPauseSleeps() {
#ifdef Q_OS_UNIX
        // The real pacer, not the recording one, so the wait is actually slept.
        Pacer pacer;
        timespec start{};
        // Thread CPU time measured around the sleep shows whether the wait spun on the processor.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        QElapsedTimer wall;
        wall.start();
        pacer.sleepMs(300);
        const qint64 elapsed = wall.elapsed();
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        const double cpuMs =
            (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
        // The sleep lasts at least the requested 300 ms by the wall clock.
        QVERIFY(elapsed >= 300);
        // Busy time must stay under a quarter of the elapsed time.
        QVERIFY2(cpuMs < 0.25 * elapsed, qPrintable(QStringLiteral("%1 ms busy").arg(cpuMs)));
#else
        QSKIP("measures the thread's time with POSIX clocks");
#endif
    }

    void bytePauseLength() {
        // 500 µs per data byte.
        QCOMPARE(Pacer::BytePauseUs, 500);
        Pacer pacer;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 200; ++i) {
            pacer.bytePause();
        }
        const qint64 us = clock.nsecsElapsed() / 1000;
        // 200 × 500 µs sets a floor of 100000 µs; the one-second ceiling rules out pauses that
        // last milliseconds each.
        QVERIFY2(us >= 100000 && us < 1000000, qPrintable(QString::number(us)));
    }
};

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestBootloaderExchange)
#include "test_bootloader_exchange.moc"
