#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

class ParameterSet;

// Where a preset and the effect settings window differ, as a musician reads
// the values: a level 0-1023, a step, the pitch entry's text, on or off.
struct ParameterDifference {
    QString name;
    QString preset;
    QString window;
};

namespace PresetDifferences {

// Parameter i of the preset file's order holding `word`, as the window shows
// it; a word the window has no reading for is given in hexadecimal.
QString valueText(int parameter, std::uint32_t word);

// Each parameter whose preset word differs from the record's, in the preset
// file's order.
QList<ParameterDifference> between(const std::array<std::uint32_t, 15>& preset,
                                   ParameterSet& params);

} // namespace PresetDifferences
