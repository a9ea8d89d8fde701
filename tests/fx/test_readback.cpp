/*
 * Checks how the effect window applies a settings readback from the simulated pedal. It covers the
 * footswitch checkboxes, the control assignment lists, tuning lists, dials and switches, the log
 * lines and the words the window sends back. Answer builds the 82-byte values block that the pedal
 * returns. ReadbackFixture queues that block as the pedal's next reply, clears writes and log, and
 * then requests, so every later check sees only what that one readback caused. Most tests first
 * put the window into another state, so the readback has to change it or leave it as it was.
 */
#include "EditorFixture.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"
#include "widgets/OnOffSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

// The 82 values of a settings answer, built field by field.
struct Answer {
    // Layout: bytes 0 to 3 are a fixed header, byte 4 is the mode, bytes 5 to 9 are the five
    // flags, bytes 10 to 19 are five 16-bit targets, and bytes 20 and 21 are tuning and semitones.
    // Bytes 22 to 81 hold fifteen 4-byte words, and 22 + 4 × 15 ends exactly at 82.
    QByteArray v = QByteArray(82, '\0');
    Answer() {
        // Every answer carries these header bytes, and no test changes them.
        v[0] = 7;
        v[2] = 8;
        v[3] = 1;
        // Every control starts with target 0xFFFF and a zero flag, so a test sets only the fields
        // it checks.
        for (int c = 0; c < 5; ++c) {
            target(c, 0xFFFF);
        }
    }
    Answer& mode(int m) {
        v[4] = char(m);
        return *this;
    }
    Answer& flag(int control, int f) {
        // Control 0 to 4 maps to bytes 5 to 9, and nothing checks the range.
        v[5 + control] = char(f);
        return *this;
    }
    Answer& target(int control, int t) {
        // Big-endian: target(4, 0xFFFD) writes byte 18 = 0xFF and byte 19 = 0xFD, because char(t)
        // keeps only the low 8 bits.
        v[10 + 2 * control] = char(t >> 8);
        v[11 + 2 * control] = char(t);
        return *this;
    }
    Answer& tuning(int t, int semitoneByte) {
        v[20] = char(t);
        v[21] = char(semitoneByte);
        return *this;
    }
    // Parameter i in the answer's order: Dry, Sub Mix, -1 Oct, -2 Oct, Wave,
    // Low Pass, High Pass, 1st Harmonic, Split, Range, Input Level, 1st
    // Harmonic Pitch, Wave Clip, Dominant Note Cut, High Notes Cut.
    Answer& word(int i, quint32 w) {
        for (int b = 0; b < 4; ++b) {
            // Big-endian, most significant byte first: word(4, 0x600000) fills bytes 38 to 41 with
            // 00 60 00 00.
            v[22 + 4 * i + b] = char(w >> (24 - 8 * b));
        }
        return *this;
    }
};

// Connected with the built-in effect's addresses loaded; the pedal will give
// `answer` to the next request.
struct ReadbackFixture : EditorFixture {
    TformFXsettings& fx;
    ReadbackFixture() : fx(editor->fxSettings()) {
        connect();
        clickEffect();
    }
    void readBack(const Answer& answer) {
        // Writes and log are cleared after the reply is queued and before the request, so sentTo
        // and the log checks see only this readback.
        pedal().setGarbage(PedalFirmware::encodeValues(answer.v));
        pedal().clearWrites();
        log->lines.clear();
        request();
    }
    // The words the pedal received for an address, in order.
    QList<quint32> sentTo(quint16 address) {
        QList<quint32> words;
        for (const QByteArray& w : pedal().writes()) {
            // Only 7-byte writes starting with 0x01 count, and bytes 1 and 2 hold the address. For
            // example, 01 00 0B 00 40 00 00 gives address 0x000B and word 0x400000.
            if (w.size() == 7 && w[0] == 0x01 &&
                quint16((quint8(w[1]) << 8) | quint8(w[2])) == address) {
                words << ((quint32(quint8(w[3])) << 24) | (quint32(quint8(w[4])) << 16) |
                          (quint32(quint8(w[5])) << 8) | quint8(w[6]));
            }
        }
        return words;
    }
    QList<int> listEntries() {
        QList<int> entries;
        // One current index per control, in the order assignmentLists returns them.
        for (QComboBox* list : fx.assignmentLists()) {
            entries << list->currentIndex();
        }
        return entries;
    }
};

} // namespace

class TestReadback : public QObject {
    Q_OBJECT
private slots:
    void fullReadback() {
        ReadbackFixture f;
        Answer a;
        // Mode 3, control 0 targets 0x000A (Input Level), control 4 targets 0xFFFD, tuning is 3,
        // and the semitone byte 0xFF shows as "-1" below.
        a.mode(3).flag(0, 1).target(0, 0x000A).flag(4, 1).target(4, 0xFFFD).tuning(3, 0xFF);
        // In word() order. For example, index 9 (Range) holds 22, which the log prints as
        // 00000016.
        const quint32 words[15] = {0x400000, 0,  0x7FE000, 0x154000, 0x600000, 12, 16,   0x400000,
                                   1,        22, 0x400000, 0x400000, 0,        1,  0x300};
        for (int i = 0; i < 15; ++i) {
            a.word(i, words[i]);
        }
        // The Wave word 0x600000 turns the switch off from on.
        f.fx.swtWave->setChecked(true);
        f.readBack(a);

        // Mode 3 sets both: a short press changes preset and a long press bypasses, as in the
        // footswitchModes row "3".
        QVERIFY(f.fx.chkChangePresetShortPress->isChecked());
        QVERIFY(f.fx.chkBypassLongPress->isChecked());
        // Control 0 shows entry 1 and control 4 shows entry 2. The other three lists stay at 0
        // because their flags are zero.
        QCOMPARE(f.listEntries(), (QList<int>{1, 0, 0, 0, 2}));
        ParameterSet& p = f.editor->parameters();
        // Of the five assignable parameters, only Input Level, the target of control 0, ends up
        // assigned.
        QVERIFY(p.InputLevel.is_assigned);
        for (const assignable_parameter* other :
             {&p.FirstHarmonicPitch, &p.WaveClip, &p.DominantNoteCut, &p.HighNotesCut}) {
            QVERIFY(!other->is_assigned);
        }
        // AssignFlags follows the nonzero flag bytes of controls 0 and 4.
        QCOMPARE(f.editor->effectSettings().AssignFlags, (std::array<bool, 5>{1, 0, 0, 0, 1}));
        QCOMPARE(f.fx.cmbGuitarTuning->currentIndex(), 3);
        QCOMPARE(f.fx.cmbSemitonesVariation->currentText(), QStringLiteral("-1"));

        const QStringList& lines = f.log->lines;
        // The mode line is found by its text, and the 18 lines from it must follow in this order.
        // Words print as eight hex digits, and Sub Mix has no tab.
        const int at = int(lines.indexOf("Footswitch Mode: 3"));
        QVERIFY(at > 0);
        QCOMPARE(lines.mid(at, 18),
                 (QStringList{"Footswitch Mode: 3", "Current Tuning: 3", "Semitones variation: FF",
                              "Dry: \t00400000", "Sub Mix: 00000000", "Sub -1: \t007FE000",
                              "Sub -2: \t00154000", "Wave: \t00600000", "LPF: \t0000000C",
                              "HPF: \t00000010", "1st Harmonic: \t00400000", "Split: \t00000001",
                              "Range: \t00000016", "Input Lvl: \t00400000",
                              "Harmonic pitch: \t00400000", "Clip: \t00000000",
                              "Dominant notes cut: \t00000001", "High notes cut: \t00000300"}));

        // Several dials read 0x400000 and all show it at 89. Sub Mix and Wave Clip read 0 and show
        // at -135.
        const QList<QPair<AngleDial*, int>> angles = {
            {f.fx.dialDry, 89},         {f.fx.dialSubMix, -135}, {f.fx.dialMinus1Oct, -45},
            {f.fx.dialMinus2Oct, 180},  {f.fx.dialLowPass, 90},  {f.fx.dialHighPass, -45},
            {f.fx.dial1stHarmonic, 89}, {f.fx.dialRange, -45},   {f.fx.dialInputLevel, 89},
            {f.fx.dialClipWave, -135},
        };
        for (const auto& [dial, angle] : angles) {
            QCOMPARE(dial->angle(), angle);
        }
        // Wave goes off on 0x600000, and Split comes on from its word 1.
        QVERIFY(!f.fx.swtWave->isChecked());
        QVERIFY(f.fx.swtSplit->isChecked());
        // The harmonic pitch word 0x400000 selects "0" in the pitch list.
        QCOMPARE(f.fx.cmbVariableWavePitch->currentText(), QStringLiteral("0"));
        // Word 1 checks Dominant Note Cut, while word 0x300 leaves High Note Cut unchecked.
        QVERIFY(f.fx.chkDominantNoteCut->isChecked());
        QVERIFY(!f.fx.chkHighNoteCut->isChecked());

        // Each control that moved sends its value back, the assigned one too:
        // the very word read, wherever its dial shows it.
        QCOMPARE(f.sentTo(0x000B), QList<quint32>{0x400000}); // Dry
        QCOMPARE(f.sentTo(0x0077), QList<quint32>{0x7FE000}); // -1 Oct
        QCOMPARE(f.sentTo(0x000A), QList<quint32>{0x400000}); // Input Level
        QCOMPARE(f.sentTo(0x006E), QList<quint32>{0x400000}); // 1st Harmonic Pitch
        QCOMPARE(f.sentTo(0x001B), QList<quint32>{1});        // Dominant Note Cut
        QVERIFY(f.sentTo(0x00E8).isEmpty());                  // Sub Mix did not move
        QVERIFY(f.sentTo(0x00E7).isEmpty());                  // Wave Clip did not move
        // The parameter keeps the exact word read, not a value rounded from the dial angle.
        QCOMPARE(p.Dry.value, 0x400000u);
        // A full readback raises no message box, even with an assigned control.
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Each mode from another state; a mode above 3 leaves the buttons as they
    // were.
    void footswitchModes_data() {
        // mode is the byte sent. The next two columns choose which checkbox of each pair is set
        // beforehand, and the last two are the expected results.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shortWasPreset");
        QTest::addColumn<bool>("longWasBypass");
        QTest::addColumn<bool>("shortChangesPreset");
        QTest::addColumn<bool>("longBypasses");
        QTest::newRow("0") << 0 << true << true << false << false;
        QTest::newRow("1") << 1 << true << false << false << true;
        QTest::newRow("2") << 2 << false << true << true << false;
        QTest::newRow("3") << 3 << false << false << true << true;
        // Mode 4 from the design state (short bypass and long change preset both checked) keeps
        // exactly that state.
        QTest::newRow("4 at the design state") << 4 << false << false << false << false;
        QTest::newRow("4 after mode 3") << 4 << true << true << true << true;
        QTest::newRow("5 after mode 2") << 5 << true << false << true << false;
        QTest::newRow("255 after mode 1") << 255 << false << true << false << true;
    }
    void footswitchModes() {
        QFETCH(int, mode);
        QFETCH(bool, shortWasPreset);
        QFETCH(bool, longWasBypass);
        QFETCH(bool, shortChangesPreset);
        QFETCH(bool, longBypasses);
        ReadbackFixture f;
        (shortWasPreset ? f.fx.chkChangePresetShortPress : f.fx.chkBypassShortPress)
            ->setChecked(true);
        (longWasBypass ? f.fx.chkBypassLongPress : f.fx.chkChangePresetLongPress)->setChecked(true);
        f.readBack(Answer().mode(mode));
        // The log records the mode in decimal, even for 255.
        QVERIFY(f.log->lines.contains(QStringLiteral("Footswitch Mode: %1").arg(mode)));
        QCOMPARE(f.fx.chkChangePresetShortPress->isChecked(), shortChangesPreset);
        // After every row, the two boxes of a pair disagree.
        QCOMPARE(f.fx.chkBypassShortPress->isChecked(), !shortChangesPreset);
        QCOMPARE(f.fx.chkBypassLongPress->isChecked(), longBypasses);
        QCOMPARE(f.fx.chkChangePresetLongPress->isChecked(), !longBypasses);
    }

    // Any flag byte but 0 assigns its control, whatever its target.
    void flagBytes_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("entry");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 1;
        // 0x80 sets the top bit, so the byte is negative where char is signed, and it still
        // assigns.
        QTest::newRow("80") << 0x80 << 1;
        QTest::newRow("FF") << 0xFF << 1;
    }
    void flagBytes() {
        QFETCH(int, flag);
        QFETCH(int, entry);
        ReadbackFixture f;
        // List 0 is preset to 3, so a zero flag must visibly reset it to entry 0.
        f.fx.assignmentLists()[0]->setCurrentIndex(3);
        // The flagged controls get three different targets: Input Level, Dominant Note Cut and
        // 0xFFFE.
        f.readBack(Answer()
                       .flag(0, flag)
                       .target(0, 0x000A)
                       .flag(2, flag)
                       .target(2, 0x001B)
                       .flag(4, flag)
                       .target(4, 0xFFFE));
        // Every flagged control shows entry 1 whatever its target, and the unflagged lists 1 and 3
        // stay at 0.
        QCOMPARE(f.listEntries(), (QList<int>{entry, 0, entry, 0, entry}));
        QCOMPARE(f.editor->parameters().InputLevel.is_assigned, entry == 1);
        QCOMPARE(f.editor->parameters().DominantNoteCut.is_assigned, entry == 1);
        QCOMPARE(f.editor->effectSettings().AssignFlags,
                 (std::array<bool, 5>{entry == 1, 0, entry == 1, 0, entry == 1}));
    }

    // The two switches follow only their own two words; any other word
    // leaves them as they were, on or off.
    void switches_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("word");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        // Wave comes on only for 0x400000 and goes off only for 0x600000. Split comes on only for
        // 1 and goes off only for 0.
        QTest::newRow("Wave 400000 from off") << "swtWave" << 0x400000u << false << true;
        QTest::newRow("Wave 600000 from on") << "swtWave" << 0x600000u << true << false;
        QTest::newRow("Wave 0 keeps on") << "swtWave" << 0u << true << true;
        QTest::newRow("Wave 0 keeps off") << "swtWave" << 0u << false << false;
        QTest::newRow("Wave 500000 keeps on") << "swtWave" << 0x500000u << true << true;
        QTest::newRow("Wave 400001 keeps off") << "swtWave" << 0x400001u << false << false;
        QTest::newRow("Split 1 from off") << "swtSplit" << 1u << false << true;
        QTest::newRow("Split 0 from on") << "swtSplit" << 0u << true << false;
        QTest::newRow("Split 2 keeps on") << "swtSplit" << 2u << true << true;
        QTest::newRow("Split 2 keeps off") << "swtSplit" << 2u << false << false;
        QTest::newRow("Split FFFFFFFF keeps off") << "swtSplit" << 0xFFFFFFFFu << false << false;
    }
    void switches() {
        QFETCH(QString, name);
        QFETCH(quint32, word);
        QFETCH(bool, before);
        QFETCH(bool, after);
        ReadbackFixture f;
        // Any name other than "swtWave" selects Split.
        OnOffSwitch* const sw = name == "swtWave" ? f.fx.swtWave : f.fx.swtSplit;
        sw->setChecked(before);
        QCOMPARE(sw->isChecked(), before);
        // Wave is the fifth word, Split the ninth.
        f.readBack(Answer().word(name == "swtWave" ? 4 : 8, word));
        QCOMPARE(sw->isChecked(), after);
    }

    // A note cut on Control III is shown even with no tuning; a target that
    // matches nothing leaves its list.
    void assignmentsWithoutTuning() {
        ReadbackFixture f;
        // List 4 is preset to 1, so the unmatched target 0x1234 has a selection to keep.
        f.fx.assignmentLists()[4]->setCurrentIndex(1);
        // Control 1 targets 0x00E7 (Wave Clip), control 2 (Control III) targets 0x000C, and
        // control 4 targets 0x1234. No tuning is set.
        f.readBack(
            Answer().flag(1, 1).target(1, 0x00E7).flag(2, 1).target(2, 0x000C).flag(4, 1).target(
                4, 0x1234));
        // List 1 shows 3 and list 2 shows 2, while list 4 keeps its preset 1.
        QCOMPARE(f.listEntries(), (QList<int>{0, 3, 2, 0, 1}));
        QVERIFY(f.editor->parameters().WaveClip.is_assigned);
        QVERIFY(f.editor->parameters().HighNotesCut.is_assigned);
        // Input Level is not assigned, because no control targets 0x000A in this answer.
        QVERIFY(!f.editor->parameters().InputLevel.is_assigned);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Bytes with no list entry leave the lists; a pitch word in no position
    // leaves the pitch list.
    void valuesWithoutAnEntry() {
        ReadbackFixture f;
        // Both lists are preset, so the unmatched values below must leave them as they are.
        f.fx.cmbVariableWavePitch->setCurrentIndex(5);
        f.fx.cmbGuitarTuning->setCurrentIndex(2);
        // Tuning 9 and semitone byte 0x10 have no list entries. Word 11 (1st Harmonic Pitch) =
        // 0x400001 matches no pitch position.
        f.readBack(Answer().tuning(9, 0x10).word(11, 0x00400001));
        QCOMPARE(f.fx.cmbGuitarTuning->currentIndex(), 2);
        QCOMPARE(f.fx.cmbSemitonesVariation->currentText(), QStringLiteral("0"));
        QCOMPARE(f.fx.cmbVariableWavePitch->currentIndex(), 5);
        // The log still records the raw values: tuning in decimal and semitones in hex.
        QVERIFY(f.log->lines.contains("Current Tuning: 9"));
        QVERIFY(f.log->lines.contains("Semitones variation: 10"));
    }
};

// Runs each private slot, and the data-driven ones once per row. Every test builds its own
// fixture, so no state carries over between tests.
QTEST_MAIN(TestReadback)
#include "test_readback.moc"
