/*
 * Draws each blacklist row straight from the BlackListInfo that the model returns for
 * Qt::DisplayRole, so no widget exists per row. paint works out the time left from the clock on
 * every repaint, while editorEvent turns mouse events on a row into the hover position, the cursor
 * shape and the request to lift a kick. Once the server agrees, lift removes the row from the
 * model and then emits sigUnBlackList, so a listener already sees the new row count.
 */
#include "room/settings/RBlackListDelegate.h"

#include "live/manager/RLiveMgr.h"
#include "records/BlackListInfo.h"
#include "records/RBlackListModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "widgets/MyMessageBox.h"
#include "widgets/PixelFont.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionButton>
#include <QTextOption>
#include <QtPromise>

namespace {

using peltra::pixelFont;

// Shared by paint and editorEvent, so the drawn button and the hover test cover the same area: for
// a row at (0, 72) the button starts at (194, 91).
QRect buttonRect(const QRect& row, const QSize& size)
{
    return QRect(QPoint(row.left() + 194, row.top() + 19), size);
}

} // namespace

RBlackListDelegate::RBlackListDelegate()
{
    m_template.setStyleSheet(QStringLiteral("QPushButton{background:rgba(93,62,255,1);color:#FFFFFF;font-size:11px;"
                                            "border-radius:14px;}"));
}

QString RBlackListDelegate::kickText(const QString& operateName, int kickMinutes)
{
    // Minutes are cut to whole hours, so 90 reads as 1 hour. The -1 of a permanent kick is below
    // 60 and reaches the next test.
    if (kickMinutes >= 60)
        return QStringLiteral("%1设置了踢出%2小时").arg(operateName).arg(kickMinutes / 60);
    if (kickMinutes == -1)
        return QStringLiteral("%1设置了永久踢出").arg(operateName);
    return QStringLiteral("%1设置了踢出%2分钟").arg(operateName).arg(kickMinutes);
}

QString RBlackListDelegate::remainingText(qint64 remainingMs)
{
    // 90061000 ms gives 90061 s and reads 25:01:01. A negative rest is raised to 0 and reads
    // 00:00:00.
    const qint64 seconds = qMax<qint64>(0, remainingMs) / 1000;
    // A day or more keeps all its hours.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 RBlackListDelegate::remainingMs(const QString& leftTime, qint64 receivedAt, qint64 now)
{
    // leftTime is a rest, not an end time, so the time since its arrival is taken off: 90000
    // received at 1000 leaves 60000 at 31000. Text that is not a number counts as 0.
    return leftTime.toLongLong() - (now - receivedAt);
}

QPixmap RBlackListDelegate::headPicture(const QString& path)
{
    if (path.isEmpty())
        return QPixmap();
    // The pixmap cache is shared by the whole application; the prefix keeps this picture apart
    // from an entry stored under the bare path.
    const QString key = QStringLiteral("blacklist-head:") + path;
    QPixmap round;
    if (QPixmapCache::find(key, &round))
        return round;
    const QPixmap head(path);
    if (head.isNull())
        return QPixmap(); // not downloaded yet: tried again on the next paint
    round = generatePixmap(head, QRect(0, 0, 36, 36), 36, false, 0, Qt::white);
    QPixmapCache::insert(key, round);
    return round;
}

QSize RBlackListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The offsets in paint and buttonRect are laid out for this fixed size, and RBlacklistWidget
    // makes its list 260 wide to match.
    return QSize(260, 72);
}

void RBlackListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const BlackListInfo info = index.data(Qt::DisplayRole).value<BlackListInfo>();
    if (info.userId.isEmpty())
        return;
    const int kick = info.kickTime.toInt();
    qint64 remaining = 0;
    // A permanent kick has no time left to check. Any other kick whose time is over leaves its row
    // blank. Both early returns come before painter->save(), so they need no restore().
    if (kick != -1) {
        remaining = remainingMs(info.leftTime, info.receiveTime, QDateTime::currentMSecsSinceEpoch());
        if (remaining < 0)
            return;
    }
    const QRect r = option.rect;
    const int l = r.left();
    const int t = r.top();
    painter->save();
    painter->setFont(pixelFont(QStringLiteral("PingFangSC-Regular"), 10));
    painter->setPen(Qt::white);
    painter->drawText(QRect(l + 8, t + 30, r.width(), r.height()), QString::number(index.row() + 1), QTextOption());

    const QPixmap head = headPicture(info.headPath);
    if (!head.isNull()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(l + 24, t + 14, head);
    }

    const QFont nameFont = pixelFont(QStringLiteral("PingFangSC-Regular"), 12);
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    painter->drawText(QRect(l + 68, t + 10, r.width(), r.height()),
        QFontMetrics(nameFont).elidedText(info.userName, Qt::ElideRight, 113, Qt::TextShowMnemonic), QTextOption());

    const QFont smallFont = pixelFont(QStringLiteral("PingFangSC-Regular"), 10);
    painter->setFont(smallFont);
    const QString text = kickText(info.operateName, kick);
    painter->setPen(QColor(255, 56, 199, 127));
    painter->drawText(QRect(l + 68, t + 27, 123, r.height()), Qt::TextWordWrap,
        QFontMetrics(smallFont).elidedText(text, Qt::ElideRight, 200));
    if (kick != -1) {
        const QString left = QFontMetrics(smallFont).elidedText(remainingText(remaining), Qt::ElideRight, 200);
        painter->setPen(QColor(62, 154, 255, 255));
        // The description wraps within 123 pixels, so the time moves from 40 down to 60 once the
        // text has more than 13 characters. A 4-character name with a 30-minute kick makes 4 + 9 =
        // 13 and stays at 40.
        painter->drawText(QRect(l + 68, t + (text.size() <= 13 ? 40 : 60), 200, r.height()), left, QTextOption());
    }

    QStyleOptionButton button;
    button.rect = buttonRect(r, m_buttonSize);
    button.state = QStyle::State_Enabled;
    // The hover position and the row rectangles are both in the view's coordinates, so one stored
    // position lights up the button of one row at most.
    if (button.rect.contains(m_mousePos))
        button.state |= QStyle::State_MouseOver;
    button.text = QStringLiteral("解除");
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::white);
    painter->setBrush(Qt::transparent);
    QFont buttonFont(QStringLiteral("微软雅黑"), 10, 50);
    painter->setFont(buttonFont);
    m_template.style()->drawControl(QStyle::CE_PushButton, &button, painter, &m_template);
    painter->restore();
}

bool RBlackListDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    Q_UNUSED(model);
    // Takes back the hand cursor pushed by an earlier move. Each event pops one before a move may
    // push one, so the override stack does not grow; with no override set this does nothing.
    QGuiApplication::restoreOverrideCursor();
    const BlackListInfo info = index.data(Qt::DisplayRole).value<BlackListInfo>();
    const QRect r = option.rect;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The press is judged by x alone: in a 260-wide row at left 0, right() is 259, so 200 to
        // 246 count.
        const int x = mouse->pos().x();
        if (mouse->button() == Qt::LeftButton && x >= r.left() + 200 && x < r.right() - 12 && !info.userId.isEmpty())
            lift(info.userId);
    } else if (event->type() == QEvent::MouseMove) {
        m_mousePos = static_cast<QMouseEvent*>(event)->pos();
        if (buttonRect(r, m_buttonSize).contains(m_mousePos))
            QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    }
    return true;
}

void RBlackListDelegate::lift(const QString& userId)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // The reply may come after the delegate is gone. The model update and the message do not need
    // it and run anyway; the signal does, hence the guard.
    QPointer<RBlackListDelegate> self(this);
    // The row goes only once the server has let the member back in; a refusal
    // is logged by the live manager and leaves it.
    mgr->removeKickMember(roomId, userId)
        .then([self, mgr, userId]() {
            mgr->getBlackListModel()->removeBlackUser(userId);
            MyMessageBox::showMessage(
                nullptr, QStringLiteral("提示"), QStringLiteral("成功解除，该解除用户可正常进入直播间"), false);
            if (self)
                emit self->sigUnBlackList();
        })
        .fail([](const RRPromiseError&) {});
}
