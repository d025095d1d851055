// The live room's media and chat pictures: chat tool bar icons, drop-down
// arrows, banner horns, the live-over summary icons and the open-live
// settings' arrows.
#include "Artwork.hxx"

#include <QLinearGradient>

namespace art {

namespace {

// A small triangle pointing down (or up), filling the canvas.
QImage pointer(int w, int h, QColor c, bool down)
{
    QImage image = canvas(w, h);
    QPainter p;
    begin(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath path;
    if (down) {
        path.moveTo(0, 0);
        path.lineTo(w, 0);
        // Dividing by 2.0 keeps the half unit: for the 15 x 6 pointers the tip lands at (7.5, 6).
        // Integer division would give 7 and lean the triangle to the left.
        path.lineTo(w / 2.0, h);
    } else {
        path.moveTo(0, h);
        path.lineTo(w, h);
        path.lineTo(w / 2.0, 0);
    }
    path.closeSubpath();
    p.drawPath(path);
    return image;
}

// A chevron in a square canvas.
QImage chevron(int size, QColor c, bool down, qreal width = 1.6)
{
    QImage image = canvas(size, size);
    QPainter p;
    begin(p, image);
    // The stroke width is given in canvas units and does not follow size, so a caller asking for a
    // very small chevron has to pass a thinner width itself.
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Points are fractions of size. For size 16 and down, m is 4 and mid is 8, giving (4, 6.08),
    // (8, 10.24), (12, 6.08). The up form mirrors this about mid: (4, 9.92), (8, 5.76), (12,
    // 9.92).
    const qreal m = size * 0.25;
    const qreal mid = size / 2.0;
    if (down) {
        p.drawPolyline(QPolygonF(
            { QPointF(m, mid - size * 0.12), QPointF(mid, mid + size * 0.14), QPointF(size - m, mid - size * 0.12) }));
    } else {
        p.drawPolyline(QPolygonF(
            { QPointF(m, mid + size * 0.12), QPointF(mid, mid - size * 0.14), QPointF(size - m, mid + size * 0.12) }));
    }
    return image;
}

// A horn (loudspeaker) in white on a transparent square.
QImage horn(int size, QColor c)
{
    QImage image = canvas(size, size);
    QPainter p;
    begin(p, image);
    // The shape below is laid out on a 16-unit grid and stretched to size, pen width included:
    // size 32 would double every coordinate and draw the 1.2 arc 2.4 wide. The scale has to follow
    // begin(), because a painter ignores transforms until it is active.
    p.scale(size / 16.0, size / 16.0);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath body;
    body.moveTo(2, 6);
    body.lineTo(5, 6);
    body.lineTo(11, 2);
    body.lineTo(11, 14);
    body.lineTo(5, 10);
    body.lineTo(2, 10);
    body.closeSubpath();
    p.drawPath(body);
    // The handle starts inside the body, whose lower edge is at y 11.33 where x is 7, so the two
    // join without a gap. A translucent c would show that overlap as a denser patch.
    p.drawRect(QRectF(5, 10, 2, 3.5));
    p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at -60 and sweeping 120 gives a wave bulging right, centred on y 8 like the body.
    p.drawArc(QRectF(10, 5, 4, 6), -60 * 16, 120 * 16);
    return image;
}

// Makes the round plate that the larger icons start from. Callers open a second painter on the
// returned image and draw their glyph over it.
QImage roundIcon(int size, QColor from, QColor to)
{
    QImage image = canvas(size, size);
    QPainter p;
    begin(p, image);
    // The gradient runs between the canvas corners, which lie outside the circle. At size 26 the
    // circle covers roughly 17 to 83 percent of it, so neither end colour shows in its pure form.
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The inset of 1 on each side leaves room for the smoothed edge; at size 26 the circle runs
    // from 1 to 25.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return image;
}

} // namespace

// Draws each picture and hands it to save() under its resource name. The inner braces give each
// larger picture its own image and painter, so no pen or brush setting carries over to the next
// one.
void kidsAArtwork()
{
    // Pointers under popups.
    save(pointer(15, 6, QColor(0x4B, 0x51, 0x5E), true), QStringLiteral("bg_sanjiao.png"));
    // This name differs from the previous one by a single letter. Both pictures are written, with
    // the same shape in different colours, so neither replaces the other.
    save(pointer(15, 6, QColor(0x2C, 0x2B, 0x3D), true), QStringLiteral("bg_shanjiao.png"));

    // Chat tool bar: "@", noble bubble, emoji.
    {
        QImage image = roundIcon(26, QColor(0x3A, 0x38, 0x55), QColor(0x2A, 0x28, 0x40));
        QPainter p;
        begin(p, image);
        text(p, QRectF(0, 0, 26, 26), QStringLiteral("@"), font(16), Qt::white);
        // The painter is ended before the image is passed on, so that all drawing is complete and
        // nothing still holds the image as a paint target.
        p.end();
        save(image, QStringLiteral("lt_ic_at.png"));
    }
    {
        QImage image = roundIcon(26, palette::gold, QColor(0xFF, 0x8A, 0x3C));
        QPainter p;
        begin(p, image);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(6, 7, 14, 10), 4, 4);
        // The tail begins at y 16, one unit inside the bubble that ends at y 17, so no seam shows.
        // The path is left open because filling closes it implicitly.
        QPainterPath tail;
        tail.moveTo(9, 16);
        tail.lineTo(8, 20);
        tail.lineTo(13, 16);
        p.drawPath(tail);
        p.end();
        save(image, QStringLiteral("Noble/noble/ico.png"));
    }
    {
        QImage image = roundIcon(26, palette::gold, QColor(0xFF, 0xB0, 0x2E));
        QPainter p;
        begin(p, image);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::ink);
        // The eyes span 8 to 11 and 15 to 18, mirrored about x 13, the middle of the 26-unit
        // plate.
        p.drawEllipse(QRectF(8, 9, 3, 3.5));
        p.drawEllipse(QRectF(15, 9, 3, 3.5));
        p.setPen(QPen(palette::ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From -160 degrees a sweep of 140 ends at -20, passing through six o'clock at -90, which
        // makes the arc a smile. A negative sweep of the same size would run over the top instead.
        p.drawArc(QRectF(8, 10, 10, 8), -160 * 16, 140 * 16);
        p.end();
        save(image, QStringLiteral("Chat/FriendChat/ic_emoji.png"));
    }

    // Drop-down arrows of the chat target box (closed and open).
    save(chevron(8, QColor(0x22, 0x23, 0x24), true, 1.4), QStringLiteral("pc_icon_xiala.png"));
    // At size 8 the arms reach from x 2 to 6, so both states use a 1.4 stroke in place of the
    // default 1.6. Size and width must match in the pair, or the arrow would change weight when
    // the box opens.
    save(chevron(8, QColor(0x22, 0x23, 0x24), false, 1.4), QStringLiteral("pc_icon_xiala_dianji.png"));

    // Open-live settings: combo arrows, spin arrows, locate button.
    save(chevron(16, QColor(255, 255, 255, 160), true), QStringLiteral("ic_more_unclicked.png"));
    // The clicked state differs in two ways: the chevron points up, and it is opaque where the
    // unclicked one has alpha 160.
    save(chevron(16, Qt::white, false), QStringLiteral("ic_more_clicked.png"));
    save(chevron(12, Qt::white, false), QStringLiteral("ic_up_arrow.png"));
    save(chevron(12, Qt::white, true), QStringLiteral("ic_down_arrow.png"));
    // Video quality window: its combo arrow and small spin arrows.
    save(chevron(16, Qt::white, true), QStringLiteral("ic_xiala_big.png"));
    save(chevron(10, Qt::white, false), QStringLiteral("ico_up_small.png"));
    save(chevron(10, Qt::white, true), QStringLiteral("ico_down_small.png"));
    // Place picker: the arrow of a province row that opens its cities.
    {
        QImage image = canvas(12, 12);
        QPainter p;
        begin(p, image);
        p.setPen(QPen(QColor(0x66, 0x66, 0x66), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The points are mirrored about y 6, the middle of the canvas, and the tip at x 8 lies to
        // the right of both ends.
        p.drawPolyline(QPolygonF({ QPointF(4.5, 2.5), QPointF(8, 6), QPointF(4.5, 9.5) }));
        p.end();
        save(image, QStringLiteral("newMainPanel/mainpanel/ic_right.png"));
    }
    {
        QImage image = canvas(16, 16);
        QPainter p;
        begin(p, image);
        p.setPen(QPen(palette::mint, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3, 3, 10, 10));
        // Pen and brush swap roles here: the ring was stroked and unfilled, the dot is filled and
        // unstroked. Keeping the pen would widen the dot from 3 to 4.6.
        p.setBrush(palette::mint);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
        p.end();
        save(image, QStringLiteral("newMainPanel/mainpanel/ic_db.png"));
    }

    // Banner horns.
    save(horn(16, Qt::white), QStringLiteral("live_ic_guanbo.png"));
    save(horn(16, palette::gold), QStringLiteral("statetrumpet.png"));

    // Live-over summary: diamonds and followers.
    {
        QImage image = roundIcon(52, palette::blue, palette::violet);
        QPainter p;
        begin(p, image);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath gem;
        // The gem is centred on (26, 26), the middle of the 52-unit plate: x runs from 16 to 36
        // and y from 16 to 36.
        gem.moveTo(16, 22);
        gem.lineTo(21, 16);
        gem.lineTo(31, 16);
        gem.lineTo(36, 22);
        gem.lineTo(26, 36);
        gem.closeSubpath();
        p.drawPath(gem);
        p.end();
        save(image, QStringLiteral("ic_end_2.png"));
    }
    {
        QImage image = roundIcon(52, palette::rose, palette::magenta);
        QPainter p;
        begin(p, image);
        // This box is centred on (26, 26) too, so the two summary icons line up when shown side by
        // side.
        heart(p, QRectF(15, 16, 22, 20), Qt::white);
        p.end();
        save(image, QStringLiteral("ic_end_1.png"));
    }
}

} // namespace art
