#pragma once

#include <QString>
#include <optional>

// A level typed for a dial: a whole decimal number from 0 to `maximum`,
// blanks around it allowed. `error` says why a text is refused.
struct TypedLevel {
    std::optional<int> level;
    QString error;
};

TypedLevel parseTypedLevel(const QString& text, int maximum);
