// The common widgets' pictures: message boxes, sliders, badges, the recharge
// centre, the potential-user library and the activity popups.
#include "Artwork.hxx"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

// Draws a diagonal from (4, 4) to (size - 4, size - 4), so size 25 gives a stroke ending at (21,
// 21). The callers run it last, because it has to lie on top of the finished glyph, and it leaves
// its red pen set on the painter.
void slash(QPainter& p, int size)
{
    p.setPen(QPen(QColor(255, 80, 80), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(size - 4, size - 4));
}

void speaker(QPainter& p, bool closed)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath body;
    body.moveTo(5, 10);
    body.lineTo(9, 10);
    body.lineTo(14, 5);
    body.lineTo(14, 20);
    body.lineTo(9, 15);
    body.lineTo(5, 15);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    if (!closed) {
        // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // A start of -60 * 16 with a span of 120 * 16 covers -60 to +60 degrees, which is the
        // right-hand side of the ellipse. Both arcs are centred on y 12.5, like the cone.
        p.drawArc(QRectF(12, 8, 6, 9), -60 * 16, 120 * 16);
        p.drawArc(QRectF(12, 5, 10, 15), -60 * 16, 120 * 16);
    } else {
        // The muted speaker gets the slash instead of the waves, while the microphone and
        // soundCatch pictures keep their whole glyph beneath it.
        slash(p, 25);
    }
}

// Everything is laid out around x 12.5, the middle of a 25 pixel canvas. The capsule is 6 wide
// with corner radius 3, so its ends are full half circles.
void microphone(QPainter& p, bool closed)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(9.5, 3, 6, 11), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Starting at 180 degrees and sweeping another 180 counter-clockwise traces the lower half of
    // the ellipse, from left to right through the bottom. The rectangle ends at y 17, which is
    // where the stem on the next line begins.
    p.drawArc(QRectF(6.5, 6, 12, 11), 180 * 16, 180 * 16);
    p.drawLine(QPointF(12.5, 17), QPointF(12.5, 21));
    p.drawLine(QPointF(9, 21), QPointF(16, 21));
    if (closed) {
        slash(p, 25);
    }
}

// Draws five upright strokes, each centred on y 12.5, at x 6, 9.3, 12.6, 15.9 and 19.2. The loop
// bound 5 has to match the number of heights.
void soundCatch(QPainter& p, bool closed)
{
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const int heights[] = { 6, 12, 16, 10, 5 };
    for (int i = 0; i < 5; ++i) {
        const qreal x = 6 + i * 3.3;
        // Dividing by 2.0 rather than 2 keeps the half pixel: height 5 gives 2.5 above and below
        // the middle, where integer division would give 2.
        p.drawLine(QPointF(x, 12.5 - heights[i] / 2.0), QPointF(x, 12.5 + heights[i] / 2.0));
    }
    if (closed) {
        slash(p, 25);
    }
}

// All proportions come from the box width and the height is not consulted, so a square box is
// expected. With a box at (1, 1) of 8 by 8, the ring is 4.96 across with its top left at (1, 3.8),
// and the arrow tip sits at (9, 1).
void maleSymbol(QPainter& p, QRectF box, QColor c, qreal w)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal s = box.width();
    const QRectF ring(box.left(), box.top() + s * 0.35, s * 0.62, s * 0.62);
    p.drawEllipse(ring);
    // The ring's radius is 0.31 of the width, and 0.31 times the cosine of 45 degrees is about
    // 0.22. The shaft therefore starts on the ring's upper right edge instead of crossing its
    // inside.
    const QPointF from(ring.center().x() + s * 0.22, ring.center().y() - s * 0.22);
    const QPointF tip(box.right(), box.top());
    p.drawLine(from, tip);
    p.drawLine(tip, QPointF(tip.x() - s * 0.32, tip.y()));
    p.drawLine(tip, QPointF(tip.x(), tip.y() + s * 0.32));
}

// Ring and crossbar scale with the width, but the stem runs down to the bottom of the box, so a
// taller box gives a longer stem. The height has to exceed 0.62 of the width, or there is no room
// below the ring.
void femaleSymbol(QPainter& p, QRectF box, QColor c, qreal w)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal s = box.width();
    // An offset of 0.19 plus the radius 0.31 makes 0.5, which centres the ring in the box.
    const QRectF ring(box.left() + s * 0.19, box.top(), s * 0.62, s * 0.62);
    p.drawEllipse(ring);
    const qreal cx = ring.center().x();
    p.drawLine(QPointF(cx, ring.bottom()), QPointF(cx, box.bottom()));
    // The crossbar hangs from the box bottom, not from the ring. In a box at (1, 0.5) of 8 by 9 it
    // lies at y 9.5 - 1.36 = 8.14 and runs from x 3.4 to 6.6.
    p.drawLine(QPointF(cx - s * 0.2, box.bottom() - s * 0.17), QPointF(cx + s * 0.2, box.bottom() - s * 0.17));
}

// The recharge centre: pay-channel marks, the 琥晶 coin, the agreement box and
// the paid mark.
void paymentArtwork()
{
    // One row per picture: output name, plate colour and the character drawn on it. The pointers
    // refer to string literals, which live for the whole run, so nothing has to be freed.
    struct Mark
    {
        const char* name;
        QColor color;
        const char* letter;
    };
    const Mark marks[] = { { "Audience/Payment/zfb_ic.png", QColor(22, 119, 255), "支" },
        { "Audience/Payment/wx_ic.png", QColor(9, 187, 7), "微" },
        { "Audience/Payment/jd_ic.png", QColor(225, 37, 27), "J" },
        { "Audience/Payment/tb_ic.png", QColor(255, 80, 0), "淘" } };
    for (const Mark& mark : marks) {
        QImage img = canvas(20, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(mark.color);
        p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
        QFont font;
        // A pixel size, unlike a point size, does not depend on the screen's resolution, so the
        // character keeps its proportion to the 20 pixel plate.
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        // Text is drawn with the pen, and the plate was painted with no pen, so a colour has to be
        // set again here or the character would not appear.
        p.setPen(Qt::white);
        // The character is stored as UTF-8 bytes, and three of the four marks are outside ASCII,
        // so the conversion has to be fromUtf8 and not a Latin-1 one.
        p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QString::fromUtf8(mark.letter));
        // The painter is ended before the image is handed on, so that drawing is finished and no
        // painter is still active on the pixels being written. The other pictures keep the same
        // order.
        p.end();
        save(img, mark.name);
    }
    { // the 琥晶 coin
        QImage img = canvas(20, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient's centre lies up and left of the coin's centre (10, 10), which reads as
        // light from that side. The far edge is about 12.1 away from it, beyond the radius 11, and
        // there the default spread simply continues the darker end colour.
        QRadialGradient gradient(QPointF(8, 7), 11);
        gradient.setColorAt(0, QColor(255, 214, 120));
        gradient.setColorAt(1, QColor(214, 128, 20));
        p.setPen(QPen(QColor(170, 95, 10), 1));
        p.setBrush(gradient);
        p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
        p.end();
        save(img, "ic_wd.png");
    }
    // One flag selects both the drawing and the file name, so the two states cannot end up under
    // each other's name.
    for (bool checked : { false, true }) { // agreement box
        QImage img = canvas(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFF, 0x38, 0xC7));
            p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
            p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // drawPath fills as well as strokes, and an open path is filled as if it were closed.
            // With the pink brush left in place, the tick would gain a filled triangle.
            p.setBrush(Qt::NoBrush);
            QPainterPath tick;
            tick.moveTo(4.2, 8.2);
            tick.lineTo(7, 11);
            tick.lineTo(11.8, 5.5);
            p.drawPath(tick);
        } else {
            p.setPen(QPen(QColor(128, 128, 128), 1.2));
            p.drawEllipse(QRectF(1, 1, 14, 14));
        }
        p.end();
        save(img, checked ? "Audience/Payment/xz_sle.png" : "Audience/Payment/xz_nor.png");
    }
    { // paid: a green disc with a tick
        QImage img = canvas(124, 124);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(52, 199, 89));
        p.drawEllipse(QRectF(8, 8, 108, 108));
        p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(36, 64);
        tick.lineTo(55, 83);
        tick.lineTo(89, 45);
        p.drawPath(tick);
        p.end();
        save(img, "Audience/Payment/ic_zfcg.png");
    }
    { // the top-three mark of the guard list: a violet pennant
        QImage img = canvas(14, 18);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pennant;
        pennant.moveTo(0, 0);
        pennant.lineTo(14, 0);
        pennant.lineTo(14, 18);
        // The notch point is 4 pixels above the two lower tips, which cuts the swallow tail into
        // the bottom edge.
        pennant.lineTo(7, 14);
        pennant.lineTo(0, 18);
        pennant.closeSubpath();
        // Gradient points are in the painter's coordinates, not relative to the shape, so the end
        // value 18 has to follow the canvas height if the picture is resized.
        QLinearGradient fill(0, 0, 0, 18);
        fill.setColorAt(0, QColor(174, 107, 255));
        fill.setColorAt(1, QColor(248, 112, 194));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(pennant);
        p.end();
        save(img, "Path3.png");
    }
    { // the guard-group badge's heart
        QImage img = canvas(20, 18);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // This local path hides the heart() helper for the rest of the block, so the helper cannot
        // be called here. The inner scope ends that at the closing brace.
        QPainterPath heart;
        // The outline starts at the bottom point and the last curve returns to it, so no explicit
        // close is needed. The control points mirror each other about x 10, as with 1 and 19 or
        // 6.5 and 13.5, and have to be changed in pairs.
        heart.moveTo(10, 16);
        heart.cubicTo(1, 10, 2, 2, 6.5, 2.5);
        heart.cubicTo(8.5, 2.7, 9.6, 4.2, 10, 5.5);
        heart.cubicTo(10.4, 4.2, 11.5, 2.7, 13.5, 2.5);
        heart.cubicTo(18, 2, 19, 10, 10, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(heart);
        p.end();
        save(img, "live_ic_love2.png");
    }
    { // the guard-group purchase done: a violet shield with a heart
        QImage img = canvas(52, 52);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shield;
        // The shield is symmetric about x 26: 46 pairs with 6 and 36 with 16. Closing the path
        // draws the last edge from (6, 10) back up to the top point.
        shield.moveTo(26, 3);
        shield.lineTo(46, 10);
        shield.cubicTo(46, 32, 36, 44, 26, 49);
        shield.cubicTo(16, 44, 6, 32, 6, 10);
        shield.closeSubpath();
        QLinearGradient fill(0, 0, 52, 52);
        fill.setColorAt(0, QColor(174, 107, 255));
        fill.setColorAt(1, QColor(248, 112, 194));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(shield);
        QPainterPath heart;
        heart.moveTo(26, 36);
        heart.cubicTo(14, 28, 16, 16, 22, 17);
        heart.cubicTo(24, 17, 25.5, 19, 26, 21);
        heart.cubicTo(26.5, 19, 28, 17, 30, 17);
        heart.cubicTo(36, 16, 38, 28, 26, 36);
        // The pen is still off from the shield, so switching the brush is enough to lay a white
        // heart without an outline over the gradient.
        p.setBrush(Qt::white);
        p.drawPath(heart);
        p.end();
        save(img, "ic_guard.png");
    }
    { // the agreement's close button: a grey cross on white
        QImage img = canvas(24, 24);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        cross(p, QRectF(6, 6, 12, 12), QColor(120, 120, 132), 1.8);
        p.end();
        save(img, "Audience/Payment/gb_ic.png");
    }
}

// Pictures of the potential-user information library: the five row frames,
// the ten tag icons and the small title and panel buttons.
void potentialUserArtwork()
{
    // Colours and frameNames are matched by index, so both lists need the same order and the same
    // length as the loop bound 5.
    const QColor frames[] = { QColor(255, 196, 64), QColor(255, 110, 120), QColor(198, 92, 255), QColor(86, 153, 246),
        QColor(69, 217, 191) };
    const char* frameNames[] = { "bg_xfNew.png", "bg_thNew.png", "bg_yqNew.png", "bg_sqNew.png", "bg_kaNew.png" };
    for (int i = 0; i < 5; ++i) {
        QImage img = canvas(467, 88);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(frames[i], 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(8, 5, 451, 78), 8, 8);
        // A copy is taken because the table is const. Lowering alpha to 160 makes this short bar
        // at the upper left corner translucent where it lies over the frame line.
        QColor corner = frames[i];
        corner.setAlpha(160);
        p.setPen(Qt::NoPen);
        p.setBrush(corner);
        p.drawRoundedRect(QRectF(8, 5, 28, 6), 3, 3);
        p.end();
        save(img, QStringLiteral("PotentialUser/") + QLatin1String(frameNames[i]));
    }
    // Counting starts at 1 because the number is both drawn on the tag and put into the file name.
    for (int tab = 1; tab <= 10; ++tab) {
        QImage img = canvas(34, 18);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Each tag takes a hue 36 degrees further round the colour circle. Tag 1 gets 36, and tag
        // 10 would get 360, which is outside the 0 to 359 that fromHsv accepts, so the remainder
        // turns it into 0.
        p.setBrush(QColor::fromHsv((tab * 36) % 360, 170, 240));
        // A radius of 9, half the height of 18, turns the rectangle into a pill.
        p.drawRoundedRect(QRectF(0, 0, 34, 18), 9, 9);
        p.setPen(Qt::white);
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 34, 18), Qt::AlignCenter, QString::number(tab));
        p.end();
        save(img, QStringLiteral("Chat/FriendChat/ic_tabType%1.png").arg(tab));
    }
    {
        QImage img = canvas(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // One pen serves both the ring and the question mark, so the two share the same
        // translucent white.
        p.setPen(QPen(QColor(255, 255, 255, 180), 1.4));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        p.end();
        save(img, "Chat/FriendChat/potential_question.png");
    }
    {
        QImage img = canvas(24, 24);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        cross(p, QRectF(7, 7, 10, 10), Qt::white, 1.6);
        p.end();
        save(img, "potential_close.png");
    }
    {
        QImage img = canvas(14, 14);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        cross(p, QRectF(3, 3, 8, 8), QColor(255, 255, 255, 200), 1.4);
        p.end();
        save(img, "Chat/FriendChat/potential_closeM.png");
    }
    { // tier icons of the live room's list: a pill in the tier's colour with its name
        // Three lists matched by index, four entries each. Their order runs ka, sq, yq, th, which
        // is not the order of frameNames above, so an index from one table does not fit the other.
        const QColor colours[]
            = { QColor(69, 217, 191), QColor(69, 115, 217), QColor(198, 52, 235), QColor(255, 110, 110) };
        const char* names[] = { "ic_ka.png", "ic_sq.png", "ic_yq.png", "ic_th.png" };
        const char* labels[] = { "可爱", "帅气", "有钱", "土豪" };
        for (int i = 0; i < 4; ++i) {
            QImage img = canvas(50, 18);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(colours[i]);
            p.drawRoundedRect(QRectF(0, 0, 50, 18), 9, 9);
            p.setPen(Qt::white);
            QFont font;
            font.setPixelSize(11);
            p.setFont(font);
            p.drawText(QRectF(0, 0, 50, 18), Qt::AlignCenter, QString::fromUtf8(labels[i]));
            p.end();
            save(img, QStringLiteral("PotentialUser/") + QLatin1String(names[i]));
        }
    }
    // The loop value doubles as the hover flag: 0 draws a translucent white mark and 1 an opaque
    // one, each under its own name.
    for (int hover = 0; hover < 2; ++hover) { // the introduction button
        QImage img = canvas(18, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(hover ? Qt::white : QColor(255, 255, 255, 150), 1.4));
        p.drawEllipse(QRectF(1, 2, 16, 16));
        QFont font;
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        // The text uses the same rectangle as the ring, so the letter stays centred in it although
        // the canvas is 20 high and not square.
        p.drawText(QRectF(1, 2, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
        p.end();
        save(img, hover ? "PotentialUser/ic_js2.png" : "PotentialUser/ic_js.png");
    }
    { // the empty list: a box with a question mark
        QImage img = canvas(160, 117);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 90), 3));
        // Fill and outline are both faint whites, alpha 20 and 90, so the box takes on the colour
        // of whatever it is shown over. The question mark is drawn with the outline's pen and is
        // equally faint.
        p.setBrush(QColor(255, 255, 255, 20));
        p.drawRoundedRect(QRectF(35, 20, 90, 80), 12, 12);
        QFont font;
        font.setPixelSize(48);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(35, 20, 90, 80), Qt::AlignCenter, QStringLiteral("?"));
        p.end();
        save(img, "PotentialUser/ic_qst_06.png");
    }
    { // minimise button of the dark panels
        QImage img = canvas(24, 24);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
        p.end();
        save(img, "panel_min.png");
    }
    { // drop-down arrow, grey so that it reads on the white login box and on the dark panels
        QImage img = canvas(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette::grey, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 6), QPointF(8, 10));
        // The two strokes are separate lines that meet at (8, 10), where their round caps cover
        // the joint.
        p.drawLine(QPointF(8, 10), QPointF(12, 6));
        p.end();
        save(img, "ic_gengduo.png");
    }
}

// Builds eight images that differ in which bar is brightest, then encodes them as one animation.
// The bright bar moves on by one per frame and goes from bar 7 back to bar 0, so the loop repeats
// without a jump.
void spinner()
{
    // the waiting spinner: eight bars fading round a ring, one step per frame
    QList<QImage> frames;
    for (int frame = 0; frame < 8; ++frame) {
        QImage img = canvas(42, 42);
        QPainter p;
        begin(p, img);
        // Moving the origin to the centre of the 42 pixel canvas makes the rotations below turn
        // the bars about the middle instead of the corner.
        p.translate(21, 21);
        for (int i = 0; i < 8; ++i) {
            // Adding 8 keeps the left side from going negative, since the remainder in C++ takes
            // the sign of its left operand. In frame 3, bar 3 has age 0 and alpha 255, bar 4 has
            // age 1 and alpha 227, and bar 2 has age (2 - 3 + 8) % 8 = 7 and alpha 59.
            const int age = (i - frame + 8) % 8;
            p.setPen(QPen(QColor(255, 255, 255, 255 - age * 28), 3.2, Qt::SolidLine, Qt::RoundCap));
            // The bar is drawn straight up from the centre, between 11 and 17 pixels out. With
            // half the pen width it reaches 18.6, which stays inside the 21 available.
            p.drawLine(QPointF(0, -11), QPointF(0, -17));
            p.rotate(45);
        }
        p.end();
        frames.append(img);
    }
    saveBytes(gif(frames, 10), QStringLiteral("login_error.gif"));
}

} // namespace

// The entry point, and the one function here outside the unnamed namespace. Each picture has its
// own canvas and painter in its own scope, and no block reads what another has drawn, so pictures
// can be added or removed singly. Several of them draw text, and Qt needs a QGuiApplication to
// exist before fonts are used.
void widgetArtwork()
{
    paymentArtwork();
    spinner();

    { // close button of the message boxes and the capture bar
        QImage img = canvas(20, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        cross(p, QRectF(6, 6, 8, 8), QColor(120, 124, 132), 1.6);
        p.end();
        save(img, "ic_close.png");
    }
    { // close button of the new-version card
        QImage img = canvas(24, 24);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        cross(p, QRectF(7, 7, 10, 10), Qt::white, 1.8);
        p.end();
        save(img, "panel_close.png");
    }
    // A flat colour needs no painter: the canvas is filled with black at alpha 128, about half
    // opaque, and saved as it is.
    save(canvas(8, 8, QColor(0, 0, 0, 128)), "vote/vote/mc.png");
    { // anchor grade: a purple shield with a star
        QImage img = canvas(25, 26);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shield;
        shield.moveTo(12.5, 1);
        shield.lineTo(23, 5);
        shield.cubicTo(23, 15, 19, 21, 12.5, 25);
        shield.cubicTo(6, 21, 2, 15, 2, 5);
        shield.closeSubpath();
        QLinearGradient fill(0, 0, 0, 26);
        fill.setColorAt(0, QColor(196, 92, 255));
        fill.setColorAt(1, QColor(120, 20, 200));
        // fillPath takes its own brush and ignores the painter's pen, so no NoPen call is needed
        // to avoid an outline.
        p.fillPath(shield, fill);
        QPainterPath star;
        // Ten points alternate between the outer radius 6.0 and the inner 2.6, 36 degrees apart.
        // Because y grows downwards, -90 degrees points up: point 0 lands at (12.5, 6.5) and point
        // 1 at about (14.0, 10.4).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 2.6 : 6.0;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const QPointF pt(12.5 + r * qCos(a), 12.5 + r * qSin(a));
            // The first point has to be a moveTo. A lineTo on an empty path would start from (0,
            // 0) and drag a spike in from the corner.
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.fillPath(star, QColor(255, 226, 110));
        p.end();
        save(img, "grade.png");
    }
    { // the grade strip behind the progress bar
        QImage img = canvas(134, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 12, 60, 200));
        p.drawRoundedRect(QRectF(0, 0, 134, 20), 10, 10);
        p.end();
        save(img, "dengji_bg.png");
    }
    { // wedding banner: a rose card with a gold rim
        QImage img = canvas(112, 48);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, 48);
        fill.setColorAt(0, QColor(255, 228, 222));
        fill.setColorAt(1, QColor(255, 196, 184));
        p.setBrush(fill);
        p.setPen(QPen(QColor(226, 170, 80), 1.2));
        // The rectangle is inset by 0.6, half the pen width of 1.2, so the rim touches the canvas
        // edge without being cut off.
        p.drawRoundedRect(QRectF(0.6, 0.6, 110.8, 46.8), 8, 8);
        p.end();
        save(img, "Activity/Activity/wedding.png");
    }
    { // wedding banner's go-watch button
        QImage img = canvas(38, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 236, 160));
        p.drawRoundedRect(QRectF(0, 0, 38, 16), 8, 8);
        p.end();
        save(img, "Activity/Activity/wedding1.png");
    }
    { // the heart between the two avatars
        QImage img = canvas(10, 10);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath heart;
        heart.moveTo(5, 9);
        // Control points pull a curve without lying on it, so -2 and -1 may be off the 10 pixel
        // canvas while the curve itself stays inside, coming no nearer to the left edge than about
        // x 1.1.
        heart.cubicTo(-2, 4, 2, -1, 5, 2.5);
        heart.cubicTo(8, -1, 12, 4, 5, 9);
        p.fillPath(heart, QColor(240, 60, 90));
        p.end();
        save(img, "Activity/Activity/wedding2.png");
    }
    { // heartbeat-signal popup: a violet card with a soft heart in the middle
        QImage img = canvas(322, 192);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, 192);
        fill.setColorAt(0, QColor(120, 40, 200));
        fill.setColorAt(1, QColor(60, 18, 120));
        p.setBrush(fill);
        p.setPen(QPen(QColor(230, 120, 255), 1.5));
        p.drawRoundedRect(QRectF(0.75, 0.75, 320.5, 190.5), 14, 14);
        // The heart is placed over the finished card and centred on it: 118 plus half of 86 is
        // 161, half the card's width. Alpha 110 lets the violet show through.
        heart(p, QRectF(118, 26, 86, 72), QColor(255, 90, 150, 110));
        p.end();
        save(img, "Activity/Activity/bg_xdxh.png");
    }
    { // its close button: a white cross
        QImage img = canvas(12, 12);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        cross(p, QRectF(2, 2, 8, 8), Qt::white, 1.6);
        p.end();
        save(img, "Activity/Activity/icon_close.png");
    }
    { // add-picture tile of the report thumbnails
        QImage img = canvas(80, 80);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.5, Qt::DashLine));
        p.drawRoundedRect(QRectF(8, 8, 64, 64), 8, 8);
        // A second, solid pen replaces the dashed one, as the dashes meant for the border would
        // otherwise break up the plus sign.
        p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(40, 28, 40, 52);
        p.drawLine(28, 40, 52, 40);
        p.end();
        save(img, "jietu_tianjia.png");
    }
    { // delete badge of a thumbnail
        QImage img = canvas(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 70, 80));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        cross(p, QRectF(5, 5, 6, 6), Qt::white, 1.5);
        p.end();
        save(img, "ic_shanchu.png");
    }
    { // finish icon of the capture bar
        // JPEG has no alpha channel, so this picture starts from an opaque white canvas.
        QImage img = canvas(20, 20, Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 174, 255), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPolyline strokes without filling, so the tick needs no NoBrush here, unlike the
        // ticks drawn as paths.
        p.drawPolyline(QPolygonF({ QPointF(4, 10), QPointF(8, 14), QPointF(16, 5) }));
        p.end();
        saveJpeg(img, QStringLiteral("control.jpg"), 95);
    }
    { // header of the new-version card
        QImage img = canvas(260, 295);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath head;
        head.addRoundedRect(QRectF(0, 0, 260, 130), 8, 8);
        head.addRect(QRectF(0, 100, 260, 30));
        QLinearGradient g(0, 0, 260, 130);
        g.setColorAt(0, QColor(93, 62, 255));
        g.setColorAt(1, QColor(25, 178, 255));
        p.fillPath(head.simplified(), g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(QRectF(170, 20, 70, 70));
        p.setBrush(QColor(255, 255, 255, 70));
        // Both circles are centred on (205, 55). They are translucent, so the smaller one adds to
        // the larger and the middle comes out brighter.
        p.drawEllipse(QRectF(190, 40, 30, 30));
        p.end();
        save(img, "BG_gengxin.png");
    }
    { // the flying heart of the private chat
        QImage img = canvas(68, 68);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        heart(p, QRectF(6, 8, 56, 54), QColor(255, 76, 136));
        // The small pale heart is a highlight on the upper left of the large one and has to be
        // drawn after it.
        heart(p, QRectF(18, 18, 20, 18), QColor(255, 255, 255, 90));
        p.end();
        save(img, "Chat/FriendChat/ic_biubiu.png");
    }
    { // the tapping hand
        QImage img = canvas(60, 60);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(120, 80, 40), 1.5));
        p.setBrush(QColor(255, 214, 170));
        p.drawRoundedRect(QRectF(14, 4, 11, 34), 5.5, 5.5); // finger
        // The palm comes second because it overlaps the finger from y 26 to 38. Its opaque fill
        // hides the finger's lower end and outline, so the two read as one hand.
        p.drawRoundedRect(QRectF(10, 26, 34, 28), 10, 10); // palm
        p.end();
        save(img, "Activity/Activity/icon_sz2.png");
    }
    { // the web window's close button: a light cross on a faint round plate
        QImage img = canvas(24, 24);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 36));
        p.drawEllipse(QRectF(0.5, 0.5, 23, 23));
        cross(p, QRectF(7.5, 7.5, 9, 9), QColor(230, 230, 240), 1.8);
        p.end();
        save(img, "Activity/Activity/ic_webClose.png");
    }
    // Hovering darkens the plate from alpha 90 to 150 and turns the cross from light grey to
    // white. The plate has to be painted before the cross.
    for (bool bright : { false, true }) { // the activity popup's close button, normal and hovered
        QImage img = canvas(32, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(bright ? QColor(0, 0, 0, 150) : QColor(0, 0, 0, 90));
        p.drawEllipse(QRectF(1, 1, 30, 30));
        cross(p, QRectF(11, 11, 10, 10), bright ? Qt::white : QColor(220, 220, 220), 2);
        p.end();
        save(img, bright ? "Prank/Prank/ic_gb_bright.png" : "Prank/Prank/ic_gb.png");
    }
    { // gift tooltip bubble (border image 20 50)
        QImage img = canvas(140, 83);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1, 1, 138, 72), 10, 10);
        QPainterPath arrow;
        arrow.moveTo(60, 72);
        arrow.lineTo(70, 82);
        arrow.lineTo(80, 72);
        arrow.closeSubpath();
        // The bubble ends at y 73 and the arrow starts at y 72, so they overlap by one pixel.
        // Merging them leaves a single outline, where drawing them separately would put a line
        // across the arrow's base.
        bubble = bubble.united(arrow);
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.setBrush(QColor(20, 22, 40, 230));
        p.drawPath(bubble);
        p.end();
        save(img, "gift/gift/tooltip.png");
    }
    { // the star of the anchor-level tag
        QImage img = canvas(12, 12);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The same ten-point construction as the shield's star. The centre is lowered to 6.3
        // because a star reaches further up than down: the top is at 0.7 and the lower tips at
        // about 10.8. drawPolygon joins the last point to the first by itself.
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2) ? 2.4 : 5.6;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(6 + r * qCos(a), 6.3 + r * qSin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(star);
        p.end();
        save(img, "masterLevel1.png");
    }
    {
        QImage man = canvas(10, 10), woman = canvas(10, 10);
        QPainter p(&man);
        p.setRenderHint(QPainter::Antialiasing);
        maleSymbol(p, QRectF(1, 1, 8, 8), Qt::white, 1.3);
        p.end();
        // One painter is used for both images, which requires ending it on the first before
        // beginning on the second. begin() resets the painter's settings, so antialiasing has to
        // be switched on again.
        p.begin(&woman);
        p.setRenderHint(QPainter::Antialiasing);
        femaleSymbol(p, QRectF(1, 0.5, 8, 9), Qt::white, 1.3);
        p.end();
        save(man, "icon_man.png");
        save(woman, "icon_women.png");
    }
    for (int female = 0; female < 2; ++female) { // background of the painted gender tag
        QImage img = canvas(33, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(female ? QColor(255, 83, 126) : QColor(62, 154, 255));
        p.drawRoundedRect(QRectF(0, 1, 33, 14), 7, 7);
        // Both symbols are centred on y 8 although their boxes differ: 3 to 13 for the female one,
        // which needs a longer stem, and 4 to 12 for the male one. They end at x 13 and leave the
        // right part of the tag bare.
        if (female) {
            femaleSymbol(p, QRectF(5, 3, 8, 10), Qt::white, 1.3);
        } else {
            maleSymbol(p, QRectF(5, 4, 8, 8), Qt::white, 1.3);
        }
        p.end();
        save(img, female ? "icon_women_new.png" : "icon_man_new.png");
    }
    { // default head image
        // Saved as JPEG, so the background is an opaque grey that fills the whole square.
        QImage img = canvas(100, 100, QColor(214, 219, 228));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 247, 250));
        p.drawEllipse(QRectF(32, 18, 36, 36));
        // This ellipse extends down to y 130, past the 100 pixel canvas. The clipped upper part is
        // what forms the shoulders below the head.
        p.drawEllipse(QRectF(14, 60, 72, 70));
        p.end();
        saveJpeg(img, QStringLiteral("default.jpg"), 92);
    }
    { // the value bubble of the volume popup
        QImage img = canvas(30, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(5, 1, 24, 18), 4, 4);
        QPainterPath tip;
        tip.moveTo(6, 6);
        tip.lineTo(0.5, 10);
        tip.lineTo(6, 14);
        tip.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The tip's base at x 6 lies one pixel inside the body, which starts at x 5, so the union
        // has no seam between them.
        p.drawPath(path.united(tip));
        p.end();
        save(img, "yinliang_bg.png");
    }
    // Pairs a file name with a drawing function and the flag passed to it. The three glyph
    // functions share one signature, so a further icon needs a function of that shape and two rows
    // in the table.
    struct Icon
    {
        const char* name;
        void (*draw)(QPainter&, bool);
        bool closed;
    };
    const Icon icons[] = { { "sound.png", speaker, false }, { "sound_closed.png", speaker, true },
        { "microphone.png", microphone, false }, { "microphone_closed.png", microphone, true },
        { "soundCatch.png", soundCatch, false }, { "soundCatch_Closed.png", soundCatch, true } };
    for (const Icon& icon : icons) {
        // The size has to stay 25, because the glyph functions use fixed coordinates and pass 25
        // to slash() themselves.
        QImage img = canvas(25, 25);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        icon.draw(p, icon.closed);
        p.end();
        save(img, icon.name);
    }
    { // slider handle
        QImage img = canvas(14, 14);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(93, 62, 255), 2));
        p.setBrush(Qt::white);
        // The pen is 2 wide and centred on the ellipse's edge, so a 12 pixel circle placed at 1
        // fills the 14 pixel canvas exactly.
        p.drawEllipse(QRectF(1, 1, 12, 12));
        p.end();
        save(img, "yuan.png");
    }
    { // first-recharge box result: the congratulation banner
        QImage img = canvas(197, 81);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, 81);
        fill.setColorAt(0, QColor(255, 214, 120));
        fill.setColorAt(1, QColor(255, 150, 60));
        p.setBrush(fill);
        p.setPen(QPen(QColor(255, 246, 210), 2));
        QPainterPath ribbon;
        // Both ends are notched at y 52, halfway between 30 and 74. The points mirror each other
        // about x 98.5: 4 with 193 and 15 with 182.
        ribbon.moveTo(4, 30);
        ribbon.lineTo(193, 30);
        ribbon.lineTo(182, 52);
        ribbon.lineTo(193, 74);
        ribbon.lineTo(4, 74);
        ribbon.lineTo(15, 52);
        ribbon.closeSubpath();
        p.drawPath(ribbon);
        p.setBrush(QColor(255, 236, 160));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            // The dots sit at x 58, 78, 98, 118 and 138 and alternate between y 14 and 20. With
            // radius 4 the lowest reach y 24, which keeps them above the ribbon's top edge at 30.
            p.drawEllipse(QPointF(58 + i * 20, 14 + (i % 2) * 6), 4, 4);
        }
        p.end();
        save(img, "Activity/Activity/charge_box_gift_title.png");
    }
    { // first-recharge box result: the panel behind the rewards
        QImage img = canvas(250, 143);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, 143);
        fill.setColorAt(0, QColor(120, 52, 200));
        fill.setColorAt(1, QColor(70, 30, 140));
        p.setBrush(fill);
        p.setPen(QPen(QColor(255, 214, 120), 2));
        p.drawRoundedRect(QRectF(1, 1, 248, 141), 14, 14);
        p.end();
        save(img, "Activity/Activity/charge_box_gift.png");
    }
    { // first-recharge box result: one reward tile
        QImage img = canvas(100, 94);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 255, 255, 40));
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, 99, 93), 10, 10);
        p.end();
        save(img, "Activity/Activity/charge_box_item_bg.png");
    }
    { // first-recharge box result: the corner mark of a tile
        QImage img = canvas(35, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 88, 120));
        QPainterPath corner;
        // The shape follows the top edge, rounds the corner with a curve ending at (35, 10), and
        // goes down to (35, 32). Closing it adds the slanted edge back to (0, 0), which makes a
        // wedge that fits a rounded tile corner.
        corner.moveTo(0, 0);
        corner.lineTo(25, 0);
        corner.quadTo(35, 0, 35, 10);
        corner.lineTo(35, 32);
        corner.closeSubpath();
        p.drawPath(corner);
        p.end();
        save(img, "Activity/Activity/charge_box_item_level2.png");
    }
    { // first-recharge box result: the close button
        QImage img = canvas(26, 26);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(0, 0, 0, 90));
        // Pen and brush are both set, so this one call paints the dark plate and its white rim
        // together.
        p.drawEllipse(QRectF(1, 1, 24, 24));
        cross(p, QRectF(9, 9, 8, 8), Qt::white, 1.8);
        p.end();
        save(img, "Activity/Activity/charge_box_close_btn.png");
    }
    // noble centre: the help mark, plain and on hover
    const struct
    {
        const char* name;
        QColor colour;
    } helpMarks[]
        = { { "about_bright.png", QColor(200, 200, 210) }, { "Noble/noble/about_yellow.png", QColor(255, 212, 167) } };
    for (const auto& mark : helpMarks) {
        QImage img = canvas(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(mark.colour, 1.4));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        // The text rectangle is the whole canvas and the ring is inset by 1 on each side, so both
        // share the centre (8, 8).
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        p.end();
        save(img, mark.name);
    }
    // noble centre: the auto-renew switch, off and on
    for (const bool on : { false, true }) {
        QImage img = canvas(22, 12);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? QColor(255, 212, 167) : QColor(90, 90, 104));
        p.drawRoundedRect(QRectF(0, 0, 22, 12), 6, 6);
        p.setBrush(Qt::white);
        // The knob is 10 wide in a 22 pixel track. Off puts it at 1 to 11 and on at 11 to 21,
        // leaving a one pixel margin at the end it rests against.
        p.drawEllipse(QRectF(on ? 11 : 1, 1, 10, 10));
        p.end();
        save(img, on ? "Noble/noble/but_on.png" : "Noble/noble/but_off.png");
    }
    potentialUserArtwork();
}

} // namespace art
