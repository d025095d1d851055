// The room red packets' dialogs: the closed envelope, its open buttons and
// speech bubble, the award cards and the result cards of both skins, their
// close marks, rows and the small diamond.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

using namespace palette;

const QColor envelopeTop(0xF2, 0x3B, 0x2E);
const QColor envelopeBottom(0xC4, 0x16, 0x1C);
const QColor flapRed(0xD9, 0x24, 0x22);
const QColor tigerTop(0xFF, 0x6A, 0x1A);
const QColor tigerBottom(0xD2, 0x2A, 0x10);
const QColor cream(0xFF, 0xF6, 0xE6);
const QColor coinGold(0xFF, 0xD8, 0x5C);
const QColor coinEdge(0xE8, 0x9B, 0x1E);

// A red envelope: a rounded card with a curved flap over its top part,
// the flap's lower edge at flapDepth.
QImage envelope(
    int w, int h, qreal flapDepth, const QColor& top, const QColor& bottom, const QColor& flap, bool stripes)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(coinGold, 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 16, 16);
    QPainterPath flapPath;
    flapPath.moveTo(2, 16);
    flapPath.quadTo(2, 2, 16, 2);
    flapPath.lineTo(w - 16, 2);
    flapPath.quadTo(w - 2, 2, w - 2, 16);
    flapPath.lineTo(w - 2, flapDepth - 40);
    flapPath.quadTo(w / 2.0, flapDepth + 30, 2, flapDepth - 40);
    flapPath.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(flap);
    p.drawPath(flapPath);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0x8A, 160), 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath edge;
    edge.moveTo(2, flapDepth - 40);
    edge.quadTo(w / 2.0, flapDepth + 30, w - 2, flapDepth - 40);
    p.drawPath(edge);
    if (stripes) {
        // Dark stripes along both sides.
        p.setPen(QPen(QColor(0x5A, 0x12, 0x08, 150), 4, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i) {
            const qreal y = flapDepth + 20 + i * 34;
            p.drawLine(QPointF(10, y), QPointF(30, y - 8));
            p.drawLine(QPointF(w - 10, y), QPointF(w - 30, y - 8));
        }
    }
    // Small golden sparkles on the lower part.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD8, 0x5C, 120));
    for (int i = 0; i < 6; ++i) {
        p.drawPath(star(QPointF(24 + i * (w - 48) / 5.0, h - 22 - (i % 2) * 12), 4, 1.6, 4));
    }
    p.end();
    return img;
}

// A round gold coin with a word on it; greyed when the packet is all gone.
QImage coin(int size, const QString& word, bool gone)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    QRadialGradient fill(size * 0.4, size * 0.35, size * 0.6);
    fill.setColorAt(0, QColor(0xFF, 0xF1, 0xB0));
    fill.setColorAt(1, coinGold);
    p.setPen(QPen(coinEdge, 3));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, size - 5, size - 5));
    p.setPen(QPen(QColor(0xE8, 0x9B, 0x1E, 140), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 8, size - 16, size - 16));
    const int px = word.size() > 1 ? size / 4 : size * 2 / 5;
    text(p, QRectF(0, 0, size, size), word, font(px), QColor(0x9A, 0x1A, 0x0C));
    p.end();
    return gone ? greyed(img) : img;
}

QImage closeRing(int size, const QColor& ring, const QColor& mark)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(ring, 1.5));
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    cross(p, QRectF(size * 0.32, size * 0.32, size * 0.36, size * 0.36), mark, 1.8);
    p.end();
    return img;
}

QImage speechBubble()
{
    QImage img = canvas(201, 37);
    QPainter p;
    begin(p, img);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1, 5, 199, 31), 15, 15);
    QPainterPath tip;
    tip.moveTo(94, 6);
    tip.lineTo(100.5, 0.5);
    tip.lineTo(107, 6);
    tip.closeSubpath();
    p.setPen(QPen(coinEdge, 1));
    p.setBrush(QColor(0xFF, 0xF0, 0xC4));
    p.drawPath(bubble.united(tip));
    p.end();
    return img;
}

// A cream card with a peach header fading down and a golden rim; dark texts
// stand on it.
QImage card(int w, int h, int headerHeight, int radius)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(1, 1, w - 2, h - 2), radius, radius);
    QLinearGradient fill(0, 0, 0, headerHeight);
    fill.setColorAt(0, QColor(0xFF, 0xDC, 0xB8));
    fill.setColorAt(1, cream);
    p.setPen(QPen(coinGold, 2));
    p.setBrush(fill);
    p.drawPath(outline);
    p.setPen(QPen(QColor(0xF2, 0x3B, 0x2E, 90), 1, Qt::DashLine));
    p.drawLine(QPointF(14, headerHeight), QPointF(w - 14, headerHeight));
    p.end();
    return img;
}

// The second skin's pages: a cream head part over a red lower part that
// white texts stand on.
QImage splitCard(int w, int h, int split, const QRectF& darkPill)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 18, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(cream);
    p.drawPath(outline);
    p.setClipPath(outline);
    QPainterPath lower;
    lower.moveTo(0, split);
    lower.quadTo(w / 2.0, split - 36, w, split);
    lower.lineTo(w, h);
    lower.lineTo(0, h);
    lower.closeSubpath();
    QLinearGradient fill(0, split - 36, 0, h);
    fill.setColorAt(0, tigerTop);
    fill.setColorAt(1, tigerBottom);
    p.setBrush(fill);
    p.drawPath(lower);
    if (!darkPill.isEmpty()) {
        p.setBrush(QColor(0xB8, 0x2A, 0x10));
        p.drawRoundedRect(darkPill, darkPill.height() / 2, darkPill.height() / 2);
    }
    p.setClipping(false);
    p.setPen(QPen(coinGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD8, 0x5C, 140));
    for (int i = 0; i < 5; ++i) {
        p.drawPath(star(QPointF(30 + i * (w - 60) / 4.0, h - 20 - (i % 2) * 10), 4, 1.6, 4));
    }
    p.end();
    return img;
}

// "恭喜您获得" between two short rules.
QImage congratulation()
{
    QImage img = canvas(187, 16);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0xE8, 0x5A, 0x1E), 1));
    p.drawLine(QPointF(8, 8), QPointF(48, 8));
    p.drawLine(QPointF(139, 8), QPointF(179, 8));
    text(p, QRectF(50, 0, 87, 16), QStringLiteral("恭喜您获得"), font(13), QColor(0xE8, 0x3A, 0x10));
    p.end();
    return img;
}

// A golden ribbon for the blessing and the thanks button.
QImage ribbon()
{
    QImage img = canvas(270, 51);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 270, 0);
    fill.setColorAt(0, QColor(0xB8, 0x1C, 0x10));
    fill.setColorAt(0.5, QColor(0xE0, 0x3A, 0x18));
    fill.setColorAt(1, QColor(0xB8, 0x1C, 0x10));
    p.setPen(QPen(coinGold, 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(12, 8, 246, 35), 17.5, 17.5);
    p.end();
    return img;
}

// The lower edge of the first result card, laid over the end of the list.
QImage resultFoot()
{
    QImage img = canvas(314, 95);
    QPainter p;
    begin(p, img);
    QPainterPath foot;
    foot.moveTo(1, 30);
    foot.quadTo(157, 62, 313, 30);
    foot.lineTo(313, 80);
    foot.quadTo(313, 94, 299, 94);
    foot.lineTo(15, 94);
    foot.quadTo(1, 94, 1, 80);
    foot.closeSubpath();
    QLinearGradient fill(0, 30, 0, 95);
    fill.setColorAt(0, envelopeTop);
    fill.setColorAt(1, envelopeBottom);
    p.setPen(QPen(coinGold, 2));
    p.setBrush(fill);
    p.drawPath(foot);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD8, 0x5C, 160));
    p.drawPath(star(QPointF(157, 70), 9, 3.5));
    p.end();
    return img;
}

QImage rowPlate()
{
    QImage img = canvas(278, 48);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0xFF, 0xD8, 0x5C, 110), 1));
    p.setBrush(QColor(0x8E, 0x12, 0x10, 170));
    p.drawRoundedRect(QRectF(0.5, 0.5, 277, 47), 10, 10);
    p.end();
    return img;
}

QImage smallDiamond()
{
    QImage img = canvas(26, 24);
    QPainter p;
    begin(p, img);
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(19, 3);
    path.lineTo(24, 9);
    path.lineTo(13, 22);
    path.lineTo(2, 9);
    path.closeSubpath();
    QLinearGradient fill(0, 3, 0, 22);
    fill.setColorAt(0, QColor(0xFF, 0xF6, 0xB0));
    fill.setColorAt(1, coinGold);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 200), 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(2, 9), QPointF(24, 9));
    p.end();
    return img;
}

} // namespace

void redPacketArtwork()
{
    // First skin: the closed envelope and its award page.
    save(envelope(302, 331, 170, envelopeTop, envelopeBottom, flapRed, false), "Activity/Activity/bonus_bg.png");
    save(speechBubble(), "Activity/Activity/bonus_bubble.png");
    save(coin(78, QStringLiteral("关注"), false), "Activity/Activity/bonus_button_1.png");
    save(coin(78, QStringLiteral("開"), false), "Activity/Activity/bonus_button_2.png");
    save(coin(78, QStringLiteral("開"), true), "Activity/Activity/bonus_button_3.png");
    save(closeRing(24, Qt::white, Qt::white), "Activity/Activity/pk_box_close.png");
    save(card(246, 342, 70, 14), "Activity/Activity/bonus_bg1.png");
    save(congratulation(), "Activity/Activity/gxnhd.png");
    save(closeRing(20, QColor(0xFF, 0xE0, 0x8A), Qt::white), "Activity/Activity/icon_gb2.png");
    // First skin's result card and the foot over its list.
    save(card(314, 443, 104, 16), "Activity/Activity/bonus_result_bg1.png");
    save(resultFoot(), "Activity/Activity/bonus_result_bg2.png");

    // Second skin.
    save(envelope(271, 422, 250, tigerTop, tigerBottom, QColor(0xE8, 0x48, 0x14), true),
        "Activity/Activity/bonus/bg1.png");
    save(coin(71, QStringLiteral("抢"), false), "Activity/Activity/bonus/grab.png");
    save(coin(71, QStringLiteral("关注抢"), false), "Activity/Activity/bonus/concernAndGet.png");
    save(coin(71, QStringLiteral("抢光"), true), "Activity/Activity/bonus/sorry.png");
    save(closeRing(27, coinGold, Qt::white), "Activity/Activity/bonus/close.png");
    save(ribbon(), "Activity/Activity/bonus/thxBg.png");
    {
        // The award page: the card ends above the close mark; the sender's
        // name has a dark plate of its own.
        QImage page = canvas(324, 489);
        QPainter p;
        begin(p, page);
        p.drawImage(QPointF(22, 80), splitCard(280, 355, 140, QRectF(98, 76, 142, 22)));
        p.end();
        save(page, "Activity/Activity/bonus/bg2.png");
    }
    {
        // The result page: the head part for the sender, the red part for the list.
        QImage page = canvas(324, 489);
        QPainter p;
        begin(p, page);
        p.drawImage(QPointF(10, 50), splitCard(304, 425, 160, QRectF()));
        p.end();
        save(page, "Activity/Activity/bonus/bg3.png");
    }
    save(rowPlate(), "Activity/Activity/bonus/itemBg.png");
    save(smallDiamond(), "gift/gift/ic_diamond.png");
}

} // namespace art
