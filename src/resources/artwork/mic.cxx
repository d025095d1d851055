// The pictures of the channel's mic order (the anchor-level mark of the
// add-anchor popup's level pill), the connect-mic chooser's marks and icons
// and the anchor search's empty-result picture.
#include "Artwork.hxx"

#include <QBuffer>

namespace art {

void micArtwork()
{
    { // anchor level: a white microphone head on a clear ground
        QImage img = canvas(18, 18);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(6, 1, 6, 10), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1.6));
        p.drawArc(QRectF(3.5, 4, 11, 10), 180 * 16, 180 * 16);
        p.drawLine(QPointF(9, 14), QPointF(9, 17));
        p.end();
        save(img, "liveLevel.png");
    }
    { // the chosen mark of a connect-mic kind: a glowing rounded frame
        QImage img = canvas(110, 110);
        QPainter p;
        begin(p, img);
        QLinearGradient edge(0, 0, 110, 0);
        edge.setColorAt(0, QColor(135, 18, 255));
        edge.setColorAt(1, QColor(51, 180, 255));
        p.setBrush(QColor(93, 62, 255, 40));
        p.setPen(QPen(QBrush(edge), 3));
        p.drawRoundedRect(QRectF(1.5, 1.5, 107, 107), 8, 8);
        p.end();
        save(img, "lianmai_xuanzhong_shipin.png");
    }
    { // video connect-mic: a camera on a clear ground
        QImage img = canvas(52, 52);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::violet);
        p.drawRoundedRect(QRectF(11, 17, 21, 18), 4, 4);
        QPainterPath lens;
        lens.moveTo(33, 23);
        lens.lineTo(42, 18);
        lens.lineTo(42, 34);
        lens.lineTo(33, 29);
        lens.closeSubpath();
        p.drawPath(lens);
        p.end();
        save(img, "live_ic_shipin.png");
    }
    { // voice connect-mic: a microphone on a clear ground
        QImage img = canvas(52, 52);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::violet);
        p.drawRoundedRect(QRectF(20, 10, 12, 21), 6, 6);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette::violet, 2.5));
        p.drawArc(QRectF(15, 16, 22, 20), 180 * 16, 180 * 16);
        p.drawLine(QPointF(26, 36), QPointF(26, 42));
        p.drawLine(QPointF(20, 42), QPointF(32, 42));
        p.end();
        save(img, "live_ic_yuyin.png");
    }
    { // the anchor search without results: a magnifier over an empty card
        QImage img = canvas(160, 117);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(27, 26, 44));
        p.drawRoundedRect(QRectF(30, 14, 90, 90), 10, 10);
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawRoundedRect(QRectF(44, 34, 50, 8), 4, 4);
        p.drawRoundedRect(QRectF(44, 52, 36, 8), 4, 4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette::violet, 6));
        p.drawEllipse(QRectF(82, 52, 36, 36));
        p.setPen(QPen(palette::violet, 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(113, 84), QPointF(130, 101));
        p.end();
        save(img, "mainpanel/mainpanel/ic_qst_08.png");
    }
    // The waistcoats of room members, a man's and a woman's cut in each colour.
    const QPair<const char*, QColor> colours[] = { { "black", QColor(40, 40, 48) }, { "purple", QColor(150, 70, 230) },
        { "orange", QColor(255, 140, 40) }, { "yelow", QColor(245, 205, 40) }, { "red", QColor(235, 60, 60) },
        { "pink", QColor(255, 120, 190) }, { "rongyuyelow", QColor(255, 190, 0) }, { "blue", QColor(50, 130, 255) },
        { "green", QColor(60, 190, 90) }, { "reseda", QColor(110, 160, 120) }, { "white", QColor(235, 235, 240) } };
    for (const auto& colour : colours) {
        for (const bool man : { true, false }) {
            QImage img = canvas(18, 18);
            QPainter p;
            begin(p, img);
            QPainterPath vest;
            vest.moveTo(4, 2);
            vest.lineTo(7, 2);
            vest.lineTo(9, 7);
            vest.lineTo(11, 2);
            vest.lineTo(14, 2);
            vest.lineTo(man ? 16 : 15, 6);
            vest.lineTo(man ? 15 : 16, 16);
            vest.lineTo(man ? 3 : 2, 16);
            vest.lineTo(man ? 2 : 3, 6);
            vest.closeSubpath();
            p.setPen(QPen(QColor(0, 0, 0, 90), 1));
            p.setBrush(colour.second);
            p.drawPath(vest);
            p.end();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
            saveSkinBytes(
                bytes, QStringLiteral("waistcoat/%1%2.png").arg(QLatin1String(colour.first), man ? "man" : "woman"));
        }
    }
}

} // namespace art
