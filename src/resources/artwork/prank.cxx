// The running pranks of the live room: the badges over a head image under a
// voice prank, the buyers' strip with its arrows, and the switches and row
// arrow of the channel settings window.
#include "Artwork.hxx"

namespace art {

namespace {

// A 140 x 140 badge: a ring around the head image (its middle stays clear)
// in the prank's colours, with the prank's emblem on top and a band below.
QImage badge(const QColor& ring, const QColor& band)
{
    QImage img = canvas(140, 140);
    QPainter p;
    begin(p, img);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ring, 10));
    p.drawEllipse(QRectF(17, 17, 106, 106));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.drawEllipse(QRectF(11, 11, 118, 118));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(30, 108, 80, 18), 9, 9);
    p.end();
    return img;
}

// A switch of the settings rows: a rounded track and its knob.
QImage toggle(bool on)
{
    QImage img = canvas(100, 52);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    if (on) {
        QLinearGradient fill(0, 0, 100, 0);
        fill.setColorAt(0, QColor(0x87, 0x12, 0xFF));
        fill.setColorAt(1, QColor(0x33, 0xB4, 0xFF));
        p.setBrush(fill);
    } else {
        p.setBrush(QColor(0x3A, 0x39, 0x4E));
    }
    p.drawRoundedRect(QRectF(2, 6, 96, 40), 20, 20);
    p.setBrush(on ? QColor(Qt::white) : QColor(0xB8, 0xB7, 0xC6));
    p.drawEllipse(on ? QRectF(58, 10, 32, 32) : QRectF(10, 10, 32, 32));
    p.end();
    return img;
}

// A chevron in a square picture; angle 0 points right, 90 down, -90 up.
QImage chevron(int size, const QColor& colour, qreal width, int angle)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.translate(size / 2.0, size / 2.0);
    p.rotate(angle);
    const qreal a = size * 0.22;
    QPainterPath path;
    path.moveTo(-a * 0.6, -a * 1.3);
    path.lineTo(a * 0.8, 0);
    path.lineTo(-a * 0.6, a * 1.3);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.end();
    return img;
}

} // namespace

void prankArtwork()
{
    using namespace palette;

    // Voice prank kind 1: an old man's hat and moustache.
    {
        QImage img = badge(QColor(0x8B, 0x5A, 0x2B), gold);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4A, 0x2C, 0x14));
        p.drawRoundedRect(QRectF(40, 4, 60, 8), 4, 4);
        p.drawRoundedRect(QRectF(52, -6, 36, 14), 5, 5);
        QPainterPath moustache;
        moustache.moveTo(70, 114);
        moustache.cubicTo(60, 106, 44, 108, 40, 118);
        moustache.cubicTo(50, 114, 60, 120, 70, 118);
        moustache.cubicTo(80, 120, 90, 114, 100, 118);
        moustache.cubicTo(96, 108, 80, 106, 70, 114);
        p.fillPath(moustache, QColor(0x4A, 0x2C, 0x14));
        p.end();
        save(img, QStringLiteral("Prank/Prank/uncle.png"));
    }
    // Kind 2: a robot's crested helmet.
    {
        QImage img = badge(QColor(0x1F, 0x5F, 0xD6), red);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(QColor(0xC8, 0xD4, 0xE8), 2));
        p.setBrush(red);
        QPainterPath crest;
        crest.moveTo(70, 0);
        crest.lineTo(86, 16);
        crest.lineTo(70, 26);
        crest.lineTo(54, 16);
        crest.closeSubpath();
        p.drawPath(crest);
        p.setBrush(QColor(0xC8, 0xD4, 0xE8));
        p.drawRect(QRectF(20, 56, 10, 28));
        p.drawRect(QRectF(110, 56, 10, 28));
        p.setBrush(mint);
        p.drawRect(QRectF(56, 110, 28, 6));
        p.end();
        save(img, QStringLiteral("Prank/Prank/optimusPrime.png"));
    }
    // Kind 3: a space helmet with its antenna.
    {
        QImage img = badge(QColor(0xE8, 0xEC, 0xF4), blue);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(QColor(0xE8, 0xEC, 0xF4), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(96, 22), QPointF(112, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(rose);
        p.drawEllipse(QRectF(106, 0, 12, 12));
        p.setBrush(QColor(255, 255, 255, 140));
        p.drawEllipse(QRectF(30, 28, 14, 24));
        p.setBrush(gold);
        p.fillPath(star(QPointF(70, 117), 8, 3.5), gold);
        p.end();
        save(img, QStringLiteral("Prank/Prank/spaceMan.png"));
    }

    // The buyers' strip: its top bar behind the first buyer, the countdown
    // and the arrow that opens the list.
    {
        QImage img = canvas(226, 86);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 226, 0);
        fill.setColorAt(0, QColor(0x5C, 0x5D, 0xE7));
        fill.setColorAt(1, QColor(0xB1, 0x3C, 0xF0));
        p.setPen(QPen(QColor(0xFF, 0xD8, 0x8A), 2));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(2, 14, 222, 68), 34, 34);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xD8, 0x8A));
        p.drawEllipse(QRectF(4, 16, 64, 64));
        p.setBrush(QColor(0x37, 0x2E, 0x75, 110));
        p.drawRoundedRect(QRectF(80, 32, 82, 32), 16, 16);
        p.end();
        save(img, QStringLiteral("Prank/Prank/prankVoiceWiget.png"));
    }
    save(chevron(24, Qt::white, 3, 90), QStringLiteral("Prank/Prank/expand.png"));
    save(chevron(14, Qt::white, 2, -90), QStringLiteral("Prank/Prank/contract.png"));

    // The channel settings rows: switches on and off, the password row's arrow.
    save(toggle(true), QStringLiteral("live_setting_ic_kai.png"));
    save(toggle(false), QStringLiteral("live_setting_ic_guan.png"));
    save(chevron(30, grey, 3.5, 0), QStringLiteral("Group.png"));
}

} // namespace art
