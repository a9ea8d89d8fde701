// What the effect settings window's dials and switches say of themselves: the
// value each dial stands for, the look of those only the pedal sets, and the
// mark of a parameter under a CTRL button.
#include "app/ErrorReport.h"
#include "fx/AssignedMarks.h"
#include "fx/DialConversion.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"
#include "widgets/AssignedMark.h"
#include "widgets/OnOffSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <functional>

namespace {

// A level dial shows the level 0-1023, a step dial the step, as the word
// shown holds them (the record's, or Compare's B), over their percent of
// full scale.
void describe(AngleDial* dial, const std::function<std::uint32_t()>& word,
              std::uint32_t fullScale) {
    // Level dials show wordLevel of the word on a 0 to 1023 scale. Other dials show the raw word,
    // ranged to their own full scale.
    const bool level = fullScale == LevelFullScale;
    const auto number = [word, level] { return level ? wordLevel(word()) : int(word()); };
    // The sources call word() each time they are read, so a readout follows shownWord: it switches
    // to B's word while Compare plays B without the dial being set again.
    dial->setValueSource([number] { return QString::number(number()); },
                         [word, fullScale] {
                             return QStringLiteral("%1%").arg(
                                 percentOfFullScale(word(), fullScale));
                         });
    dial->setLevelSource(number, level ? 1023 : int(fullScale));
}

} // namespace

QString TformFXsettings::liveDialDescription() {
    return QStringLiteral("A level from 0 to 1023. The arrow keys turn it a step, Page Up and "
                          "Page Down further, Home and End to its ends; Enter types a level.");
}

QString TformFXsettings::readOnlyHint() {
    return QStringLiteral("Set on the pedal; shown as the pedal reports it.");
}

// This order matches the records in showAssignedMarks, the positions in describeControls and the
// indices of assignedMarks_ and ownHints_.
std::array<QWidget*, 5> TformFXsettings::assignableControls() const {
    return {dialInputLevel, cmbVariableWavePitch, dialClipWave, chkDominantNoteCut, chkHighNoteCut};
}

// This must run before markAssigned, which uses the marks and own hints created here.
void TformFXsettings::describeControls() {
    // By their index in the settings answer's order.
    const std::array<std::pair<AngleDial*, int>, 10> shown = {{{dialDry, 0},
                                                               {dialSubMix, 1},
                                                               {dialMinus1Oct, 2},
                                                               {dialMinus2Oct, 3},
                                                               {dialLowPass, 5},
                                                               {dialHighPass, 6},
                                                               {dial1stHarmonic, 7},
                                                               {dialRange, 9},
                                                               {dialInputLevel, 10},
                                                               {dialClipWave, 12}}};
    for (const auto& [dial, index] : shown) {
        // Any dial not named here counts as a level dial with LevelFullScale.
        const std::uint32_t fullScale = dial == dialLowPass    ? LowPassFullScale
                                        : dial == dialHighPass ? HighPassFullScale
                                        : dial == dialRange    ? RangeFullScale
                                                               : LevelFullScale;
        describe(
            dial, [this, i = index] { return shownWord(i); }, fullScale);
    }
    // Only the input level and clip wave dials accept a typed level, and each entry goes through
    // parts_.report.run.
    for (AngleDial* dial : {dialInputLevel, dialClipWave}) {
        connect(dial, &AngleDial::levelEditRequested, this, [this, dial] { editLevel(dial); });
        connect(dial, &AngleDial::levelEntered, this, [this, dial](int level) {
            parts_.report.run([this, dial, level] { enterLevel(dial, level); });
        });
    }
    // The lists are announced by their labels, their entry being the value.
    const auto lists = assignmentLists();
    for (int i = 0; i < AssignableControls; ++i) {
        lists[size_t(i)]->setAccessibleName(assignmentLabel(i));
    }
    cmbVariableWavePitch->setAccessibleName(QStringLiteral("1st Harmonic Pitch"));
    cmbGuitarTuning->setAccessibleName(QStringLiteral("Tuning"));
    cmbSemitonesVariation->setAccessibleName(QStringLiteral("Semitones"));
    for (AngleDial* dial : {dialInputLevel, dialClipWave}) {
        dial->setAccessibleDescription(liveDialDescription());
    }
    swtWave->setAccessibleName(QStringLiteral("Wave"));
    swtSplit->setAccessibleName(QStringLiteral("Split"));

    // Every display-only control gets the same hint and description. Only dials and on/off
    // switches also get the read-only look.
    for (QWidget* w : displayOnlyControls()) {
        w->setToolTip(readOnlyHint());
        w->setAccessibleDescription(readOnlyHint());
        if (auto* dial = qobject_cast<AngleDial*>(w)) {
            dial->setReadOnlyLook(true);
        } else if (auto* button = qobject_cast<OnOffSwitch*>(w)) {
            button->setReadOnlyLook(true);
        }
    }

    // Each mark in the client area: at a dial's top right corner, left of a
    // list or a check box.
    const std::array<QPoint, 5> at = {QPoint(242, 8), QPoint(148, 237), QPoint(301, 8),
                                      QPoint(187, 154), QPoint(187, 172)};
    const auto controls = assignableControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        // A control placed directly in the window passes null; a control inside another widget
        // passes that parent to add.
        QWidget* frame =
            controls[i]->parentWidget() == this ? nullptr : controls[i]->parentWidget();
        assignedMarks_[i] = add(new AssignedMark, at[i].x(), at[i].y(), AssignedMark::Size,
                                AssignedMark::Size, frame);
        // Marks start hidden until markAssigned shows them.
        assignedMarks_[i]->hide();
        // Each control's own tooltip is kept once here, so markAssigned can rebuild the tooltip
        // without stacking hints.
        ownHints_[i] = controls[i]->toolTip();
    }
}

// The marks follow the is_assigned flags of the records.
void TformFXsettings::showAssignedMarks() {
    const std::array<const assignable_parameter*, 5> records = {
        &params.InputLevel, &params.FirstHarmonicPitch, &params.WaveClip, &params.DominantNoteCut,
        &params.HighNotesCut};
    std::array<bool, 5> assigned{};
    for (size_t i = 0; i < records.size(); ++i) {
        assigned[i] = records[i]->is_assigned;
    }
    markAssigned(assigned);
}

// The marks follow the assignment lists in parts_.settings instead of the records.
void TformFXsettings::showSentAssignments() {
    markAssigned(AssignedMarks::assignedByLists(parts_.settings));
}

void TformFXsettings::markAssigned(const std::array<bool, 5>& marked) {
    const auto controls = assignableControls();
    for (size_t i = 0; i < marked.size(); ++i) {
        const bool assigned = marked[i];
        // The hint names the CTRL control that parts_.settings gives for this parameter. An
        // unassigned parameter gets an empty hint.
        const QString hint =
            assigned ? AssignedMarks::hint(AssignedMarks::controlOf(parts_.settings, int(i)))
                     : QString();
        assignedMarks_[i]->setVisible(assigned);
        assignedMarks_[i]->setToolTip(hint);
        assignedMarks_[i]->setAccessibleName(hint);
        const QString own = ownHints_[i];
        // The tooltip is the own hint alone, the mark's hint alone when there is no own hint, or
        // both joined by CRLF.
        controls[i]->setToolTip(!assigned       ? own
                                : own.isEmpty() ? hint
                                                : own + QStringLiteral("\r\n") + hint);
    }
}
