// Activity results and rain popups of the live room (the annual-event result
// window, the missed red-envelope rain card), and the world's pictures that
// the room's activity notices, award banners and rains name.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

using namespace palette;

// Paints the pictures of the live room's activity results and rains and stores each under its
// fixed name. noticesArtwork drives it all: it calls the painting helpers with sizes, colours and
// texts and passes the results to save for the client's own pictures or to saveWorld for the
// world's. The larger windows are built in two steps, first a gold-edged plate, then a second
// painter opened on that image for the details. The helpers share only the palette's colours, so
// each picture can be changed without touching the others.
QImage plate(int w, int h, const QColor& top, const QColor& bottom)
{
    return roundedPlate(w, h, 14, top, bottom, gold, 2, 1);
}

// The result window's background: a night plate with a title band, a close
// mark at the top right and a confirm button at the bottom.
QImage annualBackground()
{
    QImage img = plate(430, 520, QColor(0x3A, 0x22, 0x7A), night);
    QPainter p;
    begin(p, img);
    // The gradient is fixed to the picture's coordinates, y 30 to 100, not to the shape it fills.
    // The title band at y 36 to 88 shows the change from gold to orange, while the confirm button,
    // filled with the same brush at y 446, lies past the end and comes out in plain orange.
    QLinearGradient band(0, 30, 0, 100);
    band.setColorAt(0, gold.lighter(110));
    band.setColorAt(1, QColor(0xE0, 0x8A, 0x2C));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(60, 36, 310, 52), 26, 26);
    text(p, QRectF(60, 36, 310, 52), QStringLiteral("活动结果"), font(24), night);
    p.setBrush(QColor(255, 255, 255, 40));
    // The circle and the cross share the centre (401.5, 45.5), so both rectangles must move
    // together.
    p.drawEllipse(QRectF(385, 29, 33, 33));
    cross(p, QRectF(394, 38, 15, 15), Qt::white, 3);
    p.setBrush(band);
    // The button exists only as paint. Whatever reacts to the click has to lie over this same
    // rectangle, so moving it here calls for moving that too.
    p.drawRoundedRect(QRectF(157, 446, 121, 41), 20, 20);
    text(p, QRectF(157, 446, 121, 41), QStringLiteral("确定"), font(18), night);
    p.end();
    return img;
}

// The frame around a winner's avatar: a laurel ring in the rank's metal.
QImage headFrame(const QColor& metal, bool round)
{
    QImage img = canvas(180, 210);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(metal, 8));
    p.setBrush(Qt::NoBrush);
    // With no brush set, the ring stays open for the avatar. The 8 px pen lies half inside the
    // outline, which leaves an opening of 104 px in the round frame and 96 x 104 px in the square
    // one.
    if (round) {
        p.drawEllipse(QRectF(34, 44, 112, 112));
    } else {
        p.drawRoundedRect(QRectF(38, 48, 104, 112), 10, 10);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    // The leaves climb in steps of 20 px from y 150 to y 50 and lean inwards by 2 px a step. Both
    // sides mirror each other about x 90: the leaf centres are 66 px away from it at the bottom
    // and 56 px at the top.
    for (int i = 0; i < 6; ++i) {
        p.drawEllipse(QRectF(16 + i * 2, 150 - i * 20, 16, 9));
        p.drawEllipse(QRectF(148 - i * 2, 150 - i * 20, 16, 9));
    }
    p.fillPath(star(QPointF(90, 24), 18, 8), metal);
    p.end();
    return img;
}

// Lays a dark title on a pill shaded from a lighter to a darker tone of the rank's metal. The 280
// px pill is centred in the 360 px canvas, which leaves 40 px free on either side.
QImage titlePicture(const QString& title, const QColor& metal)
{
    QImage img = canvas(360, 80);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 20, 0, 70);
    fill.setColorAt(0, metal.lighter(125));
    fill.setColorAt(1, metal.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(40, 24, 280, 40), 20, 20);
    text(p, QRectF(40, 24, 280, 40), title, font(20), night);
    p.end();
    return img;
}

// Draws a page dot; both states use the same circle on the same canvas, so swapping the pictures
// changes the colour without any shift.
QImage dot(bool selected)
{
    QImage img = canvas(13, 13);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? gold : QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(1, 1, 11, 11));
    p.end();
    return img;
}

// The card of a missed rain: an empty envelope and an OK button.
QImage missedCard(int w, int h, const QString& line, const QRectF& button)
{
    QImage img = plate(w, h, QColor(0xFF, 0x6B, 0x5A), QColor(0xB8, 0x1E, 0x3C));
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    // Dividing by 2.0 keeps the half pixel of an odd width: at 319 the middle is 159.5 and the
    // envelope starts at 133.5. The seal at y 38 sits in the middle of the envelope, which spans y
    // 18 to 58.
    p.drawRoundedRect(QRectF(w / 2.0 - 26, 18, 52, 40), 6, 6);
    p.setBrush(gold);
    p.drawEllipse(QPointF(w / 2.0, 38), 8, 8);
    text(p, QRectF(10, 66, w - 20, 40), line, font(16), Qt::white);
    p.setBrush(gold);
    // Half the button's height as radius gives a pill for whatever rectangle the caller passes,
    // for instance 22 for a height of 44.
    p.drawRoundedRect(button, button.height() / 2, button.height() / 2);
    text(p, button, QStringLiteral("知道了"), font(15), QColor(0xB8, 0x1E, 0x3C));
    p.end();
    return img;
}

// Paints a banner that fades from left to right, with a star at its left end. The tone's own alpha
// is ignored, since both stops are rebuilt from its red, green and blue with alphas 230 and 60.
QImage effectBanner(int w, int h, const QColor& tone)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, QColor(tone.red(), tone.green(), tone.blue(), 230));
    fill.setColorAt(1, QColor(tone.red(), tone.green(), tone.blue(), 60));
    p.setPen(QPen(gold, 1.5));
    p.setBrush(fill);
    // The band takes the middle half of the height: at h 80 it runs from y 20 to 60 with a radius
    // of 20, which rounds its ends fully. The star is centred on the left end's half circle, at
    // (40, 40).
    p.drawRoundedRect(QRectF(1, h / 4.0, w - 2, h / 2.0), h / 4.0, h / 4.0);
    p.fillPath(star(QPointF(h / 2.0, h / 2.0), h / 3.0, h / 7.0), gold);
    p.end();
    return img;
}

// Draws a shaded disc with a one-character label. panel.cxx has a helper of the same name with
// other parameters; both live in unnamed namespaces, so they do not clash.
QImage roundIcon(const QColor& c, const QString& label, int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    // The centre lies above the middle, at y 16 for a size of 40, so the disc looks lit from above
    // and its lower rim takes the darker shade.
    QRadialGradient fill(size / 2.0, size / 2.5, size / 2.0);
    fill.setColorAt(0, c.lighter(140));
    fill.setColorAt(1, c.darker(115));
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The font size is a whole-number division, 20 for an icon of 40 and 24 for one of 48.
    text(p, QRectF(0, 0, size, size), label, font(size / 2), Qt::white);
    p.end();
    return img;
}

// The snow task bar's strip: a frosty band the text and the bar lie on.
QImage snowStrip()
{
    return roundedPlate(
        369, 46, 23, QColor(0x2B, 0x6C, 0xC4), QColor(0x1A, 0x3F, 0x8A), QColor(0xD8, 0xEE, 0xFF), 1.5, 1);
}

// The snow task bar's ice block: a pale crystal with a sparkle.
QImage iceBlock()
{
    QImage img = canvas(26, 26);
    QPainter p;
    begin(p, img);
    // The gradient runs from corner to corner, so the crystal is pale at the top left and bluer at
    // the bottom right.
    QLinearGradient fill(0, 0, 26, 26);
    fill.setColorAt(0, QColor(0xF2, 0xFB, 0xFF));
    fill.setColorAt(1, QColor(0x7F, 0xC8, 0xF5));
    QPolygonF gem;
    gem << QPointF(13, 1) << QPointF(24, 9) << QPointF(20, 24) << QPointF(6, 24) << QPointF(2, 9);
    p.setPen(QPen(QColor(0x2B, 0x6C, 0xC4), 1.2));
    p.setBrush(fill);
    p.drawPolygon(gem);
    p.fillPath(star(QPointF(13, 12), 5, 1.8, 4), Qt::white);
    p.end();
    return img;
}

} // namespace

void noticesArtwork()
{
    save(annualBackground(), QStringLiteral("AnnualEvent/AnnualEvent/year_fygh_bg.png"));
    // The order is the ranking: index 0 is first place in gold, then a silver and a bronze tone.
    // The loop reads metals[rank - 1], so its upper bound must not exceed the number of entries.
    const QColor metals[] = { gold, QColor(0xC9, 0xD3, 0xE0), QColor(0xD8, 0x8B, 0x4A) };
    for (int rank = 1; rank <= 3; ++rank) {
        const QColor metal = metals[rank - 1];
        // The round frames share the fyzb names with the anchor titles, the square ones the fygh
        // names with the guild titles. Rank 1, for example, yields year_fyzb_head1.png and
        // year_fygh_head1.png in gold.
        save(headFrame(metal, true), QStringLiteral("AnnualEvent/AnnualEvent/year_fyzb_head%1.png").arg(rank));
        save(headFrame(metal, false), QStringLiteral("AnnualEvent/AnnualEvent/year_fygh_head%1.png").arg(rank));
        save(titlePicture(QStringLiteral("年度主播 第%1名").arg(rank), metal),
            QStringLiteral("AnnualEvent/AnnualEvent/year_fyzb_text%1.png").arg(rank));
        save(titlePicture(QStringLiteral("年度公会 第%1名").arg(rank), metal),
            QStringLiteral("AnnualEvent/AnnualEvent/year_fygh_text%1.png").arg(rank));
    }
    save(dot(true), QStringLiteral("AnnualEvent/AnnualEvent/select3.png"));
    save(dot(false), QStringLiteral("AnnualEvent/AnnualEvent/unselect3.png"));
    save(missedCard(319, 199, QStringLiteral("很遗憾，这次没有抢到红包"), QRectF(103, 123, 118, 44)),
        QStringLiteral("snow/snowRain/faild_bx.png"));
    save(snowStrip(), QStringLiteral("snow/snowRain/jdd_bxll.png"));
    save(iceBlock(), QStringLiteral("snow/snowRain/ic_bx.png"));

    // The world's pictures named by the room's activity scenario.
    saveWorld(effectBanner(350, 80, violet), QStringLiteral("app/images/activity/effect/notice_star.png"));
    saveWorld(effectBanner(350, 90, blue), QStringLiteral("app/images/activity/effect/fish_award.png"));
    // Both fill colours have alpha 200, so what lies under the notice shows through a little.
    saveWorld(roundedPlate(60, 40, 14, QColor(0x5D, 0x3E, 0xFF, 200), QColor(0xCC, 0x38, 0xFF, 200), gold, 1.5, 1),
        QStringLiteral("app/images/nineImage/activity_notice.png"));
    saveWorld(roundIcon(gold, QStringLiteral("★"), 40), QStringLiteral("app/images/activity/medal/notice_medal.png"));
    saveWorld(roundIcon(red, QStringLiteral("雨"), 48), QStringLiteral("pc/activityRainSkin/rain_drop.png"));
    // This card is 2 px taller than the snow rain's and its button is smaller and lower, so the
    // two pictures cannot share one button rectangle.
    saveWorld(missedCard(319, 201, QStringLiteral("这场活动雨没有抢到，下次再来"), QRectF(110, 130, 108, 38)),
        QStringLiteral("pc/activityRainSkin/rain_miss.png"));
}

} // namespace art
