// A label that scrolls its text to the left when the text does not fit.
#pragma once

#include <QLabel>
#include <QTimer>

class RRollLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RRollLabel(QWidget* parent = nullptr);
    ~RRollLabel() override;

    void setText(const QString& text);
    void updateScroll();

    bool isScrolling() const { return m_scrollTimer.isActive(); }
    QRect textRect() const { return m_textRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void tick();

    QRect m_textRect;
    QTimer m_scrollTimer;
    int m_textWidth = 0;
};
