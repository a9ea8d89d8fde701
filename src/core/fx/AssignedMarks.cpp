/*
 * Finds which CTRL button's list shows an assignable parameter and words the hint for it;
 * assignedByLists() applies controlOf() to all five parameters.
 */
#include "fx/AssignedMarks.h"

#include "fx/EffectSettings.h"

#include <QStringList>

namespace AssignedMarks {

namespace {
// Controls I and II take the three levels, III and IV the two note cuts.
constexpr int LevelParameters = 3;
} // namespace

// Levels (parameters 0 to 2) are looked for only on controls 0 and 1, and note cuts (3 and 4) only
// on 2 and 3. List entries count from 1, so parameter 4 looks for entry 2. When both controls show
// it, the lower control is returned.
int controlOf(const EffectSettings& settings, int parameter) {
    const bool level = parameter < LevelParameters;
    const int first = level ? 0 : 2;
    const int entry = level ? parameter + 1 : parameter - LevelParameters + 1;
    for (int control = first; control < first + 2; ++control) {
        if (settings.AssignEntries.at(size_t(control)) == entry) {
            return control;
        }
    }
    return -1;
}

std::array<bool, Parameters> assignedByLists(const EffectSettings& settings) {
    std::array<bool, Parameters> assigned{};
    for (int p = 0; p < Parameters; ++p) {
        assigned.at(size_t(p)) = controlOf(settings, p) >= 0;
    }
    return assigned;
}

QString hint(int control) {
    static const QStringList numerals = {"I", "II", "III", "IV"};
    // Any other control, -1 included, gets the general hint.
    if (control < 0 || control >= numerals.size()) {
        return QStringLiteral("Assigned to a CTRL button: the pedal sets it.");
    }
    return QStringLiteral("Assigned to CTRL button %1 (Control %1): the pedal sets it with "
                          "that button.")
        .arg(numerals.at(control));
}

} // namespace AssignedMarks
