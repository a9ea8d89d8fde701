/*
 * Paints a filled circle, Size pixels across, in markColor_ or else the palette's highlight, and
 * starts hidden so that its owner shows it when needed.
 */
#include "widgets/AssignedMark.h"

#include "widgets/ThemeColor.h"

#include <QPainter>

AssignedMark::AssignedMark(QWidget* parent) : QWidget(parent) {
    setFixedSize(Size, Size);
    hide();
}

void AssignedMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(themeColor(markColor_, *this, QPalette::Highlight));
    p.drawEllipse(QRectF(rect()));
}
