// The world's animation packages: for every row of the FlashConfig table a
// short looping animation, drawn in a style its name suggests (a red packet,
// an entry banner, a head frame, a gift box, ...), stored as a ZIP archive of
// PNG frames with their description "<name>.json" at the archive's root, as
// "app/flash/<fileName>". The client unpacks a package into the animation's
// folder and plays the frames at roughly a third to a half of their size;
// the entry banners fill the entry effect's area at half size.
//
// The client's own local animations (the PK bar, kill moment and result
// effects, the speaking ring of the mic seats, the heartbeat-signal hearts)
// are drawn the same way into the skin folder "ui/flash/<name>/" as loose
// frames beside their description; the build copies them next to the client.
#include "Artwork.hxx"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSet>
#include <QtMath>

#include <cmath>
#include <functional>

namespace art {

namespace {

using namespace palette;

// Every animation here is drawn as these eight frames, at t = 0, 0.125 ... 0.875. The value 1 is
// never drawn because the play wraps to frame 0 there, so a motion loops without a jump only if t
// = 1 would look the same as t = 0.
constexpr int kFrames = 8;
// At this interval one loop lasts 8 * 90 = 720 ms.
constexpr int kIntervalMs = 90;
// The love-letter card lays its verse, names and date over the letter from
// one second after the start until three and a half: the letter plays
// longer than that (eight frames of half a second), or the host only ever
// sees its blank sheet.
constexpr int kLetterIntervalMs = 500;

using Draw = std::function<void(QPainter& p, QSizeF size, qreal t)>;

// Pairs a canvas size with the painter that fills it. The painter gets the size back with each
// call and works from the origin (0, 0), so one drawing function serves several canvas sizes and
// can also be placed inside another drawing by translating first.
struct Style
{
    QSize size;
    Draw draw;
    // The default lets the entries below give just size and painter. animationFiles() does not
    // read this field: package() hands it over, while the local animations pass their own
    // interval.
    int intervalMs = kIntervalMs;
};

// 0 .. 1 .. 0 over one loop.
qreal pulse(qreal t)
{
    // A cosine wave with period 1: pulse(0) = 0, pulse(0.25) = 0.5, pulse(0.5) = 1. Phase offsets
    // may push t above 1 without harm. A multiple of t has to be whole, as in pulse(t * 2), or the
    // last frame no longer joins the first.
    return 0.5 - 0.5 * qCos(2 * M_PI * t);
}

// The digits and letters a name ends with ("A117" of "gift_A117G01", "3" of "enter_noble_3").
QString label(const QString& name)
{
    // The id pattern has to be tried first. "gift_A117G01" also ends in digits, so the plain
    // number pattern alone would return "01" instead of "A117".
    static const QRegularExpression id(QStringLiteral("_([A-Z]\\d+)G\\d+$"));
    static const QRegularExpression number(QStringLiteral("(\\d+)$"));
    QRegularExpressionMatch m = id.match(name);
    if (m.hasMatch()) {
        return m.captured(1);
    }
    m = number.match(name);
    // A name that ends in no digit gives an empty string, which giftBox() takes as "draw no tag"
    // and nobleEntry() as the first grade.
    return m.hasMatch() ? m.captured(1) : QString();
}

// A light band sweeping left to right across the shape.
void shine(QPainter& p, const QPainterPath& shape, QSizeF size, qreal t)
{
    // The middle of the band runs from 30 % left of the picture to 30 % right of it, so that it is
    // out of sight when the loop wraps. On a 600 x 150 banner it starts at x = -180 with a half
    // width of 90, so it covers -270 to -90. This holds while the height is at most half the
    // width.
    const qreal x = -0.3 * size.width() + t * 1.6 * size.width();
    QLinearGradient band(x - size.height() * 0.6, 0, x + size.height() * 0.6, 0);
    band.setColorAt(0, QColor(255, 255, 255, 0));
    band.setColorAt(0.5, QColor(255, 255, 255, 110));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    p.save();
    // The clip keeps the light inside the shape's outline; it is undone by the restore below, or
    // whatever the caller draws next would be cut to the shape too.
    p.setClipPath(shape);
    p.fillRect(QRectF(QPointF(0, 0), size), band);
    p.restore();
}

// Small four-pointed sparkles twinkling at fixed places.
void sparkles(QPainter& p, const QList<QPointF>& places, qreal radius, qreal t)
{
    for (int i = 0; i < places.size(); ++i) {
        // Each sparkle is shifted by an equal part of the loop, so they don't flash together: with
        // three places the offsets are 0, 1/3 and 2/3. The size swings between 35 % and 100 % of
        // the radius and never reaches zero.
        const qreal s = radius * (0.35 + 0.65 * pulse(t + qreal(i) / places.size()));
        p.fillPath(star(places.at(i), s, s * 0.3, 4), QColor(255, 250, 220, 230));
    }
}

// All measures are shares of the rectangle, so the same packet works as the single large one and
// as the small ones of the rain. The painter's pen and brush are left changed, so callers must set
// their own afterwards.
void redPacketShape(QPainter& p, QRectF r)
{
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, QColor(0xF5, 0x3D, 0x2F));
    body.setColorAt(1, QColor(0xC4, 0x16, 0x1C));
    p.setPen(QPen(QColor(0x9E, 0x10, 0x14), r.width() * 0.02));
    p.setBrush(body);
    p.drawRoundedRect(r, r.width() * 0.1, r.width() * 0.1);
    QPainterPath flap;
    flap.moveTo(r.left(), r.top() + r.height() * 0.3);
    flap.quadTo(r.center().x(), r.top() + r.height() * 0.55, r.right(), r.top() + r.height() * 0.3);
    p.setPen(QPen(QColor(0x9E, 0x10, 0x14), r.width() * 0.02));
    // Without clearing the brush, the open curve would be filled with the body's gradient.
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    // The seal sits on the lowest point of the flap. A quadratic curve passes halfway between its
    // ends and its control point, here (0.3 + 0.55) / 2 = 0.425 of the height, so changing the
    // flap means moving this 0.43 as well.
    const QPointF seal(r.center().x(), r.top() + r.height() * 0.43);
    QRadialGradient coin(seal, r.width() * 0.17);
    coin.setColorAt(0, QColor(0xFF, 0xE8, 0x8A));
    coin.setColorAt(1, gold.darker(110));
    p.setPen(QPen(QColor(0xB8, 0x7A, 0x10), r.width() * 0.02));
    p.setBrush(coin);
    p.drawEllipse(seal, r.width() * 0.17, r.width() * 0.17);
    p.fillPath(star(seal, r.width() * 0.1, r.width() * 0.04), QColor(0xD9, 0x2B, 0x1F));
}

// The packet breathes between 86 % and 96 % of its base size while it rocks 6 degrees to either
// side. Both motions complete exactly one cycle per loop.
void redPacket(QPainter& p, QSizeF size, qreal t)
{
    const qreal scale = 0.86 + 0.1 * pulse(t);
    const qreal w = size.width() * 0.56 * scale, h = size.height() * 0.76 * scale;
    QRadialGradient glow(QPointF(size.width() / 2, size.height() / 2), size.width() / 2);
    glow.setColorAt(0, QColor(255, 200, 90, int(60 + 80 * pulse(t))));
    glow.setColorAt(1, QColor(255, 200, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(QPointF(0, 0), size));
    p.save();
    // The origin moves to the middle before the rotation, and the packet is drawn around (0, 0),
    // so that it swings about its own centre and not about the corner of the picture.
    p.translate(size.width() / 2, size.height() / 2);
    p.rotate(6 * qSin(2 * M_PI * t));
    redPacketShape(p, QRectF(-w / 2, -h / 2, w, h));
    p.restore();
    sparkles(p,
        { QPointF(size.width() * 0.15, size.height() * 0.2), QPointF(size.width() * 0.85, size.height() * 0.3),
            QPointF(size.width() * 0.8, size.height() * 0.85) },
        size.width() * 0.08, t);
}

// Builds a capsule: the corner radius is half the height that remains inside the margin. The
// margin must exceed half the width of the pen used on the outline, or the stroke is cut at the
// canvas edge. For 600 x 150 with a margin of 12 the capsule is 576 x 126 with radius 63.
QPainterPath plate(QSizeF size, qreal margin)
{
    QPainterPath path;
    const QRectF r(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
    path.addRoundedRect(r, r.height() / 2, r.height() / 2);
    return path;
}

// A rounded banner in two colours with a sweeping shine; the icon is drawn in
// a circle at its left end. It carries no words: the banners that play it lay
// their own text over it.
void bannerWith(QPainter& p, QSizeF size, qreal t, QColor from, QColor to, const std::function<void(QRectF)>& icon)
{
    const QPainterPath shape = plate(size, size.height() * 0.08);
    QLinearGradient fill(0, 0, size.width(), 0);
    fill.setColorAt(0, from);
    // The right end gets a fixed alpha of 150, whatever alpha the given colour has, so the banner
    // turns translucent towards the right.
    fill.setColorAt(1, QColor(to.red(), to.green(), to.blue(), 150));
    p.setPen(QPen(QColor(255, 255, 255, 170), size.height() * 0.03));
    p.setBrush(fill);
    p.drawPath(shape);
    shine(p, shape, size, t);
    // The disc swells from 90 % to 96 % of the height. With its pen of 4 % the outer edge reaches
    // 0.96 + 0.04 = 1.0 of the height at the most, so there is no room left for a larger swell or
    // a thicker rim.
    const qreal d = size.height() * (0.9 + 0.06 * pulse(t));
    // The offset shrinks as the disc grows, which keeps its centre at half the height both ways.
    // The disc is taller than the plate, so it has to be drawn after shine() has removed its clip.
    const QRectF circle((size.height() - d) / 2, (size.height() - d) / 2, d, d);
    QRadialGradient disc(circle.center(), d / 2);
    disc.setColorAt(0, from.lighter(140));
    disc.setColorAt(1, from.darker(130));
    p.setPen(QPen(gold, size.height() * 0.04));
    p.setBrush(disc);
    p.drawEllipse(circle);
    // The icon gets the middle 60 % of the disc. The corners of that square lie about 0.42 d from
    // the centre, inside the disc's radius of 0.5 d, so an icon that keeps to its rectangle can't
    // touch the rim.
    icon(circle.adjusted(d * 0.2, d * 0.2, -d * 0.2, -d * 0.2));
    sparkles(p,
        { QPointF(size.width() * 0.92, size.height() * 0.25), QPointF(size.width() * 0.7, size.height() * 0.8),
            QPointF(size.width() * 0.35, size.height() * 0.18) },
        size.height() * 0.12, t);
}

// The outline zigzags from the left foot over three points to the right foot; the outer points
// stop at 30 % of the height, so the middle one stands highest. The pen is centred on the outline
// and spills slightly over the rectangle.
void crown(QPainter& p, QRectF r, QColor c)
{
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + r.height() * 0.3);
    path.lineTo(r.left() + r.width() * 0.27, r.top() + r.height() * 0.6);
    path.lineTo(r.center().x(), r.top());
    path.lineTo(r.right() - r.width() * 0.27, r.top() + r.height() * 0.6);
    path.lineTo(r.right(), r.top() + r.height() * 0.3);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(c.darker(140), r.width() * 0.04));
    p.setBrush(c);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.7), r.width() * 0.07, r.width() * 0.07);
}

// The head takes the upper half at full width and the shaft the middle 36 % below it. It is filled
// without a pen, so nothing spills over the rectangle and the painter's pen and brush stay as they
// were.
void arrowUp(QPainter& p, QRectF r, QColor c)
{
    QPainterPath path;
    path.moveTo(r.center().x(), r.top());
    path.lineTo(r.right(), r.top() + r.height() * 0.5);
    path.lineTo(r.left() + r.width() * 0.68, r.top() + r.height() * 0.5);
    path.lineTo(r.left() + r.width() * 0.68, r.bottom());
    path.lineTo(r.left() + r.width() * 0.32, r.bottom());
    path.lineTo(r.left() + r.width() * 0.32, r.top() + r.height() * 0.5);
    path.lineTo(r.left(), r.top() + r.height() * 0.5);
    path.closeSubpath();
    p.fillPath(path, c);
}

void trophy(QPainter& p, QRectF r, QColor c)
{
    QPainterPath cup;
    cup.moveTo(r.left() + r.width() * 0.15, r.top());
    cup.lineTo(r.right() - r.width() * 0.15, r.top());
    cup.cubicTo(r.right() - r.width() * 0.15, r.top() + r.height() * 0.55, r.left() + r.width() * 0.62,
        r.top() + r.height() * 0.62, r.center().x(), r.top() + r.height() * 0.62);
    cup.cubicTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.62, r.left() + r.width() * 0.15,
        r.top() + r.height() * 0.55, r.left() + r.width() * 0.15, r.top());
    // The parts overlap slightly so that they join: the bowl ends at 62 % of the height and the
    // stem starts at 60 %, the stem ends at 85 % and the base starts at 84 %.
    cup.addRect(
        QRectF(r.center().x() - r.width() * 0.06, r.top() + r.height() * 0.6, r.width() * 0.12, r.height() * 0.25));
    cup.addRoundedRect(
        QRectF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.16, r.width() * 0.5, r.height() * 0.16), 3, 3);
    // simplified() turns the overlapping pieces into one path without crossing edges before it is
    // filled.
    p.fillPath(cup.simplified(), c);
    p.setPen(QPen(c, r.width() * 0.07));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 90 with a span of 180 gives the left half of the ellipse, and 270 with 180 the
    // right half, so both handles bulge outwards.
    p.drawArc(QRectF(r.left(), r.top() + r.height() * 0.05, r.width() * 0.3, r.height() * 0.3), 90 * 16, 180 * 16);
    p.drawArc(QRectF(r.right() - r.width() * 0.3, r.top() + r.height() * 0.05, r.width() * 0.3, r.height() * 0.3),
        270 * 16, 180 * 16);
}

void horn(QPainter& p, QRectF r, QColor c, qreal t)
{
    QPainterPath body;
    body.moveTo(r.left(), r.top() + r.height() * 0.38);
    body.lineTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.38);
    body.lineTo(r.left() + r.width() * 0.65, r.top() + r.height() * 0.1);
    body.lineTo(r.left() + r.width() * 0.65, r.top() + r.height() * 0.9);
    body.lineTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.62);
    body.lineTo(r.left(), r.top() + r.height() * 0.62);
    body.closeSubpath();
    p.fillPath(body, c);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        // Two sound waves run half a loop apart, so one is halfway out when the other starts.
        const qreal phase = std::fmod(t + i * 0.5, 1.0);
        const qreal radius = r.width() * (0.12 + 0.25 * phase);
        // The alpha falls to 0 as the phase nears 1. By then the arc has grown to a radius of 0.37
        // of the width and reaches 0.65 + 0.37 = 1.02, so it has faded away before it would leave
        // the rectangle and starts again unnoticed.
        p.setPen(QPen(QColor(c.red(), c.green(), c.blue(), int(255 * (1 - phase))), r.width() * 0.07, Qt::SolidLine,
            Qt::RoundCap));
        const QPointF centre(r.left() + r.width() * 0.65, r.center().y());
        p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
    }
}

// Entry banners of the noble grades: a crown, the grade's number, its colour.
void nobleEntry(QPainter& p, QSizeF size, qreal t, const QString& grade)
{
    static const QList<QColor> grades = { QColor(0x8E, 0x9A, 0xB5), QColor(0xE8, 0xA4, 0x2C), magenta, violet, rose };
    // Grade "3" gives index 2, the third colour. An empty or non-numeric grade converts to 0 and
    // is raised to the first colour, and a grade past the end of the list starts over: 6 gives 5 %
    // 5 = 0. The index is therefore valid for any text.
    const int index = qMax(0, grade.toInt() - 1) % grades.size();
    const QColor c = grades.at(index);
    bannerWith(p, size, t, c, night, [&p](QRectF r) { crown(p, r, gold); });
}

// Two variants share the ring itself: with fire the flames go under it, without fire the stars go
// over it. The order matters, since the ring covers the roots of the flames while the stars must
// ride on top.
void headFrameRing(QPainter& p, QSizeF size, qreal t, bool fire)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The radius leaves room for the flames. The longest is 0.26 of the radius, so its tip lies at
    // 0.38 * 1.26 = 0.479 of the width from the centre; on a 240 canvas that is about 115 of the
    // 120 available.
    const qreal radius = size.width() * 0.38;
    if (fire) {
        // flames licking outwards around the ring, flickering
        for (int i = 0; i < 16; ++i) {
            const qreal a = 2 * M_PI * i / 16;
            // The step of 0.37 gives neighbouring flames unrelated phases, so they flicker
            // irregularly although each one repeats exactly once per loop.
            const qreal len = radius * (0.16 + 0.1 * pulse(t + i * 0.37));
            const QPointF base(centre.x() + radius * qCos(a), centre.y() + radius * qSin(a));
            const QPointF tip(centre.x() + (radius + len) * qCos(a), centre.y() + (radius + len) * qSin(a));
            // A vector along the ring's tangent, at right angles to the flame's direction; adding
            // and subtracting it gives the two corners of the root.
            const QPointF side(-qSin(a) * radius * 0.13, qCos(a) * radius * 0.13);
            QPainterPath flame;
            flame.moveTo(base + side);
            flame.quadTo((base + tip) / 2 + side * 0.8, tip);
            flame.quadTo((base + tip) / 2 - side * 0.8, base - side);
            flame.closeSubpath();
            QRadialGradient heat(base, len + radius * 0.1);
            heat.setColorAt(0, QColor(0xFF, 0xE0, 0x5A));
            heat.setColorAt(1, QColor(0xFF, 0x45, 0x1A));
            p.fillPath(flame, heat);
        }
    }
    // The start angle makes one full turn per loop, so the highlight runs once around the ring.
    // The first and last colour stops are equal, otherwise a hard edge would show where the
    // gradient closes.
    QConicalGradient ring(centre, -360 * t);
    const QColor a = fire ? QColor(0xFF, 0x6A, 0x1F) : gold;
    const QColor b = fire ? QColor(0xFF, 0xD2, 0x4A) : QColor(0xFF, 0xF2, 0xB8);
    ring.setColorAt(0, a);
    ring.setColorAt(0.5, b);
    ring.setColorAt(1, a);
    p.setPen(QPen(QBrush(ring), size.width() * 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    if (!fire) {
        // stars circling the ring
        for (int i = 0; i < 5; ++i) {
            // At the end of the loop each star has arrived where the next one began, so five
            // identical stars look like an endless circle although none goes all the way round.
            // The divisor has to stay equal to the number of stars.
            const qreal angle = 2 * M_PI * (t + i) / 5; // a fifth of a turn per loop
            const QPointF at(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
            p.fillPath(star(at, size.width() * 0.07, size.width() * 0.03), QColor(0xFF, 0xF6, 0xC8));
        }
    }
}

// The parts are painted from back to front: the box, then the rocket's flame, fins, hull and
// window. From the translate on, the rocket is drawn around its own origin, so lift moves it as a
// whole.
void rocketBox(QPainter& p, QSizeF size, qreal t)
{
    const qreal w = size.width(), h = size.height();
    // the box
    const QRectF box(w * 0.18, h * 0.58, w * 0.64, h * 0.34);
    QLinearGradient wood(box.topLeft(), box.bottomLeft());
    wood.setColorAt(0, violet.lighter(130));
    wood.setColorAt(1, violet.darker(130));
    p.setPen(QPen(gold, w * 0.02));
    p.setBrush(wood);
    p.drawRoundedRect(box, w * 0.04, w * 0.04);
    p.fillRect(QRectF(box.center().x() - w * 0.04, box.top(), w * 0.08, box.height()), gold);
    // the rocket rising out of it and sinking back
    const qreal lift = h * 0.08 * pulse(t);
    p.save();
    p.translate(w / 2, h * 0.42 - lift);
    // Three flickers per loop, a whole number, so the flame matches at the wrap.
    const qreal flame = h * (0.1 + 0.06 * pulse(t * 3));
    QPainterPath fire;
    fire.moveTo(-w * 0.06, h * 0.14);
    // The control point is set twice the flame's length below the nozzle, because the curve itself
    // goes just halfway to it. The visible tip is thus exactly one flame length down, 10 % to 16 %
    // of the height.
    fire.quadTo(0, h * 0.14 + flame * 2, w * 0.06, h * 0.14);
    fire.closeSubpath();
    p.fillPath(fire, QColor(0xFF, 0x8A, 0x2A));
    QPainterPath body;
    body.moveTo(0, -h * 0.3);
    body.cubicTo(w * 0.13, -h * 0.18, w * 0.11, h * 0.05, w * 0.08, h * 0.15);
    body.lineTo(-w * 0.08, h * 0.15);
    body.cubicTo(-w * 0.11, h * 0.05, -w * 0.13, -h * 0.18, 0, -h * 0.3);
    QPainterPath fins;
    fins.moveTo(-w * 0.1, h * 0.02);
    fins.lineTo(-w * 0.18, h * 0.17);
    fins.lineTo(w * 0.18, h * 0.17);
    fins.lineTo(w * 0.1, h * 0.02);
    fins.closeSubpath();
    // The fins are one piece spanning both sides; the hull painted after them hides the middle and
    // leaves the two tips showing.
    p.fillPath(fins, red);
    p.fillPath(body, QColor(0xF2, 0xF2, 0xFA));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QPointF(0, -h * 0.1), w * 0.045, w * 0.045);
    p.restore();
    sparkles(p, { QPointF(w * 0.15, h * 0.25), QPointF(w * 0.86, h * 0.4), QPointF(w * 0.8, h * 0.12) }, w * 0.06, t);
}

void redPacketRain(QPainter& p, QSizeF size, qreal t)
{
    const qreal w = size.width(), h = size.height();
    // columns of packets falling at different speeds and offsets; whole loops keep the cycle seamless
    for (int i = 0; i < 9; ++i) {
        const qreal x = w * (0.06 + 0.11 * i);
        // The speed is 1 or 2 full falls per loop. It has to stay a whole number: with 1.5 a
        // packet would be half a fall away from its start when the loop wraps.
        const int speed = 1 + i % 2;
        // The fall runs from 20 % above the picture to 10 % below it. At 360 x 270 the widest
        // packet is 36 wide and about 48 high, so at the start, with its centre at y = -54, it is
        // still wholly above the top edge.
        const qreal y = std::fmod(t * speed + (i * 0.37), 1.0) * (h + h * 0.3) - h * 0.2;
        const qreal pw = w * (0.07 + 0.015 * (i % 3));
        p.save();
        p.translate(x, y);
        // Odd and even columns lean in opposite directions, each swaying between -2 and 18 degrees
        // of its own lean, with the phase shifted from column to column.
        p.rotate((i % 2 ? 1 : -1) * (8 + 10 * qSin(2 * M_PI * (t + i * 0.2))));
        redPacketShape(p, QRectF(-pw / 2, -pw * 0.67, pw, pw * 1.34));
        p.restore();
    }
}

// Painted from back to front as rays, bolt and letters. The shape follows the given size, since
// the function serves both a 360 x 180 package and a 710 x 400 local animation.
void pkMoment(QPainter& p, QSizeF size, qreal t)
{
    const qreal w = size.width(), h = size.height();
    const QPointF centre(w / 2, h / 2);
    // a burst of rays turning behind the letters
    p.save();
    p.translate(centre);
    p.rotate(36 * t);
    for (int i = 0; i < 12; ++i) {
        QPainterPath ray;
        ray.moveTo(0, 0);
        // The rays reach past the corners, so their ends stay out of the picture: at 360 x 180
        // they are 216 long and a corner is about 201 from the centre.
        ray.lineTo(w * 0.6, -h * 0.06);
        ray.lineTo(w * 0.6, h * 0.06);
        ray.closeSubpath();
        p.fillPath(ray, QColor(255, 255, 255, i % 2 ? 50 : 90));
        // The rotation adds up from ray to ray: twelve steps of 30 degrees fill the circle. The
        // count and the angle must be changed together.
        p.rotate(30);
    }
    p.restore();
    // a lightning bolt between the two sides
    QPainterPath bolt;
    bolt.moveTo(w * 0.55, h * 0.05);
    bolt.lineTo(w * 0.42, h * 0.52);
    bolt.lineTo(w * 0.52, h * 0.52);
    bolt.lineTo(w * 0.44, h * 0.95);
    bolt.lineTo(w * 0.6, h * 0.42);
    bolt.lineTo(w * 0.5, h * 0.42);
    bolt.closeSubpath();
    p.fillPath(bolt, QColor(0xFF, 0xE6, 0x4A, int(150 + 100 * pulse(t * 2))));
    const qreal s = 0.9 + 0.15 * pulse(t);
    p.save();
    p.translate(centre);
    p.scale(s, s);
    QPainterPath letters;
    letters.addText(0, 0, font(int(h * 0.5)), QStringLiteral("PK"));
    // addText() places the text by its baseline, so the letters are first moved to put the middle
    // of their outline on the origin. The scaling above then makes them swell from the centre in
    // place of drifting to one side.
    letters.translate(-letters.boundingRect().center());
    p.setPen(QPen(night, h * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient fill(0, -h * 0.25, 0, h * 0.25);
    fill.setColorAt(0, QColor(0xFF, 0xF3, 0x9A));
    fill.setColorAt(1, red);
    p.setBrush(fill);
    p.drawPath(letters);
    p.restore();
}

// Draws either the box or the prank's bomb before the same turning rays, with id as the text of
// the tag below. The pulsing scale covers only the object; the tag and the sparkles come after the
// restore, so they keep their size and the text stays steady.
void giftBox(QPainter& p, QSizeF size, qreal t, const QString& id, bool prank)
{
    const qreal w = size.width(), h = size.height();
    const QPointF centre(w / 2, h * 0.46);
    // turning rays
    p.save();
    p.translate(centre);
    // One loop turns the rays by 45 degrees, exactly the distance between two of the eight, so
    // each ends where its neighbour began.
    p.rotate(360.0 / 8 * t);
    for (int i = 0; i < 8; ++i) {
        QPainterPath ray;
        ray.moveTo(0, 0);
        ray.lineTo(w * 0.5, -w * 0.07);
        ray.lineTo(w * 0.5, w * 0.07);
        ray.closeSubpath();
        QRadialGradient fade(QPointF(0, 0), w * 0.5);
        fade.setColorAt(0, QColor(255, 220, 120, 120));
        fade.setColorAt(1, QColor(255, 220, 120, 0));
        p.fillPath(ray, fade);
        p.rotate(45);
    }
    p.restore();
    const qreal s = 0.9 + 0.1 * pulse(t);
    p.save();
    p.translate(centre);
    p.scale(s, s);
    if (prank) {
        // a grinning bomb, its fuse sparking
        const qreal r = w * 0.24;
        QRadialGradient shell(QPointF(-r * 0.35, -r * 0.35), r * 1.4);
        shell.setColorAt(0, QColor(0x6A, 0x5C, 0x9C));
        shell.setColorAt(1, night);
        p.setPen(Qt::NoPen);
        p.setBrush(shell);
        // The ball is set 0.15 r below the origin, so its top lies at -0.85 r. The neck drawn next
        // spans -0.95 r to -0.70 r and so overlaps it without a gap.
        p.drawEllipse(QPointF(0, r * 0.15), r, r);
        p.fillRect(QRectF(-r * 0.22, -r * 0.95, r * 0.44, r * 0.25), grey);
        p.setPen(QPen(QColor(0xC8, 0x9A, 0x5A), r * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath fuse;
        fuse.moveTo(0, -r * 0.95);
        fuse.quadTo(r * 0.1, -r * 1.4, r * 0.5, -r * 1.35);
        p.drawPath(fuse);
        p.fillPath(star(QPointF(r * 0.5, -r * 1.35), r * (0.2 + 0.15 * pulse(t * 2)), r * 0.08, 6), gold);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(-r * 0.35, 0), r * 0.14, r * 0.18);
        p.drawEllipse(QPointF(r * 0.35, 0), r * 0.14, r * 0.18);
        p.setPen(QPen(Qt::white, r * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From 200 degrees over a span of 140 the arc runs through 270, the lowest point of the
        // ellipse, which makes it a smile.
        p.drawArc(QRectF(-r * 0.5, -r * 0.1, r, r * 0.75), 200 * 16, 140 * 16);
    } else {
        // a wrapped gift box with a bow
        const qreal b = w * 0.44;
        const QRectF body(-b / 2, -b * 0.25, b, b * 0.7);
        const QRectF lid(-b * 0.56, -b * 0.42, b * 1.12, b * 0.2);
        // The tag's text picks the hue, so gifts with different captions tend to get different
        // colours and the same caption gets the same one. The remainder is taken before the cast
        // to int, so the hue stays within 0 to 359.
        const QColor c = QColor::fromHsv(int(qHash(id) % 360), 170, 235);
        QLinearGradient paper(0, body.top(), 0, body.bottom());
        paper.setColorAt(0, c.lighter(115));
        paper.setColorAt(1, c.darker(125));
        p.setPen(QPen(c.darker(150), w * 0.01));
        p.setBrush(paper);
        p.drawRoundedRect(body, w * 0.02, w * 0.02);
        p.drawRoundedRect(lid, w * 0.02, w * 0.02);
        // The ribbon starts at the lid's top and ends at the body's bottom, so it has to be
        // painted after both or it would be broken at the lid.
        p.fillRect(QRectF(-b * 0.08, lid.top(), b * 0.16, body.bottom() - lid.top()), gold);
        p.setPen(QPen(gold.darker(110), w * 0.035));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(-b * 0.36, lid.top() - b * 0.24, b * 0.34, b * 0.24));
        p.drawEllipse(QRectF(b * 0.02, lid.top() - b * 0.24, b * 0.34, b * 0.24));
    }
    p.restore();
    if (!id.isEmpty()) {
        const QRectF tag(w * 0.26, h * 0.8, w * 0.48, h * 0.15);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRoundedRect(tag, tag.height() / 2, tag.height() / 2);
        text(p, tag, id, font(int(tag.height() * 0.62)), Qt::white);
    }
    sparkles(p, { QPointF(w * 0.15, h * 0.2), QPointF(w * 0.85, h * 0.25), QPointF(w * 0.82, h * 0.72) }, w * 0.06, t);
}

void badgeStar(QPainter& p, QSizeF size, qreal t, const QString& name)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal r = size.width() * (0.36 + 0.06 * pulse(t));
    p.save();
    p.translate(centre);
    // One loop turns the star by 72 degrees, a fifth of a full turn. That is seamless as long as
    // star() draws five points when no count is given.
    p.rotate(72 * t);
    p.fillPath(star(QPointF(0, 0), r, r * 0.5), gold);
    p.restore();
    // Drawn after the restore, so the label stays upright while the star turns beneath it.
    text(p, QRectF(QPointF(0, 0), size), label(name), font(int(size.height() * 0.18)), night);
}

// A love letter: an opened pink envelope with a cream sheet that stays plain
// where the verse, the names and the date go, hearts rising at its sides.
// The sheet rises out of the envelope over the first eighth to three eighths
// of the play and slips back in over the last quarter, so it stands out
// while the card lays its text over it, not as a blank page before and after.
void loveLetter(QPainter& p, QSizeF size, qreal t)
{
    const qreal w = size.width(), h = size.height();
    QRadialGradient glow(QPointF(w / 2, h * 0.45), w * 0.75);
    glow.setColorAt(0, QColor(255, 182, 206, int(90 + 60 * pulse(t))));
    glow.setColorAt(1, QColor(255, 182, 206, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(QRectF(QPointF(0, 0), size));
    const QRectF body(w * 0.08, h * 0.62, w * 0.84, h * 0.26);
    // the sheet, as far out of the envelope as the moment has it
    const qreal out = qBound(0.0, qMin((t - 0.125) / 0.25, (1.0 - t) / 0.25), 1.0);
    // Moves the top of the sheet between 0.62 of the height, level with the envelope, and 0.2.
    const QRectF sheet(w * 0.14, h * 0.2 + (1 - out) * (body.top() - h * 0.2), w * 0.72, h * 0.5);
    p.save();
    // The sheet is half the picture high, so when it is in, it would reach from 0.62 to 1.12 and
    // stick out below the envelope. The clip cuts it at the envelope's middle, 0.75, and the
    // envelope painted next covers the rest.
    p.setClipRect(QRectF(0, 0, w, body.center().y()));
    QLinearGradient paper(sheet.topLeft(), sheet.bottomLeft());
    paper.setColorAt(0, QColor(0xFF, 0xF8, 0xEE));
    paper.setColorAt(1, QColor(0xFF, 0xEB, 0xE6));
    p.setPen(QPen(QColor(0xE8, 0x9A, 0xB0), 2));
    p.setBrush(paper);
    p.drawRoundedRect(sheet, 10, 10);
    p.restore();
    // the envelope below the sheet, its flap open behind it
    QLinearGradient pink(body.topLeft(), body.bottomLeft());
    pink.setColorAt(0, QColor(0xFF, 0x8A, 0xB0));
    pink.setColorAt(1, QColor(0xE0, 0x3C, 0x6E));
    p.setPen(QPen(QColor(0xC0, 0x20, 0x58), 2));
    p.setBrush(pink);
    p.drawRoundedRect(body, 12, 12);
    QPainterPath fold;
    fold.moveTo(body.topLeft());
    fold.lineTo(body.center().x(), body.top() + body.height() * 0.55);
    fold.lineTo(body.topRight());
    p.setPen(QPen(QColor(255, 255, 255, 190), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(fold);
    const qreal seal = w * (0.12 + 0.015 * pulse(t));
    heart(p, QRectF(w / 2 - seal / 2, body.top() + body.height() * 0.45, seal, seal), QColor(0xD9, 0x1E, 0x52));
    // hearts rising at both sides
    for (int i = 0; i < 6; ++i) {
        // Six hearts are spread evenly over the loop. Each climbs from 0.86 to 0.16 of the height
        // and fades to nothing on the way, so its return to the bottom is not seen at the top.
        const qreal phase = std::fmod(t + i / 6.0, 1.0);
        // Odd hearts rise at the left, at 0.07, 0.11 and 0.15 of the width, and even ones at the
        // right, at 0.82, 0.84 and 0.86. Both groups keep clear of most of the sheet's face.
        const qreal x = i % 2 ? w * (0.05 + 0.02 * i) : w * (0.82 + 0.02 * i / 2);
        const qreal y = h * (0.86 - 0.7 * phase);
        const qreal s = w * (0.05 + 0.01 * (i % 3));
        heart(p, QRectF(x, y, s, s), QColor(255, 90, 140, int(230 * (1 - phase))));
    }
}

// ---------------------------------------------------------------- local animations

// Two swords crossed, flashing in the colour of the side that leads.
void swords(QPainter& p, QSizeF size, qreal t, QColor c)
{
    const qreal w = size.width(), h = size.height();
    QRadialGradient glow(QPointF(w / 2, h / 2), w / 2);
    glow.setColorAt(0, QColor(c.red(), c.green(), c.blue(), int(70 + 120 * pulse(t))));
    glow.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(QPointF(0, 0), size));
    for (int side : { -1, 1 }) {
        p.save();
        p.translate(w / 2, h / 2);
        // The same upright sword is drawn twice, tilted to either side, at 45 degrees at rest and
        // 39 at the peak of the pulse. Each turn needs its own save and restore, or the second
        // sword would add its angle to the first one's.
        p.rotate(side * (45 - 6 * pulse(t)));
        QPainterPath blade;
        blade.moveTo(0, -h * 0.42);
        blade.lineTo(w * 0.05, -h * 0.3);
        blade.lineTo(w * 0.05, h * 0.16);
        blade.lineTo(-w * 0.05, h * 0.16);
        blade.lineTo(-w * 0.05, -h * 0.3);
        blade.closeSubpath();
        p.fillPath(blade, QColor(0xF2, 0xF5, 0xFF));
        p.fillRect(QRectF(-w * 0.14, h * 0.16, w * 0.28, h * 0.05), gold);
        p.fillRect(QRectF(-w * 0.035, h * 0.21, w * 0.07, h * 0.17), c.darker(140));
        p.restore();
    }
}

// A light sweeping along a long bar, with a glowing edge.
void barGlow(QPainter& p, QSizeF size, qreal t, QColor c)
{
    // The margin of 12 % of the height leaves room for half of the 10 % pen, so the glowing edge
    // isn't cut off.
    const QPainterPath shape = plate(size, size.height() * 0.12);
    p.setPen(QPen(QColor(c.red(), c.green(), c.blue(), int(120 + 120 * pulse(t))), size.height() * 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    shine(p, shape, size, t);
}

// Chevrons running along a strip, towards the right or the left.
void chevrons(QPainter& p, QSizeF size, qreal t, QColor c, bool right)
{
    const qreal w = size.width(), h = size.height();
    const qreal step = h * 1.2;
    // In one loop the row moves on by exactly one spacing, so each chevron takes the place of the
    // next and the strip seems to run without end.
    const qreal shift = std::fmod(t, 1.0) * step;
    // The row starts one spacing before the strip and goes on past its end, so that no gap opens
    // at the side where the chevrons enter.
    for (qreal x = -step; x < w + step; x += step) {
        // For the left direction the positions are mirrored, and d flips the tips to match. The
        // opacity below is mirrored as well, so the chevrons get brighter in the direction of
        // travel either way.
        const qreal at = right ? x + shift : w - x - shift;
        const qreal d = right ? 1 : -1;
        QPainterPath chevron;
        chevron.moveTo(at - d * h * 0.25, h * 0.15);
        chevron.lineTo(at + d * h * 0.15, h * 0.5);
        chevron.lineTo(at - d * h * 0.25, h * 0.85);
        const int alpha = int(90 + 150 * (right ? at / w : 1 - at / w));
        // Positions lie beyond both ends of the strip, so the share can drop below 0 or exceed 1.
        // The bound keeps the alpha in the range of 0 to 255 that QColor accepts.
        p.setPen(QPen(QColor(c.red(), c.green(), c.blue(), qBound(0, alpha, 255)), h * 0.16, Qt::SolidLine,
            Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(chevron);
    }
}

// Rays bursting from the middle.
void burst(QPainter& p, QSizeF size, qreal t, QColor c)
{
    const qreal w = size.width(), h = size.height();
    p.save();
    p.translate(w / 2, h / 2);
    p.rotate(30 * t);
    // The rays reach 30 % to 48 % of the shorter side, so they stay inside the picture at any
    // angle. At 300 x 300 that is 90 to 144 of the 150 available.
    const qreal reach = qMin(w, h) * (0.3 + 0.18 * pulse(t));
    for (int i = 0; i < 16; ++i) {
        QPainterPath ray;
        ray.moveTo(0, 0);
        ray.lineTo(reach * (i % 2 ? 0.7 : 1.0), -reach * 0.05);
        ray.lineTo(reach * (i % 2 ? 0.7 : 1.0), reach * 0.05);
        ray.closeSubpath();
        p.fillPath(ray, QColor(c.red(), c.green(), c.blue(), i % 2 ? 120 : 200));
        // Sixteen steps of 22.5 degrees close the circle. The even rays are long and strong, the
        // odd ones shorter and fainter, so an even count is needed to keep them alternating all
        // round.
        p.rotate(22.5);
    }
    p.restore();
    QRadialGradient core(QPointF(w / 2, h / 2), reach * 0.4);
    core.setColorAt(0, QColor(255, 255, 255, 230));
    core.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(QPointF(w / 2, h / 2), reach * 0.4, reach * 0.4);
}

// The PK result: a medal in the outcome's colour with its sign (the result
// dialog writes the outcome's word under it).
enum class Outcome { Win, Draw, Lose, KillWin, Killed };

void pkOutcome(QPainter& p, QSizeF size, qreal t, QColor c, Outcome outcome)
{
    const qreal w = size.width(), h = size.height();
    // The burst goes first and shows as a halo behind the medal. At 440 x 420 its rays reach 126
    // to about 202 from the centre, while the medal's radius stays between about 120 and 126.
    burst(p, size, t, outcome == Outcome::Lose || outcome == Outcome::Killed ? grey : gold);
    const qreal r = qMin(w, h) * 0.3 * (0.95 + 0.05 * pulse(t));
    const QPointF centre(w / 2, h / 2);
    QRadialGradient disc(QPointF(centre.x(), centre.y() - r * 0.2), r * 1.2);
    disc.setColorAt(0, c.lighter(150));
    disc.setColorAt(1, c.darker(120));
    p.setPen(QPen(gold, r * 0.08));
    p.setBrush(disc);
    p.drawEllipse(centre, r, r);
    // The sign's square is 1.1 r wide. Its corners lie about 0.78 r from the centre, so it fits
    // inside the disc.
    const QRectF sign(centre.x() - r * 0.55, centre.y() - r * 0.55, r * 1.1, r * 1.1);
    // There is no default case: a new outcome without a case here would show the bare medal.
    switch (outcome) {
    case Outcome::Win:
        trophy(p, sign, Qt::white);
        break;
    case Outcome::Draw:
        // A draw is shown as an equals sign, two bars of the same size placed evenly about the
        // middle.
        p.fillRect(
            QRectF(sign.left(), sign.top() + sign.height() * 0.28, sign.width(), sign.height() * 0.14), Qt::white);
        p.fillRect(
            QRectF(sign.left(), sign.top() + sign.height() * 0.58, sign.width(), sign.height() * 0.14), Qt::white);
        break;
    case Outcome::Lose:
        cross(p, sign.adjusted(r * 0.12, r * 0.12, -r * 0.12, -r * 0.12), Qt::white, r * 0.16);
        break;
    case Outcome::KillWin:
    case Outcome::Killed:
        p.save();
        // swords() paints from the origin, so the origin is moved to the sign's corner and the
        // sign's size is passed as if it were the whole picture.
        p.translate(sign.topLeft());
        swords(p, sign.size(), t, outcome == Outcome::KillWin ? gold : grey);
        p.restore();
        break;
    }
}

// A red glow pulsing in from the edges.
void warnEdges(QPainter& p, QSizeF size, qreal t)
{
    const qreal w = size.width(), h = size.height();
    const int alpha = int(60 + 150 * pulse(t));
    const qreal band = qMin(w, h) * 0.16;
    const QColor strong(0xFF, 0x2A, 0x2A, alpha), none(0xFF, 0x2A, 0x2A, 0);
    // One entry per edge: the strip to fill and the gradient's line from the outer edge inwards.
    // The strips overlap at the corners, where the two glows add up and look stronger.
    const struct
    {
        QRectF r;
        QPointF from, to;
    } edges[] = {
        { QRectF(0, 0, w, band), QPointF(0, 0), QPointF(0, band) },
        { QRectF(0, h - band, w, band), QPointF(0, h), QPointF(0, h - band) },
        { QRectF(0, 0, band, h), QPointF(0, 0), QPointF(band, 0) },
        { QRectF(w - band, 0, band, h), QPointF(w, 0), QPointF(w - band, 0) },
    };
    for (const auto& e : edges) {
        QLinearGradient g(e.from, e.to);
        g.setColorAt(0, strong);
        g.setColorAt(1, none);
        p.fillRect(e.r, g);
    }
}

// Rings spreading from the seat's middle while someone speaks.
void voiceRings(QPainter& p, QSizeF size, qreal t)
{
    // The rings are centred on (r, r), which is the middle only of a square picture, such as the
    // 116 x 116 this is used with.
    const qreal r = qMin(size.width(), size.height()) / 2;
    for (int i = 0; i < 3; ++i) {
        const qreal k = std::fmod(t + i / 3.0, 1.0);
        p.setPen(QPen(QColor(mint.red(), mint.green(), mint.blue(), int(230 * (1 - k))), r * 0.06));
        p.setBrush(Qt::NoBrush);
        // The outermost ring with half its pen reaches 0.96 + 0.03 = 0.99 of the half side, so it
        // stays inside the picture. It is fully faded by then and can start again at 0.72.
        const qreal radius = r * (0.72 + 0.24 * k);
        p.drawEllipse(QPointF(r, r), radius, radius);
    }
}

// A beating heart, filled to the share of clicks done (a negative share: the
// halo of the first heartbeat).
void heartLevel(QPainter& p, QSizeF size, qreal t, qreal share)
{
    const qreal w = size.width(), h = size.height();
    const qreal s = 0.8 + 0.08 * pulse(t);
    // Both sides scale with s and the offsets follow, so the heart beats about the middle of the
    // picture.
    const QRectF r((w - w * 0.6 * s) / 2, (h - h * 0.7 * s) / 2, w * 0.6 * s, h * 0.7 * s);
    if (share < 0) {
        QRadialGradient halo(QPointF(w / 2, h / 2), w / 2);
        halo.setColorAt(0, QColor(rose.red(), rose.green(), rose.blue(), int(80 + 100 * pulse(t))));
        halo.setColorAt(1, QColor(rose.red(), rose.green(), rose.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QRectF(QPointF(0, 0), size));
        heart(p, r, rose);
        return;
    }
    heart(p, r, QColor(255, 255, 255, 90));
    p.save();
    // The full heart is painted through a window that covers the lower share of its height, over
    // the pale one. With share = 1/3 the bottom third turns red. The extra pixel takes in the
    // antialiased edge at the tip.
    p.setClipRect(QRectF(0, r.bottom() - r.height() * share, w, r.height() * share + 1));
    heart(p, r, rose);
    p.restore();
}

// The style an animation's name asks for; a caption, when given, names what
// the animation shows (a gift's name) in place of the label of its name.
Style styleOf(const QString& name, const QString& caption = QString())
{
    // This text fills the tag of a gift box and picks the colour of a numbered noble banner.
    const QString grade = caption.isEmpty() ? label(name) : caption;
    // The first match wins, so the special patterns must stay above the general ones: "rain"
    // before "packet", "enter_noble" before "enter_", "award_banner" and "horn" before "banner". A
    // new pattern has to be placed with the names it also matches in mind.
    if (name.contains(QLatin1String("lagb520"))) {
        return { QSize(375, 667), loveLetter, kLetterIntervalMs };
    }
    if (name.contains(QLatin1String("rain"))) {
        return { QSize(360, 270), redPacketRain };
    }
    if (name.startsWith(QLatin1String("app_icon_hb")) || name.contains(QLatin1String("packet"))
        || name.startsWith(QLatin1String("hb_")) || name.startsWith(QLatin1String("bxll"))) {
        return { QSize(180, 180), redPacket };
    }
    // A noble's own entry animation, played at half size in the entry banner's
    // 325 x 135 area; its colour follows the noble's rank.
    static const QStringList nobleEntries
        = { QStringLiteral("pzqtgzrchf"), QStringLiteral("pzbygzrchf"), QStringLiteral("pzhjgzrchf"),
              QStringLiteral("pzbjgzrchf"), QStringLiteral("pzzsgzrchf"), QStringLiteral("jwrchf") };
    // The place in the list gives the rank, starting at 1, and so the colour; reordering the list
    // would recolour the banners. A name that isn't in it gives -1.
    const int noble = nobleEntries.indexOf(name);
    if (noble >= 0 || name.startsWith(QLatin1String("app_146xgz"))) {
        const QString rank = noble >= 0 ? QString::number(noble + 1) : grade;
        // The text is captured by value, because the painter is stored in the Style and runs after
        // this function has returned.
        return { QSize(650, 270), [rank](QPainter& p, QSizeF s, qreal t) { nobleEntry(p, s, t, rank); } };
    }
    if (name.startsWith(QLatin1String("enter_noble"))) {
        return { QSize(600, 150), [grade](QPainter& p, QSizeF s, qreal t) { nobleEntry(p, s, t, grade); } };
    }
    if (name.startsWith(QLatin1String("enter_"))) {
        return { QSize(600, 150), [](QPainter& p, QSizeF s, qreal t) {
                    // This inner painter may hold a reference to p, since bannerWith() calls it
                    // before returning.
                    bannerWith(p, s, t, blue, violet, [&p, t](QRectF r) {
                        p.fillPath(star(r.center(), r.width() * (0.5 + 0.08 * pulse(t)), r.width() * 0.22), gold);
                    });
                } };
    }
    if (name.startsWith(QLatin1String("levelup"))) {
        return { QSize(420, 105), [](QPainter& p, QSizeF s, qreal t) {
                    bannerWith(p, s, t, QColor(0x1F, 0xB8, 0x7A), blue,
                        [&p, t](QRectF r) { arrowUp(p, r.translated(0, -r.height() * 0.08 * pulse(t)), Qt::white); });
                } };
    }
    if (name.startsWith(QLatin1String("award_banner"))) {
        const bool silver = name.contains(QLatin1String("silver"));
        return { QSize(420, 105), [silver](QPainter& p, QSizeF s, qreal t) {
                    const QColor metal = silver ? QColor(0xB8, 0xC2, 0xD6) : gold;
                    bannerWith(p, s, t, silver ? QColor(0x6E, 0x7C, 0x99) : QColor(0xE0, 0x8A, 0x2C), night,
                        [&p, metal](QRectF r) { trophy(p, r, metal); });
                } };
    }
    if (name.startsWith(QLatin1String("head_frame"))) {
        const bool fire = name.contains(QLatin1String("fire"));
        return { QSize(240, 240), [fire](QPainter& p, QSizeF s, qreal t) { headFrameRing(p, s, t, fire); } };
    }
    if (name.contains(QLatin1String("rocket"))) {
        return { QSize(200, 200), rocketBox };
    }
    if (name.startsWith(QLatin1String("pk_"))) {
        return { QSize(360, 180), pkMoment };
    }
    if (name.startsWith(QLatin1String("djsg"))) {
        return { QSize(300, 300), [](QPainter& p, QSizeF s, qreal t) { burst(p, s, t, gold); } };
    }
    if (name.contains(QLatin1String("baoxiang")) || name.startsWith(QLatin1String("app_ndhj"))
        || name.startsWith(QLatin1String("ic_jhj"))) {
        return { QSize(200, 200), [grade](QPainter& p, QSizeF s, qreal t) { giftBox(p, s, t, grade, false); } };
    }
    if (name.contains(QLatin1String("horn"))) {
        return { QSize(420, 105), [](QPainter& p, QSizeF s, qreal t) {
                    bannerWith(p, s, t, rose, magenta, [&p, t](QRectF r) { horn(p, r, Qt::white, t); });
                } };
    }
    if (name.contains(QLatin1String("banner"))) {
        return { QSize(420, 105), [](QPainter& p, QSizeF s, qreal t) {
                    bannerWith(p, s, t, magenta, violet, [&p](QRectF r) { heart(p, r, Qt::white); });
                } };
    }
    if (name.startsWith(QLatin1String("gift_")) || name.startsWith(QLatin1String("prank_"))) {
        const bool prank = name.startsWith(QLatin1String("prank_"));
        return { QSize(200, 200), [grade, prank](QPainter& p, QSizeF s, qreal t) { giftBox(p, s, t, grade, prank); } };
    }
    // The fallback for a name that no pattern matches.
    return { QSize(180, 180), [name](QPainter& p, QSizeF s, qreal t) { badgeStar(p, s, t, name); } };
}

struct Local
{
    QString folder; // under "ui/flash/"
    Style style;
    // The interval that is really used for a local animation; the one inside style keeps its
    // default and is ignored here.
    int intervalMs;
};

QList<Local> localAnimations()
{
    QList<Local> list {
        // the kill moment's swords: even, own side leading, other side leading
        { QStringLiteral("zsskdjdx013x"),
            { QSize(80, 80), [](QPainter& p, QSizeF s, qreal t) { swords(p, s, t, gold); } }, 80 },
        { QStringLiteral("zssklflx013x"),
            { QSize(80, 80), [](QPainter& p, QSizeF s, qreal t) { swords(p, s, t, blue); } }, 80 },
        { QStringLiteral("zsskhflx013x"),
            { QSize(80, 80), [](QPainter& p, QSizeF s, qreal t) { swords(p, s, t, red); } }, 80 },
        // the kill moment opening over its panel
        { QStringLiteral("zsskkqdx013x"),
            { QSize(480, 240), [](QPainter& p, QSizeF s, qreal t) { burst(p, s, t, red); } }, 80 },
        // the light behind the kill moment's value
        { QStringLiteral("pczssksg012x"),
            { QSize(480, 80), [](QPainter& p, QSizeF s, qreal t) { barGlow(p, s, t, gold); } }, 90 },
        // the spark where the two sides of the battle bar meet, and the bar's glow
        { QStringLiteral("zsskjdtbd022x"),
            { QSize(300, 300), [](QPainter& p, QSizeF s, qreal t) { burst(p, s, t, gold); } }, 70 },
        { QStringLiteral("pczsskjdthy01"),
            { QSize(671, 42), [](QPainter& p, QSizeF s, qreal t) { barGlow(p, s, t, gold); } }, 90 },
        { QStringLiteral("pczsskjdthy02"),
            { QSize(671, 42), [](QPainter& p, QSizeF s, qreal t) { barGlow(p, s, t, red); } }, 90 },
        // a prop's buff running along the own or the other side of the bar
        { QStringLiteral("arrow_1v1pzpk_01"),
            { QSize(314, 24), [](QPainter& p, QSizeF s, qreal t) { chevrons(p, s, t, mint, true); } }, 70 },
        { QStringLiteral("arrow_1v1rrpz_02"),
            { QSize(314, 24), [](QPainter& p, QSizeF s, qreal t) { chevrons(p, s, t, rose, false); } }, 70 },
        // a prop buff's percentage over its badge
        { QStringLiteral("yypkbuff10"),
            { QSize(60, 24),
                [](QPainter& p, QSizeF s, qreal t) {
                    text(p, QRectF(QPointF(0, -s.height() * 0.1 * pulse(t)), s), QStringLiteral("+10%"), font(18),
                        QColor(64, 226, 255));
                } },
            90 },
        { QStringLiteral("yypkbuff20"),
            { QSize(60, 24),
                [](QPainter& p, QSizeF s, qreal t) {
                    text(p, QRectF(QPointF(0, -s.height() * 0.1 * pulse(t)), s), QStringLiteral("+20%"), font(18),
                        QColor(254, 221, 58));
                } },
            90 },
        // the outcomes of a fight
        { QStringLiteral("dc_pk_sl"),
            { QSize(440, 420),
                [](QPainter& p, QSizeF s, qreal t) { pkOutcome(p, s, t, QColor(202, 17, 7), Outcome::Win); } },
            90 },
        { QStringLiteral("dc_pk_pj"),
            { QSize(440, 420),
                [](QPainter& p, QSizeF s, qreal t) { pkOutcome(p, s, t, QColor(48, 233, 149), Outcome::Draw); } },
            90 },
        { QStringLiteral("dc_pk_sb"),
            { QSize(440, 420),
                [](QPainter& p, QSizeF s, qreal t) { pkOutcome(p, s, t, QColor(110, 192, 255), Outcome::Lose); } },
            90 },
        { QStringLiteral("pkzsslctc"),
            { QSize(440, 420),
                [](QPainter& p, QSizeF s, qreal t) { pkOutcome(p, s, t, QColor(202, 17, 7), Outcome::KillWin); } },
            90 },
        { QStringLiteral("pkzssbstc"),
            { QSize(440, 420),
                [](QPainter& p, QSizeF s, qreal t) { pkOutcome(p, s, t, QColor(110, 192, 255), Outcome::Killed); } },
            90 },
        // the warning over the losing side's video, and the kill that ends a fight
        { QStringLiteral("pczsskhsjg01"),
            { QSize(350, 400), [](QPainter& p, QSizeF s, qreal t) { warnEdges(p, s, t); } }, 90 },
        { QStringLiteral("pczsskzscg01"),
            { QSize(710, 400), [](QPainter& p, QSizeF s, qreal t) { pkMoment(p, s, t); } }, 90 },
        // the live mark of an anchor row's "房间" button: three bars rising and falling
        { QStringLiteral("yuanjiaozhibo"),
            { QSize(32, 32),
                [](QPainter& p, QSizeF s, qreal t) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(Qt::white);
                    for (int i = 0; i < 3; ++i) {
                        const qreal phase = t * 2 * M_PI + i * 2.1;
                        // Each bar swings between 35 % and 65 % of the height, about 11 to 21
                        // pixels of 32, and its foot stays fixed at 85 %. The shift of 2.1 radians
                        // is close to a third of a cycle, so the three never move in step.
                        const qreal h = s.height() * (0.35 + 0.3 * (1 + qSin(phase)) / 2);
                        p.drawRoundedRect(
                            QRectF(s.width() * (0.18 + i * 0.25), s.height() * 0.85 - h, s.width() * 0.16, h), 2, 2);
                    }
                } },
            90 },
        // a mic seat's speaking ring
        { QStringLiteral("shangmai1"), { QSize(116, 116), [](QPainter& p, QSizeF s, qreal t) { voiceRings(p, s, t); } },
            90 },
        // the heartbeat signal: the first heart's halo, then the heart at each count of clicks
        { QStringLiteral("heartBeat/app_ghlc_axdz01"),
            { QSize(316, 272), [](QPainter& p, QSizeF s, qreal t) { heartLevel(p, s, t, -1); } }, 90 },
    };
    // one heart for every count up to the largest task the world hands out
    for (int level = 0; level <= 9; ++level) {
        list.append({ QStringLiteral("heartBeat/app_ghlc_ax0%1").arg(level),
            { QSize(316, 272), [level](QPainter& p, QSizeF s, qreal t) { heartLevel(p, s, t, level / 9.0); } }, 90 });
    }
    return list;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before the image can be encoded into it; the result ends
    // up in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The frames of an animation and, first, its description "<name>.json".
QList<QPair<QString, QByteArray>> animationFiles(const QString& name, const Style& style, int intervalMs)
{
    QList<QPair<QString, QByteArray>> entries;
    QJsonArray frames;
    for (int i = 0; i < kFrames; ++i) {
        // A fresh canvas and painter for each frame, so no pen, clip or picture content carries
        // over from the frame before.
        QImage image = canvas(style.size.width(), style.size.height());
        QPainter p;
        begin(p, image);
        style.draw(p, QSizeF(style.size), qreal(i) / kFrames);
        // Painting is ended before the image is encoded, so that the frame is complete.
        p.end();
        // Pads the index to four digits: "0000.png" to "0007.png".
        const QString file = QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'));
        entries.append({ file, png(image) });
        // The offsets are 0 because each frame covers the whole canvas. The array is built in the
        // order of play.
        frames.append(
            QJsonObject { { QStringLiteral("file"), file }, { QStringLiteral("x"), 0 }, { QStringLiteral("y"), 0 } });
    }
    const QJsonObject description { { QStringLiteral("interval"), intervalMs },
        { QStringLiteral("width"), style.size.width() }, { QStringLiteral("height"), style.size.height() },
        { QStringLiteral("frames"), frames } };
    // The description lists the frames, so it can be written only after the loop, yet it has to
    // come first in the list; hence prepend.
    entries.prepend({ name + QStringLiteral(".json"), QJsonDocument(description).toJson() });
    return entries;
}

QByteArray package(const QString& name, const QString& caption = QString())
{
    // The style's own interval is passed on here, which gives the love letter its slower play.
    const Style style = styleOf(name, caption);
    return storedZip(animationFiles(name, style, style.intervalMs));
}

} // namespace

void flashArtwork(const QJsonArray& rows)
{
    QSet<QString> written;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        // A value that isn't an object turns into an empty one, so it has no name and is skipped
        // as well.
        const QString name = row.value(QStringLiteral("flashName")).toString();
        if (name.isEmpty()) {
            continue;
        }
        // the client's default when a row leaves the file out
        QString file = row.value(QStringLiteral("fileName")).toString();
        if (file.isEmpty()) {
            file = name + QStringLiteral(".zip");
        }
        const QString path = QStringLiteral("app/flash/") + file;
        // The first row to claim a path wins, and later rows with the same file are dropped even
        // if their name or caption differs. A file name with ".." anywhere in it or with a leading
        // slash is skipped, so "a..b.zip" gets no package either.
        if (written.contains(path) || file.contains(QLatin1String("..")) || file.startsWith(QLatin1Char('/'))) {
            continue;
        }
        written.insert(path);
        // The description inside the archive is named after flashName, even when fileName calls
        // the archive something else.
        saveWorldBytes(package(name, row.value(QStringLiteral("caption")).toString()), path);
    }
}

// Writes a single package outside the table. The caller gives the complete path, as "app/flash/"
// isn't added here, and without a caption the label comes from the name.
void flashPackageAt(const QString& name, const QString& path)
{
    saveWorldBytes(package(name), path);
}

void localFlashArtwork()
{
    for (const Local& local : localAnimations()) {
        const QString folder = QStringLiteral("flash/") + local.folder;
        // A folder can have several levels, but the description is named after the last one:
        // "flash/heartBeat/app_ghlc_axdz01" gives "app_ghlc_axdz01.json".
        const QString name = folder.section(QLatin1Char('/'), -1);
        for (const auto& file : animationFiles(name, local.style, local.intervalMs)) {
            // Here the list from animationFiles() is written out as separate files, so its order,
            // which puts the description first for the archive, plays no part.
            saveSkinBytes(file.second, folder + QLatin1Char('/') + file.first);
        }
    }
}

} // namespace art
