/*
 * Qt Test cases for how the effect settings window presents its dials, on/off switches and lists.
 * They cover the level or step a dial shows, how wheel, keys and accessibility actions turn it and
 * what each turn writes, the read-only look and focus ring, accessible names and descriptions,
 * window titles, and the marks on parameters under CTRL buttons. Most tests build a DialFixture,
 * which connects the simulated pedal, opens the effect window and empties the pedal's write log,
 * so hexWrites afterwards returns only the messages the test itself caused. The wheel and hover
 * helpers send synthetic events straight to a widget, so no real pointer is needed. Each _data
 * slot fills the rows that the slot of the same name fetches.
 */
#include "EditorFixture.h"
#include "app/QtDialogs.h"
#include "fx/AssignedMarks.h"
#include "fx/EffectSettings.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"
#include "widgets/AssignedMark.h"
#include "widgets/OnOffSwitch.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QWheelEvent>

namespace {

// The one hint every display-only control carries, as its tooltip and as its accessible
// description; displayOnlyControls and accessibleSwitches compare against it exactly.
const QString ReadOnlyHint = "Set on the pedal; shown as the pedal reports it.";

// The fx reference is bound in the member initializer, which runs after the EditorFixture base is
// built, so editor already exists when fxSettings() is called.
struct DialFixture : EditorFixture {
    TformFXsettings& fx;
    DialFixture() : fx(editor->fxSettings()) {
        connect();
        clickEffect();
        // Connecting and opening the effect may already write to the pedal; clearing here lets
        // each test count only the writes its own steps cause.
        pedal().clearWrites();
    }
    AngleDial* dial(const QString& name) { return fx.findChild<AngleDial*>(name); }
};

// The dials by their names, as the window's members.
QMap<QString, AngleDial*> dials(TformFXsettings& w) {
    // Ten dials keyed by their member names; the tests look rows up by these keys, and iterating
    // the QMap visits them in key order, not window order.
    return {{"dialDry", w.dialDry},           {"dialMinus1Oct", w.dialMinus1Oct},
            {"dialSubMix", w.dialSubMix},     {"dialMinus2Oct", w.dialMinus2Oct},
            {"dialLowPass", w.dialLowPass},   {"dialHighPass", w.dialHighPass},
            {"dialRange", w.dialRange},       {"dialInputLevel", w.dialInputLevel},
            {"dialClipWave", w.dialClipWave}, {"dial1stHarmonic", w.dial1stHarmonic}};
}

void wheel(AngleDial* dial, int delta) {
    // One notch is an angle delta of 120 on the y axis, with no pixel delta and no inversion; the
    // local point (20, 20) is mapped to global coordinates so the event is consistent with the
    // dial's place.
    QWheelEvent event(QPointF(20, 20), dial->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the dial has handled the wheel before this returns and the
    // caller can check the angle and writes straight away.
    QCoreApplication::sendEvent(dial, &event);
}

void hover(QWidget* w, bool in) {
    if (in) {
        // Local, scene and global positions are all given, because the enter event carries each of
        // them.
        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)));
        QCoreApplication::sendEvent(w, &enter);
    } else {
        // Leaving needs no position, so a plain Leave event is enough to end the hover.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
    }
}

QStringList hexWrites(SimulatedPedal& pedal) {
    QStringList out;
    for (const QByteArray& w : pedal.writes()) {
        // Uppercase hex, so a write reads like "01000A006CE000" in the expected lists of
        // wheelPageHomeEnd and displayOnlyControls.
        out << QString::fromLatin1(w.toHex().toUpper());
    }
    return out;
}

} // namespace

class TestDialDescriptions : public QObject {
    Q_OBJECT
private slots:
    // The level dials show 0-1023 exactly as the record holds the word, the
    // step dials the step; under it the percent of full scale.
    void valueText_data() {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("parameter"); // in the settings answer's order
        QTest::addColumn<uint>("word");
        QTest::addColumn<QString>("text");
        // The rows fit a shown level of word / 0x2000, capped at 1023: 0x154000 is 170, 0x6A8000
        // is 852, 0x900000 caps at 1023. The step dials show the word itself against full scales
        // of 24, 16 and 22 (Low Pass 12 is 50%).
        QTest::addColumn<QString>("percent");
        // Shown as read: Dry 0x400000 is 512 wherever its dial stands.
        QTest::newRow("Dry") << "dialDry" << 0 << 0x400000u << "512"
                             << "50%";
        QTest::newRow("Sub Mix full") << "dialSubMix" << 1 << 0x7FE000u << "1023"
                                      << "100%";
        QTest::newRow("Sub Mix above full") << "dialSubMix" << 1 << 0x900000u << "1023"
                                            << "100%";
        QTest::newRow("-1 Oct") << "dialMinus1Oct" << 2 << 0x154000u << "170"
                                << "17%";
        QTest::newRow("-2 Oct zero") << "dialMinus2Oct" << 3 << 0u << "0"
                                     << "0%";
        QTest::newRow("Low Pass") << "dialLowPass" << 5 << 12u << "12"
                                  << "50%";
        QTest::newRow("High Pass") << "dialHighPass" << 6 << 16u << "16"
                                   << "100%";
        QTest::newRow("1st Harmonic") << "dial1stHarmonic" << 7 << 0x200000u << "256"
                                      << "25%";
        QTest::newRow("Range") << "dialRange" << 9 << 22u << "22"
                               << "100%";
        QTest::newRow("Input Level") << "dialInputLevel" << 10 << 0x6A8000u << "852"
                                     << "83%";
        QTest::newRow("Wave Clip") << "dialClipWave" << 12 << 0x2000u << "1"
                                   << "0%";
    }
    void valueText() {
        QFETCH(QString, dial);
        QFETCH(int, parameter);
        QFETCH(uint, word);
        QFETCH(QString, text);
        QFETCH(QString, percent);
        DialFixture f;
        // The word is written into the editor's record at the parameter's index, and
        // ShowParameterValues pushes the record out to the controls, so the dial shows what was
        // stored without any turn.
        f.editor->parameters().value(parameter) = word;
        f.fx.ShowParameterValues();
        AngleDial* d = dials(f.fx).value(dial);
        QCOMPARE(d->valueText(), text);
        QCOMPARE(d->detailText(), percent);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Value), text);
        // The accessible value must be the same integer the text shows, so screen readers and
        // sighted users read one number.
        QCOMPARE(a->valueInterface()->currentValue().toInt(), text.toInt());
    }

    void turningShowsTheLevelSent() {
        DialFixture f;
        AngleDial* d = f.fx.dialInputLevel;
        d->setAngle(0);
        // Angle 0 reads 852, the level of the Input Level row above; one wheel notch up moves the
        // dial to -5 and the shown level to 871, the level of the word written (0x6CE000 /
        // 0x2000).
        QCOMPARE(d->valueText(), QStringLiteral("852"));
        wheel(d, 120);
        QCOMPARE(d->valueText(), QStringLiteral("871"));
    }

    // Shown on hover, also over a disabled dial, while dragged and for a
    // moment after a turn by wheel or key.
    void valueShownOnHoverAndWhileTurned() {
        DialFixture f;
        for (AngleDial* d : {f.fx.dialInputLevel, f.fx.dialDry}) {
            // No dial shows its value at rest; the loop covers the live Input Level dial and the
            // disabled Dry dial alike.
            QVERIFY(!d->showsValue());
            hover(d, true);
            QVERIFY2(d->showsValue(), qPrintable(d->accessibleName()));
            hover(d, false);
            QVERIFY(!d->showsValue());
        }
        AngleDial* d = f.fx.dialClipWave;
        // The value stays shown only while the button is held: it appears on press and is gone as
        // soon as the button is released.
        QTest::mousePress(d, Qt::LeftButton, {}, QPoint(36, 20));
        QVERIFY(d->showsValue());
        QTest::mouseRelease(d, Qt::LeftButton, {}, QPoint(36, 20));
        QVERIFY(!d->showsValue());
        QTest::keyClick(d, Qt::Key_PageUp);
        QVERIFY(d->showsValue());
        // After a key turn the value lingers and then hides on its own; QTRY polls for up to five
        // seconds rather than waiting a fixed time.
        QTRY_VERIFY_WITH_TIMEOUT(!d->showsValue(), 5000);
    }

    // A read-only dial shows no accent and a dimmer track; the dial with
    // the keyboard has a ring around it.
    void readOnlyLookAndFocusRing() {
        // A bare window with its own dials, so the look is checked apart from the editor's
        // styling.
        QWidget window;
        auto* dial = new AngleDial(&window);
        auto* other = new AngleDial(&window);
        other->move(50, 0);
        const QColor accent("#3D8EE0");
        const QColor track("#4A4A4A");
        for (AngleDial* d : {dial, other}) {
            d->setProperty("valueColor", accent);
            d->setProperty("trackColor", track);
            d->setProperty("knobColor", QColor("#3A3A3A"));
            d->setProperty("pointerColor", QColor("#F0F0F0"));
            // The colours are set as dynamic properties before the first paint, and every pixel
            // checked below comes from a grab drawn with them.
            d->setAngle(0);
        }
        window.show();
        const auto colours = [](AngleDial* d) {
            const QImage image = d->grab().toImage();
            QSet<QRgb> seen;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Alpha is masked off so each pixel compares with the colour's plain RGB; an
                    // anti-aliased edge may differ, but a solid arc shows the exact colour.
                    seen << (image.pixel(x, y) & 0xFFFFFF);
                }
            }
            return seen;
        };
        QVERIFY(colours(dial).contains(accent.rgb() & 0xFFFFFF));
        QVERIFY(colours(dial).contains(track.rgb() & 0xFFFFFF));
        dial->setReadOnlyLook(true);
        QVERIFY(!colours(dial).contains(accent.rgb() & 0xFFFFFF));
        // With the read-only look neither the accent nor the track colour appears anywhere in the
        // grab.
        QVERIFY(!colours(dial).contains(track.rgb() & 0xFFFFFF));
        dial->setReadOnlyLook(false);

        const QImage unfocused = dial->grab().toImage();
        // A widget in an inactive window does not take keyboard focus, so the window is made
        // active first and QTRY waits for the focus to arrive.
        QApplication::setActiveWindow(&window);
        dial->setFocus();
        QTRY_VERIFY(dial->hasFocus());
        const QImage focused = dial->grab().toImage();
        // The ring runs along the edge, outside the track.
        int ringPixels = 0;
        for (int x = 0; x < focused.width(); ++x) {
            // Only the top row is compared: it lies outside the track, so any difference there
            // comes from the ring.
            ringPixels += focused.pixel(x, 0) != unfocused.pixel(x, 0);
        }
        QVERIFY(ringPixels > 0);
        // The centre pixel is unchanged, so the ring leaves the knob itself alone.
        QCOMPARE(unfocused.pixel(20, 20), focused.pixel(20, 20));
    }

    // Each step is one change of angle and one write to DSP message.
    void wheelPageHomeEnd_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("angle");
        QTest::addColumn<QStringList>("sent");
        // Each wheel notch is 5 degrees and each Page key 27; a lower angle is a higher level,
        // from Home at -135 (level 0) to End at -45 (0x7FE000, level 1023).
        QTest::newRow("wheel up") << 0 << "wheel 120" << -5 << QStringList{"01000A006CE000"};
        QTest::newRow("wheel down") << 0 << "wheel -120" << 5 << QStringList{"01000A00682000"};
        QTest::newRow("two notches at once")
            << 0 << "wheel 240" << -10 << QStringList{"01000A006F4000"};
        QTest::newRow("Page Up") << 0 << "PageUp" << -27 << QStringList{"01000A00776000"};
        QTest::newRow("Page Down") << 0 << "PageDown" << 27 << QStringList{"01000A005DA000"};
        QTest::newRow("Home") << 0 << "Home" << -135 << QStringList{"01000A00000000"};
        QTest::newRow("End") << 0 << "End" << -45 << QStringList{"01000A007FE000"};
        // From -30 a Page Up would pass -45, so it stops at -45 and sends the full-scale word.
        QTest::newRow("Page Up stops at the end")
            << -30 << "PageUp" << -45 << QStringList{"01000A007FE000"};
        QTest::newRow("Page Down stops at the start")
            << -150 << "PageDown" << -135 << QStringList{"01000A00000000"};
        // Already at an end, the input changes nothing, and no message goes out.
        QTest::newRow("wheel up at the end") << -45 << "wheel 120" << -45 << QStringList{};
        QTest::newRow("wheel down at the start") << -135 << "wheel -120" << -135 << QStringList{};
        QTest::newRow("End at the end") << -45 << "End" << -45 << QStringList{};
        // 178 less one Page step of 27 is 151, and that angle sends 0x22C000, level 278.
        QTest::newRow("across 180") << 178 << "PageUp" << 151 << QStringList{"01000A0022C000"};
    }
    void wheelPageHomeEnd() {
        QFETCH(int, start);
        QFETCH(QString, input);
        QFETCH(int, angle);
        QFETCH(QStringList, sent);
        DialFixture f;
        AngleDial* d = f.fx.dialInputLevel;
        d->setAngle(start);
        // setAngle on this live dial writes to the pedal itself, so the log is emptied again after
        // placing the dial at its start.
        f.pedal().clearWrites();
        int changes = 0;
        QObject::connect(d, &AngleDial::angleChanged, [&changes] { ++changes; });
        if (input.startsWith("wheel")) {
            wheel(d, input.section(' ', 1).toInt());
        } else {
            const QMap<QString, Qt::Key> keys = {{"PageUp", Qt::Key_PageUp},
                                                 {"PageDown", Qt::Key_PageDown},
                                                 {"Home", Qt::Key_Home},
                                                 {"End", Qt::Key_End}};
            QTest::keyClick(d, keys.value(input));
        }
        QCOMPARE(d->angle(), angle);
        QCOMPARE(hexWrites(f.pedal()), sent);
        // One angleChanged signal per message proves each input gives at most one change and one
        // write: two notches in one event send a single word.
        QCOMPARE(changes, int(sent.size()));
    }

    // The display-only controls stay disabled: wheel and keys do nothing,
    // they look read-only and say why; the program still turns them.
    void displayOnlyControls() {
        DialFixture f;
        const QStringList readOnly = {"dialDry",       "dialMinus1Oct",  "dialSubMix",
                                      "dialMinus2Oct", "dialLowPass",    "dialHighPass",
                                      "dialRange",     "dial1stHarmonic"};
        for (auto [name, d] : dials(f.fx).asKeyValueRange()) {
            const bool shown = readOnly.contains(name);
            // Live dials are exactly the two outside the read-only list, Input Level and Wave
            // Clip.
            QVERIFY2(d->isEnabled() == !shown, qPrintable(name));
            QVERIFY2(d->hasReadOnlyLook() == shown, qPrintable(name));
            QVERIFY2((d->toolTip() == ReadOnlyHint) == shown, qPrintable(name));
            if (shown) {
                const int before = d->angle();
                wheel(d, 120);
                QTest::keyClick(d, Qt::Key_PageUp);
                QTest::keyClick(d, Qt::Key_End);
                // Wheel, Page Up and End all reach a disabled dial and must leave its angle where
                // it was.
                QCOMPARE(d->angle(), before);
            }
        }
        for (OnOffSwitch* s : {f.fx.swtWave, f.fx.swtSplit}) {
            QVERIFY(!s->isEnabled());
            QVERIFY(s->hasReadOnlyLook());
            QCOMPARE(s->toolTip(), ReadOnlyHint);
        }
        QVERIFY(f.pedal().writes().isEmpty());
        // Enabling the effect controls still leaves the display-only dials disabled.
        f.fx.SetEffectControlsEnabled(true);
        QVERIFY(!f.fx.dialDry->isEnabled());
        f.fx.dialDry->setAngle(89);
        // A turn made by the program itself still sends: angle 89 writes 0x402000 for Dry, level
        // 513.
        QCOMPARE(hexWrites(f.pedal()), QStringList{"01000B00402000"});
    }

    void accessibleDials_data() {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("live");
        // The value is the level or step, as high as its full scale.
        QTest::addColumn<int>("maximum");
        // Level dials reach 1023; Low Pass, High Pass and Range reach their step counts, the same
        // full scales as in valueText.
        QTest::newRow("Dry") << "dialDry"
                             << "Dry" << false << 1023;
        QTest::newRow("-1 Oct") << "dialMinus1Oct"
                                << "-1 OCT" << false << 1023;
        QTest::newRow("Sub Mix") << "dialSubMix"
                                 << "Sub Mix" << false << 1023;
        QTest::newRow("-2 Oct") << "dialMinus2Oct"
                                << "-2 OCT" << false << 1023;
        QTest::newRow("Low Pass") << "dialLowPass"
                                  << "Low Pass" << false << 24;
        QTest::newRow("High Pass") << "dialHighPass"
                                   << "High Pass" << false << 16;
        QTest::newRow("Range") << "dialRange"
                               << "Range" << false << 22;
        QTest::newRow("1st Harmonic") << "dial1stHarmonic"
                                      << "1st Harmonic" << false << 1023;
        QTest::newRow("Input Level") << "dialInputLevel"
                                     << "Input Level" << true << 1023;
        QTest::newRow("Wave Clip") << "dialClipWave"
                                   << "Wave Clip" << true << 1023;
    }
    void accessibleDials() {
        QFETCH(QString, dial);
        QFETCH(QString, name);
        QFETCH(bool, live);
        QFETCH(int, maximum);
        DialFixture f;
        AngleDial* d = dials(f.fx).value(dial);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Dial);
        QCOMPARE(a->text(QAccessible::Name), name);
        // Without a readback every record holds 0, so each dial starts at level 0, angle -135.
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("0"));
        QCOMPARE(a->state().readOnly, !live);
        QCOMPARE(a->state().disabled, !live);
        QAccessibleValueInterface* value = a->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 0);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), maximum);
        QAccessibleActionInterface* actions = a->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()),
                 live);
        // The actions turn a live dial as the wheel does, one message each.
        actions->doAction(QAccessibleActionInterface::increaseAction());
        actions->doAction(QAccessibleActionInterface::increaseAction());
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        // Two increases and one decrease net one 5-degree step from -135 to -140 on a live dial,
        // yet each action sends its own message, three in all; a display-only dial ignores all
        // three.
        QCOMPARE(d->angle(), live ? -140 : -135);
        QCOMPARE(f.pedal().writes().size(), live ? 3 : 0);
        // Setting the value gives a live dial that level exactly.
        const int before = int(f.pedal().writes().size());
        // Setting 850 moves a live dial to angle 0, which a turn would read as 852, but the text
        // stays 850 because the shown level comes from the word written, not from the angle.
        value->setCurrentValue(850);
        QCOMPARE(d->angle(), live ? 0 : -135);
        QCOMPARE(a->text(QAccessible::Value), live ? QStringLiteral("850") : QStringLiteral("0"));
        QCOMPARE(f.pedal().writes().size(), before + (live ? 1 : 0));
    }

    // The lists are announced by their labels with the entry as the value;
    // every dial describes itself.
    void accessibleListsAndDescriptions() {
        DialFixture f;
        const QList<std::pair<QComboBox*, QString>> lists = {
            {f.fx.cmbAssignCtrlUNO, "Control I"},
            {f.fx.cmbAssignCtrlDUE, "Control II"},
            {f.fx.cmbAssignCtrlTRE, "Control III"},
            {f.fx.cmbAssignCtrlQUATTRO, "Control IV"},
            {f.fx.cmbAssignRemote, "Remote Footswitch"},
            {f.fx.cmbVariableWavePitch, "1st Harmonic Pitch"},
            {f.fx.cmbGuitarTuning, "Tuning"},
            {f.fx.cmbSemitonesVariation, "Semitones"},
        };
        for (const auto& [list, label] : lists) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), label);
            QCOMPARE(a->text(QAccessible::Value), list->currentText());
        }
        QCOMPARE(
            QAccessible::queryAccessibleInterface(f.fx.cmbAssignCtrlUNO)->text(QAccessible::Value),
            QStringLiteral("Not Assigned"));
        const QString live = "A level from 0 to 1023. The arrow keys turn it a step, Page Up and "
                             "Page Down further, Home and End to its ends; Enter types a level.";
        const QString pedal = "Set on the pedal; shown as the pedal reports it.";
        for (const auto& [name, dial] : dials(f.fx).asKeyValueRange()) {
            // Only Input Level and Wave Clip give the keyboard help; the other eight describe
            // themselves with the read-only hint's text.
            const bool isLive = dial == f.fx.dialInputLevel || dial == f.fx.dialClipWave;
            QCOMPARE(QAccessible::queryAccessibleInterface(dial)->text(QAccessible::Description),
                     isLive ? live : pedal);
        }
    }

    // In every look the focused dial has a ring that plainly differs from
    // the unfocused dial: a band of pixels at its rim in a contrasting
    // colour.
    void focusRingInEveryLook() {
        DialFixture f;
        f.fx.show();
        f.fx.activateWindow();
        // Focus only takes in the active window, so the test waits for activation before grabbing
        // any dial.
        QVERIFY(QTest::qWaitForWindowActive(&f.fx));
        AngleDial* dial = f.fx.dialInputLevel;
        for (QAction* look : f.main().menuLook->actions()) {
            look->trigger();
            // Focus is moved to another dial first, so the "without" grab is the same dial
            // unfocused in the current look.
            f.fx.dialClipWave->setFocus();
            const QImage without = dial->grab().toImage();
            dial->setFocus();
            QVERIFY(dial->hasFocus());
            const QImage with = dial->grab().toImage();
            int changed = 0;
            for (int y = 0; y < with.height(); ++y) {
                for (int x = 0; x < with.width(); ++x) {
                    const QColor a = with.pixelColor(x, y);
                    const QColor b = without.pixelColor(x, y);
                    const int distance = std::abs(a.red() - b.red()) +
                                         std::abs(a.green() - b.green()) +
                                         std::abs(a.blue() - b.blue());
                    // A pixel counts as changed only if its red, green and blue differ by 150 or
                    // more in total, out of 765, so a faint tint does not pass as a ring.
                    changed += distance >= 150 ? 1 : 0;
                }
            }
            // The rim of a 40-pixel dial is about 120 pixels round.
            QVERIFY2(changed >= 100, qPrintable(look->text() + ": " + QString::number(changed)));
        }
    }

    void accessibleSwitches() {
        DialFixture f;
        // Wave is given 0x400000, which the switch shows as On; Split keeps its starting Off.
        f.editor->parameters().Wave.value = 0x400000;
        f.fx.ShowParameterValues();
        const QList<std::pair<OnOffSwitch*, QStringList>> cases = {
            {f.fx.swtWave, {"Wave", "On"}}, {f.fx.swtSplit, {"Split", "Off"}}};
        for (const auto& [s, texts] : cases) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::CheckBox);
            QCOMPARE(a->text(QAccessible::Name), texts[0]);
            QCOMPARE(a->text(QAccessible::Value), texts[1]);
            QCOMPARE(a->text(QAccessible::Description), ReadOnlyHint);
            QVERIFY(a->state().checkable);
            QCOMPARE(bool(a->state().checked), texts[1] == "On");
            QVERIFY(a->state().readOnly);
            // Disabled: the toggle is not offered and does nothing.
            QVERIFY(!a->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::toggleAction()));
            a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            // Even asked to toggle, the disabled switch keeps its state.
            QCOMPARE(s->isChecked(), texts[1] == "On");
        }
    }

    // The editor's boxes carry its name themselves; no display name is set
    // for the platform to append to every title, so the effect settings
    // window shows its effect's name whole.
    void titles() {
        QtDialogs dialogs;
        QString title;
        // The zero-time timer fires once the message box's own event loop runs; it reads and
        // closes the modal box, so showMessage returns and the title can be checked.
        QTimer::singleShot(0, [&title] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            title = box->windowTitle();
            box->close();
        });
        dialogs.showMessage("shown");
        QCOMPARE(title, QStringLiteral("Tarnwick Editor"));
        DialFixture f;
        // The effect window's title is the effect name alone, with nothing appended.
        QCOMPARE(f.fx.windowTitle(), QStringLiteral("Tarnwick ZQ7 0008"));
    }

    // Which CTRL button a parameter is under, from the lists' entries.
    void assignedControl_data() {
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QList<int>>("controls"); // per parameter
        QTest::newRow("none") << QList<int>{0, 0, 0, 0, 0} << QList<int>{-1, -1, -1, -1, -1};
        QTest::newRow("levels") << QList<int>{1, 3, 0, 0, 0} << QList<int>{0, -1, 1, -1, -1};
        QTest::newRow("pitch on II") << QList<int>{0, 2, 0, 0, 0} << QList<int>{-1, 1, -1, -1, -1};
        // On Controls III and IV entry 1 is Dominant Note Cut and entry 2 High Notes Cut: IV's
        // entry 1 puts Dominant Note Cut under control 3, III's entry 2 High Notes Cut under
        // control 2.
        QTest::newRow("note cuts") << QList<int>{0, 0, 2, 1, 0} << QList<int>{-1, -1, -1, 3, 2};
        // The note cut lists' entries never stand for a level, nor the
        // reverse; the remote list stands for no parameter.
        QTest::newRow("crossed") << QList<int>{0, 0, 1, 0, 1} << QList<int>{-1, -1, -1, 2, -1};
    }
    void assignedControl() {
        QFETCH(QList<int>, entries);
        QFETCH(QList<int>, controls);
        EffectSettings s;
        // A default EffectSettings with only the assignment entries set, so controlOf is checked
        // without a window or pedal.
        for (int i = 0; i < 5; ++i) {
            s.AssignEntries[size_t(i)] = entries[i];
        }
        for (int p = 0; p < AssignedMarks::Parameters; ++p) {
            QVERIFY2(AssignedMarks::controlOf(s, p) == controls[p], qPrintable(QString::number(p)));
        }
    }

    // After a readback the assigned parameters' controls carry the mark and
    // name the button; the others have none and keep their own hints.
    void assignedMarks() {
        DialFixture f;
        PedalSettings& pedal = f.pedal().firmware().settings();
        pedal.assignFlags = {1, 1, 0, 1, 0};
        // Four slots are flagged or not by their index; flagged slots I, II and IV point at Input
        // Level, Wave Clip and Dominant Note Cut, and only flagged slots may produce a mark.
        pedal.assignTargets = {0x000A, 0x00E7, 0xFFFF, 0x001B, 0xFFFF};
        f.request();
        // The marks are kept across readbacks: the same pointers are checked again after the
        // second Request.
        const auto marks = f.fx.assignedMarks();
        const QList<bool> shown = {true, false, true, true, false};
        const QStringList hints = {
            "Assigned to CTRL button I (Control I): the pedal sets it with that button.", "",
            "Assigned to CTRL button II (Control II): the pedal sets it with that button.",
            "Assigned to CTRL button IV (Control IV): the pedal sets it with that button.", ""};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(marks[size_t(i)]->isVisibleTo(&f.fx), shown[i]);
            QCOMPARE(marks[size_t(i)]->toolTip(), hints[i]);
        }
        QCOMPARE(f.fx.dialClipWave->toolTip(), hints[2]);
        // An assigned control keeps its own hint and gains the assignment after a CR LF; the pitch
        // list had none and still has none.
        QVERIFY(f.fx.dialInputLevel->toolTip().endsWith("\r\n" + hints[0]));
        QVERIFY(f.fx.dialInputLevel->toolTip().startsWith("Set level of input signal"));
        QVERIFY(f.fx.cmbVariableWavePitch->toolTip().isEmpty());
        QVERIFY(f.fx.chkDominantNoteCut->toolTip().startsWith("Improves tracking"));
        QVERIFY(f.fx.chkDominantNoteCut->toolTip().endsWith("\r\n" + hints[3]));
        QVERIFY(!f.fx.chkHighNoteCut->toolTip().contains("Assigned to"));
        // The mark stands by its control.
        const QRect dial(f.fx.dialInputLevel->mapTo(&f.fx, QPoint()), QSize(40, 40));
        const QRect mark(marks[0]->mapTo(&f.fx, QPoint()), marks[0]->size());
        // The mark must touch the 40-pixel dial or lie within 6 pixels of it.
        QVERIFY(dial.intersects(mark) || dial.adjusted(-6, -6, 6, 6).intersects(mark));

        // The next readback without assignments takes them away.
        pedal.assignFlags = {0, 0, 0, 0, 0};
        f.request();
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!marks[size_t(i)]->isVisibleTo(&f.fx));
        }
        QVERIFY(!f.fx.dialInputLevel->toolTip().contains("Assigned to"));
        // With no known control the hint names no button.
        QCOMPARE(AssignedMarks::hint(-1),
                 QStringLiteral("Assigned to a CTRL button: the pedal sets it."));
    }

    // Once "Assign" has written the lists' choice the marks show it, before
    // any Request; the assigned lock still waits for the pedal's report. A
    // write that fails marks nothing.
    void assignedMarksAfterAssign_data() {
        QTest::addColumn<QList<int>>("entries"); // Control I to IV
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<QStringList>("hints"); // per parameter; empty: no mark
        const auto hint = [](const char* n) {
            return QStringLiteral("Assigned to CTRL button %1 (Control %1): the pedal sets it "
                                  "with that button.")
                .arg(QLatin1String(n));
        };
        QTest::newRow("I and IV") << QList<int>{1, 0, 0, 2} << false
                                  << QStringList{hint("I"), "", "", "", hint("IV")};
        QTest::newRow("II and III")
            << QList<int>{0, 3, 1, 0} << false << QStringList{"", "", hint("II"), hint("III"), ""};
        QTest::newRow("pitch on I")
            << QList<int>{2, 0, 0, 0} << false << QStringList{"", hint("I"), "", "", ""};
        // The same choice as the first row, but the write fails, so no mark may appear.
        QTest::newRow("write fails")
            << QList<int>{1, 0, 0, 2} << true << QStringList{"", "", "", "", ""};
    }
    void assignedMarksAfterAssign() {
        QFETCH(QList<int>, entries);
        QFETCH(bool, writeFails);
        QFETCH(QStringList, hints);
        DialFixture f;
        // A Request enables "Assign"; the pedal reports nothing assigned.
        f.request();
        f.pedal().clearWrites();
        // The tuning is set before the lists, as choiceWhileBHeard does before using a note cut.
        f.fx.cmbGuitarTuning->setCurrentIndex(1);
        for (int c = 0; c < entries.size(); ++c) {
            f.fx.assignmentLists()[size_t(c)]->setCurrentIndex(entries[c]);
        }
        const auto marks = f.fx.assignedMarks();
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!marks[size_t(i)]->isVisibleTo(&f.fx));
        }
        if (writeFails) {
            // The simulated port goes at the first call, so the Assign message never reaches the
            // pedal.
            f.sim->unplugAtCall(1);
        }
        f.click(f.main().btnAssign);
        // Assign asks for confirmation first; the fixture's dialogs record the question and answer
        // it, so the upload goes ahead.
        QCOMPARE(f.dialogs.confirmations, QStringList{"Upload Assignments?"});
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(marks[size_t(i)]->isVisibleTo(&f.fx), !hints[i].isEmpty());
            QCOMPARE(marks[size_t(i)]->toolTip(), hints[i]);
        }
        QCOMPARE(f.fx.dialInputLevel->toolTip().endsWith("\r\n" + hints[0]), !hints[0].isEmpty());
        QCOMPARE(f.fx.chkHighNoteCut->toolTip().endsWith("\r\n" + hints[4]), !hints[4].isEmpty());
        // Only the assign message went out: no Request read them back.
        QCOMPARE(f.pedal().writes().size(), writeFails ? 0 : 1);
        QVERIFY(!f.editor->parameters().InputLevel.is_assigned);
        // is_assigned comes only from the pedal's report, so it stays false even when the marks
        // show.
        QVERIFY(!f.editor->parameters().HighNotesCut.is_assigned);
    }
};

QTEST_MAIN(TestDialDescriptions)
#include "test_dial_descriptions.moc"
