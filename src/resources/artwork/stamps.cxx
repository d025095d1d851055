// The pictures of the room's stamp overlay and souvenir card: the overlay's
// badge, the card's background, its go-look button, the two ribbons beside
// the date and the heart strip under the words; the world's head stamps.
#include "Artwork.hxx"

#include <QLinearGradient>

namespace art {

namespace {

using namespace palette;

QImage ribbon(int w, int h, bool pointLeft)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(pointLeft ? 1 : 0, QColor(255, 255, 255, 230));
    fill.setColorAt(pointLeft ? 0 : 1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, h / 2.0 - 1, w, 2), 1, 1);
    const qreal x = pointLeft ? w - h : 0;
    heart(p, QRectF(x, 0, h, h), rose.lighter(120));
    p.end();
    return img;
}

} // namespace

void stampArtwork()
{
    { // the stamp overlay's badge: a gold seal with a star
        QImage img = canvas(37, 26);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(gold.darker(150), 1.2));
        QLinearGradient fill(0, 0, 0, 26);
        fill.setColorAt(0, gold.lighter(115));
        fill.setColorAt(1, red);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.6, 0.6, 35.8, 24.8), 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(star(QPointF(18.5, 13), 8, 3.6));
        p.end();
        save(img, QStringLiteral("brand.png"));
    }
    { // the souvenir card's background: a rose card with a soft frame and hearts
        QImage img = canvas(310, 175);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 0, 175);
        fill.setColorAt(0, QColor(0xFF, 0x9A, 0xB8));
        fill.setColorAt(1, QColor(0xE0, 0x3E, 0x6E));
        p.setPen(QPen(QColor(255, 236, 200), 2));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1, 1, 308, 173), 16, 16);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(7, 7, 296, 161), 12, 12);
        heart(p, QRectF(16, 140, 18, 16), QColor(255, 255, 255, 140));
        heart(p, QRectF(276, 18, 18, 16), QColor(255, 255, 255, 140));
        heart(p, QRectF(142, 60, 26, 24), QColor(255, 255, 255, 200));
        p.end();
        save(img, QStringLiteral("Activity/Activity/diaryValentine/cardBg.png"));
    }
    { // the go-look button
        QImage img
            = roundedPlate(132, 41, 19, QColor(0xFF, 0xD8, 0x6A), QColor(0xFF, 0x8A, 0x3C), QColor(255, 255, 255, 200));
        QPainter p;
        begin(p, img);
        text(p, QRectF(0, 0, 132, 41), QStringLiteral("去看看"), font(16), QColor(0x6E, 0x01, 0x01));
        p.end();
        save(img, QStringLiteral("Activity/Activity/diaryValentine/goLook.png"));
    }
    save(ribbon(73, 10, false), QStringLiteral("Activity/Activity/diaryValentine/left.png"));
    save(ribbon(73, 10, true), QStringLiteral("Activity/Activity/diaryValentine/right.png"));
    { // the heart strip under the two words
        QImage img = canvas(181, 23);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 181, 0);
        fill.setColorAt(0, QColor(255, 255, 255, 0));
        fill.setColorAt(0.5, QColor(255, 255, 255, 90));
        fill.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0, 2, 181, 19), 9, 9);
        heart(p, QRectF(81, 2, 20, 18), rose);
        p.end();
        save(img, QStringLiteral("Activity/Activity/diaryValentine/cartHeart.png"));
    }
    // The world's head stamps (worn over a head image), one per fun stamp:
    // a round badge in the stamp's own colour with a star.
    const QColor stampColours[] = { red, gold, rose, violet };
    for (int i = 0; i < 4; ++i) {
        QImage img = canvas(48, 48);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 0, 48);
        fill.setColorAt(0, stampColours[i].lighter(130));
        fill.setColorAt(1, stampColours[i].darker(120));
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(fill);
        p.drawEllipse(QRectF(2, 2, 44, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(star(QPointF(24, 24), 14, 6));
        p.end();
        saveWorld(img, QStringLiteral("app/images/activity/headStamp/%1.png").arg(1000 + i));
    }
}

} // namespace art
