// The horn strip over the room chat: a plate per horn kind and its horn icon.
#include "Artwork.hxx"

#include <QLinearGradient>

namespace art {

namespace {

// A megaphone pointing right, in a circle of the kind's colour.
QImage hornIcon(const QColor& ring, const QColor& body)
{
    QImage img = canvas(40, 40);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(QRectF(1, 1, 38, 38));
    QPainterPath horn;
    horn.moveTo(10, 16);
    horn.lineTo(17, 16);
    horn.lineTo(29, 9);
    horn.lineTo(29, 31);
    horn.lineTo(17, 24);
    horn.lineTo(10, 24);
    horn.closeSubpath();
    p.fillPath(horn, body);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(13, 24, 4, 7), 1.5, 1.5);
    p.setPen(QPen(body, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(27, 14, 8, 12), -60 * 16, 120 * 16);
    p.end();
    return img;
}

// The strip's plate: 244 x 64, rounded, a gradient of the kind's colours.
QImage hornPlate(const QColor& left, const QColor& right, const QColor& edge)
{
    QImage img = canvas(244, 64);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 244, 0);
    fill.setColorAt(0, left);
    fill.setColorAt(1, right);
    p.setPen(QPen(edge, 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 6, 240, 52), 26, 26);
    p.end();
    return img;
}

// The horn text chooser's radio mark on its light rows: a grey ring, or a
// violet disc with a tick.
QImage chooserMark(bool checked)
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette::violet);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5) }));
    } else {
        p.setPen(QPen(QColor(0xB3, 0xB3, 0xB3), 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    }
    p.end();
    return img;
}

// The chooser's and the custom editor's close mark on white.
QImage chooserClose()
{
    QImage img = canvas(14, 14);
    QPainter p;
    begin(p, img);
    cross(p, QRectF(3, 3, 8, 8), QColor(0x66, 0x66, 0x70), 1.4);
    p.end();
    return img;
}

// The count box's round step buttons: a violet disc with a plus or a minus.
QImage stepButton(bool plus)
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(plus ? palette::violet : QColor(0xC8, 0xC4, 0xE8));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    if (plus) {
        p.drawLine(QPointF(8, 5), QPointF(8, 11));
    }
    p.end();
    return img;
}

// The love-card dialog's background: a rose card with a ribbon title, two
// light wells for the props and a dark band for the buttons.
QImage loveCardBackground()
{
    const int w = 375;
    const int h = 368;
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 60, 0, h);
    fill.setColorAt(0, QColor(0xFF, 0x7A, 0xA6));
    fill.setColorAt(1, QColor(0xB8, 0x1E, 0x5A));
    p.setPen(QPen(QColor(255, 236, 200), 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(12, 60, w - 24, h - 72), 18, 18);
    text(p, QRectF(12, 84, w - 24, 36), QStringLiteral("购买成功"), font(22), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(50, 169, 132, 126), 12, 12);
    p.drawRoundedRect(QRectF(193, 168, 132, 126), 12, 12);
    heart(p, QRectF(167, 20, 42, 38), palette::rose);
    p.end();
    return img;
}

} // namespace

void hornArtwork()
{
    using namespace palette;
    struct Kind
    {
        const char* suffix;
        QColor left;
        QColor right;
        QColor edge;
        QColor ring;
    };
    const Kind kinds[] = {
        { "1", night, QColor(0x4A, 0x2E, 0x12), gold, gold },
        { "2", QColor(0x5C, 0x12, 0x3A), rose.darker(130), rose, rose },
        { "3", QColor(0x3B, 0x16, 0x5E), magenta.darker(140), magenta, magenta },
        { "4", QColor(0x0E, 0x2C, 0x5C), blue.darker(140), blue, blue },
        { "5", QColor(0x62, 0x10, 0x2A), red.darker(130), red, QColor(0xFF, 0x8F, 0xB0) },
    };
    for (const Kind& kind : kinds) {
        save(hornPlate(kind.left, kind.right, kind.edge),
            QStringLiteral("Activity/Activity/horn_bg%1.png").arg(QLatin1String(kind.suffix)));
        save(hornIcon(kind.ring, Qt::white),
            QStringLiteral("Activity/Activity/horn%1.png").arg(QLatin1String(kind.suffix)));
    }
    save(hornPlate(night, violet.darker(150), gold), QStringLiteral("Activity/Annual/jcpc.png"));
    save(hornIcon(gold, night), QStringLiteral("Activity/Annual/horn.png"));
    save(chooserMark(false), QStringLiteral("Activity/Annual/uncheck-pindao.png"));
    save(chooserMark(true), QStringLiteral("Activity/Annual/check-pindao.png"));
    save(chooserClose(), QStringLiteral("Activity/Annual/guanbi-pindao.png"));
    // The prop purchase dialog's count box and the love-card dialog.
    save(stepButton(true), QStringLiteral("Activity/Annual/btn-jhbeifen.png"));
    save(stepButton(false), QStringLiteral("Activity/Annual/btn-jh.png"));
    save(loveCardBackground(), QStringLiteral("Activity/Annual/mall_pay.png"));
    save(roundedPlate(114, 29, 14, QColor(0xFF, 0x9E, 0x5E), QColor(0xF0, 0x3E, 0x6E), QColor(255, 255, 255, 180)),
        QStringLiteral("Activity/Annual/xyan_tcic.png"));
    {
        QImage img = canvas(37, 34);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(QRectF(8, 7, 22, 22));
        cross(p, QRectF(14, 13, 10, 10), Qt::white, 1.8);
        p.end();
        save(img, QStringLiteral("Activity/Annual/adxytcgb_ic.png"));
    }
}

} // namespace art
