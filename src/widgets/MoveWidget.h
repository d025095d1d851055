// Base of draggable frameless windows: a left-button drag anywhere on the free
// surface moves the window; a child window stays inside its parent.
#pragma once

#include <QPoint>
#include <QWidget>

class MoveWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MoveWidget(QWidget* parent = nullptr);
    ~MoveWidget() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_dragOffset;
    bool m_dragging = false;
};
