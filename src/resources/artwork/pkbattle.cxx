// The running PK: the action bar's prompts, the kill-moment banner, panel and
// rule window, the result badges and the settlement window's podium.
#include "Artwork.hxx"

namespace art {

namespace {

// Paints the pictures of a running PK and of its settlement and stores them under fixed names.
// Each helper returns a complete QImage, apart from sword, which draws into a painter its caller
// has already opened. pkBattleArtwork calls them with the colours and words that tell win, draw
// and loss or first, second and third place apart, so one helper serves a whole family of pictures
// with the same geometry. No state is kept between the calls, and their order does not matter.
QImage closeCross(int size, const QColor& colour)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    // The inset grows with the size: at 22 it is 6.16, which leaves a cross of 9.68 px in the
    // middle.
    const qreal inset = size * 0.28;
    cross(p, QRectF(inset, inset, size - 2 * inset, size - 2 * inset), colour, size / 10.0);
    p.end();
    return img;
}

// The "不再提示" box: an empty ring, or a filled disc with a tick.
QImage tickBox(bool ticked)
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    // Both states cover nearly the same area, 1 to 15 px for the disc and 0.9 to 15.1 px for the
    // ring with its pen, so the box does not seem to jump when it is ticked.
    if (ticked) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x69, 0xFF));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[3] = { QPointF(4.5, 8.2), QPointF(7, 10.6), QPointF(11.5, 5.6) };
        // A polyline stays open and is not filled; a polygon would join the tick's ends into a
        // triangle.
        p.drawPolyline(tick, 3);
    } else {
        p.setPen(QPen(QColor(0xB8, 0xBC, 0xC8), 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    }
    p.end();
    return img;
}

// A pill with a left-to-right gradient.
QImage pill(int w, int h, const QColor& left, const QColor& right, int alpha = 255)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    // The colours are copied because the parameters are const. setAlpha replaces any alpha they
    // came with, so transparency is set only through the last argument; the calls below use 200 to
    // 220.
    QColor a = left;
    QColor b = right;
    a.setAlpha(alpha);
    b.setAlpha(alpha);
    fill.setColorAt(0, a);
    fill.setColorAt(1, b);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The rectangle is inset by half a pixel on each side, so its height is h - 1. The radius of h
    // / 2 is then slightly more than half of it, which Qt limits to a full half circle.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2.0, h / 2.0);
    p.end();
    return img;
}

// A sword pointing up, drawn into the rectangle.
void sword(QPainter& p, const QRectF& r, const QColor& blade)
{
    // The parts are fractions of the rectangle, stacked from the top: blade to 68 % of the height,
    // guard to 75 %, grip to 93 %, and the pommel centred at 96 %. In a rectangle of 56 x 190 the
    // blade is about 10 px wide and the guard about 38. The painter's pen and brush are changed
    // and not put back, so a caller that draws on afterwards has to set its own.
    const qreal cx = r.center().x();
    const qreal w = r.width();
    QPainterPath edge;
    edge.moveTo(cx, r.top());
    edge.lineTo(cx + w * 0.09, r.top() + r.height() * 0.16);
    edge.lineTo(cx + w * 0.09, r.top() + r.height() * 0.68);
    edge.lineTo(cx - w * 0.09, r.top() + r.height() * 0.68);
    edge.lineTo(cx - w * 0.09, r.top() + r.height() * 0.16);
    edge.closeSubpath();
    // The gradient spans the full rectangle, but the blade covers only 41 % to 59 % of that width,
    // so it shows just the bright middle with a slight darkening to its edges.
    QLinearGradient shine(r.left(), 0, r.right(), 0);
    shine.setColorAt(0, blade.darker(130));
    shine.setColorAt(0.5, blade.lighter(150));
    shine.setColorAt(1, blade.darker(130));
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 160), 1));
    p.setBrush(shine);
    p.drawPath(edge);
    // The pale outline is for the blade alone; the guard, grip and pommel are filled without one.
    p.setPen(Qt::NoPen);
    p.setBrush(palette::gold);
    p.drawRoundedRect(QRectF(cx - w * 0.34, r.top() + r.height() * 0.68, w * 0.68, r.height() * 0.07), 2, 2);
    p.setBrush(QColor(0x7A, 0x3E, 0x1C));
    p.drawRect(QRectF(cx - w * 0.06, r.top() + r.height() * 0.75, w * 0.12, r.height() * 0.18));
    p.setBrush(palette::gold);
    p.drawEllipse(QPointF(cx, r.top() + r.height() * 0.96), w * 0.09, w * 0.09);
}

// Builds the kill moment's panel with fills of alpha 200, so that what lies beneath it remains
// faintly visible.
QImage killPanel()
{
    QImage img = roundedPlate(
        232, 141, 14, QColor(0x3A, 0x0A, 0x1E, 200), QColor(0x12, 0x06, 0x22, 200), QColor(0xFF, 0x54, 0x39, 180), 2);
    return img;
}

// Draws the kill moment's small round icon. The sword's rectangle is centred on (14, 14), the
// middle of the disc, and is drawn last so that it lies on top.
QImage killIcon()
{
    QImage img = canvas(28, 28);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(palette::gold, 1.5));
    p.setBrush(QColor(0xB3, 0x1B, 0x2E));
    p.drawEllipse(QRectF(1, 1, 26, 26));
    sword(p, QRectF(8, 3, 12, 22), QColor(0xE8, 0xEC, 0xF4));
    p.end();
    return img;
}

// Draws two crossed swords over a red glow by turning the painter and drawing the same upright
// sword twice.
QImage bigSword()
{
    QImage img = canvas(334, 202);
    QPainter p;
    begin(p, img);
    QRadialGradient glow(QPointF(167, 101), 110);
    glow.setColorAt(0, QColor(0xFF, 0x54, 0x39, 150));
    glow.setColorAt(1, QColor(0xFF, 0x54, 0x39, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // The glow's radius of 110 matches the ellipse's half width, so it fades out completely at the
    // sides. Above and below, the canvas allows only 101 px, where about 12 of the alpha of 150 is
    // left.
    p.drawEllipse(QRectF(57, 0, 220, 202));
    p.save();
    // Moving the origin first makes the turns pivot on the picture's centre, which is why the
    // sword's rectangle is laid symmetrically around (0, 0). Rotating before moving would swing
    // the swords away from the middle.
    p.translate(167, 101);
    p.rotate(-35);
    sword(p, QRectF(-28, -95, 56, 190), QColor(0xD8, 0xE0, 0xF0));
    // Rotations add up, so turning by 70 from -35 gives +35 and the second sword mirrors the
    // first. Positive angles turn clockwise here, because y grows downwards.
    p.rotate(70);
    sword(p, QRectF(-28, -95, 56, 190), QColor(0xD8, 0xE0, 0xF0));
    p.restore();
    p.end();
    return img;
}

// Draws the rule window's title on a ribbon with notched ends: the edges at x 10 and 230 fold in
// to 24 and 216 at mid-height, y 40. The text's box uses the ribbon's own span of y 16 to 64, so
// the words are placed against the ribbon and not the canvas.
QImage ruleTitle()
{
    QImage img = canvas(240, 72);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 240, 0);
    fill.setColorAt(0, QColor(0xB3, 0x1B, 0x2E));
    fill.setColorAt(1, QColor(0xFF, 0x54, 0x39));
    QPainterPath ribbon;
    ribbon.moveTo(10, 16);
    ribbon.lineTo(230, 16);
    ribbon.lineTo(216, 40);
    ribbon.lineTo(230, 64);
    ribbon.lineTo(10, 64);
    ribbon.lineTo(24, 40);
    ribbon.closeSubpath();
    p.setPen(QPen(palette::gold, 2));
    p.setBrush(fill);
    p.drawPath(ribbon);
    text(p, QRectF(0, 16, 240, 48), QStringLiteral("斩杀时刻"), font(24), Qt::white);
    p.end();
    return img;
}

// A result plate behind the settlement podium.
QImage resultBackdrop(const QColor& top, const QColor& bottom)
{
    // Win, draw and loss share this size and edge and differ only in the two colours, so one can
    // replace another without moving the podium in front.
    return roundedPlate(440, 277, 16, top, bottom, QColor(0xFF, 0xFF, 0xFF, 120), 2);
}

// The result banner: a ring with the word.
QImage resultBanner(const QColor& colour, const QString& word)
{
    QImage img = canvas(240, 240);
    QPainter p;
    begin(p, img);
    QRadialGradient glow(QPointF(120, 120), 118);
    // The first stop at 0.6 keeps the colour solid up to 0.6 * 118 = 70.8 px, all of it under the
    // disc, which reaches 82.5 px with its pen. Only the fading part beyond that shows as a halo.
    glow.setColorAt(0.6, colour);
    glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(2, 2, 236, 236));
    p.setPen(QPen(palette::gold, 5));
    p.setBrush(colour.darker(140));
    p.drawEllipse(QRectF(40, 40, 160, 160));
    text(p, QRectF(40, 40, 160, 160), word, font(44), Qt::white);
    p.end();
    return img;
}

// Draws the round seat of a podium place. It is filled with a pale tone, so an avatar has to be
// drawn over it; behind it, it would be hidden.
QImage seatRing(int size, const QColor& colour)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(colour, size / 12.0));
    p.setBrush(QColor(0xF2, 0xF2, 0xF6));
    // Half the pen lies outside the ellipse, so the inset has to be larger than size / 24 to keep
    // the ring uncut. At 80 the pen is 6.67 wide and reaches 3.33 px out of an inset of 4; at 60
    // it reaches 2.5 out of 3.
    const qreal inset = size / 20.0;
    p.drawEllipse(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
    p.end();
    return img;
}

// Draws a hanging ribbon with a place number. The notch between the two tails rises to y 24, and
// the number's box ends at y 22, so the digit stays on solid colour.
QImage placeMark(const QString& number, const QColor& colour)
{
    QImage img = canvas(24, 32);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath ribbon;
    ribbon.moveTo(4, 0);
    ribbon.lineTo(20, 0);
    ribbon.lineTo(20, 30);
    ribbon.lineTo(12, 24);
    ribbon.lineTo(4, 30);
    ribbon.closeSubpath();
    p.drawPath(ribbon);
    text(p, QRectF(4, 2, 16, 20), number, font(13), Qt::white);
    p.end();
    return img;
}

// Draws the crown of the first place, mirrored about x 38 with its middle point highest. The
// outline leaves a few pixels free all round, so that the 1.5 px pen is not cut off at the canvas
// edge.
QImage crown()
{
    QImage img = canvas(76, 41);
    QPainter p;
    begin(p, img);
    QPainterPath shape;
    shape.moveTo(8, 38);
    shape.lineTo(4, 10);
    shape.lineTo(22, 24);
    shape.lineTo(38, 3);
    shape.lineTo(54, 24);
    shape.lineTo(72, 10);
    shape.lineTo(68, 38);
    shape.closeSubpath();
    QLinearGradient fill(0, 0, 0, 41);
    fill.setColorAt(0, QColor(0xFF, 0xE4, 0x7A));
    fill.setColorAt(1, palette::gold.darker(120));
    p.setPen(QPen(QColor(0xB8, 0x7A, 0x10), 1.5));
    p.setBrush(fill);
    p.drawPath(shape);
    p.end();
    return img;
}

// A side's result badge over the PK picture.
QImage resultBadge(const QColor& colour, const QString& word)
{
    QImage img = canvas(80, 80);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(colour);
    p.drawEllipse(QRectF(6, 6, 68, 68));
    // size() counts UTF-16 units, and each character used here takes one. A single character such
    // as 胜 gets size 22, while the three of 斩杀胜 get 15 so that they fit across the 68 px disc.
    text(p, QRectF(6, 6, 68, 68), word, font(word.size() > 2 ? 15 : 22), Qt::white);
    p.end();
    return img;
}

// The MVP seat's frame: a gold ring with a small crown on top, open inside
// for the picture beneath.
QImage mvpFrame()
{
    QImage img = canvas(86, 86);
    QPainter p;
    begin(p, img);
    QLinearGradient ring(0, 0, 86, 86);
    ring.setColorAt(0, QColor(0xFF, 0xE4, 0x7A));
    ring.setColorAt(1, palette::gold.darker(125));
    // The pen takes the gradient as its brush, so the ring shades diagonally from pale to dark
    // gold; the crown is later filled with the same gradient. At 4 px wide the pen leaves an
    // opening of 52 px.
    p.setPen(QPen(QBrush(ring), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(15, 15, 56, 56));
    QPainterPath top;
    // The crown's base at y 14 overlaps the ring, whose outer edge tops out at y 13. Drawn after
    // the ring, the crown covers that spot and the two look joined.
    top.moveTo(31, 14);
    top.lineTo(29, 3);
    top.lineTo(37, 9);
    top.lineTo(43, 1);
    top.lineTo(49, 9);
    top.lineTo(57, 3);
    top.lineTo(55, 14);
    top.closeSubpath();
    p.setPen(QPen(QColor(0xB8, 0x7A, 0x10), 1));
    p.setBrush(QBrush(ring));
    p.drawPath(top);
    p.end();
    return img;
}

// A seat's tag under a contributor of the result: a small ribbon in the
// result's colour; the words come from the dialog.
QImage seatTag(const QColor& left, const QColor& right)
{
    QImage img = canvas(54, 20);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 54, 0);
    fill.setColorAt(0, left);
    fill.setColorAt(1, right);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // Half the height of 15 as radius rounds the ends fully.
    p.drawRoundedRect(QRectF(1, 2, 52, 15), 7.5, 7.5);
    p.end();
    return img;
}

// The prop buff's arrow over one side of the battle bar.
QImage buffArrow(const QColor& colour)
{
    QImage img = canvas(10, 10);
    QPainter p;
    begin(p, img);
    QPainterPath arrow;
    arrow.moveTo(5, 0.5);
    arrow.lineTo(9.5, 5.5);
    arrow.lineTo(6.8, 5.5);
    arrow.lineTo(6.8, 9.5);
    arrow.lineTo(3.2, 9.5);
    arrow.lineTo(3.2, 5.5);
    arrow.lineTo(0.5, 5.5);
    arrow.closeSubpath();
    // fillPath ignores pen and brush, so the tiny arrow gets no outline that would blur its 3.6 px
    // shaft.
    p.fillPath(arrow, colour);
    p.end();
    return img;
}

} // namespace

void pkBattleArtwork()
{
    using namespace palette;
    save(closeCross(22, QColor(0x60, 0x62, 0x6A)), "close.png");
    save(tickBox(false), "ic_wxz.png");
    save(tickBox(true), "ic_xz.png");
    save(killPanel(), "live_zhansha_bg.png");
    // The two pills share size and alpha and differ only in colour, red to orange against blue to
    // cyan.
    save(pill(160, 26, QColor(0xE0, 0x1E, 0x5A), QColor(0xFF, 0x8A, 0x3C), 220), "live_zhansha_lingxian.png");
    save(pill(160, 26, QColor(0x1E, 0x4E, 0xD8), QColor(0x3C, 0xC8, 0xFF), 220), "live_zhansha_luohou.png");
    save(pill(146, 28, QColor(0x5A, 0x0E, 0x28), QColor(0x22, 0x0A, 0x30), 210), "live_zhansha_jihuo_bg1.png");
    save(killIcon(), "live_zhansha_icon_qidong.png");
    save(roundedPlate(390, 460, 16, QColor(0x3A, 0x12, 0x4E), QColor(0x14, 0x0A, 0x26), QColor(0xFF, 0x54, 0x39), 2),
        "live_zhansha_guize_bg.png");
    save(bigSword(), "live_zhansha_big_sword.png");
    save(ruleTitle(), "live_zhansha_guize_title2.png");
    save(resultBackdrop(QColor(0xFF, 0x9A, 0x6C), QColor(0xE0, 0x3A, 0x2E)), "shengli_bg.png");
    save(resultBackdrop(QColor(0x7C, 0xF0, 0xC0), QColor(0x22, 0xA8, 0x78)), "pinju_bg.png");
    save(resultBackdrop(QColor(0x9C, 0xC8, 0xFF), QColor(0x4A, 0x6E, 0xC8)), "shibai_bg.png");
    // These colours for win, draw and loss come back in the round badges further down, and the two
    // kill badges use the win and loss ones, so a change of tone should be made in both places.
    save(resultBanner(QColor(202, 17, 7), QStringLiteral("胜利")), "shengli_danchuang.png");
    save(resultBanner(QColor(48, 200, 130), QStringLiteral("平局")), "pinju_danchuang.png");
    save(resultBanner(QColor(90, 150, 230), QStringLiteral("失败")), "shibai_danchuang.png");
    // First place gets the larger, gold ring; the second and third share one grey ring of 60 px
    // and are told apart by the place marks that follow.
    save(seatRing(80, gold), "shafa_danchuang_bottom_suweiyidai.png");
    save(seatRing(60, QColor(0xC0, 0xC4, 0xD0)), "2th_3th.png");
    save(placeMark(QStringLiteral("2"), QColor(0x8A, 0x94, 0xA8)), "2th.png");
    save(placeMark(QStringLiteral("3"), QColor(0xC0, 0x7A, 0x4A)), "3th.png");
    save(crown(), "shafa_danchuang_top.png");
    // the result dialog's title plate, MVP frame and the seat tags of a win, a draw and a loss
    save(pill(194, 26, QColor(0x8A, 0x2B, 0xE2), QColor(0xE0, 0x3A, 0x9E), 200), "live_jiesuan_title_bg.png");
    save(mvpFrame(), "live_border_jiesuan_mvp.png");
    save(seatTag(QColor(202, 17, 7), QColor(0xFF, 0x8A, 0x3C)), "live_jiesuan_winner_zg_bg.png");
    save(seatTag(QColor(0x1E, 0xA8, 0x6A), QColor(48, 233, 149)), "live_jiesuan_draw_zg_bg.png");
    save(seatTag(QColor(0x3A, 0x6E, 0xC8), QColor(110, 192, 255)), "live_jiesuan_fail_zg_bg.png");
    // the prop buff's arrows of a 10 % and a 20 % buff
    save(buffArrow(QColor(64, 226, 255)), "gift/gift/yypk_jiacheng10_arrow.png");
    save(buffArrow(QColor(254, 221, 58)), "gift/gift/yypk_jiacheng20_arrow.png");
    save(resultBadge(QColor(202, 17, 7), QStringLiteral("胜")), "shengli_xiaotu_80px.png");
    save(resultBadge(QColor(48, 200, 130), QStringLiteral("平")), "pinju_xiaotu_80px.png");
    save(resultBadge(QColor(90, 150, 230), QStringLiteral("败")), "shibai_xiaotu_80px.png");
    save(resultBadge(QColor(202, 17, 7), QStringLiteral("斩杀胜")), "live_pk_zssl_icon.png");
    save(resultBadge(QColor(90, 150, 230), QStringLiteral("被斩杀")), "live_pk_zssb_icon.png");
}

} // namespace art
