#pragma once

#include <QString>

class Folders;

// Whether the firmware window's upgrade reads the flash back before Go: the
// user's choice, kept as "YES" or "NO" in "ReadBackBeforeStart.txt" in the
// product folder. Without the file it is off, as the upgrade always was.
class ReadBackChoice {
public:
    explicit ReadBackChoice(const Folders& folders) : folders_(folders) {}

    QString path() const;

    // Only a file that says exactly "YES" turns the read-back on.
    bool read() const;
    // Writes the choice whole, making the file when missing. A file that
    // cannot be written is an EditorError.
    void write(bool readBack) const;

private:
    const Folders& folders_;
};
