// A live dial's level typed by hand, or given by assistive technology, goes
// to the pedal exactly.
#include "EditorFixture.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"
#include "widgets/LevelEditor.h"

#include <QAccessible>
#include <QUndoStack>

namespace {

// Connected, the built-in effect's window open and read: both live dials at
// the pedal's 0x400000 (level 512); wire empty.
struct TypedFixture : EditorFixture {
    TformFXsettings& fx;
    TypedFixture() : fx(editor->fxSettings()) {
        connect();
        clickEffect();
        request();
        sim->clearWire();
    }
    QStringList writes() { return sim->wire().filter(QRegularExpression("^write ")); }
    LevelEditor* open(AngleDial* dial) {
        fx.activateWindow();
        dial->setFocus();
        QTest::keyClick(dial, Qt::Key_Return);
        return fx.levelEditor();
    }
    void type(AngleDial* dial, const QString& text, Qt::Key end = Qt::Key_Return) {
        LevelEditor* editor = open(dial);
        QVERIFY(editor && editor->isVisible());
        QTest::keyClick(editor, Qt::Key_Backspace); // the level shown, selected
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, end);
    }
};

} // namespace

class TestTypedLevels : public QObject {
    Q_OBJECT
private slots:
    // Enter opens a field with the dial's level; the level typed there is
    // sent as its exact word, shown, and is one undo step.
    void enterTypesALevel() {
        TypedFixture f;
        LevelEditor* editor = f.open(f.fx.dialInputLevel);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("512"));
        QCOMPARE(editor->selectedText(), QStringLiteral("512"));
        QTest::keyClicks(editor, "600");
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!editor->isVisible());
        // The keys go on turning the dial.
        QVERIFY(f.fx.dialInputLevel->hasFocus());
        QCOMPARE(f.writes(), QStringList{"write 01000A004B0000"});
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x4B0000u);
        QCOMPARE(f.fx.dialInputLevel->valueText(), QStringLiteral("600"));
        QCOMPARE(f.fx.dialInputLevel->detailText(), QStringLiteral("59%"));
        QCOMPARE(f.fx.dialInputLevel->angle(), 66);
        QCOMPARE(f.fx.history().stack().count(), 1);
        QCOMPARE(f.fx.history().stack().text(0), QStringLiteral("Type Level"));
        QVERIFY(f.fx.isWindowModified());
        f.trigger(f.fx.history().undoAction);
        QCOMPARE(f.writes().last(), QStringLiteral("write 01000A00400000"));
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x400000u);
        QVERIFY(!f.fx.isWindowModified());
    }

    // A level whose word shows at the angle the dial already stands at is
    // sent all the same: 513 and 512 both show at 89.
    void levelAtTheSameAngleIsSent() {
        TypedFixture f;
        QCOMPARE(f.fx.dialClipWave->angle(), 89);
        f.type(f.fx.dialClipWave, "513");
        QCOMPARE(f.fx.dialClipWave->angle(), 89);
        QCOMPARE(f.writes(), QStringList{"write 0100E700402000"});
        QCOMPARE(f.pedal().settings().dspWords[0x00E7], 0x402000u);
    }

    void doubleClickOpensTheField() {
        TypedFixture f;
        f.fx.dialClipWave->setFocus();
        QTest::mouseDClick(f.fx.dialClipWave, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(f.fx.levelEditor() && f.fx.levelEditor()->isVisible());
        QCOMPARE(f.fx.levelEditor()->text(),
                 QString::number(f.editor->parameters().WaveClip.value >> 13));
    }

    // Escape drops the text: nothing is sent.
    void escapeDropsTheText() {
        TypedFixture f;
        f.type(f.fx.dialInputLevel, "700", Qt::Key_Escape);
        QVERIFY(!f.fx.levelEditor()->isVisible());
        QCOMPARE(f.writes(), QStringList{});
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x400000u);
    }

    void badTextsAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString range = "type a whole number from 0 to 1023.";
        QTest::newRow("letters") << "abc"
                                 << "'abc' is not a level: " + range;
        QTest::newRow("empty") << ""
                               << "No level was typed: " + range;
        QTest::newRow("above") << "1024"
                               << "1024 is out of range: " + range;
        QTest::newRow("negative") << "-3"
                                  << "-3 is out of range: " + range;
    }
    // A text that is not a level is refused with a message; nothing is sent
    // and nothing becomes a step.
    void badTextsAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        TypedFixture f;
        f.type(f.fx.dialInputLevel, text);
        QCOMPARE(f.dialogs.messages, QStringList{message});
        QCOMPARE(f.writes(), QStringList{});
        QCOMPARE(f.fx.history().stack().count(), 0);
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x400000u);
    }

    // An assigned parameter takes no typed level; a command that waits for
    // the pedal refuses one.
    void lockedAndRefused() {
        TypedFixture f;
        f.editor->parameters().WaveClip.is_assigned = true;
        f.fx.typeLevel(f.fx.dialClipWave, "100");
        QCOMPARE(
            f.dialogs.messages,
            QStringList{"This parameter is currently assigned and cannot be controlled from here"});
        f.dialogs.messages.clear();
        f.pedal().setAnswerDelay(150);
        QTimer::singleShot(30, [&] { f.fx.typeLevel(f.fx.dialInputLevel, "100"); });
        f.request();
        QCOMPARE(f.dialogs.messages,
                 QStringList{"The pedal is still answering another command. Please try again "
                             "when it has finished."});
        QCOMPARE(f.writes(), QStringList{"write 0200"});
        QCOMPARE(f.fx.history().stack().count(), 0);
    }

    // Assistive technology reads and sets the level itself: a level set is
    // sent exactly, as a typed one.
    void accessibleValueIsTheLevel() {
        TypedFixture f;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.fx.dialInputLevel);
        QVERIFY(a);
        QAccessibleValueInterface* value = a->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 512);
        QCOMPARE(value->maximumValue().toInt(), 1023);
        value->setCurrentValue(513);
        QCOMPARE(f.writes(), QStringList{"write 01000A00402000"});
        QCOMPARE(value->currentValue().toInt(), 513);
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("513"));
        // A dial only the pedal sets takes nothing.
        QAccessibleInterface* dry = QAccessible::queryAccessibleInterface(f.fx.dialDry);
        dry->valueInterface()->setCurrentValue(3);
        QCOMPARE(f.writes().size(), 1);
        QCOMPARE(dry->valueInterface()->maximumValue().toInt(), 1023);
        QCOMPARE(QAccessible::queryAccessibleInterface(f.fx.dialLowPass)
                     ->valueInterface()
                     ->maximumValue()
                     .toInt(),
                 24);
    }
};

QTEST_MAIN(TestTypedLevels)
#include "test_typed_levels.moc"
