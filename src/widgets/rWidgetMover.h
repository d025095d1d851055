// Makes any widget draggable from outside through an event filter, optionally
// only after a long press and only within a drag band. A window is moved by
// the window manager (RWindowDrag::startSystemMove), a widget inside another
// window by hand.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

class QWidget;

class rWidgetMover : public QObject
{
    Q_OBJECT
public:
    rWidgetMover(QWidget* target, QObject* parent = nullptr);
    ~rWidgetMover() override;

    void setLongPressTime(int seconds);
    void setFreeMove(bool free);
    // The band in which a press starts a drag; a null rectangle means the top
    // 34 px of the target.
    void setDragArea(const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltLongPressTimerTimeout();

private:
    QWidget* m_target = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
    // The move of a window went to the window manager for this press.
    bool m_handedOver = false;
    int m_longPressSeconds = 0;
    QTimer m_longPressTimer;
    QRect m_dragArea;
    bool m_freeMove = true;
};
