/*
 * Drives SimulatedPedal in bootloader mode through Host. Host frames each command the way the
 * bootloader checks it: a command byte with its complement, then addresses and data blocks closed
 * by an XOR checksum. It sends each frame one byte at a time. Every test starts from a fresh Host,
 * so the flash starts erased and no fault is armed.
 */
#include "SimulatedPedal.h"

#include <QTest>

namespace {

constexpr char Ack = 0x79;
constexpr char Nack = 0x1F;

// Appends the XOR of all bytes as a checksum. For address 0x08000000 the bytes 08 00 00 00 get 08,
// and an empty array gets 00.
QByteArray withXor(QByteArray bytes) {
    char x = 0;
    for (const char c : bytes) {
        x ^= c;
    }
    return bytes + x;
}

// Four address bytes, most significant first, then their XOR: five bytes in all.
QByteArray address(std::uint32_t a) {
    return withXor(QByteArray() + char(a >> 24) + char(a >> 16) + char(a >> 8) + char(a));
}

// 0x31 becomes 31 CE.
QByteArray command(std::uint8_t c) {
    return QByteArray() + char(c) + char(~c);
}

// A host speaking the bootloader protocol to the pedal, one byte per write
// as the editor does.
struct Host {
    SimulatedPedal pedal{SimulatedPedal::Mode::Bootloader};

    // Each byte goes in its own receive call, and the take afterwards collects every reply byte
    // queued, up to 1 MiB.
    QByteArray send(const QByteArray& bytes) {
        for (const char c : bytes) {
            pedal.receive(QByteArray(1, c));
        }
        return pedal.take(1 << 20);
    }
    // Sends the parts in turn and stops at the first reply that is not ACK.
    QByteArray exchange(const QList<QByteArray>& parts) {
        QByteArray replies;
        for (const auto& part : parts) {
            replies += send(part);
            // An empty reply stops the exchange just as a NACK does. After the last part the loop
            // ends anyway, so the data that follow a read's ACKs never stop it.
            if (replies.isEmpty() || replies.back() != Ack) {
                break;
            }
        }
        return replies;
    }
    QByteArray write(std::uint32_t at, const QByteArray& data) {
        // The count byte is the length minus one and the checksum covers count and data, so a
        // block holds 1 to 256 bytes. Success is three ACKs.
        return exchange({command(0x31), address(at), withXor(char(data.size() - 1) + data)});
    }
    QByteArray read(std::uint32_t at, int n) {
        // The count is checked by its complement, not a checksum: n = 4 gives 03 FC. Success is
        // three ACKs followed by the n bytes.
        const QByteArray count = QByteArray() + char(n - 1) + char(~(n - 1));
        return exchange({command(0x11), address(at), count});
    }
};

// Byte i is (i * 7 + 3) & 0xFF, so pattern(4) is 03 0A 11 18.
QByteArray pattern(int n) {
    QByteArray data;
    for (int i = 0; i < n; ++i) {
        data += char((i * 7 + 3) & 0xFF);
    }
    return data;
}

} // namespace

class TestBootloader : public QObject {
    Q_OBJECT
private slots:
    void greetingAndIdentity() {
        Host h;
        // Every reply opens with ACK. The Get reply must list 0x31, 0x43 and 0x21, the bytes the
        // other tests use for write, erase and Go.
        QCOMPARE(h.send("\x7F"), QByteArray(1, Ack));
        QCOMPARE(h.send(command(0x02)), QByteArray::fromHex("7901041079"));
        QCOMPARE(h.send(command(0x01)), QByteArray::fromHex("7931000079"));
        const QByteArray get = h.send(command(0x00));
        QCOMPARE(get.left(3), QByteArray::fromHex("790731"));
        QVERIFY(get.contains('\x31') && get.contains('\x43') && get.contains('\x21'));
        QCOMPARE(get.back(), Ack);
    }

    void writeVerifyGo() {
        Host h;
        h.send("\x7F");
        // FF 00 erases the whole flash once; the refusals show that FF 01 is refused.
        QCOMPARE(h.exchange({command(0x43), QByteArray::fromHex("ff00")}), QByteArray(2, Ack));
        QCOMPARE(h.pedal.bootloader().eraseCount(), 1);
        // 53700 bytes take 210 blocks of 256, and mid cuts the last block to 196.
        const QByteArray image = pattern(53700);
        for (int at = 0; at < image.size(); at += 256) {
            QCOMPARE(h.write(0x08000000 + at, image.mid(at, 256)), QByteArray(3, Ack));
        }
        // 0x0801FC00 lies just below 0x08020000, where the flash ends. After Go the pedal reports
        // version 6, the marker's last byte.
        const QByteArray marker = QByteArray(7, '\0') + char(6);
        QCOMPARE(h.write(0x0801FC00, marker), QByteArray(3, Ack));
        QByteArray back;
        for (int at = 0; at < image.size(); at += 256) {
            const int n = std::min(256, int(image.size()) - at);
            const QByteArray reply = h.read(0x08000000 + at, n);
            QCOMPARE(reply.left(3), QByteArray(3, Ack));
            back += reply.mid(3);
        }
        QCOMPARE(back, image);
        QCOMPARE(h.exchange({command(0x21), address(0x08000000)}), QByteArray(2, Ack));
        QCOMPARE(h.pedal.mode(), SimulatedPedal::Mode::Firmware);
        QCOMPARE(h.pedal.settings().firmwareVersion, std::uint8_t(6));
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("reply");
        // 30 is not the complement of 31, which is CE. The address checksum should be 08, not 00.
        // The data checksum should be 01 ^ AA ^ BB = 10. Two bytes at 0x0801FFFF reach 0x08020000.
        // Count 0F needs F0.
        QTest::newRow("bad complement") << QByteArray::fromHex("3130") << QByteArray(1, Nack);
        QTest::newRow("bad address checksum")
            << command(0x31) + QByteArray::fromHex("0800000000") << QByteArray() + Ack + Nack;
        QTest::newRow("address outside flash")
            << command(0x31) + address(0x08020000) << QByteArray() + Ack + Nack;
        QTest::newRow("bad data checksum")
            << command(0x31) + address(0x08000000) + QByteArray::fromHex("01aabb00")
            << QByteArray() + Ack + Ack + Nack;
        QTest::newRow("block past the end")
            << command(0x31) + address(0x0801FFFF) + withXor(QByteArray::fromHex("01aabb"))
            << QByteArray() + Ack + Ack + Nack;
        QTest::newRow("bad read count complement")
            << command(0x11) + address(0x08000000) + QByteArray::fromHex("0f0f")
            << QByteArray() + Ack + Ack + Nack;
        QTest::newRow("bad global erase")
            << command(0x43) + QByteArray::fromHex("ff01") << QByteArray() + Ack + Nack;
        QTest::newRow("go outside flash")
            << command(0x21) + address(0x20000000) << QByteArray() + Ack + Nack;
    }
    void refusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, reply);
        Host h;
        h.send("\x7F");
        QCOMPARE(h.send(bytes), reply);
        // A refused write leaves the flash erased, and the bootloader takes
        // the next command.
        QCOMPARE(h.pedal.bootloader().flash().left(2), QByteArray(2, '\xFF'));
        QCOMPARE(h.send(command(0x02)).front(), Ack);
    }

    void pageErase() {
        Host h;
        h.write(0x08000000, pattern(16));
        h.write(0x08000400, pattern(16));
        // Erasing the first page leaves the block at offset 0x400 intact, so that page spans at
        // most 0x400 bytes.
        QCOMPARE(h.exchange({command(0x43), withXor(QByteArray::fromHex("0000"))}),
                 QByteArray(2, Ack));
        QCOMPARE(h.pedal.bootloader().flash().left(16), QByteArray(16, '\xFF'));
        QCOMPARE(h.pedal.bootloader().flash().mid(0x400, 16), pattern(16));
    }

    void writingUnerasedFlashOnlyClearsBits() {
        Host h;
        // Writes only clear bits: F0 and then 0F leave F0 & 0F = 00.
        h.write(0x08000000, QByteArray::fromHex("f0"));
        h.write(0x08000000, QByteArray::fromHex("0f"));
        QCOMPARE(h.pedal.bootloader().flash().left(1), QByteArray::fromHex("00"));
    }

    void injectedNack_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<QByteArray>("replies");
        // A and N stand for ACK and NACK, and | separates the greeting from the two writes. The
        // Command row refuses the second write's command, and a refused greeting still lets both
        // writes through.
        QTest::newRow("greeting") << int(Bootloader::Step::Greeting) << 1
                                  << QByteArray("N|AAA|AAA");
        QTest::newRow("second command")
            << int(Bootloader::Step::Command) << 2 << QByteArray("A|AAA|N");
        QTest::newRow("address") << int(Bootloader::Step::Address) << 1 << QByteArray("A|AN|AAA");
        QTest::newRow("data") << int(Bootloader::Step::Data) << 2 << QByteArray("A|AAA|AAN");
    }
    void injectedNack() {
        QFETCH(int, step);
        QFETCH(int, occurrence);
        QFETCH(QByteArray, replies);
        Host h;
        h.pedal.bootloader().nackAt(Bootloader::Step(step), occurrence);
        QByteArray seen = h.send("\x7F");
        seen += "|" + h.write(0x08000000, pattern(4));
        seen += "|" + h.write(0x08000100, pattern(4));
        seen.replace(Ack, 'A');
        seen.replace(Nack, 'N');
        QCOMPARE(seen, replies);
    }

    // Read protection refuses Read Memory right after its command byte and
    // complement; the other commands are answered as before.
    void readProtection() {
        Host h;
        h.pedal.bootloader().setReadProtected(true);
        QCOMPARE(h.write(0x08000000, pattern(4)), QByteArray(3, Ack));
        // The NACK comes right after the command, so exchange never sends the address.
        QCOMPARE(h.read(0x08000000, 4), QByteArray(1, Nack));
        QCOMPARE(h.send(command(0x02)), QByteArray::fromHex("7901041079"));
        QCOMPARE(h.read(0x08000000, 4), QByteArray(1, Nack));
        h.pedal.bootloader().setReadProtected(false);
        QCOMPARE(h.read(0x08000000, 4), QByteArray(3, Ack) + QByteArray::fromHex("030a1118"));
    }

    // One byte comes back wrong, once, from the first read that covers it;
    // the flash holds the right byte all along.
    void misreadOnce() {
        Host h;
        const QByteArray written = QByteArray::fromHex("030a11181f262d343b42495057");
        h.write(0x08000000, written);
        h.pedal.bootloader().misreadOnceAt(0x08000009);
        QCOMPARE(h.read(0x08000000, 9), QByteArray(3, Ack) + written.left(9));
        // This read covers bytes 4 to 11, so byte 9 comes back as BD in place of 42. The first
        // read stopped at byte 8 and so did not use up the misread.
        QCOMPARE(h.read(0x08000004, 8),
                 QByteArray(3, Ack) + QByteArray::fromHex("1f262d343bbd4950"));
        QCOMPARE(h.read(0x08000004, 8), QByteArray(3, Ack) + written.mid(4, 8));
        QCOMPARE(h.pedal.bootloader().flash().left(13), written);
    }

    // The byte count of a Read Memory can be refused or left unanswered;
    // either way no data follow.
    void readCountFaults_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("replies");
        QTest::newRow("NACK") << int(Bootloader::Fault::Nack) << QByteArray("AAN");
        QTest::newRow("silence") << int(Bootloader::Fault::Silence) << QByteArray("AA");
    }
    void readCountFaults() {
        QFETCH(int, fault);
        QFETCH(QByteArray, replies);
        Host h;
        h.write(0x08000000, pattern(4));
        // Only the second ReadCount step fails, so the reads before and after it return
        // pattern(4).
        h.pedal.bootloader().failAt(Bootloader::Step::ReadCount, 2, Bootloader::Fault(fault));
        QCOMPARE(h.read(0x08000000, 4), QByteArray(3, Ack) + pattern(4));
        QByteArray seen = h.read(0x08000000, 4);
        seen.replace(Ack, 'A');
        seen.replace(Nack, 'N');
        QCOMPARE(seen, replies);
        QCOMPARE(h.read(0x08000000, 4), QByteArray(3, Ack) + pattern(4));
    }

    // A silent bootloader gives no reply but goes on as if it had
    // acknowledged.
    void injectedSilence() {
        Host h;
        h.pedal.bootloader().failAt(Bootloader::Step::Data, 1, Bootloader::Fault::Silence);
        // Silence drops the data ACK and leaves two, yet the block is still written.
        QCOMPARE(h.write(0x08000000, pattern(4)), QByteArray(2, Ack));
        QCOMPARE(h.pedal.bootloader().flash().left(4), pattern(4));
        QCOMPARE(h.write(0x08000100, pattern(4)), QByteArray(3, Ack));
    }
};

QTEST_APPLESS_MAIN(TestBootloader)
#include "test_bootloader.moc"
