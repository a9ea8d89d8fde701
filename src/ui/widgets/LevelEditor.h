#pragma once

#include <QLineEdit>

// The small field in which a dial's level is typed: Enter takes the text,
// Escape or leaving the field drops it.
class LevelEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit LevelEditor(QWidget* parent = nullptr);

    // Shows `text` selected over `area` and takes the focus.
    void open(const QRect& area, const QString& text);

signals:
    void accepted(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
