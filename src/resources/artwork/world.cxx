// Pictures of the embedded server's world. The tables under dataTable/ name
// them row by row; each named picture is drawn here in a style of its kind,
// tinted by its name, under the folder the client fetches it from. Pictures
// that world files name under image/ and that the world folder does not hold
// (head images, room covers) are drawn as well, and so are the animation
// packages of the table FlashConfig (flash.cxx).
#include "Artwork.hxx"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QRegularExpression>
#include <QSet>
#include <QtMath>

namespace art {

namespace {

using namespace palette;

// Root folder of the world, to which paths are joined with a slash. worldArtwork sets it before
// anything else, since rows, once and worldFiles all read it.
QString g_worldSource;
// Output paths already drawn, relative to the world folder. Several rows may name the same
// picture: the first one decides how it looks and later ones are skipped.
QSet<QString> g_drawn;

// A table that cannot be opened gives a warning and an empty array, so the caller's loop simply
// does not run. Broken JSON or a missing "rows" key ends in an empty array as well, but without a
// warning.
QJsonArray rows(const QString& table)
{
    QFile file(g_worldSource + QStringLiteral("/dataTable/") + table + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("peltra_artwork: no table %s", qPrintable(table));
        return QJsonArray();
    }
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
}

// Numbers become text, so an id stored as 12 or as "12" gives the same file name; whole numbers of
// up to six digits come out plainly. A missing, null or boolean cell gives an empty string, which
// the callers take as "no picture".
QString field(const QJsonValue& row, const char* name)
{
    const QJsonValue v = row.toObject().value(QLatin1String(name));
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

// A colour of the palette's hue range, picked by a name.
QColor tint(const QString& name)
{
    // The remainder by 140 sets the hue (200 to 339) and the quotient the saturation (150 to 209),
    // so names of equal hue can still differ. A hash of 1000 gives 1000 % 140 = 20, hue 220, and
    // 1000 / 140 = 7, saturation 157.
    const uint h = qHash(name);
    return QColor::fromHsv(int(200 + h % 140) % 360, 150 + int(h / 140 % 60), 235);
}

// A short label for a picture: the digits or capital letters of its name.
QString mark(const QString& name)
{
    // Folders and the last suffix are dropped first. The first run of digits wins, cut to its last
    // three: "icon_1023.png" gives "023", "lv12_3.png" gives "12", and "rose.png", without digits,
    // gives "RO".
    const QString stem = QFileInfo(name).completeBaseName();
    QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)")).match(stem);
    return m.hasMatch() ? m.captured(1).right(3) : stem.left(2).toUpper();
}

// Stores a picture unless its path was drawn before or the world folder already holds a file
// there, so a supplied picture takes precedence over a drawn one. The image is an argument and is
// therefore painted even when it is then dropped; this costs time but changes nothing.
void once(const QString& path, const QImage& image)
{
    if (g_drawn.contains(path) || QFileInfo::exists(g_worldSource + QLatin1Char('/') + path)) {
        return;
    }
    g_drawn.insert(path);
    saveWorld(image, path);
}

// A rounded plate with a short text, for tabs, medals, stamps and rewards. Without a caption it
// shows the mark of its name.
QImage badge(const QString& name, int w, int h, qreal radius, const QString& caption = QString())
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    const QColor c = tint(name);
    QLinearGradient fill(0, 0, w, h);
    fill.setColorAt(0, c.lighter(115));
    fill.setColorAt(1, c.darker(125));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(fill);
    // The half pixel inset puts the 1 px outline on whole pixels; at 0 half of it would fall
    // outside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    if (caption.isEmpty()) {
        // The font follows the height up to a limit of 22: a plate 20 high gets 12, one 48 high
        // would get 28 and is held at 22.
        text(p, QRectF(0, 0, w, h), mark(name), font(qMin(h * 6 / 10, 22)), Qt::white);
    } else {
        text(p, QRectF(0, 0, w, h), caption, font(qMin(h * 6 / 10, 22)), Qt::white);
    }
    p.end();
    return img;
}

QImage bubbleChat(const QString& name)
{
    // a border image: rounded corners of 17 px, a flat middle
    QImage img = canvas(60, 40);
    QPainter p;
    begin(p, img);
    const QColor c = tint(name);
    p.setPen(QPen(c.darker(115), 1.5));
    p.setBrush(QColor(c.red(), c.green(), c.blue(), 200));
    p.drawRoundedRect(QRectF(1, 1, 58, 38), 14, 14);
    // Centred on (50, 9), the star lies in the top right corner square, which starts at x = 43.
    // Corners of a border image are not stretched, so the star keeps its shape however long the
    // message is.
    p.fillPath(star(QPointF(50, 9), 5, 2), Qt::white);
    p.end();
    return img;
}

QImage bubbleThumb(const QString& name)
{
    QImage img = canvas(48, 48);
    QPainter p;
    begin(p, img);
    const QColor c = tint(name);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(4, 8, 40, 26), 10, 10);
    QPainterPath tail;
    tail.moveTo(12, 32);
    tail.lineTo(10, 42);
    tail.lineTo(20, 33);
    // Bubble and tail overlap between y = 32 and 34. Uniting them gives one outline, so the
    // overlap is filled once and no seam shows.
    p.fillPath(bubble.united(tail), c);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i) {
        // Dots at x = 15, 24 and 33, centred on the bubble, whose middle is (24, 21).
        p.drawEllipse(QPointF(15 + i * 9, 21), 2.5, 2.5);
    }
    p.end();
    return img;
}

// The medallion is gold for every name; only the mark in the middle differs. tables() passes the
// result through greyed for the icon of a privilege that is not lit.
QImage privilege(const QString& name)
{
    QImage img = canvas(48, 48);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 48, 48);
    fill.setColorAt(0, gold);
    fill.setColorAt(1, QColor(0xE0, 0x8A, 0x2C));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, 44, 44));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
    p.drawEllipse(QRectF(6, 6, 36, 36));
    text(p, QRectF(0, 0, 48, 48), mark(name), font(18), Qt::white);
    p.end();
    return img;
}

// One frame of a blinking face. Frames differ only in the eyes, so the two that tables() joins
// into a GIF line up exactly.
QImage face(const QString& name, int frame)
{
    QImage img = canvas(64, 64);
    QPainter p;
    begin(p, img);
    const QColor c = tint(name);
    p.setPen(QPen(c.darker(140), 2));
    p.setBrush(gold);
    p.drawEllipse(QRectF(6, 6, 52, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Vertical radius of the eyes: open on even frames, nearly shut on odd ones.
    const qreal blink = frame % 2 ? 1.5 : 4;
    p.drawEllipse(QPointF(23, 27), 3.5, blink);
    p.drawEllipse(QPointF(41, 27), 3.5, blink);
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
    // Starting at 200 and spanning 140 degrees covers the bottom of the ellipse, which makes the
    // smile.
    p.drawArc(QRectF(20, 26, 24, 20), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(c.red(), c.green(), c.blue(), 150));
    p.drawEllipse(QPointF(16, 38), 5, 3);
    p.drawEllipse(QPointF(48, 38), 5, 3);
    p.end();
    return img;
}

QImage car(const QString& name)
{
    QImage img = canvas(160, 90);
    QPainter p;
    begin(p, img);
    const QColor c = tint(name);
    QPainterPath body;
    body.addRoundedRect(QRectF(12, 38, 136, 28), 10, 10);
    QPainterPath roof;
    roof.moveTo(44, 40);
    roof.lineTo(60, 18);
    roof.lineTo(106, 18);
    roof.lineTo(124, 40);
    roof.closeSubpath();
    // The roof reaches down to y = 40 and the body starts at 38, so the united path has no gap
    // between them. Windows, wheels and hubs are painted afterwards because they lie on top.
    p.fillPath(body.united(roof), c);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(QRectF(62, 23, 18, 14), 3, 3);
    p.drawRoundedRect(QRectF(86, 23, 18, 14), 3, 3);
    p.setBrush(ink);
    p.drawEllipse(QPointF(44, 68), 12, 12);
    p.drawEllipse(QPointF(118, 68), 12, 12);
    p.setBrush(grey);
    p.drawEllipse(QPointF(44, 68), 5, 5);
    p.drawEllipse(QPointF(118, 68), 5, 5);
    p.end();
    return img;
}

QImage headFrame(const QString& name)
{
    QImage img = canvas(120, 120);
    QPainter p;
    begin(p, img);
    const QColor c = tint(name);
    // A 7 px pen on a radius of 48 covers 44.5 to 51.5, and no brush is set, so the middle stays
    // free for the head picture beneath the frame.
    p.setPen(QPen(c, 7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(12, 12, 96, 96));
    p.setPen(QPen(QColor(255, 255, 255, 180), 1.5));
    p.drawEllipse(QRectF(8, 8, 104, 104));
    p.fillPath(star(QPointF(60, 10), 10, 4.5), gold);
    p.end();
    return img;
}

QImage banner(const QString& name, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    const QColor c = tint(name);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, c);
    fill.setColorAt(1, violet);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
    p.setBrush(QColor(255, 255, 255, 40));
    // The light circle scales with the height and may run over the edge, where the image cuts it:
    // at 320 by 180 its centre is (272, 36) and its radius 108, reaching x = 380.
    p.drawEllipse(QPointF(w * 0.85, h * 0.2), h * 0.6, h * 0.6);
    p.end();
    return img;
}

// A slide of the live room's banner strip. The strip shows a banner at its
// own height, in an area about as wide as high, so the slide is drawn for
// that area: the activity its row's page is about (the PK contest, the
// season's gift activity with its car) and a word under it.
QImage bannerSlide(const QString& name, const QString& link)
{
    constexpr int w = 116;
    constexpr int h = 96;
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    // The row's link chooses the design, not the picture's name. "pk" is tested first, so a link
    // holding both words gets the contest slide.
    const bool pk = link.contains(QLatin1String("pk"));
    const bool season = link.contains(QLatin1String("spring"));
    QLinearGradient fill(0, 0, w * 0.4, h);
    if (pk) {
        fill.setColorAt(0, QColor(0x43, 0xCE, 0xA2));
        fill.setColorAt(1, QColor(0x18, 0x5A, 0x9D));
    } else if (season) {
        fill.setColorAt(0, QColor(0xFF, 0x7E, 0xB3));
        fill.setColorAt(1, QColor(0xFF, 0x58, 0x7C));
    } else {
        fill.setColorAt(0, tint(name).lighter(115));
        fill.setColorAt(1, violet);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
    p.setBrush(QColor(255, 255, 255, 36));
    p.drawEllipse(QPointF(w * 0.9, h * 0.12), 30, 30);
    p.drawEllipse(QPointF(w * 0.05, h * 0.95), 22, 22);
    QString word;
    if (pk) {
        // A bolt between the two letters of the contest.
        QPainterPath bolt;
        // The bolt fills the gap between the letter boxes, which end at x = 50 and begin at x =
        // 66. It is painted before the letters, so they stay on top where its points reach into
        // their boxes.
        bolt.moveTo(62, 8);
        bolt.lineTo(46, 36);
        bolt.lineTo(58, 36);
        bolt.lineTo(50, 62);
        bolt.lineTo(72, 28);
        bolt.lineTo(60, 28);
        bolt.closeSubpath();
        p.fillPath(bolt, gold);
        text(p, QRectF(6, 8, 44, 54), QStringLiteral("P"), font(40), Qt::white);
        text(p, QRectF(66, 8, 44, 54), QStringLiteral("K"), font(40), Qt::white);
        word = QStringLiteral("巅峰赛");
    } else if (season) {
        // The 160 by 90 car is scaled by 0.6 to 96 by 54, which keeps its proportions.
        p.drawImage(QRectF(10, 10, 96, 54), car(name));
        p.fillPath(star(QPointF(22, 16), 7, 3), gold);
        p.fillPath(star(QPointF(98, 50), 5, 2.2), Qt::white);
        word = QStringLiteral("限定座驾");
    } else {
        p.fillPath(star(QPointF(w / 2.0, 34), 24, 10), gold);
        word = mark(name);
    }
    // The word takes the strip from y = 64 to 90. Whatever is drawn above has to end by 64, as the
    // bolt (62) and the car (64) do.
    text(p, QRectF(0, 64, w, 26), word, font(18), Qt::white);
    p.end();
    return img;
}

QImage avatar(const QString& name)
{
    QImage img = canvas(100, 100, tint(name));
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QRectF(32, 18, 36, 36));
    // The lower ellipse runs from y = 60 to 130 on an image 100 high; the bottom edge cuts it off,
    // which leaves the shoulders.
    p.drawEllipse(QRectF(14, 60, 72, 70));
    p.end();
    return img;
}

// Goes through the tables one after another and gives each picture column its drawing function and
// its client folder. Empty cells are skipped, as a path without a file name would otherwise point
// at the folder itself.
void tables()
{
    for (const QJsonValue& row : rows(QStringLiteral("BubbleConfig"))) {
        const QString thumb = field(row, "thumbImage"), chat = field(row, "chatImage");
        if (!thumb.isEmpty()) {
            once(QStringLiteral("app/images/bubble/") + thumb, bubbleThumb(thumb));
        }
        if (!chat.isEmpty()) {
            once(QStringLiteral("app/images/bubble/") + chat, bubbleChat(chat));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("NoblePrivilege"))) {
        const QString folder = QStringLiteral("app/images/noble/%1/").arg(field(row, "imageKey"));
        // In this loop "grey" is a file name and hides the palette colour of the same name.
        const QString lit = field(row, "lightIcon"), grey = field(row, "greyIcon");
        if (!lit.isEmpty()) {
            once(folder + lit, privilege(lit));
        }
        if (!grey.isEmpty()) {
            // The grey icon is the lit drawing without its colours. Its mark comes from its own
            // file name, so both icons show the same text only if their names carry the same
            // digits.
            once(folder + grey, greyed(privilege(grey)));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("Doutu"))) {
        const QString name = field(row, "imageName");
        const QString path = QStringLiteral("app/images/doutu/") + name;
        if (!name.isEmpty() && !g_drawn.contains(path)) {
            // An animation is a run of bytes, not a single QImage, so it cannot go through once()
            // and is entered in g_drawn here. The test comes first so that a repeated name does
            // not encode the GIF again.
            g_drawn.insert(path);
            saveWorldBytes(gif({ face(name, 0), face(name, 1) }, 40), path);
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("GiftList"))) {
        const QString tab = field(row, "showTabIcon"), bg = field(row, "bgImage");
        if (!tab.isEmpty()) {
            // The name's ending selects the drawing: a tab ending in "_bg.png" gets the gift box
            // strip, any other a plain 40 by 20 badge.
            once(QStringLiteral("app/images/gift/tab/") + tab,
                tab.endsWith(QLatin1String("_bg.png")) ? giftBoxStrip(tab) : badge(tab, 40, 20, 10));
        }
        if (!bg.isEmpty()) {
            once(QStringLiteral("app/images/gift/bg/") + bg, banner(bg, 300, 60));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("Banner"))) {
        const QString name = field(row, "imageName");
        if (!name.isEmpty()) {
            once(QStringLiteral("app/images/banner/") + name, bannerSlide(name, field(row, "link")));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("ImageCar"))) {
        const QString name = field(row, "carImage");
        if (!name.isEmpty()) {
            once(QStringLiteral("app/images/car/") + name, car(name));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("AwardEffect"))) {
        const QString name = field(row, "bgImage");
        if (!name.isEmpty()) {
            once(QStringLiteral("app/images/activity/effect/") + name, banner(name, 400, 100));
        }
    }
    // A server-wide notice shows its animation's name as a gift background too.
    for (const QJsonValue& row : rows(QStringLiteral("FlashConfig"))) {
        const QString name = field(row, "flashName");
        if (!name.isEmpty()) {
            // flashName has no suffix, so prefix and ".png" are added here: "rose" becomes
            // "bcrose.png".
            once(QStringLiteral("app/logo/gift/bc%1.png").arg(name), banner(name, 320, 40));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("ImageFrame"))) {
        const QString name = field(row, "frameImage");
        if (!name.isEmpty()) {
            once(QStringLiteral("app/images/frame/") + name, headFrame(name));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("Medal"))) {
        // A numeric id works too: 7 gives "medal_7.png". If the row has no medalName the caption
        // is empty, and badge falls back to the digits of the id.
        const QString id = field(row, "medalId");
        if (!id.isEmpty()) {
            // A medal shows the first two characters of its name.
            once(QStringLiteral("app/images/activity/tags/medal_%1.png").arg(id),
                badge(id, 40, 18, 9, field(row, "medalName").left(2)));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("PCSkin"))) {
        const QString name = field(row, "imageName");
        if (!name.isEmpty()) {
            once(QStringLiteral("app/images/skin/") + name, banner(name, 200, 100));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("FunStamp"))) {
        const QString name = field(row, "iconName");
        if (!name.isEmpty()) {
            // A radius of 24 on a 48 px square makes the stamp a full circle.
            once(QStringLiteral("app/images/stamp/") + name, badge(name, 48, 48, 24));
        }
    }
    for (const QJsonValue& row : rows(QStringLiteral("FirstRechargeBox"))) {
        // One cell lists several names, separated by commas and without suffix. Empty parts are
        // skipped, so "a,,b" gives a.png and b.png; spaces are not trimmed and would end up in the
        // file name.
        for (const QString& stem : field(row, "rewardImages").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            once(QStringLiteral("app/images/activity/firstRecharge/%1.png").arg(stem), badge(stem, 60, 60, 12));
        }
    }
    // The noble purchase banners of the room, one per noble level.
    for (const QJsonValue& row : rows(QStringLiteral("NobleConfig"))) {
        const QString id = field(row, "nobleId");
        if (!id.isEmpty()) {
            const QString name = QStringLiteral("buy_noble_%1@3x.png").arg(id);
            once(QStringLiteral("app/images/nobility/") + name, banner(name, 350, 80));
        }
    }
    // The lucky-gift bubbles of the public chat, small and big, per kind of special gift.
    for (int kind = 0; kind <= 3; ++kind) {
        for (const QString& size : { QStringLiteral("small"), QStringLiteral("big") }) {
            // Each arg() call fills the lowest marker left, so size must come before kind: "small"
            // and 0 give "lucky_bag_small_bg0.9.png". Four kinds in two sizes make eight pictures,
            // which differ only in tint.
            const QString name = QStringLiteral("lucky_bag_%1_bg%2.9.png").arg(size).arg(kind);
            once(QStringLiteral("app/images/nineImage/") + name, bubbleChat(name));
        }
    }
}

// Pictures the world's own files name under "image/" that the folder lacks.
void worldFiles()
{
    // Matches raw text, so the whole quoted string has to be the path; a full web address or a
    // path with a query is passed over. The optional leading slash stays outside the capture:
    // "/image/head/a.png" yields "image/head/a.png", relative to the world folder as once()
    // expects.
    static const QRegularExpression picture(QStringLiteral("\"/?(image/[A-Za-z0-9_./-]+\\.png)\""));
    // Without the Subdirectories flag only files directly in the world folder are read; the tables
    // under dataTable/ are not searched.
    QDirIterator files(g_worldSource, { QStringLiteral("*.json") }, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString content = QString::fromUtf8(file.readAll());
        for (auto it = picture.globalMatch(content); it.hasNext();) {
            const QString path = it.next().captured(1);
            // The folder tells the shape: rooms, activities and interests get a wide cover,
            // everything else is taken for a head image. The full path serves as the name, so
            // equal file names in different folders can get different tints.
            if (path.startsWith(QLatin1String("image/room/")) || path.startsWith(QLatin1String("image/activity/"))
                || path.startsWith(QLatin1String("image/interest/"))) {
                once(path, banner(path, 320, 180));
            } else {
                once(path, avatar(path));
            }
        }
    }
}

} // namespace

void worldArtwork(const QString& worldSource)
{
    // Has to come first: the helpers below look for tables and existing pictures under this
    // folder.
    g_worldSource = worldSource;
    tables();
    worldFiles();
    // A gift's animation shows the gift's name, as the gift table gives it.
    QHash<QString, QString> giftNames;
    for (const QJsonValue& row : rows(QStringLiteral("GiftList"))) {
        const QString animation = field(row, "animationName");
        if (!animation.isEmpty() && !field(row, "giftName").isEmpty()) {
            // If several gifts share an animation, insert replaces the earlier entry and the last
            // gift's name is shown.
            giftNames.insert(animation, field(row, "giftName"));
        }
    }
    QJsonArray animations = rows(QStringLiteral("FlashConfig"));
    for (int i = 0; i < animations.size(); ++i) {
        // toObject() returns a copy, so the changed row must be put back with replace() to take
        // effect. Rows whose animation belongs to no named gift stay as they were, without a
        // caption key.
        QJsonObject row = animations.at(i).toObject();
        const QString caption = giftNames.value(field(row, "flashName"));
        if (!caption.isEmpty()) {
            row.insert(QStringLiteral("caption"), caption);
            animations.replace(i, row);
        }
    }
    flashArtwork(animations);
    // Entry cars play "app/flash/car/<animation>.zip".
    QJsonArray cars;
    for (const QJsonValue& row : rows(QStringLiteral("ImageCar"))) {
        for (const char* key : { "carFlashName", "interactFlashName" }) {
            const QString name = field(row, key);
            if (!name.isEmpty()) {
                // The entries use the same two keys as rows of FlashConfig, so flashArtwork can
                // take them like table rows. A name "x" gets the fileName "car/x.zip".
                cars.append(QJsonObject { { QStringLiteral("flashName"), name },
                    { QStringLiteral("fileName"), QStringLiteral("car/%1.zip").arg(name) } });
            }
        }
    }
    flashArtwork(cars);
    // The PK prop animation the live window fetches under its fixed name.
    flashPackageAt(QStringLiteral("ptjz11"), QStringLiteral("app/logo/giftanimation/ptjz11.zip"));
    // The battle's last ten seconds, fetched under its fixed name.
    flashPackageAt(QStringLiteral("djsdjs1"), QStringLiteral("app/logo/flash/djsdjs1"));
}

} // namespace art
