// The pictures of the private chat's cards: the mystery medal's card and
// button, the wedding invitation's three pages, its buttons and date strip;
// and of the world: the magic emoticons' animations (twelve frames of play,
// then one frame per outcome, as the table's play types count them) and the
// wedding invitation's animation.
#include "Artwork.hxx"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

using namespace palette;

const QColor lavender(0x6D, 0x69, 0xC2);
// The invitation page's edge and both of its hearts derive from this colour, so a change here
// shifts them together.
const QColor coral(0xFF, 0x7A, 0x79);

// Encodes a frame in memory for the animation packages. PNG keeps the alpha channel, so the area
// around the drawing can stay transparent.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage mysteryCard()
{
    QImage img = canvas(204, 76);
    QPainter p;
    begin(p, img);
    // The gradient runs from corner to corner, so the colour changes along both axes.
    QLinearGradient fill(0, 0, 204, 76);
    fill.setColorAt(0, QColor(0x3A, 0x1C, 0x6E));
    fill.setColorAt(1, QColor(0x6B, 0x23, 0x8E));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 204, 76), 12, 12);
    // a crystal ball's glow behind the icon
    QRadialGradient glow(QPointF(44, 38), 36);
    glow.setColorAt(0, QColor(0xFF, 0xC5, 0x8B, 120));
    // The glow reaches alpha 0 at radius 36, the same radius as the ellipse that paints it, so no
    // edge shows. Keep the two equal when resizing it.
    glow.setColorAt(1, QColor(0xFF, 0xC5, 0x8B, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(44, 38), 36, 36);
    const QPointF stars[] = { { 120, 12 }, { 186, 30 }, { 150, 66 }, { 96, 62 }, { 176, 58 } };
    for (const QPointF& s : stars) {
        p.fillPath(star(s, 3.2, 1.3, 4), QColor(255, 236, 200, 190));
    }
    p.end();
    return img;
}

// Unlike pillButton(), this plate is drawn without a caption.
QImage mysteryButton()
{
    QImage img = canvas(60, 20);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 60, 0);
    fill.setColorAt(0, QColor(0xFF, 0xE8, 0xB8));
    fill.setColorAt(1, QColor(0xFF, 0xC5, 0xE6));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 60, 20), 10, 10);
    p.end();
    return img;
}

// A page of the invitation card: a pale card with a coral edge, rings and hearts.
QImage invitationPage(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    // The decorations hang on different edges: the halo keeps its x of 49 and follows half the
    // height, while the rings and hearts are measured from the right edge. That lets one function
    // draw pages of 274 x 131, 248 x 122 and 274 x 157.
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(0xFF, 0xF3, 0xF6));
    fill.setColorAt(1, QColor(0xF1, 0xEC, 0xFF));
    p.setPen(QPen(coral.lighter(115), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 12, 12);
    // the gift's pedestal
    QRadialGradient halo(QPointF(49, h / 2.0), 44);
    halo.setColorAt(0, QColor(0xFF, 0xD6, 0xE0));
    halo.setColorAt(1, QColor(0xFF, 0xD6, 0xE0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(49, h / 2.0), 44, 44);
    // two rings in the corner
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 2));
    // The centres are 10 apart and the radii are 7, so the two rings overlap by 4 and look linked.
    p.drawEllipse(QPointF(w - 30, 16), 7, 7);
    p.drawEllipse(QPointF(w - 20, 16), 7, 7);
    heart(p, QRectF(w - 24, h - 20, 12, 12), coral);
    heart(p, QRectF(w - 38, h - 14, 8, 8), coral.lighter(120));
    p.end();
    return img;
}

QImage pillButton(int w, int h, const QString& caption)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, QColor(0xFF, 0x8A, 0x9B));
    fill.setColorAt(1, QColor(0xFF, 0x4F, 0x8B));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The inset leaves a clear margin of 4 around the pill: 88 x 40 gives a pill of 80 x 32 with a
    // radius of 16. As a qreal it also keeps the halving from truncating at odd heights.
    const qreal inset = 4;
    p.drawRoundedRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset), (h - 2 * inset) / 2, (h - 2 * inset) / 2);
    // The caption becomes part of the picture, so a new wording needs a newly rendered file.
    text(p, QRectF(inset, inset, w - 2 * inset, h - 2 * inset), caption, font(13), Qt::white);
    p.end();
    return img;
}

QImage dateStrip()
{
    QImage img = canvas(119, 24);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0xEE, 0x47, 0x21, 90), 1));
    p.setBrush(QColor(0xFF, 0xE9, 0xDF));
    // The half-pixel offset puts the one-pixel outline in the middle of a pixel row, which keeps
    // its straight edges sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, 118, 23), 12, 12);
    p.end();
    return img;
}

// One frame of a magic emoticon, 120 x 120: the rolling frames before
// `first`, then the outcomes.
void dieFace(QPainter& p, int face, qreal angle)
{
    p.save();
    // The origin moves to the frame's centre first, so the die turns about its own middle and the
    // pips below can be given relative to it. The save and restore pair keeps this out of the
    // caller's painter.
    p.translate(60, 60);
    p.rotate(angle);
    p.setPen(QPen(ink, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-40, -40, 80, 80), 16, 16);
    static const QVector<QVector<QPointF>> pips = {
        { { 0, 0 } },
        { { -18, -18 }, { 18, 18 } },
        { { -18, -18 }, { 0, 0 }, { 18, 18 } },
        { { -18, -18 }, { 18, -18 }, { -18, 18 }, { 18, 18 } },
        { { -18, -18 }, { 18, -18 }, { 0, 0 }, { -18, 18 }, { 18, 18 } },
        { { -18, -20 }, { 18, -20 }, { -18, 0 }, { 18, 0 }, { -18, 20 }, { 18, 20 } },
    };
    p.setPen(Qt::NoPen);
    // The face counts from 0, so 0 is the single pip, drawn in red. It indexes the table directly
    // and must lie between 0 and 5.
    p.setBrush(face == 0 ? red : ink);
    for (const QPointF& pip : pips.at(face)) {
        p.drawEllipse(pip, 7, 7);
    }
    p.restore();
}

// Draws rock, scissors or cloth for kind 0, 1 or 2, as a word on a gold disc; kind indexes the
// names directly. The swing moves the disc up or down, and at the 10 pixels magicFrame() uses, its
// rim still stays inside the 120-pixel frame.
void hand(QPainter& p, int kind, qreal swing)
{
    static const QString names[] = { QStringLiteral("石头"), QStringLiteral("剪刀"), QStringLiteral("布") };
    p.save();
    p.translate(60, 60 + swing);
    QRadialGradient fill(QPointF(0, 0), 50);
    fill.setColorAt(0, gold.lighter(130));
    fill.setColorAt(1, gold.darker(110));
    p.setPen(QPen(gold.darker(150), 2));
    p.setBrush(fill);
    p.drawEllipse(QPointF(0, 0), 48, 48);
    // The third name is a single character, so it gets a larger font than the two-character names.
    text(p, QRectF(-40, -24, 80, 48), names[kind], font(kind == 2 ? 40 : 28), ink);
    p.restore();
}

void lot(QPainter& p, int number, qreal shake)
{
    p.save();
    p.translate(60, 60);
    p.rotate(shake);
    // the cup and the stick drawn out of it
    p.setPen(QPen(QColor(0x8A, 0x4B, 0x1E), 2));
    p.setBrush(QColor(0xC9, 0x7A, 0x3A));
    p.drawRoundedRect(QRectF(-26, 0, 52, 50), 6, 6);
    // A negative number means that no lot is drawn yet, and the stick stays low and blank.
    // Otherwise it rises by 22, its top moving from y -18 to -40, and shows the number counted
    // from 1.
    const qreal rise = number < 0 ? 0 : 22;
    p.setBrush(QColor(0xFF, 0xE9, 0xB0));
    p.drawRoundedRect(QRectF(-8, -48 - rise + 30, 16, 60), 3, 3);
    if (number >= 0) {
        text(p, QRectF(-8, -44, 16, 24), QString::number(number + 1), font(14), red);
    }
    p.restore();
}

QImage magicFrame(const QString& kind, int index, int first)
{
    QImage img = canvas(120, 120);
    QPainter p;
    begin(p, img);
    const bool rolling = index < first;
    // The progress t stays below 1 and is read just while rolling. With 12 rolling frames the die
    // turns 60 degrees per frame, two full turns in all, and the hand swings 0, 10, 0, -10, three
    // times over.
    const qreal t = qreal(index) / first;
    if (kind == QLatin1String("magic_dice")) {
        // After the rolling frames the index minus first gives the outcome: with first at 12,
        // frame 12 shows face 0 and frame 17 face 5. The outcome frames get no turn, so the result
        // stands still.
        dieFace(p, rolling ? index % 6 : index - first, rolling ? 360 * t * 2 : 0);
    } else if (kind == QLatin1String("magic_rps")) {
        hand(p, rolling ? index % 3 : index - first, rolling ? 10 * qSin(t * 6 * M_PI) : 0);
    } else {
        // A name other than the two above ends up here and is drawn as a lot.
        lot(p, rolling ? -1 : index - first, rolling ? 12 * qSin(t * 6 * M_PI) : 0);
    }
    p.end();
    return img;
}

QByteArray magicPackage(const QString& name, int first, int outcomes)
{
    QList<QPair<QString, QByteArray>> entries;
    QJsonArray frames;
    for (int i = 0; i < first + outcomes; ++i) {
        // Four digits with leading zeros, so frame 7 is 0007.png and the names sort in playing
        // order.
        const QString file = QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'));
        entries.append({ file, pngBytes(magicFrame(name, i, first)) });
        frames.append(QJsonObject { { QStringLiteral("file"), file } });
    }
    // The description is built after the loop because it takes the finished frame list. Its width
    // and height repeat the canvas size in magicFrame() and must change with it.
    const QJsonObject description { { QStringLiteral("interval"), 70 }, { QStringLiteral("width"), 120 },
        { QStringLiteral("height"), 120 }, { QStringLiteral("frames"), frames } };
    // Prepending makes the description the first entry of the archive, ahead of the pictures.
    entries.prepend({ name + QStringLiteral(".json"), QJsonDocument(description).toJson() });
    return storedZip(entries);
}

// The wedding invitation's animation, 680 x 680 (played at half size): a
// card with a ring arch whose hearts rise while it plays.
QByteArray weddingPackage(const QString& name)
{
    constexpr int kSide = 680;
    constexpr int kCount = 10;
    QList<QPair<QString, QByteArray>> entries;
    QJsonArray frames;
    for (int i = 0; i < kCount; ++i) {
        QImage img = canvas(kSide, kSide);
        QPainter p;
        begin(p, img);
        QLinearGradient fill(0, 120, 0, 600);
        fill.setColorAt(0, QColor(0xFF, 0xF0, 0xF4));
        fill.setColorAt(1, QColor(0xFF, 0xD9, 0xE6));
        p.setPen(QPen(QColor(0xE8, 0x8A, 0xA8), 6));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(150, 150, 380, 400), 40, 40);
        p.setPen(QPen(gold, 8));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(200, 110, 280, 200), 0, 180 * 16);
        const qreal t = qreal(i) / kCount;
        for (int h = 0; h < 5; ++h) {
            const qreal x = 180 + h * 75;
            // Each heart climbs 32 pixels per frame and wraps after 320, so y stays above 200 and
            // at most 520, inside the card. Ten frames make exactly one cycle, which joins the
            // last frame to the first without a jump. The offset of 60 per heart staggers them.
            const qreal y = 520 - std::fmod(t * 320 + h * 60, 320);
            heart(p, QRectF(x, y, 26, 26), QColor(0xFF, 0x6B, 0x95, 170));
        }
        // The title is drawn after the hearts, so those rising past it go behind the letters.
        text(p, QRectF(150, 170, 380, 60), QStringLiteral("婚礼请柬"), font(44), QColor(0xC1, 0x2B, 0xB8));
        p.end();
        const QString file = QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'));
        entries.append({ file, pngBytes(img) });
        frames.append(QJsonObject { { QStringLiteral("file"), file } });
    }
    const QJsonObject description { { QStringLiteral("interval"), 300 }, { QStringLiteral("width"), kSide },
        { QStringLiteral("height"), kSide }, { QStringLiteral("frames"), frames } };
    entries.prepend({ name + QStringLiteral(".json"), QJsonDocument(description).toJson() });
    return storedZip(entries);
}

} // namespace

void imCardArtwork()
{
    save(mysteryCard(), QStringLiteral("Chat/FriendChat/chat_mystery_bg.png"));
    save(mysteryButton(), QStringLiteral("Chat/FriendChat/chat_mystery_button.png"));
    const QString folder = QStringLiteral("Activity/Activity/diaryValentine/");
    save(invitationPage(274, 131), folder + QStringLiteral("chat1.png"));
    save(invitationPage(248, 122), folder + QStringLiteral("chat2.png"));
    save(invitationPage(274, 157), folder + QStringLiteral("chat3.png"));
    save(pillButton(88, 40, QStringLiteral("拆开请柬")), folder + QStringLiteral("checkClick.png"));
    save(pillButton(89, 40, QStringLiteral("立即前往")), folder + QStringLiteral("rightNow.png"));
    save(dateStrip(), folder + QStringLiteral("date.png"));
}

// Builds the animations named by two JSON files under worldSource. The two parts are independent:
// a file that can't be opened skips its part, and one that does not parse yields an empty list, so
// nothing is written for it.
void imCardWorldArtwork(const QString& worldSource)
{
    QFile file(worldSource + QStringLiteral("/dataTable/Recreation.json"));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonArray rows
            = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            const QString name = row.value(QStringLiteral("animationName")).toString();
            const QStringList playType = row.value(QStringLiteral("playType")).toString().split(QLatin1Char(','));
            // Fields 1 and 2 of the play type are read below, so at least three are needed. An
            // absent play type splits into one empty string and is skipped here too.
            if (name.isEmpty() || playType.size() < 3) {
                continue;
            }
            // The table puts the outcome count before the rolling count, the reverse of the
            // parameters: a play type ending in 6,12 gives 12 rolling frames and 6 outcomes, 18
            // pictures in all.
            saveWorldBytes(magicPackage(name, playType.at(2).toInt(), playType.at(1).toInt()),
                QStringLiteral("app/flash/") + name + QStringLiteral(".zip"));
        }
    }
    QFile cards(worldSource + QStringLiteral("/chatcards.json"));
    if (cards.open(QIODevice::ReadOnly)) {
        const QJsonObject weddings
            = QJsonDocument::fromJson(cards.readAll()).object().value(QStringLiteral("weddings")).toObject();
        QStringList written;
        for (const QJsonValue& wedding : weddings) {
            const QString name = wedding.toObject().value(QStringLiteral("bgDynamicFlash")).toString();
            // Several weddings may name the same animation; the list of written names makes sure
            // its ten large frames are rendered and saved once.
            if (!name.isEmpty() && !written.contains(name)) {
                written << name;
                // The name is used as it stands, without the .zip added for the magic emoticons,
                // so an extension has to be part of the value in the file.
                saveWorldBytes(weddingPackage(name), QStringLiteral("app/logo/flash/") + name);
            }
        }
    }
}

} // namespace art
