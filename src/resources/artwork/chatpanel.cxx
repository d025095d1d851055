// The chat panel's pictures: the 112 emoji faces, the fans-club badge parts,
// the emoji picker's pointer and the welcome-word window's icons.
#include "Artwork.hxx"

#include <QRadialGradient>

namespace art {

namespace {

using namespace palette;

// One face per index: colour, eyes and mouth vary with the index.
QImage emojiFace(int index)
{
    // The modulo 9 below is the length of this list; adding or removing a colour means changing
    // both.
    static const QColor faces[] = { QColor(0xFF, 0xD2, 0x4A), QColor(0xFF, 0xB3, 0x47), QColor(0xFF, 0x9E, 0xB5),
        QColor(0x9E, 0xE0, 0x7A), QColor(0x8C, 0xC8, 0xFF), QColor(0xC9, 0xA6, 0xFF), QColor(0xFF, 0xE0, 0x85),
        QColor(0xFF, 0x8A, 0x6B), QColor(0x7F, 0xE3, 0xD0) };
    // Drawn at three times its 32-pixel size: the "@3x" name makes the
    // picture's pixel ratio 3.
    QImage img = canvas(96, 96);
    QPainter p;
    begin(p, img);
    // From here on coordinates are in the 32-unit grid and pen widths scale along with them.
    p.scale(3, 3);
    const QColor face = faces[index % 9];
    QRadialGradient shade(QPointF(12, 10), 20);
    shade.setColorAt(0, face.lighter(118));
    shade.setColorAt(1, face.darker(108));
    p.setPen(QPen(face.darker(135), 1.2));
    p.setBrush(shade);
    p.drawEllipse(QRectF(2, 2, 28, 28));

    const QColor ink(0x3A, 0x27, 0x1A);
    // The index is read like a mixed number: index % 9 picks the colour, the next factor of 3 the
    // eyes, the one after it the mouth. Index 40 gives colour 4, eyes 1 (40 / 9 = 4, 4 % 3), mouth
    // 1 (40 / 27) and width 8 (40 % 3 = 1). The 81 combinations are used up at index 80, and from
    // 81 on they start over.
    const int eyes = (index / 9) % 3;
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    for (const qreal x : { 11.0, 21.0 }) {
        if (eyes == 0) {
            p.drawEllipse(QPointF(x, 13), 1.8, 2.2);
        } else if (eyes == 1) {
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. Starting at 20 and spanning 140 covers the top of the box, so the eye
            // arches upwards.
            p.drawArc(QRectF(x - 3, 11, 6, 5), 20 * 16, 140 * 16);
            p.setBrush(ink);
        } else {
            p.drawLine(QPointF(x - 2.5, 13), QPointF(x + 2.5, 13));
        }
    }
    const int mouth = (index / 27) % 3;
    // The width is 6, 8 or 10. As 9 is a multiple of 3, it is tied to the colour: colour 4 has a
    // mouth of width 8 at whichever index it turns up.
    const int width = 6 + (index % 3) * 2;
    p.setBrush(Qt::NoBrush);
    if (mouth == 0) {
        // From 200 to 340 degrees the arc follows the bottom of its box, a smile; the last branch
        // uses 20 to 160, the top, which gives a frown.
        p.drawArc(QRectF(16 - width / 2.0, 15, width, 8), 200 * 16, 140 * 16);
    } else if (mouth == 1) {
        p.setBrush(QColor(0xC8, 0x3A, 0x3A));
        // The open mouth is half as wide as the arcs and keeps the ink pen set for the eyes as its
        // outline.
        p.drawEllipse(QRectF(16 - width / 4.0, 19, width / 2.0, 5));
    } else {
        p.drawArc(QRectF(16 - width / 2.0, 20, width, 7), 20 * 16, 140 * 16);
    }
    // One face in four, starting with index 1, gets cheeks. They are translucent, so the face's
    // shading shows through, and they come last so that they lie over it.
    if (index % 4 == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0x6F, 0x91, 110));
        p.drawEllipse(QRectF(5, 16, 5, 3));
        p.drawEllipse(QRectF(22, 16, 5, 3));
    }
    p.end();
    return img;
}

// A small downward pointer.
QImage pointer(int w, int h, QColor c)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Dividing by 2.0 keeps the tip in the middle for odd widths: 15 gives 7.5, where integer
    // division would pull it to 7.
    p.drawPolygon(QPolygonF({ QPointF(0, 0), QPointF(w, 0), QPointF(w / 2.0, h) }));
    p.end();
    return img;
}

// A heart shield: the fans-club mark.
QImage fansMark(int w, int h, QColor top, QColor bottom)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 3, w - 2, h - 5), 8, 8);
    // The heart's centre falls on the plate's centre, not the canvas's. At 33 x 26 the plate spans
    // y 3 to 24 and the heart 8 to 19, both centred on 13.5.
    heart(p, QRectF(w / 2.0 - 6, h / 2.0 - 5, 12, 11), Qt::white);
    p.end();
    return img;
}

// The medal body: a rounded plate with a round head on its left.
QImage medalBody(int w, int h, QColor c)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, c);
    fill.setColorAt(1, c.lighter(130));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // A radius of half the plate's height makes its ends full half circles. At 49 x 18 the plate
    // is 42 x 14 with radius 7, and the first 6 columns on its left stay transparent.
    p.drawRoundedRect(QRectF(6, 2, w - 7, h - 4), (h - 4) / 2.0, (h - 4) / 2.0);
    p.end();
    return img;
}

// The medal's round level seat.
QImage levelSeat(int w, int h, QColor c)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.2));
    p.setBrush(c);
    // The uneven margins are part of the picture: 25 x 24 gives an ellipse of 21 x 20, with 1
    // pixel left above it and 3 below.
    p.drawEllipse(QRectF(2, 1, w - 4, h - 4));
    p.end();
    return img;
}

// The two states share one canvas size but differ in inset: the ring sits half a pixel further in
// than the disc, which leaves room for its 1.4-pixel pen.
QImage radioMark(bool checked)
{
    QImage img = canvas(22, 22);
    QPainter p;
    begin(p, img);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(violet);
        p.drawEllipse(QRectF(1, 1, 20, 20));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(6.5, 11), QPointF(9.5, 14), QPointF(15.5, 8) }));
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 110), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 1.5, 19, 19));
    }
    p.end();
    return img;
}

// Three strokes in one colour: the long diagonal is the shaft, the short one crosses its upper
// end, and the level one marks the tip. The colour is a parameter so that one drawing serves
// several tints.
QImage pencil(QColor c)
{
    QImage img = canvas(18, 18);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(4, 14), QPointF(13, 5));
    p.drawLine(QPointF(11, 3), QPointF(15, 7));
    p.drawLine(QPointF(3, 15), QPointF(6, 15));
    p.end();
    return img;
}

// The lid line, the handle above it, the body and its two ribs share one pen, so a tint changes
// them together; the body is left unfilled.
QImage bin(QColor c)
{
    QImage img = canvas(18, 18);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3, 5), QPointF(15, 5));
    p.drawLine(QPointF(7, 3), QPointF(11, 3));
    p.drawRoundedRect(QRectF(5, 6, 8, 9), 1.5, 1.5);
    p.drawLine(QPointF(8, 8.5), QPointF(8, 12.5));
    p.drawLine(QPointF(10, 8.5), QPointF(10, 12.5));
    p.end();
    return img;
}

QImage plus()
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 4), QPointF(10, 16));
    p.drawLine(QPointF(4, 10), QPointF(16, 10));
    p.end();
    return img;
}

} // namespace

// Pictures written with save and those written with saveWorld come from the same helpers, so a
// change to levelSeat or medalBody shows in both groups. The calls do not depend on one another,
// and their order is free as long as the target names differ.
void chatPanelArtwork()
{
    for (int index = 0; index < 112; ++index)
        save(emojiFace(index), QStringLiteral("emoji/%1@3x.png").arg(index));
    save(pointer(15, 6, Qt::white), "Mask Copy.png");
    save(fansMark(33, 26, rose, magenta), "newPanle/fans/icon_fs.png");
    save(fansMark(33, 26, gold, rose), "newPanle/icon_bcfs.png");
    save(fansMark(33, 26, blue, violet), "newPanle/icon_wpd.png");
    save(levelSeat(25, 24, magenta), "newPanle/fans/ic_x7.png");
    save(medalBody(49, 18, violet), "newPanle/fans/ic_fsxz1.png");
    save(radioMark(false), "ic_weixuanzhong.png");
    save(radioMark(true), "ic_xuanzhong.png");
    save(pencil(QColor(255, 255, 255, 170)), "huanying_icon_edit1.png");
    save(pencil(mint), "huanying_icon_edit2.png");
    save(bin(QColor(255, 255, 255, 170)), "shanchu_ic.png");
    save(bin(rose), "huanying_icon_dele2.png");
    save(plus(), "tianjia_ic_kedianji.png");
    // The medal pictures the embedded server's fans badges name.
    saveWorld(levelSeat(25, 24, rose), QStringLiteral("app/images/fans/medal_seat.png"));
    saveWorld(medalBody(49, 18, magenta), QStringLiteral("app/images/fans/medal_body.png"));
    saveWorld(levelSeat(25, 24, gold), QStringLiteral("app/images/fans/custom_seat.png"));
}

} // namespace art
