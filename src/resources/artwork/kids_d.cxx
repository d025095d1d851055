// The pictures of the live room's membership, prank, activity and room-entry
// widgets: box icons, level and medal badges, guard-group tiles, the prank
// editor's title and buttons, the entry banners' plates and the full-moon
// pendant's cards and buttons.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

using namespace palette;

// The two colours run from left to right, so top is the colour at the left end and bottom the one
// at the right. Without an edge colour the shape gets no outline, and button() paints its label
// over the finished picture.
QImage pill(int w, int h, const QColor& top, const QColor& bottom, const QColor& edge = Qt::transparent)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    // The default edge is transparent and has alpha 0, which selects no pen at all. Any edge with
    // some alpha is stroked 1.5 wide.
    p.setPen(edge.alpha() ? QPen(edge, 1.5) : Qt::NoPen);
    p.setBrush(fill);
    // The radius is half the height of the inset rectangle, so both ends become half circles: for
    // h = 40 the rectangle is 38 high and r is 19. The inset of 1 leaves room for the outline.
    const qreal r = h / 2.0 - 1;
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), r, r);
    p.end();
    return img;
}

// A treasure chest, closed or with its lid up.
QImage chest(int size, bool open)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    // All shapes below are given on a grid of 42 units and scaled to the asked size, pen widths
    // included. With size 42 the factor is 1 and units equal pixels.
    const qreal s = size / 42.0;
    p.scale(s, s);
    p.setPen(QPen(gold.darker(160), 1.5));
    p.setBrush(QColor(0xB8, 0x5C, 0x2E));
    p.drawRoundedRect(QRectF(6, 18, 30, 18), 3, 3);
    p.setBrush(gold);
    p.drawRect(QRectF(6, 24, 30, 3));
    // The open chest gets a pale glow first, so that the raised lid at y 4 to 13 covers the glow's
    // upper edge. The closed lid reaches down to y 20 and overlaps the body, which starts at y 18.
    if (open) {
        p.setBrush(QColor(0xFF, 0xF1, 0xB0));
        p.drawEllipse(QRectF(10, 12, 22, 10));
        p.setBrush(QColor(0xB8, 0x5C, 0x2E));
        p.drawRoundedRect(QRectF(6, 4, 30, 9), 3, 3);
    } else {
        p.setBrush(QColor(0xC8, 0x6A, 0x36));
        p.drawRoundedRect(QRectF(6, 10, 30, 10), 4, 4);
    }
    // The lock comes last because it has to lie over the gold band at y 24 to 27.
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(18, 20, 6, 8), 1.5, 1.5);
    p.end();
    return img;
}

// The rocket box's result card: a night-blue plate with a gold rim and its
// title; a won prize shows rays behind the gift, a missed one the empty chest.
QImage rocketResultCard(bool won)
{
    // The rim is 3 wide on an inset of 2, so its stroke covers 0.5 to 3.5 pixels from the border
    // and is not cut off by the picture's edge.
    QImage img = roundedPlate(348, 390, 24, won ? QColor(0x5A, 0x2A, 0x9E) : QColor(0x3A, 0x3A, 0x5C),
        won ? QColor(0x24, 0x12, 0x4A) : QColor(0x1E, 0x1E, 0x30), gold, 3, 2);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 22, 348, 40), won ? QStringLiteral("恭喜获得") : QStringLiteral("宝箱空空"), font(26),
        QColor(0xFB, 0xE3, 0x95));
    if (won) {
        // The gradient reaches alpha 0 at radius 96, which is also the radius of the circle drawn
        // with it, so the glow ends without a visible edge. Only this glow is painted; the picture
        // holds no gift.
        QRadialGradient glow(QPointF(174, 156), 96);
        glow.setColorAt(0, QColor(0xFF, 0xE8, 0x9A, 200));
        glow.setColorAt(1, QColor(0xFF, 0xE8, 0x9A, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(174, 156), 96, 96);
    } else {
        // The chest is made at 42 pixels and enlarged to 140 here. Its left side at 104 puts the
        // middle at 174, half the card's width.
        p.drawImage(QRectF(104, 76, 140, 140), chest(42, true));
        text(p, QRectF(0, 236, 348, 30), QStringLiteral("很遗憾，这次没有开到奖励"), font(16, false), Qt::white);
    }
    p.end();
    return img;
}

QImage levelCrown(int level)
{
    QImage img = canvas(33, 28);
    QPainter p;
    begin(p, img);
    const QColor colours[] = { grey, gold, QColor(0xC0, 0xC8, 0xD8), QColor(0xE0, 0x8A, 0x4A), violet };
    // The index is held within the five colours, while the number printed below stays as passed:
    // level 7 would be violet like level 4 but still read 7. Grey is for level 0 and below, and
    // kidsDArtwork asks for 1 to 4.
    const QColor c = colours[qBound(0, level, 4)];
    p.setPen(QPen(c.darker(150), 1.2));
    p.setBrush(c);
    QPainterPath crown;
    // The outline starts at the lower left, goes over three tips with the middle one highest at y
    // 5, and closes along the flat foot at y 22. The number's box is centred on y 19, in the solid
    // part below the notches at y 15.
    crown.moveTo(4, 22);
    crown.lineTo(4, 9);
    crown.lineTo(11, 15);
    crown.lineTo(16.5, 5);
    crown.lineTo(22, 15);
    crown.lineTo(29, 9);
    crown.lineTo(29, 22);
    crown.closeSubpath();
    p.drawPath(crown);
    text(p, QRectF(4, 14, 25, 10), QString::number(level), font(8), Qt::white);
    p.end();
    return img;
}

// Type 1 gives the horn; every other value gives the slanting stroke with a head, so a new type
// needs a branch of its own.
QImage hornIcon(int type)
{
    QImage img = canvas(28, 24);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    if (type == 1) {
        p.setBrush(gold);
        QPainterPath horn;
        horn.moveTo(5, 10);
        horn.lineTo(18, 4);
        horn.lineTo(18, 20);
        horn.lineTo(5, 14);
        horn.closeSubpath();
        p.drawPath(horn);
        p.drawRect(QRectF(2, 9, 4, 6));
        p.setBrush(rose);
        p.drawEllipse(QRectF(19, 8, 6, 8));
    } else {
        // The stroke is drawn before the head because its round upper end at (22, 4) lies inside
        // the head's triangle and is covered by it.
        p.setPen(QPen(gold, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 20), QPointF(22, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(rose);
        QPainterPath head;
        head.moveTo(24, 2);
        head.lineTo(16, 4);
        head.lineTo(22, 10);
        head.closeSubpath();
        p.drawPath(head);
    }
    p.end();
    return img;
}

// The text helper centres a digit by its own outline, so a narrow 1 stands in the middle of the 5
// by 7 picture just as a wide 8 does.
QImage digit(int n)
{
    QImage img = canvas(5, 7);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 0, 5, 7), QString::number(n), font(7), Qt::white);
    p.end();
    return img;
}

QImage radio(bool checked)
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(checked ? violet : grey, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // The dot spans 4.5 to 11.5 and the ring 1 to 15, so both are centred on 8. The white ground
    // is painted in both states.
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(violet);
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    }
    p.end();
    return img;
}

QImage arrowUp(const QColor& c)
{
    QImage img = canvas(16, 10);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The tip touches the top edge and the base fills the whole bottom edge, so the picture has no
    // margin above or below the arrow.
    QPainterPath tip;
    tip.moveTo(8, 0);
    tip.lineTo(16, 10);
    tip.lineTo(0, 10);
    tip.closeSubpath();
    p.drawPath(tip);
    p.end();
    return img;
}

// Three rounded tiles with a mark and a caption each.
QImage privilegeTiles(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    const QStringList captions { QStringLiteral("守护座驾"), QStringLiteral("粉丝勋章"), QStringLiteral("守护特权") };
    const qreal gap = 12;
    // Two gaps separate three tiles, and the tiles share the rest exactly. For w = 450 that is
    // (450 - 24) / 3 = 142, with tiles starting at 0, 154 and 308; for w = 421 the width is a
    // fraction, about 132.33.
    const qreal tile = (w - 2 * gap) / 3.0;
    for (int i = 0; i < 3; ++i) {
        const QRectF r(i * (tile + gap), 2, tile, h - 4);
        // Pen and brush are set anew for each tile, because whichever mark was drawn before has
        // left the painter without a pen.
        p.setPen(QPen(magenta.lighter(150), 1.5));
        p.setBrush(QColor(0xFF, 0xF4, 0xFF));
        p.drawRoundedRect(r, 10, 10);
        const QRectF mark(r.center().x() - 28, r.top() + 24, 56, 56);
        // The index ties each mark to the caption at the same place in the list, so reordering the
        // captions means reordering these branches as well.
        if (i == 0) {
            p.setBrush(violet);
            p.setPen(Qt::NoPen);
            // The body ends 8 above the mark's bottom and the wheels end 2 above it, so the wheels
            // stick out 6 below the body. They are drawn after it to stay visible.
            p.drawRoundedRect(mark.adjusted(0, 16, 0, -8), 10, 10);
            p.setBrush(ink);
            p.drawEllipse(QRectF(mark.left() + 6, mark.bottom() - 16, 14, 14));
            p.drawEllipse(QRectF(mark.right() - 20, mark.bottom() - 16, 14, 14));
        } else if (i == 1) {
            p.setPen(Qt::NoPen);
            // fillPath takes its own brush and ignores the painter's, so the tile's ground colour
            // still set there does not matter.
            p.fillPath(star(mark.center(), 28, 12), gold);
        } else {
            heart(p, mark, rose);
        }
        text(p, QRectF(r.left(), r.bottom() - 40, r.width(), 24), captions.at(i), font(14), ink);
    }
    p.end();
    return img;
}

QImage button(int w, int h, const QString& label, const QColor& from, const QColor& to)
{
    QImage img = pill(w, h, from, to);
    QPainter p;
    // An image takes only one active painter at a time. This works because pill() has ended its
    // own before returning.
    begin(p, img);
    if (!label.isEmpty()) {
        // The letters are half the button's height but never under 7 pixels: a height of 17 gives
        // 8, a height of 12 would give 7 instead of 6. An empty label leaves the plain pill.
        text(p, QRectF(0, 0, w, h), label, font(qMax(7, h / 2)), Qt::white);
    }
    p.end();
    return img;
}

QImage nameBar(int w, int h, const QColor& c)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    // Only the red, green and blue of the colour are used. Its own alpha is replaced by 230 at the
    // left end, falling to 40 at the right, so the bar fades out.
    fill.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 230));
    fill.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 40));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    p.end();
    return img;
}

QImage fullMoonCard(const QColor& c)
{
    // One colour gives all three tones: lighter at the top, itself at the bottom and darker for
    // the rim. The pale disc at the upper right is half clear, so it takes on the card's colour.
    QImage img = roundedPlate(112, 48, 10, c.lighter(140), c, c.darker(130));
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QRectF(84, 4, 22, 22));
    p.end();
    return img;
}

} // namespace

// Each name may be saved only once in the whole run, here or in another drawer, since a repeated
// name marks the run as failed. Where a picture is painted in place, its painter is ended before
// the save so that the drawing is complete when it is encoded.
void kidsDArtwork()
{
    // Activity boxes and the annual-gala list.
    save(chest(42, true), QStringLiteral("Activity/Annual/ic_baoxiang_ydk.png"));
    save(rocketResultCard(true), QStringLiteral("Activity/Annual/dc_bg_zj.png"));
    save(rocketResultCard(false), QStringLiteral("Activity/Annual/dc_bg_wzj.png"));
    save(pill(136, 46, QColor(0xFF, 0xE5, 0x8C), QColor(0xF5, 0xB9, 0x3C), QColor(0xB0, 0x78, 0x28)),
        QStringLiteral("Activity/Annual/button.png"));
    for (int level = 1; level <= 4; ++level) {
        // The level replaces only the %1, and the n after it stays, so level 1 is saved as
        // 61Top1n.png.
        save(levelCrown(level), QStringLiteral("Activity/Annual/61Top%1n.png").arg(level));
    }
    save(hornIcon(1), QStringLiteral("Activity/Activity/annual_ico_1.png"));
    save(hornIcon(2), QStringLiteral("Activity/Activity/annual_ico_2.png"));
    {
        QImage img = canvas(15, 22);
        QPainter p;
        begin(p, img);
        heart(p, QRectF(2, 6, 11, 10), rose);
        p.end();
        save(img, QStringLiteral("Activity/Activity/sailing/heart.png"));
    }

    // Full-moon pendant: card backgrounds and buttons.
    const QColor moonColours[] = { rose, gold, mint, blue, magenta };
    for (int type = 1; type <= 5; ++type) {
        // Types count from 1 and the colours from 0, hence the minus one: type 5 takes the fifth
        // colour, magenta. A further type needs a further colour in the array.
        save(fullMoonCard(moonColours[type - 1]), QStringLiteral("Activity/Activity/fullMoonBg%1.png").arg(type));
    }
    save(button(39, 17, QStringLiteral("去看看"), red, rose), QStringLiteral("Activity/Activity/fullMoonBtnBest.png"));
    save(button(39, 17, QStringLiteral("去看看"), gold.darker(110), red),
        QStringLiteral("Activity/Activity/fullMoonBtn.png"));
    save(button(39, 17, QStringLiteral("去婚宴"), magenta, rose), QStringLiteral("Activity/Activity/weddingParty.png"));

    // Chat-bubble chooser: the owned tag.
    {
        QImage img = canvas(43, 16);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(violet);
        QPainterPath tag;
        tag.moveTo(0, 0);
        tag.lineTo(43, 0);
        tag.lineTo(36, 16);
        tag.lineTo(0, 16);
        tag.closeSubpath();
        p.drawPath(tag);
        // The tag's right side slants from 43 at the top to 36 at the foot, so the caption is
        // centred in a width of 38 and keeps clear of the slope.
        text(p, QRectF(0, 0, 38, 16), QStringLiteral("已拥有"), font(9), Qt::white);
        p.end();
        save(img, QStringLiteral("Noble/noble/xz_yongyou.png"));
    }

    // Guard group: privileges, duration radios, empty state, pointer arrow and bottom plate.
    save(privilegeTiles(421, 177), QStringLiteral("zat_jctx_pre.png"));
    save(privilegeTiles(450, 190), QStringLiteral("sh_teq.png"));
    save(radio(true), QStringLiteral("radio_xz.png"));
    save(radio(false), QStringLiteral("radio_wxz.png"));
    {
        QImage img = canvas(56, 50);
        QPainter p;
        begin(p, img);
        heart(p, QRectF(4, 4, 48, 42), rose);
        p.end();
        save(img, QStringLiteral("live_ic_love1-56.png"));
    }
    {
        QImage img = canvas(130, 130);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(magenta.red(), magenta.green(), magenta.blue(), 40));
        p.drawEllipse(QRectF(5, 5, 120, 120));
        heart(p, QRectF(35, 38, 60, 54), QColor(0xF8, 0x70, 0xC2));
        p.end();
        save(img, QStringLiteral("qsy_sh.png"));
    }
    save(arrowUp(Qt::white), QStringLiteral("bg_sj_sh.png"));
    save(arrowUp(Qt::white), QStringLiteral("newPanle/icon_bg_sj.png"));
    save(pill(315, 40, QColor(0xAE, 0x6B, 0xFF), QColor(0xF8, 0x70, 0xC2)),
        QStringLiteral("new_mainpaint/mainpanel/fansBottom.png"));

    // Fans club: medal plate, level badge and its digits.
    save(pill(36, 14, violet, magenta), QStringLiteral("newPanle/fans/ic_fsxz7.png"));
    {
        QImage img = canvas(23, 18);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(rose.darker(130), 1));
        p.setBrush(rose);
        p.drawEllipse(QRectF(1, 1, 21, 16));
        p.end();
        save(img, QStringLiteral("newPanle/fans/icon_fanDz.png"));
    }
    for (int n = 0; n <= 9; ++n) {
        save(digit(n), QStringLiteral("newPanle/fans/sz_%1.png").arg(n));
    }

    // Prank editor: title, minimise and send buttons, empty list. The title
    // stands over the window's top edge and ends above the list, which the
    // editor lays over the lower part of the picture (from y 82 on).
    {
        QImage img = canvas(359, 144);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(night, 3));
        p.setBrush(gold);
        // The bar is centred, with 20 free on each side of its 319. With its outline it ends at y
        // 75.5, and the rest of the 144 high canvas stays empty.
        p.drawRoundedRect(QRectF(20, 8, 319, 66), 33, 33);
        text(p, QRectF(20, 8, 319, 66), QStringLiteral("整蛊菜单"), font(34), night);
        p.end();
        save(img, QStringLiteral("Prank/Prank/ic_title.png"));
    }
    // Both states share the shape; the bright one differs only in the disc's alpha, 90 against 40.
    for (bool bright : { false, true }) {
        QImage img = canvas(26, 26);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(bright ? QColor(255, 255, 255, 90) : QColor(255, 255, 255, 40));
        p.drawEllipse(QRectF(1, 1, 24, 24));
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 13), QPointF(18, 13));
        p.end();
        save(img, bright ? QStringLiteral("Prank/Prank/ic_zxh_bright.png") : QStringLiteral("Prank/Prank/ic_zxh.png"));
    }
    save(pill(111, 40, gold, QColor(0xFF, 0xE0, 0x8A), night), QStringLiteral("Prank/Prank/ic_send.png"));
    // The empty-list mark ":/bg_.png" is drawn with the room settings' pictures.

    // Entry banners: the car name plates and the plain entry bars by wealth level.
    const QColor plateColours[] = { blue, violet, magenta };
    const char* const plateBands[] = { "11_20", "21_30", "31_40" };
    // Colours and bands are paired by index, so the first plate is blue and saved as
    // zuojia_bg_11_20.png. Both arrays must keep the same length as the loop.
    for (int i = 0; i < 3; ++i) {
        save(nameBar(147, 32, plateColours[i]), QStringLiteral("zuojia_bg_%1.png").arg(QLatin1String(plateBands[i])));
    }
    const char* const barBands[] = { "11_10", "11_20", "21_30", "31_40" };
    const QColor barColours[] = { grey, blue, violet, magenta };
    // These bars have one band more than the plates. It takes grey, and the other three use the
    // same colours as the plates of the same band.
    for (int i = 0; i < 4; ++i) {
        save(nameBar(217, 26, barColours[i]), QStringLiteral("zuojia_no_bg_%1.png").arg(QLatin1String(barBands[i])));
    }
}

} // namespace art
