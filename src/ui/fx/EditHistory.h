#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class AngleDial;
class PedalLink;
struct SessionState;
class TformFXsettings;
class QAction;
class QUndoStack;

// What the effect settings window's live controls hold: the words of the six
// dials with change handling, the pitch entry and the two note cut switches.
struct LiveState {
    std::array<std::uint32_t, 6> words{};
    int pitch = -1;
    bool dominantNoteCut = false;
    bool highNotesCut = false;
    bool operator==(const LiveState&) const = default;
};

// Undo and redo of live edits: every change the user makes is a step (a drag
// of a dial; turns of one dial by keys, wheel or assistive technology in a
// row; a typed level; a pitch entry; a note cut switch; a preset load, an
// audition, a restore). Undoing gives the records back their exact words and
// shows them; each control moved sends its word. A Request starts a new
// history. Undo and redo send, so they wait for a connected pedal.
class EditHistory : public QObject {
    Q_OBJECT
public:
    EditHistory(TformFXsettings& window, PedalLink& link, const SessionState& state);
    ~EditHistory() override;

    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;

    QUndoStack& stack() { return *stack_; }

    // Refused while another command waits for the pedal.
    void undo();
    void redo();
    // What the pedal reports is the new base.
    void clear();
    // A change the program makes in several controls at once (a preset
    // load, a restore) is one step, from begin to end.
    void begin();
    void end(const QString& text);

    LiveState current() const;
    // Sets each record and control that differs; what changed is sent. A
    // control the assigned lock refuses shows the pedal's value again.
    void apply(const LiveState& state);

signals:
    // What an undo or redo did, for the status line.
    void stepped(const QString& status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TformFXsettings& window_;
    PedalLink& link_;
    const SessionState& state_;
    QUndoStack* stack_;
    // What the controls showed after the last step, undo or Request.
    LiveState base_;
    std::optional<LiveState> dragStart_;
    std::optional<LiveState> turnStart_;
    std::optional<LiveState> programStart_;

    std::array<AngleDial*, 6> dials() const;
    // `merge`: a step of this kind made right after one of the same kind
    // joins it (turns of one dial by key or wheel); 0 never joins.
    void record(const LiveState& before, const QString& text, int merge = 0);
    bool refusedWithoutPedal(const QString& what);
    void showTexts();
};
