// The wealth-level pictures of the skin folder: "ui/funlevel/<level>.png",
// the 20 x 20 badge of a level (one colour per tier of ten levels, a star
// from the tenth tier on), and "ui/funlevel/num/<level>.png", the 7 x 6
// step of the level inside its tier (1 to 10) in pixel digits; the user
// card's wealth tile names the same badge "ui/funlevel/lv<level>.png", from
// level 0 on.
#include "Artwork.hxx"

#include <QBuffer>

namespace art {

namespace {

constexpr int kLevels = 170;
constexpr int kLevelsPerTier = 10;

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The tier's colour: the hue turns once across the seventeen tiers.
QColor tierColour(int tier)
{
    return QColor::fromHsv((20 + tier * 340 / 17) % 360, 170, 255);
}

QImage badge(int tier)
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    const QColor colour = tierColour(tier);
    QPainterPath gem;
    gem.moveTo(10, 1);
    gem.lineTo(18.5, 7);
    gem.lineTo(10, 19);
    gem.lineTo(1.5, 7);
    gem.closeSubpath();
    QLinearGradient fill(0, 1, 0, 19);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(150));
    p.setPen(QPen(colour.darker(190), 1));
    p.setBrush(fill);
    p.drawPath(gem);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    p.drawLine(QPointF(1.5, 7), QPointF(18.5, 7));
    if (tier >= 9) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(star(QPointF(10, 11), 4, 1.8));
    }
    p.end();
    return img;
}

// Three-by-five pixel digits, rows from the top, bit 2 on the left.
const int kDigits[10][5] = { { 7, 5, 5, 5, 7 }, { 2, 6, 2, 2, 7 }, { 7, 1, 7, 4, 7 }, { 7, 1, 7, 1, 7 },
    { 5, 5, 7, 1, 1 }, { 7, 4, 7, 1, 7 }, { 7, 4, 7, 5, 7 }, { 7, 1, 1, 1, 1 }, { 7, 5, 7, 5, 7 }, { 7, 5, 7, 1, 7 } };

QImage stepNumber(int step)
{
    QImage img = canvas(7, 6);
    const QString digits = QString::number(step);
    const int width = digits.size() * 4 - 1;
    int x = (7 - width) / 2;
    for (const QChar digit : digits) {
        const int d = digit.digitValue();
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (kDigits[d][row] & (4 >> col)) {
                    img.setPixelColor(x + col, row, Qt::white);
                }
            }
        }
        x += 4;
    }
    return img;
}

} // namespace

void funLevelArtwork()
{
    saveSkinBytes(png(badge(0)), QStringLiteral("funlevel/lv0.png"));
    for (int level = 1; level <= kLevels; ++level) {
        const int tier = (level - 1) / kLevelsPerTier;
        const int step = (level - 1) % kLevelsPerTier + 1;
        saveSkinBytes(png(badge(tier)), QStringLiteral("funlevel/%1.png").arg(level));
        saveSkinBytes(png(badge(tier)), QStringLiteral("funlevel/lv%1.png").arg(level));
        saveSkinBytes(png(stepNumber(step)), QStringLiteral("funlevel/num/%1.png").arg(level));
    }
}

} // namespace art
