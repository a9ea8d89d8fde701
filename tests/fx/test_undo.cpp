#include "DialMouse.h"
#include "EditorFixture.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <QWheelEvent>

namespace {

// Connected, the built-in effect's window open and the pedal's settings read
// (Input Level 0x400000 at 89); wire empty.
struct UndoFixture : EditorFixture {
    TformFXsettings& fx;
    EditHistory& history;
    UndoFixture() : fx(editor->fxSettings()), history(editor->fxSettings().history()) {
        connect();
        clickEffect();
        request();
        sim->clearWire();
    }
    void drag(AngleDial* dial, int from, int to) {
        mouseAt(dial, QEvent::MouseButtonPress, from);
        for (int a = from; a != to;) {
            a += to > from ? 1 : -1;
            mouseAt(dial, QEvent::MouseMove, a);
        }
        mouseAt(dial, QEvent::MouseButtonRelease, to);
    }
    QStringList writes() { return sim->wire().filter(QRegularExpression("^write ")); }
    void undo() { trigger(history.undoAction); }
    void redo() { trigger(history.redoAction); }
};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void actionsAndShortcuts() {
        UndoFixture f;
        QCOMPARE(f.history.undoAction->shortcut(), QKeySequence(QKeySequence::Undo));
        QCOMPARE(f.history.redoAction->shortcut(), QKeySequence(QKeySequence::Redo));
        QCOMPARE(f.fx.actions(), (QList<QAction*>{f.history.undoAction, f.history.redoAction}));
        QCOMPARE(f.fx.contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(!f.history.undoAction->isEnabled());
    }

    // A drag is one step; undo turns the dial back and its handling sends
    // the value, redo turns it forward again.
    void dialDragIsOneStep() {
        UndoFixture f;
        f.drag(f.fx.dialInputLevel, 90, 60);
        QCOMPARE(f.fx.dialInputLevel->angle(), 60);
        QCOMPARE(f.writes().last(), QStringLiteral("write 01000A004E0000"));
        QCOMPARE(f.history.stack().count(), 1);
        f.sim->clearWire();
        f.undo();
        // The exact word the pedal reported, not the word of angle 89.
        QCOMPARE(f.fx.dialInputLevel->angle(), 89);
        QCOMPARE(f.writes(), QStringList{"write 01000A00400000"});
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x400000u);
        f.sim->clearWire();
        f.redo();
        QCOMPARE(f.fx.dialInputLevel->angle(), 60);
        QCOMPARE(f.writes(), QStringList{"write 01000A004E0000"});
    }

    void pitchEntryIsOneStep() {
        UndoFixture f;
        f.fx.cmbVariableWavePitch->setCurrentIndex(15);
        emit f.fx.cmbVariableWavePitch->activated(15);
        f.sim->clearWire();
        f.undo();
        QCOMPARE(f.fx.cmbVariableWavePitch->currentIndex(), 12);
        QCOMPARE(f.writes(), QStringList{"write 01006E00400000"});
        f.sim->clearWire();
        f.redo();
        QCOMPARE(f.writes(), QStringList{"write 01006E00500000"});
    }

    // The first entry ("-12") is an entry like any other: undone to, it is
    // chosen and sent again.
    void undoBackToTheFirstPitchEntry() {
        UndoFixture f;
        for (int entry : {0, 15}) {
            f.fx.cmbVariableWavePitch->setCurrentIndex(entry);
            emit f.fx.cmbVariableWavePitch->activated(entry);
        }
        f.sim->clearWire();
        f.undo();
        QCOMPARE(f.fx.cmbVariableWavePitch->currentIndex(), 0);
        QCOMPARE(f.writes(), QStringList{"write 01006E00200000"});
    }

    void noteCutIsOneStep() {
        UndoFixture f;
        f.fx.cmbGuitarTuning->setCurrentIndex(1);
        f.fx.chkHighNoteCut->click();
        QVERIFY(f.fx.chkHighNoteCut->isChecked());
        f.sim->clearWire();
        f.undo();
        QVERIFY(!f.fx.chkHighNoteCut->isChecked());
        QCOMPARE(f.writes(), QStringList{"write 01000C00000000"});
        f.sim->clearWire();
        f.redo();
        QCOMPARE(f.writes(), QStringList{"write 01000C00000001"});
    }

    // A preset load is one step: undo sends back every value it changed.
    void presetLoadIsOneStep() {
        UndoFixture f;
        const QString path = f.documents.filePath("p.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("00000000\r00400000\r00400000\r00400000\r00400000\r0000000C\r00000008\r"
                   "00400000\r00000000\r0000000B\r00000000\r00500000\r00400000\r00000000\r"
                   "00000000");
        file.close();
        f.dialogs.fileNames.enqueue(path);
        f.trigger(f.main().menuLoadPreset);
        QCOMPARE(f.history.stack().count(), 1);
        f.sim->clearWire();
        f.undo();
        QCOMPARE(f.writes(), (QStringList{"write 01000B00400000", "write 01000A00400000",
                                          "write 01006E00400000"}));
        QCOMPARE(f.history.stack().count(), 1);
        QVERIFY(f.history.redoAction->isEnabled());
    }

    // Undo waits its turn; a Request starts a new history.
    void refusedWhileWaitingAndClearedByRequest() {
        UndoFixture f;
        f.drag(f.fx.dialInputLevel, 90, 60);
        f.pedal().setAnswerDelay(150);
        QTimer::singleShot(30, [&] { f.undo(); });
        f.request();
        QCOMPARE(f.dialogs.messages,
                 QStringList{"The pedal is still answering another command. Please try again "
                             "when it has finished."});
        // The Request read the dragged value: that is the new base.
        QCOMPARE(f.history.stack().count(), 0);
        QVERIFY(!f.history.undoAction->isEnabled());
        QCOMPARE(f.fx.dialInputLevel->angle(), 60);
    }

    // "Edit", after the main window's own menus, names the step to undo or
    // redo; the status line says what was done. Ctrl+Z undoes, Ctrl+Shift+Z
    // and Ctrl+Y redo, in the main window as in the settings window.
    void editMenuNamesTheStep() {
        UndoFixture f;
        QMenu* edit = f.main().menuBar()->actions().last()->menu();
        QCOMPARE(f.main().menuBar()->actions().last()->text(), QStringLiteral("Edit"));
        QCOMPARE(edit->actions(),
                 (QList<QAction*>{f.history.undoAction, f.history.redoAction, f.fx.compareAction}));
        QCOMPARE(f.history.undoAction->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
        const QList<QKeySequence> redoKeys = f.history.redoAction->shortcuts();
        QVERIFY(redoKeys.contains(QKeySequence("Ctrl+Shift+Z")));
        QVERIFY(redoKeys.contains(QKeySequence("Ctrl+Y")));
        f.drag(f.fx.dialInputLevel, 90, 60);
        QCOMPARE(f.history.undoAction->text(), QStringLiteral("Undo Turn Dial"));
        QCOMPARE(f.history.redoAction->text(), QStringLiteral("Redo"));
        f.main().activateWindow();
        QTest::keyClick(&f.main(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.main().statusLine->toolTip(), QStringLiteral("Undone: Turn Dial"));
        QCOMPARE(f.history.undoAction->text(), QStringLiteral("Undo"));
        QCOMPARE(f.history.redoAction->text(), QStringLiteral("Redo Turn Dial"));
        QTest::keyClick(&f.main(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.main().statusLine->toolTip(), QStringLiteral("Redone: Turn Dial"));
        QCOMPARE(f.fx.dialInputLevel->angle(), 60);
    }

    void everyTurnIsAStep_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("arrow keys") << "keys";
        QTest::newRow("page key") << "page";
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("assistive technology") << "accessible";
        QTest::newRow("typed") << "typed";
    }
    // Every change the user makes is a step; turns of one dial by key in a
    // row are one. Undo gives the exact word back, redo the turn's.
    void everyTurnIsAStep() {
        QFETCH(QString, how);
        UndoFixture f;
        AngleDial* dial = f.fx.dialClipWave;
        if (how == "keys") {
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(dial, Qt::Key_Up);
            }
        } else if (how == "page") {
            QTest::keyClick(dial, Qt::Key_PageUp);
        } else if (how == "wheel") {
            QWheelEvent wheel(QPointF(20, 20), dial->mapToGlobal(QPointF(20, 20)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(dial, &wheel);
        } else if (how == "accessible") {
            QAccessible::queryAccessibleInterface(dial)->actionInterface()->doAction(
                QAccessibleActionInterface::increaseAction());
        } else {
            f.fx.typeLevel(dial, "700");
        }
        QVERIFY(dial->angle() != 89);
        const std::uint32_t turned = f.editor->parameters().WaveClip.value;
        QCOMPARE(f.history.stack().count(), 1);
        f.sim->clearWire();
        f.undo();
        QCOMPARE(f.writes(), QStringList{"write 0100E700400000"});
        QCOMPARE(dial->angle(), 89);
        f.redo();
        QCOMPARE(f.editor->parameters().WaveClip.value, turned);
        QCOMPARE(f.writes().last(),
                 "write " +
                     QStringLiteral("0100E7%1").arg(turned, 8, 16, QLatin1Char('0')).toUpper());
    }

    // A key turn after a drag is a step of its own: undoing the older step
    // does not take back the newer one silently.
    void keyTurnAfterDragUndoesInOrder() {
        UndoFixture f;
        f.drag(f.fx.dialInputLevel, 90, 60);
        QTest::keyClick(f.fx.dialInputLevel, Qt::Key_Down);
        QCOMPARE(f.history.stack().count(), 2);
        f.undo();
        QCOMPARE(f.fx.dialInputLevel->angle(), 60);
        f.undo();
        QCOMPARE(f.fx.dialInputLevel->angle(), 89);
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x400000u);
    }

    // An undo the assigned lock refuses leaves the control showing what the
    // pedal has; nothing is sent.
    void lockedUndoShowsThePedalsValue() {
        UndoFixture f;
        f.fx.typeLevel(f.fx.dialInputLevel, "700");
        f.editor->parameters().InputLevel.is_assigned = true;
        f.sim->clearWire();
        f.undo();
        QCOMPARE(
            f.dialogs.messages,
            QStringList{"This parameter is currently assigned and cannot be controlled from here"});
        QCOMPARE(f.writes(), QStringList{});
        QCOMPARE(f.editor->parameters().InputLevel.value, 700u << 13);
        QCOMPARE(f.fx.dialInputLevel->valueText(), QStringLiteral("700"));
        QCOMPARE(f.fx.dialInputLevel->angle(), 40);
    }

    // Without a pedal, undo and redo send nothing and say so once.
    void refusedWithoutPedal() {
        UndoFixture f;
        f.drag(f.fx.dialInputLevel, 90, 60);
        f.trigger(f.main().menuDisconnect);
        f.sim->clearWire();
        f.undo();
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Undo sends to the pedal: connect it first. Nothing was sent."});
        QCOMPARE(f.sim->wire().filter(QRegularExpression("^write ")), QStringList{});
        QCOMPARE(f.fx.dialInputLevel->angle(), 60);
        QCOMPARE(f.history.stack().index(), 1);
    }

    // "Quit" ends "File" and asks the question about values not stored.
    void quitAsksFirst() {
        UndoFixture f;
        QAction* quit = f.main().menuFile->actions().last();
        QCOMPARE(quit->text(), QStringLiteral("Quit"));
        QCOMPARE(quit->shortcut(), QKeySequence("Ctrl+Q"));
        f.fx.typeLevel(f.fx.dialInputLevel, "700");
        f.dialogs.choiceAnswers.enqueue(2); // Stay
        quit->trigger();
        QCOMPARE(f.dialogs.choices.size(), 1);
        QVERIFY(f.main().isVisible());
        f.dialogs.choiceAnswers.enqueue(1); // Quit Without Storing
        quit->trigger();
        QVERIFY(!f.main().isVisible());
    }
};

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
