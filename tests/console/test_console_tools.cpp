/*
 * Tests the editor's debug console against the simulated pedal: erasing and reading EEPROM ranges,
 * sending raw DSP writes, and driving the filter calculator through its boxes. Most tests build a
 * ConsoleFixture, which connects first and then empties the wire record and the log, so each check
 * sees only what the click under test produced. A test then compares up to four records: the log
 * lines the console wrote, the simulated driver's wire entries (writes, purges, reads, pauses),
 * the pedal's own EEPROM or DSP state, and the message boxes queued in the fixture's dialogs.
 */
#include "EditorFixture.h"
#include "console/TformPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

namespace {

// Connected; the console's tools at hand, wire and log empty.
struct ConsoleFixture : EditorFixture {
    // Both records are cleared after connect(), never before it, so the connect handshake's
    // entries cannot lead the lists; this is what lets tests compare whole wire and log lists with
    // ==.
    ConsoleFixture() {
        connect();
        sim->clearWire();
        log->lines.clear();
    }
    TformPrint& console() { return editor->console(); }
    void setRange(const QString& start, const QString& end) {
        console().edtStartAddress->setText(start);
        console().edtEndAddress->setText(end);
    }
    // Each byte becomes its address times 7, cut to a char, so tests can recompute any expected
    // byte as (a * 7) & 0xFF; byte 300, for example, holds 2100 & 0xFF = 0x34.
    void fillEeprom() {
        QByteArray& eeprom = pedal().settings().eeprom;
        for (int a = 0; a < eeprom.size(); ++a) {
            eeprom[a] = char(a * 7);
        }
    }
    // The log lines that list bytes ("n:    XX").
    QStringList listing() const {
        return log->lines.filter(QRegularExpression(QStringLiteral("^\\d+:    [0-9A-F]{2}$")));
    }
};

// toUpper runs on the whole line, so a hex digit like "5a" becomes "5A" while the decimal address
// is unchanged: byteLine(1, 0x5A) gives "1:    5A".
QString byteLine(int number, int byte) {
    return QStringLiteral("%1:    %2").arg(number).arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class TestConsoleTools : public QObject {
    Q_OBJECT
private slots:
    // Pins the console's designed size, captions and the boxes' starting texts; the I2C combo
    // starts with no current item (-1), which readListsByAddress shows is sent as device 50.
    void designedWindow() {
        EditorFixture f;
        TformPrint& c = f.editor->console();
        QCOMPARE(c.size(), QSize(506, 652));
        QCOMPARE(c.windowTitle(), QString("Debug Console"));
        QCOMPARE(c.CheckBox1->text(), QString("scrollDOWN"));
        const QList<QPair<QPushButton*, QString>> buttons{{c.btnClear, "Clear"},
                                                          {c.btnScrollTop, "UP"},
                                                          {c.btnEraseEeprom, "Erase E2P"},
                                                          {c.btnReadEEPROM, "Read E2P"},
                                                          {c.btnSend, "Send"},
                                                          {c.btnGetNoteFrequency, "Calc Coeff."}};
        for (const auto& [button, text] : buttons) {
            QCOMPARE(button->text(), text);
        }
        QCOMPARE(c.edtStartAddress->text(), QString("0"));
        QCOMPARE(c.edtEndAddress->text(), QString("16383"));
        QCOMPARE(c.edtAddress->text(), QString("addr"));
        QCOMPARE(c.edtData->text(), QString("data"));
        QCOMPARE(c.edtQ->text(), QString("1.41"));
        QCOMPARE(c.edtBoost->text(), QString("0"));
        QCOMPARE(c.cmbI2Caddr->count(), 2);
        QCOMPARE(c.cmbI2Caddr->itemText(0), QString("50"));
        QCOMPARE(c.cmbI2Caddr->itemText(1), QString("51"));
        QCOMPARE(c.cmbI2Caddr->currentIndex(), -1);
        QCOMPARE(c.cmbNotePicker->currentIndex(), 0);
        QCOMPARE(c.cmbNotePicker->currentText(), QString("A1"));
    }

    // Each message is "0B" followed by the low 16 bits of start and end as four hex digits. 65537
    // is 0x10001 and is sent as 0001; "$10" and "0x1f" give 0010 and 001F; "  +200" and "210" give
    // 00C8 and 00D2. first and last give the byte range that must become 0xFF.
    void erase_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("as the boxes start") << "0"
                                            << "16383"
                                            << "0B00003FFF" << 0 << 16383;
        QTest::newRow("only the low 16 bits") << "65537"
                                              << "3"
                                              << "0B00010003" << 1 << 3;
        QTest::newRow("$ and 0x are hexadecimal") << "$10"
                                                  << "0x1f"
                                                  << "0B0010001F" << 16 << 31;
        QTest::newRow("blanks and a sign") << "  +200"
                                           << "210"
                                           << "0B00C800D2" << 200 << 210;
    }
    // An erase must purge once, send a single write, then pause 100 ms. It logs "5" followed by
    // the message, fills exactly first..last of the pedal's EEPROM with 0xFF, and leaves the bytes
    // just outside the range at their seeded a*7 values.
    void erase() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(int, first);
        QFETCH(int, last);
        ConsoleFixture f;
        f.fillEeprom();
        f.setRange(start, end);
        f.click(f.console().btnEraseEeprom);
        QCOMPARE(f.log->lines, (QStringList{"5", message}));
        QCOMPARE(f.sim->wire(), (QStringList{"purge 2", "write " + message, "pause 100"}));
        const QByteArray& eeprom = f.pedal().settings().eeprom;
        QCOMPARE(eeprom.mid(first, last - first + 1), QByteArray(last - first + 1, char(0xFF)));
        // The neighbour checks are skipped at the EEPROM's two ends, where no byte lies outside
        // the range.
        if (first > 0) {
            QCOMPARE(eeprom.at(first - 1), char((first - 1) * 7));
        }
        if (last < eeprom.size() - 1) {
            QCOMPARE(eeprom.at(last + 1), char((last + 1) * 7));
        }
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Read messages are "0C", then the chosen device's text, then start and end as four hex
    // digits: 100 and 103 become 0064 and 0067. A combo with nothing chosen still sends 50.
    void readListsByAddress_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing chosen is 50") << -1 << "100"
                                              << "103"
                                              << "0C5000640067";
        QTest::newRow("51 chosen") << 1 << "100"
                                   << "103"
                                   << "0C5100640067";
        QTest::newRow("50 chosen, from 0") << 0 << "0"
                                           << "1"
                                           << "0C5000000001";
    }
    // A read purges 1 and 2 before its write and pauses 200 ms after it. The listing must hold one
    // line per address from start to end inclusive, each with its seeded value.
    void readListsByAddress() {
        QFETCH(int, device);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        ConsoleFixture f;
        f.fillEeprom();
        f.console().cmbI2Caddr->setCurrentIndex(device);
        f.setRange(start, end);
        f.click(f.console().btnReadEEPROM);
        QCOMPARE(f.log->lines.mid(0, 2), (QStringList{"6", message}));
        const QStringList wire = f.sim->wire();
        QCOMPARE(wire.mid(0, 4),
                 (QStringList{"purge 1", "purge 2", "write " + message, "pause 200"}));
        QStringList expected;
        // toInt is enough here because every row of this test uses plain decimal texts.
        for (int a = start.toInt(); a <= end.toInt(); ++a) {
            expected << byteLine(a, (a * 7) & 0xFF);
        }
        QCOMPARE(f.listing(), expected);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Zeros answer in 3 bytes each: the whole EEPROM fits the receive buffer.
    void wholeEepromAsTheBoxesStart() {
        // Byte 1 is set to 0x5A so the check can tell a listing in address order from one that is
        // all zeros. The boxes are left untouched, so the range sent is 0..16383, as 0C5000003FFF.
        ConsoleFixture f;
        QByteArray& eeprom = f.pedal().settings().eeprom;
        eeprom.fill(0);
        eeprom[1] = char(0x5A);
        f.click(f.console().btnReadEEPROM);
        QCOMPARE(f.log->lines.mid(0, 2), (QStringList{"6", "0C5000003FFF"}));
        const QStringList listing = f.listing();
        QCOMPARE(listing.size(), 16384);
        QCOMPARE(listing.first(), QString("0:    00"));
        QCOMPARE(listing.at(1), QString("1:    5A"));
        QCOMPARE(listing.last(), QString("16383:    00"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Erased bytes answer as "255" and a line end: with CR LF the 16 KiB of
    // them are 81,920 bytes, more than the receive buffer, and are listed
    // whole all the same.
    void wholeErasedEepromLists_data() {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    // The pedal answers 16384 lines of "255". With CR LF that is 5 bytes per line, 81,920 in all;
    // with CR alone it is 4 bytes per line. Either way the logged count, the listing and the
    // comm's received_bytes_array must all come to 16384 values of 0xFF.
    void wholeErasedEepromLists() {
        QFETCH(QByteArray, lineEnd);
        ConsoleFixture f;
        f.pedal().setGarbage(QByteArray("255" + lineEnd).repeated(16384));
        f.click(f.console().btnReadEEPROM);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.log->lines.contains("num of bytes received: 16384"));
        const QStringList listing = f.listing();
        QCOMPARE(listing.size(), 16384);
        QCOMPARE(listing.first(), QString("0:    FF"));
        QCOMPARE(listing.at(8191), QString("8191:    FF"));
        QCOMPARE(listing.last(), QString("16383:    FF"));
        QCOMPARE(f.editor->link().comm().received_bytes_array,
                 std::vector<std::uint8_t>(16384, 0xFF));
    }

    // An answer to an earlier request that nobody read is dropped before the
    // read is sent: only the EEPROM's bytes are listed.
    void lateAnswerIsNotListed() {
        ConsoleFixture f;
        f.fillEeprom();
        // The 0200 request goes out directly on the comm and its answer is never read, so that
        // answer is still waiting when the read is clicked. The two-line listing and "num of bytes
        // received: 2" show it was discarded.
        f.editor->link().comm().SendHexMessage(QStringLiteral("0200"), false);
        f.setRange("300", "301");
        f.click(f.console().btnReadEEPROM);
        QCOMPARE(f.listing(),
                 (QStringList{byteLine(300, (300 * 7) & 0xFF), byteLine(301, (301 * 7) & 0xFF)}));
        QVERIFY(f.log->lines.contains("num of bytes received: 2"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // The reads of the answer are 10 ms apart, but back to back in upgrade
    // mode, as every value read.
    void readPacing_data() {
        QTest::addColumn<bool>("upgradeMode");
        QTest::addColumn<QStringList>("reads");
        QTest::newRow("normal") << false << QStringList{"read N", "pause 10", "read 0", "pause 10"};
        QTest::newRow("upgrade mode") << true << QStringList{"read N", "read 0"};
    }
    // In upgrade mode the menu item is triggered before connect(), so the connection is made in
    // that mode.
    void readPacing() {
        QFETCH(bool, upgradeMode);
        QFETCH(QStringList, reads);
        EditorFixture f;
        if (upgradeMode) {
            f.trigger(f.main().menuFirmwareUpgradeMode);
        }
        f.connect();
        f.sim->clearWire();
        f.editor->console().edtStartAddress->setText("0");
        f.editor->console().edtEndAddress->setText("3");
        f.click(f.editor->console().btnReadEEPROM);
        QStringList wire = f.sim->wire();
        // Reads of any positive count become "read N", so a row need not know the answer's length.
        // "read 0" is kept as written and marks the read that finds nothing left.
        wire.replaceInStrings(QRegularExpression("^read [1-9]\\d*$"), "read N");
        const qsizetype first = wire.indexOf("read N");
        // The index must be above 0 because the purges and the write always come before the first
        // read.
        QVERIFY(first > 0);
        QCOMPARE(wire.mid(first, reads.size()), reads);
        // The entry right after the expected reads must be "purge 1", so no extra read or pause
        // may trail the pattern.
        QCOMPARE(wire.value(first + reads.size()), QStringLiteral("purge 1"));
    }

    // An answer longer than the range lists only the range's bytes.
    void longerAnswerListsTheRangeOnly() {
        ConsoleFixture f;
        // Ten answer values meet a four-byte range. The listing takes the first four and numbers
        // them from the range's start, 16380, while the count line still reports all 10 bytes
        // received.
        f.pedal().setGarbage("1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r");
        f.setRange("16380", "16383");
        f.click(f.console().btnReadEEPROM);
        QCOMPARE(f.listing(),
                 (QStringList{"16380:    01", "16381:    02", "16382:    03", "16383:    04"}));
        QVERIFY(f.log->lines.contains("num of bytes received: 10"));
    }

    // A long range takes its time on the wire: an answer that comes in
    // pieces for longer than the usual limit is still read whole.
    void longRangeHasTimeToArrive() {
        ConsoleFixture f;
        f.fillEeprom();
        // The elapsed-time check below proves the pieces really outlasted
        // EditorFixture::AnswerLimitMs. The full 2000-line listing then shows the read kept
        // waiting past that limit.
        f.pedal().setPieces(1000, 60);
        f.setRange("0", "1999");
        QElapsedTimer clock;
        clock.start();
        f.click(f.console().btnReadEEPROM);
        QVERIFY(clock.elapsed() > EditorFixture::AnswerLimitMs);
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.listing().size(), 2000);
        QCOMPARE(f.listing().last(), byteLine(1999, (1999 * 7) & 0xFF));
    }

    // The EEPROM form lasts only as long as its read, however the read ends:
    // the next request lists from 0 again.
    void readModeEndsWithTheRead_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("box");
        QTest::newRow("answered") << "answered" << QString();
        QTest::newRow("silent pedal") << "silent"
                                      << "The pedal did not answer the EEPROM read.";
        QTest::newRow("end below start") << "below"
                                         << "The pedal did not answer the EEPROM read.";
        QTest::newRow("not a number") << "x"
                                      << "'x' is not a valid integer value";
    }
    // Each row ends the read in a different way, then a plain Request must list from address 0.
    // Every row expects the same 82 lines, 0 through 81, so no start address or read mode carries
    // over from the ended read.
    void readModeEndsWithTheRead() {
        QFETCH(QString, how);
        QFETCH(QString, box);
        ConsoleFixture f;
        f.setRange("300", "301");
        if (how == "silent") {
            f.pedal().setSilent(true);
        } else if (how == "below") {
            f.setRange("10", "5");
        } else if (how == "x") {
            f.setRange("x", "5");
        }
        f.click(f.console().btnReadEEPROM);
        QCOMPARE(f.dialogs.messages, box.isEmpty() ? QStringList() : QStringList{box});
        // A start that is not a number is refused before anything is sent or logged.
        if (how == "x") {
            QVERIFY(f.sim->wire().isEmpty());
            QVERIFY(f.log->lines.isEmpty());
        }
        // An end below the start is still sent exactly as typed (0C50000A0005); only then does the
        // box report that the pedal did not answer.
        if (how == "below") {
            QCOMPARE(f.log->lines.mid(0, 2), (QStringList{"6", "0C50000A0005"}));
        }
        QCOMPARE(f.listing().size(), how == "answered" ? 2 : 0);

        // setSilent(false) undoes the silent row, and clearing the log makes listing() count only
        // the Request's lines.
        f.pedal().setSilent(false);
        f.log->lines.clear();
        f.request();
        const QStringList listing = f.listing();
        QCOMPARE(listing.size(), 82);
        QVERIFY(listing.first().startsWith("0:    "));
        QVERIFY(listing.last().startsWith("81:    "));
    }

    // The conversion error for the end box appears as a message box, and nothing reaches the wire
    // or the log.
    void eraseRefusesAWord() {
        ConsoleFixture f;
        f.setRange("0", "end");
        f.click(f.console().btnEraseEeprom);
        QCOMPARE(f.dialogs.messages, QStringList{"'end' is not a valid integer value"});
        QVERIFY(f.sim->wire().isEmpty());
        QVERIFY(f.log->lines.isEmpty());
    }

    // A send needs exactly 4 hex digits of address and 8 of data, which follow a fixed "01". "
    // 00B" has the right length but holds a blank, so it is refused. Lower-case digits are logged
    // as typed but upper-cased on the wire.
    void send_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("sent");
        QTest::newRow("a whole write") << "000B"
                                       << "00400000"
                                       << "01000B00400000";
        QTest::newRow("lower case") << "00ab"
                                    << "deadbeef"
                                    << "0100abdeadbeef";
        QTest::newRow("the boxes' first texts") << "addr"
                                                << "data" << QString();
        QTest::newRow("data too short") << "000B"
                                        << "0040000" << QString();
        QTest::newRow("address too long") << "0000B"
                                          << "00400000" << QString();
        QTest::newRow("not hexadecimal") << "000G"
                                         << "00400000" << QString();
        QTest::newRow("blanks") << " 00B"
                                << "00400000" << QString();
    }
    void send() {
        QFETCH(QString, address);
        QFETCH(QString, data);
        QFETCH(QString, sent);
        ConsoleFixture f;
        f.console().edtAddress->setText(address);
        f.console().edtData->setText(data);
        f.click(f.console().btnSend);
        if (sent.isEmpty()) {
            // The refusal quotes the raw box texts after "01", so blanks and case appear exactly
            // as typed.
            const QString typed = "01" + address + data;
            QCOMPARE(f.dialogs.messages,
                     QStringList{"Message not sent: '" + typed +
                                 "' needs an address of 4 and data of 8 hexadecimal digits "
                                 "after 01."});
            QVERIFY(f.sim->wire().isEmpty());
            QVERIFY(f.log->lines.isEmpty());
        } else {
            // No purge before, no pause after, no answer read.
            QCOMPARE(f.log->lines, QStringList{sent});
            QCOMPARE(f.sim->wire(), QStringList{"write " + sent.toUpper()});
            QVERIFY(f.dialogs.messages.isEmpty());
        }
    }

    // The calculator's boxes count when their edit is completed; its note
    // list picks the note.
    void filterToolThroughTheBoxes() {
        EditorFixture f;
        TformPrint& c = f.editor->console();
        // selectAll followed by keyClicks replaces the whole text the way a user's typing would,
        // and Return completes the edit.
        const auto type = [](QLineEdit* box, const QString& text) {
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        // Return in a box that was not edited changes nothing: the tool keeps
        // Q 11 and -6 dB, not the 1.41 and 0 the boxes show.
        QTest::keyClick(c.edtQ, Qt::Key_Return);
        QTest::keyClick(c.edtBoost, Qt::Key_Return);
        f.click(c.btnGetNoteFrequency);
        // The title "A1_6db_cut_Q11" proves the start values were used. Six lines are the title
        // plus five rows of the table.
        QCOMPARE(f.log->lines.first(), QString("A1_6db_cut_Q11 : array[0..19] of string ="));
        QCOMPARE(f.log->lines.size(), 6);

        f.log->lines.clear();
        // The invalid text raises one message box and logs nothing; Q keeps its earlier value.
        type(c.edtQ, "abc");
        QCOMPARE(f.dialogs.messages, QStringList{"'abc' is not a valid floating point value"});
        QVERIFY(f.log->lines.isEmpty());
        type(c.edtQ, "2");
        type(c.edtBoost, "3");
        // Set by the program, a text is no edit.
        c.edtBoost->setText("5");
        QTest::keyClick(c.edtBoost, Qt::Key_Return);
        // Index 12 of the note list is A2, as the third logged line's title shows.
        c.cmbNotePicker->setCurrentIndex(12);
        f.click(c.btnGetNoteFrequency);
        // Only "boost: 3" appears, so the programmatic "5" was ignored. The single message box is
        // still the one from "abc".
        QCOMPARE(f.log->lines.mid(0, 3),
                 (QStringList{"Q: 2", "boost: 3", "A2_3db_boost_Q2 : array[0..19] of string ="}));
        QCOMPARE(f.dialogs.messages.size(), 1);
    }

    // The console's send writes through to the simulated DSP, so word 0x000B holds 0x00400000
    // afterwards.
    void sentWordReachesTheDsp() {
        ConsoleFixture f;
        f.console().edtAddress->setText("000B");
        f.console().edtData->setText("00400000");
        f.click(f.console().btnSend);
        QCOMPARE(f.pedal().settings().dspWords.at(0x000B), 0x00400000u);
    }
};

QTEST_MAIN(TestConsoleTools)
#include "test_console_tools.moc"
