#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Compare: the pedal plays either the effect settings window's edit (side A)
// or a reference (side B). Only the values the window sends live take part:
// the six dials with change handling, the pitch list and the two note cut
// switches. A preset also holds Wave, Low Pass, High Pass, 1st Harmonic,
// Split and Range, but nothing sends those, so they are neither compared nor
// shown.
namespace CompareSides {

// The fifteen words in the settings answer's (and preset file's) order.
using Words = std::array<std::uint32_t, 15>;

// The nine compared values by their index in that order, in the order the
// window's showing sends them: Dry, Sub Mix, -1 Oct, -2 Oct, Input Level,
// Wave Clip, 1st Harmonic Pitch, Dominant Note Cut, High Notes Cut.
inline constexpr std::array<int, 9> SendOrder = {0, 1, 2, 3, 10, 12, 11, 13, 14};

// What side B plays: a word where the reference knows one.
struct Reference {
    // Shown as "Compare: B (name)".
    QString name;
    std::array<std::optional<std::uint32_t>, 15> words{};
};

// The values the pedal stores: Input Level, 1st Harmonic Pitch, Wave Clip and
// the two note cuts. It stores no word of the others, so they play as A has
// them.
Reference stored(const std::array<std::uint32_t, 5>& storedWords);
// A preset or a snapshot: all fifteen words.
Reference whole(const QString& name, const Words& words);

// Side B: A's words, with the reference's word for each compared value it
// knows, except those in `keepA` (a parameter under a CTRL button, which the
// button controls).
Words sideB(const Words& a, const Reference& reference, const std::array<bool, 15>& keepA);

// The compared values whose word differs between what the pedal plays and
// the side it switches to, in SendOrder.
std::vector<int> differing(const Words& playing, const Words& side);

} // namespace CompareSides
