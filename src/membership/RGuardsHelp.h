// The guard-group help window: five fixed questions and answers.
#pragma once

#include <QPoint>
#include <QWidget>

class RGuardsHelp : public QWidget
{
    Q_OBJECT
public:
    explicit RGuardsHelp(QWidget* parent = nullptr);
    ~RGuardsHelp() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_dragOffset;
    bool m_bPressed = false;
};
