#include "DialMouse.h"
#include "EditorFixture.h"
#include "app/TformMain.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "library/SnapshotRestore.h"
#include "library/Snapshots.h"
#include "library/TformPresetLibrary.h"
#include "widgets/AngleDial.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

// DSP addresses of the built-in algorithm.
constexpr std::uint16_t InputLevel = 0x000A;
constexpr std::uint16_t Pitch = 0x006E;
constexpr std::uint16_t WaveClip = 0x00E7;
constexpr std::uint16_t HighNotesCut = 0x000C;
constexpr std::uint16_t Dry = 0x000B;
constexpr std::uint16_t Wave = 0x0003;

// Connected, the built-in effect's window open and, unless told otherwise,
// the pedal's settings read (every level 0x400000, pitch "0", note cuts
// off: what the pedal stores too); wire, log and boxes empty.
struct CompareFixture : EditorFixture {
    TformFXsettings& fx;
    explicit CompareFixture(bool read = true) : fx(editor->fxSettings()) {
        connect();
        clickEffect();
        if (read) {
            request();
        }
        sim->clearWire();
        log->lines.clear();
    }
    QStringList writes() { return sim->wire().filter(QRegularExpression("^write ")); }
    // The writes of one action.
    QStringList writesOf(const std::function<void()>& action) {
        sim->clearWire();
        action();
        return writes();
    }
    void toggle() { click(fx.btnCompare); }
    std::uint32_t pedalWord(std::uint16_t address) {
        return pedal().settings().dspWords.at(address);
    }
    QList<quint32> pedalWords(const QList<std::uint16_t>& addresses) {
        QList<quint32> words;
        for (std::uint16_t a : addresses) {
            words << pedalWord(a);
        }
        return words;
    }
    void drag(AngleDial* dial, int from, int to) {
        mouseAt(dial, QEvent::MouseButtonPress, from);
        for (int a = from; a != to;) {
            a += to > from ? 1 : -1;
            mouseAt(dial, QEvent::MouseMove, a);
        }
        mouseAt(dial, QEvent::MouseButtonRelease, to);
    }
    // The user's own edits of the window.
    void edit(const QString& step) {
        if (step == "Input Level 60") {
            drag(fx.dialInputLevel, 90, 60);
        } else if (step == "Wave Clip 0") {
            drag(fx.dialClipWave, 90, 0);
        } else if (step == "Pitch +3") {
            fx.cmbVariableWavePitch->setCurrentIndex(15);
            emit fx.cmbVariableWavePitch->activated(15);
        } else if (step == "High Notes Cut on") {
            fx.cmbGuitarTuning->setCurrentIndex(1);
            fx.chkHighNoteCut->click();
        } else {
            QFAIL(qPrintable("no such edit: " + step));
        }
    }
    QString accessibleValue(AngleDial* dial) {
        return QAccessible::queryAccessibleInterface(dial)->text(QAccessible::Value);
    }
    QAction* editMenuItem(const QString& text) {
        QMenu* edit = main().menuBar()->actions().last()->menu();
        for (QAction* a : edit->actions()) {
            if (a->text() == text) {
                return a;
            }
        }
        return nullptr;
    }
    QString status() { return main().statusLine->toolTip(); }
};

const QString Waiting = QStringLiteral(
    "The pedal is still answering another command. Please try again when it has finished.");

// Dry, Sub Mix, -1 Oct, -2 Oct, Wave, Low Pass, High Pass, 1st Harmonic,
// Split, Range, Input Level, 1st Harmonic Pitch, Wave Clip, Dominant Note
// Cut, High Notes Cut: Dry, Wave, Input Level, pitch "+1" and High Notes Cut
// differ from what the pedal plays after its Request.
const QByteArray Bright = "\xEF\xBB\xBF"
                          "00200000\r00400000\r00400000\r00400000\r00600000\r0000000C\r00000008\r"
                          "00400000\r00000000\r0000000B\r00600000\r00455558\r00400000\r00000000\r"
                          "00000001";

} // namespace

class TestCompare : public QObject {
    Q_OBJECT
private slots:
    // Where no control of the design stands; the window keeps its size.
    void switchMenuItemAndShortcut() {
        CompareFixture f;
        QCOMPARE(f.fx.size(), QSize(333, 517));
        QPushButton* b = f.fx.btnCompare;
        QCOMPARE(QRect(b->mapTo(&f.fx, QPoint(0, 0)), b->size()), QRect(15, 452, 170, 26));
        for (QWidget* w : f.fx.findChildren<QWidget*>()) {
            if (w != b && w->isVisibleTo(&f.fx) && w->window() == &f.fx &&
                w->parentWidget() == &f.fx) {
                QVERIFY2(!w->geometry().intersects(b->geometry()),
                         qPrintable(w->metaObject()->className()));
            }
        }
        QVERIFY(b->isCheckable());
        QVERIFY(b->isEnabled());
        QCOMPARE(b->text(), QStringLiteral("Compare: A (edit)"));
        QCOMPARE(b->accessibleName(), QStringLiteral("Compare"));
        QCOMPARE(b->accessibleDescription(),
                 QStringLiteral("The pedal plays A, the window's edit; press to hear B."));
        // In "Edit", after Undo and Redo; the settings window's context
        // menu keeps to those two.
        QAction* item = f.editMenuItem("Compare");
        QCOMPARE(item, f.fx.compareAction);
        QVERIFY(item->isCheckable());
        QVERIFY(item->isEnabled());
        QCOMPARE(item->shortcut(), QKeySequence("Ctrl+Shift+C"));
        QCOMPARE(f.fx.actions(),
                 (QList<QAction*>{f.fx.history().undoAction, f.fx.history().redoAction}));
    }

    void storedReferenceRepeated_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("toB");
        QTest::addColumn<QStringList>("toA");
        // What the pedal plays with A: Input Level, pitch, Wave Clip, High
        // Notes Cut.
        QTest::addColumn<QList<quint32>>("a");
        QTest::newRow("Input Level and pitch")
            << QStringList{"Input Level 60", "Pitch +3"}
            << QStringList{"write 01000A00400000", "write 01006E00400000"}
            << QStringList{"write 01000A004E0000", "write 01006E00500000"}
            << QList<quint32>{0x4E0000, 0x500000, 0x400000, 0};
        QTest::newRow("Wave Clip and High Notes Cut")
            << QStringList{"Wave Clip 0", "High Notes Cut on"}
            << QStringList{"write 0100E700400000", "write 01000C00000000"}
            << QStringList{"write 0100E7006A8000", "write 01000C00000001"}
            << QList<quint32>{0x400000, 0x400000, 0x6A8000, 1};
        QTest::newRow("no edit") << QStringList{} << QStringList{} << QStringList{}
                                 << QList<quint32>{0x400000, 0x400000, 0x400000, 0};
    }
    // A, B, A, B, A: each toggle sends only the words that differ, exactly;
    // the pedal plays the stored words with B and the edit with A.
    void storedReferenceRepeated() {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, toB);
        QFETCH(QStringList, toA);
        QFETCH(QList<quint32>, a);
        CompareFixture f;
        for (const QString& step : edits) {
            f.edit(step);
        }
        const QList<std::uint16_t> addresses = {InputLevel, Pitch, WaveClip, HighNotesCut};
        QCOMPARE(f.pedalWords(addresses), a);
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(f.writesOf([&] { f.toggle(); }), toB);
            QVERIFY(f.fx.btnCompare->isChecked());
            QVERIFY(f.fx.compareAction->isChecked());
            QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: B (stored)"));
            QCOMPARE(f.status(), QStringLiteral("Compare: B (stored)"));
            QCOMPARE(f.pedalWords(addresses), (QList<quint32>{0x400000, 0x400000, 0x400000, 0}));
            QCOMPARE(f.writesOf([&] { f.toggle(); }), toA);
            QVERIFY(!f.fx.btnCompare->isChecked());
            QVERIFY(!f.fx.compareAction->isChecked());
            QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: A (edit)"));
            QCOMPARE(f.status(), QStringLiteral("Compare: A (edit)"));
            QCOMPARE(f.pedalWords(addresses), a);
        }
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A note cut word goes as the switch sends it, with its log line.
    void noteCutLogged() {
        CompareFixture f;
        f.edit("High Notes Cut on");
        f.log->lines.clear();
        f.toggle();
        QCOMPARE(f.log->lines, QStringList{"write to DSP msg: 01000C00000000"});
        f.log->lines.clear();
        f.toggle();
        QCOMPARE(f.log->lines, QStringList{"write to DSP msg: 01000C00000001"});
    }

    // The dials, the list and the switches show the side heard, readouts and
    // accessible values too; the records keep A.
    void sideShown() {
        CompareFixture f;
        f.edit("Input Level 60");
        f.edit("Pitch +3");
        f.edit("High Notes Cut on");
        QCOMPARE(f.accessibleValue(f.fx.dialInputLevel), QStringLiteral("624"));
        f.toggle();
        QCOMPARE(f.fx.dialInputLevel->angle(), 89);
        QCOMPARE(f.accessibleValue(f.fx.dialInputLevel), QStringLiteral("512"));
        QCOMPARE(f.fx.cmbVariableWavePitch->currentText(), QStringLiteral("0"));
        QVERIFY(!f.fx.chkHighNoteCut->isChecked());
        QCOMPARE(
            f.fx.btnCompare->accessibleDescription(),
            QStringLiteral(
                "The pedal plays B, the values it stores; press to hear A, the window's edit."));
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x4E0000u);
        QCOMPARE(f.editor->parameters().FirstHarmonicPitch.value, 0x500000u);
        QCOMPARE(f.editor->parameters().HighNotesCut.value, 1u);
        f.toggle();
        QCOMPARE(f.fx.dialInputLevel->angle(), 60);
        QCOMPARE(f.accessibleValue(f.fx.dialInputLevel), QStringLiteral("624"));
        QCOMPARE(f.fx.cmbVariableWavePitch->currentText(), QStringLiteral("+3"));
        QVERIFY(f.fx.chkHighNoteCut->isChecked());
    }

    // No undo step, nothing stored, and the mark of unstored values stays
    // what A makes it.
    void noUndoStepNothingStored() {
        CompareFixture f;
        f.edit("Input Level 60");
        QCOMPARE(f.fx.history().stack().count(), 1);
        QVERIFY(f.fx.isWindowModified());
        const QStringList unstored = f.editor->storedValues().unstored();
        QCOMPARE(unstored, QStringList{"Input Level"});
        for (int i = 0; i < 4; ++i) {
            f.toggle();
            QCOMPARE(f.fx.history().stack().count(), 1);
            QCOMPARE(f.fx.history().undoAction->text(), QStringLiteral("Undo Turn Dial"));
            QVERIFY(f.fx.isWindowModified());
            QCOMPARE(f.editor->storedValues().unstored(), unstored);
        }
        QVERIFY(f.sim->wire().filter(QRegularExpression("^write 03")).isEmpty());
        QCOMPARE(f.pedal().settings().storeCount, 0);
    }

    void turnWhileBHeard_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("sent");
        // A's differing words first (the dial turned keeps the turn's), then
        // the turn: 89 to 88 is level 517.
        const QStringList another = {"write 01000A004E0000", "write 01006E00500000",
                                     "write 0100E70040A000"};
        QTest::newRow("another dial") << "Wave Clip" << another;
        QTest::newRow("the same dial")
            << "Input Level" << QStringList{"write 01006E00500000", "write 01000A0040A000"};
        // Level 517 typed for Wave Clip.
        QTest::newRow("a typed level") << "typed" << another;
    }
    // A turn while B is heard asks nothing: A is played again and the turn
    // edits it, one undo step.
    void turnWhileBHeard() {
        QFETCH(QString, how);
        QFETCH(QStringList, sent);
        CompareFixture f;
        f.edit("Input Level 60");
        f.edit("Pitch +3");
        f.toggle();
        AngleDial* dial = how == "Input Level" ? f.fx.dialInputLevel : f.fx.dialClipWave;
        const QStringList out = f.writesOf([&] {
            if (how == "typed") {
                f.fx.typeLevel(dial, QStringLiteral("517"));
            } else {
                QTest::keyClick(dial, Qt::Key_Up);
            }
        });
        QCOMPARE(out, sent);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.confirmations.isEmpty());
        QVERIFY(!f.fx.btnCompare->isChecked());
        QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: A (edit)"));
        QCOMPARE(dial->angle(), 88);
        QCOMPARE(f.fx.cmbVariableWavePitch->currentText(), QStringLiteral("+3"));
        QCOMPARE(f.fx.history().stack().count(), 3);
        // Undone, the turn gives back A's word, and Compare stays off.
        const QStringList undone = f.writesOf([&] { f.fx.history().undoAction->trigger(); });
        QCOMPARE(undone, QStringList{how == "Input Level" ? "write 01000A004E0000"
                                                          : "write 0100E700400000"});
        QVERIFY(!f.fx.btnCompare->isChecked());
    }

    // A pitch entry or a note cut chosen while B is heard: likewise.
    void choiceWhileBHeard() {
        CompareFixture f;
        f.edit("Input Level 60");
        f.fx.cmbGuitarTuning->setCurrentIndex(1);
        f.toggle();
        QCOMPARE(f.writesOf([&] { f.fx.chkDominantNoteCut->click(); }),
                 (QStringList{"write 01000A004E0000", "write 01001B00000001"}));
        f.toggle();
        QCOMPARE(
            f.writesOf([&] {
                f.fx.cmbVariableWavePitch->setCurrentIndex(13);
                emit f.fx.cmbVariableWavePitch->activated(13);
            }),
            (QStringList{"write 01000A004E0000", "write 01001B00000001", "write 01006E00455558"}));
        QCOMPARE(f.fx.history().stack().count(), 3);
    }

    void endsWithAOnThePedal_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("sent");
        const QStringList a = {"write 01000A004E0000", "write 01006E00500000"};
        QTest::newRow("the switch") << "switch" << a;
        QTest::newRow("the Edit menu") << "menu" << a;
        QTest::newRow("the key in the settings window") << "key fx" << a;
        QTest::newRow("the key in the main window") << "key main" << a;
        QTest::newRow("closing the window") << "close" << a;
        QTest::newRow("undo") << "undo" << (a + QStringList{"write 01006E00400000"});
        // A is played before the Request asks.
        QTest::newRow("Request") << "request" << (a + QStringList{"write 0200"});
        // Chosen, then cancelled: the preset's step finds A on the pedal.
        QTest::newRow("Load Preset") << "load preset" << a;
        // Noticed by the presence check.
        QTest::newRow("unplugged") << "unplug" << QStringList{};
        // The port is closed: nothing can be sent.
        QTest::newRow("Disconnect") << "disconnect" << QStringList{};
    }
    // Every way out leaves A in the window, and on the pedal where it can.
    void endsWithAOnThePedal() {
        QFETCH(QString, how);
        QFETCH(QStringList, sent);
        CompareFixture f;
        f.edit("Input Level 60");
        f.edit("Pitch +3");
        if (how == "menu") {
            f.fx.compareAction->trigger();
        } else if (how == "key main") {
            f.main().activateWindow();
            QTest::keyClick(&f.main(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            f.toggle();
        }
        QVERIFY(f.fx.comparing());
        const QStringList out = f.writesOf([&] {
            if (how == "switch") {
                f.toggle();
            } else if (how == "menu") {
                f.fx.compareAction->trigger();
            } else if (how == "key fx") {
                QTest::keyClick(&f.fx, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            } else if (how == "key main") {
                QTest::keyClick(&f.main(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            } else if (how == "close") {
                f.fx.close();
            } else if (how == "undo") {
                f.fx.history().undoAction->trigger();
            } else if (how == "request") {
                f.request();
            } else if (how == "disconnect") {
                f.trigger(f.main().menuDisconnect);
            } else if (how == "load preset") {
                f.trigger(f.main().menuLoadPreset);
            } else if (how == "unplug") {
                f.sim->unplug();
                QTRY_VERIFY_WITH_TIMEOUT(!f.editor->state().DeviceConnected, 5000);
            }
        });
        QCOMPARE(out, sent);
        QVERIFY(!f.fx.comparing());
        QVERIFY(!f.fx.btnCompare->isChecked());
        QVERIFY(!f.fx.compareAction->isChecked());
        QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: A (edit)"));
        if (how != "undo") {
            QCOMPARE(f.fx.dialInputLevel->angle(), 60);
            QCOMPARE(f.fx.cmbVariableWavePitch->currentText(), QStringLiteral("+3"));
            QCOMPARE(f.editor->parameters().InputLevel.value, 0x4E0000u);
        }
        if (how != "disconnect" && how != "unplug" && how != "undo") {
            QCOMPARE(f.pedalWords({InputLevel, Pitch}), (QList<quint32>{0x4E0000, 0x500000}));
        }
    }

    // A restore plays A before its first message.
    void restoreFindsA() {
        CompareFixture f;
        f.edit("Input Level 60");
        const std::optional<Snapshot> kept = f.editor->snapshots().newest("TZ7A0001");
        QVERIFY(kept);
        f.toggle();
        f.sim->clearWire();
        f.editor->snapshotRestore().restore(*kept);
        QVERIFY(!f.fx.comparing());
        QCOMPARE(f.writes().value(0), QStringLiteral("write 01000A004E0000"));
        QVERIFY(f.writes().size() > 1);
    }

    // A parameter under a CTRL button is the button's: Compare leaves it,
    // without the assigned lock's box.
    void assignedParameterLeftAlone() {
        CompareFixture f;
        f.pedal().settings().assignFlags[0] = 1;
        f.pedal().settings().assignTargets[0] = InputLevel;
        f.request();
        QVERIFY(f.editor->parameters().InputLevel.is_assigned);
        CompareSides::Words words{};
        words.fill(0x400000);
        words[0] = 0x200000;
        words[10] = 0x600000;
        words[13] = words[14] = 0;
        QCOMPARE(f.writesOf([&] {
            f.fx.compareWith(CompareSides::whole(QStringLiteral("Bright"), words));
        }),
                 QStringList{"write 01000B00200000"});
        QCOMPARE(f.fx.dialInputLevel->angle(), 89);
        QCOMPARE(f.writesOf([&] { f.toggle(); }), QStringList{"write 01000B00400000"});
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A long name is cut on the switch and whole in its hint.
    void longReferenceName() {
        CompareFixture f;
        CompareSides::Words words{};
        words.fill(0x400000);
        const QString name = QStringLiteral("Low and slow, the sound of the first record we made");
        f.fx.compareWith(CompareSides::whole(name, words));
        QVERIFY(f.fx.comparing());
        QCOMPARE(f.fx.btnCompare->toolTip(), "Compare: B (" + name + ")");
        QVERIFY(f.fx.btnCompare->text().startsWith("Compare: B (Low"));
        QVERIFY(f.fx.btnCompare->text().endsWith(QChar(0x2026)));
        QCOMPARE(f.fx.btnCompare->accessibleDescription(),
                 "The pedal plays B, " + name + "; press to hear A, the window's edit.");
    }

    // While another command waits for the pedal Compare is refused both
    // ways, and the switch shows the side heard.
    void refusedWhileACommandWaits() {
        CompareFixture f;
        f.edit("Input Level 60");
        f.sim->clearWire();
        f.pedal().setAnswerDelay(150);
        QTimer::singleShot(30, [&] { f.toggle(); });
        f.request();
        QCOMPARE(f.dialogs.messages, QStringList{Waiting});
        QVERIFY(!f.fx.btnCompare->isChecked());
        QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: A (edit)"));
        QCOMPARE(f.writes(), QStringList{"write 0200"});

        // The Request read A back; what the pedal stores is still known.
        f.pedal().setAnswerDelay(0);
        f.toggle();
        QVERIFY(f.fx.comparing());
        f.dialogs.messages.clear();
        f.editor->link().setHeld(QStringLiteral("The restore holds the pedal."));
        QCOMPARE(f.writesOf([&] { f.toggle(); }), QStringList{});
        QCOMPARE(f.dialogs.messages, QStringList{"The restore holds the pedal."});
        QVERIFY(f.fx.btnCompare->isChecked());
        QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: B (stored)"));
        f.editor->link().setHeld(QString());
        QCOMPARE(f.writesOf([&] { f.toggle(); }), QStringList{"write 01000A004E0000"});
    }

    // What the pedal stores is known from a Request: before one, Compare
    // says so and sends nothing.
    void refusedWithoutAKnownReference() {
        CompareFixture f(false);
        f.toggle();
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Compare plays the values the pedal stores, and they are not known "
                             "yet: press Request first. Nothing was sent."});
        QVERIFY(!f.fx.btnCompare->isChecked());
        QVERIFY(f.writes().isEmpty());
        f.request();
        f.sim->clearWire();
        f.toggle();
        QVERIFY(f.fx.btnCompare->isChecked());
    }

    // Without a pedal the switch and the menu item cannot be used, and a
    // Compare asked for anyway sends nothing.
    void withoutAPedal() {
        EditorFixture f;
        f.clickEffect();
        TformFXsettings& fx = f.editor->fxSettings();
        QVERIFY(!fx.btnCompare->isEnabled());
        QVERIFY(!fx.compareAction->isEnabled());
        fx.compareClick(true);
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Compare sends to the pedal: connect it first. Nothing was sent."});
        QVERIFY(!fx.btnCompare->isChecked());
        QVERIFY(f.sim->wire().filter(QRegularExpression("^write ")).isEmpty());
    }

    // "Compare With This" in the library: the preset chosen (and so
    // auditioned) becomes B, the edit before its audition A; then A, B, A.
    void presetReference() {
        CompareFixture f;
        f.fx.cmbGuitarTuning->setCurrentIndex(1);
        const QString folder = f.documents.filePath("KORVA/tarnwick_zq7_folder/Preset");
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath("Bright.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Bright);
        file.close();
        for (QAction* a : f.main().menuFile->actions()) {
            if (a->text() == "Preset Library...") {
                a->trigger();
            }
        }
        TformPresetLibrary& library = f.editor->presetLibrary();
        QTreeWidgetItem* item = library.itemOf(QFileInfo(file).absoluteFilePath());
        QVERIFY(item);
        library.lstPresets->setCurrentItem(item);
        QCOMPARE(f.pedalWord(Dry), 0x200000u);
        QVERIFY(library.btnCompareWithThis->isEnabled());
        const QStringList b = {"write 01000B00200000", "write 01000A00600000",
                               "write 01006E00455558", "write 01000C00000001"};
        const QStringList a = {"write 01000B00400000", "write 01000A00400000",
                               "write 01006E00400000", "write 01000C00000000"};
        // The audition undone, then B; Wave is not one of the values played.
        QCOMPARE(f.writesOf([&] { f.click(library.btnCompareWithThis); }), a + b);
        QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: B (Bright)"));
        QCOMPARE(library.lblStatus->text(),
                 QStringLiteral("Comparing: the pedal plays Bright (B); Compare in the effect "
                                "settings window returns to the edit (A)."));
        // Level 256.
        QCOMPARE(f.fx.dialDry->angle(), 158);
        QCOMPARE(f.fx.cmbVariableWavePitch->currentText(), QStringLiteral("+1"));
        QCOMPARE(f.editor->parameters().Dry.value, 0x400000u);
        // The audition is undone, to be redone if wished.
        QCOMPARE(f.fx.history().stack().index(), 0);
        QCOMPARE(f.fx.history().redoAction->text(), QStringLiteral("Redo Audition"));
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(f.writesOf([&] { f.toggle(); }), a);
            QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: A (edit)"));
            QCOMPARE(f.pedalWords({Dry, InputLevel, Pitch, HighNotesCut}),
                     (QList<quint32>{0x400000, 0x400000, 0x400000, 0}));
            QCOMPARE(f.writesOf([&] { f.toggle(); }), b);
            QCOMPARE(f.fx.btnCompare->text(), QStringLiteral("Compare: B (Bright)"));
            QCOMPARE(f.pedalWords({Dry, InputLevel, Pitch, HighNotesCut}),
                     (QList<quint32>{0x200000, 0x600000, 0x455558, 1}));
        }
        QCOMPARE(f.pedalWord(Wave), 0x400000u);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A snapshot of the pedal is a reference as a preset is.
    void snapshotReference() {
        CompareFixture f;
        f.edit("Input Level 60");
        for (QAction* a : f.main().menuFile->actions()) {
            if (a->text() == "Preset Library...") {
                a->trigger();
            }
        }
        TformPresetLibrary& library = f.editor->presetLibrary();
        QTreeWidgetItem* snapshots = library.lstPresets->topLevelItem(2);
        QVERIFY(snapshots->text(0).startsWith("Snapshots of TZ7A0001"));
        QCOMPARE(snapshots->childCount(), 1);
        library.lstPresets->setCurrentItem(snapshots->child(0));
        const QString name = "The snapshot of " + snapshots->child(0)->text(0);
        QCOMPARE(f.pedalWord(InputLevel), 0x400000u);
        QCOMPARE(f.writesOf([&] { f.click(library.btnCompareWithThis); }),
                 (QStringList{"write 01000A004E0000", "write 01000A00400000"}));
        QCOMPARE(f.fx.btnCompare->toolTip(), "Compare: B (" + name + ")");
        QCOMPARE(f.editor->parameters().InputLevel.value, 0x4E0000u);
        QCOMPARE(f.writesOf([&] { f.toggle(); }), QStringList{"write 01000A004E0000"});
        QCOMPARE(f.writesOf([&] { f.toggle(); }), QStringList{"write 01000A00400000"});
    }

    // Without a pedal the library compares nothing and says why.
    void presetReferenceWithoutAPedal() {
        EditorFixture f;
        const QString folder = f.documents.filePath("KORVA/tarnwick_zq7_folder/Preset");
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath("Bright.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Bright);
        file.close();
        TformPresetLibrary& library = f.editor->presetLibrary();
        library.open();
        library.lstPresets->setCurrentItem(library.itemOf(QFileInfo(file).absoluteFilePath()));
        f.dialogs.messages.clear();
        f.click(library.btnCompareWithThis);
        QCOMPARE(library.lblStatus->text(),
                 QStringLiteral("Bright was not compared: no pedal is connected."));
        QVERIFY(!f.editor->fxSettings().comparing());
        QVERIFY(f.sim->wire().filter(QRegularExpression("^write ")).isEmpty());
    }
};

QTEST_MAIN(TestCompare)
#include "test_compare.moc"
