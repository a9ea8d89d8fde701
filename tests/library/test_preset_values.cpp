/*
 * Qt tests for three things: how a preset parameter's stored word is shown as text, which
 * parameters differ between a preset and the window's parameter set, and what preset folder file
 * operations do at their edges. valueText_data supplies the rows that valueText fetches.
 */
#include "fx/Parameters.h"
#include "library/PresetDifferences.h"
#include "library/PresetFolder.h"

#include <QTemporaryDir>
#include <QTest>

class TestPresetValues : public QObject {
    Q_OBJECT
private slots:
    // Parameter i of the preset file's order, as the window shows its word.
    void valueText_data() {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<uint>("word");
        QTest::addColumn<QString>("text");
        // The rows imply the dial shows the word divided by 0x2000, so 0x400000 gives 512 and
        // 0x6A8000 gives 852. A result above 1023 is capped, so 0x900000 (1152) shows 1023.
        QTest::newRow("Dry level") << 0 << 0x400000u << "512";
        QTest::newRow("Sub Mix full") << 1 << 0x7FE000u << "1023";
        QTest::newRow("-1 Oct above full") << 2 << 0x900000u << "1023";
        QTest::newRow("-2 Oct zero") << 3 << 0u << "0";
        QTest::newRow("Wave on") << 4 << 0x400000u << "on";
        QTest::newRow("Wave off") << 4 << 0x600000u << "off";
        // A word that matches neither on nor off is shown as 0x followed by eight hex digits.
        QTest::newRow("Wave other") << 4 << 0x500000u << "0x00500000";
        QTest::newRow("Low Pass step") << 5 << 12u << "12";
        QTest::newRow("High Pass step") << 6 << 16u << "16";
        QTest::newRow("1st Harmonic") << 7 << 0x2000u << "1";
        QTest::newRow("Split on") << 8 << 1u << "on";
        QTest::newRow("Split off") << 8 << 0u << "off";
        QTest::newRow("Split other") << 8 << 2u << "0x00000002";
        QTest::newRow("Range step") << 9 << 22u << "22";
        QTest::newRow("Input Level") << 10 << 0x6A8000u << "852";
        QTest::newRow("pitch -12") << 11 << 0x200000u << "-12";
        QTest::newRow("pitch 0") << 11 << 0x400000u << "0";
        QTest::newRow("pitch +1") << 11 << 0x455558u << "+1";
        QTest::newRow("pitch +12") << 11 << 0x800000u << "+12";
        // A pitch word between list entries is shown in hex, not rounded to the nearest semitone.
        QTest::newRow("pitch in no entry") << 11 << 0x400001u << "0x00400001";
        QTest::newRow("Wave Clip") << 12 << 0x7FE000u << "1023";
        QTest::newRow("Dominant Note Cut on") << 13 << 1u << "on";
        QTest::newRow("Dominant Note Cut as stored for Control III")
            << 13 << 0x300u << "0x00000300";
        QTest::newRow("High Notes Cut off") << 14 << 0u << "off";
    }
    void valueText() {
        QFETCH(int, parameter);
        QFETCH(uint, word);
        QFETCH(QString, text);
        QCOMPARE(PresetDifferences::valueText(parameter, word), text);
    }

    void differencesInFileOrder() {
        ParameterSet params;
        std::array<std::uint32_t, 15> preset{};
        // An all-zero preset matches a default ParameterSet, so no differences are reported.
        QVERIFY(PresetDifferences::between(preset, params).isEmpty());
        // Level 1 shows at the dial's first position, as level 0 does, yet
        // it is another word: a difference.
        preset[0] = 0x2000;
        QCOMPARE(PresetDifferences::between(preset, params).size(), 1);
        preset[14] = 1;
        preset[0] = 0x10000;
        params.value(9) = 3;
        const auto d = PresetDifferences::between(preset, params);
        QCOMPARE(d.size(), 3);
        // Each entry joins the name, the preset's text and the window's text. Here 0x10000 /
        // 0x2000 = 8 against the window's 0 gives "Dry80".
        QCOMPARE(d[0].name + d[0].preset + d[0].window, QStringLiteral("Dry80"));
        QCOMPARE(d[1].name + d[1].preset + d[1].window, QStringLiteral("Range03"));
        // Entries come in preset index order 0, 9, 14, not in the order they were set.
        QCOMPARE(d[2].name + d[2].preset + d[2].window, QStringLiteral("High Notes Cutonoff"));
    }

    // Renaming to its own name changes nothing and is no error; a missing
    // file cannot be duplicated or removed.
    void fileEdges() {
        QTemporaryDir dir;
        QFile f(dir.filePath("A.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        bool trashed = false;
        // The callback records that removal went through it and reports success.
        PresetFolder folder(dir.path(), [&trashed](const QString&, QString*) {
            trashed = true;
            return true;
        });
        QString error;
        // A name without an extension keeps ".txt", so the path is unchanged and no error is set.
        QCOMPARE(folder.rename(dir.filePath("A.txt"), "A", &error), dir.filePath("A.txt"));
        QVERIFY(error.isEmpty());
        QCOMPARE(folder.rename(dir.filePath("A.txt"), "B.txt", &error), dir.filePath("B.txt"));
        // A.txt was renamed away on the line above, so duplicating it fails and sets an error.
        QVERIFY(folder.duplicate(dir.filePath("A.txt"), &error).isEmpty());
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(!folder.remove(dir.filePath("A.txt"), &error));
        QCOMPARE(error, dir.filePath("A.txt") + " is no longer there");
        // The callback is not reached for a file that is missing.
        QVERIFY(!trashed);
        QVERIFY(folder.remove(dir.filePath("B.txt"), &error));
        QVERIFY(trashed);
        QList<PresetEntry> entries;
        QVERIFY(!PresetFolder(dir.filePath("none")).list(&entries, &error));
        QCOMPARE(error, dir.filePath("none") + " does not exist");
    }
};

QTEST_MAIN(TestPresetValues)
#include "test_preset_values.moc"
