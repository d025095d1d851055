// The prank menus: the item dialog's gift arrows and badge, the editor's row
// marks, the viewer menu's title, buttons, empty page and rank badges, and
// the pictures of the explanation window.
#include "Artwork.hxx"

namespace art {

namespace {

// A small page arrow; left points left.
QImage pageArrow(bool left)
{
    // The two chevrons mirror each other about x = 7, and both have their tip at y = 30, the
    // middle of the height. The 3 px pen adds 1.5 px on each side, so the strokes stay inside the
    // 14 px width.
    QImage img = canvas(14, 60);
    QPainter p;
    begin(p, img);
    QPainterPath path;
    if (left) {
        path.moveTo(11, 18);
        path.lineTo(3, 30);
        path.lineTo(11, 42);
    } else {
        path.moveTo(3, 18);
        path.lineTo(11, 30);
        path.lineTo(3, 42);
    }
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With a brush, drawPath would fill the open path as a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The painter must let go of the image before it is returned, because p still refers to it.
    p.end();
    return img;
}

// A title plate standing over a window's top edge.
QImage titlePlate(int w, int h, const QString& caption, int size)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(palette::night, 3));
    p.setBrush(palette::gold);
    // The plate takes only the upper half: at 344 x 138 it is 312 x 69 and ends at y = 75. Nothing
    // is painted below its outline.
    const QRectF plate(16, 6, w - 32, h * 0.5);
    // A radius of half the height makes both ends full semicircles at either size.
    p.drawRoundedRect(plate, plate.height() / 2, plate.height() / 2);
    text(p, plate, caption, font(size), palette::night);
    p.end();
    return img;
}

// A panel picture of the explanation: a dark card with a few light rows.
QImage guidePicture(int w, int h, const QString& caption, const QColor& accent)
{
    QImage img = roundedPlate(w, h, 12, QColor(0x2B, 0x1E, 0x6E), QColor(0x1B, 0x14, 0x3A), accent, 2, 1);
    // A second painter works on the finished plate, so the rows and the caption lie over its
    // gradient.
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    // The rows start at y = 40, 68 and 96 and the last ends at 116, whatever h is; a picture lower
    // than that would cut it off. The smallest height used below is 129.
    for (int row = 0; row < 3; ++row) {
        // Set again for each row, since the bullet leaves the accent brush behind.
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(14, 40 + row * 28, w - 28, 20), 10, 10);
        p.setBrush(accent);
        p.drawEllipse(QRectF(18, 43 + row * 28, 14, 14));
    }
    text(p, QRectF(0, 6, w, 30), caption, font(16), Qt::white);
    p.end();
    return img;
}

} // namespace

// Each picture is built and saved on its own, with nothing carried from one to the next, so the
// blocks can change places freely.
void prankMenuArtwork()
{
    using namespace palette;

    save(pageArrow(true), QStringLiteral("Prank/Prank/zg_qfy.png"));
    save(pageArrow(false), QStringLiteral("Prank/Prank/zg_hfy.png"));
    { // the item dialog's "整蛊推荐" badge plate
        // Only the plate is painted; the words are not in the picture.
        QImage img = roundedPlate(56, 18, 8, gold, QColor(0xFF, 0x9E, 0x2C), night, 1, 0.5);
        save(img, QStringLiteral("Prank/Prank/ic_prankTitle.png"));
    }
    { // a withdrawn gift: a small warning triangle
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        QPainterPath triangle;
        triangle.moveTo(7, 1);
        triangle.lineTo(13.5, 13);
        triangle.lineTo(0.5, 13);
        triangle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xB0, 0x20));
        p.drawPath(triangle);
        p.setPen(QPen(night, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 5), QPointF(7, 9));
        // The round cap turns the point into a 1.6 px dot from y = 10.4 to 12, just clear of the
        // stroke above, whose cap ends at 9.8.
        p.drawPoint(QPointF(7, 11.2));
        p.end();
        save(img, QStringLiteral("Prank/Prank/warning14.png"));
    }
    // Both states share the shape and the white character; only the fill colours and the file name
    // differ.
    for (bool valid : { true, false }) { // the recommended mark of an editor row
        QImage img = roundedPlate(
            36, 20, 10, valid ? rose : grey, valid ? magenta : grey.darker(130), QColor(255, 255, 255, 160), 1, 0.5);
        QPainter p;
        begin(p, img);
        text(p, QRectF(0, 0, 36, 20), QStringLiteral("荐"), font(12), Qt::white);
        p.end();
        save(img,
            valid ? QStringLiteral("Prank/Prank/recomand.png") : QStringLiteral("Prank/Prank/recomandInvalid.png"));
    }
    // Ordered by rank: index 0 gives the gold disc, the number 1 and icon_1.png. The loop's bound
    // must match the number of colours.
    const QColor medals[] = { gold, QColor(0xC9, 0xD3, 0xE6), QColor(0xE0, 0x8A, 0x4A) };
    for (int i = 0; i < 3; ++i) { // the rank badges of the side lists
        QImage img = canvas(46, 46);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(night, 2));
        p.setBrush(medals[i]);
        p.drawEllipse(QRectF(7, 7, 32, 32));
        text(p, QRectF(7, 7, 32, 32), QString::number(i + 1), font(18), night);
        p.end();
        save(img, QStringLiteral("Prank/Prank/icon_%1.png").arg(i + 1));
    }
    save(titlePlate(344, 138, QStringLiteral("整蛊菜单"), 34), QStringLiteral("Prank/Prank/ic_user_title.png"));
    save(titlePlate(242, 91, QStringLiteral("玩法介绍"), 26), QStringLiteral("Prank/Prank/ic_note_title.png"));

    for (bool close : { false, true }) { // the viewer menu's hovered minimise and close buttons
        QImage img = canvas(26, 26);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFC, 0xCF, 0x00));
        p.drawEllipse(QRectF(1, 1, 24, 24));
        // cross() gets its colour and width as arguments, while the bar needs a pen because the
        // disc was drawn without one. Both marks are centred on the disc at (13, 13).
        if (close) {
            cross(p, QRectF(8.5, 8.5, 9, 9), night, 2.2);
        } else {
            p.setPen(QPen(night, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 13), QPointF(18, 13));
        }
        p.end();
        save(img,
            close ? QStringLiteral("Activity/newPrankMenu/ic_zggb1.png")
                  : QStringLiteral("Activity/newPrankMenu/ic_zgzxh1.png"));
    }
    save(roundedPlate(308, 65, 30, gold, QColor(0xFF, 0xA8, 0x2C), night, 3, 1.5),
        QStringLiteral("Activity/newPrankMenu/zgfasong_icon.png"));
    { // the empty menu: an unlit bomb
        QImage img = canvas(158, 115);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        // Disc, cap and fuse line up on x = 79. The cap reaches 4 px into the disc, and as both
        // are translucent the overlap shows brighter.
        p.drawEllipse(QRectF(44, 30, 70, 70));
        p.setBrush(QColor(255, 255, 255, 110));
        p.drawRoundedRect(QRectF(70, 18, 18, 16), 4, 4);
        p.setPen(QPen(QColor(255, 255, 255, 140), 3, Qt::SolidLine, Qt::RoundCap));
        // Clears the cap's brush, which would otherwise fill the area under the fuse's curve.
        p.setBrush(Qt::NoBrush);
        QPainterPath fuse;
        fuse.moveTo(79, 18);
        fuse.cubicTo(84, 6, 98, 10, 104, 4);
        p.drawPath(fuse);
        p.end();
        save(img, QStringLiteral("Activity/newPrankMenu/ic_zgqst.png"));
    }
    save(guidePicture(132, 167, QStringLiteral("礼物"), rose), QStringLiteral("Activity/newPrankMenu/zglw.png"));
    save(guidePicture(281, 167, QStringLiteral("整蛊 / 拯救"), blue),
        QStringLiteral("Activity/newPrankMenu/zglw_2.png"));
    save(guidePicture(295, 129, QStringLiteral("整蛊菜单"), gold), QStringLiteral("Activity/newPrankMenu/zgcd.png"));
    save(guidePicture(295, 129, QStringLiteral("公屏菜单"), mint), QStringLiteral("Activity/newPrankMenu/zb_zgcd.png"));
}

} // namespace art
