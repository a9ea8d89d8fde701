/*
 * Builds the references side B draws on, side B's words and the values a switch changes; sideB and
 * differing walk SendOrder, so what they yield follows the window's sending order.
 */
#include "library/CompareSides.h"

namespace CompareSides {

namespace {
// Input Level is the first of the five stored values in the answer's order.
constexpr int FirstStored = 10;
} // namespace

Reference stored(const std::array<std::uint32_t, 5>& storedWords) {
    Reference r;
    r.name = QStringLiteral("stored");
    for (size_t i = 0; i < storedWords.size(); ++i) {
        // The five stored words land at indices 10 to 14; the rest stay unknown.
        r.words.at(FirstStored + i) = storedWords.at(i);
    }
    return r;
}

Reference whole(const QString& name, const Words& words) {
    Reference r;
    r.name = name;
    for (size_t i = 0; i < words.size(); ++i) {
        r.words.at(i) = words.at(i);
    }
    return r;
}

Words sideB(const Words& a, const Reference& reference, const std::array<bool, 15>& keepA) {
    Words b = a;
    for (int index : SendOrder) {
        const auto i = size_t(index);
        // Indices outside SendOrder keep A's word even where the reference knows one.
        if (reference.words.at(i) && !keepA.at(i)) {
            b.at(i) = *reference.words.at(i);
        }
    }
    return b;
}

std::vector<int> differing(const Words& playing, const Words& side) {
    std::vector<int> found;
    for (int index : SendOrder) {
        // The result is empty when nothing differs, so a switch then sends nothing.
        if (playing.at(size_t(index)) != side.at(size_t(index))) {
            found.push_back(index);
        }
    }
    return found;
}

} // namespace CompareSides
