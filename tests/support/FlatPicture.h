// Whether a picture shows nothing but one colour (a placeholder square or
// disc), read from a grid of its pixels: every opaque one lies within a few
// steps of the first in each channel. A gradient with nothing drawn on it
// counts as flat only where it hardly changes.
#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

namespace peltra::test {

inline bool isFlatPicture(const QImage& image, const QRect& part = QRect(), int tolerance = 12)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRect area = part.isNull() ? argb.rect() : part.intersected(argb.rect());
    if (area.isEmpty()) {
        return true;
    }
    constexpr int kSteps = 16;
    bool first = true;
    QRgb seen = 0;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const QRgb pixel = argb.pixel(area.x() + area.width() * (2 * i + 1) / (2 * kSteps),
                area.y() + area.height() * (2 * j + 1) / (2 * kSteps));
            if (qAlpha(pixel) < 255) {
                continue;
            }
            if (first) {
                seen = pixel;
                first = false;
            } else if (qAbs(qRed(pixel) - qRed(seen)) > tolerance || qAbs(qGreen(pixel) - qGreen(seen)) > tolerance
                || qAbs(qBlue(pixel) - qBlue(seen)) > tolerance) {
                return false;
            }
        }
    }
    return true;
}

} // namespace peltra::test
