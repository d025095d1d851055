// A title bar with minimise, maximise and close buttons that moves a window.
#pragma once

#include <QPoint>
#include <QWidget>

class QPushButton;

class RTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit RTitleBar(QWidget* parent = nullptr);
    ~RTitleBar() override;

    void setMoveWidget(QWidget* widget);
    void hideMaxButton();
    void showMaxButton();

signals:
    void sigClose();
    void sigMax();
    void sigMin();
    void sigNormal();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dragging = false;
    QPoint m_lastPos;
    QWidget* m_moveWidget = nullptr;
    QPushButton* m_maxButton = nullptr;
};
