/*
 * Records the effect settings window's live edits as steps on a QUndoStack and plays them back.
 * Each step holds a LiveState from before and after the change. A dial's before state is taken on
 * mouse press through the event filter or on userTurnStarted, and a program change's at begin. A
 * list's or switch's before state comes from base_, because its signal arrives after the change.
 * record pushes a LiveStep only when the state changed, while undo and redo call apply, which
 * writes the records and controls through the window so each moved control sends its word.
 */
#include "fx/EditHistory.h"

#include "app/Dialogs.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QUndoStack>

namespace {

// QUndoStack::push calls redo at once on a change that is already made, so done_ skips that first
// call. Steps with the same positive merge value made one after another join, keeping the first
// before and the last after. An id of -1 never joins.
class LiveStep : public QUndoCommand {
public:
    LiveStep(EditHistory& history, const LiveState& before, const LiveState& after,
             const QString& text, int merge)
        : QUndoCommand(text), history_(history), before_(before), after_(after), merge_(merge) {}
    void undo() override { history_.apply(before_); }
    void redo() override {
        // Pushed once it is done.
        if (done_) {
            done_ = false;
            return;
        }
        history_.apply(after_);
    }
    int id() const override { return merge_ > 0 ? merge_ : -1; }
    // QUndoStack calls this only for a step with the same id, which only LiveStep sets, so the
    // cast holds.
    bool mergeWith(const QUndoCommand* other) override {
        after_ = static_cast<const LiveStep*>(other)->after_;
        return true;
    }

private:
    EditHistory& history_;
    LiveState before_;
    LiveState after_;
    int merge_;
    bool done_ = true;
};

} // namespace

EditHistory::EditHistory(TformFXsettings& window, PedalLink& link, const SessionState& state)
    : QObject(&window), window_(window), link_(link), state_(state), stack_(new QUndoStack(this)) {
    undoAction = new QAction(QStringLiteral("Undo"), &window);
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = new QAction(QStringLiteral("Redo"), &window);
    // The platform's redo first, and Ctrl+Y wherever it is not the same.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& k :
         {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}) {
        if (!redoKeys.contains(k)) {
            redoKeys << k;
        }
    }
    redoAction->setShortcuts(redoKeys);
    // Both actions are window shortcuts that start disabled, and the stack's canUndo and canRedo
    // signals enable them. Added to the window under ActionsContextMenu, they form its right-click
    // menu.
    for (QAction* a : {undoAction, redoAction}) {
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        window.addAction(a);
    }
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(undoAction, &QAction::triggered, this, &EditHistory::undo);
    connect(redoAction, &QAction::triggered, this, &EditHistory::redo);
    connect(stack_, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(stack_, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    connect(stack_, &QUndoStack::indexChanged, this, &EditHistory::showTexts);
    connect(stack_, &QUndoStack::cleanChanged, this, &EditHistory::showTexts);

    const auto all = dials();
    for (size_t i = 0; i < all.size(); ++i) {
        AngleDial* dial = all.at(i);
        dial->installEventFilter(this);
        connect(dial, &AngleDial::userTurnStarted, this, [this] {
            // A turn that begins during a mouse drag or another turn keeps the earlier snapshot,
            // so one gesture makes one step.
            if (!dragStart_ && !turnStart_) {
                turnStart_ = current();
            }
        });
        connect(dial, &AngleDial::userTurnEnded, this, [this, i] {
            if (turnStart_) {
                const LiveState before = *turnStart_;
                turnStart_.reset();
                // The merge id is the dial's place plus one, so place 0 still gets 1, and turns of
                // different dials never join.
                record(before, QStringLiteral("Turn Dial"), int(i) + 1);
            }
        });
    }
    // Only the user's own choices: the program's changes do not emit these.
    connect(window.cmbVariableWavePitch, &QComboBox::activated, this, [this] {
        // current() already holds the new entry, so the old one comes from base_.
        LiveState before = current();
        before.pitch = base_.pitch;
        record(before, QStringLiteral("Pitch"));
    });
    connect(window.chkDominantNoteCut, &QCheckBox::clicked, this, [this] {
        LiveState before = current();
        before.dominantNoteCut = base_.dominantNoteCut;
        record(before, QStringLiteral("Dominant Note Cut"));
    });
    connect(window.chkHighNoteCut, &QCheckBox::clicked, this, [this] {
        LiveState before = current();
        before.highNotesCut = base_.highNotesCut;
        record(before, QStringLiteral("High Notes Cut"));
    });
    base_ = current();
}

EditHistory::~EditHistory() = default;

std::array<AngleDial*, 6> EditHistory::dials() const {
    return {window_.dialDry,       window_.dialSubMix,     window_.dialMinus1Oct,
            window_.dialMinus2Oct, window_.dialInputLevel, window_.dialClipWave};
}

LiveState EditHistory::current() const {
    LiveState s;
    const auto words = window_.levelWords();
    for (size_t i = 0; i < words.size(); ++i) {
        // The six record words are read through levelWords, in levelDials order.
        s.words.at(i) = *words.at(i);
    }
    // While Compare plays B the controls show it; A is kept aside.
    const TformFXsettings::EditChoices choices = window_.editChoices();
    s.pitch = choices.pitch;
    s.dominantNoteCut = choices.dominantNoteCut;
    s.highNotesCut = choices.highNotesCut;
    return s;
}

void EditHistory::apply(const LiveState& state) {
    // Inside revertingLocked, an assigned control that refuses shows the pedal's value again.
    // showLevels moves the dials under showing_, so each send uses the record's exact word.
    window_.revertingLocked([this, &state] {
        const auto words = window_.levelWords();
        for (size_t i = 0; i < words.size(); ++i) {
            *words.at(i) = state.words.at(i);
        }
        window_.showLevels();
        // An entry of -1 leaves the list as it is.
        if (state.pitch >= 0) {
            window_.cmbVariableWavePitch->setCurrentIndex(state.pitch);
        }
        window_.chkDominantNoteCut->setChecked(state.dominantNoteCut);
        window_.chkHighNoteCut->setChecked(state.highNotesCut);
    });
    // base_ then holds what the controls show, including any refused control that reverted.
    base_ = current();
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
    // A press replaces any earlier drag snapshot, and the release records a step that never
    // merges. The event is always passed on.
    if (event->type() == QEvent::MouseButtonPress) {
        dragStart_ = current();
    } else if (event->type() == QEvent::MouseButtonRelease && dragStart_) {
        const LiveState before = *dragStart_;
        dragStart_.reset();
        record(before, QStringLiteral("Turn Dial"));
    }
    return QObject::eventFilter(watched, event);
}

void EditHistory::record(const LiveState& before, const QString& text, int merge) {
    const LiveState after = current();
    // base_ advances even when nothing changed and no step is pushed.
    base_ = after;
    if (before != after) {
        stack_->push(new LiveStep(*this, before, after, text, merge));
    }
}

void EditHistory::showTexts() {
    const QString undo = stack_->undoText();
    const QString redo = stack_->redoText();
    undoAction->setText(undo.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + undo);
    redoAction->setText(redo.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + redo);
}

bool EditHistory::refusedWithoutPedal(const QString& what) {
    if (state_.DeviceConnected) {
        return false;
    }
    link_.dialogs().showMessage(
        QStringLiteral("%1 sends to the pedal: connect it first. Nothing was sent.").arg(what));
    return true;
}

void EditHistory::undo() {
    if (!stack_->canUndo() || refusedWithoutPedal(QStringLiteral("Undo")) ||
        link_.refuseWhileWaiting()) {
        return;
    }
    // The text is read before undo, while it still names the step being undone.
    const QString text = stack_->undoText();
    // Compare goes back to A first, so the step is applied to A.
    window_.leaveCompare();
    stack_->undo();
    emit stepped(QStringLiteral("Undone: ") + text);
}

void EditHistory::redo() {
    if (!stack_->canRedo() || refusedWithoutPedal(QStringLiteral("Redo")) ||
        link_.refuseWhileWaiting()) {
        return;
    }
    const QString text = stack_->redoText();
    window_.leaveCompare();
    stack_->redo();
    emit stepped(QStringLiteral("Redone: ") + text);
}

void EditHistory::clear() {
    stack_->clear();
    base_ = current();
}

void EditHistory::begin() {
    programStart_ = current();
}

void EditHistory::end(const QString& text) {
    // end without begin records nothing, and a second begin replaces the first snapshot.
    if (programStart_) {
        const LiveState before = *programStart_;
        programStart_.reset();
        record(before, text);
    }
}
