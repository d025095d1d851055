// What the PK windows share: centring on the main screen rectangle the
// configuration keeps, and dragging a frameless window by its title strip.
#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

namespace pkwindow {

// Moves the window to the centre of the configuration's PC rectangle
// (integer halves, truncated toward zero).
void centreOnScreen(QWidget* window);

// Dragging by the title strip: a left press whose y lies in [top, bottom]
// starts it, moves with the left button held follow the mouse, any release
// ends it.
class TitleDrag
{
public:
    TitleDrag(int top, int bottom)
        : m_top(top)
        , m_bottom(bottom)
    { }

    void press(QWidget* window, QMouseEvent* event);
    void move(QWidget* window, QMouseEvent* event);
    void release() { m_dragging = false; }
    bool isDragging() const { return m_dragging; }

private:
    int m_top;
    int m_bottom;
    bool m_dragging = false;
    QPoint m_offset;
};

} // namespace pkwindow
