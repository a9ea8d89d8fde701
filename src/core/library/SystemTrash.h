#pragma once

#include <QString>

// Moves a file to the desktop's trash: on Linux and other freedesktop systems
// the user's home trash, "Trash" in the data folder ("~/.local/share"), or
// the trash of the file's own partition. False with the reason; the file
// stays where it was.
bool moveToSystemTrash(const QString& path, QString* error);
