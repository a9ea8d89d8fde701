/*
 * Supplies Qt accessibility interfaces for three kinds of control: combo boxes, AngleDial and
 * OnOffSwitch. controlInterface matches the class name that Qt passes to the factory and returns
 * null for any other name, leaving those objects to Qt's own interfaces. Dials expose the value
 * interface, plus increase and decrease actions that go through turnByUser. Switches report
 * checkable and checked state and toggle through click. Lists report their accessible name and
 * current text. Every answer is read from the live widget, so nothing is cached between queries.
 */
#include "widgets/AccessibleControls.h"

#include "widgets/AngleDial.h"
#include "widgets/OnOffSwitch.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// A dial's value for automation is the level its record holds, the number
// its readout shows; setting it gives that level exactly, as a typed one. A
// dial without a level is read and set by its position along the sweep, 0 to
// 270 degrees. The text a musician reads is its value text.
class AccessibleDial : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleDial(AngleDial* dial) : QAccessibleWidget(dial, QAccessible::Dial) {}

    // Only the value interface is added here; every other interface type is answered by the base
    // widget.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return dial()->valueText();
        }
        return QAccessibleWidget::text(t);
    }

    // readOnly follows the dial's read-only look, not its enabled state; a disabled dial gets its
    // state from the base class.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = dial()->hasReadOnlyLook();
        return s;
    }

    // The level when the dial has a level source; otherwise degrees travelled along the sweep.
    QVariant currentValue() const override {
        return dial()->hasLevel() ? dial()->level() : position();
    }
    // With a level, the request is passed on through enterLevel and the dial does not turn itself.
    // Without one, the dial turns by the difference from its position: at position 100, a set to
    // 150 calls turnByUser(50), and turnBy clamps the result to the sweep.
    void setCurrentValue(const QVariant& value) override {
        if (!dial()->isEnabled()) {
            return;
        }
        if (dial()->hasLevel()) {
            dial()->enterLevel(value.toInt());
        } else {
            dial()->turnByUser(value.toInt() - position());
        }
    }
    // Sweep (270) is the maximum when there is no level, matching position()'s range.
    QVariant maximumValue() const override {
        return dial()->hasLevel() ? dial()->levelMaximum() : Sweep;
    }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    // Increase and decrease are offered only while the dial is enabled, and doAction checks the
    // same condition again.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (dial()->isEnabled()) {
            names << increaseAction() << decreaseAction();
        }
        return names;
    }
    // Each action turns the dial by one wheel step, so the value shows just as it does after a
    // wheel notch.
    void doAction(const QString& name) override {
        if (!dial()->isEnabled()) {
            return;
        }
        if (name == increaseAction()) {
            dial()->turnByUser(AngleDial::WheelStep);
        } else if (name == decreaseAction()) {
            dial()->turnByUser(-AngleDial::WheelStep);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    static constexpr int Sweep = 270;
    AngleDial* dial() const { return static_cast<AngleDial*>(widget()); }
    // Degrees travelled clockwise from StartAngle. The sum stays non-negative for angles in (-180,
    // 180]. For example, angle -45 gives 270, angle 0 gives 225, and -90 in the dead sector gives
    // 315, which is reported as 0.
    int position() const {
        const int travelled = (AngleDial::StartAngle - dial()->angle() + 360) % 360;
        return travelled > Sweep ? 0 : travelled;
    }
};

// Presents the switch as a check box, so screen readers announce it as checked or unchecked.
class AccessibleSwitch : public QAccessibleWidget {
public:
    explicit AccessibleSwitch(OnOffSwitch* button)
        : QAccessibleWidget(button, QAccessible::CheckBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return button()->isChecked() ? QStringLiteral("On") : QStringLiteral("Off");
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.readOnly = button()->hasReadOnlyLook();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled()) {
            names << toggleAction();
        }
        return names;
    }
    // Toggles through click(), so the button emits the same signals as for a mouse click.
    void doAction(const QString& name) override {
        if (name == toggleAction() && button()->isEnabled()) {
            button()->click();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    OnOffSwitch* button() const { return static_cast<OnOffSwitch*>(widget()); }
};

// A list is announced by the name it was given (its label) where it has one,
// its entry being the value; some platforms' own lists name it by its entry.
class AccessibleNamedList : public QAccessibleWidget {
public:
    explicit AccessibleNamedList(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    // An empty accessible name falls back to the base class's name.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty()) {
            return widget()->accessibleName();
        }
        if (t == QAccessible::Value) {
            return static_cast<QComboBox*>(widget())->currentText();
        }
        return QAccessibleWidget::text(t);
    }
};

// The static_cast relies on className naming the object's class; any other class name yields null.
QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        return new AccessibleNamedList(static_cast<QComboBox*>(object));
    }
    if (className == QLatin1String("AngleDial")) {
        return new AccessibleDial(static_cast<AngleDial*>(object));
    }
    if (className == QLatin1String("OnOffSwitch")) {
        return new AccessibleSwitch(static_cast<OnOffSwitch*>(object));
    }
    return nullptr;
}

} // namespace

void installAccessibleControls() {
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(controlInterface);
}
