// A seeded walk of 2,000 steps through the editor, checked after each step.
#include "RandomWalk.h"

class TestRandomWalk : public QObject {
    Q_OBJECT
private slots:
    void walk() {
        RandomWalk walk(20261213);
        const RandomWalk::Figures figures = walk.run(2000);
        QCOMPARE(figures.steps, 2000);
        // Every kind of step was taken.
        QVERIFY(figures.actions.size() >= 13);
        QCOMPARE(figures.faults, QStringList{});
    }
};

QTEST_MAIN(TestRandomWalk)
#include "test_random_walk.moc"
