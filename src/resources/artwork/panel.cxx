// The live-room window's pictures: title-row service buttons and the
// maximise button, the anchor card's badges (fans, nobles, guards, the
// big-spender fire and its plate), the anchor mic order's icon, the bottom
// bar's speed-test, feedback and settings icons, and the camera area's
// backdrops (no picture yet, no anchor on air, the badge plate).
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

using namespace palette;

QImage roundIcon(int size, const QColor& fill)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.end();
    return img;
}

QImage backdrop(int w, int h, const QColor& top, const QColor& bottom)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(img.rect(), fill);
    return img;
}

} // namespace

void panelArtwork()
{
    { // maximise button of the dark panels
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(Qt::white, 1.6));
        p.drawRect(QRectF(7, 7, 10, 10));
        p.end();
        save(img, "panel_max.png");
    }
    { // membership service: a crowned bubble
        QImage img = roundIcon(24, gold);
        QPainter p;
        begin(p, img);
        QPainterPath crown;
        crown.moveTo(6, 16);
        crown.lineTo(6, 9);
        crown.lineTo(9, 12);
        crown.lineTo(12, 7);
        crown.lineTo(15, 12);
        crown.lineTo(18, 9);
        crown.lineTo(18, 16);
        crown.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(crown);
        p.end();
        save(img, "Chat/FriendChat/ico_vip_service.png");
    }
    { // customer service: a headset
        QImage img = roundIcon(24, blue);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(6, 6, 12, 12), 0, 180 * 16);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(5, 11, 3, 5), 1, 1);
        p.drawRoundedRect(QRectF(16, 11, 3, 5), 1, 1);
        p.end();
        save(img, "Chat/FriendChat/ico_kf.png");
    }
    { // location pin of the title row
        QImage img = canvas(12, 14);
        QPainter p;
        begin(p, img);
        QPainterPath pin;
        pin.moveTo(6, 13.5);
        pin.cubicTo(1, 8, 1, 5, 1, 5);
        pin.arcTo(QRectF(1, 0.5, 10, 10), 180, -180);
        pin.cubicTo(11, 5, 11, 8, 6, 13.5);
        p.setPen(Qt::NoPen);
        p.setBrush(mint);
        p.drawPath(pin);
        p.setBrush(night);
        p.drawEllipse(QPointF(6, 5.5), 2, 2);
        p.end();
        save(img, "newMainPanel/mainpanel/ico_location.png");
    }
    { // potential users: a small sparkle
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(star(QPointF(7, 7), 6.5, 2.5, 4));
        p.end();
        save(img, "ic_qlyh_icon.png");
    }
    { // fans club plate
        QImage img = canvas(28, 22);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(rose);
        p.drawRoundedRect(QRectF(0, 2, 28, 18), 9, 9);
        heart(p, QRectF(4, 6, 10, 10), Qt::white);
        text(p, QRectF(13, 2, 15, 18), QStringLiteral("粉"), font(10), Qt::white);
        p.end();
        save(img, "newPanle/icon_fs.png");
    }
    { // nobles: a crown
        QImage img = canvas(22, 22);
        QPainter p;
        begin(p, img);
        QPainterPath crown;
        crown.moveTo(3, 17);
        crown.lineTo(3, 7);
        crown.lineTo(7.5, 11);
        crown.lineTo(11, 4);
        crown.lineTo(14.5, 11);
        crown.lineTo(19, 7);
        crown.lineTo(19, 17);
        crown.closeSubpath();
        p.setPen(QPen(gold.darker(130), 1));
        p.setBrush(gold);
        p.drawPath(crown);
        p.end();
        save(img, "gz.png");
    }
    { // guards: a shielded heart
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        QPainterPath shield;
        shield.moveTo(12, 2);
        shield.lineTo(21, 5);
        shield.cubicTo(21, 14, 17, 19, 12, 22);
        shield.cubicTo(7, 19, 3, 14, 3, 5);
        shield.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(violet);
        p.drawPath(shield);
        heart(p, QRectF(7, 7, 10, 9), rose);
        p.end();
        save(img, "live_ic_love1.png");
    }
    { // big spenders: a flame
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        QPainterPath flame;
        flame.moveTo(12, 2);
        flame.cubicTo(18, 8, 20, 13, 18, 17);
        flame.cubicTo(16, 22, 8, 22, 6, 17);
        flame.cubicTo(4, 13, 7, 10, 9, 8);
        flame.cubicTo(9, 11, 10, 12, 11, 12);
        flame.cubicTo(11, 8, 11, 5, 12, 2);
        QLinearGradient fill(0, 2, 0, 22);
        fill.setColorAt(0, gold);
        fill.setColorAt(1, red);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(flame);
        p.end();
        save(img, "fire.png");
    }
    { // plate behind the day's big-spender text; it stays a plate to its
      // right end, where the amount ends
        QImage img = canvas(120, 20);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 120, 0);
        fill.setColorAt(0, QColor(255, 84, 57, 210));
        fill.setColorAt(1, QColor(255, 120, 70, 150));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0, 0, 120, 20), 10, 10);
        p.end();
        save(img, "live_haoke_bg.png");
    }
    { // anchor mic order: three bars
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(mint);
        p.drawRoundedRect(QRectF(1, 8, 3, 5), 1, 1);
        p.drawRoundedRect(QRectF(5.5, 4, 3, 9), 1, 1);
        p.drawRoundedRect(QRectF(10, 1, 3, 12), 1, 1);
        p.end();
        save(img, "liveList.png");
    }
    { // speed test: a gauge
        QImage img = canvas(22, 22);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(3, 4, 16, 16), -20 * 16, 220 * 16);
        p.setPen(QPen(mint, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 12), QPointF(15, 7));
        p.end();
        save(img, "ic_cs.png");
    }
    { // feedback: a speech bubble with an exclamation mark
        QImage img = canvas(22, 22);
        QPainter p;
        begin(p, img);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(3, 3, 16, 12), 3, 3);
        bubble.moveTo(7, 15);
        bubble.lineTo(7, 19);
        bubble.lineTo(11, 15);
        p.setPen(QPen(Qt::white, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bubble);
        p.drawLine(QPointF(11, 6), QPointF(11, 10));
        p.drawPoint(QPointF(11, 12.5));
        p.end();
        save(img, "zbd_ic_wtfk.png");
    }
    { // settings: a cog
        QImage img = canvas(22, 22);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(star(QPointF(11, 11), 9.5, 7, 8));
        p.setBrush(Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(QPointF(11, 11), 3.2, 3.2);
        p.end();
        save(img, "live_ic_setting.png");
    }
    { // camera area while no picture arrives, and behind the summary of an
      // ended live: the summary is see-through and lies over the area's
      // middle, so the backdrop carries nothing there that would show
      // through its texts
        save(backdrop(640, 360, QColor(0x14, 0x12, 0x2A), QColor(0x0D, 0x0C, 0x1A)), "bg_end@2x.png");
    }
    { // camera area while the room has no anchor on air
        QImage img = backdrop(640, 360, QColor(0x2A, 0x1C, 0x55), QColor(0x0D, 0x0C, 0x1A));
        QPainter p;
        begin(p, img);
        QRadialGradient glow(QPointF(320, 150), 220);
        glow.setColorAt(0, QColor(93, 62, 255, 90));
        glow.setColorAt(1, Qt::transparent);
        p.fillRect(img.rect(), glow);
        p.end();
        save(img, "sp_bg.png");
    }
    { // plate of the badge at the top of the camera area
        QImage img = canvas(84, 28);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRoundedRect(QRectF(0, 0, 84, 28), 14, 14);
        p.end();
        save(img, "splm_bg.png");
    }
    { // the follow button's icon: a white heart
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        heart(p, QRectF(1, 2, 12, 11), Qt::white);
        p.end();
        save(img, "gz_ic.png");
    }
}

} // namespace art
