/*
 * Checks the hex text that the PedalMessages builders make for the pedal, with every value written
 * as two uppercase hex characters per byte. One table pins each message kind to its opcode byte
 * and its fixed byte length. A second table compares each builder's text with an exact string and
 * checks that the text is twice the kind's length. A last test checks that builders given a
 * payload of the wrong size throw EditorError.
 */
#include "app/EditorError.h"
#include "device/PedalMessages.h"

#include <QTest>

using namespace PedalMessages;

// Lets Kind serve as a QTest column type, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(PedalMessages::Kind)

class TestPedalMessages : public QObject {
    Q_OBJECT
private slots:
    // Every message the pedal takes: its first byte and its length.
    void kinds_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("opcode");
        QTest::addColumn<int>("length");
        QTest::newRow("write to DSP") << WriteToDsp << 0x01 << 7;
        QTest::newRow("device information") << DeviceInfo << 0x02 << 2;
        QTest::newRow("store settings") << StoreSettings << 0x03 << 21;
        QTest::newRow("assign controls") << AssignControls << 0x04 << 16;
        QTest::newRow("MIDI channel") << MidiChannel << 0x07 << 2;
        QTest::newRow("footswitch") << FootswitchMode << 0x08 << 3;
        QTest::newRow("tuning") << Tuning << 0x09 << 3;
        QTest::newRow("EEPROM erase") << EepromErase << 0x0B << 5;
        QTest::newRow("EEPROM read") << EepromRead << 0x0C << 6;
        QTest::newRow("upload prefix") << UploadPrefix << 0x0D << 2;
        // 641 bytes are the opcode byte plus 640 payload bytes, so the payload is 1280 hex
        // characters.
        QTest::newRow("tuning table") << TuningTable << 0x0E << 641;
    }
    void kinds() {
        QFETCH(Kind, kind);
        QFETCH(int, opcode);
        QFETCH(int, length);
        // The opcode is cast to int so that QCOMPARE compares the same type as the int column.
        QCOMPARE(int(kind.opcode), opcode);
        QCOMPARE(kind.length, length);
    }

    void builders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("length");
        QTest::newRow("request") << DeviceInfoRequest() << "0200" << 2;
        QTest::newRow("upload prefix") << UploadPrefixMessage() << "0D00" << 2;
        // 7 bytes: opcode 01, a 2-byte address 000A and a 4-byte word 00400000.
        QTest::newRow("input level at mid")
            << WriteToDspMessage(0x000A, 0x00400000) << "01000A00400000" << 7;
        QTest::newRow("full word")
            << WriteToDspMessage(0xFFFF, 0xFFFFFFFF) << "01FFFFFFFFFFFF" << 7;
        QTest::newRow("MIDI channel 16") << MidiChannelMessage(16) << "0710" << 2;
        // -5 goes out as one two's-complement byte, FB.
        QTest::newRow("tuning, offset -5") << TuningMessage(6, -5) << "0906FB" << 3;
        // 16 bytes: opcode 04, five one-byte flags (01 00 00 00 01), then five 2-byte control
        // words.
        QTest::newRow("assign") << AssignMessage({true, false, false, false, true},
                                                 {0x000A, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFD})
                                << "040100000001000AFFFFFFFFFFFFFFFD" << 16;
        QTest::newRow("footswitch, short Change Preset")
            << FootswitchMessage(true, false) << "080100" << 3;
        // 21 bytes: opcode 03 and five 4-byte words.
        QTest::newRow("store") << StoreSettingsMessage({0x00400000, 1, 2, 0xFFFFFFFF, 0})
                               << "03"
                                  "00400000"
                                  "00000001"
                                  "00000002"
                                  "FFFFFFFF"
                                  "00000000"
                               << 21;
        QTest::newRow("EEPROM erase, whole") << EepromEraseMessage(0, 0x3FFF) << "0B00003FFF" << 5;
        // The device is copied as its two characters, giving one byte (51), followed by a 2-byte
        // start and a 2-byte end.
        QTest::newRow("EEPROM read, device 51")
            << EepromReadMessage("51", 0x0064, 0x0067) << "0C5100640067" << 6;
        QTest::newRow("tuning table")
            << TuningTableMessage(QString(1280, 'A')) << "0E" + QString(1280, 'A') << 641;
    }
    void builders() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, length);
        QCOMPARE(text, expected);
        // Two hex characters per byte tie the text to the kind's byte count.
        QCOMPARE(text.size(), 2 * length);
    }

    // The pedal reads a fixed number of bytes for each message: a text of
    // another length is refused before anything is sent.
    void wrongLengthIsRefused() {
        // 1278 and 1282 characters are one byte short and one byte over.
        QVERIFY_THROWS_EXCEPTION(EditorError, TuningTableMessage(QString(1278, '0')));
        QVERIFY_THROWS_EXCEPTION(EditorError, TuningTableMessage(QString(1282, '0')));
        QVERIFY_THROWS_EXCEPTION(EditorError, TuningTableMessage(QString()));
        // Device texts of one or three characters are not one byte.
        QVERIFY_THROWS_EXCEPTION(EditorError, EepromReadMessage("5", 0, 1));
        QVERIFY_THROWS_EXCEPTION(EditorError, EepromReadMessage("500", 0, 1));
    }
};

QTEST_GUILESS_MAIN(TestPedalMessages)
#include "test_pedal_messages.moc"
