// The live room chat's pictures: the send-red-packet dialog's close button,
// notice mark, follow check marks, diamond and second-skin header, and the
// recharge mark.
#include "Artwork.hxx"

#include <QLinearGradient>

namespace art {

namespace {

using namespace palette;

// Both sides of the cross's box lose 2 pixels, so size has to stay above 4 for the box to have any
// extent. With the 14 that chatArtwork passes, the cross gets a 10 x 10 box starting at (2, 2).
QImage closeMark(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    cross(p, QRectF(2, 2, size - 4, size - 4), Qt::white, 1.6);
    p.end();
    return img;
}

// A round "!" mark.
QImage noticeMark()
{
    QImage img = canvas(12, 12);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset makes the one-pixel rim cover 0 to 12 exactly; on whole coordinates the
    // canvas edge would cut half of it off.
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 3), QPointF(6, 7));
    // A point takes its shape from the pen's cap: the round cap makes it a 1.4-pixel dot that
    // matches the stroke above it.
    p.drawPoint(QPointF(6, 9));
    p.end();
    return img;
}

// Both states use the same 16 x 16 canvas, so one picture can replace the other without moving
// anything around it.
QImage checkMark(bool checked)
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xCF, 0x8A));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(night, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5) }));
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1, 1, 14, 14));
    }
    p.end();
    return img;
}

QImage smallDiamond()
{
    QImage img = canvas(14, 13);
    QPainter p;
    begin(p, img);
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(10.5, 1.5);
    path.lineTo(13, 4.5);
    path.lineTo(7, 12);
    path.lineTo(1, 4.5);
    path.closeSubpath();
    QLinearGradient fill(0, 1, 0, 12);
    fill.setColorAt(0, mint.lighter(130));
    fill.setColorAt(1, blue);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.end();
    return img;
}

// A "+" in a blue circle.
QImage rechargeMark()
{
    QImage img = canvas(12, 12);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0xA5, 0xFF));
    // The disc touches all four canvas edges, which works because the pen is off; an outline here
    // would be clipped.
    p.drawEllipse(QRectF(0, 0, 12, 12));
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 3), QPointF(6, 9));
    p.drawLine(QPointF(3, 6), QPointF(9, 6));
    p.end();
    return img;
}

// The second skin's header: an orange band with tiger stripes at its ends.
QImage tigerHeader()
{
    QImage img = canvas(367, 90);
    QPainter p;
    begin(p, img);
    QLinearGradient band(0, 0, 0, 90);
    band.setColorAt(0, QColor(0xFF, 0x9A, 0x2E));
    // The lower stop keeps the upper one's red, green and blue and drops only the alpha, so the
    // band fades out without shifting in hue.
    band.setColorAt(1, QColor(0xFF, 0x9A, 0x2E, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(0, 0, 367, 90), 6, 6);
    p.setPen(QPen(QColor(0x3A, 0x1A, 0x00, 160), 4, Qt::SolidLine, Qt::RoundCap));
    // The right stripes mirror the left ones about the middle, x becoming 367 - x. For i = 3 the
    // left stripe runs from x 52 to 62 and the right one from 315 to 305, so a new canvas width
    // also means new values for 357 and 347.
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(10 + i * 14, 6), QPointF(20 + i * 14, 30));
        p.drawLine(QPointF(357 - i * 14, 6), QPointF(347 - i * 14, 30));
    }
    p.end();
    return img;
}

} // namespace

void chatArtwork()
{
    save(closeMark(14), "Activity/Activity/bonus_close.png");
    save(noticeMark(), "Activity/Activity/icon_ts.png");
    save(checkMark(false), "Activity/Activity/bonus_unselect_ico.png");
    save(checkMark(true), "Activity/Activity/bonus_select_ico.png");
    save(smallDiamond(), "Activity/Activity/pz_diamond.png");
    save(rechargeMark(), "Gift/Gift/ic_cz.png");
    save(tigerHeader(), "Activity/Activity/bonus_lh_tigger.png");
}

} // namespace art
