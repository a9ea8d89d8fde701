#include "library/CompareSides.h"

#include <QTest>

using CompareSides::Words;

namespace {

// Dry, Sub Mix, -1 Oct, -2 Oct, Wave, Low Pass, High Pass, 1st Harmonic,
// Split, Range, Input Level, 1st Harmonic Pitch, Wave Clip, Dominant Note
// Cut, High Notes Cut.
const Words Edit = {0x400000, 0x400000, 0x400000, 0x400000, 0x400000, 12, 8, 0x400000,
                    0,        11,       0x4E0000, 0x500000, 0x400000, 0,  1};
// Differs from Edit in every one of the fifteen.
const Words Other = {0x200000, 0x7FE000, 0x000000, 0x002000, 0x600000, 24,    16, 0x800000,
                     1,        22,       0x600000, 0x455558, 0x6A8000, 0x300, 0};

std::vector<int> indexes(std::initializer_list<int> list) {
    return list;
}

} // namespace

class TestCompareSides : public QObject {
    Q_OBJECT
private slots:
    // The nine values the window sends, in the order its showing sends them;
    // the six it never sends (Wave, Low Pass, High Pass, 1st Harmonic,
    // Split, Range) never differ.
    void differingInSendingOrder() {
        QCOMPARE(CompareSides::differing(Edit, Other), indexes({0, 1, 2, 3, 10, 12, 11, 13, 14}));
        QCOMPARE(CompareSides::differing(Other, Edit), indexes({0, 1, 2, 3, 10, 12, 11, 13, 14}));
        QVERIFY(CompareSides::differing(Edit, Edit).empty());
        Words one = Edit;
        one[11] = 0x400000;
        QCOMPARE(CompareSides::differing(Edit, one), indexes({11}));
    }

    void sideB_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QList<int>>("assigned");
        QTest::addColumn<QList<quint32>>("expected");
        // The pedal stores only Input Level to High Notes Cut: the rest play
        // as A has them.
        QTest::newRow("stored") << true << QList<int>{}
                                << QList<quint32>{0x400000, 0x400000, 0x400000, 0x400000, 0x400000,
                                                  12,       8,        0x400000, 0,        11,
                                                  0x600000, 0x455558, 0x6A8000, 0x300,    0};
        // A preset's nine compared words; its other six are not played.
        QTest::newRow("preset") << false << QList<int>{}
                                << QList<quint32>{0x200000, 0x7FE000, 0x000000, 0x002000, 0x400000,
                                                  12,       8,        0x400000, 0,        11,
                                                  0x600000, 0x455558, 0x6A8000, 0x300,    0};
        // What a CTRL button controls keeps A's word.
        QTest::newRow("preset, Input Level and High Notes Cut assigned")
            << false << QList<int>{10, 14}
            << QList<quint32>{0x200000, 0x7FE000, 0x000000, 0x002000, 0x400000, 12,    8, 0x400000,
                              0,        11,       0x4E0000, 0x455558, 0x6A8000, 0x300, 1};
    }
    void sideB() {
        QFETCH(bool, stored);
        QFETCH(QList<int>, assigned);
        QFETCH(QList<quint32>, expected);
        const CompareSides::Reference reference =
            stored ? CompareSides::stored({Other[10], Other[11], Other[12], Other[13], Other[14]})
                   : CompareSides::whole(QStringLiteral("Warm"), Other);
        QCOMPARE(reference.name, stored ? QStringLiteral("stored") : QStringLiteral("Warm"));
        std::array<bool, 15> keepA{};
        for (int i : assigned) {
            keepA.at(size_t(i)) = true;
        }
        const Words b = CompareSides::sideB(Edit, reference, keepA);
        QCOMPARE(QList<quint32>(b.begin(), b.end()), expected);
    }
};

QTEST_MAIN(TestCompareSides)
#include "test_compare_sides.moc"
