// The voice-message bubble and its play prompt: the speaker icon, its playing
// animation, the prompt's close cross and the checked mark of "do not prompt".
#include "Artwork.hxx"

namespace art {

namespace {

// A speaker cone with `waves` sound arcs, white on transparent.
QImage speaker(int size, int waves)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    const qreal s = size / 18.0;
    QPainterPath cone;
    cone.moveTo(2 * s, 6.5 * s);
    cone.lineTo(5 * s, 6.5 * s);
    cone.lineTo(9 * s, 3 * s);
    cone.lineTo(9 * s, 15 * s);
    cone.lineTo(5 * s, 11.5 * s);
    cone.lineTo(2 * s, 11.5 * s);
    cone.closeSubpath();
    p.fillPath(cone, Qt::white);
    p.setPen(QPen(Qt::white, 1.5 * s, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < waves; ++i) {
        const qreal r = (3 + 2.6 * i) * s;
        p.drawArc(QRectF(9 * s - r, 9 * s - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    p.end();
    return img;
}

} // namespace

void voiceArtwork()
{
    save(speaker(54, 3), QStringLiteral("guangchang_ic_yuyin.png"));
    QList<QImage> frames;
    for (int waves = 0; waves <= 3; ++waves)
        frames.append(speaker(54, waves));
    saveBytes(gif(frames, 25), QStringLiteral("yuyin_ic_bofangzhong.gif"));

    QImage close = canvas(24, 24);
    {
        QPainter p;
        begin(p, close);
        cross(p, QRectF(7, 7, 10, 10), Qt::white, 1.8);
        p.end();
    }
    save(close, QStringLiteral("guanbi.png"));

    QImage tick = canvas(13, 13);
    {
        QPainter p;
        begin(p, tick);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::blue);
        p.drawRoundedRect(QRectF(0, 0, 13, 13), 2, 2);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(3, 6.8), QPointF(5.6, 9.2), QPointF(10, 4) }));
        p.end();
    }
    save(tick, QStringLiteral("ic_xuanzhong_gou.png"));
}

} // namespace art
