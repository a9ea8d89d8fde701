#include "widgets/AngleDial.h"

#include "fx/DialConversion.h"

#include "widgets/ThemeColor.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The sweep runs clockwise from -135 to -45: 270 degrees.
constexpr int SweepStart = -135;
constexpr int SweepSpan = 270;
constexpr int DeadMiddle = -90;
// Dimmed parts of a read-only dial keep this much of their colour.
constexpr double ReadOnlyAlpha = 0.4;

QColor dimmed(QColor c) {
    c.setAlphaF(c.alphaF() * ReadOnlyAlpha);
    return c;
}

constexpr double PointerWidth = 2;
// Clear space between the readout's box and the pointer's round end: glyphs
// may reach a little beyond their box, and a tick that touches a digit reads
// as a minus or a dash ("-167", "852-").
constexpr double ReadoutGap = 2;
constexpr double ShortestTick = 3;

// How far from `from`, inside `box`, a ray in `direction` leaves it.
double exitDistance(const QRectF& box, const QPointF& from, const QPointF& direction) {
    double t = std::numeric_limits<double>::max();
    if (direction.x() > 0) {
        t = std::min(t, (box.right() - from.x()) / direction.x());
    } else if (direction.x() < 0) {
        t = std::min(t, (box.left() - from.x()) / direction.x());
    }
    if (direction.y() > 0) {
        t = std::min(t, (box.bottom() - from.y()) / direction.y());
    } else if (direction.y() < 0) {
        t = std::min(t, (box.top() - from.y()) / direction.y());
    }
    return std::max(t, 0.0);
}

} // namespace

AngleDial::AngleDial(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(40, 40);
    turned_.setSingleShot(true);
    turned_.setInterval(ValueShownAfterTurnMs);
    connect(&turned_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void AngleDial::setAngle(int degrees) {
    const int a = normalizedDialAngle(degrees);
    if (a == angle_) {
        return;
    }
    angle_ = a;
    update();
    emit angleChanged(angle_);
}

void AngleDial::turnBy(int degrees) {
    int travelled = SweepStart - angle_;
    if (travelled < 0) {
        travelled += 360;
    }
    if (travelled > SweepSpan) {
        // In the dead sector: from the nearer end.
        travelled = angle_ <= DeadMiddle ? 0 : SweepSpan;
    }
    setAngle(SweepStart - std::clamp(travelled + degrees, 0, SweepSpan));
}

bool AngleDial::showsValue() const {
    return hovered_ || dragged_ || turned_.isActive();
}

void AngleDial::setReadOnlyLook(bool readOnly) {
    readOnly_ = readOnly;
    update();
}

void AngleDial::turnByUser(int degrees) {
    emit userTurnStarted();
    turned_.start();
    turnBy(degrees);
    update();
    emit userTurnEnded();
}

void AngleDial::userStep(int degrees) {
    emit userTurnStarted();
    turned_.start();
    setAngle(angle_ + degrees);
    emit userTurnEnded();
}

int AngleDial::angleAt(const QPointF& point) const {
    const QPointF centre = QRectF(rect()).center();
    const double radians = std::atan2(-(point.y() - centre.y()), point.x() - centre.x());
    return normalizedDialAngle(int(std::lround(qRadiansToDegrees(radians))));
}

void AngleDial::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragged_ = true;
        setAngle(angleAt(event->position()));
        update();
    }
}

void AngleDial::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragged_ = false;
        update();
    }
}

void AngleDial::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && hasLevel()) {
        emit levelEditRequested();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void AngleDial::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void AngleDial::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void AngleDial::focusInEvent(QFocusEvent*) {
    update();
}

void AngleDial::focusOutEvent(QFocusEvent*) {
    update();
}

void AngleDial::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        setAngle(angleAt(event->position()));
    }
}

void AngleDial::wheelEvent(QWheelEvent* event) {
    // Up turns clockwise, towards the higher levels. Touchpads send many
    // small parts of a notch: they add up. A turn of several notches at once
    // is one change.
    wheelDelta_ += event->angleDelta().y();
    const int steps = wheelDelta_ / WheelNotch;
    wheelDelta_ -= steps * WheelNotch;
    if (steps != 0) {
        turnByUser(steps * WheelStep);
    }
    event->accept();
}

void AngleDial::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        userStep(-1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        userStep(1);
        break;
    case Qt::Key_PageUp:
        turnByUser(PageStep);
        break;
    case Qt::Key_PageDown:
        turnByUser(-PageStep);
        break;
    case Qt::Key_Home:
        turnByUser(-SweepSpan);
        break;
    case Qt::Key_End:
        turnByUser(SweepSpan);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hasLevel()) {
            emit levelEditRequested();
            break;
        }
        QWidget::keyPressEvent(event);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AngleDial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QRectF ring =
        QRectF((width() - side) / 2 + 2, (height() - side) / 2 + 2, side - 4, side - 4);
    const QRectF knob = ring.adjusted(5, 5, -5, -5);
    const QColor accent = themeColor(valueColor_, *this, QPalette::Highlight);
    const QColor pointer = themeColor(pointerColor_, *this, QPalette::ButtonText);
    QColor trackColour = themeColor(trackColor_, *this, QPalette::Mid);

    // QPainter's arcs run counter-clockwise in sixteenths of a degree, as the
    // dial's angles do; the sweep is drawn from its start clockwise. A
    // read-only dial has a dimmed track and shows its value in the pointer's
    // colour, dimmed, not in the accent that invites a turn; its knob and
    // pointer read as well as a live dial's.
    if (readOnly_) {
        trackColour = dimmed(trackColour);
    }
    p.setPen(QPen(trackColour, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring, SweepStart * 16, -SweepSpan * 16);
    int travelled = SweepStart - angle_;
    if (travelled < 0) {
        travelled += 360;
    }
    if (travelled > 0 && travelled <= SweepSpan) {
        p.setPen(QPen(readOnly_ ? dimmed(pointer) : accent, 3, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(ring, SweepStart * 16, -travelled * 16);
    }

    if (hasFocus()) {
        // A solid ring in the text's colour: plain against any look's
        // background, and over the track's outer edge.
        p.setPen(QPen(pointer, 2, Qt::SolidLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

    p.setPen(QPen(themeColor(trackColor_, *this, QPalette::Shadow), 1));
    p.setBrush(themeColor(knobColor_, *this, QPalette::Button));
    p.drawEllipse(knob);

    const double radians = qDegreesToRadians(double(angle_));
    const QPointF centre = knob.center();
    const QPointF direction(std::cos(radians), -std::sin(radians));
    const double r = knob.width() / 2 - 1;
    const QPen pointerPen(pointer, PointerWidth, Qt::SolidLine, Qt::RoundCap);
    if (!showsValue() || valueText().isEmpty()) {
        p.setPen(pointerPen);
        p.drawLine(centre + direction * (r * 0.3), centre + direction * r);
        return;
    }
    QFont small = font();
    small.setPixelSize(9);
    const QString detail = detailText();
    const QString readout =
        detail.isEmpty() ? valueText() : valueText() + QLatin1Char('\n') + detail;
    const QRectF box = QFontMetricsF(small).boundingRect(knob, Qt::AlignCenter, readout);
    // With the value in the middle the pointer is a tick at the rim, out
    // beyond the readout's box at every angle: across the track where the
    // box is narrow, into the corner where it reaches the rim.
    const double inner =
        std::max(r * 0.7, exitDistance(box, centre, direction) + ReadoutGap + PointerWidth / 2);
    const double outer = std::max(ring.width() / 2, inner + ShortestTick);
    p.setPen(pointerPen);
    p.drawLine(centre + direction * inner, centre + direction * outer);
    p.setFont(small);
    p.setPen(pointer);
    p.drawText(knob, Qt::AlignCenter, readout);
}
