#include "DialMouse.h"
#include "EditorFixture.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QUndoStack>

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
};

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
