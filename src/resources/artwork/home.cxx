// The home window: the header picture with its glow, the header buttons, the
// start-live and bottom-bar icons, the tray's exit icon and the icons of the
// messages page.
#include "Artwork.hxx"

#include <QBuffer>
#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>

#include <functional>

namespace art {

using namespace palette;

namespace {

// A round icon plate of the messages page: a diagonal gradient disc.
void iconPlate(QPainter& p, const QColor& from, const QColor& to)
{
    // The gradient runs from corner to corner of the 32 by 32 canvas. The painter is left with no
    // pen and the gradient as its brush, so a glyph drawn next has to set its own colours.
    QLinearGradient g(0, 0, 32, 32);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 30, 30));
}

// Round caps extend a stroke by half its width at both ends, so a 1.6 wide line from x 7 to 13
// covers about 6.2 to 13.8. Leave that room when placing end points near an edge.
QPen line(qreal width, const QColor& colour = Qt::white)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The disc goes down first and the glyph is painted over it in the same 32 by 32 coordinates. The
// glyph is called once, before this function returns. It must not be empty, as calling an empty
// std::function throws, and it must leave the painter open.
void savePlate(const QString& name, const QColor& from, const QColor& to, const std::function<void(QPainter&)>& glyph)
{
    QImage img = canvas(32, 32);
    QPainter p;
    begin(p, img);
    iconPlate(p, from, to);
    glyph(p);
    p.end();
    save(img, name);
}

// A charm-level badge: a heart in the tier's colour with the level on it.
QImage charmBadge(int level, const QColor& colour)
{
    QImage img = canvas(44, 44);
    QPainter p;
    begin(p, img);
    QPainterPath shape;
    // The outline starts at the lower tip, climbs the left lobe to the notch at (22, 11) and comes
    // down the right one. The control points mirror each other about x 22, such as 4 and 40 or 1
    // and 43, so an edit on one side needs its twin on the other.
    shape.moveTo(22, 40);
    shape.cubicTo(4, 28, 1, 16, 8, 9);
    shape.cubicTo(14, 3, 20, 6, 22, 11);
    shape.cubicTo(24, 6, 30, 3, 36, 9);
    shape.cubicTo(43, 16, 40, 28, 22, 40);
    QLinearGradient fill(0, 4, 0, 40);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(120));
    p.setPen(QPen(QColor(255, 255, 255, 230), 2.5));
    p.setBrush(fill);
    p.drawPath(shape);
    // Two digits get a smaller font to fit the heart: level 9 uses 17 and level 10 uses 15.
    text(p, QRectF(0, 10, 44, 22), QString::number(level), font(level >= 10 ? 15 : 17), Qt::white);
    p.end();
    return img;
}

// Encodes in memory for saveSkinBytes(), which is given file contents and not an image. The buffer
// writes straight into bytes and must be open before the image is saved to it; being declared
// after bytes, it is also destroyed before it.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Each picture has its own block, so names such as img, p and g can be used again and no pen,
// brush or clip carries over to the next picture.
void homeArtwork()
{
    { // header: night sky with two soft glows, rounded top corners
        QImage img = canvas(325, 147);
        QPainter p;
        begin(p, img);
        QPainterPath shape;
        // The shape is 8 taller than the canvas, so the lower rounded corners begin at y 155 - 8 =
        // 147, just outside the picture. Only the top corners show as rounded, and the bottom edge
        // stays straight.
        shape.addRoundedRect(QRectF(0, 0, 325, 155), 8, 8);
        p.setClipPath(shape);
        QLinearGradient base(0, 0, 0, 147);
        base.setColorAt(0, QColor(0x2A, 0x16, 0x5C));
        base.setColorAt(1, QColor(0x0D, 0x0C, 0x1A));
        p.fillRect(img.rect(), base);
        // Both glows fade to alpha 0 in their own colour, so no grey ring appears on the way.
        // Beyond the radius a gradient keeps its last colour, here fully transparent, so filling
        // the whole rectangle leaves the rest untouched.
        QRadialGradient left(QPointF(40, 10), 150);
        left.setColorAt(0, QColor(204, 56, 255, 110));
        left.setColorAt(1, QColor(204, 56, 255, 0));
        p.fillRect(img.rect(), left);
        QRadialGradient right(QPointF(300, 120), 140);
        right.setColorAt(0, QColor(22, 147, 255, 90));
        right.setColorAt(1, QColor(22, 147, 255, 0));
        p.fillRect(img.rect(), right);
        p.setPen(Qt::NoPen);
        const QPointF stars[] = { { 150, 18 }, { 212, 40 }, { 262, 14 }, { 120, 60 }, { 300, 78 }, { 180, 98 },
            { 60, 120 }, { 236, 126 } };
        int i = 0;
        // The loop variable hides the star() function inside this loop; the points are drawn as
        // plain dots of radius 1.2.
        for (const QPointF& star : stars) {
            // The alpha cycles through 60, 100 and 140, which makes the dots look unevenly bright
            // without any random numbers, so each run gives the same picture.
            p.setBrush(QColor(255, 255, 255, 60 + (i++ % 3) * 40));
            p.drawEllipse(star, 1.2, 1.2);
        }
        p.end();
        save(img, "mainpanel/mainpanel/bg.png");
    }
    { // the glow line under the tab bar
        QImage img = canvas(325, 10);
        QPainter p;
        begin(p, img);
        QLinearGradient g(0, 0, 325, 0);
        g.setColorAt(0, QColor(97, 18, 255, 0));
        g.setColorAt(0.5, QColor(230, 8, 234, 110));
        g.setColorAt(1, QColor(97, 18, 255, 0));
        p.fillRect(QRectF(0, 0, 325, 1), g);
        // The fade is laid out from y 0 but painted from y 1, below the bright line, so it begins
        // at an alpha of about 36 and not at 40.
        QLinearGradient fade(0, 0, 0, 10);
        fade.setColorAt(0, QColor(120, 40, 255, 40));
        fade.setColorAt(1, QColor(120, 40, 255, 0));
        p.fillRect(QRectF(0, 1, 325, 9), fade);
        p.end();
        save(img, "mainpanel/mainpanel/effect.png");
    }
    { // fans club: a badge with a heart
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        QLinearGradient g(0, 0, 24, 24);
        g.setColorAt(0, magenta);
        g.setColorAt(1, rose);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        QPainterPath shield;
        // The points mirror each other about x 12: 21 and 3, 20 and 4, 17 and 7. The heart's box,
        // x 7.5 to 16.5, is centred on the same axis.
        shield.moveTo(12, 2);
        shield.lineTo(21, 5.5);
        shield.lineTo(20, 14);
        shield.quadTo(17, 19.5, 12, 22);
        shield.quadTo(7, 19.5, 4, 14);
        shield.lineTo(3, 5.5);
        shield.closeSubpath();
        p.drawPath(shield);
        heart(p, QRectF(7.5, 7.5, 9, 8), Qt::white);
        p.end();
        save(img, "newMainPanel/mainpanel/ic_bj.png");
    }
    { // password: a padlock
        QImage img = canvas(18, 18);
        QPainter p;
        begin(p, img);
        p.setPen(line(1.6, QColor(255, 255, 255, 200)));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(5, 2.5, 8, 9), 0, 180 * 16);
        // The shackle's half ellipse ends at its centre height, y 7, while the body starts at y 8.
        // These two short lines close the gap.
        p.drawLine(QPointF(5, 7), QPointF(5, 8));
        p.drawLine(QPointF(13, 7), QPointF(13, 8));
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(3, 8, 12, 8.5), 2, 2);
        // The keyhole takes the colour of the header gradient's upper end, so it looks like a hole
        // in the lock. If that colour changes, change it here as well.
        p.setBrush(QColor(0x2A, 0x16, 0x5C));
        p.drawEllipse(QRectF(7.8, 10.5, 2.4, 2.4));
        p.end();
        save(img, "mainpanel/mainpanel/ico_zkt_24_sz.png");
    }
    { // minimise and close
        QImage img = canvas(18, 18);
        QPainter p;
        begin(p, img);
        p.setPen(line(1.6, QColor(255, 255, 255, 210)));
        p.drawLine(QPointF(4.5, 9), QPointF(13.5, 9));
        p.end();
        save(img, "mainpanel/mainpanel/zuixiaohua.png");
        QImage close = canvas(18, 18);
        // The painter moves on to the second image. This works only because end() was called on
        // the first, as a QPainter paints on one device at a time.
        begin(p, close);
        cross(p, QRectF(5, 5, 8, 8), QColor(255, 255, 255, 210), 1.6);
        p.end();
        save(close, "mainpanel/mainpanel/close.png");
    }
    { // start live: a camera
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 6, 14, 12), 3, 3);
        QPolygonF lens;
        // The lens starts at x 17, one to the right of the body, and widens from 3 to 9 in height.
        // The violet circle below is centred on the body at (9, 12).
        lens << QPointF(17, 10.5) << QPointF(22, 7.5) << QPointF(22, 16.5) << QPointF(17, 13.5);
        p.drawPolygon(lens);
        p.setBrush(QColor(0xCC, 0x38, 0xFF));
        p.drawEllipse(QRectF(6, 9, 6, 6));
        p.end();
        save(img, "mainpanel/mainpanel/kaibo.png");
    }
    { // add friend: a person with a plus
        QImage img = canvas(20, 20);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QRectF(4, 2.5, 7, 7));
        QPainterPath body;
        body.moveTo(1.5, 17.5);
        body.quadTo(1.5, 10.5, 7.5, 10.5);
        body.quadTo(13.5, 10.5, 13.5, 17.5);
        body.closeSubpath();
        p.drawPath(body);
        p.setPen(line(1.8, mint));
        // Both strokes are 6 long and cross at (16, 11), to the right of the shoulders that end at
        // x 13.5.
        p.drawLine(QPointF(16, 8), QPointF(16, 14));
        p.drawLine(QPointF(13, 11), QPointF(19, 11));
        p.end();
        save(img, "mainpanel/mainpanel/ic_add.png");
    }
    { // link mic: a microphone
        QImage img = canvas(20, 20);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(QRectF(7, 2, 6, 10), 3, 3);
        p.setPen(line(1.6, QColor(255, 255, 255, 220)));
        p.setBrush(Qt::NoBrush);
        // Starting at 180 degrees and turning another 180 anticlockwise gives the lower half of
        // the ellipse, the holder under the microphone. Its lowest point is y 15, where the stem
        // begins.
        p.drawArc(QRectF(4, 5, 12, 10), 180 * 16, 180 * 16);
        p.drawLine(QPointF(10, 15), QPointF(10, 18));
        p.setPen(line(1.6, mint));
        p.drawLine(QPointF(7, 18), QPointF(13, 18));
        p.end();
        save(img, "mainpanel/mainpanel/icon_mic.png");
    }
    { // tray menu exit: a power sign
        QImage img = canvas(16, 16);
        QPainter p;
        begin(p, img);
        p.setPen(line(1.6, QColor(0x55, 0x55, 0x66)));
        // The arc starts at 120 degrees and turns 300 anticlockwise, so it ends at 420, which is
        // 60. The open 60 degrees are centred on the top, where the vertical stroke passes
        // through.
        p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, 300 * 16);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 7.5));
        p.end();
        save(img, "ic_tc.png");
    }
    { // slogan edit: a pencil
        QImage img = canvas(12, 12);
        QPainter p;
        begin(p, img);
        p.setPen(line(1.4, QColor(255, 255, 255, 160)));
        p.drawLine(QPointF(2.5, 9.5), QPointF(9, 3));
        p.drawLine(QPointF(2, 10), QPointF(3.5, 10));
        p.drawLine(QPointF(8, 2), QPointF(10, 4));
        p.end();
        save(img, "mainpanel/mainpanel/bianjji.png");
    }
    // The rows of the messages page.
    savePlate(QStringLiteral("mainpanel/mainpanel/friMsg.png"), QColor(0x3C, 0xFF, 0xD5), QColor(0x16, 0x93, 0xFF),
        [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(12, 7.5, 8, 8));
            QPainterPath body;
            body.moveTo(8.5, 24.5);
            body.quadTo(8.5, 16.5, 16, 16.5);
            body.quadTo(23.5, 16.5, 23.5, 24.5);
            body.closeSubpath();
            p.drawPath(body);
        });
    savePlate(QStringLiteral("mainpanel/mainpanel/icon_zbzs.png"), QColor(0x5D, 0x3E, 0xFF), QColor(0xCC, 0x38, 0xFF),
        [](QPainter& p) {
            // a small robot face
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(8, 10, 16, 13), 4, 4);
            p.drawRect(QRectF(15.2, 6.5, 1.6, 3.5));
            p.drawEllipse(QRectF(14.5, 5, 3, 3));
            // The eyes repeat the first colour of the plate, so they look cut out of the white
            // face. Keep the two values equal.
            p.setBrush(QColor(0x5D, 0x3E, 0xFF));
            p.drawEllipse(QRectF(11.5, 14, 3, 3));
            p.drawEllipse(QRectF(17.5, 14, 3, 3));
        });
    savePlate(QStringLiteral("mainpanel/mainpanel/ic_xtxx.png"), QColor(0x16, 0x93, 0xFF), QColor(0x5D, 0x3E, 0xFF),
        [](QPainter& p) {
            // a bell
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            QPainterPath bell;
            // The curve ends where it started, at (9, 21), so the shape is closed without
            // closeSubpath(). The clapper starts at y 21.5 and leaves a thin gap under the rim.
            bell.moveTo(9, 21);
            bell.lineTo(23, 21);
            bell.quadTo(21, 18.5, 21, 15);
            bell.quadTo(21, 9, 16, 9);
            bell.quadTo(11, 9, 11, 15);
            bell.quadTo(11, 18.5, 9, 21);
            p.drawPath(bell);
            p.drawEllipse(QRectF(14, 21.5, 4, 3.5));
            p.drawEllipse(QRectF(15, 7, 2, 2.5));
        });
    savePlate(QStringLiteral("mainpanel/mainpanel/xxts_ic_gztq.png"), QColor(0xFF, 0xC8, 0x4A),
        QColor(0xFF, 0x7A, 0x2E), [](QPainter& p) {
            // a crown
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            QPolygonF crown;
            crown << QPointF(8, 22) << QPointF(8, 12) << QPointF(12.5, 16) << QPointF(16, 9) << QPointF(19.5, 16)
                  << QPointF(24, 12) << QPointF(24, 22);
            p.drawPolygon(crown);
        });
    savePlate(QStringLiteral("mainpanel/mainpanel/gz_ic_gzgj.png"), QColor(0xFF, 0xC8, 0x4A), QColor(0xCC, 0x38, 0xFF),
        [](QPainter& p) {
            // the noble butler: a small crown over a bow tie
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            QPolygonF crown;
            crown << QPointF(10, 15) << QPointF(10, 8.5) << QPointF(13, 11) << QPointF(16, 6.5) << QPointF(19, 11)
                  << QPointF(22, 8.5) << QPointF(22, 15);
            p.drawPolygon(crown);
            QPolygonF left;
            // The two halves of the tie end at x 15 and 17, and the knot drawn last covers x 14 to
            // 18, so it hides both tips and the space between them.
            left << QPointF(8, 17.5) << QPointF(15, 21) << QPointF(8, 24.5);
            QPolygonF right;
            right << QPointF(24, 17.5) << QPointF(17, 21) << QPointF(24, 24.5);
            p.drawPolygon(left);
            p.drawPolygon(right);
            p.drawEllipse(QRectF(14, 19, 4, 4));
        });
    savePlate(QStringLiteral("mainpanel/mainpanel/subscribe.png"), QColor(0xFF, 0x4C, 0x88), QColor(0xCC, 0x38, 0xFF),
        [](QPainter& p) {
            // a calendar with a play mark
            p.setPen(line(1.6));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(8.5, 10, 15, 13), 2.5, 2.5);
            p.drawLine(QPointF(12, 8), QPointF(12, 11.5));
            p.drawLine(QPointF(20, 8), QPointF(20, 11.5));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            QPolygonF play;
            play << QPointF(14, 14) << QPointF(19.5, 16.8) << QPointF(14, 19.6);
            p.drawPolygon(play);
        });
    savePlate(QStringLiteral("potentialIcon.png"), QColor(0xFF, 0x98, 0x5F), QColor(0xFF, 0x47, 0x8F), [](QPainter& p) {
        // a sparkling star
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(star(QPointF(16, 16.5), 9, 4));
    });
    savePlate(QStringLiteral("mainpanel/mainpanel/ic_health.png"), QColor(0x3C, 0xFF, 0xD5), QColor(0x2B, 0xB5, 0x5A),
        [](QPainter& p) {
            // a heart with a pulse line
            heart(p, QRectF(8, 9, 16, 14), Qt::white);
            // The pulse uses the plate's second colour, so it reads as a cut through the white
            // heart. Its ends at x 9 and 23 lie within the heart's box of 8 to 24.
            p.setPen(line(1.5, QColor(0x2B, 0xB5, 0x5A)));
            QPolygonF pulse;
            pulse << QPointF(9, 15.5) << QPointF(13, 15.5) << QPointF(14.5, 12.5) << QPointF(17, 19)
                  << QPointF(18.5, 15.5) << QPointF(23, 15.5);
            p.drawPolyline(pulse);
        });
    // The skin's charm levels: a badge per level (0 to 25) in the colour of
    // its tier of five, and a capsule behind the level name per tier.
    static const QColor kCharmTiers[] = { QColor(0x9A, 0x98, 0xAE), QColor(0xFF, 0x7A, 0xB8), QColor(0xFF, 0x4C, 0x88),
        QColor(0xC8, 0x38, 0xFF), QColor(0x6A, 0x4C, 0xFF), QColor(0xFF, 0xA8, 0x2A) };
    for (int level = 0; level <= 25; ++level) {
        // Rounds up to groups of five: levels 1 to 5 give tier 1, 6 gives 10 / 5 = 2 and 25 gives
        // 29 / 5 = 5, while 0 has a tier of its own. The colour table has six entries, so a level
        // of 26 would give 6 and read past its end.
        const int tier = level == 0 ? 0 : (level + 4) / 5;
        saveSkinBytes(pngBytes(charmBadge(level, kCharmTiers[tier])), QStringLiteral("charmlevel/%1.png").arg(level));
    }
    // The same table colours the capsules, so the badge and the capsule of a tier match. The bound
    // of 5 is the table's last index and has to grow with the table.
    for (int tier = 0; tier <= 5; ++tier) {
        QImage img = canvas(60, 16);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 60, 0);
        fill.setColorAt(0, kCharmTiers[tier].darker(110));
        fill.setColorAt(1, kCharmTiers[tier].lighter(125));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // A radius of 8 on a height of 16 gives round ends. The capsule carries no text.
        p.drawRoundedRect(QRectF(0, 0, 60, 16), 8, 8);
        p.end();
        saveSkinBytes(pngBytes(img), QStringLiteral("charmlevel/color/color%1.png").arg(tier));
    }
}

} // namespace art
