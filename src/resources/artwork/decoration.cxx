// The pictures of the room decoration window: its close mark, the empty-list
// mark, the "in use" badge and the outlines of a selected cell in use; the
// corner marks and room frames the embedded server's world hands out; and the
// checked mark of the talent-show choices.
#include "Artwork.hxx"

#include <QLinearGradient>

namespace art {

namespace {

using namespace palette;

// The badge of an item in use: a violet triangle in the top-right corner with
// a white tick.
void inUseBadge(QPainter& p, qreal right, qreal size)
{
    QPainterPath corner;
    corner.moveTo(right - size, 0);
    corner.lineTo(right - 8, 0);
    corner.quadTo(right, 0, right, 8);
    corner.lineTo(right, size);
    corner.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(violet);
    p.drawPath(corner);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal x = right - size * 0.45;
    const qreal y = size * 0.3;
    p.drawPolyline(QPolygonF({ QPointF(x - 4, y), QPointF(x - 1, y + 3), QPointF(x + 5, y - 3) }));
}

QImage badgeOnly()
{
    QImage img = canvas(27, 27);
    QPainter p;
    begin(p, img);
    inUseBadge(p, 27, 27);
    p.end();
    return img;
}

// A selected cell in use: the violet outline with the badge at its top right.
QImage outlineWithBadge(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(violet, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5), 8, 8);
    inUseBadge(p, w, 27);
    p.end();
    return img;
}

QImage closeMark()
{
    QImage img = canvas(24, 24);
    QPainter p;
    begin(p, img);
    cross(p, QRectF(7, 7, 10, 10), QColor(255, 255, 255, 220), 1.8);
    p.end();
    return img;
}

// The empty list: a soft plate with a dashed corner mark.
QImage emptyMark()
{
    QImage img = canvas(90, 70);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(QRectF(10, 4, 70, 60));
    p.setPen(QPen(QColor(255, 255, 255, 110), 2, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(25, 16, 40, 32), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawPolygon(QPolygonF({ QPointF(25, 16), QPointF(45, 16), QPointF(25, 30) }));
    p.end();
    return img;
}

// A corner mark of the world: a ribbon with a caption.
QImage cornerMark(const QString& caption, const QColor& from, const QColor& to)
{
    QImage img = canvas(152, 74);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 152, 0);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    QPainterPath ribbon;
    ribbon.moveTo(0, 10);
    ribbon.quadTo(0, 0, 10, 0);
    ribbon.lineTo(152, 0);
    ribbon.lineTo(128, 37);
    ribbon.lineTo(152, 74);
    ribbon.lineTo(0, 74);
    ribbon.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(ribbon);
    text(p, QRectF(6, 0, 120, 74), caption, font(30), Qt::white);
    p.end();
    return img;
}

// A room frame of the world: a ring of colour around a transparent middle.
QImage roomFrame(const QColor& colour)
{
    QImage img = canvas(232, 232);
    QPainter p;
    begin(p, img);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(2, 2, 228, 228), 24, 24);
    ring.addRoundedRect(QRectF(18, 18, 196, 196), 14, 14);
    QLinearGradient fill(0, 0, 232, 232);
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(ring);
    p.setBrush(gold);
    for (const QPointF& c : { QPointF(10, 10), QPointF(222, 10), QPointF(10, 222), QPointF(222, 222) })
        p.drawEllipse(c, 7, 7);
    p.end();
    return img;
}

// The anchor point hanging from a frame's top edge: a small crown.
QImage anchorPoint(const QColor& colour)
{
    QImage img = canvas(108, 38);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({ QPointF(14, 34), QPointF(8, 6), QPointF(34, 22), QPointF(54, 3), QPointF(74, 22),
        QPointF(100, 6), QPointF(94, 34) }));
    p.end();
    return img;
}

} // namespace

void decorationArtwork()
{
    save(closeMark(), "mark/mark/close.png");
    save(emptyMark(), "mark/mark/empty.png");
    save(badgeOnly(), "mark/mark/isUse.png");
    save(outlineWithBadge(99, 57), "mark/mark/isUserFrame.png");
    save(outlineWithBadge(104, 104), "mark/mark/isUserFrameFrame.png");

    // The talent-show choice: a violet disc with a white dot.
    QImage chosen = canvas(22, 22);
    QPainter p;
    begin(p, chosen);
    p.setPen(Qt::NoPen);
    p.setBrush(violet);
    p.drawEllipse(QRectF(1, 1, 20, 20));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 7, 8, 8));
    p.end();
    save(chosen, "xz_sle_circle.png");

    const QString marks = QStringLiteral("app/images/anchorLabel/");
    saveWorld(cornerMark(QStringLiteral("新星"), violet, magenta), marks + QStringLiteral("label_star.png"));
    saveWorld(cornerMark(QStringLiteral("人气"), rose, gold), marks + QStringLiteral("label_hot.png"));
    saveWorld(cornerMark(QStringLiteral("才艺"), blue, mint), marks + QStringLiteral("label_talent.png"));
    const QString frames = QStringLiteral("app/images/activity/roomFrame/");
    saveWorld(roomFrame(magenta), frames + QStringLiteral("frame_rose.png"));
    saveWorld(anchorPoint(rose), frames + QStringLiteral("frame_rose_top.png"));
    saveWorld(roomFrame(blue), frames + QStringLiteral("frame_sky.png"));
    saveWorld(anchorPoint(mint), frames + QStringLiteral("frame_sky_top.png"));
}

} // namespace art
