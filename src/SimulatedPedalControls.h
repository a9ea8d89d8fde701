#pragma once

#include "SimD2xx.h"
#include "console/TformPrint.h"

#include <QObject>
#include <QPushButton>

// With the simulated pedal the debug console can pull it out, put it back,
// and switch it off, as a guitarist does with the real one: unplugged it
// keeps its state (its power comes from elsewhere); powered off it loses
// what it does not store. Plugging in brings either back.
inline void addSimulatedPedalControls(TformPrint& console, SimD2xx& sim) {
    QObject::connect(console.addSimulationButton(QStringLiteral("Unplug")), &QPushButton::clicked,
                     &console, [&sim] { sim.unplug(); });
    QObject::connect(console.addSimulationButton(QStringLiteral("Plug in")), &QPushButton::clicked,
                     &console, [&sim] { sim.plugIn(); });
    QObject::connect(console.addSimulationButton(QStringLiteral("Power off")),
                     &QPushButton::clicked, &console, [&sim] { sim.powerOff(); });
}
