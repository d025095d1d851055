// The noble centre's privilege area: the emblem's backdrop and stand, each
// level's exclusive mount on its stand, the privilege section's panel and
// title plate, the lock and the preview mark of a privilege cell; and the
// privilege previews the image server holds.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

// Paints the noble centre's pictures with QPainter and hands each finished image on together with
// the name it is stored under. The helpers in the unnamed namespace build a whole QImage from
// their arguments and keep no state, so they can be called in any order. nobleGridArtwork is the
// entry point: it draws the one-off pictures in blocks of their own and calls the helpers where
// one shape is needed in several sizes, colours or texts. Pictures that belong to the client go to
// save, those of the image server to saveWorld.
QColor levelColour(int level)
{
    // Levels 1 to 6 are followed by 90, 100 and 110, so the number is a key and not an index. A
    // level without a case gets the light blue of the default, as level 120 does when
    // nobleGridArtwork asks for its car.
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
        return QColor(0x6B, 0xD8, 0xFF);
    }
}

// A flat oval stand with a lit rim, seen from the front.
QImage stand(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    // All measures follow from the size asked for: at 268 x 74 the oval starts at y 22.2, is 264
    // wide and 48.84 high, and ends at about y 71, just inside the canvas.
    const QRectF base(2, h * 0.3, w - 4, h * 0.66);
    // The radius is half the width, so the glow fades out fully only towards the left and right
    // tips. At 268 x 74 the radius is 132 but the oval reaches just 24 px up and down, where most
    // of the glow's strength is still left.
    QRadialGradient glow(base.center(), base.width() / 2);
    glow.setColorAt(0, QColor(255, 216, 164, 150));
    glow.setColorAt(1, QColor(255, 216, 164, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(base);
    p.setPen(QPen(QColor(255, 216, 164, 220), 2));
    p.setBrush(QColor(70, 50, 110, 200));
    // adjusted() adds its values to the edges, so the right and bottom ones must be negative to
    // shrink the oval. For a base of 264 x 48.84 the rimmed top becomes about 201 x 29 and leaves
    // a band of glow around it.
    p.drawEllipse(base.adjusted(base.width() * 0.12, base.height() * 0.2, -base.width() * 0.12, -base.height() * 0.2));
    p.end();
    return img;
}

// A side view of a car in a level's colour.
QImage car(int level)
{
    const int w = 170;
    const int h = 100;
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    const QColor c = levelColour(level);
    // The coordinates are fixed for the 170 x 100 canvas. The car faces right, where the lamp
    // sits, and closeSubpath draws the nearly level sill from (160, 72) back to (10, 70).
    QPainterPath body;
    body.moveTo(10, 70);
    body.lineTo(14, 52);
    body.cubicTo(30, 46, 44, 44, 56, 42);
    body.cubicTo(66, 26, 80, 22, 104, 22);
    body.cubicTo(124, 22, 134, 34, 142, 44);
    body.cubicTo(154, 46, 162, 52, 162, 62);
    body.lineTo(160, 72);
    body.closeSubpath();
    // The gradient runs from the roof at y 22 to just under the sill at y 74, so the whole range
    // from the lighter to the darker shade falls on the body.
    QLinearGradient paint(0, 22, 0, 74);
    paint.setColorAt(0, c.lighter(140));
    paint.setColorAt(1, c.darker(150));
    p.setPen(QPen(QColor(255, 255, 255, 180), 1.5));
    p.setBrush(paint);
    p.drawPath(body);
    QPainterPath window;
    window.moveTo(66, 42);
    window.cubicTo(74, 30, 84, 27, 102, 27);
    window.cubicTo(118, 27, 126, 34, 132, 42);
    window.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 70, 220));
    p.drawPath(window);
    // The wheels come after the body because they have to cover its lower edge: centred at y 72
    // with radius 13, they reach from y 59 to y 85. The hub must follow its tyre or it would be
    // hidden.
    for (const qreal x : { 42.0, 128.0 }) {
        p.setBrush(QColor(30, 30, 40));
        p.drawEllipse(QPointF(x, 72), 13, 13);
        p.setBrush(QColor(200, 200, 215));
        p.drawEllipse(QPointF(x, 72), 6, 6);
    }
    p.setBrush(QColor(255, 240, 190));
    p.drawEllipse(QPointF(157, 56), 3, 2.5);
    p.end();
    return img;
}

// A privilege's preview: a live-room scene showing what the privilege does.
QImage preview(const QString& caption, const QString& line)
{
    const int w = 295;
    const int h = 150;
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient room(0, 0, 0, h);
    room.setColorAt(0, QColor(44, 30, 78));
    room.setColorAt(1, QColor(24, 20, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(room);
    p.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
    // A chat line with the noble's badge and the privilege at work.
    p.setBrush(QColor(255, 255, 255, 30));
    // The chat pill spans x 16 to 279. The badge's circle in it is centred on (38, 74), the same
    // point the star is drawn around, so moving one means moving the other.
    p.drawRoundedRect(QRectF(16, 54, w - 32, 40), 20, 20);
    p.setBrush(QColor(255, 200, 74));
    p.drawEllipse(QRectF(24, 60, 28, 28));
    p.setBrush(Qt::white);
    p.drawPath(star(QPointF(38, 74), 9, 4));
    // The line starts at x 60, clear of the badge that ends at 52, and its box is 295 - 84 = 211
    // wide, which ends it at 271, before the pill's rounded end.
    text(p, QRectF(60, 54, w - 84, 40), line, font(14, false), Qt::white);
    text(p, QRectF(0, 12, w, 30), caption, font(16), QColor(255, 216, 164));
    text(p, QRectF(0, 104, w, 30), QStringLiteral("贵族专属特权"), font(12, false), QColor(155, 148, 167));
    p.end();
    return img;
}

} // namespace

void nobleGridArtwork()
{
    { // the backdrop behind the emblem and the mount
        QImage img = canvas(745, 300);
        QPainter p;
        begin(p, img);
        QLinearGradient sky(0, 0, 0, 300);
        sky.setColorAt(0, QColor(13, 12, 26));
        sky.setColorAt(1, QColor(36, 24, 62));
        p.fillRect(img.rect(), sky);
        // Past its radius of 200 a radial gradient keeps its last colour, here fully transparent,
        // so filling the entire picture leaves the sky outside the halo as it was.
        QRadialGradient halo(QPointF(372, 90), 200);
        halo.setColorAt(0, QColor(255, 216, 164, 90));
        halo.setColorAt(1, QColor(255, 216, 164, 0));
        p.fillRect(img.rect(), halo);
        p.setPen(Qt::NoPen);
        // The stars are scattered by remainders instead of random numbers, so each run paints the
        // same picture. For i = 8, x is 776 % 745 = 31, y is 424 % 190 = 44 and the alpha is 60 +
        // 296 % 120 = 116. Keeping y below 190 leaves the lower part of the sky empty, and the
        // alpha stays between 60 and 179.
        for (int i = 0; i < 40; ++i) {
            const qreal x = (i * 97) % 745;
            const qreal y = (i * 53) % 190;
            p.setBrush(QColor(255, 255, 255, 60 + (i * 37) % 120));
            p.drawEllipse(QPointF(x, y), 1.2, 1.2);
        }
        p.end();
        save(img, QStringLiteral("Noble/noble/bg.png"));
    }
    save(stand(268, 74), QStringLiteral("Noble/noble/noble_max_icon_tray.png"));
    save(stand(125, 55), QStringLiteral("Noble/noble/zszq_tray.png"));
    // This list decides which car pictures exist, and the level goes into the file name, as in
    // car90.png. A new level needs an entry here, and a case in levelColour if it is to have its
    // own colour.
    for (const int level : { 1, 2, 3, 4, 5, 6, 90, 100, 110, 120 }) {
        save(car(level), QStringLiteral("Noble/noble/car%1.png").arg(level));
    }
    { // the privilege section's panel
        QImage img = canvas(736, 320);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 0, 320);
        fill.setColorAt(0, QColor(34, 26, 56));
        fill.setColorAt(1, QColor(20, 18, 36));
        p.setPen(QPen(QColor(255, 216, 164, 70), 1));
        p.setBrush(fill);
        // The half-pixel offsets put the one-pixel border exactly on whole pixels, which keeps it
        // crisp. The panel leaves 12 px free on the left and right.
        p.drawRoundedRect(QRectF(12.5, 0.5, 711, 319), 10, 10);
        p.end();
        save(img, QStringLiteral("Noble/noble/gztq_bg.png"));
    }
    { // the section title's plate
        QImage img = canvas(190, 30);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 190, 0);
        fill.setColorAt(0, QColor(255, 216, 164));
        fill.setColorAt(1, QColor(228, 181, 132));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // A radius of 15 is half the height of 30, which makes both ends full half circles.
        p.drawRoundedRect(QRectF(0, 0, 190, 30), 15, 15);
        p.end();
        // The space before the extension is part of the name handed to save, so it cannot be
        // tidied away without also changing whatever looks this plate up.
        save(img, QStringLiteral("Noble/noble/zstq_title_bg .png"));
    }
    for (const bool left : { true, false }) { // the ornaments either side of the title
        QImage img = canvas(18, 18);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(69, 33, 3));
        p.drawPath(star(QPointF(9, 9), 7, 3, 4));
        p.setBrush(QColor(69, 33, 3, 120));
        // The dot sits 6.5 px to the left or right of the star's centre at x 9, which makes the
        // two ornaments mirror images.
        p.drawEllipse(QPointF(left ? 2.5 : 15.5, 9), 1.5, 1.5);
        p.end();
        save(img,
            left ? QStringLiteral("Noble/noble/zstq_title_bg_left.png")
                 : QStringLiteral("Noble/noble/zstq_title_bg_right.png"));
    }
    { // the lock on a privilege the level lacks
        QImage img = canvas(10, 10);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(QColor(180, 176, 196), 1.2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 180
        // * 16 draws the upper half. The shackle ends at y 3.8, where the body, drawn next from y
        // 4, meets it.
        p.drawArc(QRectF(2.5, 0.8, 5, 6), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(180, 176, 196));
        p.drawRoundedRect(QRectF(1, 4, 8, 6), 1.2, 1.2);
        p.end();
        save(img, QStringLiteral("Noble/noble/ic_suo.png"));
    }
    { // the preview mark: a small picture frame
        QImage img = canvas(10, 10);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(QColor(255, 216, 164), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 1.5, 9, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 216, 164));
        QPolygonF hill;
        // drawPolygon joins the last point to the first, so the base of the hills needs no point
        // of its own; it lies at y 8, on the inner side of the frame's lower edge.
        hill << QPointF(1.5, 8) << QPointF(4.5, 4.5) << QPointF(6.5, 6.5) << QPointF(8.5, 8);
        p.drawPolygon(hill);
        p.end();
        save(img, QStringLiteral("ico-tup.png"));
    }
    // The previews the image server holds for the privileges that have one.
    const struct
    {
        // The id becomes part of the file name: 5 gives noble_preview_5.png. The ids have gaps,
        // and 14 and 23 share their texts, so their pictures differ only in name.
        int id;
        const char* caption;
        const char* line;
    } previews[] = {
        { 5, "聊天气泡", "专属气泡里的发言格外醒目" },
        { 6, "防踢", "管理员无法将你踢出房间" },
        { 7, "防禁言", "管理员无法对你禁言" },
        { 9, "隐身进场", "进入房间时不显示进场提示" },
        { 14, "专属特权", "尊享贵族专属服务" },
        { 23, "专属特权", "尊享贵族专属服务" },
    };
    for (const auto& entry : previews) {
        // The table holds plain char literals, which fromUtf8 reads as UTF-8, so this source has
        // to be stored and compiled in that encoding for the Chinese texts to come out right.
        saveWorld(preview(QString::fromUtf8(entry.caption), QString::fromUtf8(entry.line)),
            QStringLiteral("pc/noble/noble_preview_%1.png").arg(entry.id));
    }
}

} // namespace art
