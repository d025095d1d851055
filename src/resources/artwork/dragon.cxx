// The pictures of the room's limited-time activity widgets: the lucky-dragon
// banners, fold toggles, result window and its prizes, the star-level-up
// popup's backdrop and reward box, the love-confession envelope; and the
// world's pictures these broadcasts name (giant-star levels, the seasonal
// notice's bubble and button, the certificate's room animation).
#include "Artwork.hxx"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

using namespace palette;

// Shared by the helpers below: ember is both a banner's lower colour and the chevron's stroke,
// while amber is the colour of the banner titles.
const QColor ember(0x8A, 0x16, 0x16);
const QColor cocoa(0x38, 0x13, 0x01);
const QColor amber(0xF5, 0xD4, 0x71);

// The dragon banner's plate: a dark-red card with a golden rim, a title on
// top and a darker strip below for the countdown.
QImage dragonPlate(const QString& title, const QColor& top, const QColor& bottom, bool crown)
{
    QImage img = canvas(112, 42);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 0, 42);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    QLinearGradient rim(0, 0, 112, 42);
    rim.setColorAt(0, QColor(0xFA, 0xAD, 0x2B));
    rim.setColorAt(1, QColor(0xFF, 0xDC, 0x3C));
    // A pen takes a gradient only through a brush, hence the QBrush around the rim.
    p.setPen(QPen(QBrush(rim), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, 110, 40), 8, 8);
    // The pen is switched off first, or the countdown strip would get the golden rim too.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(QRectF(8, 22, 96, 17), 6, 6);
    // The crown takes the left end, so the title's box moves from x 4 to 28 and shrinks from 104
    // to 80. Both boxes end at x 108, which keeps the title inside the rim.
    if (crown) {
        QPainterPath c;
        c.moveTo(8, 18);
        c.lineTo(8, 8);
        c.lineTo(13, 13);
        c.lineTo(17, 5);
        c.lineTo(21, 13);
        c.lineTo(26, 8);
        c.lineTo(26, 18);
        c.closeSubpath();
        // fillPath uses neither the current pen nor the current brush, so the strip's dark brush
        // stays out of the crown.
        p.fillPath(c, gold);
        text(p, QRectF(28, 2, 80, 19), title, font(12), amber);
    } else {
        text(p, QRectF(4, 2, 104, 19), title, font(12), amber);
    }
    p.end();
    return img;
}

// A chevron in a golden disc: pointing up (fold) or down (unfold).
QImage chevron(bool up)
{
    // The two directions swap the heights 5.5 and 8.5, mirroring the line about y 7, the disc's
    // centre. A toggle between the pictures therefore moves nothing but the stroke.
    QImage img = canvas(14, 14);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF5, 0xD4, 0x71));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    p.setPen(QPen(ember, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF line;
    if (up) {
        line << QPointF(4, 8.5) << QPointF(7, 5.5) << QPointF(10, 8.5);
    } else {
        line << QPointF(4, 5.5) << QPointF(7, 8.5) << QPointF(10, 5.5);
    }
    p.drawPolyline(line);
    p.end();
    return img;
}

// Draws the crown on a 30-unit grid and scales it to the wanted size, so one outline serves as a
// picture of its own (30), on the avatar frame (28) and beside the result heading (26).
QImage crownPicture(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    // The 30.0 matters: with integer division sizes below 30 would give a scale of 0 and an empty
    // picture. The pen width and the gradient below follow this scale too, as both are in grid
    // units.
    const qreal s = size / 30.0;
    p.scale(s, s);
    QPainterPath c;
    c.moveTo(4, 24);
    c.lineTo(3, 9);
    c.lineTo(10, 15);
    c.lineTo(15, 5);
    c.lineTo(20, 15);
    c.lineTo(27, 9);
    c.lineTo(26, 24);
    c.closeSubpath();
    QLinearGradient fill(0, 5, 0, 24);
    fill.setColorAt(0, QColor(0xFF, 0xE0, 0x66));
    fill.setColorAt(1, QColor(0xF0, 0x9A, 0x10));
    p.setPen(QPen(QColor(0xB0, 0x60, 0x00), 1));
    p.setBrush(fill);
    p.drawPath(c);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(15, 19), 2, 2);
    p.end();
    return img;
}

// The blessing: a glowing dragon pearl with a small star.
QImage pearl()
{
    QImage img = canvas(82, 82);
    QPainter p;
    begin(p, img);
    // The light sits up and to the left of the pearl's centre (41, 39), which makes the disc look
    // round. The pearl's far edge is about 33 away, beyond the radius of 30; the gradient's last
    // colour simply carries on there.
    QRadialGradient glow(QPointF(36, 34), 30);
    glow.setColorAt(0, QColor(255, 255, 230));
    glow.setColorAt(0.5, QColor(0xFF, 0xD5, 0x60));
    glow.setColorAt(1, QColor(0xE0, 0x70, 0x10));
    p.setPen(QPen(QColor(0xB0, 0x40, 0x00), 1.5));
    p.setBrush(glow);
    p.drawEllipse(QRectF(15, 13, 52, 52));
    p.fillPath(star(QPointF(41, 39), 11, 5), QColor(255, 255, 255, 220));
    p.end();
    return img;
}

// The avatar frame prize: a golden ring with a crown on top.
QImage avatarFrame()
{
    QImage img = canvas(82, 82);
    QPainter p;
    begin(p, img);
    QLinearGradient rim(0, 0, 82, 82);
    rim.setColorAt(0, QColor(0xFA, 0xAD, 0x2B));
    rim.setColorAt(1, QColor(0xFF, 0xDC, 0x3C));
    p.setPen(QPen(QBrush(rim), 6));
    // The ring's inside is filled with an opaque pale colour; this picture has no see-through
    // middle.
    p.setBrush(QColor(255, 240, 220));
    p.drawEllipse(QRectF(14, 18, 54, 54));
    // Drawn after the ring so that it covers the ring's top. The picture is made at the size it is
    // drawn, 28, so it is not resampled, and its centre x of 41 is the ring's.
    p.drawImage(QRectF(27, 2, 28, 28), crownPicture(28));
    p.end();
    return img;
}

QImage resultHeading()
{
    QImage img = canvas(298, 64);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 298, 0);
    fill.setColorAt(0, QColor(0xD4, 0x2A, 0x12));
    fill.setColorAt(0.5, QColor(0xFF, 0x5A, 0x1E));
    fill.setColorAt(1, QColor(0xD4, 0x2A, 0x12));
    p.setPen(QPen(QColor(0xFF, 0xDC, 0x3C), 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(40, 8, 218, 44), 22, 22);
    // The crowns mirror each other, 16 pixels from either side, and overlap the plate's ends by 2
    // pixels. They have to follow the plate, or its rim would run across them.
    p.drawImage(QRectF(16, 18, 26, 26), crownPicture(26));
    p.drawImage(QRectF(256, 18, 26, 26), crownPicture(26));
    text(p, QRectF(40, 8, 218, 44), QStringLiteral("神龙召唤"), font(22), QColor(0xFF, 0xF2, 0xC0));
    p.end();
    return img;
}

QImage closeButton()
{
    QImage img = canvas(24, 24);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(QRectF(1, 1, 22, 22));
    // The cross's box is centred on (12, 12), the disc's centre; moving one without the other
    // shows at this size.
    cross(p, QRectF(8, 8, 8, 8), Qt::white, 2);
    p.end();
    return img;
}

// The star popup's top: rays behind a round glow where the star picture sits.
QImage starBackdrop()
{
    QImage img = canvas(266, 188);
    QPainter p;
    begin(p, img);
    const QPointF centre(133, 87);
    p.setPen(Qt::NoPen);
    // The popup's name and level lines lie under the lower part: the rays
    // fade out before them.
    QPainterPath upper;
    // The clip ellipse covers y 9 to 165 of the 188 rows, so the rays cannot reach the 23 rows at
    // the bottom.
    upper.addEllipse(centre, 118, 78);
    p.setClipPath(upper);
    // Sixteen rays, 22.5 degrees apart. The 0.09 on both sides of the angle makes a ray about 10
    // degrees wide and leaves gaps of about 12, so neighbours do not touch.
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8;
        QPainterPath ray;
        ray.moveTo(centre);
        // The outer corners lie on a 130 x 90 ellipse, larger than the clip. The ray's straight
        // outer edge is cut away and the fan ends in a smooth curve.
        ray.lineTo(centre + QPointF(130 * qCos(a - 0.09), 90 * qSin(a - 0.09)));
        ray.lineTo(centre + QPointF(130 * qCos(a + 0.09), 90 * qSin(a + 0.09)));
        ray.closeSubpath();
        QRadialGradient fade(centre, 110);
        // Odd rays are fainter (70) than even ones (120). The number of rays must stay even, or
        // two equal rays would meet where the circle closes.
        fade.setColorAt(0, QColor(255, 230, 140, i % 2 ? 70 : 120));
        fade.setColorAt(1, QColor(255, 230, 140, 0));
        p.fillPath(ray, fade);
    }
    QRadialGradient glow(centre, 60);
    glow.setColorAt(0, QColor(255, 250, 220, 230));
    glow.setColorAt(1, QColor(255, 200, 80, 0));
    // The pen is still off from the top of the function, since fillPath leaves it alone, so the
    // glow gets no outline.
    p.setBrush(glow);
    p.drawEllipse(centre, 60, 60);
    // The clip has to go before the small stars are drawn: the first, at (30, 40), and the last,
    // at (240, 14), lie outside the ellipse and would vanish.
    p.setClipping(false);
    for (int i = 0; i < 6; ++i) {
        const QPointF at(30 + i * 42, i % 2 ? 14 : 40);
        p.fillPath(star(at, 6, 2.5), QColor(255, 240, 180, 220));
    }
    p.end();
    return img;
}

// The diamond reward: a small chest with a gem.
QImage rewardBox()
{
    QImage img = canvas(40, 30);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0x7A, 0x3A, 0x00), 1.2));
    p.setBrush(QColor(0xFF, 0xB8, 0x30));
    p.drawRoundedRect(QRectF(5, 12, 30, 16), 3, 3);
    p.setBrush(QColor(0xFF, 0xD5, 0x60));
    // The order of drawing builds the chest: the lid covers the body's top 3 pixels, and the gem,
    // drawn last, covers the middle of the lid.
    p.drawRoundedRect(QRectF(4, 8, 32, 7), 3, 3);
    QPainterPath gem;
    gem.moveTo(20, 1);
    gem.lineTo(27, 7);
    gem.lineTo(20, 15);
    gem.lineTo(13, 7);
    gem.closeSubpath();
    p.setPen(QPen(QColor(0x20, 0x70, 0xC0), 1));
    p.setBrush(QColor(0x7F, 0xE0, 0xFF));
    p.drawPath(gem);
    p.end();
    return img;
}

QImage envelope()
{
    QImage img = canvas(42, 42);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 8, 0, 36);
    fill.setColorAt(0, QColor(0xFF, 0x8A, 0xB0));
    fill.setColorAt(1, QColor(0xF0, 0x3C, 0x78));
    p.setPen(QPen(QColor(0xC0, 0x20, 0x58), 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(3, 9, 36, 26), 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.4));
    p.drawLine(QPointF(4, 10), QPointF(21, 24));
    p.drawLine(QPointF(38, 10), QPointF(21, 24));
    // The two flap lines meet at (21, 24); the heart, centred on (21, 25), is drawn after them and
    // hides the joint like a seal.
    heart(p, QRectF(15, 19, 12, 12), Qt::white);
    p.end();
    return img;
}

// A giant star of a level: more points and a warmer colour for higher levels.
QImage giantStar(int level)
{
    QImage img = canvas(74, 74);
    QPainter p;
    begin(p, img);
    // The hue falls by 8 a level, from 42 at level 1 to 2 at level 6. Level 7 would give -6, which
    // is not a valid hue, so more levels need a smaller step.
    const QColor c = QColor::fromHsv(50 - level * 8, 200, 255);
    QRadialGradient glow(QPointF(37, 37), 36);
    glow.setColorAt(0, QColor(255, 255, 255, 220));
    // The same colour with alpha 0, so the white centre passes through the level's tint as it
    // fades out.
    glow.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(37, 37), 36, 36);
    p.setPen(QPen(c.darker(150), 1.5));
    p.setBrush(c);
    // The star gets the same centre and radii at any level; what the level changes is the colour
    // and the number written on it.
    p.drawPath(star(QPointF(37, 39), 30, 13));
    text(p, QRectF(22, 28, 30, 22), QString::number(level), font(16), QColor(0x6A, 0x20, 0x00));
    p.end();
    return img;
}

// The seasonal notice's pictures, one set for each season: a rounded plate
// in the season's colours with its sign at both ends (a snowflake, a
// blossom, a sun, a leaf), and a button of the same colours.
struct SeasonLook
{
    // Used in two ways: seasonSign compares it to choose the sign, and dragonArtwork puts it into
    // the file names. Renaming a season therefore renames its pictures as well.
    const char* name; // as the world names the season's pictures
    QColor top;
    QColor bottom;
    // The rim colour of the bubble; the button uses it as the first of its plate colours instead.
    QColor edge;
    QColor ink; // the button's text
};

// dragonArtwork writes a bubble and a button for each row. A new row also needs its own branch in
// seasonSign, where a name that is not matched gets the leaf.
const SeasonLook kSeasonLooks[] = {
    { "winter", QColor(0x8E, 0xC8, 0xF0), QColor(0x3A, 0x78, 0xC8), QColor(0xE0, 0xF2, 0xFF),
        QColor(0x12, 0x3A, 0x70) },
    { "spring", QColor(0xB8, 0xE8, 0x90), QColor(0x4A, 0xA8, 0x5A), QColor(0xF0, 0xFF, 0xE0),
        QColor(0x1E, 0x50, 0x20) },
    { "summer", QColor(0xFF, 0xD8, 0x60), QColor(0xF0, 0x88, 0x20), QColor(0xFF, 0xF4, 0xC0),
        QColor(0x70, 0x30, 0x00) },
    { "autumn", QColor(0xF0, 0xA0, 0x60), QColor(0xB8, 0x4A, 0x20), QColor(0xFF, 0xE0, 0xC0),
        QColor(0x5A, 0x1A, 0x00) },
};

// Draws a season's sign around the point c, reaching roughly r from it. The origin is moved to c
// first, so the branches can build their shapes by turning the painter about 0, 0.
void seasonSign(QPainter& p, const char* season, QPointF c, qreal r)
{
    const QColor white(255, 255, 255, 220);
    // The branches turn the painter and change its pen and brush. Without this save and the
    // restore at the end, seasonBubble's second sign would start from a moved and turned origin.
    p.save();
    p.translate(c);
    if (qstrcmp(season, "winter") == 0) {
        p.setPen(QPen(white, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The bar runs through the centre with barbs at both ends, so one pass draws two opposite
        // arms, and three passes 60 degrees apart make six.
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(-r, 0), QPointF(r, 0));
            p.drawLine(QPointF(r * 0.55, -r * 0.3), QPointF(r * 0.8, 0));
            p.drawLine(QPointF(r * 0.55, r * 0.3), QPointF(r * 0.8, 0));
            p.drawLine(QPointF(-r * 0.55, -r * 0.3), QPointF(-r * 0.8, 0));
            p.drawLine(QPointF(-r * 0.55, r * 0.3), QPointF(-r * 0.8, 0));
            p.rotate(60);
        }
    } else if (qstrcmp(season, "spring") == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        for (int i = 0; i < 5; ++i) {
            p.drawEllipse(QPointF(0, -r * 0.55), r * 0.42, r * 0.42);
            p.rotate(72);
        }
        // The petals stop 0.13 r short of the centre; this disc of 0.3 r fills the hole and covers
        // their inner ends, so it has to come after them.
        p.setBrush(QColor(0xFF, 0xE0, 0x70));
        p.drawEllipse(QPointF(0, 0), r * 0.3, r * 0.3);
    } else if (qstrcmp(season, "summer") == 0) {
        p.setPen(QPen(white, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            // The rays start at 0.65 r and the disc below ends at 0.5 r; the gap keeps them apart
            // from it.
            p.drawLine(QPointF(0, -r * 0.65), QPointF(0, -r));
            p.rotate(45);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QPointF(0, 0), r * 0.5, r * 0.5);
    } else {
        // The fallback branch: "autumn" has no test of its own. A negative angle turns
        // counter-clockwise in Qt, so the leaf's top leans to the left.
        p.rotate(-35);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QPointF(0, 0), r * 0.5, r);
        // The vein repeats the autumn row's bottom colour as a literal; change the two together.
        p.setPen(QPen(QColor(0xB8, 0x4A, 0x20), 1));
        p.drawLine(QPointF(0, -r * 0.8), QPointF(0, r));
    }
    p.restore();
}

// Paints over the plate that roundedPlate returns. The signs sit 13 pixels from either end with a
// radius of 7, which keeps them out of the middle, roughly x 20 to 76.
QImage seasonBubble(const SeasonLook& look)
{
    QImage img = roundedPlate(96, 42, 20, look.top, look.bottom, look.edge);
    QPainter p;
    begin(p, img);
    seasonSign(p, look.name, QPointF(13, 21), 7);
    seasonSign(p, look.name, QPointF(83, 21), 7);
    p.end();
    return img;
}

QImage seasonButton(const SeasonLook& look)
{
    // The look's colours change places here: edge and top take the positions that top and bottom
    // have for the bubble, and bottom takes the edge's. The button thus stands out from a bubble
    // of the same season.
    QImage img = roundedPlate(56, 22, 11, look.edge, look.top, look.bottom);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 0, 56, 22), QStringLiteral("去看看"), font(11), look.ink);
    p.end();
    return img;
}

// The certificate's room animation: a card fading in with hearts turning
// round it; the effect writes its texts over it, at fixed places from the
// first frame on, so the card keeps its size and place (a card growing from
// the middle carried its title down over the number written under it).
QByteArray certificateAnimation(const QString& name)
{
    // The canvas side, also written to the description. The card, hearts and text below use fixed
    // coordinates for 752, so changing this number alone does not scale the picture.
    const int size = 752;
    const int frames = 8;
    QList<QPair<QString, QByteArray>> entries;
    QJsonArray list;
    for (int i = 0; i < frames; ++i) {
        // Counting from i + 1 makes t run from 0.125 to 1: the first frame is already visible, and
        // the last one is complete.
        const qreal t = qreal(i + 1) / frames;
        QImage image = canvas(size, size);
        QPainter p;
        begin(p, image);
        // The painter's opacity multiplies the alpha of what is drawn after it, so the card and
        // its title fade in together, from 0.475 in the first frame to 1 in the last.
        p.setOpacity(0.4 + 0.6 * t);
        QLinearGradient fill(0, 80, 0, 672);
        fill.setColorAt(0, QColor(0xFF, 0xF4, 0xF6));
        fill.setColorAt(1, QColor(0xFF, 0xDC, 0xE6));
        p.setPen(QPen(QColor(0xF0, 0x8C, 0xAA), 8));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(96, 150, 560, 460), 40, 40);
        p.setPen(QPen(QColor(0xF8, 0xB8, 0xCA), 3, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(120, 174, 512, 412), 28, 28);
        text(p, QRectF(96, 196, 560, 70), QStringLiteral("关系证书"), font(48), QColor(0xD0, 0x3A, 0x6A));
        // The alpha climbs from 136 to 255, the highest value a colour takes, on top of the
        // opacity set above. Raising either number would push the last frame out of range.
        heart(p, QRectF(346, 300, 60, 60), QColor(0xFF, 0x6A, 0x9A, int(120 + 135 * t)));
        for (int k = 0; k < 6; ++k) {
            // Six hearts 60 degrees apart; t adds up to 30 degrees, so the ring turns from 3.75 to
            // 30 degrees over the frames.
            const qreal a = k * M_PI / 3 + t * M_PI / 6;
            // (376, 380) is the card's centre, and the 14 is half a heart. With a radius of 300
            // the hearts stay between 62 and 690 across and 66 and 694 down, inside the canvas.
            heart(p, QRectF(376 + 300 * qCos(a) - 14, 380 + 300 * qSin(a) - 14, 28, 28), QColor(0xFF, 0x9A, 0xBA, 180));
        }
        // The painter has to finish before the image is encoded below.
        p.end();
        QByteArray bytes;
        {
            // The buffer writes into bytes; the inner block closes and destroys it before the
            // array is stored in entries.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // Pads the number to four digits, 0000.png to 0007.png. The same string names the archive
        // entry and the frame in the description, which is how the two are matched.
        const QString file = QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'));
        entries.append({ file, bytes });
        // The offsets are 0 because a frame fills the whole canvas. The list's order is the frame
        // order, so it has to grow along with the loop.
        list.append(
            QJsonObject { { QStringLiteral("file"), file }, { QStringLiteral("x"), 0 }, { QStringLiteral("y"), 0 } });
    }
    const QJsonObject description { { QStringLiteral("interval"), 120 }, { QStringLiteral("width"), size },
        { QStringLiteral("height"), size }, { QStringLiteral("frames"), list } };
    // The description can be built only after the loop, once the list is complete, yet it is put
    // in front and so becomes the archive's first entry.
    entries.prepend({ name + QStringLiteral(".json"), QJsonDocument(description).toJson() });
    return storedZip(entries);
}

// The lucky-bag doubling clock behind the love box's three digits. The box
// is 110 x 36 and plays it at its own size, centred: the canvas is the box's
// size, drawn here at twice its scale, so the clock stands left of the
// digits, the field lies behind them and "x2" right of them.
QByteArray clockAnimation(const QString& name)
{
    // Frames and description both take their size from here, but the drawing below uses fixed
    // coordinates for twice this size.
    const QSize size(110, 36);
    const int frames = 8;
    QList<QPair<QString, QByteArray>> entries;
    QJsonArray list;
    for (int i = 0; i < frames; ++i) {
        QImage image = canvas(size.width(), size.height());
        QPainter p;
        begin(p, image);
        // Half scale: the plate's 2 to 218 across lands on 1 to 109 of the 110 columns, and the
        // 3-unit pen becomes 1.5 pixels.
        p.scale(0.5, 0.5);
        QLinearGradient fill(0, 0, 220, 0);
        fill.setColorAt(0, QColor(0xFF, 0x4C, 0x6A));
        fill.setColorAt(1, QColor(0xFF, 0x9A, 0x3C));
        p.setPen(QPen(QColor(255, 230, 160), 3));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(2, 2, 216, 68), 34, 34);
        // the digits' field, where the box writes its three digits
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        // In the box's own pixels the field covers x 26 to 85 and y 8 to 28. It has to stay in
        // step with the place where the digits are written.
        p.drawRoundedRect(QRectF(52, 16, 118, 40), 12, 12);
        // Steps of 45 degrees. Frame 8 would equal frame 0, so the hand goes on evenly when the
        // animation repeats.
        const qreal a = i * 2 * M_PI / frames;
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(26, 36), 16, 16);
        // Sine for x and minus cosine for y start the hand at twelve o'clock and move it
        // clockwise, as y grows downwards. In frame 2 the angle is 90 degrees and the tip is at
        // (37, 36), pointing at three.
        p.drawLine(QPointF(26, 36), QPointF(26 + 11 * qSin(a), 36 - 11 * qCos(a)));
        // The caption flickers between alpha 190 and 255. An even number of frames keeps the
        // alternation unbroken from the last frame to the first.
        text(p, QRectF(176, 16, 36, 40), QStringLiteral("x2"), font(20), QColor(255, 255, 255, i % 2 ? 255 : 190));
        p.end();
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        const QString file = QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'));
        entries.append({ file, bytes });
        list.append(
            QJsonObject { { QStringLiteral("file"), file }, { QStringLiteral("x"), 0 }, { QStringLiteral("y"), 0 } });
    }
    const QJsonObject description { { QStringLiteral("interval"), 125 }, { QStringLiteral("width"), size.width() },
        { QStringLiteral("height"), size.height() }, { QStringLiteral("frames"), list } };
    // As with the certificate, the description goes in last but stands first, under the name the
    // caller passes.
    entries.prepend({ name + QStringLiteral(".json"), QJsonDocument(description).toJson() });
    return storedZip(entries);
}

} // namespace

// Draws and writes the pictures in three groups: the widgets' own through save, the world's images
// through saveWorld, and the two animations as ready archives through saveWorldBytes. The helpers
// share nothing but the constant colours and looks, so the groups do not depend on one another.
void dragonArtwork()
{
    const QString dir = QStringLiteral("Activity/Activity/");
    save(dragonPlate(QStringLiteral("幸运神龙"), QColor(0xB0, 0x22, 0x10), cocoa, false),
        dir + QStringLiteral("fc_jzsld.png"));
    save(dragonPlate(QStringLiteral("排名第一"), QColor(0xD8, 0x3A, 0x10), ember, true),
        dir + QStringLiteral("dragon_one.png"));
    save(dragonPlate(QStringLiteral("神龙召唤中"), QColor(0x6A, 0x3A, 0x2A), QColor(0x30, 0x1A, 0x12), false),
        dir + QStringLiteral("dragon_fail.png"));
    save(chevron(true), dir + QStringLiteral("icon_sq.png"));
    save(chevron(false), dir + QStringLiteral("icon_zk_2.png"));
    save(pearl(), dir + QStringLiteral("icon_slzf.png"));
    save(avatarFrame(), dir + QStringLiteral("fjk.png"));
    save(crownPicture(30), dir + QStringLiteral("icon_wg.png"));
    save(resultHeading(), dir + QStringLiteral("tc_slzh.png"));
    save(closeButton(), dir + QStringLiteral("annual_result_close.png"));
    save(starBackdrop(), dir + QStringLiteral("star_up_topup_bg.png"));
    save(rewardBox(), dir + QStringLiteral("star_up_box.png"));
    save(envelope(), dir + QStringLiteral("loveEnvelope.png"));

    // The level goes into the file name as well as the picture, star1.png to star6.png. Six is
    // also the last level for which giantStar's hue formula works.
    for (int level = 1; level <= 6; ++level) {
        saveWorld(giantStar(level), QStringLiteral("app/images/activity/giantStar/star%1.png").arg(level));
    }
    for (const SeasonLook& look : kSeasonLooks) {
        const QString name = QString::fromLatin1(look.name);
        // Only the %1 is replaced; the ".9" is plain text, so winter gives
        // season_winter_bubble.9.png.
        saveWorld(seasonBubble(look), QStringLiteral("app/images/nineImage/season_%1_bubble.9.png").arg(name));
        saveWorld(seasonButton(look), QStringLiteral("app/images/activity/season/%1_btn.png").arg(name));
    }
    // The name appears twice, as the base of the description inside the archive and as the end of
    // the target path, which has no extension. Keep both the same when renaming, here and in the
    // clock's call below.
    saveWorldBytes(
        certificateAnimation(QStringLiteral("cert_cherry_pc")), QStringLiteral("app/logo/flash/cert_cherry_pc"));
    saveWorldBytes(clockAnimation(QStringLiteral("luckybag_doubleclock_pc")),
        QStringLiteral("app/logo/flash/luckybag_doubleclock_pc"));
}

} // namespace art
