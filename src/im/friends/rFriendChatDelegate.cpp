// The painting of a friend-list row.
#include "im/friends/rFriendChatDelegate.h"

#include "im/chat/rFriendChatManager.h"
#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rutility/RUrlCodec.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/images/toGrayPixmap.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>

namespace {

const QString kRowFontFamily = QStringLiteral("微软雅黑");
const QString kNoMessage = QStringLiteral("好久没有聊天了，聊聊吧");
const QString kNoTime = QStringLiteral("7天前");

QFont rowFont(int pointSize)
{
    QFont font(kRowFontFamily);
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

void drawElided(QPainter* painter, const QRect& box, const QString& text, int alignment)
{
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, box.width(), Qt::TextShowMnemonic);
    painter->drawText(box, alignment, shown);
}

} // namespace

void rFriendChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    rUserInfoManager* users = rUserInfoManager::getInstance();
    const QSharedPointer<rUserInfo> user = users->getUserInfo(userId);
    if (!user) {
        return;
    }
    rFriendChatManager* chats = rFriendChatManager::getInstance();
    const ChatUserInfo details = chats->getChatUserInfo(userId, 2);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);

    const QString nickName = user->getNickName();
    const QString remarkName = user->getRemarkName();
    const bool online = user->isOnline();
    const int x = option.rect.x();
    const int y = option.rect.y();
    painter->save();

    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString headPath = images->getImagePath(userId, LoadHeadImage);
    if (!QFileInfo::exists(headPath)) {
        images->reloadImageLimited(userId, LoadHeadImage, true);
    } else if (rrUtility::checkImageSize(headPath, QSize(256, 256))) {
        QPixmap head(headPath);
        if (!online) {
            head = toGrayPixmap(head);
        }
        head = generatePixmap(head, QRect(0, 0, 36, 36), 36, false, 0, Qt::white);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(x + 14, y + 10, head);
    }

    if (!user->m_strImageFrame.isEmpty()) {
        const int frameId = user->m_strImageFrame.toInt();
        RImageFrameInfoListMgr* frames = RImageFrameInfoListMgr::getInstance();
        const RImageFrameInfo frame = frames->getInfoById(frameId);
        QRect box;
        if (frame.frameKind == 1) {
            box = QRect(x + 11, y + 10, 38, 38);
        } else if (frame.frameKind == 2) {
            box = QRect(x + 7, y + 5, 45, 45);
        }
        const QString framePath = frames->getFramePathById(frameId);
        images->reloadImageLimited(userId, LoadHeadFrame, true);
        if (rrUtility::checkImageSize(framePath, QSize(256, 256))) {
            const QPixmap picture
                = QPixmap(framePath).scaled(box.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            painter->drawPixmap(box.topLeft(), picture);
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
    if (!online) {
        nameColour = Qt::gray;
    }
    painter->setPen(nameColour);
    QRect nameBox(x + 56, y + 12, 160, 18);
    if (service) {
        nameBox.setLeft(nameBox.left() + 36);
    }
    QString name = remarkName.isEmpty() ? nickName : remarkName;
    if (details.isPotentialUser && m_groupIndex == 0) {
        name = urlDecode(details.nickName);
    }
    drawElided(painter, nameBox, name, Qt::AlignLeft | Qt::AlignTop);

    const QSharedPointer<RImMsg> last = chats->getLastMsg(userId);
    QString brief = chats->getBriefText(last);
    if (brief.isEmpty()) {
        brief = kNoMessage;
    }
    painter->setFont(rowFont(8));
    painter->setPen(QColor(255, 255, 255, 126));
    drawElided(painter, QRect(x + 56, y + 30, 192, 17), brief, Qt::AlignLeft | Qt::AlignTop);

    QString time = last ? rFriendChatManager::formatMsgTime(last->msgTime) : QString();
    if (time.isEmpty()) {
        time = kNoTime;
    }
    drawElided(painter, QRect(x + 240, y + 12, 58, 17), time, Qt::AlignRight | Qt::AlignTop);

    const QSharedPointer<RImMsgModel> model = RImMgr::getInstance()->getImMsgModelById(userId);
    const quint64 unread = model ? model->getUnReadNum() : 0;
    if (unread > 0) {
        painter->setPen(Qt::red);
        painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
        painter->setRenderHint(QPainter::Antialiasing, true);
        QRect badge;
        QString count = QString::number(unread);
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
