#pragma once

#include <QString>

// Why the editor cannot open its window here, or empty when it can. Without
// a display the window system's set-up would abort the program; the editor
// says so in one line instead.
QString missingDisplay();
