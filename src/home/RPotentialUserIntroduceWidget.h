// The small window that explains the four potential-user tiers.
#pragma once

#include <QPoint>
#include <QWidget>

class RPotentialUserIntroduceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RPotentialUserIntroduceWidget(QWidget* parent = nullptr);
    ~RPotentialUserIntroduceWidget() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
    QPoint m_dragOffset;
};
