// The rain result cards (a red-envelope rain's winners, an activity rain's
// reward skin) and the annual-gala box popups: the prize pictures, the band
// over the card, and the world's prize, ticket and skin pictures.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

using namespace palette;

const QColor envelope(0xE8, 0x3A, 0x3A);
const QColor envelopeDark(0xA8, 0x12, 0x2A);

// A golden horn pointing up-right with a ribbon, within the top 84 pixels.
QImage annualHorn()
{
    QImage img = canvas(304, 120);
    QPainter p;
    begin(p, img);
    QRadialGradient glow(152, 46, 46);
    glow.setColorAt(0, QColor(0xFF, 0xE8, 0x9A, 200));
    glow.setColorAt(1, QColor(0xFF, 0xE8, 0x9A, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(152, 46), 46, 40);
    QPainterPath horn;
    horn.moveTo(118, 62);
    horn.lineTo(132, 62);
    horn.lineTo(176, 24);
    horn.lineTo(184, 70);
    horn.lineTo(138, 74);
    horn.lineTo(118, 74);
    horn.closeSubpath();
    QLinearGradient metal(118, 20, 184, 76);
    metal.setColorAt(0, gold.lighter(125));
    metal.setColorAt(1, QColor(0xD8, 0x7A, 0x1C));
    p.fillPath(horn, metal);
    p.setBrush(QColor(0xFF, 0xF4, 0xC8));
    p.drawEllipse(QRectF(172, 22, 14, 50));
    p.setBrush(red);
    p.drawRoundedRect(QRectF(124, 74, 10, 8), 2, 2);
    p.fillPath(star(QPointF(104, 34), 8, 3.5), gold);
    p.fillPath(star(QPointF(200, 18), 6, 2.5), gold);
    p.end();
    return img;
}

// A golden arrow climbing through a cloud, within the top 84 pixels.
QImage annualArrow()
{
    QImage img = canvas(304, 120);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QRectF(110, 52, 40, 26));
    p.drawEllipse(QRectF(134, 44, 44, 32));
    p.drawEllipse(QRectF(160, 54, 36, 24));
    QLinearGradient metal(120, 70, 190, 10);
    metal.setColorAt(0, QColor(0xD8, 0x7A, 0x1C));
    metal.setColorAt(1, gold.lighter(120));
    p.setPen(QPen(QBrush(metal), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(130, 66), QPointF(182, 16));
    QPainterPath head;
    head.moveTo(192, 6);
    head.lineTo(172, 14);
    head.lineTo(184, 26);
    head.closeSubpath();
    p.fillPath(head, red);
    p.setPen(Qt::NoPen);
    p.fillPath(star(QPointF(100, 28), 7, 3), gold);
    p.fillPath(star(QPointF(212, 44), 6, 2.5), gold);
    p.end();
    return img;
}

// The band over the top of the gala cards: a golden arch with ribbons at the
// sides; the middle stays clear for the title under it.
QImage annualBand()
{
    QImage img = canvas(304, 65);
    QPainter p;
    begin(p, img);
    QLinearGradient arch(0, 0, 304, 0);
    arch.setColorAt(0, QColor(0xFA, 0xAD, 0x2B));
    arch.setColorAt(0.5, QColor(0xFF, 0xDC, 0x3C));
    arch.setColorAt(1, QColor(0xFA, 0xAD, 0x2B));
    p.setPen(QPen(QBrush(arch), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(24, 4, 256, 40), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    for (int side = 0; side < 2; ++side) {
        const qreal x = side == 0 ? 6 : 252;
        QPainterPath ribbon;
        ribbon.moveTo(x, 14);
        ribbon.lineTo(x + 46, 14);
        ribbon.lineTo(x + 46, 34);
        ribbon.lineTo(x, 34);
        ribbon.lineTo(x + (side == 0 ? 8 : 38), 24);
        ribbon.closeSubpath();
        p.fillPath(ribbon, QColor(0xFF, 0x6A, 0x3C));
        p.fillPath(star(QPointF(x + 23, 24), 6, 2.5), QColor(0xFF, 0xF4, 0xC8));
    }
    p.end();
    return img;
}

// The red-envelope result card: an envelope with the title, a round place
// for the prize, a dark panel for the list, a close mark and a button.
QImage envelopeCard(const QString& title, const QString& buttonText)
{
    QImage img = canvas(319, 493);
    QPainter p;
    begin(p, img);
    QLinearGradient body(0, 100, 0, 470);
    body.setColorAt(0, envelope);
    body.setColorAt(1, envelopeDark);
    p.setPen(QPen(gold, 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(20, 100, 279, 370), 18, 18);
    QPainterPath flap;
    flap.moveTo(20, 118);
    flap.quadTo(159.5, 190, 299, 118);
    flap.lineTo(299, 114);
    flap.quadTo(159.5, 100, 20, 114);
    flap.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(flap, QColor(0xFF, 0x7A, 0x5A));
    // The title on a gold plate over the card's top edge.
    QLinearGradient plateFill(0, 60, 0, 104);
    plateFill.setColorAt(0, gold.lighter(115));
    plateFill.setColorAt(1, QColor(0xE8, 0x9A, 0x2C));
    p.setBrush(plateFill);
    p.drawRoundedRect(QRectF(54, 64, 211, 40), 20, 20);
    text(p, QRectF(54, 64, 211, 40), title, font(17), envelopeDark);
    // The prize's place.
    p.setBrush(QColor(0xFF, 0xE8, 0x9A));
    p.drawEllipse(QRectF(133, 130, 52, 52));
    // The close mark at the top right of the envelope.
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QRectF(258, 122, 22, 22));
    cross(p, QRectF(264, 128, 10, 10), Qt::white, 2);
    // The list's panel.
    p.setBrush(QColor(0x6A, 0x0A, 0x1E, 150));
    p.drawRoundedRect(QRectF(44, 212, 230, 180), 10, 10);
    // The button.
    p.setBrush(plateFill);
    p.drawRoundedRect(QRectF(100, 393, 118, 36), 18, 18);
    text(p, QRectF(100, 393, 118, 36), buttonText, font(15), envelopeDark);
    p.end();
    return img;
}

// The activity rain's reward skin: a violet card with a title, the prize's
// place, the list's panel and room for the button.
QImage rewardBackground()
{
    QImage img = canvas(319, 527);
    QPainter p;
    begin(p, img);
    QLinearGradient body(0, 60, 0, 500);
    body.setColorAt(0, QColor(0x7A, 0x4C, 0xFF));
    body.setColorAt(1, QColor(0x3A, 0x1E, 0x8C));
    p.setPen(QPen(gold, 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(22, 60, 275, 450), 18, 18);
    p.setPen(Qt::NoPen);
    QLinearGradient plateFill(0, 40, 0, 84);
    plateFill.setColorAt(0, gold.lighter(115));
    plateFill.setColorAt(1, QColor(0xE8, 0x9A, 0x2C));
    p.setBrush(plateFill);
    p.drawRoundedRect(QRectF(64, 38, 191, 40), 20, 20);
    text(p, QRectF(64, 38, 191, 40), QStringLiteral("恭喜抢到"), font(18), night);
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawEllipse(QRectF(130, 130, 60, 60));
    p.setBrush(QColor(0x1B, 0x14, 0x3A, 120));
    p.drawRoundedRect(QRectF(44, 220, 230, 188), 10, 10);
    p.end();
    return img;
}

// A pill button of the reward skin with its text.
QImage rewardButton()
{
    QImage img = canvas(110, 32);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 110, 0);
    fill.setColorAt(0, QColor(0xFF, 0xD5, 0x78));
    fill.setColorAt(1, QColor(0xFF, 0xA7, 0x04));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 110, 32), 16, 16);
    text(p, QRectF(0, 0, 110, 32), QStringLiteral("谢谢老板"), font(14), QColor(0xBA, 0x29, 0x12));
    p.end();
    return img;
}

QImage closeMark(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 80));
    p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    cross(p, QRectF(w * 0.3, h * 0.3, w * 0.4, h * 0.4), Qt::white, 2);
    p.end();
    return img;
}

// A ticket of the gala: a notched stub in the kind's colour with its mark.
QImage ticket(const QColor& tone, const QString& mark)
{
    QImage img = canvas(40, 40);
    QPainter p;
    begin(p, img);
    QPainterPath stub;
    stub.addRoundedRect(QRectF(2, 8, 36, 24), 4, 4);
    QPainterPath notches;
    notches.addEllipse(QPointF(2, 20), 4, 4);
    notches.addEllipse(QPointF(38, 20), 4, 4);
    QLinearGradient fill(0, 8, 0, 32);
    fill.setColorAt(0, tone.lighter(130));
    fill.setColorAt(1, tone);
    p.fillPath(stub.subtracted(notches), fill);
    p.setPen(QPen(QColor(255, 255, 255, 180), 1, Qt::DashLine));
    p.drawLine(QPointF(12, 10), QPointF(12, 30));
    text(p, QRectF(12, 8, 26, 24), mark, font(13), Qt::white);
    p.end();
    return img;
}

// A round sweet in a wrapper, the red-envelope rain's prize.
QImage candy()
{
    QImage img = canvas(80, 80);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x9A, 0xC8));
    QPainterPath left;
    left.moveTo(24, 40);
    left.lineTo(4, 26);
    left.lineTo(4, 54);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(56, 40);
    right.lineTo(76, 26);
    right.lineTo(76, 54);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    QRadialGradient ball(36, 34, 22);
    ball.setColorAt(0, QColor(0xFF, 0xD6, 0xE8));
    ball.setColorAt(1, rose);
    p.setBrush(ball);
    p.drawEllipse(QPointF(40, 40), 20, 20);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(28, 28, 24, 24), 60 * 16, 90 * 16);
    p.end();
    return img;
}

// The activity rain's prize: a star box.
QImage starBox()
{
    QImage img = canvas(48, 48);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(magenta);
    p.drawRoundedRect(QRectF(8, 18, 32, 24), 4, 4);
    p.setBrush(violet);
    p.drawRect(QRectF(6, 14, 36, 8));
    p.setBrush(gold);
    p.drawRect(QRectF(21, 14, 6, 28));
    p.fillPath(star(QPointF(24, 9), 8, 3.5), gold);
    p.end();
    return img;
}

} // namespace

void rainArtwork()
{
    save(annualHorn(), QStringLiteral("Activity/Activity/annual_gift_1.png"));
    save(annualArrow(), QStringLiteral("Activity/Activity/annual_gift_2.png"));
    save(annualBand(), QStringLiteral("Activity/Activity/annual_result_bg1.png"));
    const QImage resultCard = envelopeCard(QStringLiteral("红包雨结果"), QStringLiteral("知道了"));
    save(resultCard, QStringLiteral("snow/snowRain/noThinks.png"));
    save(resultCard, QStringLiteral("snowRain/snowRain/noThinks.png"));
    save(envelopeCard(QStringLiteral("本房间赢得红包雨"), QStringLiteral("分享喜悦")),
        QStringLiteral("snow/snowRain/show_bx.png"));

    saveWorld(candy(), QStringLiteral("rn/images/lq/activity/award/candy_gift.png"));
    saveWorld(starBox(), QStringLiteral("pc/activityRainSkin/award_star.png"));
    saveWorld(rewardBackground(), QStringLiteral("pc/activityRainSkin/rain_success.png"));
    saveWorld(rewardButton(), QStringLiteral("pc/activityRainSkin/rain_button.png"));
    saveWorld(closeMark(21, 20), QStringLiteral("pc/activityRainSkin/rain_close.png"));
    saveWorld(ticket(QColor(0xFF, 0x6A, 0x3C), QStringLiteral("角")), QStringLiteral("pc/image/annual_ticket_1.png"));
    saveWorld(ticket(violet, QStringLiteral("箭")), QStringLiteral("pc/image/annual_ticket_2.png"));
    saveWorld(ticket(blue, QStringLiteral("票")), QStringLiteral("pc/image/annual_ticket_3.png"));
}

} // namespace art
