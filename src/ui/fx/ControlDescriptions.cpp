// What the effect settings window's dials and switches say of themselves: the
// value each dial stands for, the look of those only the pedal sets, and the
// mark of a parameter under a CTRL button.
#include "fx/AssignedMarks.h"
#include "fx/DialConversion.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"
#include "widgets/AssignedMark.h"
#include "widgets/OnOffSwitch.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// A level dial shows the level 0-1023, a step dial the step, as the record
// holds them.
std::function<QString()> levelOf(const std::uint32_t& word) {
    return [&word] { return QString::number(wordLevel(word)); };
}
std::function<QString()> stepOf(const std::uint32_t& word) {
    return [&word] { return QString::number(word); };
}

} // namespace

QString TformFXsettings::readOnlyHint() {
    return QStringLiteral("Set on the pedal; shown as the pedal reports it.");
}

std::array<QWidget*, 5> TformFXsettings::assignableControls() const {
    return {dialInputLevel, cmbVariableWavePitch, dialClipWave, chkDominantNoteCut, chkHighNoteCut};
}

void TformFXsettings::describeControls() {
    dialDry->setValueSource(levelOf(params.Dry.value));
    dialMinus1Oct->setValueSource(levelOf(params.Minus1Oct.value));
    dialSubMix->setValueSource(levelOf(params.SubMix.value));
    dialMinus2Oct->setValueSource(levelOf(params.Minus2Oct.value));
    dialLowPass->setValueSource(stepOf(params.LowPass.value));
    dialHighPass->setValueSource(stepOf(params.HighPass.value));
    dialRange->setValueSource(stepOf(params.Range.value));
    dial1stHarmonic->setValueSource(levelOf(params.FirstHarmonic.value));
    dialInputLevel->setValueSource(levelOf(params.InputLevel.value));
    dialClipWave->setValueSource(levelOf(params.WaveClip.value));
    swtWave->setAccessibleName(QStringLiteral("Wave"));
    swtSplit->setAccessibleName(QStringLiteral("Split"));

    for (QWidget* w : displayOnlyControls()) {
        w->setToolTip(readOnlyHint());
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
        QWidget* frame =
            controls[i]->parentWidget() == this ? nullptr : controls[i]->parentWidget();
        assignedMarks_[i] = add(new AssignedMark, at[i].x(), at[i].y(), AssignedMark::Size,
                                AssignedMark::Size, frame);
        assignedMarks_[i]->hide();
        ownHints_[i] = controls[i]->toolTip();
    }
}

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

void TformFXsettings::showSentAssignments() {
    markAssigned(AssignedMarks::assignedByLists(parts_.settings));
}

void TformFXsettings::markAssigned(const std::array<bool, 5>& marked) {
    const auto controls = assignableControls();
    for (size_t i = 0; i < marked.size(); ++i) {
        const bool assigned = marked[i];
        const QString hint =
            assigned ? AssignedMarks::hint(AssignedMarks::controlOf(parts_.settings, int(i)))
                     : QString();
        assignedMarks_[i]->setVisible(assigned);
        assignedMarks_[i]->setToolTip(hint);
        assignedMarks_[i]->setAccessibleName(hint);
        const QString own = ownHints_[i];
        controls[i]->setToolTip(!assigned       ? own
                                : own.isEmpty() ? hint
                                                : own + QStringLiteral("\r\n") + hint);
    }
}
