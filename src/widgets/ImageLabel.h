// A label that paints one picture file 44 x 48 at its top left, turned by a
// whole-degree angle about the picture's centre.
#pragma once

#include <QLabel>

class ImageLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ImageLabel(QWidget* parent = nullptr);
    ~ImageLabel() override;

    void setImagePath(const QString& path);
    void setAngle(int degrees);
    int angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imagePath;
    int m_angle = 0;
};
