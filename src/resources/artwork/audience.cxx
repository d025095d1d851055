// The audience lists and user cards: noble icons, strips and seat icons, VIP
// package marks, the field-control mark, the channel tree's room states, the
// user card's icons, the interest card and photo viewer, the medal wall, and
// the skin folder's anchor-level and platform-level pictures.
#include "Artwork.hxx"

#include <QBuffer>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

using namespace palette;

// audienceArtwork walks this list to write the noble pictures, and each number also goes into the
// file names. All of these levels except 120 have their own case in nobleColour, so a level added
// here needs a case there too, or it comes out in the same colour as 120.
const int kNobleLevels[] = { 1, 2, 3, 4, 5, 6, 90, 100, 110, 120 };

// The colour of a noble level: bronze, silver, gold, platinum, diamond,
// supreme, then the star ranks.
QColor nobleColour(int level)
{
    // 120 has no case of its own and takes the default, as would any number not named here.
    switch (level) {
    case 1:
        return QColor(0xC9, 0x84, 0x4E);
    case 2:
        return QColor(0xB8, 0xC4, 0xD6);
    case 3:
        return QColor(0xFF, 0xC8, 0x4A);
    case 4:
        return QColor(0x9F, 0xE6, 0xE0);
    case 5:
        return QColor(0x4C, 0xC9, 0xFF);
    case 6:
        return QColor(0xFF, 0x4C, 0x88);
    case 90:
        return QColor(0xA0, 0x6B, 0xFF);
    case 100:
        return QColor(0x7D, 0x5B, 0xFF);
    case 110:
        return QColor(0xFF, 0x6A, 0x3D);
    default:
        return QColor(0xFF, 0x3C, 0xC8);
    }
}

// All points are fractions of r, so the crown stretches with its box. In the 24 x 16 box that
// nobleStrip passes, the side tips lie 4 px below the top, the valleys 8.8 px below it, and the
// base is drawn in by 1.92 px at each end.
QPainterPath crown(const QRectF& r)
{
    QPainterPath path;
    const qreal w = r.width();
    const qreal h = r.height();
    path.moveTo(r.left(), r.top() + h * 0.25);
    path.lineTo(r.left() + w * 0.28, r.top() + h * 0.55);
    path.lineTo(r.left() + w * 0.5, r.top());
    path.lineTo(r.left() + w * 0.72, r.top() + h * 0.55);
    path.lineTo(r.right(), r.top() + h * 0.25);
    path.lineTo(r.right() - w * 0.08, r.bottom());
    path.lineTo(r.left() + w * 0.08, r.bottom());
    path.closeSubpath();
    return path;
}

// A noble emblem: a crown on a round plate of the level's colour.
QImage nobleEmblem(int level, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    const QColor c = nobleColour(level);
    // The plate stays a circle whatever the picture's shape: its side is the smaller dimension
    // less 2, which leaves a pixel at each edge for the outline. A 114 x 64 picture gives a side
    // of 62 with the plate at (26, 1); a 32 x 24 one gives 22 at (5, 1).
    const qreal side = qMin(w, h) - 2;
    const QRectF plate((w - side) / 2, (h - side) / 2, side, side);
    QRadialGradient glow(plate.center(), side / 2);
    glow.setColorAt(0, c.lighter(130));
    glow.setColorAt(1, c.darker(140));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(glow);
    p.drawEllipse(plate);
    // The crown takes 60% of the plate's width and 43% of its height. Its base ends 30% above the
    // plate's bottom edge, which keeps room for the star of the higher levels.
    const QRectF crownBox = plate.adjusted(side * 0.2, side * 0.27, -side * 0.2, -side * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(crown(crownBox));
    // The star ranks, 90 and up, get a star whose position is set 16% of the side above the
    // plate's bottom edge, below the crown's base at 30%. Widening the crown box downwards would
    // push the two into each other.
    if (level >= 90) {
        p.fillPath(
            star(QPointF(plate.center().x(), plate.bottom() - side * 0.16), side * 0.1, side * 0.045), c.darker());
    }
    // The painter is ended before the picture is handed on, a pattern the other drawing functions
    // here follow as well. A QImage should not be copied or saved while a painter is still active
    // on it.
    p.end();
    return img;
}

// The noble strip over a user card: a band in the level's colours with crowns.
QImage nobleStrip(int level, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    const QColor c = nobleColour(level);
    // The colour stays the same along the band and only its alpha changes, from 40 at both ends to
    // 200 in the middle, so the strip fades out towards its sides.
    QLinearGradient band(0, 0, w, 0);
    band.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 40));
    band.setColorAt(0.5, QColor(c.red(), c.green(), c.blue(), 200));
    band.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 40));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    // The band starts a quarter of the way down and runs to the bottom edge. At a height of 112 it
    // covers y 28 to 112, at 67 it starts at 16.75.
    p.drawRoundedRect(QRectF(0, h * 0.25, w, h * 0.75), 6, 6);
    p.setBrush(QColor(255, 255, 255, 90));
    // The crowns keep a fixed size of 24 x 16 and only their places follow the width. Taking off
    // 12, half the crown's width, centres them on 12% and 88%: at a width of 370 that is x 44.4
    // and 325.6.
    for (const qreal at : { 0.12, 0.88 }) {
        p.drawPath(crown(QRectF(w * at - 12, h * 0.45, 24, 16)));
    }
    p.end();
    return img;
}

// The key is the same number that audienceArtwork puts in the vip file names. 30, 90 and 180 are
// matched by name and 360 arrives through the default, so a further type would share its colour
// until it gets a case.
QColor vipColour(int type)
{
    switch (type) {
    case 30:
        return QColor(143, 255, 138);
    case 90:
        return QColor(23, 191, 255);
    case 180:
        return QColor(255, 130, 35);
    default:
        return QColor(255, 69, 237);
    }
}

// A VIP package mark: a small "V" lozenge in the top-left of a 30 x 30
// picture, the part that rows show beside a name.
QImage vipMark(int type)
{
    QImage img = canvas(30, 30);
    QPainter p;
    begin(p, img);
    const QColor c = vipColour(type);
    // The gradient runs over y 1 to 15, the height of the lozenge, and not over the whole 30 px
    // picture. Stretched to 30 it would show only about half of its range inside the mark.
    QLinearGradient fill(0, 1, 0, 15);
    fill.setColorAt(0, c.lighter(120));
    fill.setColorAt(1, c.darker(130));
    p.setPen(QPen(QColor(255, 255, 255, 220), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3.5, 3.5);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(4.5, 5), QPointF(8, 11), QPointF(11.5, 5) }));
    p.end();
    return img;
}

// A room state icon of the channel tree, rose when the room is open in the
// tree and white otherwise.
QImage roomState(const QString& state, bool open)
{
    // The state string is compared exactly as spelled here, and audienceArtwork uses the same
    // string for the file name. Changing the spelling in one place only would send that state to
    // the three dots at the end.
    QImage img = canvas(18, 18);
    QPainter p;
    begin(p, img);
    const QColor c = open ? rose : QColor(255, 255, 255, 210);
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (state == QLatin1String("wating")) { // an hourglass
        p.drawLine(QPointF(4, 2.5), QPointF(14, 2.5));
        p.drawLine(QPointF(4, 15.5), QPointF(14, 15.5));
        // The order of the points makes the hourglass: top left, top right, bottom left, bottom
        // right. Two of the edges then cross at (9, 9); going round the corners in order would
        // give a plain box.
        p.drawPolygon(QPolygonF({ QPointF(5.5, 3), QPointF(12.5, 3), QPointF(5.5, 15), QPointF(12.5, 15) }));
    } else if (state == QLatin1String("ban")) { // a circle with a bar
        p.drawEllipse(QRectF(2.5, 2.5, 13, 13));
        // The ring has its centre at (9, 9) and a radius of 6.5. The bar's ends are 4.2 px away on
        // each axis, about 5.9 px from the centre, so they stop just inside the ring's line.
        p.drawLine(QPointF(4.8, 13.2), QPointF(13.2, 4.8));
    } else if (state == QLatin1String("lock")) { // a padlock
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0
        // and 180 * 16 give the upper half. It ends at y 6, the middle of its box, where the two
        // short lines carry the shackle down to the body at y 8.
        p.drawArc(QRectF(5.5, 2, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(5.5, 6), QPointF(5.5, 8));
        p.drawLine(QPointF(12.5, 6), QPointF(12.5, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(3.5, 8, 11, 8), 2, 2);
    } else if (state == QLatin1String("live")) { // a screen with a play mark
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(1, 3, 16, 12), 3, 3);
        QPainterPath play;
        play.moveTo(7, 6);
        play.lineTo(12, 9);
        play.lineTo(7, 12);
        play.closeSubpath();
        // The triangle has to stand out from the screen below it, which is rose for an open room
        // and nearly white otherwise. Hence white on the first and a dark tone on the second.
        p.fillPath(play, open ? Qt::white : QColor(0x1B, 0x1A, 0x2C));
    } else { // three dots
        // There is no test for "more": it is drawn here because nothing above matched, and any
        // unknown state would look the same.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (const qreal x : { 4.0, 9.0, 14.0 }) {
            p.drawEllipse(QPointF(x, 9), 1.7, 1.7);
        }
    }
    p.end();
    return img;
}

// The heart's box is 2 px smaller than the picture in each direction, so 8 x 8 leaves a heart box
// of 6 x 6. With outline set, a smaller heart is cut out of the middle and only a rim of colour c
// remains.
QImage heartImage(int w, int h, const QColor& c, bool outline)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    if (outline) {
        // The cut is made on an image of its own, so the erasing mode belongs to q alone and p
        // keeps its normal mode for copying the result over.
        QImage filled = canvas(w, h);
        QPainter q;
        begin(q, filled);
        heart(q, QRectF(1, 2, w - 2, h - 2), c);
        // DestinationOut draws no colour; it removes what is already there in proportion to the
        // alpha of the new shape. The black of the next heart therefore matters only for being
        // opaque, which clears the middle completely. In a 32 x 32 picture the hole's box is 19.2
        // px wide and starts at (6.4, 7.68).
        q.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        heart(q, QRectF(w * 0.2, h * 0.24, w * 0.6, h * 0.6), Qt::black);
        q.end();
        p.drawImage(0, 0, filled);
    } else {
        heart(p, QRectF(1, 2, w - 2, h - 2), c);
    }
    p.end();
    return img;
}

// A round button face with an arrow or a cross, for the photo viewer.
QImage viewerButton(int w, int h, const QString& kind)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    // Taking 10 off the smaller dimension leaves at least 5 px around the disc and keeps it round
    // in a picture that is not square. 62 x 56 gives a disc of 46 at (8, 5), and 54 x 54 one of 44
    // at (5, 5).
    const qreal side = qMin(w, h) - 10;
    const QRectF disc((w - side) / 2, (h - side) / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(disc);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = disc.center();
    // Half the height of the sign. With a disc of 44 it is 7.92, so an arrow is about 15.8 px high
    // and half as wide, since its x offsets are halved; the cross uses the full value both ways.
    const qreal a = side * 0.18;
    if (kind == QLatin1String("left")) {
        p.drawPolyline(QPolygonF({ QPointF(c.x() + a * 0.5, c.y() - a), QPointF(c.x() - a * 0.5, c.y()),
            QPointF(c.x() + a * 0.5, c.y() + a) }));
    } else if (kind == QLatin1String("right")) {
        p.drawPolyline(QPolygonF({ QPointF(c.x() - a * 0.5, c.y() - a), QPointF(c.x() + a * 0.5, c.y()),
            QPointF(c.x() - a * 0.5, c.y() + a) }));
    } else {
        // The cross is the fallback. "close" is not tested for, so any kind other than "left" and
        // "right" ends here.
        p.drawLine(QPointF(c.x() - a, c.y() - a), QPointF(c.x() + a, c.y() + a));
        p.drawLine(QPointF(c.x() + a, c.y() - a), QPointF(c.x() - a, c.y() + a));
    }
    p.end();
    return img;
}

// A card background: deep violet with soft light spots.
QImage cardBackground(int w, int h, const QColor& glowColour)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient base(0, 0, 0, h);
    base.setColorAt(0, QColor(0x2A, 0x1C, 0x4E));
    base.setColorAt(0.35, QColor(0x16, 0x12, 0x2E));
    base.setColorAt(1, QColor(0x10, 0x0E, 0x22));
    p.fillRect(img.rect(), base);
    // The spot sits near the top right corner and is sized by the width alone. On a 375 x 482 card
    // its centre is (300, 24.1) and its radius 206.25.
    QRadialGradient glow(QPointF(w * 0.8, h * 0.05), w * 0.55);
    glow.setColorAt(0, QColor(glowColour.red(), glowColour.green(), glowColour.blue(), 110));
    // Beyond its radius a gradient goes on with its last stop. With alpha 0 there, the second fill
    // covers the whole card and still leaves the base as it was outside the spot.
    glow.setColorAt(1, QColor(glowColour.red(), glowColour.green(), glowColour.blue(), 0));
    p.fillRect(img.rect(), glow);
    p.end();
    return img;
}

// A section decoration in the corner of an interest card panel.
QImage cornerMark(const QString& kind)
{
    // The coordinates of all three marks are fixed for this 44 x 36 canvas, so another size means
    // redrawing them and not just changing the numbers here.
    QImage img = canvas(44, 36);
    QPainter p;
    begin(p, img);
    const QColor c(0x8A, 0x7A, 0xDF, 90);
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
    if (kind == QLatin1String("hashtag")) {
        p.drawLine(QPointF(17, 6), QPointF(13, 30));
        p.drawLine(QPointF(28, 6), QPointF(24, 30));
        p.drawLine(QPointF(9, 14), QPointF(34, 14));
        p.drawLine(QPointF(7, 23), QPointF(32, 23));
    } else if (kind == QLatin1String("interest")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(star(QPointF(22, 18), 14, 6, 4));
    } else {
        // Reached for "photo" and for any other kind not named above: a framed picture with a
        // zigzag of hills inside it. The brush is switched off so that only the lines show.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(8, 7, 26, 20), 4, 4);
        p.drawPolyline(
            QPolygonF({ QPointF(11, 24), QPointF(18, 16), QPointF(23, 21), QPointF(27, 17), QPointF(32, 23) }));
    }
    p.end();
    return img;
}

// An anchor-level badge of the skin folder: a star with the level below it.
QImage anchorLevel(int level)
{
    QImage img = canvas(44, 44);
    QPainter p;
    begin(p, img);
    // The hue moves 7 degrees per level, which sets neighbouring badges slightly apart. The
    // remainder keeps it in 0 to 359, the range fromHsv accepts: level 22 gives 354, level 23
    // wraps to 1, and level 60 gives 260.
    const QColor c = QColor::fromHsv((200 + level * 7) % 360, 170, 250);
    // The light spot is centred at y 18, 4 px above the star's own centre, so the badge looks lit
    // from above.
    QRadialGradient fill(QPointF(22, 18), 20);
    fill.setColorAt(0, c.lighter(125));
    fill.setColorAt(1, c.darker(135));
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.setBrush(fill);
    p.drawPath(star(QPointF(22, 22), 21, 10));
    text(p, QRectF(0, 12, 44, 22), QString::number(level), font(level >= 100 ? 11 : 14), Qt::white);
    p.end();
    return img;
}

// The mark of the anchor on air in the channel's grade list: a small
// microphone on a round plate.
QImage currentAnchorMark()
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x4F, 0x9A));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6, 3, 4, 7), 2, 2);
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::NoBrush);
    // The arc runs anticlockwise from 200 degrees through 140, that is to 340, which is the lower
    // part of the circle: a cup under the microphone. Its lowest point is y 12, where the stem on
    // the next line begins.
    p.drawArc(QRectF(4.5, 5, 7, 7), 200 * 16, 140 * 16);
    p.drawLine(QPointF(8, 12), QPointF(8, 13.5));
    p.end();
    return img;
}

// The plate a grade badge stands on in the channel's grade list.
QImage levelBadgeBackground()
{
    QImage img = canvas(37, 16);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 37, 0);
    fill.setColorAt(0, QColor(0x5B, 0x8C, 0xFF));
    fill.setColorAt(1, QColor(0x9B, 0x5C, 0xFF));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // A radius of 8 is half the height of 16, so both ends are full half circles with 21 px of
    // straight edge between them.
    p.drawRoundedRect(QRectF(0, 0, 37, 16), 8, 8);
    p.end();
    return img;
}

// The band shows in two ways, by colour and by stars. One to three stars tell the first three
// bands apart; from band 3 on the count stays at three and only the colour changes.
QImage platformLevel(int band)
{
    static const QColor kBands[] = { QColor(101, 140, 176), QColor(87, 156, 84), QColor(31, 109, 197),
        QColor(141, 22, 193), QColor(200, 35, 171), QColor(206, 41, 45) };
    QImage img = canvas(24, 24);
    QPainter p;
    begin(p, img);
    // The clamp keeps the index inside the six colours: band 0 would use the first and band 9 the
    // last. The 6 here has to change together with the length of kBands.
    const QColor c = kBands[qBound(1, band, 6) - 1];
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(c.lighter(130));
    p.drawPolygon(QPolygonF(
        { QPointF(12, 1.5), QPointF(22, 7), QPointF(22, 17), QPointF(12, 22.5), QPointF(2, 17), QPointF(2, 7) }));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < band && i < 3; ++i) {
        // The row is centred on x 12 with 6 px between stars: band 2 puts them at 9 and 15, band 3
        // and above at 6, 12 and 18. The division has to be by 2.0, because whole-number division
        // would turn the half step of band 2 into 0 and shift its stars to 12 and 18.
        p.drawPath(star(QPointF(12 + (i - (qMin(band, 3) - 1) / 2.0) * 6, 12), 3.2, 1.4));
    }
    p.end();
    return img;
}

// Encodes a picture in memory, since saveSkinBytes is given encoded bytes where save is given the
// image itself. The buffer writes straight into bytes, so there is nothing to copy out of it
// afterwards.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A small icon drawn with a line pen on a transparent square.
template <typename Draw> QImage lineIcon(int side, const QColor& c, qreal width, Draw draw)
{
    // The pen and the empty brush are set before draw is called, so the callable only has to give
    // the shapes and gets outlines. It may change the pen, as the report icon does for its dot,
    // but must leave the painter active because it is ended here.
    QImage img = canvas(side, side);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    p.end();
    return img;
}

} // namespace

// Each picture is made in memory and passed on at once, either to save with a path or through png
// to saveSkinBytes for the skin folder. The blocks share no pictures or painters, so they can be
// moved or changed one by one. What ties them to the rest of the program is the path text, which
// has to stay as it is for the pictures to be found.
void audienceArtwork()
{
    for (const int level : kNobleLevels) {
        // The emblem is drawn anew for each size instead of being scaled, so its outline stays 1
        // px wide throughout. The plates come out at 24, 22 and 62 px.
        save(nobleEmblem(level, 26, 26), QStringLiteral("Noble/noble/noble_icon%1.png").arg(level));
        save(nobleEmblem(level, 32, 24), QStringLiteral("Noble/noble/noble_32x_icon%1.png").arg(level));
        save(nobleEmblem(level, 114, 64), QStringLiteral("Noble/noble/noble_max_icon%1.png").arg(level));
        // Level 100 is not among the tall ones, although its neighbours 90 and 110 are: it gets
        // 370 x 67 like levels 1 to 6, while 90, 110 and 120 get 382 x 112.
        const bool tall = level == 90 || level == 110 || level == 120;
        save(nobleStrip(level, tall ? 382 : 370, tall ? 112 : 67),
            QStringLiteral("Noble/noble/noble_bg%1.png").arg(level));
    }
    for (const bool checked : { false, true }) { // the purchase sheet's auto-renew box
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(checked ? QColor(255, 227, 180) : QColor(255, 255, 255, 128), 1.2));
        p.setBrush(checked ? QColor(255, 227, 180) : QColor(Qt::transparent));
        p.drawRoundedRect(QRectF(1, 1, 12, 12), 3, 3);
        if (checked) {
            p.setPen(QPen(QColor(44, 23, 16), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick;
            tick.moveTo(3.8, 7.2);
            tick.lineTo(6, 9.5);
            tick.lineTo(10.2, 4.8);
            // drawPath also fills an open path, here with the brush left over from the box. That
            // brush has the box's own colour, so only the dark stroke of the tick can be seen.
            p.drawPath(tick);
        }
        p.end();
        save(img,
            checked ? QStringLiteral("Noble/noble/ic_checked.png") : QStringLiteral("Noble/noble/ic_unchecked.png"));
    }
    { // the 琥晶 pay method: an amber gem
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        QPolygonF gem;
        gem << QPointF(12, 2) << QPointF(21, 9) << QPointF(12, 22) << QPointF(3, 9);
        QLinearGradient fill(0, 2, 0, 22);
        fill.setColorAt(0, QColor(255, 220, 140));
        fill.setColorAt(1, QColor(214, 128, 20));
        p.setPen(QPen(QColor(170, 95, 10), 1));
        p.setBrush(fill);
        p.drawPolygon(gem);
        // The line joins the gem's left and right corners at y 9 and divides it into an upper and
        // a lower facet. It uses the outline's pen, which is still set.
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        p.end();
        save(img, QStringLiteral("Noble/noble/ic_mj.png"));
    }
    { // the beneficiary list's drop-down arrow
        QImage img = canvas(16, 16);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(QColor(255, 227, 180), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath arrow;
        arrow.moveTo(4, 6);
        arrow.lineTo(8, 10);
        arrow.lineTo(12, 6);
        p.drawPath(arrow);
        p.end();
        save(img, QStringLiteral("Noble/noble/gz_ic_xl.png"));
    }
    for (const int type : { 30, 90, 180, 360 }) {
        save(vipMark(type), QStringLiteral("vip/vip/vip%1.png").arg(type));
    }
    { // the field-control mark: a gold shield with a star
        QImage img = canvas(18, 18);
        QPainter p;
        begin(p, img);
        QPainterPath shield;
        shield.moveTo(9, 1);
        shield.lineTo(16, 4);
        shield.cubicTo(16, 11, 13, 15, 9, 17);
        // This curve mirrors the one before it about x 9, so 16 becomes 2 and 13 becomes 5. It
        // climbs back from the tip, which is why its control points come in the opposite order.
        shield.cubicTo(5, 15, 2, 11, 2, 4);
        shield.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawPath(shield);
        p.fillPath(star(QPointF(9, 8.5), 4.2, 1.9), Qt::white);
        p.end();
        save(img, QStringLiteral("admin.png"));
    }
    // Each string serves both as roomState's key and as the start of the file name. The five
    // states give nine files: five ending in _nor and four in _pre.
    for (const char* state : { "wating", "ban", "lock", "live", "more" }) {
        const QString name = QLatin1String(state);
        if (name != QLatin1String("live")) { // the open room's live mark is the room list's own
            save(roomState(name, true), QStringLiteral("Room/RoomInfo/%1_pre.png").arg(name));
        }
        save(roomState(name, false), QStringLiteral("Room/RoomInfo/%1_nor.png").arg(name));
    }
    { // the people mark of a room that is not open in the tree
        QImage img = canvas(16, 16);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawEllipse(QRectF(5, 1, 6, 6));
        p.drawRoundedRect(QRectF(2, 8, 12, 7), 3, 3);
        p.end();
        save(img, QStringLiteral("Room/RoomInfo/people_nor.png"));
    }

    // The user card.
    const auto report = [](const QColor& c) {
        // The colour is captured a second time by the inner lambda because the drawing needs it
        // again to change the pen partway through.
        return lineIcon(14, c, 1.3, [c](QPainter& p) {
            p.drawPolygon(QPolygonF({ QPointF(7, 1.5), QPointF(13, 12.5), QPointF(1, 12.5) }));
            p.drawLine(QPointF(7, 5.5), QPointF(7, 8.5));
            // A point drawn with a round cap is a dot as wide as the pen, so the wider pen makes
            // the dot of the exclamation mark a little heavier than its bar.
            p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawPoint(QPointF(7, 10.6));
        });
    };
    save(report(QColor(255, 255, 255, 128)), QStringLiteral("ic_jubao.png"));
    save(report(Qt::white), QStringLiteral("ic_jubao2.png"));
    { // the VIP tag beside the account number
        QImage img = canvas(48, 48);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 8, 0, 40);
        fill.setColorAt(0, QColor(0xFF, 0xE1, 0x8A));
        fill.setColorAt(1, QColor(0xE8, 0x9A, 0x2C));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // The plaque takes only y 9 to 39 of the square picture and leaves equal margins above and
        // below. The @3x in the file name is Qt's suffix for triple pixel density, so the 48 px
        // stand for 16 logical ones.
        p.drawRoundedRect(QRectF(2, 9, 44, 30), 9, 9);
        text(p, QRectF(2, 9, 44, 30), QStringLiteral("VIP"), font(18), QColor(0x5A, 0x30, 0x08));
        p.end();
        save(img, QStringLiteral("tags_ic_vip@3x.png"));
    }
    { // "ID"
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawRoundedRect(QRectF(0.5, 1.5, 13, 11), 2.5, 2.5);
        text(p, QRectF(0, 1, 14, 12), QStringLiteral("ID"), font(8), QColor(255, 255, 255, 200));
        p.end();
        save(img, QStringLiteral("ic_id.png"));
    }
    save(lineIcon(24, Qt::white, 2,
             [](QPainter& p) {
                 p.drawEllipse(QRectF(5, 3, 8, 8));
                 // Half an ellipse for the shoulders: it peaks at y 13, just below the head that
                 // ends at y 11, and its open ends are at y 19. The plus to the right is centred
                 // on (19, 12).
                 p.drawArc(QRectF(2, 13, 14, 12), 0, 180 * 16);
                 p.drawLine(QPointF(19, 8), QPointF(19, 16));
                 p.drawLine(QPointF(15, 12), QPointF(23, 12));
             }),
        QStringLiteral("jhy_ic.png"));
    {
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        // The heart's box stops at x 19 and y 19, short of the picture's edges, to make room for
        // the plus centred on (19, 17) in the lower right corner.
        heart(p, QRectF(2, 3, 17, 16), Qt::white);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 13), QPointF(19, 21));
        p.drawLine(QPointF(15, 17), QPointF(23, 17));
        p.end();
        save(img, QStringLiteral("gz_ic_new.png"));
    }
    save(lineIcon(24, Qt::white, 2,
             [](QPainter& p) {
                 QPainterPath bubble;
                 bubble.addRoundedRect(QRectF(2, 4, 20, 14), 5, 5);
                 // The tail is a second, open part of the same path. Both its ends lie on y 18,
                 // the bottom edge of the bubble, and with no brush set only its two slanting
                 // lines are added.
                 bubble.moveTo(7, 18);
                 bubble.lineTo(6, 22);
                 bubble.lineTo(11, 18);
                 p.drawPath(bubble);
                 for (const qreal x : { 8.0, 12.0, 16.0 }) {
                     p.drawPoint(QPointF(x, 11));
                 }
             }),
        QStringLiteral("ic_dzh.png"));
    { // the interest card's entry: a card with lines
        QImage img = canvas(28, 28);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 28, 28);
        fill.setColorAt(0, QColor(0xC0, 0x5C, 0xFF));
        fill.setColorAt(1, QColor(0x45, 0x68, 0xFF));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(3, 4, 22, 20), 4, 4);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 8, 6, 6));
        p.drawRoundedRect(QRectF(15, 9, 7, 2), 1, 1);
        p.drawRoundedRect(QRectF(15, 13, 5, 2), 1, 1);
        p.drawRoundedRect(QRectF(6.5, 17, 15.5, 2), 1, 1);
        p.end();
        save(img, QStringLiteral("userinfo/userinfo/ic_zlk.png"));
    }
    { // the medal wall's entry: a medal on its ribbon
        QImage img = canvas(28, 28);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0x4C, 0x88));
        p.drawPolygon(QPolygonF({ QPointF(8, 2), QPointF(13, 2), QPointF(15, 11), QPointF(10, 11) }));
        p.setBrush(QColor(0x45, 0x68, 0xFF));
        p.drawPolygon(QPolygonF({ QPointF(15, 2), QPointF(20, 2), QPointF(18, 11), QPointF(13, 11) }));
        QRadialGradient fill(QPointF(14, 17), 9);
        fill.setColorAt(0, QColor(0xFF, 0xE6, 0x8A));
        fill.setColorAt(1, QColor(0xE8, 0x9A, 0x2C));
        p.setBrush(fill);
        // The disc is drawn after the ribbons so that it hides their ends: its top is at y 10 and
        // they reach down to y 11. The second ribbon likewise lies over the first where they meet,
        // between x 13 and 15 at the lower end.
        p.drawEllipse(QPointF(14, 18), 8, 8);
        p.fillPath(star(QPointF(14, 18), 4.5, 2), Qt::white);
        p.end();
        save(img, QStringLiteral("userinfo/userinfo/ic_xzq.png"));
    }
    save(
        heartImage(8, 8, QColor(0xFB, 0x14, 0xF7), false), QStringLiteral("userinfo/userinfo/medalwall/ic_ax_zlk.png"));

    // The interest card and its photo viewer.
    save(cardBackground(375, 482, QColor(0xFB, 0x14, 0xF7)),
        QStringLiteral("userinfo/userinfo/interest/bg_interest.png"));
    save(heartImage(14, 14, QColor(0xFB, 0x14, 0xF7), false), QStringLiteral("userinfo/userinfo/interest/ic_ax.png"));
    save(heartImage(32, 32, QColor(0xFB, 0x14, 0xF7), false),
        QStringLiteral("userinfo/userinfo/interest/ic_xt_light.png"));
    // The rim version has the same 32 x 32 size and the same outer box as the filled heart saved
    // just before it, so the two line up when one replaces the other.
    save(heartImage(32, 32, QColor(255, 255, 255, 150), true),
        QStringLiteral("userinfo/userinfo/interest/ic_xt_zh.png"));
    save(cornerMark(QStringLiteral("hashtag")), QStringLiteral("userinfo/userinfo/interest/ic_hashtag.png"));
    save(cornerMark(QStringLiteral("interest")), QStringLiteral("userinfo/userinfo/interest/ic_xq.png"));
    save(cornerMark(QStringLiteral("photo")), QStringLiteral("userinfo/userinfo/interest/photo_library.png"));
    { // the section title's mark: a short rounded bar
        QImage img = canvas(4, 12);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 0, 12);
        fill.setColorAt(0, QColor(0xFB, 0x14, 0xF7));
        fill.setColorAt(1, QColor(0x45, 0x68, 0xFF));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // The radius of 2 is half the bar's width, which makes both of its ends round.
        p.drawRoundedRect(QRectF(0, 0, 4, 12), 2, 2);
        p.end();
        save(img, QStringLiteral("userinfo/userinfo/interest/rect.png"));
    }
    save(viewerButton(62, 56, QStringLiteral("close")), QStringLiteral("userinfo/userinfo/interest/ic_close.png"));
    save(viewerButton(54, 54, QStringLiteral("left")), QStringLiteral("userinfo/userinfo/interest/icon_left.png"));
    save(viewerButton(54, 54, QStringLiteral("right")), QStringLiteral("userinfo/userinfo/interest/ic_right.png"));

    // The medal wall.
    save(
        cardBackground(375, 482, QColor(0xFF, 0xC8, 0x4A)), QStringLiteral("userinfo/userinfo/medalwall/bg_medal.png"));
    { // the grade tag over a tile's corner
        QImage img = canvas(40, 22);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 40, 0);
        fill.setColorAt(0, QColor(0xC0, 0x5C, 0xFF));
        fill.setColorAt(1, QColor(0x45, 0x68, 0xFF));
        QPainterPath tag; // rounded at the top left and the bottom right
        tag.moveTo(8, 0);
        tag.lineTo(40, 0);
        tag.lineTo(40, 14);
        // The curve's control point is the corner itself, which rounds it over 8 px. The same is
        // done at (0, 0), where the curve ends at the starting point and so closes the outline;
        // the other two corners are plain line ends and stay sharp.
        tag.quadTo(40, 22, 32, 22);
        tag.lineTo(0, 22);
        tag.lineTo(0, 8);
        tag.quadTo(0, 0, 8, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(tag);
        p.end();
        save(img, QStringLiteral("userinfo/userinfo/medalwall/bq.png"));
    }

    // The skin folder: anchor levels and platform-level bands.
    for (int level = 1; level <= 60; ++level) {
        // The number drawn on the badge and the number in the file name both come from level, so
        // picture and name stay in step.
        saveSkinBytes(png(anchorLevel(level)), QStringLiteral("levels/liveLevel/44px/%1.png").arg(level));
        // The small badge of banners and the channel's grade list.
        saveSkinBytes(png(anchorLevel(level).scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
            QStringLiteral("levels/liveLevel/20px/%1.png").arg(level));
    }
    saveSkinBytes(png(currentAnchorMark()), QStringLiteral("levels/liveLevel/dqzb.png"));
    saveSkinBytes(png(levelBadgeBackground()), QStringLiteral("levels/liveLevel/dengji_bg.png"));
    for (int band = 1; band <= 6; ++band) {
        saveSkinBytes(png(platformLevel(band)), QStringLiteral("levels/platformLevel/%1.png").arg(band));
        // The same band as the level badge's icon, and as the medal wall's
        // row icon numbered by the band's top level.
        saveSkinBytes(png(platformLevel(band)), QStringLiteral("levels/platformLevel/%1_.png").arg(band));
        // Here the number in the name is five times the band: band 1 is written as 5.png and band
        // 6 as 30.png. These go to platformLevel itself and not to the folder of that name under
        // levels, so they do not overwrite 5.png of band 5.
        saveSkinBytes(png(platformLevel(band)), QStringLiteral("platformLevel/%1.png").arg(band * 5));
    }
}

} // namespace art
