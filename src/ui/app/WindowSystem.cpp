/*
 * On Unix systems other than Darwin, reports when the platform is unset, xcb or wayland and
 * neither DISPLAY nor WAYLAND_DISPLAY is set; everywhere else it gives an empty string.
 */
#include "app/WindowSystem.h"

#include <QtGlobal>

QString missingDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A platform named on purpose (offscreen, vnc, ...) finds its own way.
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
        !platform.startsWith(QLatin1String("wayland"))) {
        return {};
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QStringLiteral(
            "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    }
#endif
    return {};
}
