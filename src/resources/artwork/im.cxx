// The private chat's pictures: the chat window's title and function buttons,
// the send-key menu's marks, the failure mark, the greeting icon, the match
// card's parts, the intimacy numbers, the picker's arrows and tab icon, the
// header's gold VIP mark; and the world's chat photos, sticker, room cover and
// voice clip that the simulated peers send.
#include "Artwork.hxx"

#include <QBuffer>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtEndian>
#include <QtMath>

namespace art {

namespace {

using namespace palette;

QImage roundButton(int size, const QColor& fill)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    p.end();
    return img;
}

// The painter is declared after the image and ended before the return, so no painter is still
// active on the image when it is handed over. The other drawing functions here keep the same
// order.
QImage minimiseMark()
{
    QImage img = canvas(24, 24);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 12), QPointF(17, 12));
    p.end();
    return img;
}

// With no brush the middle stays clear. The square runs from 7 to 17 on both axes, which centres
// it in 24 pixels and gives it the same horizontal extent as the line of minimiseMark().
QImage maximiseMark()
{
    QImage img = canvas(24, 24);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(7, 7, 10, 10), 1.5, 1.5);
    p.end();
    return img;
}

// A person with a plus: the add-friend icon.
QImage addFriendMark()
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3, 1.5, 6, 6));
    // Qt counts pie and arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
    // 0 to 180 * 16 keeps the upper half of the ellipse. Its box runs from y 8 to 18, so the
    // shoulders fill y 8 to 13, just below the head, which ends at 7.5.
    p.drawPie(QRectF(0.5, 8, 11, 10), 0, 180 * 16);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 4), QPointF(13, 10));
    p.drawLine(QPointF(10, 7), QPointF(16, 7));
    p.end();
    return img;
}

// A heart with motion lines: the biu.
QImage biuMark(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    heart(p, QRectF(size * 0.3, size * 0.2, size * 0.62, size * 0.6), rose);
    // Dividing by 14.0 keeps the fraction: at size 19 the pen is about 1.36 wide, where integer
    // division would give 1.
    p.setPen(QPen(rose.lighter(130), size / 14.0, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        // At size 19 the lines lie at y 6.08, 9.12 and 12.16. They end at 0.22 of the width, left
        // of the heart, which starts at 0.3.
        const qreal y = size * (0.32 + 0.16 * i);
        p.drawLine(QPointF(size * 0.05, y), QPointF(size * 0.22, y));
    }
    p.end();
    return img;
}

QImage smileMark()
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 16, 16));
    // From 200 degrees a span of 140 ends at 340 and passes the bottom at 270, so the arc curves
    // like a smiling mouth.
    p.drawArc(QRectF(6, 7, 8, 7), 200 * 16, 140 * 16);
    // The brush is set after the face circle is drawn; set earlier, it would fill the whole face
    // and swallow the mouth and eyes.
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(7.5, 8), 1, 1);
    p.drawEllipse(QPointF(12.5, 8), 1, 1);
    p.end();
    return img;
}

QImage photoMark()
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 4, 16, 12), 2, 2);
    // The sun and hills are filled without a pen, since the frame's outline would fatten shapes
    // this small. The hills peak at (9, 10) and (14, 11), and their base at y 15 stays above the
    // frame's lower edge at 16.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(7, 8.5), 1.6, 1.6);
    p.drawPolygon(QPolygonF({ QPointF(4, 15), QPointF(9, 10), QPointF(12, 13), QPointF(14, 11), QPointF(17, 15) }));
    p.end();
    return img;
}

// A waving hand: the greeting.
QImage waveMark()
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 7, 9, 10), 4, 4);
    // The fingers stand at x 8, 10.5 and 13 and start on the palm's top edge at y 7, so they join
    // it without a gap.
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(8 + i * 2.5, 7), QPointF(8 + i * 2.5, 3));
    }
    // The quarter from 90 to 180 degrees is the upper left of its ellipse, which leaves a curved
    // motion line beside the hand.
    p.drawArc(QRectF(1, 3, 5, 6), 90 * 16, 90 * 16);
    p.end();
    return img;
}

// A fist and two fingers: the finger-guessing game.
QImage gameMark()
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 9, 14, 8), 3, 3);
    // The two fingers mirror each other about x 10 and lean apart, from 8 and 12 at the fist to 6
    // and 14 at the tips.
    p.drawLine(QPointF(8, 9), QPointF(6, 2));
    p.drawLine(QPointF(12, 9), QPointF(14, 2));
    p.end();
    return img;
}

QImage chevronDown()
{
    QImage img = canvas(12, 12);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(2.5, 4.5), QPointF(6, 8), QPointF(9.5, 4.5) }));
    p.end();
    return img;
}

// A friend-list section's arrow: pointing right while closed, down while open.
QImage sectionArrow(bool open)
{
    QImage img = canvas(18, 18);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The two chevrons are the same shape with x and y swapped, (5, 7) against (7, 5) and so on,
    // both centred on (9, 9), so the arrow keeps its size and place when a section toggles.
    if (open) {
        p.drawPolyline(QPolygonF({ QPointF(5, 7), QPointF(9, 11), QPointF(13, 7) }));
    } else {
        p.drawPolyline(QPolygonF({ QPointF(7, 5), QPointF(11, 9), QPointF(7, 13) }));
    }
    p.end();
    return img;
}

// An empty friend-list section: two faces on a soft disc; close friends have
// a heart between them.
QImage emptyFriends(bool close)
{
    QImage img = canvas(160, 117);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    // The palette's violet is rebuilt from its channels to give it an alpha of 55. The disc's
    // centre is at x 80, and the figures at 62 and 98 stand 18 to either side of it.
    p.setBrush(QColor(violet.red(), violet.green(), violet.blue(), 55));
    p.drawEllipse(QRectF(30, 8, 100, 100));
    // Draws one figure from its centre line and the top of its head. The body starts 26 below that
    // top, and two curves meeting at cx form the shoulders above a flat base. It sets the brush
    // but not the pen, so it relies on the NoPen set above.
    const auto person = [&p](qreal cx, qreal top, const QColor& colour) {
        p.setBrush(colour);
        p.drawEllipse(QRectF(cx - 11, top, 22, 22));
        QPainterPath body;
        body.moveTo(cx - 20, top + 52);
        body.quadTo(cx - 20, top + 26, cx, top + 26);
        body.quadTo(cx + 20, top + 26, cx + 20, top + 52);
        body.closeSubpath();
        p.drawPath(body);
    };
    person(62, 30, QColor(255, 255, 255, 90));
    // The bodies overlap between x 78 and 82. This figure is drawn second and is more opaque, so
    // it appears to stand in front.
    person(98, 30, QColor(255, 255, 255, 140));
    if (close) {
        // This local path hides the heart() helper inside the block. It spans x 68 to 92 while the
        // heads' inner edges are at 73 and 87, so it has to be drawn last to lie over both.
        QPainterPath heart;
        heart.moveTo(80, 30);
        heart.cubicTo(80, 22, 68, 20, 68, 28);
        heart.cubicTo(68, 34, 76, 38, 80, 43);
        heart.cubicTo(84, 38, 92, 34, 92, 28);
        heart.cubicTo(92, 20, 80, 22, 80, 30);
        p.setBrush(rose);
        p.drawPath(heart);
    }
    p.end();
    return img;
}

QImage checkTick()
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0x16, 0xD6, 0xBA), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(4, 10), QPointF(8.5, 14.5), QPointF(16, 6) }));
    p.end();
    return img;
}

// The failed-send mark: a red circle with "!".
QImage failureMark()
{
    QImage img = canvas(24, 24);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 6.5), QPointF(12, 13.5));
    // A point takes the shape of the pen's cap, so the round cap gives a dot 2.4 across. It starts
    // at y 16.3, and the stem with its own cap ends at 14.7, which leaves the gap of the
    // exclamation mark.
    p.drawPoint(QPointF(12, 17.5));
    p.end();
    return img;
}

QImage helloBadge()
{
    QImage img = canvas(25, 25);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(QRectF(1, 1, 23, 23));
    p.setPen(QPen(night, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 10, 9, 9), 3, 3);
    // The fingers at x 10, 12.5 and 15 are centred on 12.5, the middle of both the palm and the
    // gold disc.
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(10 + i * 2.5, 10), QPointF(10 + i * 2.5, 6.5));
    }
    p.end();
    return img;
}

QImage matchHeart()
{
    QImage img = canvas(14, 14);
    QPainter p;
    begin(p, img);
    heart(p, QRectF(1, 2, 12, 11), Qt::white);
    p.end();
    return img;
}

// The base reaches both lower corners of the image, so the triangle can sit flush on whatever lies
// below it. Its white has the same alpha of 230 as cardFoot() and speechBubble().
QImage triangleUp()
{
    QImage img = canvas(14, 9);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawPolygon(QPolygonF({ QPointF(7, 0), QPointF(14, 9), QPointF(0, 9) }));
    p.end();
    return img;
}

QImage cardFoot()
{
    QImage img = canvas(343, 8);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    // The rectangle starts 8 above the image, so its rounded top corners are cut off and just the
    // lower edge with its two round corners shows, from y 0 to 7.
    p.drawRoundedRect(QRectF(6, -8, 331, 15), 7, 7);
    p.end();
    return img;
}

QImage speechBubble(int w, int h, bool left)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QRectF(2, 2, w - 8, h - 8));
    // The tail's tip lies near the lower left or lower right corner, while its other two points
    // lie inside the ellipse, so tail and bubble merge. For 27 x 28 on the left the tip is (2, 27)
    // and the inner points are (11.5, 18) and (17.5, 22).
    const qreal tip = left ? 2 : w - 2;
    p.drawPolygon(QPolygonF({ QPointF(tip, h - 1), QPointF(w / 2.0 - 2, h - 10), QPointF(w / 2.0 + 4, h - 6) }));
    p.end();
    return img;
}

// The number of an intimacy as a glowing plate.
QImage luckyNumber(int number, int w, int h, int pixelSize)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, rose);
    fill.setColorAt(1, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // A radius of half the height turns the ends into half circles at both sizes in use, 44 x 19
    // and 160 x 64.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2.0, h / 2.0);
    text(p, QRectF(0, 0, w, h), QString::number(number), font(pixelSize), Qt::white);
    p.end();
    return img;
}

QImage arrow(bool left, bool enabled)
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    const QColor colour = enabled ? QColor(0x66, 0x66, 0x77) : QColor(0xC8, 0xC8, 0xD0);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The two directions mirror each other about x 10: the left arrow runs 12, 7, 12 and the right
    // one 8, 13, 8. The enabled flag changes the colour alone, so the shape does not move between
    // states.
    const qreal x0 = left ? 12 : 8;
    const qreal x1 = left ? 7 : 13;
    p.drawPolyline(QPolygonF({ QPointF(x0, 5), QPointF(x1, 10), QPointF(x0, 15) }));
    p.end();
    return img;
}

// The text-emoticon tab: a small "^_^".
QImage kaomojiTab()
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0x66, 0x66, 0x77), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(3, 10), QPointF(5.5, 6), QPointF(8, 10) }));
    p.drawPolyline(QPolygonF({ QPointF(12, 10), QPointF(14.5, 6), QPointF(17, 10) }));
    p.drawLine(QPointF(7, 14.5), QPointF(13, 14.5));
    p.end();
    return img;
}

QImage goldVip()
{
    QImage img = canvas(28, 14);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 0, 14);
    fill.setColorAt(0, gold.lighter(115));
    fill.setColorAt(1, gold.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 27, 13), 6.5, 6.5);
    // The caption is drawn after the plate, in the dark night colour, because white would be hard
    // to read on gold.
    text(p, QRectF(0, 0, 28, 14), QStringLiteral("VIP"), font(9), night);
    p.end();
    return img;
}

// A sunset over the sea, for a chat photo.
QImage sunset(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    // Sizes and positions are shares of w and h, so one function serves both the 1600 x 900 photo
    // and the 320 x 180 cover. The horizon is at 0.62 of the height, y 558 in the photo, and sky,
    // sun and sea all use that value; change it in all of them together.
    QLinearGradient sky(0, 0, 0, h * 0.62);
    sky.setColorAt(0, QColor(0x3A, 0x2A, 0x7A));
    sky.setColorAt(0.6, QColor(0xFF, 0x7A, 0x59));
    sky.setColorAt(1, QColor(0xFF, 0xC8, 0x4A));
    p.fillRect(QRectF(0, 0, w, h * 0.62), sky);
    QRadialGradient sun(QPointF(w * 0.5, h * 0.62), h * 0.22);
    sun.setColorAt(0, QColor(0xFF, 0xF1, 0xB0));
    // The outer stop has alpha 0 at the radius of the ellipse drawn below, so the glow fades out
    // without a visible rim.
    sun.setColorAt(1, QColor(0xFF, 0xB0, 0x40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.5, h * 0.62), h * 0.22, h * 0.22);
    QLinearGradient sea(0, h * 0.62, 0, h);
    sea.setColorAt(0, QColor(0x2E, 0x4A, 0x8C));
    sea.setColorAt(1, QColor(0x12, 0x1E, 0x3C));
    // The sea is painted after the sun and covers its lower half; in the other order the sun would
    // float in front of the water.
    p.fillRect(QRectF(0, h * 0.62, w, h * 0.38), sea);
    p.setPen(QPen(QColor(0xFF, 0xD0, 0x80, 150), h / 150.0));
    // Six strokes of reflected light get shorter towards the viewer. The half width falls from
    // 0.16 to 0.06 of w and stays positive; a ninth stroke would reach zero.
    for (int i = 0; i < 6; ++i) {
        const qreal y = h * (0.66 + 0.05 * i);
        const qreal half = w * (0.16 - 0.02 * i);
        p.drawLine(QPointF(w * 0.5 - half, y), QPointF(w * 0.5 + half, y));
    }
    p.end();
    return img;
}

// A hand waving in six frames: the sticker a peer sends.
QByteArray waveSticker()
{
    QList<QImage> frames;
    for (int i = 0; i < 6; ++i) {
        QImage img = canvas(120, 120, QColor(0xFF, 0xF4, 0xD6));
        QPainter p;
        begin(p, img);
        // Moving the origin before rotating makes the hand turn about (60, 78), inside the palm,
        // instead of the image's corner. The angles run -20, -12, -4, 4, 12, 20.
        p.translate(60, 78);
        p.rotate(-20 + 8 * i);
        p.setPen(QPen(QColor(0xC8, 0x8A, 0x3A), 3));
        p.setBrush(QColor(0xFF, 0xD2, 0x4A));
        p.drawRoundedRect(QRectF(-20, -22, 40, 42), 14, 14);
        for (int f = 0; f < 4; ++f) {
            // The four fingers reach down to y -18 and the palm starts at -22, so they overlap it
            // and no background shows between.
            p.drawRoundedRect(QRectF(-19 + f * 10, -52, 9, 34), 4.5, 4.5);
        }
        p.end();
        frames << img;
    }
    return gif(frames, 12);
}

QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the image is first brought to an opaque format. The buffer
    // writes straight into bytes, which is declared first and therefore outlives it.
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 85);
    return bytes;
}

// A short chime, 16-bit mono WAV: the voice clip a peer sends.
QByteArray chime(int seconds)
{
    const int rate = 8000;
    const int samples = rate * seconds;
    // Two bytes per sample: three seconds give 24000 samples and 48000 bytes.
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // The integer division numbers the half seconds, 4000 samples each. Even ones sound at
        // 523.25 Hz and odd ones at 660 Hz, so three seconds hold six notes.
        const double note = (i / (rate / 2)) % 2 ? 660.0 : 523.25;
        // The fade falls from 1 to nearly 0 within each half second and then restarts, so each
        // note sounds struck. The peak of 9000 fits well inside the 16-bit range.
        const double fade = 1.0 - double(i % (rate / 2)) / (rate / 2);
        const auto value = static_cast<qint16>(9000 * fade * qSin(2 * M_PI * note * t));
        qToLittleEndian<qint16>(value, data.data() + i * 2);
    }
    QByteArray wav;
    // RIFF fields are little-endian whatever the host is. The length is passed to append() because
    // the bytes may contain zeros, at which a plain C string would end.
    const auto put32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        wav.append(b, 4);
    };
    const auto put16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    // The RIFF size leaves out its own 8-byte header: 36 further header bytes plus the samples, or
    // 48036 for three seconds.
    put32(36 + data.size());
    wav.append("WAVEfmt ");
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes
    // per sample frame and bits per sample. Changing the rate, width or channel count means
    // changing the dependent fields as well.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(data.size());
    wav.append(data);
    return wav;
}

} // namespace

// Renders each picture and writes it under a fixed relative path. The world's pieces at the end go
// through saveWorld(), or through saveWorldBytes() when they are already encoded as JPEG, GIF or
// WAV.
void imArtwork()
{
    save(minimiseMark(), QStringLiteral("Chat/FriendChat/ico_min.png"));
    save(maximiseMark(), QStringLiteral("Chat/FriendChat/ico_max.png"));
    save(addFriendMark(), QStringLiteral("Chat/FriendChat/jhy_ic.png"));
    save(biuMark(19), QStringLiteral("Chat/FriendChat/ic_biu.png"));
    save(smileMark(), QStringLiteral("Chat/FriendChat/ico_emoji.png"));
    save(photoMark(), QStringLiteral("Chat/FriendChat/ic_32_app_xc.png"));
    save(waveMark(), QStringLiteral("Chat/FriendChat/ico_hi.png"));
    save(gameMark(), QStringLiteral("Chat/FriendChat/ico_caiquan.png"));
    save(chevronDown(), QStringLiteral("Chat/FriendChat/lt_ic_dk.png"));
    save(checkTick(), QStringLiteral("Chat/FriendChat/lt_ic_xz.png"));
    save(helloBadge(), QStringLiteral("Chat/FriendChat/ic_hello.png"));
    save(matchHeart(), QStringLiteral("Chat/FriendChat/ic_ppd.png"));
    save(triangleUp(), QStringLiteral("Chat/FriendChat/ic_sj.png"));
    save(cardFoot(), QStringLiteral("Chat/FriendChat/infcard_bg.png"));
    save(speechBubble(27, 28, true), QStringLiteral("Chat/FriendChat/bg_zs_pc.png"));
    save(speechBubble(32, 32, false), QStringLiteral("Chat/FriendChat/bg_ys_pc.png"));
    // Each number gets a small and a large plate, so 520 yields sz_520.png and dx_520.png.
    for (const int number : { 52, 520, 666, 1314, 3344, 6666, 9999 }) {
        save(luckyNumber(number, 44, 19, 12), QStringLiteral("Chat/FriendChat/sz_%1.png").arg(number));
        save(luckyNumber(number, 160, 64, 36), QStringLiteral("Chat/FriendChat/dx_%1.png").arg(number));
    }
    save(failureMark(), QStringLiteral("ic_gantanhao1.png"));
    // In these four names the suffix 1 marks the enabled arrow and 2 the disabled one.
    save(arrow(true, true), QStringLiteral("ic_bq_wq_1.png"));
    save(arrow(true, false), QStringLiteral("ic_bq_wq_2.png"));
    save(arrow(false, true), QStringLiteral("ic_bq_wh_1.png"));
    save(arrow(false, false), QStringLiteral("ic_bq_wh_2.png"));
    save(kaomojiTab(), QStringLiteral("ywz.png"));
    save(goldVip(), QStringLiteral("mainpanel/mainpanel/live_ic_vip_gold.png"));
    save(sectionArrow(false), QStringLiteral("mainpanel/mainpanel/ic_wdk.png"));
    save(sectionArrow(true), QStringLiteral("mainpanel/mainpanel/ic_dk.png"));
    save(emptyFriends(false), QStringLiteral("mainpanel/ic_qst_06.png"));
    save(emptyFriends(true), QStringLiteral("mainpanel/ic_qst_07.png"));

    saveWorldBytes(jpeg(sunset(1600, 900)), QStringLiteral("image/chat/photo_sunset.jpg"));
    saveWorldBytes(waveSticker(), QStringLiteral("image/chat/sticker_wave.gif"));
    saveWorld(sunset(320, 180), QStringLiteral("app/images/room/cover_LP10002.png"));
    saveWorldBytes(chime(3), QStringLiteral("voice/chat_hello.wav"));
}

} // namespace art
