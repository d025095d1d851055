// The vote panel's pictures: the window's backdrop and inner box, the two
// tab plates with their pointing hands, the lid over the box, the empty-list
// marks, the close button, the running-vote page's backdrop and its clocks,
// the record rows' hide switch and the auto-end switch.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QPolygonF>

namespace art {

namespace {

using namespace palette;

// The colour is a parameter so that both tab plates can have a hand of the same shape; the outline
// is derived from it and follows any colour passed in.
QImage hand(const QColor& c)
{
    QImage img = canvas(32, 53);
    QPainter p;
    begin(p, img);
    // darker(130) divides the colour's brightness by 1.3, which keeps the rim in the fill's own
    // hue.
    p.setPen(QPen(c.darker(130), 1.5));
    p.setBrush(c);
    // A raised finger above a rounded fist.
    p.drawRoundedRect(QRectF(12, 3, 8, 26), 4, 4);
    // The fist must come after the finger: it starts at y 24 while the finger reaches down to 29,
    // so its fill hides the finger's lower rim and the two read as one hand.
    p.drawRoundedRect(QRectF(6, 24, 20, 26), 8, 8);
    // The painter is ended by hand because the image is returned while p is still in scope; its
    // destructor would only run after the result is formed.
    p.end();
    return img;
}

QImage clock(const QColor& c)
{
    QImage img = canvas(10, 10);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(c, 1.2));
    p.drawEllipse(QRectF(0.8, 0.8, 8.4, 8.4));
    // Both hands start at the centre (5, 5), the longer one pointing to twelve and the shorter one
    // to three.
    p.drawLine(QPointF(5, 5), QPointF(5, 2.4));
    p.drawLine(QPointF(5, 5), QPointF(7, 5));
    p.end();
    return img;
}

// Draws a sheet with three lines on a pale disc. With list set each line gets a bullet; without it
// the lines start further right and a single tick stands beside the first.
QImage emptyMark(const QColor& c, bool list)
{
    QImage img = canvas(130, 130);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    // The disc takes the mark's colour at alpha 50 of 255, so it stays a faint tint behind the
    // white sheet.
    p.setBrush(QColor(c.red(), c.green(), c.blue(), 50));
    p.drawEllipse(QRectF(5, 5, 120, 120));
    p.setBrush(Qt::white);
    p.setPen(QPen(c, 3));
    p.drawRoundedRect(QRectF(36, 28, 58, 74), 8, 8);
    // The round cap also shapes the bullets: drawPoint with this pen leaves a round dot 4 across.
    p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        // Gives y 48, 64 and 80, all inside the sheet, which spans 28 to 102.
        const qreal y = 48 + i * 16;
        p.drawLine(QPointF(list ? 46 : 56, y), QPointF(84, y));
        if (list) {
            p.drawPoint(QPointF(44, y));
        }
    }
    // The tick covers x 44 to 53 and y 43 to 50, which is why the lines start at 56 in this form
    // and why it sits level with the line at 48.
    if (!list) {
        p.drawLine(QPointF(44, 46), QPointF(48, 50));
        p.drawLine(QPointF(48, 50), QPointF(53, 43));
    }
    p.end();
    return img;
}

QImage hideSwitch(bool hidden)
{
    QImage img = canvas(78, 24);
    QPainter p;
    begin(p, img);
    const QColor c = hidden ? grey : violet;
    p.setPen(QPen(c, 1.2));
    p.setBrush(hidden ? QColor(0xEE, 0xED, 0xF3) : Qt::white);
    // The inset of 0.6 is half the pen width, so the stroke ends exactly at the 78 by 24 edge; the
    // radius of 11.4 is half the height and makes the ends full half circles.
    p.drawRoundedRect(QRectF(0.6, 0.6, 76.8, 22.8), 11.4, 11.4);
    text(p, QRectF(0, 0, 78, 24), hidden ? QStringLiteral("已隐藏") : QStringLiteral("隐藏"), font(12, false), c);
    p.end();
    return img;
}

// The auto-end switch: a track with a knob, off to the left on grey, on to
// the right on violet, at the switch button's own size.
QImage toggleSwitch(bool on)
{
    QImage img = canvas(38, 22);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? violet : QColor(0xC8, 0xC6, 0xD6));
    p.drawRoundedRect(QRectF(0.5, 0.5, 37, 21), 10.5, 10.5);
    p.setBrush(Qt::white);
    // The knob is 17 wide, so it covers 2.5 to 19.5 when off and 18.5 to 35.5 when on. Both leave
    // a gap of 2 to the track, which runs from 0.5 to 37.5; a change of track or knob size must
    // move both positions.
    p.drawEllipse(QRectF(on ? 18.5 : 2.5, 2.5, 17, 17));
    p.end();
    return img;
}

} // namespace

void voteArtwork()
{
    const QColor lilac(0xC9, 0xC2, 0xFF);
    save(roundedPlate(377, 600, 28, violet.lighter(125), night.lighter(160), gold), "vote/vote/bg.png");
    save(roundedPlate(321, 432, 14, QColor(0xFA, 0xF9, 0xFF), lilac.lighter(112), lilac), "vote/vote/box.png");
    save(roundedPlate(328, 436, 14, QColor(0xFA, 0xF9, 0xFF), QColor(0xF1, 0xEE, 0xFF), lilac), "vote/vote/bg_hs.png");
    // The two tab plates share one size and radius and differ only in colour; the gold one matches
    // the first hand below, the lilac one the second.
    save(roundedPlate(122, 44, 18, gold.lighter(115), gold, gold.darker(120)), "vote/vote/dangqiantoupiao.png");
    save(roundedPlate(122, 44, 18, lilac.lighter(110), lilac, lilac.darker(120)), "vote/vote/toupiaojilu.png");
    save(hand(gold.lighter(120)), "vote/vote/hands.png");
    save(hand(lilac.lighter(108)), "vote/vote/hands2.png");
    {
        QImage img = canvas(335, 26);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 0, 26);
        fill.setColorAt(0, violet.lighter(150));
        fill.setColorAt(1, violet);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0, 2, 335, 22), 11, 11);
        p.end();
        save(img, "vote/vote/gaizi.png");
    }
    {
        QImage img = canvas(34, 37);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(QRectF(3, 4, 28, 28));
        // The cross is centred on (17, 18), the centre of the disc, not of the 34 by 37 canvas.
        cross(p, QRectF(11, 12, 12, 12), Qt::white, 2.5);
        p.end();
        save(img, "vote/vote/close.png");
    }
    save(emptyMark(violet, false), "vote/vote/quesheng_icon.png");
    save(emptyMark(violet, true), "vote/vote/quesheng_icon2.png");
    save(clock(ink), "vote/vote/time.png");
    save(clock(red), "vote/vote/time_red.png");
    save(hideSwitch(false), "vote/vote/but_yc.png");
    save(hideSwitch(true), "vote/vote/but_ycz.png");
    save(toggleSwitch(false), "vote/vote/off.png");
    save(toggleSwitch(true), "vote/vote/on.png");
    save(roundedPlate(102, 31, 15, gold.lighter(120), gold, gold.darker(130)), "vote/vote/button.png");
    save(roundedPlate(102, 31, 15, QColor(0xF4, 0xF3, 0xFA), QColor(0xE2, 0xE0, 0xF0), ink),
        "vote/vote/button_cancel.png");
    // Radio marks: an empty ring and a filled one with a tick.
    const auto mark = [&](bool on) {
        QImage img = canvas(20, 20);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(on ? violet : QColor(0xB8, 0xB5, 0xD0), 1.5));
        p.setBrush(on ? violet : QColor(Qt::white));
        p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
        // The tick goes on last, as the filled disc would cover it.
        if (on) {
            p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({ QPointF(5.5, 10), QPointF(8.5, 13), QPointF(14.5, 7) }));
        }
        p.end();
        return img;
    };
    save(mark(false), "vote/vote/nor.png");
    save(mark(true), "vote/vote/pre.png");
    {
        QImage img = canvas(29, 30);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(violet, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(6, 15), QPointF(12, 21), QPointF(23, 9) }));
        p.end();
        save(img, "vote/vote/gouxuan.png");
    }
    {
        QImage img = canvas(34, 37);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        // Same canvas, disc and tint as the close button, so the two look alike side by side.
        p.drawEllipse(QRectF(3, 4, 28, 28));
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(20, 11), QPointF(13, 18), QPointF(20, 25) }));
        p.end();
        save(img, "vote/vote/back.png");
    }
    {
        QImage img = canvas(22, 22);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0x4B, 0x4B));
        p.drawEllipse(QRectF(1, 1, 20, 20));
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 11), QPointF(15.5, 11));
        p.end();
        save(img, "vote/vote/del.png");
    }
    {
        QImage img = canvas(22, 22);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(violet);
        p.drawEllipse(QRectF(1, 1, 20, 20));
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        // The same bar as on the delete mark, crossed by an upright one through the centre (11,
        // 11); keep the two pictures in step.
        p.drawLine(QPointF(6.5, 11), QPointF(15.5, 11));
        p.drawLine(QPointF(11, 6.5), QPointF(11, 15.5));
        p.end();
        save(img, "vote/vote/add.png");
    }
    {
        QImage img = canvas(16, 16);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(6, 3), QPointF(11, 8), QPointF(6, 13) }));
        p.end();
        save(img, "vote/vote/more.png");
    }
    {
        // The gift-vote count box's drop-down arrow: a chevron pointing down.
        QImage img = canvas(12, 12);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(2, 4), QPointF(6, 8), QPointF(10, 4) }));
        p.end();
        save(img, "vote/vote/more_2.png");
    }
}

} // namespace art
