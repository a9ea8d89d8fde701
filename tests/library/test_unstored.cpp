#include "EditorFixture.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"

#include <QComboBox>
#include <QLabel>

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
    // Right after a Request nothing is marked: the records hold the very
    // words the pedal reported.
    void notMarkedAfterRequest() {
        UnstoredFixture f;
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x400000u);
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
    // "Save Parameters" keeps the mark, and so do a Request, Disconnect
    // and Connect: the pedal still does not store the change.
    void markSurvivesUntilStored() {
        UnstoredFixture f;
        f.fx.dialDry->setAngle(0);
        QVERIFY(f.unmarked());
        f.fx.dialClipWave->setAngle(0);
        QVERIFY(f.marked());
        f.dialogs.answers.enqueue(false);
        f.click(f.main().btnSaveParameters);
        QVERIFY(f.marked());
        f.request();
        QVERIFY(f.marked());
        f.trigger(f.main().menuDisconnect);
        QVERIFY(f.marked());
        QCOMPARE(f.hint(), QStringLiteral("Not yet stored in the pedal: Wave Clip"));
        f.connect();
        f.request();
        QVERIFY(f.marked());
        f.click(f.main().btnSaveParameters);
        QVERIFY(f.unmarked());
        QCOMPARE(f.pedal().settings().storedWords[2], 0x6A8000u);
    }

    // A store whose write fails changes nothing of what the pedal keeps:
    // the mark stays.
    void failedStoreKeepsTheMark() {
        UnstoredFixture f;
        f.fx.dialInputLevel->setAngle(0);
        f.pedal().unplug();
        f.click(f.main().btnSaveParameters);
        QVERIFY(f.marked());
        QCOMPARE(f.pedal().settings().storeCount, 0);
        QCOMPARE(f.main().statusLine->toolTip(),
                 QStringLiteral("Settings not stored: the pedal did not take them"));
    }

    void questionAtQuit_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("store first")
            << 0 << true
            << QStringList{"write 03000000000040000000400000000000000000000"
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

    void storeAndQuitStaysUnlessStored_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shown"); // what fits the line
        QTest::newRow("declined") << "declined"
                                  << "Not stored: the store was declined. The editor stays open."
                                  << "Not stored (store declined): not quitting";
        QTest::newRow("failed")
            << "failed"
            << "Not stored: the pedal did not take the settings. The editor stays open."
            << "Not stored (the pedal did not take it): not quitting";
        QTest::newRow("refused")
            << "refused"
            << "Not stored: another command is waiting for the pedal. The editor stays open."
            << "Not stored (another command waits): not quitting";
    }
    // "Store and Quit" quits only once the pedal was given the store: a
    // store declined, failed or refused keeps the window open, marked, and
    // says why.
    void storeAndQuitStaysUnlessStored() {
        QFETCH(QString, how);
        QFETCH(QString, status);
        QFETCH(QString, shown);
        UnstoredFixture f;
        f.fx.dialInputLevel->setAngle(0);
        f.dialogs.choiceAnswers.enqueue(0); // "Store and Quit"
        QString said;                       // while the other command waits
        if (how == "declined") {
            f.dialogs.answers.enqueue(false);
            f.main().close();
        } else if (how == "failed") {
            f.pedal().unplug();
            f.main().close();
        } else {
            f.pedal().setAnswerDelay(150);
            QTimer::singleShot(30, [&] {
                f.main().close();
                said = f.main().statusLine->toolTip();
            });
            f.request();
        }
        QCOMPARE(f.dialogs.choices.size(), 1);
        QVERIFY(f.main().isVisible());
        QVERIFY(f.marked());
        QCOMPARE(said.isEmpty() ? f.main().statusLine->toolTip() : said, status);
        if (said.isEmpty()) {
            QCOMPARE(f.main().statusLine->text(), shown);
        }
        QCOMPARE(f.pedal().settings().storeCount, 0);
    }

    void questionWithoutPedal_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("closed");
        QTest::newRow("quit") << 0 << true;
        QTest::newRow("stay") << 1 << false;
    }
    // Not connected, a change not stored is still asked about: it is lost
    // when the pedal is switched off.
    void questionWithoutPedal() {
        QFETCH(int, choice);
        QFETCH(bool, closed);
        UnstoredFixture f;
        f.fx.dialInputLevel->setAngle(0);
        f.trigger(f.main().menuDisconnect);
        f.sim->clearWire();
        f.dialogs.choiceAnswers.enqueue(choice);
        f.main().close();
        QCOMPARE(f.dialogs.choices,
                 QStringList{"The pedal does not yet store Input Level, and no pedal is "
                             "connected to store it now: the changes will be lost when the pedal "
                             "is switched off. Quit anyway?|Quit|Stay"});
        QCOMPARE(f.main().isVisible(), !closed);
        QCOMPARE(f.sim->wire().filter(QRegularExpression("^write ")), QStringList{});
    }

    // Nothing to store: no question, connected or not.
    void noQuestionWithoutDifference() {
        UnstoredFixture f;
        f.main().close();
        QVERIFY(f.dialogs.choices.isEmpty());
        UnstoredFixture g;
        g.trigger(g.main().menuDisconnect);
        g.main().close();
        QVERIFY(g.dialogs.choices.isEmpty());
        QVERIFY(!g.main().isVisible());
    }
};

QTEST_MAIN(TestUnstored)
#include "test_unstored.moc"
