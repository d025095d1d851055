#include "widgets/SexAndAgeBadge.h"

#include "widgets/WidgetResources.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>

namespace {

// The tag background scaled once per kind, not for every painted row.
QPixmap tagPixmap(bool man)
{
    const QString key = man ? QStringLiteral("peltra-sexage-man") : QStringLiteral("peltra-sexage-woman");
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        peltra::initWidgetResources();
        pixmap = QPixmap(man ? QStringLiteral(":/icon_man_new.png") : QStringLiteral(":/icon_women_new.png"))
                     .scaled(33, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace

int drawSexAndAgeBadge(QPainter* painter, int* x, int* y, int age, int sex)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    const QString text = QString::number(age);
    // The exact width rounded up.
    const int w = qCeil(QFontMetricsF(font, painter->device()).horizontalAdvance(text));
    const bool man = sex == 1;
    const QColor colour = man ? QColor(62, 154, 255, 255) : QColor(255, 83, 126, 255);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(QBrush(colour));
    painter->drawPixmap(*x, *y - 4, tagPixmap(man));
    // The age goes in white: in the tag's own colour it would vanish into the tag.
    painter->setPen(QPen(Qt::white, 1));
    // Centred on the tag's height and never clipped: a line of the font is
    // taller than the tag, whose digits fit in it.
    painter->drawText(QRect(*x + 18, *y - 4, w, 16), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    // Callers go on painting with the tag's pen and brush.
    painter->setPen(QPen(colour, 1));
    return w + 21;
}
