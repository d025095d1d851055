// The application's own pictures: the login windows, the window icon, the
// safe-mode and certification windows, the first-charge banner and the other
// small marks named by the windows.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

using namespace palette;

// The brand mark: a violet-to-blue disc with a white play triangle in a ring.
QImage brandMark(int size)
{
    // Every measure is a fraction of the size, so the 92-pixel logo and the 32-pixel icon keep the
    // same proportions. At 92 the disc runs from 1.84 to 90.16, which leaves a thin clear margin
    // for its smoothed edge.
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    const qreal s = size;
    QLinearGradient fill(0, 0, s, s);
    fill.setColorAt(0, magenta);
    fill.setColorAt(1, blue);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(s * 0.02, s * 0.02, s * 0.96, s * 0.96));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), s * 0.035));
    p.drawEllipse(QRectF(s * 0.18, s * 0.18, s * 0.64, s * 0.64));
    QPainterPath play;
    // The triangle spans 0.42 to 0.68 across, so its box sits right of the middle, but its centre
    // of mass is at (0.42 + 0.68 + 0.42) / 3, about 0.507. That makes it look centred in the ring.
    play.moveTo(s * 0.42, s * 0.33);
    play.lineTo(s * 0.68, s * 0.5);
    play.lineTo(s * 0.42, s * 0.67);
    play.closeSubpath();
    // A pen in the fill's own colour with round joins softens the triangle's corners. It also
    // grows the shape by half the pen width, about 1.4 pixels at size 92.
    p.setPen(QPen(Qt::white, s * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(play);
    // Painting has to finish before the image is handed back, since a painter still active on it
    // would hold on to its pixels.
    p.end();
    return img;
}

// Draws the login windows' pictures one block at a time. Each block has its own image and painter,
// so blocks can be moved or changed without touching the others.
void loginArtwork()
{
    { // background of both login windows: a night-violet gradient with soft light discs
        QImage img = canvas(352, 490);
        QPainter p;
        begin(p, img);
        // rounded top corners, square bottom ones
        QPainterPath top, body;
        // The rounded strip covers y 0 to 40 and the plain body starts at y 20, so the body hides
        // the strip's lower rounded corners.
        top.addRoundedRect(QRectF(0, 0, 352, 40), 8, 8);
        body.addRect(QRectF(0, 20, 352, 470));
        // The two are united rather than put in one path, because a path's default odd-even fill
        // would leave their overlap, y 20 to 40, as a hole.
        const QPainterPath shape = top.united(body);
        QLinearGradient fill(0, 0, 0, 490);
        fill.setColorAt(0, QColor(0x3A, 0x22, 0x8C));
        fill.setColorAt(0.45, QColor(0x24, 0x1A, 0x5E));
        fill.setColorAt(1, night);
        p.fillPath(shape, fill);
        // The discs reach past the picture's shape: the first, at (40, 30) with radius 120, covers
        // the top left corner. Without the clip they would tint the corners that must stay clear.
        p.setClipPath(shape);
        p.setPen(Qt::NoPen);
        const struct
        {
            QPointF centre;
            qreal radius;
            QColor colour;
        } discs[] = { { QPointF(40, 30), 120, QColor(0xCC, 0x38, 0xFF, 46) },
            { QPointF(330, 120), 110, QColor(0x16, 0x93, 0xFF, 40) },
            { QPointF(300, 470), 140, QColor(0x5D, 0x3E, 0xFF, 40) } };
        for (const auto& disc : discs) {
            QRadialGradient glow(disc.centre, disc.radius);
            glow.setColorAt(0, disc.colour);
            // The rim is the same colour at alpha 0, so the disc fades out instead of ending in a
            // visible edge.
            glow.setColorAt(1, QColor(disc.colour.red(), disc.colour.green(), disc.colour.blue(), 0));
            p.setBrush(glow);
            p.drawEllipse(disc.centre, disc.radius, disc.radius);
        }
        p.setBrush(QColor(255, 255, 255, 160));
        const QPointF sparks[] = { { 70, 120 }, { 282, 70 }, { 250, 210 }, { 36, 250 }, { 320, 300 } };
        for (const QPointF& spark : sparks) {
            p.drawEllipse(spark, 1.2, 1.2);
        }
        p.end();
        save(img, "loginbg1.png");
    }
    save(brandMark(92), "logo.png");
    // the window icon: the brand mark in an ICO as Qt's ico plugin writes it
    save(brandMark(32), "KyLogo.ico");
    { // the account icon: head and shoulders
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(violet);
        p.drawEllipse(QRectF(4, 1, 6, 6));
        // Only the upper curve of the shoulders shows. With its ends at y 13.5 and its control
        // points at 8.5 it peaks at 9.75, which keeps a gap below the head's lower edge at y 7.
        QPainterPath body;
        body.moveTo(1.5, 13.5);
        body.cubicTo(1.5, 8.5, 12.5, 8.5, 12.5, 13.5);
        body.closeSubpath();
        p.drawPath(body);
        p.end();
        save(img, "ic_zhanghao.png");
    }
    { // the password icon: a padlock
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(violet, 1.6));
        p.setBrush(Qt::NoBrush);
        // The shackle is a whole rounded ring from y 1 to 9. The body, drawn afterwards from y 6,
        // covers its lower part and leaves the arch, so this order matters.
        p.drawRoundedRect(QRectF(4, 1, 6, 8), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(violet);
        p.drawRoundedRect(QRectF(2, 6, 10, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6, 8.5, 2, 2));
        p.end();
        save(img, "ic_mima.png");
    }
    for (const bool checked : { false, true }) { // the remember-password box
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        if (checked) {
            QLinearGradient fill(0, 0, 14, 14);
            fill.setColorAt(0, magenta);
            fill.setColorAt(1, blue);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
            p.setPen(QPen(Qt::white, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({ QPointF(3.5, 7.2), QPointF(6, 9.8), QPointF(10.6, 4.4) }));
        } else {
            p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
            // The empty box is only faintly filled, so the window's background shows through it.
            p.setBrush(QColor(255, 255, 255, 30));
            p.drawRoundedRect(QRectF(1, 1, 12, 12), 3, 3);
        }
        p.end();
        save(img, checked ? "btn-xz.png" : "btn-wxz.png");
    }
    { // window buttons: white glyphs on a clear ground (the hover colour comes from the style)
        // One painter serves both images in turn. It can paint on one device at a time, so it must
        // end on the first before it begins on the second.
        QImage min = canvas(18, 18), close = canvas(18, 18);
        QPainter p;
        begin(p, min);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 9), QPointF(13.5, 9));
        p.end();
        begin(p, close);
        cross(p, QRectF(5, 5, 8, 8), Qt::white, 1.6);
        p.end();
        save(min, "loginmin.png");
        save(close, "loginclose.png");
    }
    { // the anchor mark of the logging-in window: a "LIVE" pill
        QImage img = canvas(67, 25);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 67, 0);
        fill.setColorAt(0, magenta);
        fill.setColorAt(1, blue);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // The half-pixel inset leaves room for the smoothed edge, and a radius of 12, half of the
        // 24-pixel height, makes the ends full half circles.
        p.drawRoundedRect(QRectF(0.5, 0.5, 66, 24), 12, 12);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(9, 9, 7, 7));
        text(p, QRectF(18, 0, 46, 25), QStringLiteral("LIVE"), font(13), Qt::white);
        p.end();
        save(img, "ico_pz_new.png");
    }
}

// Draws an eye in fixed coordinates for a 20 by 20 picture; it does not scale, so another canvas
// size needs new numbers. It replaces the painter's pen and brush and does not restore them.
void eye(QPainter& p, bool open, QColor c)
{
    p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath lid;
    lid.moveTo(2, 10);
    lid.quadTo(10, 1.5, 18, 10);
    if (open) {
        // The second curve returns to the starting point and closes the almond. A quadratic curve
        // reaches halfway to its control point, so the lids peak at y 5.75 and 14.25, with the
        // pupil centred between them at y 10.
        lid.quadTo(10, 18.5, 2, 10);
        p.drawPath(lid);
        p.setBrush(c);
        p.drawEllipse(QRectF(7.5, 7.5, 5, 5));
    } else {
        QPainterPath shut;
        shut.moveTo(2, 9);
        shut.quadTo(10, 16.5, 18, 9);
        p.drawPath(shut);
        for (const qreal x : { 5.0, 10.0, 15.0 }) {
            // The lashes fan out from the middle one. At x 10 the line is vertical, from y 13.2 to
            // 16; at x 5 it starts higher, at 11.95, to follow the lid, and leans out to x 3.75.
            p.drawLine(QPointF(x, 13.2 - qAbs(x - 10) * 0.25), QPointF(x + (x - 10) * 0.25, 16));
        }
    }
}

// Draws the small marks of the security windows, then the three plates of the safe chat mode. The
// glyphs come in grey or white, and the saved name is what ties each one to its window.
void securityArtwork()
{
    { // close button of the certification and password windows
        QImage img = canvas(22, 22);
        QPainter p;
        begin(p, img);
        cross(p, QRectF(6, 6, 10, 10), grey, 1.8);
        p.end();
        save(img, "mainpanel/mainpanel/ico_gb.png");
    }
    for (const bool open : { false, true }) { // show / hide password
        QImage img = canvas(20, 20);
        QPainter p;
        begin(p, img);
        eye(p, open, grey);
        p.end();
        save(img, open ? "mainpanel/mainpanel/login_ic_eye_open.png" : "mainpanel/mainpanel/login_ic_eye_closes.png");
    }
    { // close button of the safe-mode popup
        QImage img = canvas(14, 14);
        QPainter p;
        begin(p, img);
        cross(p, QRectF(3, 3, 8, 8), grey, 1.5);
        p.end();
        save(img, "Activity/Activity/safePopupClose.png");
    }
    { // back arrow, white close and the calendar's month arrows
        // All five images share one painter, so each needs its own begin and end before the saves
        // below.
        QImage back = canvas(18, 18), closeWhite = canvas(18, 18), left = canvas(16, 16), right = canvas(16, 16),
               modeClose = canvas(18, 18);
        QPainter p;
        begin(p, back);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(11, 3.5), QPointF(5.5, 9), QPointF(11, 14.5) }));
        p.end();
        begin(p, closeWhite);
        cross(p, QRectF(4.5, 4.5, 9, 9), Qt::white, 1.8);
        p.end();
        begin(p, modeClose);
        cross(p, QRectF(4.5, 4.5, 9, 9), grey, 1.8);
        p.end();
        // The loop goes over pointers so that it paints the two images themselves; a loop over
        // values would paint copies and save blank arrows.
        for (QImage* img : { &left, &right }) {
            begin(p, *img);
            p.setPen(QPen(grey, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The address tells which arrow is being drawn. The two are mirrored about x 8, the
            // middle of the 16-pixel picture: 10 and 5.5 become 6 and 10.5.
            if (img == &left) {
                p.drawPolyline(QPolygonF({ QPointF(10, 3.5), QPointF(5.5, 8), QPointF(10, 12.5) }));
            } else {
                p.drawPolyline(QPolygonF({ QPointF(6, 3.5), QPointF(10.5, 8), QPointF(6, 12.5) }));
            }
            p.end();
        }
        save(back, "Chat/chat/ic_back.png");
        save(closeWhite, "Chat/chat/ico_closeWhite.png");
        save(modeClose, "Chat/chat/ico_safeChatModeClose.png");
        save(left, "Chat/chat/ic_left.png");
        save(right, "Chat/chat/ic_right.png");
    }
    // the safe chat mode's three checks: messages, identity, orders
    for (int kind = 0; kind < 3; ++kind) {
        QImage img = canvas(48, 48);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 0, 48, 48);
        // Each plate starts with the colour the one before it ended with: magenta to violet,
        // violet to blue, then blue to a darkened mint. The three read as one run when set in
        // order.
        fill.setColorAt(0, kind == 0 ? magenta : kind == 1 ? violet : blue);
        fill.setColorAt(1, kind == 0 ? violet : kind == 1 ? blue : mint.darker(130));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1, 1, 46, 46), 12, 12);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        if (kind == 0) { // a speech bubble
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(12, 13, 24, 17), 5, 5);
            p.drawPath(bubble);
            // The tail starts and ends at y 30, the bubble's lower edge (13 + 17), so it joins the
            // outline. The polyline stays open, and the bubble's own edge closes it.
            p.drawPolyline(QPolygonF({ QPointF(18, 30), QPointF(17, 36), QPointF(24, 30) }));
        } else if (kind == 1) { // an identity card
            p.drawRoundedRect(QRectF(11, 14, 26, 20), 3, 3);
            p.drawEllipse(QRectF(15, 19, 6, 6));
            p.drawLine(QPointF(25, 21), QPointF(33, 21));
            p.drawLine(QPointF(25, 27), QPointF(31, 27));
        } else { // an order list
            p.drawRoundedRect(QRectF(14, 11, 20, 26), 3, 3);
            for (int i = 0; i < 3; ++i) {
                // The lines fall at y 18, 24 and 30, evenly placed in the sheet, which runs from
                // 11 to 37.
                p.drawLine(QPointF(19, 18 + i * 6), QPointF(29, 18 + i * 6));
            }
        }
        p.end();
        save(img, kind == 0 ? "Chat/chat/ico_msg.png" : kind == 1 ? "Chat/chat/ico_id.png" : "Chat/chat/ico_order.png");
    }
}

void otherArtwork()
{
    { // the anonymous viewer's head image: a grey disc with a masked face
        QImage img = canvas(60, 60);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6B, 0x66, 0x88));
        p.drawEllipse(QRectF(0, 0, 60, 60));
        p.setBrush(QColor(0xD9, 0xD6, 0xE8));
        p.drawEllipse(QRectF(19, 11, 22, 22));
        // The shoulders are a full ellipse down to y 70. The picture ends at 60, so its border
        // cuts them into a bust.
        p.drawEllipse(QRectF(9, 36, 42, 34));
        p.setBrush(night);
        p.drawRoundedRect(QRectF(18, 18, 24, 7), 3.5, 3.5);
        p.end();
        // Entries of the big-spender rank that are anonymous name this path as their head picture,
        // so a new name here must be carried over there.
        save(img, "Room/RoomInfo/smr.png");
    }
    { // the annual cloak reward: a violet cape with a gold clasp
        QImage img = canvas(126, 126);
        QPainter p;
        begin(p, img);
        QPainterPath cape;
        // The outline is mirrored about x 63, the middle of the 126-pixel picture: collar 44 to
        // 82, hem 16 to 110. The hem's control point at y 98 lifts its middle to y 104.
        cape.moveTo(44, 24);
        cape.lineTo(82, 24);
        cape.cubicTo(96, 52, 104, 86, 110, 110);
        cape.quadTo(63, 98, 16, 110);
        cape.cubicTo(22, 86, 30, 52, 44, 24);
        QLinearGradient fill(0, 24, 0, 110);
        fill.setColorAt(0, magenta);
        fill.setColorAt(1, violet.darker(140));
        p.fillPath(cape, fill);
        p.setPen(QPen(gold, 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(cape);
        // The clasp goes on last, so that it covers the gold line along the collar at y 24.
        p.fillPath(star(QPointF(63, 30), 12, 5), gold);
        p.end();
        save(img, "Activity/Activity/annual_cloak.png");
    }
    for (const bool on : { false, true }) { // the home window's cloak switch: the cape on a round plate
        QImage img = canvas(87, 94);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(on ? gold : grey, 2));
        p.setBrush(on ? night : ink);
        // The disc, the cape and the label below are all centred on x 43.5, half of the 87-pixel
        // width. A change to one of them has to keep that axis.
        p.drawEllipse(QRectF(9, 2, 69, 69));
        QPainterPath cape;
        cape.moveTo(35, 14);
        cape.lineTo(52, 14);
        cape.cubicTo(58, 28, 62, 44, 65, 58);
        cape.quadTo(43.5, 52, 22, 58);
        cape.cubicTo(25, 44, 29, 28, 35, 14);
        QLinearGradient fill(0, 14, 0, 58);
        fill.setColorAt(0, on ? magenta : grey);
        // The off state keeps the same shapes and only trades the colours for greys, so the switch
        // does not seem to move when it is toggled.
        fill.setColorAt(1, on ? violet.darker(140) : ink.lighter(150));
        p.fillPath(cape, fill);
        p.fillPath(star(QPointF(43.5, 18), 6, 2.5), on ? gold : grey.lighter(120));
        p.setPen(Qt::NoPen);
        p.setBrush(on ? gold : grey.darker(120));
        p.drawRoundedRect(QRectF(12, 72, 63, 20), 10, 10);
        // The text takes the plate's own rectangle and is centred in it. Dark red reads on the
        // gold plate, white on the grey one.
        text(p, QRectF(12, 72, 63, 20), on ? QStringLiteral("隐身中") : QStringLiteral("隐身"), font(12),
            on ? QColor(0x63, 0x0F, 0x0F) : Qt::white);
        p.end();
        save(img, on ? "Activity/Activity/annual_button_on.png" : "Activity/Activity/annual_button_off.png");
    }
    for (int step = 1; step <= 2; ++step) { // the first-charge banner: a gift box, gold for the second step
        QImage img = canvas(42, 42);
        QPainter p;
        begin(p, img);
        // Only the base colour depends on the step; the lid derives from it by lightening, so both
        // stay matched.
        const QColor body = step == 1 ? rose : gold.darker(110);
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawRoundedRect(QRectF(7, 16, 28, 22), 3, 3);
        p.setBrush(body.lighter(120));
        // The lid is 2 pixels wider than the box on each side and overlaps it from y 16 to 18, so
        // no gap shows between them.
        p.drawRoundedRect(QRectF(5, 11, 32, 7), 2, 2);
        p.setBrush(Qt::white);
        // The ribbon is painted after the box and lid so that it crosses both, from y 11 to 38.
        // Its middle, x 21, is also where the two bow loops meet.
        p.drawRect(QRectF(19, 11, 4, 27));
        p.setPen(QPen(Qt::white, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(12, 4, 9, 7));
        p.drawEllipse(QRectF(21, 4, 9, 7));
        p.end();
        save(img, QStringLiteral("Activity/Activity/charge_banner%1.png").arg(step));
    }
    for (int method = 1; method <= 2; ++method) { // the mark in the middle of a pay code: a wallet
        QImage img = canvas(40, 40);
        QPainter p;
        begin(p, img);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(method == 1 ? QColor(0x2B, 0xB5, 0x5A) : blue);
        // The inset of 1.5 is half the 3-pixel pen, so the white border ends exactly at the
        // picture's edge and is not cut off.
        p.drawRoundedRect(QRectF(1.5, 1.5, 37, 37), 9, 9);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(9, 12, 22, 17), 3, 3);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(23, 18.5, 4, 4));
        p.end();
        save(img, QStringLiteral("Audience/Payment/logo%1.png").arg(method));
    }
    { // the home panel's tier tags: a 47 x 16 pill in the tier's colour with its name
        // The colours, file names and labels are matched by index, so the three arrays must keep
        // the same order and length. The loop's bound of 4 has to change with them.
        const QColor colours[]
            = { QColor(69, 217, 191), QColor(69, 115, 217), QColor(198, 52, 235), QColor(255, 110, 110) };
        const char* names[] = { "ic_ka.png", "ic_sq.png", "ic_yq.png", "ic_th.png" };
        const char* labels[] = { "可爱", "帅气", "有钱", "土豪" };
        for (int i = 0; i < 4; ++i) {
            QImage img = canvas(47, 16);
            QPainter p;
            begin(p, img);
            QLinearGradient fill(0, 0, 47, 0);
            fill.setColorAt(0, colours[i].lighter(115));
            fill.setColorAt(1, colours[i]);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0.5, 0.5, 46, 15), 7.5, 7.5);
            // The labels are UTF-8 byte strings and need fromUtf8 to become Chinese text, while
            // the file names are plain ASCII and can go through QLatin1String.
            text(p, QRectF(0, 0, 47, 16), QString::fromUtf8(labels[i]), font(10), Qt::white);
            p.end();
            save(img, QStringLiteral("mainpanel/mainpanel/") + QLatin1String(names[i]));
        }
    }
}

// The live room's banner strip: its arrows (white chevrons on a dark round
// pad, brighter on hover) and the switch buttons' two dots.
void bannerStripArtwork()
{
    // Two directions times two hover states give four files, from ic_left_nor.png to
    // ic_right_hover.png.
    for (bool right : { false, true }) {
        for (bool hover : { false, true }) {
            QImage img = canvas(15, 32);
            QPainter p;
            begin(p, img);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, hover ? 150 : 90));
            p.drawRoundedRect(QRectF(0.5, 4.5, 14, 23), 6, 6);
            QPen pen(QColor(255, 255, 255, hover ? 255 : 210), 2);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // Swapping the two x values mirrors the chevron, so one polyline serves both arrows:
            // the right one runs 5, 10, 5 and the left one 10, 5, 10.
            const qreal tip = right ? 10 : 5;
            const qreal back = right ? 5 : 10;
            p.drawPolyline(QPolygonF({ QPointF(back, 11), QPointF(tip, 16), QPointF(back, 21) }));
            p.end();
            save(img,
                QStringLiteral("Room/RoomInfo/ic_%1_%2.png")
                    .arg(right ? QStringLiteral("right") : QStringLiteral("left"),
                        hover ? QStringLiteral("hover") : QStringLiteral("nor")));
        }
    }
    for (int kind = 1; kind <= 2; ++kind) {
        QImage img = canvas(8, 8);
        QPainter p;
        begin(p, img);
        p.setPen(Qt::NoPen);
        // Both dots have the same size and differ only in opacity: banner_1 is half clear,
        // banner_2 solid white.
        p.setBrush(kind == 1 ? QColor(255, 255, 255, 128) : QColor(255, 255, 255));
        p.drawEllipse(QRectF(0.5, 0.5, 7, 7));
        p.end();
        save(img, QStringLiteral("banner_%1.png").arg(kind));
    }
}

} // namespace

// The one function here that other sources can call; the helpers above are local to this source.
// Their order is free, since none of them uses a picture drawn by another.
void appArtwork()
{
    loginArtwork();
    securityArtwork();
    otherArtwork();
    bannerStripArtwork();
}

} // namespace art
