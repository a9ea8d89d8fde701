#pragma once

#include <QString>
#include <array>

struct EffectSettings;

// Which CTRL button an assigned parameter is under, as the assignment lists
// show it, and the hint that says so on its control.
namespace AssignedMarks {

// The assignable parameters, in the order the records are created: Input
// Level, 1st Harmonic Pitch, Wave Clip, Dominant Note Cut, High Notes Cut.
inline constexpr int Parameters = 5;

// The control (0 to 3 for Control I to IV) whose list shows the parameter,
// or -1 when none does.
int controlOf(const EffectSettings& settings, int parameter);
// Whether each parameter is under a CTRL button by the lists' entries: what
// the pedal holds once "Assign" has sent them.
std::array<bool, Parameters> assignedByLists(const EffectSettings& settings);
// The hint of an assigned parameter's control; a control of -1 names none.
QString hint(int control);

} // namespace AssignedMarks
