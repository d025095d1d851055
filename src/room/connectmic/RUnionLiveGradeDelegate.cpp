/*
 * Draws a grade row entirely by hand at fixed pixel offsets from the row's top left corner, taking
 * a UnionGradeInfo from the model's display data. sizeHint and the offsets in paint belong
 * together, so a change to one usually needs the other. The progress bar is drawn through the
 * style of a hidden QProgressBar member, with its fill computed by progressValue.
 */
#include "room/connectmic/RUnionLiveGradeDelegate.h"

#include "records/UnionGradeInfo.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "widgets/PixelFont.h"
#include "widgets/SkinStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace {

// The path must begin with a slash, because the two parts are joined as they are.
QString skinPicture(const QString& path)
{
    return QLatin1String(peltra::skinFolder()) + path;
}

using peltra::pixelFont;

} // namespace

RUnionLiveGradeDelegate::RUnionLiveGradeDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    m_progress.setStyleSheet(QStringLiteral(
        "QProgressBar {font-size: 10px;border-radius: 7px;background: #C8C8C8;}QProgressBar::chunk{border-radius: "
        "7px;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #6940FF, stop:1 #448EF3);}"));
}

// Order matters: with nothing required, any positive amount gives 100 and zero gives 0, and the
// second check also prevents a division by zero. The product is 64-bit because 30,000,000 x 100
// would already overflow an int.
int RUnionLiveGradeDelegate::progressValue(int receivedMoney, int requireMoney)
{
    if (receivedMoney > requireMoney)
        return 100;
    if (requireMoney <= 0)
        return 0;
    int value = static_cast<int>(static_cast<qint64>(receivedMoney) * 100 / requireMoney);
    // Raises small shares so that the fill can hold its two 7 px corner radii: 8 percent of the
    // 188 px bar is about 15 px, 7 percent only about 13. For example 50 of 1000 is 5 and becomes
    // 8, while 5 of 1000 is cut to 0 and stays empty.
    if (value >= 1 && value <= 7)
        value = 8;
    return qMax(value, 0);
}

QSize RUnionLiveGradeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(370, 72);
}

void RUnionLiveGradeDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const UnionGradeInfo info = index.data().value<UnionGradeInfo>();
    // A value of another type converts to a default UnionGradeInfo, so such rows are left blank as
    // well. Returning before save() keeps save and restore paired.
    if (info.userId.isEmpty())
        return;
    const QRect r = option.rect;
    const int l = r.left();
    const int t = r.top();
    const bool self = info.userId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    painter->save();
    if (self)
        painter->fillRect(r, QColor(73, 83, 92, 25));

    painter->setFont(pixelFont(QStringLiteral("PingFangSC-Medium"), 16));
    painter->setPen(QColor(200, 200, 200));
    // The rectangle is the whole row shifted, so just its top left corner places the text. The
    // later drawText calls work the same way.
    painter->drawText(QRect(l + 20, t + 28, r.width(), r.height()), QString::number(index.row() + 1));

    const QPixmap head(info.headImage);
    if (!head.isNull()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(l + 48, t + 12, generatePixmap(head, QRect(0, 0, 50, 50), 50, false, 0, Qt::white));
    }
    // The first row gets an extra mark of 16 px that ends at 98, 62, exactly the lower right
    // corner of the 50 px head picture, so it must be drawn after the head.
    if (index.row() == 0) {
        const QPixmap current(skinPicture(QStringLiteral("/levels/liveLevel/dqzb.png")));
        if (!current.isNull())
            painter->drawPixmap(
                l + 82, t + 46, current.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    const QFont nameFont = pixelFont(QStringLiteral("PingFangSC-Regular"), 12);
    painter->setFont(nameFont);
    painter->setPen(self ? QColor(76, 88, 255) : QColor(34, 35, 36));
    painter->drawText(QRect(l + 108, t + 17, r.width(), r.height()),
        QFontMetrics(nameFont).elidedText(info.nickName, Qt::ElideRight, 250));

    const QPixmap badge(skinPicture(QStringLiteral("/levels/liveLevel/dengji_bg.png")));
    // Drawn before the level icon, which overlaps the badge's left end; the level number then goes
    // on top, to the right of the icon.
    if (!badge.isNull())
        painter->drawPixmap(l + 113, t + 39, badge.scaled(37, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QPixmap levelIcon(skinPicture(QStringLiteral("/levels/liveLevel/20px/%1.png").arg(info.level)));
    if (!levelIcon.isNull())
        painter->drawPixmap(l + 108, t + 37, levelIcon.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter->setFont(pixelFont(QStringLiteral("PingFangSC-Regular"), 10));
    painter->setPen(Qt::white);
    painter->drawText(QRect(l + 132, t + 42, r.width(), r.height()), QString::number(info.level));

    QStyleOptionProgressBar bar;
    bar.rect = QRect(l + 158, t + 39, 188, 16);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = progressValue(info.receivedMoney, info.requireMoney);
    bar.text = QStringLiteral("  %1/%2").arg(info.receivedMoney).arg(info.requireMoney);
    bar.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bar.textVisible = true;
    bar.palette = QPalette(QColor(35, 35, 25));
    // Passing m_progress as the widget is what makes its style sheet apply; the values shown come
    // from the option alone, so one member serves all rows.
    m_progress.style()->drawControl(QStyle::CE_ProgressBar, &bar, painter, &m_progress);
    painter->restore();
}
