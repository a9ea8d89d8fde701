#pragma once

#include <Qt>

// What the preset library's rows hold beside their texts.
namespace LibraryRows {
// A preset's or snapshot's file.
constexpr int PathRole = Qt::UserRole;
// A sub-folder's row holds its path here, and no file.
constexpr int FolderRole = Qt::UserRole + 1;
// Deeper sub-folders are not listed.
constexpr int DeepestSubFolder = 8;
} // namespace LibraryRows
