// Levels typed for the live dials: each is sent exactly and is one undo step.
#include "app/Dialogs.h"
#include "app/ErrorReport.h"
#include "device/PedalLink.h"
#include "fx/DialConversion.h"
#include "fx/EditHistory.h"
#include "fx/TformFXsettings.h"
#include "fx/TypedLevel.h"
#include "widgets/AngleDial.h"
#include "widgets/LevelEditor.h"

namespace {
constexpr int EditorHeight = 20;
} // namespace

// Opens one shared LevelEditor over the dial, created on the first call. Its accepted handler
// reads levelEdited_ when the text arrives, so the text goes to the dial opened last. A disabled
// dial opens nothing.
void TformFXsettings::editLevel(AngleDial* dial) {
    if (!dial->isEnabled()) {
        return;
    }
    if (!levelEditor_) {
        levelEditor_ = new LevelEditor(this);
        levelEditor_->setFont(font());
        connect(levelEditor_, &LevelEditor::accepted, this, [this](const QString& text) {
            AngleDial* dial = levelEdited_;
            if (dial) {
                dial->setFocus();
                parts_.report.run([this, dial, &text] { typeLevel(dial, text); });
            }
        });
    }
    levelEdited_ = dial;
    const QRect at = dial->geometry();
    // The editor spans the dial's width and is EditorHeight tall, centred on the dial's middle: a
    // dial at y 100 that is 60 high has centre y 129, so the editor starts at 119.
    levelEditor_->open(QRect(at.x(), at.center().y() - EditorHeight / 2, at.width(), EditorHeight),
                       QString::number(dial->level()));
}

void TformFXsettings::typeLevel(AngleDial* dial, const QString& text) {
    const TypedLevel typed = parseTypedLevel(text, dial->levelMaximum());
    if (!typed.level) {
        parts_.link.dialogs().showMessage(typed.error);
        return;
    }
    enterLevel(dial, *typed.level);
}

void TformFXsettings::enterLevel(AngleDial* dial, int level) {
    const auto dials = levelDials();
    const auto d = std::find_if(dials.begin(), dials.end(),
                                [dial](const LevelDial& each) { return each.dial == dial; });
    // Only a dial that levelDials lists, that is enabled and that gets a level from 0 to its
    // maximum is changed; anything else returns without a message.
    if (d == dials.end() || !dial->isEnabled() || level < 0 || level > dial->levelMaximum()) {
        return;
    }
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    const std::array<const assignable_parameter*, 2> locked = {&params.InputLevel,
                                                               &params.WaveClip};
    for (const assignable_parameter* p : locked) {
        // The two parameters are matched by the address of their value; when assignedLock holds
        // for one, the typed level is not applied.
        if (&p->value == d->value && assignedLock(*p)) {
            return;
        }
    }
    leaveCompareFor(dial);
    // begin and end wrap the write and the showing into one undo step named Type Level.
    history_->begin();
    *d->value = levelWord(level);
    showing([this, d] {
        d->dial->setAngle(ValueToDialAngle(*d->value, LevelFullScale));
        // The level was typed: it goes out even where the dial stays.
        if (!handledInShow_.contains(d->dial)) {
            (this->*d->handler)();
        }
    });
    history_->end(QStringLiteral("Type Level"));
}
