// The report dialog and its rules window: the screenshot mark, the block
// switch, the rules link's icon and the rules window's close mark.
#include "Artwork.hxx"

namespace art {

namespace {

// A pill switch: a knob on the right over a violet track when on, on the left
// over a grey track when off.
QImage blockSwitch(bool on)
{
    QImage img = canvas(48, 26);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? palette::violet : QColor(0x44, 0x40, 0x63));
    p.drawRoundedRect(QRectF(2, 3, 44, 20), 10, 10);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(on ? 28 : 4, 5, 16, 16));
    p.end();
    return img;
}

} // namespace

void reportArtwork()
{
    { // "截图": a crop mark
        QImage img = canvas(12, 12);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({ QPointF(3, 0.8), QPointF(3, 9), QPointF(11.2, 9) }));
        p.drawPolyline(QPolygonF({ QPointF(0.8, 3), QPointF(9, 3), QPointF(9, 11.2) }));
        p.end();
        save(img, QStringLiteral("ic_jietu.png"));
    }
    save(blockSwitch(false), QStringLiteral("Room/RoomInfo/benned_off.png"));
    save(blockSwitch(true), QStringLiteral("Room/RoomInfo/benned_on.png"));
    { // the rules link: a violet sheet with lines
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(palette::violet, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(2.5, 1.5, 9, 11), 1.5, 1.5);
        p.drawLine(QPointF(4.5, 5), QPointF(9.5, 5));
        p.drawLine(QPointF(4.5, 7.5), QPointF(9.5, 7.5));
        p.drawLine(QPointF(4.5, 10), QPointF(7.5, 10));
        p.end();
        save(img, QStringLiteral("Room/RoomInfo/live_icon_service.png"));
    }
    { // the rules window's close mark, dark on its white title bar
        QImage img = canvas(20, 20);
        QPainter p;
        begin(p, img);
        cross(p, QRectF(5, 5, 10, 10), QColor(0x1E, 0x1E, 0x20), 1.6);
        p.end();
        save(img, QStringLiteral("Activity/Activity/headlinePartakeClose.png"));
    }
}

} // namespace art
