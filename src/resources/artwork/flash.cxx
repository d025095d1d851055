// The world's animation packages: for every row of the FlashConfig table a
// short looping animation, drawn in a style its name suggests (a red packet,
// an entry banner, a head frame, a gift box, ...), stored as a ZIP archive of
// PNG frames with their description "<name>.json" at the archive's root, as
// "app/flash/<fileName>". The client unpacks a package into the animation's
// folder and plays the frames at roughly a third to a half of their size;
// the entry banners fill the entry effect's area at half size.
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

constexpr int kFrames = 8;
constexpr int kIntervalMs = 90;

using Draw = std::function<void(QPainter& p, QSizeF size, qreal t)>;

struct Style
{
    QSize size;
    Draw draw;
};

// 0 .. 1 .. 0 over one loop.
qreal pulse(qreal t)
{
    return 0.5 - 0.5 * qCos(2 * M_PI * t);
}

// The digits and letters a name ends with ("A117" of "gift_A117G01", "3" of "enter_noble_3").
QString label(const QString& name)
{
    static const QRegularExpression id(QStringLiteral("_([A-Z]\\d+)G\\d+$"));
    static const QRegularExpression number(QStringLiteral("(\\d+)$"));
    QRegularExpressionMatch m = id.match(name);
    if (m.hasMatch()) {
        return m.captured(1);
    }
    m = number.match(name);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A light band sweeping left to right across the shape.
void shine(QPainter& p, const QPainterPath& shape, QSizeF size, qreal t)
{
    const qreal x = -0.3 * size.width() + t * 1.6 * size.width();
    QLinearGradient band(x - size.height() * 0.6, 0, x + size.height() * 0.6, 0);
    band.setColorAt(0, QColor(255, 255, 255, 0));
    band.setColorAt(0.5, QColor(255, 255, 255, 110));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(QPointF(0, 0), size), band);
    p.restore();
}

// Small four-pointed sparkles twinkling at fixed places.
void sparkles(QPainter& p, const QList<QPointF>& places, qreal radius, qreal t)
{
    for (int i = 0; i < places.size(); ++i) {
        const qreal s = radius * (0.35 + 0.65 * pulse(t + qreal(i) / places.size()));
        p.fillPath(star(places.at(i), s, s * 0.3, 4), QColor(255, 250, 220, 230));
    }
}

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
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    const QPointF seal(r.center().x(), r.top() + r.height() * 0.43);
    QRadialGradient coin(seal, r.width() * 0.17);
    coin.setColorAt(0, QColor(0xFF, 0xE8, 0x8A));
    coin.setColorAt(1, gold.darker(110));
    p.setPen(QPen(QColor(0xB8, 0x7A, 0x10), r.width() * 0.02));
    p.setBrush(coin);
    p.drawEllipse(seal, r.width() * 0.17, r.width() * 0.17);
    p.fillPath(star(seal, r.width() * 0.1, r.width() * 0.04), QColor(0xD9, 0x2B, 0x1F));
}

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
    p.translate(size.width() / 2, size.height() / 2);
    p.rotate(6 * qSin(2 * M_PI * t));
    redPacketShape(p, QRectF(-w / 2, -h / 2, w, h));
    p.restore();
    sparkles(p,
        { QPointF(size.width() * 0.15, size.height() * 0.2), QPointF(size.width() * 0.85, size.height() * 0.3),
            QPointF(size.width() * 0.8, size.height() * 0.85) },
        size.width() * 0.08, t);
}

QPainterPath plate(QSizeF size, qreal margin)
{
    QPainterPath path;
    const QRectF r(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
    path.addRoundedRect(r, r.height() / 2, r.height() / 2);
    return path;
}

// A rounded banner in two colours with a sweeping shine; the icon is drawn in
// a circle at its left end.
void bannerWith(QPainter& p, QSizeF size, qreal t, QColor from, QColor to, const std::function<void(QRectF)>& icon,
    const QString& caption)
{
    const QPainterPath shape = plate(size, size.height() * 0.08);
    QLinearGradient fill(0, 0, size.width(), 0);
    fill.setColorAt(0, from);
    fill.setColorAt(1, QColor(to.red(), to.green(), to.blue(), 150));
    p.setPen(QPen(QColor(255, 255, 255, 170), size.height() * 0.03));
    p.setBrush(fill);
    p.drawPath(shape);
    shine(p, shape, size, t);
    const qreal d = size.height() * (0.9 + 0.06 * pulse(t));
    const QRectF circle((size.height() - d) / 2, (size.height() - d) / 2, d, d);
    QRadialGradient disc(circle.center(), d / 2);
    disc.setColorAt(0, from.lighter(140));
    disc.setColorAt(1, from.darker(130));
    p.setPen(QPen(gold, size.height() * 0.04));
    p.setBrush(disc);
    p.drawEllipse(circle);
    icon(circle.adjusted(d * 0.2, d * 0.2, -d * 0.2, -d * 0.2));
    if (!caption.isEmpty()) {
        text(p, QRectF(size.height(), 0, size.width() - size.height() * 1.3, size.height()), caption,
            font(int(size.height() * 0.36)), Qt::white);
    }
    sparkles(p,
        { QPointF(size.width() * 0.92, size.height() * 0.25), QPointF(size.width() * 0.7, size.height() * 0.8),
            QPointF(size.width() * 0.35, size.height() * 0.18) },
        size.height() * 0.12, t);
}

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
    cup.addRect(
        QRectF(r.center().x() - r.width() * 0.06, r.top() + r.height() * 0.6, r.width() * 0.12, r.height() * 0.25));
    cup.addRoundedRect(
        QRectF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.16, r.width() * 0.5, r.height() * 0.16), 3, 3);
    p.fillPath(cup.simplified(), c);
    p.setPen(QPen(c, r.width() * 0.07));
    p.setBrush(Qt::NoBrush);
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
        const qreal phase = std::fmod(t + i * 0.5, 1.0);
        const qreal radius = r.width() * (0.12 + 0.25 * phase);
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
    const int index = qMax(0, grade.toInt() - 1) % grades.size();
    const QColor c = grades.at(index);
    bannerWith(
        p, size, t, c, night, [&p](QRectF r) { crown(p, r, gold); },
        grade.isEmpty() ? QStringLiteral("NOBLE") : QStringLiteral("NOBLE %1").arg(grade));
}

void headFrameRing(QPainter& p, QSizeF size, qreal t, bool fire)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal radius = size.width() * 0.38;
    if (fire) {
        // flames licking outwards around the ring, flickering
        for (int i = 0; i < 16; ++i) {
            const qreal a = 2 * M_PI * i / 16;
            const qreal len = radius * (0.16 + 0.1 * pulse(t + i * 0.37));
            const QPointF base(centre.x() + radius * qCos(a), centre.y() + radius * qSin(a));
            const QPointF tip(centre.x() + (radius + len) * qCos(a), centre.y() + (radius + len) * qSin(a));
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
            const qreal angle = 2 * M_PI * (t + i) / 5; // a fifth of a turn per loop
            const QPointF at(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
            p.fillPath(star(at, size.width() * 0.07, size.width() * 0.03), QColor(0xFF, 0xF6, 0xC8));
        }
    }
}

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
    const qreal flame = h * (0.1 + 0.06 * pulse(t * 3));
    QPainterPath fire;
    fire.moveTo(-w * 0.06, h * 0.14);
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
        const int speed = 1 + i % 2;
        const qreal y = std::fmod(t * speed + (i * 0.37), 1.0) * (h + h * 0.3) - h * 0.2;
        const qreal pw = w * (0.07 + 0.015 * (i % 3));
        p.save();
        p.translate(x, y);
        p.rotate((i % 2 ? 1 : -1) * (8 + 10 * qSin(2 * M_PI * (t + i * 0.2))));
        redPacketShape(p, QRectF(-pw / 2, -pw * 0.67, pw, pw * 1.34));
        p.restore();
    }
}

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
        ray.lineTo(w * 0.6, -h * 0.06);
        ray.lineTo(w * 0.6, h * 0.06);
        ray.closeSubpath();
        p.fillPath(ray, QColor(255, 255, 255, i % 2 ? 50 : 90));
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
    letters.translate(-letters.boundingRect().center());
    p.setPen(QPen(night, h * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient fill(0, -h * 0.25, 0, h * 0.25);
    fill.setColorAt(0, QColor(0xFF, 0xF3, 0x9A));
    fill.setColorAt(1, red);
    p.setBrush(fill);
    p.drawPath(letters);
    p.restore();
}

void giftBox(QPainter& p, QSizeF size, qreal t, const QString& id, bool prank)
{
    const qreal w = size.width(), h = size.height();
    const QPointF centre(w / 2, h * 0.46);
    // turning rays
    p.save();
    p.translate(centre);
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
        p.drawArc(QRectF(-r * 0.5, -r * 0.1, r, r * 0.75), 200 * 16, 140 * 16);
    } else {
        // a wrapped gift box with a bow
        const qreal b = w * 0.44;
        const QRectF body(-b / 2, -b * 0.25, b, b * 0.7);
        const QRectF lid(-b * 0.56, -b * 0.42, b * 1.12, b * 0.2);
        const QColor c = QColor::fromHsv(int(qHash(id) % 360), 170, 235);
        QLinearGradient paper(0, body.top(), 0, body.bottom());
        paper.setColorAt(0, c.lighter(115));
        paper.setColorAt(1, c.darker(125));
        p.setPen(QPen(c.darker(150), w * 0.01));
        p.setBrush(paper);
        p.drawRoundedRect(body, w * 0.02, w * 0.02);
        p.drawRoundedRect(lid, w * 0.02, w * 0.02);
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
    p.rotate(72 * t);
    p.fillPath(star(QPointF(0, 0), r, r * 0.5), gold);
    p.restore();
    text(p, QRectF(QPointF(0, 0), size), label(name), font(int(size.height() * 0.18)), night);
}

// A love letter: an opened pink envelope with a cream sheet that stays plain
// where the verse, the names and the date go, hearts rising at its sides.
void loveLetter(QPainter& p, QSizeF size, qreal t)
{
    const qreal w = size.width(), h = size.height();
    QRadialGradient glow(QPointF(w / 2, h * 0.45), w * 0.75);
    glow.setColorAt(0, QColor(255, 182, 206, int(90 + 60 * pulse(t))));
    glow.setColorAt(1, QColor(255, 182, 206, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(QRectF(QPointF(0, 0), size));
    // the sheet
    const QRectF sheet(w * 0.14, h * 0.2, w * 0.72, h * 0.5);
    QLinearGradient paper(sheet.topLeft(), sheet.bottomLeft());
    paper.setColorAt(0, QColor(0xFF, 0xF8, 0xEE));
    paper.setColorAt(1, QColor(0xFF, 0xEB, 0xE6));
    p.setPen(QPen(QColor(0xE8, 0x9A, 0xB0), 2));
    p.setBrush(paper);
    p.drawRoundedRect(sheet, 10, 10);
    // the envelope below the sheet, its flap open behind it
    const QRectF body(w * 0.08, h * 0.62, w * 0.84, h * 0.26);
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
        const qreal phase = std::fmod(t + i / 6.0, 1.0);
        const qreal x = i % 2 ? w * (0.05 + 0.02 * i) : w * (0.82 + 0.02 * i / 2);
        const qreal y = h * (0.86 - 0.7 * phase);
        const qreal s = w * (0.05 + 0.01 * (i % 3));
        heart(p, QRectF(x, y, s, s), QColor(255, 90, 140, int(230 * (1 - phase))));
    }
}

// The style an animation's name asks for.
Style styleOf(const QString& name)
{
    const QString grade = label(name);
    if (name.contains(QLatin1String("lagb520"))) {
        return { QSize(375, 667), loveLetter };
    }
    if (name.contains(QLatin1String("rain"))) {
        return { QSize(360, 270), redPacketRain };
    }
    if (name.startsWith(QLatin1String("app_icon_hb")) || name.contains(QLatin1String("packet"))) {
        return { QSize(180, 180), redPacket };
    }
    if (name.startsWith(QLatin1String("enter_noble"))) {
        return { QSize(600, 150), [grade](QPainter& p, QSizeF s, qreal t) { nobleEntry(p, s, t, grade); } };
    }
    if (name.startsWith(QLatin1String("enter_"))) {
        return { QSize(600, 150), [](QPainter& p, QSizeF s, qreal t) {
                    bannerWith(
                        p, s, t, blue, violet,
                        [&p, t](QRectF r) {
                            p.fillPath(star(r.center(), r.width() * (0.5 + 0.08 * pulse(t)), r.width() * 0.22), gold);
                        },
                        QStringLiteral("WELCOME"));
                } };
    }
    if (name.startsWith(QLatin1String("levelup"))) {
        return { QSize(420, 105), [](QPainter& p, QSizeF s, qreal t) {
                    bannerWith(
                        p, s, t, QColor(0x1F, 0xB8, 0x7A), blue,
                        [&p, t](QRectF r) { arrowUp(p, r.translated(0, -r.height() * 0.08 * pulse(t)), Qt::white); },
                        QStringLiteral("LEVEL UP"));
                } };
    }
    if (name.startsWith(QLatin1String("award_banner"))) {
        const bool silver = name.contains(QLatin1String("silver"));
        return { QSize(420, 105), [silver](QPainter& p, QSizeF s, qreal t) {
                    const QColor metal = silver ? QColor(0xB8, 0xC2, 0xD6) : gold;
                    bannerWith(
                        p, s, t, silver ? QColor(0x6E, 0x7C, 0x99) : QColor(0xE0, 0x8A, 0x2C), night,
                        [&p, metal](QRectF r) { trophy(p, r, metal); }, QStringLiteral("AWARD"));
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
    if (name.contains(QLatin1String("horn"))) {
        return { QSize(420, 105), [](QPainter& p, QSizeF s, qreal t) {
                    bannerWith(
                        p, s, t, rose, magenta, [&p, t](QRectF r) { horn(p, r, Qt::white, t); },
                        QStringLiteral("BROADCAST"));
                } };
    }
    if (name.contains(QLatin1String("banner"))) {
        return { QSize(420, 105), [](QPainter& p, QSizeF s, qreal t) {
                    bannerWith(
                        p, s, t, magenta, violet, [&p](QRectF r) { heart(p, r, Qt::white); }, QString());
                } };
    }
    if (name.startsWith(QLatin1String("gift_")) || name.startsWith(QLatin1String("prank_"))) {
        const bool prank = name.startsWith(QLatin1String("prank_"));
        return { QSize(200, 200), [grade, prank](QPainter& p, QSizeF s, qreal t) { giftBox(p, s, t, grade, prank); } };
    }
    return { QSize(180, 180), [name](QPainter& p, QSizeF s, qreal t) { badgeStar(p, s, t, name); } };
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray package(const QString& name)
{
    const Style style = styleOf(name);
    QList<QPair<QString, QByteArray>> entries;
    QJsonArray frames;
    for (int i = 0; i < kFrames; ++i) {
        QImage image = canvas(style.size.width(), style.size.height());
        QPainter p;
        begin(p, image);
        style.draw(p, QSizeF(style.size), qreal(i) / kFrames);
        p.end();
        const QString file = QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'));
        entries.append({ file, png(image) });
        frames.append(
            QJsonObject { { QStringLiteral("file"), file }, { QStringLiteral("x"), 0 }, { QStringLiteral("y"), 0 } });
    }
    const QJsonObject description { { QStringLiteral("interval"), kIntervalMs },
        { QStringLiteral("width"), style.size.width() }, { QStringLiteral("height"), style.size.height() },
        { QStringLiteral("frames"), frames } };
    entries.prepend({ name + QStringLiteral(".json"), QJsonDocument(description).toJson() });
    return storedZip(entries);
}

} // namespace

void flashArtwork(const QJsonArray& rows)
{
    QSet<QString> written;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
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
        if (written.contains(path) || file.contains(QLatin1String("..")) || file.startsWith(QLatin1Char('/'))) {
            continue;
        }
        written.insert(path);
        saveWorldBytes(package(name), path);
    }
}

void flashPackageAt(const QString& name, const QString& path)
{
    saveWorldBytes(package(name), path);
}

} // namespace art
