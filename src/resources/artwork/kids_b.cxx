// The PK and gift widgets' pictures: the gift bar's buttons, the PK guard tag,
// the connecting overlay, the PK level window's backdrop, buttons and
// no-fights mark, the PK mark of a fight row, the diamond of the balance bar
// and the potential-user button's arrow.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

using namespace palette;

// A red packet with a round seal; tiger stripes for the second skin.
QImage redPacket(bool tiger)
{
    QImage img = canvas(28, 28);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    // The flag changes the colours and adds stripes; the outline, flap and seal keep their
    // geometry, so both skins stay interchangeable in layout.
    p.setBrush(tiger ? QColor(0xFF, 0x8A, 0x1F) : red);
    p.drawRoundedRect(QRectF(5, 2, 18, 24), 3, 3);
    p.setBrush(tiger ? QColor(0xE0, 0x5A, 0x00) : red.darker(125));
    QPainterPath flap;
    flap.moveTo(5, 5);
    // A quadratic curve does not reach its control point: with ends at y 5 and control at y 14,
    // the flap's lowest point is y 9.5 at x 14.
    flap.quadTo(14, 14, 23, 5);
    // The flap's square upper corners cover the packet's rounded ones, so the packet looks square
    // at the top and rounded at the bottom.
    flap.lineTo(23, 2);
    flap.lineTo(5, 2);
    p.drawPath(flap);
    if (tiger) {
        p.setPen(QPen(night, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Three pairs of stripes start at y 15, 19 and 23 and rise one unit towards the middle.
        // Left and right are mirrored about x 14.
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(6, 15 + i * 4), QPointF(10, 14 + i * 4));
            p.drawLine(QPointF(22, 15 + i * 4), QPointF(18, 14 + i * 4));
        }
        // The stripe pen has to be dropped here, otherwise the seal would get a dark outline in
        // the tiger skin.
        p.setPen(Qt::NoPen);
    }
    p.setBrush(gold);
    // Drawn last, the seal covers y 7.5 to 14.5 and so sits across the flap's lowest point at 9.5.
    p.drawEllipse(QPointF(14, 11), 3.5, 3.5);
    p.end();
    return img;
}

// Laid out on a 28-unit grid and scaled to size, so 28 gives a factor of 1 and pen widths scale
// along with the shapes. The order matters: the lid overlaps the box by one unit, and the ribbon
// must come after both to run over them.
QImage giftBox(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    const qreal s = size / 28.0;
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(magenta);
    p.drawRoundedRect(QRectF(4, 12, 20, 13), 2, 2);
    p.setBrush(magenta.lighter(120));
    p.drawRoundedRect(QRectF(3, 8, 22, 5), 2, 2);
    p.setBrush(gold);
    p.drawRect(QRectF(12.5, 8, 3, 17));
    p.setPen(QPen(gold, 2));
    p.setBrush(Qt::NoBrush);
    // The two loops meet at x 14, the middle of the ribbon, and rest on the lid's top edge at y 8.
    p.drawEllipse(QRectF(7, 3, 7, 5));
    p.drawEllipse(QRectF(14, 3, 7, 5));
    p.end();
    return img;
}

// A lever with a spring: the prank tool.
QImage prank()
{
    QImage img = canvas(28, 28);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(rose);
    // The picture is a round face: this disc, two white eyes mirrored about x 14, and a mouth.
    p.drawEllipse(QRectF(4, 4, 20, 20));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9, 10, 3.5, 3.5));
    p.drawEllipse(QRectF(15.5, 10, 3.5, 3.5));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Starting at 200 degrees and sweeping 140 ends at 340, through the lowest point at 270, so
    // the mouth curves as a smile.
    p.drawArc(QRectF(9, 12, 10, 8), 200 * 16, 140 * 16);
    p.end();
    return img;
}

QImage voteIcon()
{
    QImage img = canvas(35, 34);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(violet.lighter(130));
    p.drawRoundedRect(QRectF(7, 14, 21, 14), 3, 3);
    p.setBrush(Qt::white);
    // The paper reaches down to y 18 while the box starts at y 14. Being painted second, it shows
    // in front of the box by those four units.
    p.drawRect(QRectF(12, 6, 11, 12));
    // The pen is set after the paper is drawn, so that the tick gets a stroke and the paper stays
    // without an outline.
    p.setPen(QPen(violet, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 12), QPointF(17, 15));
    p.drawLine(QPointF(17, 15), QPointF(22, 9));
    p.end();
    return img;
}

// All outline points are fractions of size, mirrored about the middle, so the shape scales freely;
// the white border stays 1.2 wide at any size.
QImage shield(int size, const QColor& c)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    // Holding the size as a real number keeps w / 2 exact: for 27 it is 13.5, where integer
    // division would put the top point at 13.
    const qreal w = size;
    QPainterPath path;
    path.moveTo(w / 2, w * 0.06);
    path.lineTo(w * 0.88, w * 0.2);
    path.quadTo(w * 0.86, w * 0.72, w / 2, w * 0.95);
    path.quadTo(w * 0.14, w * 0.72, w * 0.12, w * 0.2);
    path.closeSubpath();
    QLinearGradient fill(0, 0, 0, w);
    fill.setColorAt(0, c.lighter(140));
    fill.setColorAt(1, c);
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(fill);
    p.drawPath(path);
    p.fillPath(star(QPointF(w / 2, w * 0.48), w * 0.2, w * 0.09), Qt::white);
    p.end();
    return img;
}

// A horizontal gradient in a pill: the corner radius is half the height, so a 104 x 20 strip gets
// round ends of radius 10. Alpha in the two colours is kept, which lets a caller ask for a
// see-through strip.
QImage strip(int w, int h, const QColor& from, const QColor& to)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    p.end();
    return img;
}

QImage spinner()
{
    QImage img = canvas(52, 52);
    QPainter p;
    begin(p, img);
    for (int i = 0; i < 12; ++i) {
        // Each spoke moves the origin to the centre and turns the axes. Without save() and
        // restore() these changes would add up, and the second spoke would already leave its
        // place.
        p.save();
        p.translate(26, 26);
        p.rotate(i * 30);
        // Alpha climbs clockwise from 60 at twelve o'clock to 236 for i = 11, giving the fading
        // tail. More spokes need a smaller step than 16, since i = 13 would give 268, above the
        // limit of 255.
        p.setPen(QPen(QColor(255, 255, 255, 60 + i * 16), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -20), QPointF(0, -12));
        p.restore();
    }
    p.end();
    return img;
}

QImage loadingBackdrop()
{
    QImage img = canvas(350, 394);
    QPainter p;
    begin(p, img);
    // The centre lies slightly above the middle. The bottom corners are about 276 away, beyond the
    // radius of 260, and so take the plain end colour.
    QRadialGradient fill(QPointF(175, 180), 260);
    fill.setColorAt(0, night.lighter(170));
    fill.setColorAt(1, night);
    p.fillRect(img.rect(), fill);
    p.end();
    return img;
}

QImage diamond()
{
    QImage img = canvas(24, 24);
    QPainter p;
    begin(p, img);
    QPainterPath path;
    path.moveTo(6, 4);
    path.lineTo(18, 4);
    path.lineTo(22, 9);
    path.lineTo(12, 21);
    path.lineTo(2, 9);
    path.closeSubpath();
    // The gradient spans y 4 to 21, exactly the height of the gem, so both end colours are reached
    // inside it.
    QLinearGradient fill(0, 4, 0, 21);
    fill.setColorAt(0, mint.lighter(130));
    fill.setColorAt(1, blue);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(fill);
    p.drawPath(path);
    // This line joins the two widest points at y 9 and separates the crown of the gem from its
    // lower part.
    p.drawLine(QPointF(2, 9), QPointF(22, 9));
    p.end();
    return img;
}

QImage arrow()
{
    QImage img = canvas(12, 13);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Two separate lines do not get a pen join, so it is the round caps that close the tip at
    // (8.5, 6.5).
    p.drawLine(QPointF(4, 2.5), QPointF(8.5, 6.5));
    p.drawLine(QPointF(8.5, 6.5), QPointF(4, 10.5));
    p.end();
    return img;
}

QImage pkWindowBackdrop()
{
    QImage img = canvas(388, 369);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 0, 369);
    fill.setColorAt(0, QColor(0xFF, 0x7A, 0x45));
    // The middle stop falls at about y 129 of 369, so the first colour change is much quicker than
    // the second.
    fill.setColorAt(0.35, rose);
    fill.setColorAt(1, violet);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 388, 369), 16, 16);
    p.fillPath(star(QPointF(40, 50), 14, 6), QColor(255, 255, 255, 90));
    p.fillPath(star(QPointF(330, 70), 9, 4), QColor(255, 255, 255, 70));
    text(p, QRectF(0, 34, 388, 60), QStringLiteral("PK"), font(40), QColor(255, 255, 255, 220));
    p.end();
    return img;
}

// Hovering raises the disc's alpha from 60 to 110 and leaves disc and cross in place, so the
// button does not jump when the pictures are swapped. Both are centred on (17, 17).
QImage closeButton(bool hover)
{
    QImage img = canvas(34, 34);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, hover ? 110 : 60));
    p.drawEllipse(QRectF(6, 6, 22, 22));
    cross(p, QRectF(12, 12, 10, 10), Qt::white, 2.2);
    p.end();
    return img;
}

QImage ruleButton(bool hover)
{
    QImage img = canvas(39, 25);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(hover ? QColor(0, 0, 0, 110) : QColor(0, 0, 0, 70));
    // A radius of 12.5 is half the height and makes a pill. No caption is painted into the
    // picture.
    p.drawRoundedRect(QRectF(0, 0, 39, 25), 12.5, 12.5);
    p.end();
    return img;
}

QImage pkMark()
{
    QImage img = canvas(37, 37);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 37, 37);
    fill.setColorAt(0, red);
    fill.setColorAt(1, blue);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 35, 35));
    text(p, QRectF(0, 0, 37, 37), QStringLiteral("PK"), font(14), Qt::white);
    p.end();
    return img;
}

QImage noFights()
{
    QImage img = canvas(160, 117);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8E, 0x8E, 0x93, 40));
    // The shadow is painted first and starts at y 92, where the page ends, so the page's thick
    // outline covers its upper edge.
    p.drawEllipse(QRectF(30, 92, 100, 16));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 230));
    p.setPen(QPen(grey, 3));
    p.drawRoundedRect(QRectF(44, 14, 72, 78), 10, 10);
    p.setPen(QPen(grey, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(58, 40), QPointF(102, 40));
    p.drawLine(QPointF(58, 56), QPointF(92, 56));
    text(p, QRectF(44, 60, 72, 28), QStringLiteral("?"), font(20), grey);
    p.end();
    return img;
}

} // namespace

// Each helper returns a finished image that is saved at once, and nothing is shared between them,
// so entries can be added or reordered freely as long as the names stay distinct.
void kidsBArtwork()
{
    save(redPacket(false), "Activity/Activity/bonus_ico.png");
    save(redPacket(true), "Activity/Activity/bonus_ico_tigger.png");
    save(voteIcon(), "vote/vote/ic_tpwf.png");
    save(prank(), "zhenggu.png");
    save(giftBox(28), "gift/gift/ic_liveroom_gift.png");
    save(shield(27, violet), "gift/gift/pk_guard_ico.png");
    save(strip(104, 20, QColor(0x7B, 0x3C, 0xFF, 230), QColor(0xCC, 0x38, 0xFF, 200)), "gift/gift/pk_guard_bg.png");
    save(loadingBackdrop(), "BG_loding.png");
    // The @3x belongs to the name alone here; the spinner is drawn on the same kind of 52 x 52
    // canvas request as any other picture.
    save(spinner(), "loding@3x.png");
    save(diamond(), "ic_zuangshi.png");
    save(arrow(), "PotentialUser/PotentialUserMore.png");
    save(pkWindowBackdrop(), "pk_bg.png");
    save(closeButton(false), "dld_ic_gb_1.png");
    // In these pairs the name ending in 1 holds the normal state and the one ending in 2 the hover
    // state.
    save(closeButton(true), "dld_ic_gb_2.png");
    save(ruleButton(false), "dld_bt_gz_1.png");
    save(ruleButton(true), "dld_bt_gz_2.png");
    save(pkMark(), "pk_icon.png");
    save(noFights(), "PK_ic_qst_16.png");
}

} // namespace art
