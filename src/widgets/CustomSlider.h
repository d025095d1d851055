// A slider that jumps to the clicked position and announces press, move and
// release as signals.
#pragma once

#include <QSlider>

class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget* parent = nullptr);
    ~CustomSlider() override;

    int m_lastX = 0;
    int m_lastY = 0;

signals:
    void costomSliderClicked();
    void costomSliderMove();
    void costomSliderRelease();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
