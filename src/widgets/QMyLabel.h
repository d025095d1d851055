// A label that reports presses and can light a thin white border while hovered.
#pragma once

#include <QLabel>

class QMyLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QMyLabel(QWidget* parent = nullptr);
    ~QMyLabel() override;

    // 1 lights the border while the mouse is over the label.
    void setHoverBorder(int mode);

signals:
    void Mypressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_hoverBorderMode = 0;
};
