// The dotted outline shown while a frameless window is resized: a 4 px frame of
// dots in the inverse colour of the screen below, so it shows on any background.
#pragma once

#include <QImage>
#include <QWidget>

class DragShadow : public QWidget
{
    Q_OBJECT
public:
    DragShadow();
    ~DragShadow() override;

    // Moves to a point and repaints.
    void moveTo(const QPoint& point);
    // Sets the geometry with even widths and heights raised by one.
    void setOddGeometry(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QImage m_snapshot;
};
