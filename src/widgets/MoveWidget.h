// Base of draggable frameless windows: a drag with the left button alone
// anywhere on the free surface moves the window (by the window manager, see
// RWindowDrag); a widget laid inside another window stays inside its parent.
#pragma once

#include <QWidget>

class RWindowDrag;

class MoveWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MoveWidget(QWidget* parent = nullptr);
    ~MoveWidget() override;

    RWindowDrag* drag() const { return m_drag; }

private:
    RWindowDrag* m_drag = nullptr;
};
