// Checks that a drawn text shows its links in the message windows' link
// colour (#5998FF) and nowhere in the default pure blue of a rich-text link.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace peltra::test {

// An empty string when the picture holds link-coloured pixels and none of pure
// blue; otherwise what it found, for the failure message.
inline QString linkColourProblem(const QImage& drawn)
{
    int linkColoured = 0;
    int pureBlue = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor colour = drawn.pixelColor(x, y);
            linkColoured += colour == QColor(0x59, 0x98, 0xFF) ? 1 : 0;
            pureBlue += colour.blue() > 200 && colour.red() < 40 && colour.green() < 40 ? 1 : 0;
        }
    }
    if (linkColoured > 0 && pureBlue == 0)
        return {};
    return QStringLiteral("%1 link-coloured, %2 pure blue pixels").arg(linkColoured).arg(pureBlue);
}

} // namespace peltra::test
