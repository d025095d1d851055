// A label that paints its movie frame or pixmap itself, optionally with
// rounded top corners.
#pragma once

#include <QLabel>

class RGifLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RGifLabel(QWidget* parent = nullptr);
    ~RGifLabel() override;

    void setPlayOptions(const bool& roundTop, const int& radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_roundTop = false;
    int m_radius = 10;
};
