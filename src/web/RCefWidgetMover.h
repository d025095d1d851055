// Drags a widget with the cursor while a page asks for it. A window is handed
// to the window manager's move (RWindowDrag::startSystemMove); a view laid
// inside another window follows the cursor's travel since the drag began
// every 60 ms, whatever the mouse events (an off-screen view is transparent
// for them).
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class RCefWidgetMover : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMoveIntervalMs = 60;

    RCefWidgetMover(QWidget* target, QObject* parent = nullptr);

    void startMove();
    void stopMove();
    bool isMoving() const { return m_timer.isActive(); }

private slots:
    void sltMoveTimerTimeout();

private:
    QPointer<QWidget> m_target;
    QTimer m_timer;
    QPoint m_cursorStart;
    QPoint m_targetStart;
};
