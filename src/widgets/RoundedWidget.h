// Paints a picture with rounded corners on a white rounded card, optionally
// rotated about the widget's centre.
#pragma once

#include <QPixmap>
#include <QWidget>

class RoundedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RoundedWidget(QWidget* parent = nullptr);
    ~RoundedWidget() override;

    void setPixmap(QPixmap picture, QSize size);
    void setPixmapToWidth(QPixmap picture, int width);
    void setPixmapToHeight(QPixmap picture, int height);
    void setRadius(int radius);
    void setBorderWidth(int margin);
    void setRotation(double degrees);

    QPixmap pixmap() const { return m_picture; }
    int radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    int m_radius = 12;
    double m_rotation = 0;
    int m_cardMargin = 2;
};
