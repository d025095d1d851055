/*
 * Turns a level into badge colours, either as a style sheet text or painted directly as a capsule
 * with picture and name. Both ways draw on the same tier table, expanded on first use into one
 * entry per level, so that a lookup is a plain index of level - 1. Levels above the last tier take
 * its colours; levels below 1 give an empty style sheet or draw nothing.
 */
#include "widgets/FunLevelBadge.h"

#include "rglobal/RFunLevelMgr.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>

#include <array>

namespace {

// Size of the per-level tables and the cap for their index. It matches the last tier's upper
// bound, so a tier added above 170 needs this raised too, or its colours are never reached.
constexpr int kLevels = 170;

// A band runs from the previous row's last + 1 up to and including its own last. The gradient ends
// are red, green, blue; the border adds alpha, and an alpha of 0 makes it invisible, as in the
// rows up to level 60.
struct Tier
{
    int last;
    int start[3];
    int end[3];
    int border[4];
};

// One row per level band: capsule gradient start and end, border colour.
const Tier kBadgeTiers[] = {
    { 5, { 117, 122, 125 }, { 73, 75, 85 }, { 255, 255, 255, 0 } },
    { 10, { 65, 133, 134 }, { 29, 79, 89 }, { 255, 255, 255, 0 } },
    { 15, { 71, 153, 165 }, { 16, 94, 114 }, { 255, 255, 255, 0 } },
    { 20, { 25, 111, 131 }, { 66, 169, 186 }, { 255, 255, 255, 0 } },
    { 25, { 255, 67, 23 }, { 188, 43, 19 }, { 255, 255, 255, 0 } },
    { 30, { 216, 57, 22 }, { 254, 81, 29 }, { 255, 255, 255, 0 } },
    { 35, { 255, 117, 30 }, { 232, 77, 24 }, { 255, 255, 255, 0 } },
    { 40, { 50, 146, 222 }, { 32, 92, 162 }, { 255, 255, 255, 0 } },
    { 45, { 61, 174, 240 }, { 31, 111, 203 }, { 255, 255, 255, 0 } },
    { 50, { 86, 200, 255 }, { 31, 124, 237 }, { 255, 255, 255, 0 } },
    { 55, { 87, 49, 212 }, { 69, 25, 163 }, { 255, 255, 255, 0 } },
    { 60, { 136, 11, 210 }, { 96, 6, 155 }, { 255, 255, 255, 0 } },
    { 65, { 227, 48, 48 }, { 145, 14, 0 }, { 240, 237, 234, 255 } },
    { 70, { 232, 123, 0 }, { 163, 49, 6 }, { 240, 237, 234, 255 } },
    { 80, { 72, 204, 254 }, { 48, 80, 212 }, { 240, 237, 234, 255 } },
    { 90, { 73, 0, 255 }, { 117, 0, 199 }, { 240, 237, 234, 255 } },
    { 100, { 79, 16, 2 }, { 79, 16, 2 }, { 247, 199, 0, 255 } },
    { 110, { 203, 29, 38 }, { 109, 19, 10 }, { 247, 199, 0, 255 } },
    { 140, { 113, 0, 179 }, { 57, 0, 98 }, { 254, 196, 0, 255 } },
    { 150, { 162, 53, 0 }, { 113, 0, 139 }, { 254, 196, 0, 255 } },
    { 160, { 193, 19, 147 }, { 19, 51, 214 }, { 255, 210, 104, 255 } },
    { 170, { 78, 13, 0 }, { 172, 37, 3 }, { 255, 210, 104, 255 } },
};

// Takes the first row whose upper bound reaches the level, so the rows must stay in ascending
// order: 70 gets the row ending at 70, 71 the one ending at 80. A level past the table gets the
// last row.
const Tier& tierOf(int level)
{
    for (const Tier& tier : kBadgeTiers) {
        if (level <= tier.last) {
            return tier;
        }
    }
    return kBadgeTiers[std::size(kBadgeTiers) - 1];
}

// The tier table as colour texts, one entry per level (index = level - 1).
struct TextTables
{
    std::array<QString, kLevels> start;
    std::array<QString, kLevels> end;
    std::array<QString, kLevels> border;
};

// Built once, on the first call. The gradient texts leave out alpha, which the style sheet adds,
// while the border text carries its own: level 1 gives "117,122,125" and "255, 255, 255, 0".
const TextTables& textTables()
{
    static const TextTables tables = [] {
        TextTables t;
        for (int level = 1; level <= kLevels; ++level) {
            const Tier& tier = tierOf(level);
            t.start[level - 1] = QStringLiteral("%1,%2,%3").arg(tier.start[0]).arg(tier.start[1]).arg(tier.start[2]);
            t.end[level - 1] = QStringLiteral("%1,%2,%3").arg(tier.end[0]).arg(tier.end[1]).arg(tier.end[2]);
            t.border[level - 1] = QStringLiteral("%1, %2, %3, %4")
                                      .arg(tier.border[0])
                                      .arg(tier.border[1])
                                      .arg(tier.border[2])
                                      .arg(tier.border[3]);
        }
        return t;
    }();
    return tables;
}

// The same table as colours, for the painter.
struct ColourTables
{
    std::array<QColor, kLevels> start;
    std::array<QColor, kLevels> end;
    std::array<QColor, kLevels> border;
};

// Also built once. The gradient colours are opaque here, matching the alpha of 255 written in the
// style sheet.
const ColourTables& colourTables()
{
    static const ColourTables tables = [] {
        ColourTables t;
        for (int level = 1; level <= kLevels; ++level) {
            const Tier& tier = tierOf(level);
            t.start[level - 1] = QColor(tier.start[0], tier.start[1], tier.start[2], 255);
            t.end[level - 1] = QColor(tier.end[0], tier.end[1], tier.end[2], 255);
            t.border[level - 1] = QColor(tier.border[0], tier.border[1], tier.border[2], tier.border[3]);
        }
        return t;
    }();
    return tables;
}

// The level picture scaled to 20 x 20, loaded once per file rather than for
// every painted row.
QPixmap levelPicture(const QString& path)
{
    // QPixmapCache is shared by the whole application, so the prefix keeps this scaled picture
    // apart from an entry stored under the bare path.
    const QString key = QStringLiteral("peltra-funlevel:") + path;
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(path);
        if (!pixmap.isNull()) {
            pixmap = pixmap.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace

// The rule applies only to a widget whose object name is widget_container. Level 12 reads index 11
// and gets the gradient from 71,153,165 to 16,94,114; level 200 is capped to index 169.
QString funLevelStyleSheet(int level)
{
    if (level < 1) {
        return QString();
    }
    const int i = qMin(level, kLevels) - 1;
    const TextTables& t = textTables();
    return QStringLiteral("#widget_container { background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                          "stop:0 rgba(%1, 255), stop:1 rgba(%2, 255)); border:1px solid rgba(%3); "
                          "border-radius:7px;}")
        .arg(t.start[i], t.end[i], t.border[i]);
}

// Moves x past the badge so that the caller can go on drawing there, and leaves y as it was. With
// x = 10 and a name 30 wide, the picture covers 10 to 30, the text 30 to 60 and the capsule 14 to
// 65, and x ends at 67. The painter's font, pen, brush and antialiasing hint stay changed, so a
// caller that needs its own must save and restore them.
void drawFunLevelBadge(QPainter* painter, int& x, int& y, int level, bool coloured)
{
    Q_UNUSED(coloured);
    if (level <= 0) {
        return;
    }
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(7);
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    painter->setPen(Qt::white);
    const QString name = RFunLevelMgr::getInstance()->getLevelNameByLevel(level, true);
    // The exact width rounded up, so that the word-wrapped name stays on one line.
    const int w = qCeil(QFontMetricsF(font, painter->device()).horizontalAdvance(name));

    // The capsule starts 4 to the right of the picture's left edge and spans y - 2 to y + 12; the
    // picture spans y - 5 to y + 15, so both share the same vertical middle.
    const QRectF capsule(x + 4, y - 2, w + 21, 14);
    QPainterPath path;
    path.addRoundedRect(capsule, 7, 7);
    painter->setRenderHint(QPainter::Antialiasing);
    const int i = qMin(level, kLevels) - 1;
    const ColourTables& colours = colourTables();
    painter->setPen(QPen(colours.border[i], 1));
    QLinearGradient gradient(capsule.topLeft(), capsule.topRight());
    gradient.setColorAt(0, colours.start[i]);
    gradient.setColorAt(1, colours.end[i]);
    painter->setBrush(gradient);
    painter->drawPath(path);

    const QPixmap picture
        = levelPicture(RFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(qMin(level, kLevels)));
    // Drawn after the capsule, to lie over its left end. Without a picture its room stays empty
    // and the name keeps its place.
    if (!picture.isNull()) {
        painter->drawPixmap(x, y - 5, picture);
    }
    x += 20;
    // The pen still holds the border colour, which is fully transparent for the lower tiers and
    // would make the name invisible.
    painter->setPen(Qt::white);
    painter->drawText(QRect(x, y - 3, w, 30), Qt::TextWordWrap, name);
    x += w + 7;
}
