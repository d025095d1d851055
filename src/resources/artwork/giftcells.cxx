// The gift cells' pictures: the PK-guard mark, the week-star more button, the
// week-star card's crown, side marks and default head, the gift-naming strip,
// the private gift panel's drop-down arrow, the confession-castle and
// love-letter dialogs, the anonymous-sending switch and the surprise strip.
#include "Artwork.hxx"

#include <QLinearGradient>

namespace art {

namespace {

using namespace palette;

// A small rounded tag with a word drawn as a path.
QImage wordTag(int w, int h, const QColor& from, const QColor& to, const QString& word)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The half-pixel inset keeps the antialiased edge inside the image. The radius is a little
    // over half the rectangle's height, and Qt caps it there, so both ends are full half circles.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2.0, h / 2.0);
    // The font argument follows the tag's height: a 14 high tag passes 9, a 15 high one 10.
    text(p, QRectF(0, 0, w, h), word, font(h - 5), Qt::white);
    // Painting ends before the image is handed back, so no painter is still active on it when a
    // caller starts its own.
    p.end();
    return img;
}

// Three dots in a ring; brighter for the hovered button.
QImage moreIcon(bool bright)
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    // The two variants differ only in the alpha of this one colour, which both the ring and the
    // dots use.
    const QColor c = bright ? Qt::white : QColor(255, 255, 255, 170);
    p.setPen(QPen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x = 4.5, 8 and 11.5, which puts the middle dot at the centre of the
        // 16 wide image.
        p.drawEllipse(QPointF(4.5 + i * 3.5, 8), 1.1, 1.1);
    }
    p.end();
    return img;
}

// A crown over a ring that frames a head picture.
QImage crownFrame(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(gold, 2));
    p.setBrush(Qt::NoBrush);
    // The ring is tied to the bottom edge and its height is fixed at 29. It is a true circle only
    // when w is 33: the 33 by 39 call gives a 29 by 29 box at (2, 8), and half the pen's width
    // still fits below it.
    p.drawEllipse(QRectF(2, h - 31, w - 4, 29));
    QPainterPath crown;
    // Across, the points scale with the width, but down they are fixed, so the crown's base stays
    // at y = 10. With h = 39 the ring's top is at y = 8, so the crown, drawn second, covers that
    // part of the ring.
    crown.moveTo(w * 0.25, 10);
    crown.lineTo(w * 0.25, 3);
    crown.lineTo(w * 0.38, 7);
    crown.lineTo(w * 0.5, 1);
    crown.lineTo(w * 0.62, 7);
    crown.lineTo(w * 0.75, 3);
    crown.lineTo(w * 0.75, 10);
    crown.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(crown);
    p.end();
    return img;
}

// Unlike the crown in crownFrame, this one scales in both directions and fills the image. At 14 by
// 12 the valleys lie at (4.2, 6) and (9.8, 6), with the middle peak at (7, 0.5).
QImage smallCrown(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QPainterPath crown;
    crown.moveTo(1, h - 1);
    crown.lineTo(1, 2);
    crown.lineTo(w * 0.3, h * 0.5);
    crown.lineTo(w * 0.5, 0.5);
    crown.lineTo(w * 0.7, h * 0.5);
    crown.lineTo(w - 1, 2);
    crown.lineTo(w - 1, h - 1);
    crown.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(crown);
    p.end();
    return img;
}

// A round grey seat with a plus: nobody holds the naming right yet.
QImage emptySeat(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    cross(p, QRectF(size * 0.3, size * 0.3, size * 0.4, size * 0.4), Qt::white, 1.4);
    p.end();
    return img;
}

// A neutral head: a round plate with shoulders and a head.
QImage defaultHead(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    p.drawEllipse(QRectF(0, 0, size, size));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(size * 0.33, size * 0.18, size * 0.34, size * 0.34));
    // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse, closed
    // by a flat line. At size 30 the shoulders run from y = 17.4 to 26.4, just below the head,
    // which ends at 15.6. The ellipse's box reaches past the image, but its lower half is not
    // drawn.
    p.drawChord(QRectF(size * 0.18, size * 0.58, size * 0.64, size * 0.6), 0, 180 * 16);
    p.end();
    return img;
}

// Both gradient stops are translucent, so whatever lies behind the strip shows through.
QImage namingStrip(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(0xFF, 0xC8, 0x4A, 220));
    g.setColorAt(1, QColor(0xFF, 0x4C, 0x88, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    p.end();
    return img;
}

QImage downArrow(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath v;
    // y grows downwards, so the middle point is the tip: at size 16 the stroke runs (4, 6.4), (8,
    // 10.4), (12, 6.4).
    v.moveTo(size * 0.25, size * 0.4);
    v.lineTo(size * 0.5, size * 0.65);
    v.lineTo(size * 0.75, size * 0.4);
    p.drawPath(v);
    p.end();
    return img;
}

// A letter-paper backdrop with a heart seal at the top.
QImage letterBackdrop(int w, int h, const QColor& top, const QColor& bottom)
{
    QImage img = roundedPlate(w, h, 18, top, bottom, QColor(255, 255, 255, 160), 2, 2);
    QPainter p;
    begin(p, img);
    // The seal is centred across by its half width of 14, but its top stays at y = 40 whatever the
    // height.
    heart(p, QRectF(w / 2.0 - 14, 40, 28, 26), rose);
    p.end();
    return img;
}

// A pill button: filled when chosen, outlined when not.
QImage pill(int w, int h, const QColor& from, const QColor& to, bool filled)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(g);
    } else {
        // The pen takes the gradient as its brush, so the outline changes colour from left to
        // right just as the filled form does.
        p.setPen(QPen(QBrush(g), 1.5));
        p.setBrush(QColor(255, 255, 255, 40));
    }
    // Both forms share this rectangle, so a button keeps its shape when its state changes. The
    // inset of 1 leaves room for the outer half of the 1.5 wide outline.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), (h - 2) / 2.0, (h - 2) / 2.0);
    p.end();
    return img;
}

// A pill with a word drawn on it.
QImage wordPill(int w, int h, const QColor& from, const QColor& to, const QString& word)
{
    // pill() has already ended its own painter, which matters because an image takes one painter
    // at a time.
    QImage img = pill(w, h, from, to, true);
    QPainter p;
    begin(p, img);
    text(p, QRectF(0, 0, w, h), word, font(h / 2), Qt::white);
    p.end();
    return img;
}

// The anonymous switch: the words and a knob at the right when on.
QImage anonymousSwitch(bool on)
{
    const int w = 84, h = 22;
    QImage img = pill(w, h, on ? magenta : grey, on ? rose : grey.darker(120), true);
    QPainter p;
    begin(p, img);
    // The words take the side the knob leaves free. When on they span x = 4 to 62 and the knob 64
    // to 82; when off the knob spans 2 to 20 and the words 22 to 80.
    const QRectF words = on ? QRectF(4, 0, w - 26, h) : QRectF(22, 0, w - 26, h);
    text(p, words, QStringLiteral("匿名送礼"), font(11), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(on ? w - 20 : 2, 2, 18, 18));
    p.end();
    return img;
}

QImage questionMark(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    text(p, QRectF(0, 0, size, size), QStringLiteral("?"), font(size - 6), Qt::white);
    p.end();
    return img;
}

QImage closeMark(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    // The margin of 0.28 on each side and the 0.44 between them add up to 1, so the mark is
    // centred at any size.
    cross(p, QRectF(size * 0.28, size * 0.28, size * 0.44, size * 0.44), Qt::white, 2);
    p.end();
    return img;
}

QImage nextArrow(int w, int h)
{
    QImage img = pill(w, h, rose, magenta, false);
    QPainter p;
    begin(p, img);
    // The words are laid out in the width less 8, leaving the right end to the arrow. At 51 by 18
    // the arrow runs (42, 6), (45, 9), (42, 12).
    text(p, QRectF(0, 0, w - 8, h), QStringLiteral("换一条"), font(h - 8), rose);
    p.setPen(QPen(rose, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w - 9, h / 2.0 - 3), QPointF(w - 6, h / 2.0));
    p.drawLine(QPointF(w - 6, h / 2.0), QPointF(w - 9, h / 2.0 + 3));
    p.end();
    return img;
}

} // namespace

// Sizes, colours and words are chosen here, while the helpers above only draw. The entries don't
// depend on each other's order. The paths mix "gift/gift" with "Gift/Gift", which are different
// folders on a case-sensitive file system, so keep the letter case.
void giftCellArtwork()
{
    save(wordTag(26, 14, violet, magenta, QStringLiteral("守护")), "gift/gift/gift_tips.png");
    save(moreIcon(false), "gift/gift/more_icon.png");
    save(moreIcon(true), "gift/gift/more_icon_bright.png");
    save(crownFrame(33, 39), "gift/gift/Crown.png");
    save(wordTag(45, 15, blue, violet, QStringLiteral("本周")), "gift/gift/Rectangle0.png");
    save(wordTag(45, 15, rose, magenta, QStringLiteral("魅力")), "gift/gift/Rectangle1.png");
    save(wordTag(36, 15, gold, red, QStringLiteral("富豪")), "gift/gift/Rectangle2.png");
    save(defaultHead(30), "Gift/Gift/live_ic_tuhao.png");
    save(namingStrip(74, 14), "Activity/Activity/sailing/namingBg.png");
    save(smallCrown(14, 12), "Activity/Activity/sailing/crown.png");
    save(emptySeat(16), "Activity/Activity/sailing/namingEmpty.png");
    save(downArrow(16), "gift/gift/ic_right_arrow.png");
    // The confession-castle and love-letter dialogs.
    save(letterBackdrop(375, 381, QColor(0xC8, 0x3C, 0x9A), QColor(0xC9, 0xD6, 0xFF)), "gift/gift/loveCastleBG.png");
    save(wordPill(86, 31, rose, magenta, QStringLiteral("赠送")), "gift/gift/but_zs.png");
    save(closeMark(24), "Chat/FriendChat/ico_close.png");
    save(letterBackdrop(368, 362, QColor(0xFF, 0xF1, 0xF4), QColor(0xFF, 0xD6, 0xE2)), "gift/gift/pop_gbqs.png");
    // This and the next picture differ only in the filled flag; change their size or colours
    // together.
    save(pill(74, 31, rose, magenta, false), "gift/gift/but_wxz.png");
    save(pill(74, 31, rose, magenta, true), "gift/gift/but_xz.png");
    save(nextArrow(51, 18), "gift/gift/but_hyt.png");
    save(pill(185, 50, rose, magenta, true), "gift/gift/but_pt.png");
    save(pill(185, 50, gold, rose, true), "gift/gift/but_dz.png");
    // The anonymous-sending switch.
    save(questionMark(18), "gift/gift/icon_nmsl_wenhao.png");
    save(anonymousSwitch(true), "gift/gift/but_nmsl_on.png");
    save(anonymousSwitch(false), "gift/gift/but_nmsl_off.png");
    // The surprise open-box strip.
    save(pill(359, 48, QColor(0xE9, 0xE2, 0xFF), QColor(0xFF, 0xE8, 0xC8), true), "gift/gift/surpriseGiftDetailBg.png");
    // At 8 by 8 the tag's rectangle is 7 by 7 with fully rounded corners, which makes it a round
    // dot.
    save(wordTag(8, 8, gold, red, QString()), "Gift/Gift/ic_qhd.png");
}

} // namespace art
