#pragma once

#include "fx/Parameters.h"
#include "library/CompareSides.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class AngleDial;
class AssignedMark;
class LevelEditor;
class EditHistory;
class ControlAssignments;
class ErrorReport;
class LiveParameters;
class OnOffSwitch;
class PedalLink;
class Resources;
class SettingsReadback;
class StoredValues;
struct EffectSettings;
struct SessionState;
class TuningSelection;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QAction;
class QPushButton;
class QRadioButton;

// What the effect settings window works with.
struct EffectWindowParts {
    PedalLink& link;
    LiveParameters& live;
    TuningSelection& tuning;
    ControlAssignments& assignments;
    SettingsReadback& readback;
    ParameterSet& params;
    EffectSettings& settings;
    SessionState& state;
    Resources& resources;
    const ErrorReport& report;
    // What the pedal stores: Compare's reference unless another is chosen.
    StoredValues& stored;
};

// The effect settings window: the fifteen parameters with their dials,
// switches and lists; the live ones send each change to the pedal at once.
class TformFXsettings : public QWidget {
    Q_OBJECT
public:
    explicit TformFXsettings(const EffectWindowParts& parts);

    AngleDial* dialDry = nullptr;
    AngleDial* dialMinus1Oct = nullptr;
    AngleDial* dialSubMix = nullptr;
    AngleDial* dialMinus2Oct = nullptr;
    AngleDial* dialLowPass = nullptr;
    AngleDial* dialHighPass = nullptr;
    AngleDial* dialRange = nullptr;
    AngleDial* dialInputLevel = nullptr;
    AngleDial* dialClipWave = nullptr;
    AngleDial* dial1stHarmonic = nullptr;
    OnOffSwitch* swtWave = nullptr;
    OnOffSwitch* swtSplit = nullptr;
    QComboBox* cmbVariableWavePitch = nullptr;
    QGroupBox* frameHarmonic = nullptr;
    QGroupBox* frameTracking = nullptr;
    QComboBox* cmbGuitarTuning = nullptr;
    QComboBox* cmbSemitonesVariation = nullptr;
    QCheckBox* chkDominantNoteCut = nullptr;
    QCheckBox* chkHighNoteCut = nullptr;
    QLabel* lblAssignControls = nullptr;
    QComboBox* cmbAssignCtrlUNO = nullptr;
    QComboBox* cmbAssignCtrlDUE = nullptr;
    QComboBox* cmbAssignCtrlTRE = nullptr;
    QComboBox* cmbAssignCtrlQUATTRO = nullptr;
    QComboBox* cmbAssignRemote = nullptr;
    QButtonGroup* FtswShortPress = nullptr;
    QButtonGroup* FtswLongPress = nullptr;
    QRadioButton* chkBypassShortPress = nullptr;
    QRadioButton* chkChangePresetShortPress = nullptr;
    QRadioButton* chkBypassLongPress = nullptr;
    QRadioButton* chkChangePresetLongPress = nullptr;
    // Compare: checked while the pedal plays the reference (B); the Edit
    // menu's "Compare" is the same switch.
    QPushButton* btnCompare = nullptr;
    QAction* compareAction = nullptr;

    // The five assignment lists in control order.
    std::array<QComboBox*, AssignableControls> assignmentLists() const;

    // Opens the window against the main window's right edge for the selected
    // effect; a missing image ends the opening (EditorError).
    void showForEffect(const QRect& mainFrame);
    // Opening the window: loads the selected algorithm's parameter addresses.
    void FormShow();
    // Enables or disables every control; the display-only ones stay disabled.
    void SetEffectControlsEnabled(bool enabled);

    // Live control.
    std::uint32_t SendDialValue(AngleDial* dial, std::uint16_t address);
    void dialDryChange();
    void dialMinus1OctChange();
    void dialSubMixChange();
    void dialMinus2OctChange();
    void OnChange_dialInputLevel();
    void dialClipWaveChange();
    void VariWavePitchOnChange();

    // Assignments and footswitch: the lists and radio buttons keep the
    // choice; "Assign" and "Set Footswitch Mode" send it.
    void ControlUNOassignOnChange();
    void ControlDUEassignOnChange();
    void ControlTREassignOnChange();
    void ControlQUATTROAssignOnChange();
    void RemoteAssignOnChange();
    void footswitchChange();

    // Note cuts: each change is sent at once, 1 on or 0 off, but only with a
    // tuning chosen.
    void chkDominantNoteCutChange();
    void chkHighNoteCutChange();

    // The pedal's settings answer: the footswitch buttons, the assignment
    // lists, the tuning lists and the values, each control's change handling
    // sending its value back.
    void readBack(const std::vector<std::uint8_t>& values);
    // A snapshot's settings shown as a readback shows them; its words are
    // not yet the pedal's, so each one the pedal does not hold is sent.
    void showSnapshot(const std::vector<std::uint8_t>& values);
    // Every display control from the records' values. A control moved to
    // show a word sends that word exactly; a live dial that stays where it
    // was but whose word the pedal does not hold sends it too.
    void ShowParameterValues();
    // The parameters the assigned lock kept from the pedal in the last
    // showing.
    const QStringList& refusedByLock() const { return lockedInShow_; }
    // The same for the six dials with change handling alone.
    void showLevels();
    // Runs a change of the program's (an undo) in which a control that the
    // assigned lock refuses goes back to what the pedal has.
    void revertingLocked(const std::function<void()>& change);
    // The records of the six dials with change handling, in the order Dry,
    // Sub Mix, -1 Oct, -2 Oct, Input Level, Wave Clip.
    std::array<std::uint32_t*, 6> levelWords();

    // A level typed for a live dial, or given by assistive technology: its
    // exact word is sent and becomes one undo step. Refused with a message
    // when it is not a level.
    void typeLevel(AngleDial* dial, const QString& text);
    void enterLevel(AngleDial* dial, int level);
    // Enter or a double-click on a live dial: a small editor with its level.
    void editLevel(AngleDial* dial);
    LevelEditor* levelEditor() const { return levelEditor_; }

    // The hint of the controls that only the pedal sets.
    static QString readOnlyHint();
    // What a live dial says of itself to assistive technology.
    static QString liveDialDescription();
    // Marks each control whose parameter the pedal reported under a CTRL
    // button, and names the button in its hint.
    void showAssignedMarks();
    // The same for the assignments "Assign" has just sent, before a Request
    // reads them back.
    void showSentAssignments();
    // The marks of Input Level, 1st Harmonic Pitch, Wave Clip, Dominant Note
    // Cut and High Notes Cut.
    const std::array<AssignedMark*, 5>& assignedMarks() const { return assignedMarks_; }
    // Undo and redo of the live edits.
    EditHistory& history() { return *history_; }

    // Marks the title, with the platform's mark, while a value that "Save
    // Parameters" stores differs from what the pedal stores.
    void setModifiedMark(bool modified);

    // Compare (beyond the described window): toggles what the pedal plays
    // between A, the window's edit, which the records always hold, and B,
    // the reference: the words the pedal stores by default, or a preset or
    // a snapshot chosen in the library. Each toggle sends only the compared
    // words (CompareSides) that differ between what the pedal plays and the
    // side switched to, each exactly, in the order a showing sends them;
    // the dials and switches show the side heard without running their
    // change handling, so B is no edit: no undo step, no record, no mark of
    // unstored values. A parameter under a CTRL button is left to it. Any
    // other change of the values (a turn, a choice, undo, a preset, a
    // Request) first switches back to A. Refused while another command
    // waits, without a pedal, and, for the stored reference, until a Request
    // or a store has told what the pedal stores.
    void compareClick(bool toB);
    // The records' fifteen words: A.
    CompareSides::Words recordWords();
    // "Compare With This" in the library: the reference becomes `reference`
    // and the pedal plays it.
    void compareWith(const CompareSides::Reference& reference);
    bool comparing() const { return heardB_.has_value(); }
    // Back to A before another change, sending what differs.
    void leaveCompare();
    // Disconnection: back to A on the screen; nothing can be sent.
    void endCompare();
    // What the pitch list and the note cut switches hold in A: shown while
    // A is heard, kept aside while B is.
    struct EditChoices {
        int pitch = -1;
        bool dominantNoteCut = false;
        bool highNotesCut = false;
    };
    EditChoices editChoices() const;
    // The word a dial or readout shows for parameter `index`: B's while B
    // is heard, else the record's.
    std::uint32_t shownWord(int index);

    // Tuning: the lists keep the choice; "Set Tuning" sends it.
    void cmbGuitarTuningChange();
    void cmbSemitonesVariationChange();

signals:
    // The program has shown the records' words (and sent what changed).
    void valuesShown();
    // Compare switched sides: what the status line says.
    void compareSwitched(const QString& status);

protected:
    // Closing the window ends Compare with A on the pedal.
    void closeEvent(QCloseEvent* event) override;

private:
    EffectWindowParts parts_;
    ParameterSet& params;
    std::vector<QWidget*> controls_;
    // The angle of each live dial whose value the pedal has, and the pitch
    // entry it has: a refused change returns to them.
    QHash<const AngleDial*, int> sentAngles_;
    int sentPitchEntry_ = -1;
    std::array<AssignedMark*, 5> assignedMarks_{};
    // The assignable controls' own hints, before a mark adds to them.
    std::array<QString, 5> ownHints_;
    bool modifiedMark_ = false;
    EditHistory* history_ = nullptr;
    // While set, a dial moved by the program sends its record's own word.
    bool showing_ = false;
    bool revertLocked_ = false;
    // The word the pedal holds for each dial with change handling, where
    // known: from its last answer, or sent without a failure since. A pedal
    // switched off while away is read again by the Request that follows.
    QHash<const AngleDial*, std::uint32_t> pedalWords_;
    // The dials whose change handling ran during the current showing.
    QSet<const AngleDial*> handledInShow_;
    QStringList lockedInShow_;
    LevelEditor* levelEditor_ = nullptr;
    AngleDial* levelEdited_ = nullptr;

    // Compare's reference; none: the words the pedal stores.
    std::optional<CompareSides::Reference> reference_;
    // While B is heard: its words, and A's controls as they stood.
    struct HeardB {
        CompareSides::Words b{};
        QString name;
        std::array<int, 6> angles{};
        EditChoices choices;
    };
    std::optional<HeardB> heardB_;
    void buildCompare();
    // The reference chosen or stored; none, with the message, when the
    // stored words are not known.
    std::optional<CompareSides::Reference> referenceOrRefuse();
    bool compareRefused();
    void switchToB(const CompareSides::Reference& reference);
    // Sends what differs from `playing` to `side` (unless `send` is false),
    // each control showing its word of `side`, or its state in `shownA`;
    // `kept` is a control the user has just moved, which keeps where it is
    // and sends its own change.
    void play(const CompareSides::Words& playing, const CompareSides::Words& side,
              const HeardB* shownA, const QWidget* kept, bool send);
    // The switch, the menu item and their texts for the side heard.
    QString showCompareSide();
    // A change by the user while B is heard: A is played first; the control
    // moved keeps the user's value.
    void leaveCompareFor(const QWidget* moved);

    struct LevelDial {
        AngleDial* dial;
        std::uint32_t* value;
        void (TformFXsettings::*handler)();
    };
    std::array<LevelDial, 6> levelDials();
    // Shows values with the program's hand: the dials moved send their
    // records' words; ends by sending each word the pedal does not hold.
    void showing(const std::function<void()>& show);
    void showRecords();
    void decodeAndShow(const std::vector<std::uint8_t>& values, bool fromPedal);
    void sendExact(AngleDial* dial, std::uint16_t address, std::uint32_t word);
    void noteSent(AngleDial* dial, std::uint32_t word, int failuresBefore);
    void sendLevel(AngleDial* dial, std::uint16_t address, std::uint32_t& value);
    // The lock refused an undo's word: the record and the dial take the
    // pedal's word again.
    void revertToPedal(AngleDial* dial, std::uint32_t& value);

    void buildDials();
    void buildTracking();
    void buildAssignments();
    void buildFootswitch();
    void FormCreate();
    // Value texts, the read-only look and the assigned marks.
    void describeControls();
    std::array<QWidget*, 5> assignableControls() const;
    void markAssigned(const std::array<bool, 5>& assigned);
    AngleDial* addDial(int x, int y, const QString& label, QWidget* parent = nullptr);
    template <typename W> W* add(W* widget, int x, int y, int w, int h, QWidget* parent = nullptr);
    void onDial(AngleDial* dial, void (TformFXsettings::*handler)());
    // Always disabled: only the program turns them.
    std::array<QWidget*, 10> displayOnlyControls() const;
    // A dial's change handling: the value word sent becomes the record's.
    // While another exchange waits the change is refused and the dial
    // returns to the angle the pedal has.
    void sendDial(AngleDial* dial, standard_parameter& parameter);
    // The same behind the assigned lock.
    void sendDial(AngleDial* dial, assignable_parameter& parameter);
    bool refusedWhileWaiting(AngleDial* dial);
    // A list's choice goes to the model; Control III and IV refuse a note
    // cut without a tuning, except while the pedal's settings are read back.
    void assignmentChange(int control);
    void noteCutChange(QCheckBox* box, assignable_parameter& parameter);
    // True, with the message, when an assigned parameter must not change.
    bool assignedLock(const assignable_parameter& parameter);
};
