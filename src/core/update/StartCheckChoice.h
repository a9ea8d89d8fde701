#pragma once

#include <QString>

class Folders;

// Whether the version check runs at start: the user's choice, kept as "YES"
// or "NO" in "CheckForUpdatesAtStart.txt" in the product folder. Without the
// file it runs, as it always did.
class StartCheckChoice {
public:
    explicit StartCheckChoice(const Folders& folders) : folders_(folders) {}

    QString path() const;

    // Only a file that says exactly "NO" turns the check off.
    bool read() const;
    // Writes the choice whole, making the file when missing. A file that
    // cannot be written is an EditorError.
    void write(bool check) const;

private:
    const Folders& folders_;
};
