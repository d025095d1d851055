// Tells the user that a video connect-mic needs real-name verification first.
#pragma once

#include <QPoint>
#include <QWidget>

class VideoConnetMicFailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoConnetMicFailWidget(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_dragOffset;
    bool m_dragging = false;
};
