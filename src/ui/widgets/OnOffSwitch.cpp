/*
 * Draws a checkable button as a rounded track with a round knob, left when off and right when
 * checked. The colours come from the theme properties, falling back to palette roles; the
 * read-only look only changes the painting, and clicks still toggle it.
 */
#include "widgets/OnOffSwitch.h"

#include "widgets/ThemeColor.h"

#include <QPainter>

OnOffSwitch::OnOffSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
}

void OnOffSwitch::setReadOnlyLook(bool readOnly) {
    readOnly_ = readOnly;
    update();
}

void OnOffSwitch::paintEvent(QPaintEvent*) {
    // A read-only switch dims its track and outline and shows "on" in the
    // outline's colour rather than the accent; its knob reads as ever.
    const auto shade = [this](QColor c) {
        if (readOnly_) {
            c.setAlphaF(c.alphaF() * 0.4);
        }
        return c;
    };
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    const QColor knob = themeColor(knobColor_, *this, QPalette::Button);
    const QColor outline = themeColor(pointerColor_, *this, QPalette::Shadow);
    const QColor on = readOnly_ ? outline : themeColor(valueColor_, *this, QPalette::Highlight);
    p.setPen(QPen(shade(outline), 1));
    p.setBrush(shade(isChecked() ? on : themeColor(trackColor_, *this, QPalette::Mid)));
    p.drawRoundedRect(track, radius, radius);
    // The knob is inset 2 pixels inside the track: a 20-pixel-high widget gives an 18-pixel track
    // and a 14-pixel knob.
    const double d = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setBrush(knob);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}
