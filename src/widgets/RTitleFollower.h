// A title strip that moves another window by the cursor's movement.
#pragma once

#include <QPoint>
#include <QWidget>

class RTitleFollower : public QWidget
{
    Q_OBJECT
public:
    explicit RTitleFollower(QWidget* parent = nullptr);
    ~RTitleFollower() override;

    void setFollowWidget(QWidget* widget);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dragging = false;
    QPoint m_lastPos;
    QWidget* m_followWidget = nullptr;
};
