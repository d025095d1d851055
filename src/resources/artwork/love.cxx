// The love-letter card: the frame around the receiver's and the sender's
// head pictures.
#include "Artwork.hxx"

namespace art {

namespace {

// A pink ring with a small heart at its foot; the head shows through the middle.
QImage headFrame()
{
    QImage img = canvas(30, 30);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0xE8, 0x5A, 0x84), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, 27, 27));
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
    p.drawEllipse(QRectF(3, 3, 24, 24));
    heart(p, QRectF(11, 21, 8, 8), QColor(0xD9, 0x1E, 0x52));
    p.end();
    return img;
}

} // namespace

void loveArtwork()
{
    save(headFrame(), QStringLiteral("gift/gift/loveLettLogoFrame.png"));
}

} // namespace art
