/*
 * Draws the parts of a potential-user row and opens the user's card on a click. A head is read
 * from the image cache's file; when that is missing, a reload is requested and nothing is drawn,
 * and repaintOnHeadDownloads() makes the view paint again once a head is reported. The painting
 * functions leave their font, pen, brush and render hints set on the painter, so a caller that
 * needs the earlier state has to save it.
 */
#include "home/PotentialUserHead.h"

#include "home/PotentialUserTier.h"
#include "live/manager/PotentialUserInfo.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/OutsideText.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

void paintPotentialUserHead(QPainter* painter, const QString& userId, const QPoint& at, int size)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, LoadHeadImage);
    if (!QFileInfo::exists(path)) {
        images->reloadImageLimited(userId, LoadHeadImage, true);
        return;
    }
    paintPotentialUserHeadFile(painter, path, at, size);
}

bool paintPotentialUserHeadFile(QPainter* painter, const QString& path, const QPoint& at, int size)
{
    QPixmap source;
    if (path.isEmpty() || !QFileInfo::exists(path) || !source.load(path)) {
        return false;
    }
    const QPixmap head = generatePixmap(source, QRect(0, 0, size, size), size, false, 0, Qt::white);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(at, head);
    return true;
}

QFont potentialUserFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

void repaintOnHeadDownloads(QAbstractItemView* view)
{
    // Other image types are reported too and are ignored. An item view paints on its viewport, so
    // that is what must be updated; update() only schedules the paint, so several arrivals can
    // share one.
    const auto repaint = [view](const QString&, const QString&, E_LoadImageType type) {
        if (type == LoadHeadImage) {
            view->viewport()->update();
        }
    };
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // The rows' own downloads (the list's reply and the paint-time reloads)
    // report through sigImageFileReady; the cards' through sigDownLoadImageFinsh.
    QObject::connect(images, &rUserImageInfoManager::sigDownLoadImageFinsh, view, repaint);
    // The view is the context object of both connections, so they end with it and the captured
    // pointer is not used after its destruction.
    QObject::connect(images, &rUserImageInfoManager::sigImageFileReady, view, repaint);
}

namespace {

QRect shifted(const QRect& row, const QPoint& at)
{
    // Moves the rectangle and keeps its size: a 325 x 60 row at (0, 60) with offset (56, 14)
    // becomes 325 x 60 at (56, 74).
    return QRect(row.topLeft() + at, row.size());
}

} // namespace

bool isEndOfPotentialList(const PotentialUserInfo& info)
{
    return info.userId == kEndOfPotentialListId;
}

void paintEndOfPotentialList(QPainter* painter, const QRect& row, int pixelSize, const QPoint& at)
{
    painter->setFont(potentialUserFont(kPotentialUserFamily, pixelSize));
    painter->setPen(QColor(255, 255, 255, 126));
    painter->drawText(shifted(row, at), QStringLiteral("到底啦，扯不动了~"), QTextOption());
}

void paintPotentialUserName(
    QPainter* painter, const QRect& row, const PotentialUserInfo& info, int pixelSize, const QPoint& at, int gap)
{
    const QFont nameFont = potentialUserFont(kPotentialUserFamily, pixelSize);
    const QFontMetrics metrics(nameFont);
    const QString id = QStringLiteral("（ID：") + info.userId + QStringLiteral("）");
    // The name is cut so that it and the number keep to the row's one line.
    const QString name
        = outsidetext::elided(info.nickName, nameFont, row.width() - at.x() - gap - metrics.horizontalAdvance(id));
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    painter->drawText(shifted(row, at), name, QTextOption());
    // Measured on the cut name, so the number follows what is really drawn.
    const int nickW = metrics.horizontalAdvance(name);
    painter->drawText(shifted(row, at + QPoint(gap + nickW, 0)), id, QTextOption());
}

void paintPotentialUserTint(QPainter* painter, const QRect& row, const PotentialUserTier& tier)
{
    // QRect::right() is one pixel short of the edge, hence left plus width.
    QLinearGradient tint(row.topLeft(), QPointF(row.left() + row.width(), row.top()));
    tint.setColorAt(0, tier.gradientFrom);
    tint.setColorAt(1, tier.gradientTo);
    // Without a transparent pen, drawRect would also outline the row in the pen set before.
    painter->setPen(Qt::transparent);
    painter->setBrush(tint);
    painter->drawRect(row);
}

void openPotentialUserCard(QEvent* event, const QRect& hit, const QModelIndex& index)
{
    // The type must be checked before the cast below, which is valid only for mouse events.
    if (event->type() != QEvent::MouseButtonRelease) {
        return;
    }
    if (!hit.contains(static_cast<QMouseEvent*>(event)->pos())) {
        return;
    }
    // An index that holds no such value yields a default-constructed info.
    const PotentialUserInfo info = index.data().value<PotentialUserInfo>();
    // The end-of-list row stands for nobody: no card to open.
    if (info.userId.isEmpty() || isEndOfPotentialList(info)) {
        return;
    }
    qInfo().noquote() << QStringLiteral("查看资料") + info.userId;
    rUserInfoPanelManager::getInstance()->showUserInfoPanel(info.userId, false, 0);
}
