/*
 * Edits a single level in place: open places the field, selects its text and takes the focus.
 * Enter emits accepted with the text after hiding. Escape or losing the focus hides the field
 * without emitting, except when the focus goes to a popup.
 */
#include "widgets/LevelEditor.h"

#include <QKeyEvent>

LevelEditor::LevelEditor(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    setAccessibleName(QStringLiteral("Level"));
    hide();
}

void LevelEditor::open(const QRect& area, const QString& text) {
    setGeometry(area);
    setText(text);
    selectAll();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void LevelEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The text is read before hide(), so the emitted value is exactly what was typed when
        // Enter was pressed.
        const QString typed = text();
        hide();
        emit accepted(typed);
        return;
    }
    case Qt::Key_Escape:
        hide();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void LevelEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A box about to say why a level was refused takes the focus too.
    if (isVisible() && event->reason() != Qt::PopupFocusReason) {
        hide();
    }
}
