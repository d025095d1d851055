// A growing translucent ripple that deletes itself when it has grown.
#pragma once

#include <QColor>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

class WaterClicked : public QWidget
{
    Q_OBJECT
public:
    explicit WaterClicked(QWidget* parent = nullptr);
    ~WaterClicked() override;

    // Moves the widget so that its centre is at p.
    void setCenter(QPoint p);
    void startRipple();
    void setColor(QColor colour);
    int radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void sltRaduisChanged(QVariant value);

private:
    QVariantAnimation* m_animation = nullptr;
    int m_radius = 0;
    QColor m_color = QColor(255, 255, 255, 30);
};
