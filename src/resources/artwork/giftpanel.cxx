// The native gift panel: tab and switch marks, the prank cards and their tag,
// the empty-page pictures, the group-count arrows, the recharge-level badges,
// the lock and noble tags of the advanced page, the first-recharge tips'
// backdrop, and the world's gift-box strip backgrounds.
#include "Artwork.hxx"

namespace art {

using namespace palette;

namespace {

// Three white heads on a violet disc, placed by i = -1, 0, 1. At size 20 the heads sit at x 5.2,
// 10 and 14.8 with a radius of 2.8, so neighbours overlap by 0.8; as all are the same opaque
// white, they merge into one group.
QImage stackMark(int size)
{
    // Three heads side by side: "everyone on the mic".
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(violet);
    p.drawEllipse(QRectF(0, 0, size, size));
    p.setBrush(Qt::white);
    const qreal r = size * 0.14;
    for (int i = -1; i <= 1; ++i) {
        const qreal cx = size / 2.0 + i * size * 0.24;
        p.drawEllipse(QPointF(cx, size * 0.40), r, r);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so 0 and
        // 180 * 16 keep the upper half of the ellipse: shoulders with a flat base. At size 20 they
        // run from y 11 down to 15.2.
        p.drawChord(QRectF(cx - r * 1.6, size * 0.55, r * 3.2, r * 3.0), 0, 180 * 16);
    }
    p.end();
    return img;
}

// One drawing for both states, so only the track colour and the knob's side differ. The knob is 4
// smaller than the height, which leaves 2 above and below it. At 29 by 17 it is 13 wide and starts
// at x 2 when off and at 29 - 13 - 2 = 14 when on.
QImage toggle(int w, int h, bool on)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(0xF8, 0x12, 0xB3) : QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2.0, h / 2.0);
    p.setBrush(Qt::white);
    const qreal d = h - 4;
    p.drawEllipse(QRectF(on ? w - d - 2 : 2, 2, d, d));
    p.end();
    return img;
}

// Paints a faint disc over a finished plate, so the painter is opened on the image roundedPlate
// returns and not on a new canvas.
QImage prankCard(int w, int h, const QColor& top, const QColor& bottom)
{
    QImage img = roundedPlate(w, h, 8, top, bottom, QColor(255, 255, 255, 70), 1.5, 1);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    // Both sides of the rectangle use the width, which keeps the disc round on a tall card. On 82
    // by 150 it is 65.6 across and spans y 27 to 92.6; a card much wider than it is tall would
    // push it past the lower edge.
    p.drawEllipse(QRectF(w * 0.1, h * 0.18, w * 0.8, w * 0.8));
    p.end();
    return img;
}

// Both short ends are notched 4 inwards at half height. At 40 by 17 the notch points are (36, 8.5)
// and (4, 8.5), so the tag must be wider than 8 or the notches would meet.
QImage ribbonTag(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, gold);
    g.setColorAt(1, QColor(0xFC, 0xCF, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(w - 4, h / 2.0);
    path.lineTo(w, h);
    path.lineTo(0, h);
    path.lineTo(4, h / 2.0);
    path.closeSubpath();
    p.drawPath(path);
    p.end();
    return img;
}

// The ring is inset by 1 because its 1.4 pen reaches 0.7 beyond the rectangle. The plus uses
// font(size - 3), 9 for the size of 12, so the size must stay above 3.
QImage rechargeIcon(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0xFF, 0x9D, 0x5F), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    text(p, QRectF(0, 0, size, size), QStringLiteral("+"), font(size - 3), QColor(0xFF, 0x9D, 0x5F));
    p.end();
    return img;
}

// Nearly everything is a share of w and h, so the same box fits pictures of different proportions;
// only the corner radius of 6 is fixed.
QImage emptyBox(int w, int h)
{
    // An open, empty box.
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    const QRectF body(w * 0.28, h * 0.42, w * 0.44, h * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(156, 158, 208, 90));
    p.drawRoundedRect(body, 6, 6);
    p.setBrush(QColor(156, 158, 208, 140));
    QPolygonF lidLeft;
    // Each flap runs from a top corner of the body to the middle of its top edge, leaning outwards
    // by 8% of the width. Their upper edges stop 2% short of the middle on both sides, which
    // leaves the opening between them.
    lidLeft << body.topLeft() << QPointF(body.left() - w * 0.08, body.top() - h * 0.16)
            << QPointF(body.center().x() - w * 0.02, body.top() - h * 0.16) << QPointF(body.center().x(), body.top());
    p.drawPolygon(lidLeft);
    QPolygonF lidRight;
    lidRight << body.topRight() << QPointF(body.right() + w * 0.08, body.top() - h * 0.16)
             << QPointF(body.center().x() + w * 0.02, body.top() - h * 0.16) << QPointF(body.center().x(), body.top());
    p.drawPolygon(lidRight);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPath(star(QPointF(w * 0.5, h * 0.18), h * 0.08, h * 0.035));
    p.end();
    return img;
}

// The chevron is 2d wide and d high around the centre, so both strokes slope at 45 degrees. At
// size 16, c is 8 and d is 3.2: the up arrow runs (4.8, 9.6), (8, 6.4), (11.2, 9.6), and down
// mirrors it about y 8.
QImage arrow(int size, bool up, const QColor& colour)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    // The two strokes are separate lines, so the round caps, not the join style, give the tip its
    // smooth corner.
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal c = size / 2.0, d = size * 0.2;
    if (up) {
        p.drawLine(QPointF(c - d, c + d / 2), QPointF(c, c - d / 2));
        p.drawLine(QPointF(c, c - d / 2), QPointF(c + d, c + d / 2));
    } else {
        p.drawLine(QPointF(c - d, c - d / 2), QPointF(c, c + d / 2));
        p.drawLine(QPointF(c, c + d / 2), QPointF(c + d, c - d / 2));
    }
    p.end();
    return img;
}

// Level 1 gets gold to red, and any other number gets rose to magenta. A third level would
// therefore differ from the second by its text alone unless a colour case is added.
QImage levelBadge(int size, int level)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    QRadialGradient g(size / 2.0, size / 2.0, size / 2.0);
    g.setColorAt(0, level == 1 ? gold : rose);
    g.setColorAt(1, level == 1 ? red : magenta);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(star(QPointF(size / 2.0, size / 2.0), size * 0.48, size * 0.3, 8));
    // size / 3 is an integer division: 30 gives font(10).
    text(p, QRectF(0, 0, size, size), QStringLiteral("V%1").arg(level), font(size / 3), Qt::white);
    p.end();
    return img;
}

QImage lockMark(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 1.4));
    p.setBrush(Qt::NoBrush);
    // Only the upper half of the ellipse is stroked, as the shackle; the gold body is painted
    // afterwards. At size 14 the body covers x 2.24 to 11.76 and y 5.88 to 12.88.
    p.drawArc(QRectF(size * 0.28, size * 0.08, size * 0.44, size * 0.5), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(size * 0.16, size * 0.42, size * 0.68, size * 0.5), 2, 2);
    p.end();
    return img;
}

// A radius of half the height makes the ends full half circles. The caption gets font(h - 5), 9
// for a height of 14, and is not measured here, so a longer caption needs a larger w from the
// caller.
QImage nobleTag(int w, int h, const QColor& from, const QColor& to, const QString& caption)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    text(p, QRectF(0, 0, w, h), caption, font(h - 5), Qt::white);
    p.end();
    return img;
}

QImage tipsBackdrop(int w, int h)
{
    QImage img
        = roundedPlate(w, h, 8, QColor(0x3A, 0x21, 0x7A), QColor(0x1B, 0x14, 0x3A), QColor(0xFD, 0xEB, 0x2A, 120));
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFD, 0xEB, 0x2A, 40));
    // The star hangs at a fixed distance from the top right corner, at (276, 24) for a width of
    // 302, so it keeps its place there when the width changes.
    p.drawPath(star(QPointF(w - 26, 24), 14, 6));
    p.end();
    return img;
}

// The inset of 0.5 puts the centre of the 1 wide border in the middle of the outermost pixels, so
// it is not cut at the image edge.
QImage boxStrip(int w, int h, const QColor& from, const QColor& to)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    // The lighter panel at the left has a fixed width of 82 and margins of 4, so it ends at x 86
    // whatever the strip's width; only its height follows h, 48 for a strip of 56.
    p.drawRoundedRect(QRectF(4, 4, 82, h - 8), 6, 6);
    p.end();
    return img;
}

} // namespace

// Stands outside the unnamed namespace so that other sources can call it. The picture does not
// depend on the name: each call draws the same violet strip at 359 by 56.
QImage giftBoxStrip(const QString& name)
{
    Q_UNUSED(name);
    return boxStrip(359, 56, QColor(0x5D, 0x3E, 0xFF), QColor(0xCC, 0x38, 0xFF));
}

// Draws and stores the whole set in one go. The entries do not depend on each other, so their
// order is free, but a path must stay unique or a later picture would take the place of an earlier
// one.
void giftPanelArtwork()
{
    save(stackMark(20), "gift/gift/icon_yyf_all.png");
    // Off and on share one size, so swapping the pictures does not shift the switch.
    save(toggle(29, 17, false), "gift/gift/icon_sqm_off.png");
    save(toggle(29, 17, true), "gift/gift/icon_sqm_on.png");
    save(prankCard(82, 150, QColor(0xFF, 0x4C, 0x88), QColor(0x5D, 0x3E, 0xFF)), "Activity/zg_bg_bk_hero.png");
    save(prankCard(82, 150, QColor(0x3C, 0xC8, 0xFF), QColor(0x1B, 0x14, 0x3A)), "Activity/zg_bg_bk_emo.png");
    save(ribbonTag(40, 17), "Activity/zg_bg_bk_tag.png");
    save(rechargeIcon(12), "gift/gift/ic_cz.png");
    save(emptyBox(160, 117), "gift/gift/ic_qst.png");
    // The same box on a wider and lower canvas: its body is 83.6 by 44.5 here and 70.4 by 49.1 in
    // the picture above.
    save(emptyBox(190, 106), "gift/gift/ic_qst_21.png");
    save(arrow(16, false, Qt::white), "Prank/Prank/xl_sj.png");
    save(arrow(16, true, Qt::white), "Prank/Prank/xl_sj_up.png");
    // Same file names as the white pair but in another folder and colour, so the folder is what
    // tells them apart.
    save(arrow(16, false, QColor(0x01, 0xEE, 0xC3)), "gift/gift/xl_sj.png");
    save(arrow(16, true, QColor(0x01, 0xEE, 0xC3)), "gift/gift/xl_sj_up.png");
    save(levelBadge(30, 1), "gift/gift/everChargeLv1.png");
    save(levelBadge(30, 2), "gift/gift/everChargeLv2.png");
    save(lockMark(14), "gift/gift/gift_lock_ico.png");
    // The captions are part of the pixels, so a new wording means drawing the picture again. This
    // source must be read as UTF-8 for them to come out right.
    save(nobleTag(36, 14, violet, magenta, QStringLiteral("骑士")), "gift/gift/gift_tag_2.png");
    save(nobleTag(36, 14, gold, red, QStringLiteral("子爵")), "gift/gift/gift_tag_3.png");
    save(tipsBackdrop(302, 100), "gift/gift/charge_box_bg.png");
    saveWorld(boxStrip(359, 56, QColor(0xFF, 0x4C, 0x88), QColor(0xFF, 0xC8, 0x4A)),
        QStringLiteral("rn/images/qvx/gift/lukey_bg@3x.png"));
}

} // namespace art
