/*
 * Sends the dial a mouse event at `degrees` on a circle of radius 16 about (20, 20), counted from
 * the right with y flipped upward; presses and releases use the left button, and only a release
 * holds none.
 */
#pragma once

#include "widgets/AngleDial.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QtMath>
#include <cmath>

// A mouse event at an exact angle on a dial's circle.
inline void mouseAt(AngleDial* dial, QEvent::Type type, double degrees) {
    const double r = qDegreesToRadians(degrees);
    const QPointF at(20 + 16 * std::cos(r), 20 - 16 * std::sin(r));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, dial->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(dial, &event);
}
