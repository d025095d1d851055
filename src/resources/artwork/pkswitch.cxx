// The inviter's side of a PK: the PK button (switched off and on), the two
// mode plates of the type chooser, the random-match logo, the outcome marks
// of the friend-wait card, the dark close cross of the light dialog and the
// challenge setup's drop-down arrow.
#include "Artwork.hxx"

namespace art {

namespace {

// Two crossed swords over a round plate; the off state is grey.
QImage pkButton(bool on)
{
    QImage img = canvas(88, 88);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 88, 88);
    fill.setColorAt(0, on ? palette::magenta : QColor(0x6A, 0x68, 0x7E));
    fill.setColorAt(1, on ? palette::blue : QColor(0x3C, 0x3A, 0x50));
    p.setPen(QPen(on ? QColor(0xFF, 0xFF, 0xFF, 200) : QColor(0xFF, 0xFF, 0xFF, 90), 3));
    p.setBrush(fill);
    p.drawEllipse(QRectF(3, 3, 82, 82));
    const QColor blade = on ? Qt::white : QColor(0xD8, 0xD6, 0xE4);
    p.setPen(QPen(blade, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 24), QPointF(60, 60));
    p.drawLine(QPointF(64, 24), QPointF(28, 60));
    p.setPen(QPen(on ? palette::gold : palette::grey, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(52, 66), QPointF(66, 52));
    p.drawLine(QPointF(22, 52), QPointF(36, 66));
    text(p, QRectF(0, 52, 88, 30), QStringLiteral("PK"), font(18), on ? palette::gold : QColor(0xC8, 0xC6, 0xD4));
    p.end();
    return img;
}

// A mode plate of the chooser: a gradient card with a round emblem at the
// left, where the button's text starts after 115 px.
QImage modePlate(int w, const QColor& left, const QColor& right, bool friends)
{
    QImage img = canvas(w, 68);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, left);
    fill.setColorAt(1, right);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, w, 68), 4, 4);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 40));
    p.drawEllipse(QRectF(40, 10, 48, 48));
    p.setBrush(Qt::white);
    if (friends) {
        // Two heads side by side.
        p.drawEllipse(QRectF(50, 20, 12, 12));
        p.drawEllipse(QRectF(66, 20, 12, 12));
        p.drawChord(QRectF(46, 34, 20, 18), 0, 180 * 16);
        p.drawChord(QRectF(62, 34, 20, 18), 0, 180 * 16);
    } else {
        // A die showing five.
        p.drawRoundedRect(QRectF(50, 20, 28, 28), 5, 5);
        p.setBrush(left);
        for (const QPointF& dot :
            { QPointF(57, 27), QPointF(71, 27), QPointF(64, 34), QPointF(57, 41), QPointF(71, 41) })
            p.drawEllipse(dot, 2.5, 2.5);
    }
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 25));
    p.drawEllipse(QRectF(w - 70, -30, 110, 110));
    p.end();
    return img;
}

// The random-match card's logo: a question mark between two swords.
QImage randomLogo()
{
    QImage img = canvas(120, 120);
    QPainter p;
    begin(p, img);
    QRadialGradient glow(60, 60, 58);
    glow.setColorAt(0, QColor(0xFF, 0xFF, 0xFF, 90));
    glow.setColorAt(1, QColor(0xFF, 0xFF, 0xFF, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(2, 2, 116, 116));
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 230), 4));
    p.setBrush(palette::night);
    p.drawEllipse(QRectF(14, 14, 92, 92));
    text(p, QRectF(14, 14, 92, 92), QStringLiteral("?"), font(56), palette::gold);
    p.end();
    return img;
}

// The mystery inviter of a random match: a hooded head in a ring.
QImage mysteryLogo()
{
    QImage img = canvas(60, 60);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 220), 2));
    p.setBrush(palette::night);
    p.drawEllipse(QRectF(2, 2, 56, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6A, 0x4C, 0xC8));
    p.drawEllipse(QRectF(18, 12, 24, 24));
    p.drawChord(QRectF(10, 36, 40, 30), 0, 180 * 16);
    text(p, QRectF(18, 12, 24, 24), QStringLiteral("?"), font(16), palette::gold);
    p.end();
    return img;
}

// The ring that frames the inviter's head on the invitation card.
QImage avatarBox()
{
    QImage img = canvas(60, 60);
    QPainter p;
    begin(p, img);
    QLinearGradient ring(0, 0, 60, 60);
    ring.setColorAt(0, QColor(0xFF, 0xE1, 0x3E));
    ring.setColorAt(1, QColor(0xFF, 0x38, 0xC7));
    p.setPen(QPen(QBrush(ring), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, 57, 57));
    p.end();
    return img;
}

// A round mark of the friend-wait outcome: a tick or a cross.
QImage outcomeMark(bool success)
{
    QImage img = canvas(32, 32);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(success ? palette::mint : palette::red);
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (success) {
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(9, 16.5);
        tick.lineTo(14, 21.5);
        tick.lineTo(23, 11);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    }
    p.end();
    return img;
}

// The challenge setup's drop-down arrow.
QImage downArrow()
{
    QImage img = canvas(12, 8);
    QPainter p;
    begin(p, img);
    QPainterPath arrow;
    arrow.moveTo(1, 1.5);
    arrow.lineTo(11, 1.5);
    arrow.lineTo(6, 7);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::white);
    p.end();
    return img;
}

// A dark cross on a clear square of the given side.
QImage blackCross(int side = 36)
{
    QImage img = canvas(side, side);
    QPainter p;
    begin(p, img);
    const qreal k = side / 36.0;
    cross(p, QRectF(8 * k, 8 * k, 20 * k, 20 * k), QColor(0x33, 0x33, 0x33), qMax(1.6, 3.5 * k));
    p.end();
    return img;
}

} // namespace

void pkSwitchArtwork()
{
    using namespace palette;
    save(pkButton(false), "PK_weikaiqi.png");
    save(pkButton(true), "PK_yikaiqi.png");
    save(modePlate(335, QColor(0x87, 0x12, 0xFF), QColor(0x33, 0xB4, 0xFF), true), "pk_hydz_bg.png");
    save(modePlate(336, QColor(0xE6, 0x08, 0xEA), QColor(0xFF, 0x8A, 0x3C), false), "pk_sjpp_bg.png");
    save(randomLogo(), "pk_sjpp_logo.png");
    save(mysteryLogo(), "pk_smr_logo.png");
    save(avatarBox(), "pk_accept_avabox.png");
    save(outcomeMark(false), "pk_hypp_sb.png");
    save(outcomeMark(true), "pk_hypp_cg.png");
    save(blackCross(), "ic_gb_black.png");
    // the give-up confirmation's title cross
    save(blackCross(18), "ic_gb_black_18px.png");
    save(downArrow(), "ic_xiala.png");
}

} // namespace art
