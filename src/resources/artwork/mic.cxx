// The pictures of the channel's mic order: the anchor-level mark of the
// add-anchor popup's level pill.
#include "Artwork.hxx"

namespace art {

void micArtwork()
{
    { // anchor level: a white microphone head on a clear ground
        QImage img = canvas(18, 18);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(6, 1, 6, 10), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1.6));
        p.drawArc(QRectF(3.5, 4, 11, 10), 180 * 16, 180 * 16);
        p.drawLine(QPointF(9, 14), QPointF(9, 17));
        p.end();
        save(img, "liveLevel.png");
    }
}

} // namespace art
