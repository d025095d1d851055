#include "service/images/toGrayPixmap.h"

#include <QImage>

QPixmap toGrayPixmap(const QPixmap& source)
{
    const QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage gray(image.width(), image.height(), QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            const int value = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) >> 5;
            reinterpret_cast<QRgb*>(gray.scanLine(y))[x] = qRgba(value, value, value, qAlpha(pixel));
        }
    }
    return QPixmap::fromImage(gray);
}
