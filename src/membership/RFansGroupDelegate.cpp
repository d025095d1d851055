/*
 * Paints the rows of a fan list and opens a user's card on a click. Each row comes from the model
 * as a FansInfo under DisplayRole, and a row without a user id is neither painted nor clickable.
 * paint draws rank, duration badge, head, name and contribution at fixed offsets from the row's
 * corner, taking scaled pictures from QPixmapCache. A medal file that is absent is requested in
 * the background, and the arriving file triggers a repaint.
 */
#include "membership/RFansGroupDelegate.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RMedalMgr.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/FansInfo.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QSet>

#include <functional>

namespace {

// Used for both the size hint and the click area, so the two stay equal; the offsets in paint are
// laid out for this height.
constexpr int kFansRowWidth = 340;
constexpr int kFansRowHeight = 54;

struct Duration
{
    const char* medal;
    QColor from;
    QColor to;
};

// Any other number of days gets one flat blue, as both gradient ends are equal, and an empty medal
// id.
Duration durationOf(int days)
{
    switch (days) {
    case 30:
        return { "201", QColor(84, 74, 255), QColor(140, 5, 255) };
    case 180:
        return { "202", QColor(126, 0, 255), QColor(252, 72, 171) };
    case 360:
        return { "203", QColor(255, 5, 107), QColor(255, 104, 198) };
    default:
        return { "", QColor(51, 204, 255), QColor(51, 204, 255) };
    }
}

QFont font(const QString& family, int pixels)
{
    QFont f(family);
    f.setPixelSize(pixels);
    return f;
}

// Pictures of the application's resources, cut or scaled once.
QPixmap cached(const QString& key, const std::function<QPixmap()>& make)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = make();
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

// A guard medal's picture is fetched once per process when its file is not
// there yet; the view that asked repaints when it has come.
void fetchMedalOnce(const QString& medalId, const QString& path, const QWidget* view)
{
    static QSet<QString> asked;
    if (asked.contains(path)) {
        return;
    }
    const QString url = RMedalMgr::getInstance()->getMedalImageUrlById(medalId);
    // Returns before the path is recorded, so a later paint tries again once a URL is known.
    if (url.isEmpty()) {
        return;
    }
    asked.insert(path);
    // The view may be destroyed before the file arrives. The const_cast is needed because style
    // options carry the widget as const.
    QPointer<QWidget> target(const_cast<QWidget*>(view));
    rUserImageInfoManager::getInstance()->requestImageFile(path, url, true).then([target](const QString&) {
        // A scroll area paints its rows on the viewport, so updating the view itself would not
        // redraw them.
        if (auto* list = qobject_cast<QAbstractScrollArea*>(target.data())) {
            list->viewport()->update();
        } else if (target) {
            target->update();
        }
    });
}

} // namespace

RFansGroupDelegate::RFansGroupDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

QSize RFansGroupDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kFansRowWidth, kFansRowHeight);
}

// Shortens a number by groups of four digits. 9999 stays 9999人气; 12345 becomes 1.2345, is cut to
// 1.23 and rounded to one decimal, giving 贡献1.2万人气. The g format drops trailing zeros, so 20000
// gives 2万人气, and 99999 rounds up to 10万人气.
QString RFansGroupDelegate::contributionText(qint64 contribute)
{
    QString s = QString::number(contribute);
    int n = s.size();
    const int groups = n <= 4 ? 0 : (n - 5) / 4 + 1;
    while (n > 4) {
        n -= 4;
        s.insert(n, QLatin1Char('.'));
    }
    QString number = s;
    if (groups > 0) {
        const int point = s.indexOf(QLatin1Char('.'));
        number = QStringLiteral("%1").arg(s.left(point + 3).toDouble(), 0, 'g', point + 1);
    }
    static const char* const kUnits[] = { "人气", "万人气", "亿人气" };
    // There are units for groups 0 to 2 only. From 13 digits on the result is empty, which also
    // keeps the index below inside kUnits.
    if (groups > 2) {
        return QString();
    }
    return QStringLiteral("%1%2%3").arg(QStringLiteral("贡献"), number, QString::fromUtf8(kUnits[groups]));
}

// Returns a null pixmap for an empty path or an unreadable file, and paint then leaves the place
// of the head blank.
QPixmap RFansGroupDelegate::roundHead(const QString& path)
{
    if (path.isEmpty()) {
        return QPixmap();
    }
    // The file's time is part of the key: a head image downloaded again is cut again.
    const QFileInfo file(path);
    const QString key = QStringLiteral("fansHead:%1:%2").arg(path).arg(file.lastModified().toMSecsSinceEpoch());
    return cached(key, [&path] {
        const QPixmap source(path);
        return source.isNull() ? QPixmap() : generatePixmap(source, QRect(0, 0, 32, 32), 32, false, 0, Qt::white);
    });
}

void RFansGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const FansInfo row = index.data(Qt::DisplayRole).value<FansInfo>();
    if (row.userId.isEmpty()) {
        return;
    }
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    // The style draws the item background, such as selection or hover, first so that the row's
    // content lies on top.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, view);
    painter->save();
    const QRect r = option.rect;
    const int l = r.left();
    const int t = r.top();

    // The first three rows get a picture behind the number and white digits; later ones get grey
    // digits alone.
    const int position = index.row() + 1;
    if (position <= 3) {
        painter->drawPixmap(l + 10, t + 24, cached(QStringLiteral("fansRow:Path3"), [] {
            return QPixmap(QStringLiteral(":/Path3.png")).scaled(14, 18, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }));
        painter->setPen(Qt::white);
    } else {
        painter->setPen(QColor(155, 155, 155));
    }
    painter->setFont(font(QStringLiteral("微软雅黑"), 12));
    painter->drawText(QRect(l + 13, t + 24, r.width(), r.height()), QString::number(position), QTextOption());

    const QFont badgeFont = font(QStringLiteral("PingFangSC-Regular"), 10);
    painter->setFont(badgeFont);
    const QRectF badge(l + 70, t + 23, 51, 18);
    QPainterPath outline;
    outline.addRoundedRect(badge, 4, 4);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QColor(255, 255, 255, 0));
    const Duration duration = durationOf(row.buyFansMaxDay);
    QLinearGradient gradient(badge.topLeft(), badge.topRight());
    gradient.setColorAt(0, duration.from);
    gradient.setColorAt(1, duration.to);
    painter->fillPath(outline, gradient);
    const QString medal = RMedalMgr::getInstance()->getMedalImagePathById(QLatin1String(duration.medal));
    // The file is checked before cached() is called, so that no empty picture is made for a medal
    // still to be downloaded.
    if (!medal.isEmpty() && QFile::exists(medal)) {
        painter->drawPixmap(l + 72, t + 23, cached(QStringLiteral("fansRow:medal:") + medal, [&medal] {
            return QPixmap(medal).scaled(20, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }));
    } else if (!medal.isEmpty()) {
        fetchMedalOnce(QLatin1String(duration.medal), medal, view);
    }
    painter->setPen(Qt::white);
    painter->drawText(QRect(l + 94, t + 26, 20, 10), Qt::TextWordWrap, RLiveMgr::getInstance()->m_fansGroupName);

    const QFont nameFont = font(QStringLiteral("微软雅黑"), 14);
    // A cloaked member gets a stock picture and a fixed text. Returning here keeps head, nickname
    // and contribution off the row, and the painter must be restored on this path too.
    if (row.isWarriorCloak) {
        painter->drawPixmap(l + 32, t + 14, cached(QStringLiteral("fansRow:cloak"), [] {
            return rrUtility::generatePixmap(
                QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png")), QSize(32, 32), 32);
        }));
        painter->setFont(nameFont);
        painter->setPen(QColor(34, 35, 36));
        painter->drawText(QRect(l + 126, t + 22, r.width(), r.height()), QStringLiteral("身披勇士斗篷的用户"));
        painter->restore();
        return;
    }
    const QPixmap head = roundHead(row.headImage);
    if (!head.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(l + 32, t + 14, head);
    }
    painter->setFont(nameFont);
    painter->setPen(QColor(34, 35, 36));
    // Measured with the same font that draws it, so a long name ends in an ellipsis within 100 px.
    const QString name = QFontMetrics(nameFont).elidedText(row.nickName, Qt::ElideRight, 100, Qt::TextShowMnemonic);
    painter->drawText(QRect(l + 126, t + 22, r.width(), r.height()), name);

    painter->setFont(font(QStringLiteral("微软雅黑"), 12));
    painter->setPen(QColor(155, 155, 155));
    // Shifting a row-wide rectangle left by 12 leaves a 12 px margin on the right for a row that
    // starts at x 0.
    painter->drawText(QRect(-12, t + 25, r.width(), r.height()), Qt::AlignRight, contributionText(row.contribute));
    painter->restore();
}

// Acts on release, and only within the 340 by 54 area, so in a wider row a click further right
// opens nothing. Returning true reports every event on a filled row as handled, while an empty row
// leaves it to the view.
bool RFansGroupDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const FansInfo row = index.data(Qt::DisplayRole).value<FansInfo>();
    if (row.userId.isEmpty()) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QRect area(option.rect.left(), option.rect.top(), kFansRowWidth, kFansRowHeight);
        // An anonymous member stays anonymous: the row opens no card.
        if (area.contains(mouse->pos()) && !row.isWarriorCloak) {
            rUserInfoPanelManager::getInstance()->showUserInfoPanel(row.userId, true, 0);
        }
    }
    return true;
}
