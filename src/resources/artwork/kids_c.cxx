// The pictures of the connect-mic, channel and room settings widgets: the
// option cells' icons, the on-mic seat badges, the mic-list tab mark, the
// choosers' back arrow and lock, the ban warning, the search line's marks,
// and the big-spender and noble popups' backgrounds and empty marks.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>

#include <functional>

namespace art {

namespace {

using namespace palette;

// A 36 x 36 option-cell icon: a round violet plate with a white glyph.
QImage cellIcon(const QColor& plate, const std::function<void(QPainter&)>& glyph)
{
    QImage img = canvas(36, 36);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 36, 36);
    fill.setColorAt(0, plate.lighter(125));
    fill.setColorAt(1, plate);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 34, 34));
    // This is the state a glyph can count on: a white round pen 2.2 wide, no fill, and the origin
    // at the corner of the 36 x 36 canvas. A glyph may change it, since the painter is discarded
    // afterwards.
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The glyph must leave the painter active, as it is ended right after. An empty std::function
    // would throw here.
    glyph(p);
    p.end();
    return img;
}

// Draws with whatever pen the caller has set. It is a named function because five icons use it,
// two of them with extra strokes on top.
void micGlyph(QPainter& p)
{
    p.drawRoundedRect(QRectF(14, 8, 8, 13), 4, 4);
    // The arc goes from 200 to 340 degrees through the bottom of its box at y 25, which is where
    // the stem begins, so the holder and stem connect.
    p.drawArc(QRectF(11, 12, 14, 13), 200 * 16, 140 * 16);
    p.drawLine(QPointF(18, 25), QPointF(18, 28));
}

// The plate is 50 x 18 whatever the caption, and does not grow with it, so a longer caption has to
// be checked against that width. The radius of 9 is half the height.
QImage badge(const QString& caption, const QColor& from, const QColor& to)
{
    QImage img = canvas(50, 18);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 50, 0);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 50, 18), 9, 9);
    text(p, QRectF(0, 0, 50, 18), caption, font(10), Qt::white);
    p.end();
    return img;
}

// An empty-list mark: a soft disc with a page and a question mark.
QImage emptyMark(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    // Everything is derived from the shorter side, so the mark stays round and centred on a wide
    // canvas. For 166 x 123, s is 123 and the disc is 98.4 across, starting at (33.8, 12.3).
    const qreal s = qMin(w, h);
    const QRectF disc((w - s * 0.8) / 2, (h - s * 0.8) / 2, s * 0.8, s * 0.8);
    p.setPen(Qt::NoPen);
    // The colour is rebuilt from its parts to add an alpha of 60 without touching the shared
    // palette value.
    p.setBrush(QColor(violet.red(), violet.green(), violet.blue(), 60));
    p.drawEllipse(disc);
    p.setBrush(QColor(0x2A, 0x28, 0x48));
    p.setPen(QPen(violet.lighter(150), 2));
    const QRectF page(disc.center().x() - s * 0.18, disc.center().y() - s * 0.24, s * 0.36, s * 0.46);
    p.drawRoundedRect(page, 4, 4);
    // The font size is cut to a whole number: 123 * 0.26 is 31.98 and becomes 31.
    text(p, page, QStringLiteral("?"), font(int(s * 0.26)), violet.lighter(160));
    p.end();
    return img;
}

// The flag means up, the reverse of the one taken by pointer() in kids_a.cxx, so calls cannot be
// moved between the two without flipping it.
QImage triangle(int w, int h, const QColor& c, bool up)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QPainterPath path;
    if (up) {
        path.moveTo(0, h);
        path.lineTo(w / 2.0, 0);
        path.lineTo(w, h);
    } else {
        path.moveTo(0, 0);
        path.lineTo(w / 2.0, h);
        path.lineTo(w, 0);
    }
    path.closeSubpath();
    // fillPath() takes its colour directly and strokes nothing, so no pen or brush has to be set.
    p.fillPath(path, c);
    p.end();
    return img;
}

QImage lock(int size, const QColor& c)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    const qreal s = size;
    p.setPen(QPen(c, s * 0.1, Qt::SolidLine, Qt::RoundCap));
    // Sweeping 180 degrees from zero draws the upper half of the box, the bow of the shackle. Its
    // ends lie at 0.325 of the size.
    p.drawArc(QRectF(s * 0.3, s * 0.1, s * 0.4, s * 0.45), 0, 180 * 16);
    // The legs start just above the ends of the bow and run down to 0.45, the top of the body,
    // which closes the shackle. For size 16 that is from y 5.12 to 7.2.
    p.drawLine(QPointF(s * 0.3, s * 0.32), QPointF(s * 0.3, s * 0.45));
    p.drawLine(QPointF(s * 0.7, s * 0.32), QPointF(s * 0.7, s * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(s * 0.2, s * 0.45, s * 0.6, s * 0.45), s * 0.08, s * 0.08);
    p.end();
    return img;
}

// Each glyph runs inside cellIcon(), after the plate is painted and before save() receives the
// image. The glyphs capture nothing and work on the painter alone.
void optionIcons()
{
    save(cellIcon(violet,
             [](QPainter& p) {
                 p.drawRect(QRectF(11, 16, 14, 11));
                 // The tick dips to y 18, past the box's top edge at y 16, so it looks as if it
                 // were dropping in.
                 p.drawLine(QPointF(15, 12), QPointF(18, 18));
                 p.drawLine(QPointF(18, 18), QPointF(23, 9));
             }),
        "live_icon_toupiao.png");
    save(cellIcon(blue,
             [](QPainter& p) {
                 p.drawRoundedRect(QRectF(9, 11, 18, 13), 2, 2);
                 p.drawLine(QPointF(14, 27), QPointF(22, 27));
                 p.drawLine(QPointF(13, 8), QPointF(17, 11));
                 p.drawLine(QPointF(23, 8), QPointF(19, 11));
             }),
        "ic_pindaosheji.png");
    // Both states share one glyph; the plate colour and the file name are all that depend on the
    // flag.
    for (const bool on : { true, false }) {
        save(cellIcon(on ? magenta : grey,
                 [](QPainter& p) {
                     p.drawRect(QRectF(9, 10, 18, 12));
                     p.drawLine(QPointF(13, 26), QPointF(16, 22));
                     p.drawLine(QPointF(23, 26), QPointF(20, 22));
                     p.drawLine(QPointF(12, 15), QPointF(20, 15));
                 }),
            on ? "live_icon_heiban_on.png" : "live_icon_heiban_off.png");
    }
    save(cellIcon(rose,
             [](QPainter& p) {
                 p.drawRoundedRect(QRectF(9, 10, 18, 13), 4, 4);
                 p.drawLine(QPointF(13, 23), QPointF(12, 27));
                 p.drawLine(QPointF(12, 27), QPointF(17, 23));
                 // A point takes its size and shape from the pen, so the round cap turns each of
                 // these into a dot 2.2 wide.
                 p.drawPoint(QPointF(14, 16.5));
                 p.drawPoint(QPointF(18, 16.5));
                 p.drawPoint(QPointF(22, 16.5));
             }),
        "huanyingyu_ic.png");
    save(cellIcon(gold.darker(115),
             [](QPainter& p) {
                 QPainterPath diamond;
                 diamond.moveTo(18, 27);
                 diamond.lineTo(9, 15);
                 diamond.lineTo(13, 10);
                 diamond.lineTo(23, 10);
                 diamond.lineTo(27, 15);
                 diamond.closeSubpath();
                 // With no brush set, the path gives an outline, and the plate shows through it.
                 p.drawPath(diamond);
                 p.drawLine(QPointF(9, 15), QPointF(27, 15));
             }),
        "live_icon_zuidixiaofei.png");
    save(cellIcon(mint.darker(150),
             [](QPainter& p) {
                 p.drawEllipse(QRectF(11, 9, 14, 14));
                 p.drawLine(QPointF(12, 26), QPointF(24, 26));
                 // The dot sits at the exact centre of the circle, which spans x 11 to 25 and y 9
                 // to 23.
                 p.drawPoint(QPointF(18, 16));
             }),
        "mark/mark/mark_ico.png");
    save(cellIcon(ink.lighter(150),
             [](QPainter& p) {
                 p.drawEllipse(QRectF(13, 8, 10, 10));
                 // The upper half of this box peaks at y 18, exactly where the head ends, so the
                 // shoulders touch it.
                 p.drawArc(QRectF(9, 18, 18, 14), 0, 180 * 16);
                 p.drawLine(QPointF(10, 10), QPointF(26, 26));
             }),
        "live_icon_heimingdan.png");
    save(cellIcon(violet, micGlyph), "live_icon_lianmai_on.png");
    save(cellIcon(grey, micGlyph), "live_icon_lianmai_off.png");
    save(cellIcon(blue, micGlyph), "live_icon_lianmai.png");
    save(cellIcon(red,
             [](QPainter& p) {
                 // The microphone comes first so that the slash runs over it. The slash passes
                 // through (18, 18), the middle of the plate.
                 micGlyph(p);
                 p.drawLine(QPointF(10, 9), QPointF(26, 27));
             }),
        "live_icon_disconnectmai.png");
    save(cellIcon(gold.darker(120),
             [](QPainter& p) {
                 micGlyph(p);
                 // The small cross fills x 24 to 29, clear of the capsule that ends at x 22. Its
                 // far corner is about 15 from the centre, still within the plate's radius of 17.
                 p.drawLine(QPointF(24, 8), QPointF(29, 13));
                 p.drawLine(QPointF(29, 8), QPointF(24, 13));
             }),
        "live_icon_quxiaolianmai.png");
    save(cellIcon(blue.darker(120),
             [](QPainter& p) {
                 p.drawRoundedRect(QRectF(8, 12, 14, 12), 2, 2);
                 // The lens is left open on purpose of shape: its missing edge falls on x 22, the
                 // camera body's right side, which is already stroked.
                 QPainterPath lens;
                 lens.moveTo(22, 16);
                 lens.lineTo(28, 12);
                 lens.lineTo(28, 24);
                 lens.lineTo(22, 20);
                 p.drawPath(lens);
             }),
        "ic_shipinshezhi.png");
}

void connectMicArtwork()
{
    // The captions are Chinese literals, so the source has to be read as UTF-8 by the compiler for
    // them to come out right.
    save(badge(QStringLiteral("主持人"), magenta, violet), "live_ic_lm_zcr.png");
    save(badge(QStringLiteral("连麦观众"), blue, mint.darker(130)), "live_ic_lm_lmgz.png");
    { // the mic-list tab's mark
        QImage img = canvas(18, 18);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(violet);
        p.drawEllipse(QRectF(0, 0, 18, 18));
        p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(7, 3.5, 4, 7), 2, 2);
        // The same construction as micGlyph() on an 18-unit grid: the holder's lowest point is y
        // 13, where the stem starts.
        p.drawArc(QRectF(5, 6, 8, 7), 200 * 16, 140 * 16);
        p.drawLine(QPointF(9, 13), QPointF(9, 15));
        p.end();
        save(img, "micList.png");
    }
    { // the choosers' back arrow
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(15, 5), QPointF(8, 12));
        p.drawLine(QPointF(8, 12), QPointF(15, 19));
        p.end();
        save(img, "ic_live_union_kb_back.png");
    }
    // Size 16 gives the lock a 1.6 stroke and a body from (3.2, 7.2) to (12.8, 14.4).
    save(lock(16, gold), "ic_fjs.png");
    { // the camera box's drop-down arrow
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(QColor(255, 255, 255, 180), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(3, 5), QPointF(7, 9));
        p.drawLine(QPointF(7, 9), QPointF(11, 5));
        p.end();
        // The space is part of the name and must be kept, or a lookup by this name would miss the
        // picture.
        save(img, "ic_xiala copy.png");
    }
    { // the grade window's help mark
        QImage img = canvas(21, 23);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawEllipse(QRectF(2, 3, 17, 17));
        text(p, QRectF(2, 3, 17, 17), QStringLiteral("?"), font(12), Qt::white);
        p.end();
        save(img, "about.png");
    }
    { // the warrior-cloak avatar: a gold disc with a star
        QImage img = canvas(60, 60);
        QPainter p;
        begin(p, img);
        // The highlight is centred four units above the disc's middle. The bottom edge is 34 away,
        // past the radius of 32, and so gets the plain darker gold.
        QRadialGradient fill(QPointF(30, 26), 32);
        fill.setColorAt(0, gold.lighter(120));
        fill.setColorAt(1, gold.darker(140));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(0, 0, 60, 60));
        p.fillPath(star(QPointF(30, 31), 18, 8), Qt::white);
        p.end();
        save(img, "Activity/Activity/annual_logo.png");
    }
}

void settingsArtwork()
{
    { // the ban warning
        QImage img = canvas(30, 30);
        QPainter p;
        begin(p, img);
        QPainterPath tri;
        tri.moveTo(15, 2);
        tri.lineTo(29, 27);
        tri.lineTo(1, 27);
        tri.closeSubpath();
        p.fillPath(tri, gold);
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 10), QPointF(15, 18));
        // The dot of the exclamation mark is a single point; the round pen makes it 3 wide, the
        // same as the stroke above it.
        p.drawPoint(QPointF(15, 23));
        p.end();
        save(img, "Room/RoomInfo/ico_warn.png");
    }
    { // the room list's live mark
        QImage img = canvas(18, 18);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(rose);
        p.drawRoundedRect(QRectF(1, 3, 16, 12), 3, 3);
        QPainterPath play;
        // The play triangle is centred on y 9, the middle of the plate, which spans y 3 to 15.
        play.moveTo(7, 6);
        play.lineTo(12, 9);
        play.lineTo(7, 12);
        play.closeSubpath();
        p.fillPath(play, Qt::white);
        p.end();
        save(img, "Room/RoomInfo/live_pre.png");
    }
    { // the room list's people mark
        QImage img = canvas(16, 16);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(rose);
        p.drawEllipse(QRectF(5, 1, 6, 6));
        // The shoulders start at y 8, one unit below the head, and this gap keeps the two shapes
        // apart in the same colour.
        p.drawRoundedRect(QRectF(2, 8, 12, 7), 3, 3);
        p.end();
        save(img, "Room/RoomInfo/people_pre.png");
    }
    { // the search line's magnifier
        QImage img = canvas(24, 24);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(QColor(255, 255, 255, 160), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(5, 5, 11, 11));
        // The ring is centred on (10.5, 10.5) with radius 5.5. The handle starts about 5.66 from
        // there, within the ring's stroke, so the two join.
        p.drawLine(QPointF(14.5, 14.5), QPointF(19, 19));
        p.end();
        save(img, "yyjy_ssxl_icon.png");
    }
    save(triangle(17, 7, QColor(0x0D, 0x0C, 0x1A), true), "Audience/Audience/sanjiao_search.png");
    save(triangle(16, 10, QColor(0x0D, 0x0C, 0x1A), true), "bg_sj.png");
    { // a channel row's mark
        QImage img = canvas(20, 20);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(1, 1, 18, 18), 5, 5);
        p.setPen(QPen(Qt::white, 1.6));
        // The brush is still the plate's blue, so the screen's fill blends into the plate and its
        // white outline is what shows.
        p.drawRect(QRectF(5, 6, 10, 7));
        p.drawLine(QPointF(8, 15), QPointF(12, 15));
        p.end();
        save(img, "channel.png");
    }
    save(emptyMark(166, 123), "bg_.png");
    // One unit smaller each way than the mark above; its font size also comes out as 31, from
    // 31.72.
    save(emptyMark(165, 122), "ic_qst_06.png");
    { // the noble popup's empty mark: a crown
        QImage img = canvas(124, 106);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(gold.red(), gold.green(), gold.blue(), 50));
        p.drawEllipse(QRectF(17, 8, 90, 90));
        // The crown is mirrored about x 62, the middle of the canvas and of the pale disc, with
        // its middle point 8 units higher than the outer two.
        QPainterPath crown;
        crown.moveTo(34, 72);
        crown.lineTo(30, 36);
        crown.lineTo(47, 52);
        crown.lineTo(62, 28);
        crown.lineTo(77, 52);
        crown.lineTo(94, 36);
        crown.lineTo(90, 72);
        crown.closeSubpath();
        p.fillPath(crown, gold);
        p.end();
        save(img, "gzhs.png");
    }
    save(roundedPlate(
             347, 601, 6, QColor(0x2A, 0x1B, 0x5C), QColor(0x0D, 0x0C, 0x1A), QColor(255, 255, 255, 30), 1, 0.5),
        "hkb_bd.png");
    { // the podium of the first three
        QImage img = canvas(297, 144);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        const QColor seat(255, 255, 255, 22);
        p.setBrush(seat);
        // The three blocks reach the canvas bottom at y 144, and the middle one starts 16 higher.
        // They must not overlap, since translucent fills would add up: 91 to 105 and 193 to 205
        // stay free.
        p.drawRoundedRect(QRectF(5, 40, 86, 104), 8, 8);
        p.drawRoundedRect(QRectF(205, 40, 86, 104), 8, 8);
        p.setBrush(QColor(gold.red(), gold.green(), gold.blue(), 45));
        p.drawRoundedRect(QRectF(105, 24, 88, 120), 8, 8);
        p.end();
        save(img, "hkb_first_three_bg.png");
    }
}

} // namespace

// The three groups share no state and save under distinct names, so their order does not matter.
void kidsCArtwork()
{
    optionIcons();
    connectMicArtwork();
    settingsArtwork();
}

} // namespace art
