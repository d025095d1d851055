// A label that shows the picture of a URL scaled to the label, from the image
// cache or downloaded into it.
#pragma once

#include <QLabel>

class RImageLabelNormal : public QLabel
{
    Q_OBJECT
public:
    explicit RImageLabelNormal(QWidget* parent = nullptr);
    ~RImageLabelNormal() override;

    void loadImage(const QString& url, const QString& id, Qt::AspectRatioMode mode);

private:
    void showScaled(const QString& path, Qt::AspectRatioMode mode);
};
