// Compare: the pedal plays the window's edit (A) or a reference (B); each
// toggle sends only the words that differ.
#include "app/Dialogs.h"
#include "app/ErrorReport.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "fx/DialConversion.h"
#include "fx/LiveParameters.h"
#include "fx/TformFXsettings.h"
#include "library/StoredValues.h"
#include "widgets/AngleDial.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace {

// By their index in the settings answer's order.
constexpr int PitchIndex = 11;
// The two note cut indices are shown as check boxes and sent with WriteDspParameter. PitchIndex is
// shown as the pitch list, and every other index that differs is treated as a dial.
constexpr int DominantNoteCutIndex = 13;
constexpr int HighNotesCutIndex = 14;
// The dials' place among levelDials().
int dialPlace(int index) {
    // Indices 0 to 3 keep their place, 10 maps to 4 and every other index maps to 5. With the
    // dials' settings indices this maps 12 (clip wave) to 5, which matches the order of
    // levelDials.
    return index < 4 ? index : index == 10 ? 4 : 5;
}

// A word that no entry holds shows no entry.
int pitchEntryOf(std::uint32_t word) {
    // This is a linear search of PitchTable. The -1 returned for an unknown word makes
    // QComboBox::setCurrentIndex clear the selection.
    for (size_t i = 0; i < PitchTable.size(); ++i) {
        if (PitchTable[i] == word) {
            return int(i);
        }
    }
    return -1;
}

const QString EditSide = QStringLiteral("Compare: A (edit)");

} // namespace

// The action starts disabled. The button, the action and the key all reach compareClick through
// parts_.report.run.
void TformFXsettings::buildCompare() {
    // Below the footswitch groups, clear of every control of the design.
    btnCompare = add(new QPushButton(EditSide), 15, 452, 170, 26);
    btnCompare->setCheckable(true);
    btnCompare->setAccessibleName(QStringLiteral("Compare"));
    compareAction = new QAction(QStringLiteral("Compare"), this);
    compareAction->setCheckable(true);
    compareAction->setEnabled(false);
    compareAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    compareAction->setShortcutContext(Qt::WindowShortcut);
    // The same key in this window, where the context menu holds only Undo
    // and Redo.
    auto* key = new QShortcut(compareAction->shortcut(), this);
    const ErrorReport& report = parts_.report;
    connect(btnCompare, &QPushButton::clicked, this,
            [this, &report](bool on) { report.run([this, on] { compareClick(on); }); });
    connect(compareAction, &QAction::triggered, this,
            [this, &report](bool on) { report.run([this, on] { compareClick(on); }); });
    // The key carries no checked state, so it asks for the side not heard now. While the button is
    // disabled the key does nothing.
    connect(key, &QShortcut::activated, this, [this, &report] {
        if (btnCompare->isEnabled()) {
            report.run([this] { compareClick(!comparing()); });
        }
    });
    showCompareSide();
}

// The records hold A even while B is heard, because play moves the controls with signals blocked
// and writes no record.
CompareSides::Words TformFXsettings::recordWords() {
    CompareSides::Words words{};
    for (int i = 0; i < ParameterSet::Count; ++i) {
        words.at(size_t(i)) = params.value(i);
    }
    return words;
}

// This is what a dial readout shows: B's word while B is heard, otherwise the record's word.
std::uint32_t TformFXsettings::shownWord(int index) {
    return heardB_ ? heardB_->b.at(size_t(index)) : params.value(index);
}

// While B is heard the controls show B, so A's pitch entry and switches come from what was kept
// when B began.
TformFXsettings::EditChoices TformFXsettings::editChoices() const {
    if (heardB_) {
        return heardB_->choices;
    }
    return {cmbVariableWavePitch->currentIndex(), chkDominantNoteCut->isChecked(),
            chkHighNoteCut->isChecked()};
}

// Returns true when nothing may be sent: either no pedal is connected (a message is shown), or
// another command is still waiting for the pedal.
bool TformFXsettings::compareRefused() {
    if (!parts_.state.DeviceConnected) {
        parts_.link.dialogs().showMessage(
            QStringLiteral("Compare sends to the pedal: connect it first. Nothing was sent."));
        return true;
    }
    return parts_.link.refuseWhileWaiting();
}

// A reference given through compareWith stays in use until endCompare. Without one, B is the
// pedal's stored values, and if those are unknown nothing is sent.
std::optional<CompareSides::Reference> TformFXsettings::referenceOrRefuse() {
    if (reference_) {
        return reference_;
    }
    const std::optional<StoredWords>& stored = parts_.stored.stored();
    if (!stored) {
        parts_.link.dialogs().showMessage(
            QStringLiteral("Compare plays the values the pedal stores, and they are not known "
                           "yet: press Request first. Nothing was sent."));
        return std::nullopt;
    }
    return CompareSides::stored(*stored);
}

// Acts only when the requested side differs from the side heard, and a refusal changes nothing.
// showCompareSide runs in every case, because Qt has already toggled the checkable button or
// action and it must show the side heard again.
void TformFXsettings::compareClick(bool toB) {
    if (toB != comparing()) {
        if (compareRefused()) {
            // The switch shows the side heard.
        } else if (!toB) {
            leaveCompare();
        } else if (const auto reference = referenceOrRefuse()) {
            switchToB(*reference);
        }
    }
    showCompareSide();
}

// Unlike compareClick, this switches even while B is heard, so a new reference replaces the old
// one.
void TformFXsettings::compareWith(const CompareSides::Reference& reference) {
    if (!compareRefused()) {
        reference_ = reference;
        switchToB(reference);
    }
    showCompareSide();
}

// B takes A's word wherever keepA is true (settings indices 10 to 14). If B is already heard, the
// A angles and choices kept at the first switch are reused, since the controls show the old B.
// Example: going from B1 to B2, play sends only the words where B1 and B2 differ.
void TformFXsettings::switchToB(const CompareSides::Reference& reference) {
    const CompareSides::Words a = recordWords();
    // What a CTRL button controls stays as it is.
    std::array<bool, 15> keepA{};
    keepA.at(10) = params.InputLevel.is_assigned;
    keepA.at(11) = params.FirstHarmonicPitch.is_assigned;
    keepA.at(12) = params.WaveClip.is_assigned;
    keepA.at(13) = params.DominantNoteCut.is_assigned;
    keepA.at(14) = params.HighNotesCut.is_assigned;
    HeardB next;
    if (heardB_) {
        next = *heardB_;
    } else {
        const auto dials = levelDials();
        for (size_t i = 0; i < dials.size(); ++i) {
            next.angles.at(i) = dials.at(i).dial->angle();
        }
        next.choices = editChoices();
    }
    const CompareSides::Words playing = heardB_ ? heardB_->b : a;
    next.b = CompareSides::sideB(a, reference, keepA);
    next.name = reference.name;
    heardB_ = next;
    // With shownA null, each control that moves shows the angle or entry derived from B's word.
    play(playing, next.b, nullptr, nullptr, true);
    emit compareSwitched(showCompareSide());
}

void TformFXsettings::leaveCompare() {
    leaveCompareFor(nullptr);
}

// heardB_ is cleared first so that editChoices and shownWord already answer for A. The kept angles
// and choices restore A exactly rather than from its words. The moved control is skipped because
// its own handler sends its new value.
void TformFXsettings::leaveCompareFor(const QWidget* moved) {
    if (!heardB_) {
        return;
    }
    const HeardB was = *heardB_;
    heardB_.reset();
    play(was.b, recordWords(), &was, moved, true);
    emit compareSwitched(showCompareSide());
}

// Restores A on screen without sending anything, then forgets the reference. Each dial restored
// this way has its angle noted in sentAngles_.
void TformFXsettings::endCompare() {
    if (heardB_) {
        const HeardB was = *heardB_;
        heardB_.reset();
        play(was.b, recordWords(), &was, nullptr, false);
    }
    reference_.reset();
    showCompareSide();
}

// Only indices where playing and side differ are visited, so each toggle sends just those words.
// Each control is set with its signals blocked, so no change handler sends a second message.
// Skipping the kept control leaves its value to its own handler.
void TformFXsettings::play(const CompareSides::Words& playing, const CompareSides::Words& side,
                           const HeardB* shownA, const QWidget* kept, bool send) {
    const auto dials = levelDials();
    for (int index : CompareSides::differing(playing, side)) {
        const std::uint32_t word = side.at(size_t(index));
        const std::uint16_t address = params.address(index);
        if (index == DominantNoteCutIndex || index == HighNotesCutIndex) {
            const bool dominant = index == DominantNoteCutIndex;
            QCheckBox* box = dominant ? chkDominantNoteCut : chkHighNoteCut;
            if (box == kept) {
                continue;
            }
            const QSignalBlocker quiet(box);
            box->setChecked(
                shownA ? (dominant ? shownA->choices.dominantNoteCut : shownA->choices.highNotesCut)
                       : word == 1);
            if (send) {
                parts_.live.WriteDspParameter(address, word);
            }
        } else if (index == PitchIndex) {
            if (cmbVariableWavePitch == kept) {
                continue;
            }
            const QSignalBlocker quiet(cmbVariableWavePitch);
            cmbVariableWavePitch->setCurrentIndex(shownA ? shownA->choices.pitch
                                                         : pitchEntryOf(word));
            // A later refused pitch change reverts to this entry.
            sentPitchEntry_ = cmbVariableWavePitch->currentIndex();
            if (send) {
                parts_.live.sendWord(address, word);
            }
        } else {
            const int place = dialPlace(index);
            AngleDial* dial = dials.at(size_t(place)).dial;
            if (dial == kept) {
                continue;
            }
            {
                const QSignalBlocker quiet(dial);
                dial->setAngle(shownA ? shownA->angles.at(size_t(place))
                                      : ValueToDialAngle(word, LevelFullScale));
            }
            if (send) {
                // sendExact also records the angle, and records the word as the pedal's when no
                // new write failure occurred.
                sendExact(dial, address, word);
            } else {
                // Nothing is sent, so only the angle is noted, as the one a refused turn returns
                // to.
                sentAngles_.insert(dial, dial->angle());
            }
        }
    }
    // The readouts show the side heard also where no angle changed.
    for (const LevelDial& d : dials) {
        d.dial->update();
    }
}

// The checked states are set with signals blocked so they do not call compareClick again. Returns
// the full text, which switchToB and leaveCompareFor pass to compareSwitched.
QString TformFXsettings::showCompareSide() {
    const QString text = heardB_ ? QStringLiteral("Compare: B (%1)").arg(heardB_->name) : EditSide;
    {
        const QSignalBlocker quiet(btnCompare);
        btnCompare->setChecked(comparing());
    }
    {
        const QSignalBlocker quiet(compareAction);
        compareAction->setChecked(comparing());
    }
    // A long name is cut on the button; its hint and description hold it whole.
    const QFontMetrics metrics(btnCompare->font());
    btnCompare->setText(metrics.elidedText(text, Qt::ElideRight, btnCompare->width() - 12));
    btnCompare->setToolTip(text);
    btnCompare->setAccessibleDescription(
        heardB_ ? QStringLiteral("The pedal plays B, %1; press to hear A, the window's edit.")
                      .arg(reference_ ? heardB_->name : QStringLiteral("the values it stores"))
                : QStringLiteral("The pedal plays A, the window's edit; press to hear B."));
    return text;
}

// A is played again only when the pedal is connected and the link is not busy. endCompare then
// restores A on screen in every case and drops the reference.
void TformFXsettings::closeEvent(QCloseEvent* event) {
    if (heardB_ && parts_.state.DeviceConnected && !parts_.link.busy()) {
        leaveCompare();
    }
    endCompare();
    QWidget::closeEvent(event);
}
