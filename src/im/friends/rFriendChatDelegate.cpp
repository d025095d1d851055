// The painting of a friend-list row.
#include "im/friends/rFriendChatDelegate.h"

#include "im/chat/rFriendChatManager.h"
#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "room/audience/rRowPixmapCache.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QApplication>
#include <QPainter>

namespace {

const QString kRowFontFamily = QStringLiteral("微软雅黑");
// Stands in for an empty brief, whether the conversation has no message or its newest one gives no
// preview text.
const QString kNoMessage = QStringLiteral("好久没有聊天了，聊聊吧");
// Used whenever no time text can be made, so a row without any message shows it too.
const QString kNoTime = QStringLiteral("7天前");

QFont rowFont(int pointSize)
{
    QFont font(kRowFontFamily);
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

// Returns the user's entry in m_rows, creating it on the first paint, and brings its message,
// preview and time up to date first. paint() takes one reference per call and also fills the
// entry's three Elided caches through it.
rFriendChatDelegate::Row& rFriendChatDelegate::rowOf(const QString& userId) const
{
    Row& row = m_rows[userId];
    const QSharedPointer<RImMsgModel> model = RImMgr::getInstance()->getImMsgModelById(userId);
    const RImMsgModel::MsgMap* messages = model ? &model->getMsgList() : nullptr;
    // -1 tells a user without a message model from one whose conversation is empty (0). The keys
    // below are read only for a count above 0, since an empty map has no first or last key.
    const int count = messages ? messages->size() : -1;
    const quint64 firstKey = count > 0 ? messages->firstKey() : 0;
    const quint64 lastKey = count > 0 ? messages->lastKey() : 0;
    // Count and end keys alone would miss a change in the middle, such as one message removed and
    // another added between the ends. So the message on show must also still be the same object
    // under its own uniqueId. When all of this holds, the search for the newest message is
    // skipped.
    const bool unchanged = row.looked && row.messages == model.data() && row.count == count && row.firstKey == firstKey
        && row.lastKey == lastKey && (!row.last || messages->value(row.last->uniqueId) == row.last);
    rFriendChatManager* chats = rFriendChatManager::getInstance();
    if (!unchanged) {
        row.looked = true;
        row.messages = model.data();
        row.count = count;
        row.firstKey = firstKey;
        row.lastKey = lastKey;
        row.last = chats->getLastMsg(userId);
        row.brief = chats->getBriefText(row.last);
        if (row.brief.isEmpty()) {
            row.brief = kNoMessage;
        }
        // The old time text belongs to the previous message. -1 matches no real minute, so the
        // time is made again below even within the same minute.
        row.timeMinute = -1;
    }
    // The time text changes with the day: it is made again each minute.
    const qint64 minute = RLiveMgr::getInstance()->getServerTime() / 60;
    // Server times 125 and 179 both give minute 2 and reuse the text; 180 gives minute 3 and makes
    // it anew.
    if (row.timeMinute != minute) {
        row.timeMinute = minute;
        row.time = row.last ? rFriendChatManager::formatMsgTime(row.last->msgTime) : QString();
        if (row.time.isEmpty()) {
            row.time = kNoTime;
        }
    }
    return row;
}

// Cuts the text to the width with the painter's current font and reuses the result while text,
// width and DPI stay the same. The font is not compared, so the caller must set it before the
// call, and one cache must serve one font: name is cut at 9 points, preview and when at 8.
const QString& rFriendChatDelegate::elided(Elided& cache, const QPainter* painter, const QString& text, int width)
{
    // Row fonts are sized in points, so the same text takes more pixels on a screen with a higher
    // DPI and has to be cut again there.
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    if (cache.width != width || cache.dpi != dpi || cache.text != text) {
        cache.text = text;
        cache.width = width;
        cache.dpi = dpi;
        cache.shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, width, Qt::TextShowMnemonic);
    }
    return cache.shown;
}

void rFriendChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    rUserInfoManager* users = rUserInfoManager::getInstance();
    const QSharedPointer<rUserInfo> user = users->getUserInfo(userId);
    // An unknown user leaves the row blank. The return comes before painter->save(), so there is
    // nothing to restore.
    if (!user) {
        return;
    }
    rFriendChatManager* chats = rFriendChatManager::getInstance();
    const ChatUserInfo details = chats->getChatUserInfo(userId, 2);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The style's item panel goes first, because the selection and hover background must lie under
    // everything painted below.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);

    const QString nickName = user->getNickName();
    const QString remarkName = user->getRemarkName();
    const bool online = user->isOnline();
    const int x = option.rect.x();
    const int y = option.rect.y();
    Row& row = rowOf(userId);
    // The view paints its other rows with the same painter, so the pens, brushes, fonts and render
    // hints set below must be undone by restore() at the end.
    painter->save();

    // The pictures come from the row pictures' cache, which reads a file
    // after the paint that asked for it and repaints the list then.
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    rRowPixmapCache* pictures = rRowPixmapCache::getInstance();
    const QString headPath = images->getImagePath(userId, LoadHeadImage);
    // An offline user's head is requested as a separate grey variant; the painter itself changes
    // no colours.
    const QPixmap head = pictures->pixmap(
        headPath, QSize(36, 36), online ? rRowPixmapCache::Round : rRowPixmapCache::RoundGrey, option.widget);
    if (!head.isNull()) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(x + 14, y + 10, head);
    } else if (pictures->foundMissing(headPath)) {
        images->reloadImageLimited(userId, LoadHeadImage, true);
    }

    if (!user->m_strImageFrame.isEmpty()) {
        const int frameId = user->m_strImageFrame.toInt();
        RImageFrameInfoListMgr* frames = RImageFrameInfoListMgr::getInstance();
        const RImageFrameInfo frame = frames->getInfoById(frameId);
        QRect box;
        // The head covers x+14 to x+50 and y+10 to y+46. Kind 2 reaches past it on all sides (x+7
        // to x+52, y+5 to y+50). Any other kind leaves box empty, and then no frame is drawn.
        if (frame.frameKind == 1) {
            box = QRect(x + 11, y + 10, 38, 38);
        } else if (frame.frameKind == 2) {
            box = QRect(x + 7, y + 5, 45, 45);
        }
        const QString framePath = frames->getFramePathById(frameId);
        images->reloadImageLimited(userId, LoadHeadFrame, true);
        if (!box.isEmpty()) {
            const QPixmap picture = pictures->pixmap(framePath, box.size(), rRowPixmapCache::Plain, option.widget);
            if (!picture.isNull()) {
                painter->drawPixmap(box.topLeft(), picture);
            }
        }
    }

    const bool service = users->isCustomerServiceId(userId);
    if (service) {
        const QRect badge(x + 56, y + 13, 32, 14);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QColor(28, 168, 255));
        painter->setBrush(QColor(28, 168, 255));
        painter->drawRoundedRect(badge, 7, 7);
        painter->setFont(rowFont(7));
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, QStringLiteral("官方"));
    }

    painter->setFont(rowFont(9));
    QColor nameColour = service ? QColor(QStringLiteral("#FFE26C")) : QColor(Qt::white);
    // Offline wins over the customer-service colour, so this test has to come after it.
    if (!online) {
        nameColour = Qt::gray;
    }
    painter->setPen(nameColour);
    QRect nameBox(x + 56, y + 12, 160, 18);
    if (service) {
        // setLeft() keeps the right edge, so the box shrinks from 160 to 124 pixels. The text then
        // starts at x+92, 4 pixels after the badge that ends at x+88.
        nameBox.setLeft(nameBox.left() + 36);
    }
    QString name = remarkName.isEmpty() ? nickName : remarkName;
    // In the strangers section a potential user's name comes from the chat details, where it is
    // URL-encoded, and replaces even a remark name.
    if (details.isPotentialUser && m_groupIndex == 0) {
        name = urlDecode(details.nickName);
    }
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignTop, elided(row.name, painter, name, nameBox.width()));

    painter->setFont(rowFont(8));
    painter->setPen(QColor(255, 255, 255, 126));
    const QRect previewBox(x + 56, y + 30, 192, 17);
    painter->drawText(
        previewBox, Qt::AlignLeft | Qt::AlignTop, elided(row.preview, painter, row.brief, previewBox.width()));
    const QRect timeBox(x + 240, y + 12, 58, 17);
    painter->drawText(timeBox, Qt::AlignRight | Qt::AlignTop, elided(row.when, painter, row.time, timeBox.width()));

    // The unread number is read on each paint instead of being kept in Row, because it can change
    // while the messages that rowOf() compares stay the same.
    const QSharedPointer<RImMsgModel> model = RImMgr::getInstance()->getImMsgModelById(userId);
    const quint64 unread = model ? model->getUnReadNum() : 0;
    if (unread > 0) {
        painter->setPen(Qt::red);
        painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
        painter->setRenderHint(QPainter::Antialiasing, true);
        QRect badge;
        QString count = QString::number(unread);
        // The badge widens to the left as the text grows, its right edge staying at x+50 or x+51:
        // 10 still fits the circle, 11 to 99 take 20 pixels, and 100 or more shows as 99+ in 27.
        if (unread <= 10) {
            badge = QRect(x + 36, y + 7, 14, 14);
            painter->drawEllipse(badge);
        } else if (unread <= 99) {
            badge = QRect(x + 31, y + 7, 20, 14);
            painter->drawRoundedRect(badge, 7, 7);
        } else {
            badge = QRect(x + 24, y + 7, 27, 14);
            painter->drawRoundedRect(badge, 7, 7);
            count = QStringLiteral("99+");
        }
        painter->setFont(rowFont(8));
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, count);
    }
    painter->restore();
}
