#pragma once

#include <QString>

// The editor's name on its boxes. It is not the application's display name:
// the platform would append that to every window's title, and the effect
// settings window, 333 pixels wide, would show its effect's name cut.
inline QString editorTitle() {
    return QStringLiteral("Tarnwick Editor");
}
