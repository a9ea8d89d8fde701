/*
 * Builds the effect settings window. Controls are placed at fixed client-area coordinates through
 * add, which parents each one and records it in controls_, so SetEffectControlsEnabled can switch
 * all of them together. FormCreate fills the lists and sets their starting choices before
 * connecting the change handlers, so those first settings run no handling. Every handler it
 * connects is wrapped by parts_.report.guarded. The ten display-only controls are kept disabled
 * whenever the others are enabled. showForEffect places and opens the window, loads the selected
 * effect's parameter addresses and then applies the title, the modified mark and the connection
 * state.
 */
#include "fx/TformFXsettings.h"

#include "app/ErrorReport.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "fx/EditHistory.h"
#include "fx/EffectAddresses.h"
#include "fx/HintsUnit.h"
#include "widgets/AngleDial.h"
#include "widgets/AssignedMark.h"
#include "widgets/DesignFont.h"
#include "widgets/OnOffSwitch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Entry 0 means no tuning. noteCutChange tests for index 0 and unchecks a note cut while it is
// chosen.
const QStringList TuningEntries = {
    QStringLiteral("No Tuning Selected"), QStringLiteral("Standard (EADGBE)"),
    QStringLiteral("Drop D (DADGBE)"),    QStringLiteral("DADGAD"),
    QStringLiteral("open D (DADF#AD)"),   QStringLiteral("Blues G (DGDGBD)"),
    QStringLiteral("Open A (EAC#EAE)"),   QStringLiteral("Baritone (BEADF#B)"),
};
// Nine entries, so an entry's index is the variation plus ZeroSemitonesEntry.
const QStringList SemitoneEntries = {"-5", "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3"};
// The index of "0" in SemitoneEntries; Readback.cpp keeps the same value.
constexpr int ZeroSemitonesEntry = 5;
constexpr int DialSize = 40;
constexpr int LabelHeight = 16;

} // namespace

// The build steps come first so that the font loop and FormCreate find every control already in
// place; the edit history is created last.
TformFXsettings::TformFXsettings(const EffectWindowParts& parts)
    : parts_(parts), params(parts.params) {
    setWindowTitle(QStringLiteral("Form1"));
    // The size is fixed because every control has an absolute position.
    setFixedSize(333, 517);
    setFont(designFont(11));
    buildDials();
    buildTracking();
    buildAssignments();
    buildFootswitch();
    buildCompare();
    // A look's style sheet stops the window's font from reaching its
    // controls; each control carries the design size itself.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setFont(font());
    }
    FormCreate();
    history_ = new EditHistory(*this, parts_.link, parts_.state);
}

// Coordinates are given in window terms and shifted by the frame's position. Example:
// dial1stHarmonic at (78, 208) in frameHarmonic at (63, 200) lands at (15, 8) inside the frame.
// This holds only while the frame is a direct child of the window.
template <typename W>
W* TformFXsettings::add(W* widget, int x, int y, int w, int h, QWidget* parent) {
    // Positions are in the window's client area, also inside a frame.
    QWidget* host = parent ? parent : this;
    widget->setParent(host);
    const QPoint origin = parent ? parent->pos() : QPoint(0, 0);
    widget->setGeometry(x - origin.x(), y - origin.y(), w, h);
    // Labels and group boxes are recorded too, so enabling covers them as well.
    controls_.push_back(widget);
    return widget;
}

// The marks are placed by ControlDescriptions.cpp, the Compare switch by
// Compare.cpp.
template AssignedMark* TformFXsettings::add(AssignedMark*, int, int, int, int, QWidget*);
// The template is defined in this file, so other files can use add only for the types instantiated
// here.
template QPushButton* TformFXsettings::add(QPushButton*, int, int, int, int, QWidget*);

AngleDial* TformFXsettings::addDial(int x, int y, const QString& label, QWidget* parent) {
    auto* dial = add(new AngleDial, x, y, DialSize, DialSize, parent);
    // The caption sits under the dial, 12 px wider on each side: a dial at x = 15 gets a caption
    // from x = 3, 64 px wide.
    auto* caption =
        add(new QLabel(label), x - 12, y + DialSize, DialSize + 24, LabelHeight, parent);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dial->setAccessibleName(label);
    return dial;
}

void TformFXsettings::onDial(AngleDial* dial, void (TformFXsettings::*handler)()) {
    // Every angle change runs the handler through parts_.report.guarded.
    connect(dial, &AngleDial::angleChanged, this, parts_.report.guarded(this, handler));
}

void TformFXsettings::buildDials() {
    dialDry = addDial(15, 8, QStringLiteral("Dry"));
    dialMinus1Oct = addDial(75, 8, QStringLiteral("-1 OCT"));
    dialSubMix = addDial(15, 72, QStringLiteral("Sub Mix"));
    dialMinus2Oct = addDial(75, 72, QStringLiteral("-2 OCT"));
    dialLowPass = addDial(15, 136, QStringLiteral("Low Pass"));
    dialHighPass = addDial(75, 136, QStringLiteral("High Pass"));
    dialRange = addDial(15, 208, QStringLiteral("Range"));
    // The switches get no change handling; they are among the display-only controls.
    swtWave = add(new OnOffSwitch, 136, 16, 41, 21);
    add(new QLabel(QStringLiteral("Wave")), 136, 37, 41, LabelHeight)
        ->setAlignment(Qt::AlignHCenter);
    swtSplit = add(new OnOffSwitch, 136, 61, 41, 21);
    add(new QLabel(QStringLiteral("Split")), 136, 82, 41, LabelHeight)
        ->setAlignment(Qt::AlignHCenter);
    dialInputLevel = addDial(208, 8, QStringLiteral("Input Level"));
    dialClipWave = addDial(267, 8, QStringLiteral("Wave Clip"));

    frameHarmonic = add(new QGroupBox, 63, 200, 181, 67);
    dial1stHarmonic = addDial(78, 208, QStringLiteral("1st Harmonic"), frameHarmonic);
    add(new QLabel(QStringLiteral("1st Harmonic Pitch")), 140, 211, 100, LabelHeight,
        frameHarmonic);
    cmbVariableWavePitch = add(new QComboBox, 155, 229, 73, 22, frameHarmonic);
    // 25 entries from -12 to +12, so semitones + 12 gives the index and entry 12 is 0; only
    // positive values get a "+".
    for (int semitones = -12; semitones <= 12; ++semitones) {
        cmbVariableWavePitch->addItem(semitones > 0 ? QStringLiteral("+%1").arg(semitones)
                                                    : QString::number(semitones));
    }
    cmbVariableWavePitch->setMaxVisibleItems(12);
    // A list that pops up over its field shows all its entries whatever the
    // limit; a drop-down one keeps to it.
    cmbVariableWavePitch->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // Nothing is chosen until values are shown. This is set before the connection below, so it
    // runs no handling.
    cmbVariableWavePitch->setCurrentIndex(-1);

    onDial(dialDry, &TformFXsettings::dialDryChange);
    onDial(dialMinus1Oct, &TformFXsettings::dialMinus1OctChange);
    onDial(dialSubMix, &TformFXsettings::dialSubMixChange);
    onDial(dialMinus2Oct, &TformFXsettings::dialMinus2OctChange);
    onDial(dialInputLevel, &TformFXsettings::OnChange_dialInputLevel);
    onDial(dialClipWave, &TformFXsettings::dialClipWaveChange);
    // This list's handler runs through report.run in a lambda, not through guarded.
    connect(cmbVariableWavePitch, &QComboBox::currentIndexChanged, this,
            [this] { parts_.report.run([this] { VariWavePitchOnChange(); }); });
}

void TformFXsettings::buildTracking() {
    frameTracking = add(new QGroupBox(QStringLiteral("Tracking Functions")), 185, 73, 141, 119);
    cmbGuitarTuning = add(new QComboBox, 194, 101, 125, 22, frameTracking);
    cmbGuitarTuning->addItems(TuningEntries);
    cmbSemitonesVariation = add(new QComboBox, 193, 125, 45, 22, frameTracking);
    cmbSemitonesVariation->addItems(SemitoneEntries);
    add(new QLabel(QStringLiteral("Semitones")), 243, 128, 70, LabelHeight, frameTracking);
    chkDominantNoteCut =
        add(new QCheckBox(QStringLiteral("Dominant Notes Cut")), 193, 148, 130, 18, frameTracking);
    chkHighNoteCut =
        add(new QCheckBox(QStringLiteral("High Notes Cut")), 193, 166, 130, 18, frameTracking);
}

void TformFXsettings::buildAssignments() {
    lblAssignControls = add(new QLabel(QStringLiteral("Assign Controls")), 195, 267, 120, 18);
    // The y of each list; its label sits LabelHeight above it.
    const int ys[AssignableControls] = {313, 353, 400, 441, 482};
    std::array<QComboBox*, AssignableControls> lists{};
    for (int i = 0; i < AssignableControls; ++i) {
        add(new QLabel(assignmentLabel(i)), 195, ys[i] - LabelHeight, 120, LabelHeight);
        lists[size_t(i)] = add(new QComboBox, 195, ys[i], 120, 22);
    }
    // The named members take the lists in the same control order that assignmentLists returns.
    cmbAssignCtrlUNO = lists[0];
    cmbAssignCtrlDUE = lists[1];
    cmbAssignCtrlTRE = lists[2];
    cmbAssignCtrlQUATTRO = lists[3];
    cmbAssignRemote = lists[4];
}

void TformFXsettings::buildFootswitch() {
    add(new QLabel(QStringLiteral("Footswitch Short Press:")), 15, 323, 150, LabelHeight);
    chkBypassShortPress = add(new QRadioButton(QStringLiteral("Bypass")), 15, 339, 120, 19);
    chkChangePresetShortPress =
        add(new QRadioButton(QStringLiteral("Change Preset")), 15, 358, 120, 19);
    add(new QLabel(QStringLiteral("Footswitch Long Press:")), 13, 385, 150, LabelHeight);
    chkBypassLongPress = add(new QRadioButton(QStringLiteral("Bypass")), 13, 402, 120, 19);
    chkChangePresetLongPress =
        add(new QRadioButton(QStringLiteral("Change Preset")), 13, 421, 120, 19);

    // All four buttons share the window as parent, so without the groups they would exclude one
    // another. The groups make Bypass and Change Preset exclusive within each press, while the two
    // presses stay independent.
    FtswShortPress = new QButtonGroup(this);
    FtswShortPress->setObjectName(QStringLiteral("FtswShortPress"));
    FtswShortPress->addButton(chkBypassShortPress);
    FtswShortPress->addButton(chkChangePresetShortPress);
    FtswLongPress = new QButtonGroup(this);
    FtswLongPress->setObjectName(QStringLiteral("FtswLongPress"));
    FtswLongPress->addButton(chkBypassLongPress);
    FtswLongPress->addButton(chkChangePresetLongPress);
    // Bypass short and Change Preset long is footswitch mode 0. These are set before FormCreate
    // connects footswitchChange, so they send nothing.
    chkBypassShortPress->setChecked(true);
    chkChangePresetLongPress->setChecked(true);
}

std::array<QComboBox*, AssignableControls> TformFXsettings::assignmentLists() const {
    return {cmbAssignCtrlUNO, cmbAssignCtrlDUE, cmbAssignCtrlTRE, cmbAssignCtrlQUATTRO,
            cmbAssignRemote};
}

void TformFXsettings::FormCreate() {
    // The records exist from the start (ParameterSet); the lists are filled
    // and set to "Not Assigned".
    const auto lists = assignmentLists();
    for (int i = 0; i < AssignableControls; ++i) {
        // Each control has its own entry list, and entry 0 is chosen for every list.
        lists[size_t(i)]->addItems(assignmentEntries(i));
        lists[size_t(i)]->setCurrentIndex(0);
    }
    chkDominantNoteCut->setToolTip(HintsUnit::DominantNoteCut());
    chkHighNoteCut->setToolTip(HintsUnit::HighNoteCut());
    dialInputLevel->setToolTip(HintsUnit::InputLevel());
    cmbGuitarTuning->setToolTip(HintsUnit::GuitarTuning());
    cmbSemitonesVariation->setToolTip(HintsUnit::SemitonesVariation());
    // Both starting choices are made before their handlers are connected.
    cmbGuitarTuning->setCurrentIndex(0);
    cmbSemitonesVariation->setCurrentIndex(ZeroSemitonesEntry);
    // From here on every change of a choice is handled.
    const std::array<void (TformFXsettings::*)(), AssignableControls> handlers = {
        &TformFXsettings::ControlUNOassignOnChange, &TformFXsettings::ControlDUEassignOnChange,
        &TformFXsettings::ControlTREassignOnChange, &TformFXsettings::ControlQUATTROAssignOnChange,
        &TformFXsettings::RemoteAssignOnChange};
    // The handlers array follows the same order as assignmentLists.
    for (size_t i = 0; i < lists.size(); ++i) {
        connect(lists[i], &QComboBox::currentIndexChanged, this,
                parts_.report.guarded(this, handlers[i]));
    }
    for (QRadioButton* b : {chkBypassShortPress, chkChangePresetShortPress, chkBypassLongPress,
                            chkChangePresetLongPress}) {
        // toggled fires for the button unchecked and for the one checked, so footswitchChange runs
        // twice for one change of choice.
        connect(b, &QRadioButton::toggled, this,
                parts_.report.guarded(this, &TformFXsettings::footswitchChange));
    }
    connect(chkDominantNoteCut, &QCheckBox::toggled, this,
            parts_.report.guarded(this, &TformFXsettings::chkDominantNoteCutChange));
    connect(chkHighNoteCut, &QCheckBox::toggled, this,
            parts_.report.guarded(this, &TformFXsettings::chkHighNoteCutChange));
    connect(cmbGuitarTuning, &QComboBox::currentIndexChanged, this,
            parts_.report.guarded(this, &TformFXsettings::cmbGuitarTuningChange));
    connect(cmbSemitonesVariation, &QComboBox::currentIndexChanged, this,
            parts_.report.guarded(this, &TformFXsettings::cmbSemitonesVariationChange));

    // Design states: only the live controls start enabled.
    for (QWidget* w : displayOnlyControls()) {
        w->setEnabled(false);
    }
    // Runs after the tooltips above are set.
    describeControls();
}

// The seven dials on the left, 1st Harmonic, Wave and Split; Input Level and Wave Clip are not
// among them.
std::array<QWidget*, 10> TformFXsettings::displayOnlyControls() const {
    return {dialDry,      dialMinus1Oct, dialSubMix,      dialMinus2Oct, dialLowPass,
            dialHighPass, dialRange,     dial1stHarmonic, swtWave,       swtSplit};
}

void TformFXsettings::showForEffect(const QRect& mainFrame) {
    if (isVisible()) {
        // An open window is closed first, so its close handling runs before it reopens.
        close();
    }
    // Against the main window's right edge, tops level.
    move(mainFrame.x() + mainFrame.width(), mainFrame.y());
    show();
    FormShow();
    // The effect's name replaces the title, dropping any placeholder, so the mark is applied again
    // on the next line.
    setWindowTitle(parts_.state.SelectedEffectName);
    setModifiedMark(modifiedMark_);
    SetEffectControlsEnabled(parts_.state.DeviceConnected);
}

// Example: "Octave" marked becomes "Octave[*]"; unmarked, it goes back to "Octave". The
// placeholder is removed first so repeated calls never stack it.
void TformFXsettings::setModifiedMark(bool modified) {
    modifiedMark_ = modified;
    // Qt shows the mark only where the title holds its placeholder; the
    // title holds it only while marked.
    static const QString Placeholder = QStringLiteral("[*]");
    QString title = windowTitle();
    title.remove(Placeholder);
    setWindowTitle(modified ? title + Placeholder : title);
    setWindowModified(modified);
}

void TformFXsettings::FormShow() {
    loadEffectAddresses(parts_.state.SelectedEffectName, parts_.resources, parts_.link.log(),
                        params);
}

void TformFXsettings::SetEffectControlsEnabled(bool enabled) {
    // Every control is set first, then the display-only ones are disabled again, so a true value
    // never enables them.
    for (QWidget* w : controls_) {
        w->setEnabled(enabled);
    }
    for (QWidget* w : displayOnlyControls()) {
        w->setEnabled(false);
    }
    // The Compare action is not in controls_ and is set separately.
    compareAction->setEnabled(enabled);
}
