#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <functional>

// A rotary knob that reports whole-degree angles in (-180, 180], counter-
// clockwise from pointing right; -180 is reported as 180. It starts at -135.
// The pointer follows a mouse drag around the knob; the arrow keys turn it one
// degree, the wheel five a notch, Page Up and Page Down 27, Home and End to
// the ends of its sweep. Every change of the angle is emitted, also one the
// program sets and also while the dial is disabled.
class AngleDial : public QWidget {
    Q_OBJECT
    // The looks colour the dial through these.
    Q_PROPERTY(QColor trackColor MEMBER trackColor_)
    Q_PROPERTY(QColor valueColor MEMBER valueColor_)
    Q_PROPERTY(QColor knobColor MEMBER knobColor_)
    Q_PROPERTY(QColor pointerColor MEMBER pointerColor_)
public:
    static constexpr int StartAngle = -135;
    static constexpr int WheelStep = 5;
    static constexpr int PageStep = 27;
    // How long the value stays shown after a turn by wheel or key.
    static constexpr int ValueShownAfterTurnMs = 1500;

    explicit AngleDial(QWidget* parent = nullptr);

    int angle() const { return angle_; }
    void setAngle(int degrees);
    // Turns along the sweep, positive towards its end, stopping at its ends.
    void turnBy(int degrees);
    // The same as the user's own turn (a key, the wheel, assistive
    // technology): told before and after, and shown with its value.
    void turnByUser(int degrees);

    // The angle of a point relative to the knob's centre, in whole degrees.
    int angleAt(const QPointF& point) const;

    // What the dial stands for as a musician reads it, and a second line
    // under it (the percent of full scale); none by default.
    void setValueSource(std::function<QString()> source, std::function<QString()> detail = {}) {
        valueSource_ = std::move(source);
        detailSource_ = std::move(detail);
    }
    QString valueText() const { return valueSource_ ? valueSource_() : QString(); }
    QString detailText() const { return detailSource_ ? detailSource_() : QString(); }
    // The level its record holds, 0 to `maximum`: what assistive technology
    // reads and sets. Without a source the dial has no level.
    void setLevelSource(std::function<int()> level, int maximum) {
        levelSource_ = std::move(level);
        levelMaximum_ = maximum;
    }
    bool hasLevel() const { return bool(levelSource_); }
    int level() const { return levelSource_ ? levelSource_() : 0; }
    int levelMaximum() const { return levelMaximum_; }
    // A level given exactly (typed, or set by assistive technology).
    void enterLevel(int level) { emit levelEntered(level); }
    // The value is shown while the mouse is over the dial, while it is dragged
    // and for a moment after a turn by wheel or key.
    bool showsValue() const;

    // A dial only the pedal sets: dimmed track, no highlight.
    void setReadOnlyLook(bool readOnly);
    bool hasReadOnlyLook() const { return readOnly_; }

    QSize sizeHint() const override { return {40, 40}; }

signals:
    void angleChanged(int angle);
    // Enter, Return or a double-click: the user wants to type a level.
    void levelEditRequested();
    void levelEntered(int level);
    // Around a turn by key, wheel or assistive technology.
    void userTurnStarted();
    void userTurnEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static constexpr int WheelNotch = 120;
    int angle_ = StartAngle;
    // Wheel turns of less than a notch, kept until they make one.
    int wheelDelta_ = 0;
    bool hovered_ = false;
    bool dragged_ = false;
    bool readOnly_ = false;
    QTimer turned_;
    std::function<QString()> valueSource_;
    std::function<QString()> detailSource_;
    std::function<int()> levelSource_;
    int levelMaximum_ = 0;
    QColor trackColor_;
    QColor valueColor_;
    QColor knobColor_;
    QColor pointerColor_;

    // A step of one degree by an arrow key: it wraps through the dead
    // sector, which the change handling snaps.
    void userStep(int degrees);
};
