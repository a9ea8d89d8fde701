/*
 * Checks the conversions behind the effect editor's controls without starting an application. Dial
 * angles become positions, positions become levels 0 to 1023, and a level becomes a 32-bit word
 * equal to the level times 0x2000. Reverse paths turn a word back into a dial angle, a level or a
 * percentage. Other tests cover typed-level parsing, angle snapping and normalization, the write
 * to DSP message text, resource names and algorithm versions. They also cover default parameter
 * records, how a hexadecimal address table fills them, the pitch table, and the vocabulary tables
 * against the functions that serve them.
 */
#include "FxVocabulary.h"
#include "app/EditorError.h"
#include "app/EffectNames.h"
#include "device/PedalMessages.h"
#include "fx/DialConversion.h"
#include "fx/EffectSettings.h"
#include "fx/HintsUnit.h"
#include "fx/Parameters.h"
#include "fx/TypedLevel.h"

#include <QTest>

namespace {
// Address table used as the loader's input; the short-table test trims it to 73 characters.
const QString BuiltInTable =
    "001220000B00E800770073000300CC00DE00A000E9004C005B0051000A006E00E7001B000C";
}

class TestFxModel : public QObject {
    Q_OBJECT
private slots:
    // Each row follows one angle through all three steps. Positions count one per degree as the
    // angle falls from -135, so -136 is 1 and -179 is 44. Past the wrap, 180 repeats 44, and the
    // count goes on to -45 at 269. The expected levels agree with rounding position × 1023 / 269:
    // 1 gives 3.8 and so 4, and 224 gives 851.9 and so 852. Each word is the level times 0x2000,
    // so 852 gives 0x6A8000.
    void angleToLevelWord_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("level");
        QTest::addColumn<uint>("word");
        QTest::newRow("minimum") << -135 << 0 << 0 << 0x000000u;
        QTest::newRow("one step") << -136 << 1 << 4 << 0x008000u;
        QTest::newRow("-179") << -179 << 44 << 167 << 0x14E000u;
        QTest::newRow("180") << 180 << 44 << 167 << 0x14E000u;
        QTest::newRow("179") << 179 << 45 << 171 << 0x156000u;
        QTest::newRow("up") << 90 << 134 << 510 << 0x3FC000u;
        QTest::newRow("zero") << 0 << 224 << 852 << 0x6A8000u;
        QTest::newRow("-1") << -1 << 225 << 856 << 0x6B0000u;
        QTest::newRow("maximum") << -45 << 269 << 1023 << 0x7FE000u;
    }
    void angleToLevelWord() {
        QFETCH(int, angle);
        QFETCH(int, position);
        QFETCH(int, level);
        QFETCH(uint, word);
        QCOMPARE(DialAngleToPosition(angle), position);
        QCOMPARE(positionToLevel(position), level);
        QCOMPARE(levelWord(level), std::uint32_t(word));
    }

    // Strictly rising levels mean no two positions share a level, and ending at 1023 means the
    // last position reaches the top. With 270 positions and 1024 levels, most levels have no
    // position of their own.
    void levelsRiseAlongTheSweep() {
        int previous = -1;
        for (int p = 0; p <= 269; ++p) {
            const int level = positionToLevel(p);
            QVERIFY(level > previous);
            previous = level;
        }
        QCOMPARE(previous, 1023);
    }

    // Where a dial shows a word: levels over 0x800000, step parameters over
    // their own full scales.
    void valueToDialAngle_data() {
        QTest::addColumn<uint>("word");
        QTest::addColumn<uint>("fullScale");
        QTest::addColumn<int>("angle");
        // Word levels walk the sweep from -135 downward. Level 169 still sits at -179 and 170 is
        // already at 180. From there each band of levels moves the angle down until 1023 lands on
        // -45.
        QTest::newRow("level 0") << 0u << 0x800000u << -135;
        QTest::newRow("level 169") << (169u << 13) << 0x800000u << -179;
        QTest::newRow("level 170") << 0x154000u << 0x800000u << 180;
        QTest::newRow("level 339") << (339u << 13) << 0x800000u << 135;
        QTest::newRow("level 340") << (340u << 13) << 0x800000u << 136;
        // 0x400000 is level 512 and shows at 89. Turning a dial to 89 sends level 513, as the
        // live-control test shows, so a shown angle does not always give back the word it came
        // from.
        QTest::newRow("mid") << 0x400000u << 0x800000u << 89;
        QTest::newRow("level 680") << (680u << 13) << 0x800000u << 45;
        QTest::newRow("level 681") << (681u << 13) << 0x800000u << 44;
        QTest::newRow("level 850") << (850u << 13) << 0x800000u << 0;
        QTest::newRow("level 851") << (851u << 13) << 0x800000u << -1;
        QTest::newRow("level 1023") << 0x7FE000u << 0x800000u << -45;
        // Words at or past full scale are held at -45 instead of wrapping on.
        QTest::newRow("full scale and above") << 0xFFFFFFFFu << 0x800000u << -45;
        // Step parameters use their own step count as full scale: 12 of 24 is halfway and lands at
        // 90. A step equal to its full scale lands at -45, like level 1023.
        QTest::newRow("Low Pass 12") << 12u << 24u << 90;
        QTest::newRow("High Pass 16") << 16u << 16u << -45;
        QTest::newRow("Range 22") << 22u << 22u << -45;
        QTest::newRow("Range 1 (level 46)") << 1u << 22u << -146;
    }
    void valueToDialAngle() {
        QFETCH(uint, word);
        QFETCH(uint, fullScale);
        QFETCH(int, angle);
        QCOMPARE(ValueToDialAngle(word, fullScale), angle);
    }

    void wordToLevel_data() {
        QTest::addColumn<uint>("word");
        QTest::addColumn<int>("level");
        QTest::newRow("zero") << 0u << 0;
        // A level is the word divided by 0x2000 with the remainder dropped, so 0x1FFF is still
        // level 0.
        QTest::newRow("one step") << 0x2000u << 1;
        QTest::newRow("below a step") << 0x1FFFu << 0;
        QTest::newRow("top level") << 0x7FE000u << 1023;
        // 0x800000 would be level 1024; it and every larger word are held at 1023.
        QTest::newRow("full scale") << 0x800000u << 1023;
        QTest::newRow("any word") << 0xFFFFFFFFu << 1023;
    }
    void wordToLevel() {
        QFETCH(uint, word);
        QFETCH(int, level);
        QCOMPARE(wordLevel(word), level);
    }

    void percentOfFullScale_data() {
        QTest::addColumn<uint>("word");
        QTest::addColumn<uint>("fullScale");
        QTest::addColumn<int>("percent");
        QTest::newRow("zero") << 0u << 0x800000u << 0;
        QTest::newRow("mid level") << 0x400000u << 0x800000u << 50;
        QTest::newRow("level 852") << 0x6A8000u << 0x800000u << 83;
        // Rounding is half up. 0xA3D8 of 0x800000 is about 0.50001 percent and gives 1, while
        // 0xA3D7 is about 0.49999 percent and gives 0. Likewise 0x6A8000 is 83.2 percent and gives
        // 83.
        QTest::newRow("half a percent rounds up") << 0xA3D8u << 0x800000u << 1;
        QTest::newRow("just below half") << 0xA3D7u << 0x800000u << 0;
        QTest::newRow("top level") << 0x7FE000u << 0x800000u << 100;
        QTest::newRow("beyond full scale") << 0xFFFFFFFFu << 0x800000u << 100;
        QTest::newRow("low pass step 12") << 12u << 24u << 50;
        // 1 of 16 is 6.25 percent and rounds to 6.
        QTest::newRow("high pass step 1") << 1u << 16u << 6;
        QTest::newRow("range step 11") << 11u << 22u << 50;
    }
    void percentOfFullScale() {
        QFETCH(uint, word);
        QFETCH(uint, fullScale);
        QFETCH(int, percent);
        QCOMPARE(::percentOfFullScale(word, fullScale), percent);
    }

    // A typed level is a whole decimal number in range; anything else is
    // refused with a message that says what to type.
    void typedLevels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("level"); // -1: refused
        QTest::addColumn<QString>("error");
        // The refusal text names the maximum that was passed in, as the step-range row shows with
        // 24.
        const QString range = "type a whole number from 0 to 1023.";
        QTest::newRow("zero") << "0" << 1023 << 0 << "";
        QTest::newRow("top") << "1023" << 1023 << 1023 << "";
        QTest::newRow("blanks around") << "  600 " << 1023 << 600 << "";
        QTest::newRow("leading zeros") << "0042" << 1023 << 42 << "";
        QTest::newRow("step range") << "24" << 24 << 24 << "";
        QTest::newRow("empty") << "" << 1023 << -1 << "No level was typed: " + range;
        QTest::newRow("blanks only") << "   " << 1023 << -1 << "No level was typed: " + range;
        // Only plain decimal digits count. Letters, hexadecimal, fractions and a leading plus are
        // refused as not a level. A leading minus is read as a number and refused as out of range.
        QTest::newRow("letters") << "abc" << 1023 << -1 << "'abc' is not a level: " + range;
        QTest::newRow("hexadecimal") << "0x10" << 1023 << -1 << "'0x10' is not a level: " + range;
        QTest::newRow("fraction") << "12.5" << 1023 << -1 << "'12.5' is not a level: " + range;
        QTest::newRow("plus sign") << "+5" << 1023 << -1 << "'+5' is not a level: " + range;
        QTest::newRow("above") << "1024" << 1023 << -1 << "1024 is out of range: " + range;
        QTest::newRow("negative") << "-1" << 1023 << -1 << "-1 is out of range: " + range;
        // A number too large for 32 bits is still reported as out of range, not as text that is
        // not a level.
        QTest::newRow("beyond 32 bits")
            << "99999999999" << 1023 << -1 << "99999999999 is out of range: " + range;
        QTest::newRow("above a step range")
            << "25" << 24 << -1 << "25 is out of range: type a whole number from 0 to 24.";
    }
    void typedLevels() {
        QFETCH(QString, text);
        QFETCH(int, maximum);
        QFETCH(int, level);
        QFETCH(QString, error);
        const TypedLevel typed = parseTypedLevel(text, maximum);
        QCOMPARE(typed.level.value_or(-1), level);
        QCOMPARE(typed.error, error);
    }

    // MapRange rescales linearly and drops the fraction toward zero. 1 × -2 / 3 is -0.67 and gives
    // 0. For 85 mapped from 0..169 onto -135..-179, the offset is 85 × -44 / 169 = -22.1, giving
    // -157.
    void mapRangeTruncatesTowardZero() {
        QCOMPARE(MapRange(1, 0, 3, 0, -2), 0);
        QCOMPARE(MapRange(2, 0, 3, 0, -2), -1);
        QCOMPARE(MapRange(85, 0, 169, -135, -179), -157);
    }

    // Angles strictly between -135 and -45 snap to an end, with -90 going to -135. So -134 through
    // -90 give -135, and -89 through -46 give -45. The ends themselves and angles outside that
    // span pass through unchanged.
    void deadSectorSnaps_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("snapped");
        QTest::newRow("-100") << -100 << -135;
        QTest::newRow("-90") << -90 << -135;
        QTest::newRow("-134") << -134 << -135;
        QTest::newRow("-89") << -89 << -45;
        QTest::newRow("-60") << -60 << -45;
        QTest::newRow("-46") << -46 << -45;
        QTest::newRow("-135 stays") << -135 << -135;
        QTest::newRow("-45 stays") << -45 << -45;
        QTest::newRow("0 stays") << 0 << 0;
        QTest::newRow("180 stays") << 180 << 180;
    }
    void deadSectorSnaps() {
        QFETCH(int, angle);
        QFETCH(int, snapped);
        QCOMPARE(SnapDialAngle(angle), snapped);
    }

    // Whole degrees as the dials report them: (-180, 180].
    void anglesNormalized_data() {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("angle");
        QTest::newRow("180 stays") << 180 << 180;
        // -180 and 180 are the same place, and the half-open range keeps 180.
        QTest::newRow("-180 is 180") << -180 << 180;
        QTest::newRow("-179 stays") << -179 << -179;
        QTest::newRow("181") << 181 << -179;
        QTest::newRow("360") << 360 << 0;
        QTest::newRow("-225") << -225 << 135;
        QTest::newRow("540") << 540 << 180;
        QTest::newRow("-721") << -721 << -1;
    }
    void anglesNormalized() {
        QFETCH(int, degrees);
        QFETCH(int, angle);
        QCOMPARE(normalizedDialAngle(degrees), angle);
    }

    // A write to DSP message is "01", then the address as four hexadecimal digits, then the word
    // as eight. Level 512 is 0x400000, so address 0x000A gives 01000A00400000.
    void writeToDspMessages() {
        QCOMPARE(PedalMessages::WriteToDspMessage(0x000A, levelWord(512)),
                 QStringLiteral("01000A00400000"));
        QCOMPARE(PedalMessages::WriteToDspMessage(0x00E7, levelWord(852)),
                 QStringLiteral("0100E7006A8000"));
        QCOMPARE(PedalMessages::WriteToDspMessage(0x006E, PitchTable[24]),
                 QStringLiteral("01006E00800000"));
    }

    // Spaces become underscores. The second row shows a hyphen also becoming an underscore, a
    // capital X becoming "mult" and a plus becoming "plus"; the third shows a lower-case x left
    // alone.
    void resourceNames_data() {
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("resource");
        QTest::newRow("built-in") << "Tarnwick ZQ7 0008"
                                  << "Tarnwick_ZQ7_0008";
        QTest::newRow("hyphen, X, plus") << "Oct-X+2"
                                         << "Oct_multplus2";
        QTest::newRow("lower-case x stays") << "Box x"
                                            << "Box_x";
    }
    void resourceNames() {
        QFETCH(QString, effect);
        QFETCH(QString, resource);
        QCOMPARE(format_resource_name(effect), resource);
    }

    // The version is read as a decimal number from the end of the name: "0008" gives 8, and blanks
    // before "12" still give 12. A tail holding a letter, or a name too short to hold a version,
    // throws ConversionError.
    void algorithmVersionOfAnEffect() {
        QCOMPARE(effectAlgorithmVersion("Tarnwick ZQ7 0008"), 8);
        QCOMPARE(effectAlgorithmVersion("Tarnwick ZQ7   12"), 12);
        QVERIFY_THROWS_EXCEPTION(ConversionError, effectAlgorithmVersion("Tarnwick ZQ7 00A8"));
        QVERIFY_THROWS_EXCEPTION(ConversionError, effectAlgorithmVersion("Short"));
    }

    // A fresh ParameterSet holds the listed names in order, all with value 0. The first ten
    // records start at address 0, the rest at 0xFFFF, and the five assignable records start
    // unassigned. Default EffectSettings are all zero as well.
    void recordsBeforeAnyTable() {
        ParameterSet p;
        const QStringList order = {"Dry",           "Sub Mix",
                                   "-1 Oct",        "-2 Oct",
                                   "Wave",          "Low Pass",
                                   "High Pass",     "1st Harmonic",
                                   "Split",         "Range",
                                   "Input Level",   "1st Harmonic Pitch",
                                   "Wave Clip",     "Dominant Note Cut",
                                   "High Notes Cut"};
        for (int i = 0; i < ParameterSet::Count; ++i) {
            QCOMPARE(p.name(i), order[i]);
            QCOMPARE(p.value(i), 0u);
            QCOMPARE(p.address(i), std::uint16_t(i < 10 ? 0 : 0xFFFF));
        }
        QCOMPARE(p.Dry.num_of_addresses, std::uint8_t(1));
        for (const assignable_parameter* a : {&p.InputLevel, &p.FirstHarmonicPitch, &p.WaveClip,
                                              &p.DominantNoteCut, &p.HighNotesCut}) {
            QVERIFY2(!a->is_assigned, qPrintable(a->parameter_name));
        }
        const EffectSettings settings;
        QCOMPARE(settings.AssignFlags, (std::array<bool, 5>{}));
        QCOMPARE(settings.CurrentTuning, std::uint8_t(0));
        QCOMPARE(settings.SemitonesVariation, std::int8_t(0));
        QCOMPARE(settings.FootswitchMode, std::uint16_t(0));
    }

    void addressesFromTheBuiltInTable() {
        ParameterSet p;
        // Text after the table is passed along too; the expected addresses show it changes no
        // slot.
        p.LoadParameterAddresses(BuiltInTable + "FFFF");
        const std::uint16_t expected[] = {0x0B, 0xE8, 0x77, 0x73, 0x03, 0xCC, 0xDE, 0xA0,
                                          0xE9, 0x00, 0x0A, 0x6E, 0xE7, 0x1B, 0x0C};
        for (int i = 0; i < ParameterSet::Count; ++i) {
            QCOMPARE(p.address(i), expected[i]);
        }
    }

    void shortTableIsRefused() {
        ParameterSet p;
        try {
            // A table one character short is refused with an EditorError giving the characters
            // received against those needed. No slot changes: Dry keeps 0 and Input Level keeps
            // 0xFFFF.
            p.LoadParameterAddresses(BuiltInTable.left(73));
            QFAIL("loaded");
        } catch (const EditorError& e) {
            QVERIFY(e.text().contains("73 of 74"));
        }
        QCOMPARE(p.Dry.address, std::uint16_t(0));
        QCOMPARE(p.InputLevel.address, std::uint16_t(0xFFFF));
    }

    void nonHexPairStopsTheTable() {
        ParameterSet p;
        QString table = BuiltInTable;
        table[16] = 'G'; // slot 2, "-1 Oct"
        QVERIFY_THROWS_EXCEPTION(ConversionError, p.LoadParameterAddresses(table));
        // Slots are filled in order with no undo. The two slots before the bad pair keep their new
        // addresses, while the bad slot and later ones, such as Input Level, keep their defaults.
        QCOMPARE(p.Dry.address, std::uint16_t(0x0B));
        QCOMPARE(p.SubMix.address, std::uint16_t(0xE8));
        QCOMPARE(p.Minus1Oct.address, std::uint16_t(0));
        QCOMPARE(p.InputLevel.address, std::uint16_t(0xFFFF));
    }

    // Rows pin every entry of the pitch table. 0 semitones is 0x400000, and each octave doubles
    // the word: 0x200000, 0x400000, 0x800000. Within an octave, each semitone adds about one
    // twelfth of that octave's starting word.
    void pitchTable_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<uint>("word");
        // Rows are named by the pitch list's entry at that position.
        const QList<QPair<const char*, uint>> words = {
            {"-12", 0x00200000}, {"-11", 0x0022AAA8}, {"-10", 0x00255558}, {"-9", 0x00280000},
            {"-8", 0x002AAAA8},  {"-7", 0x002D5558},  {"-6", 0x00300000},  {"-5", 0x0032AAA8},
            {"-4", 0x00355558},  {"-3", 0x00380000},  {"-2", 0x003AAAA8},  {"-1", 0x003D5558},
            {"0", 0x00400000},   {"+1", 0x00455558},  {"+2", 0x004AAAA8},  {"+3", 0x00500000},
            {"+4", 0x00555558},  {"+5", 0x005AAAA8},  {"+6", 0x00600000},  {"+7", 0x00655558},
            {"+8", 0x006AAAA8},  {"+9", 0x00700000},  {"+10", 0x00755558}, {"+11", 0x007AAAA8},
            {"+12", 0x00800000},
        };
        for (int position = 0; position < words.size(); ++position) {
            QTest::newRow(words[position].first) << position << words[position].second;
        }
    }
    void pitchTable() {
        QFETCH(int, position);
        QFETCH(uint, word);
        // The size check in every row fails if the table grows or shrinks, not only if a listed
        // entry changes.
        QCOMPARE(PitchTable.size(), size_t(25));
        QCOMPARE(PitchTable[size_t(position)], std::uint32_t(word));
    }

    // Rows come from FxVocabulary, so each of its lists is checked against assignmentLabel and
    // assignmentEntries, using its index as the control number.
    void assignmentLists_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("entries");
        const auto lists = FxVocabulary::assignmentLists();
        for (int control = 0; control < lists.size(); ++control) {
            const auto& list = lists[control];
            QTest::newRow(qPrintable(list.label)) << control << list.label << list.entries;
        }
    }
    void assignmentLists() {
        QFETCH(int, control);
        QFETCH(QString, label);
        QFETCH(QStringList, entries);
        QCOMPARE(assignmentLabel(control), label);
        QCOMPARE(assignmentEntries(control), entries);
    }

    void hints_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        for (const auto& [control, text] : FxVocabulary::hints()) {
            QTest::newRow(qPrintable(control)) << control << text;
        }
    }
    void hints() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // Maps each control name FxVocabulary may give to the HintsUnit function for that control.
        // The contains check fails a row whose control is missing here before anything is called.
        const QMap<QString, QString (*)()> hintOf = {
            {"chkDominantNoteCut", &HintsUnit::DominantNoteCut},
            {"chkHighNoteCut", &HintsUnit::HighNoteCut},
            {"dialInputLevel", &HintsUnit::InputLevel},
            {"cmbGuitarTuning", &HintsUnit::GuitarTuning},
            {"cmbSemitonesVariation", &HintsUnit::SemitonesVariation},
        };
        QVERIFY(hintOf.contains(control));
        QCOMPARE(hintOf.value(control)(), text);
    }
};

QTEST_APPLESS_MAIN(TestFxModel)
#include "test_fx_model.moc"
