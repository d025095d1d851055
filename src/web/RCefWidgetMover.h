// Drags a widget with the cursor while a page asks for it: every 60 ms the
// target follows the cursor's travel since the drag began, whatever the mouse
// events (an off-screen view is transparent for them).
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
