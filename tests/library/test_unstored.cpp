#include "EditorFixture.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"

#include <QComboBox>

namespace {

const QString Title = QStringLiteral("Tarnwick ZQ7 0008");

// Connected, the built-in effect's window open and the pedal's settings
// read: the pedal stores what it reported.
struct UnstoredFixture : EditorFixture {
    TformFXsettings& fx;
    UnstoredFixture() : fx(editor->fxSettings()) {
        connect();
        clickEffect();
        request();
        sim->clearWire();
        dialogs.messages.clear();
    }
    QString hint() { return main().btnSaveParameters->toolTip(); }
    bool marked() { return fx.isWindowModified() && fx.windowTitle() == Title + "[*]"; }
    bool unmarked() { return !fx.isWindowModified() && fx.windowTitle() == Title; }
};

} // namespace

class TestUnstored : public QObject {
    Q_OBJECT
private slots:
    // Right after a Request nothing is marked, although the readback sent
    // 0x402000 back for the 0x400000 the pedal reported.
    void notMarkedAfterRequest() {
        UnstoredFixture f;
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x402000u);
        QVERIFY(f.unmarked());
        QCOMPARE(f.hint(), QString());
    }

    // A change of a stored value marks the window and names it in the
    // button's hint; "Save Parameters" clears both.
    void markAppearsAndGoesOnSave() {
        UnstoredFixture f;
        f.fx.dialInputLevel->setAngle(0);
        QVERIFY(f.marked());
        QCOMPARE(f.hint(), QStringLiteral("Not yet stored in the pedal: Input Level"));
        f.fx.cmbVariableWavePitch->setCurrentIndex(15);
        QCOMPARE(f.hint(),
                 QStringLiteral("Not yet stored in the pedal: Input Level, 1st Harmonic Pitch"));
        // Turning a dial back to where the pedal stores it unmarks that one.
        f.fx.cmbVariableWavePitch->setCurrentIndex(12);
        QCOMPARE(f.hint(), QStringLiteral("Not yet stored in the pedal: Input Level"));
        f.click(f.main().btnSaveParameters);
        QVERIFY(f.unmarked());
        QCOMPARE(f.hint(), QString());
        QCOMPARE(f.pedal().firmware().settings().storedWords[0],
                 f.editor->parameters().InputLevel.value);
    }

    // A value that is not stored elsewhere marks nothing; answering No to
    // "Save Parameters" keeps the mark; disconnecting forgets it.
    void onlyTheStoredValuesCount() {
        UnstoredFixture f;
        f.fx.dialDry->setAngle(0);
        QVERIFY(f.unmarked());
        f.fx.dialClipWave->setAngle(0);
        QVERIFY(f.marked());
        f.dialogs.answers.enqueue(false);
        f.click(f.main().btnSaveParameters);
        QVERIFY(f.marked());
        f.trigger(f.main().menuDisconnect);
        QVERIFY(f.unmarked());
        QCOMPARE(f.hint(), QString());
    }

    void questionAtQuit_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("store first")
            << 0 << true
            << QStringList{"write 03000000000040000000402000000000000000000"
                           "0"};
        QTest::newRow("quit without storing") << 1 << true << QStringList{};
        QTest::newRow("stay") << 2 << false << QStringList{};
    }

    // Quitting while connected with a value not stored asks once: store it
    // first (as "Save Parameters" does), quit without storing, or stay.
    void questionAtQuit() {
        QFETCH(int, choice);
        QFETCH(bool, closed);
        QFETCH(QStringList, writes);
        UnstoredFixture f;
        f.fx.dialInputLevel->setAngle(-135);
        f.sim->clearWire();
        f.dialogs.choiceAnswers.enqueue(choice);
        f.main().close();
        QCOMPARE(f.dialogs.choices,
                 QStringList{"The pedal does not yet store Input Level. Store before quitting?"
                             "|Store and Quit|Quit Without Storing|Stay"});
        QCOMPARE(f.main().isVisible(), !closed);
        QCOMPARE(f.sim->wire().filter(QRegularExpression("^write ")), writes);
        QCOMPARE(f.dialogs.confirmations,
                 choice == 0 ? QStringList{"Save Parameters to pedal?"} : QStringList{});
    }

    // Nothing to store, or no pedal: no question.
    void noQuestionWithoutDifference() {
        UnstoredFixture f;
        f.main().close();
        QVERIFY(f.dialogs.choices.isEmpty());
        UnstoredFixture g;
        g.fx.dialInputLevel->setAngle(0);
        g.trigger(g.main().menuDisconnect);
        g.main().close();
        QVERIFY(g.dialogs.choices.isEmpty());
    }
};

QTEST_MAIN(TestUnstored)
#include "test_unstored.moc"
