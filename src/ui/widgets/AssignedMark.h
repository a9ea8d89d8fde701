#pragma once

#include <QColor>
#include <QWidget>

// The small dot beside a control whose parameter is under a CTRL button.
class AssignedMark : public QWidget {
    Q_OBJECT
    // The looks colour the dot through this.
    Q_PROPERTY(QColor markColor MEMBER markColor_)
public:
    static constexpr int Size = 6;

    explicit AssignedMark(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor markColor_;
};
