/*
 * Builds the gift card in code and fills it in two steps: the constructor takes the ids from the
 * message and connects the card to rChatGiftData, then setData merges the JSON into m_info and
 * redraws through updateView. On a card for someone else's message, updateView also registers the
 * message for the next status query. The answer arrives in sltGiftStatus, which shows or hides the
 * collect button. Cards share that button state through one process-wide map, so a card built
 * again for the same message need not wait for a new answer.
 */
#include "im/items/rChatGiftItem.h"

#include "im/chat/rFriendChatManager.h"
#include "im/items/CardJson.h"
#include "im/items/rChatGiftData.h"
#include "imvex/RImMsg.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

const int kGiftLineNameWidth = 80;
// Opening tag only: each text that uses it has to bring the closing tag itself.
const QString kGreySpan = QStringLiteral("<span style=' font-size:10pt; color:rgba(34, 35, 64, 50%);'>");

// Whether each gift message's collect button stays hidden (true) or shows
// (false), for every card of the process: a card made again for a message
// starts as the last one left it.
QMap<QString, bool>& collectedGiftMap()
{
    // Created on the first call and kept until the process ends. It has no lock, so it relies on
    // being used from the GUI thread alone.
    static QMap<QString, bool> map;
    return map;
}

QString elidedName(const QLabel* label, const QString& text)
{
    return QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, kGiftLineNameWidth);
}

} // namespace

rChatGiftItem::rChatGiftItem(const QSharedPointer<RImMsg>& message, bool live, QWidget* parent)
    : QWidget(parent)
{
    Q_UNUSED(live)
    setObjectName(QStringLiteral("rChatGiftItem"));
    resize(210, 84);
    setMinimumSize(210, 84);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setGeometry(0, 4, 204, 76);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(QStringLiteral(
        "#frame{border-radius: 12px; background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
        "#FCEBFF, stop:0.5 #FFFFFF, stop:1 #FFDEFC);}"));

    m_labelImage = new QLabel(this);
    m_labelImage->setObjectName(QStringLiteral("label_image"));
    m_labelImage->setGeometry(16, 10, 56, 56);
    m_labelImage->setScaledContents(true);

    m_labelName = new QLabel(this);
    m_labelName->setObjectName(QStringLiteral("label_name"));
    m_labelName->setGeometry(82, 19, 125, 18);
    m_labelName->setTextFormat(Qt::RichText);
    m_labelName->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_labelName->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: #222340;"));
    // This text and the one in m_labelNum stay visible until setData has parsed a card, so they
    // also remain when the JSON is empty or broken.
    m_labelName->setText(QStringLiteral("被罚去月亮 送你"));

    m_labelNum = new QLabel(this);
    m_labelNum->setObjectName(QStringLiteral("label_num"));
    m_labelNum->setGeometry(82, 42, 110, 15);
    // Plain text, so a gift name with markup characters is shown literally and needs no escaping,
    // unlike the rich text of m_labelName.
    m_labelNum->setTextFormat(Qt::PlainText);
    m_labelNum->setStyleSheet(QStringLiteral("font: bold 12px \"微软雅黑\"; color: #F812B3;"));
    m_labelNum->setText(QStringLiteral("七夕礼物x1"));

    m_buttonPlay = new QPushButton(QStringLiteral("点击查收"), this);
    m_buttonPlay->setObjectName(QStringLiteral("pushButton_play"));
    m_buttonPlay->setGeometry(144, 64, 60, 20);
    m_buttonPlay->setCursor(Qt::PointingHandCursor);
    m_buttonPlay->setStyleSheet(QStringLiteral(
        "#pushButton_play{border: none; background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
        "#52FEFF, stop:1 #FF2DE6); font: 9px \"微软雅黑\"; color: #FFFFFF; padding-top: -3px; border-radius: "
        "10px;}"));

    // Without a message the ids stay at their defaults and m_isSelf stays true, so updateView
    // neither registers the card nor touches its button.
    if (message) {
        m_isSelf = message->isSelf;
        // The decimal text of uniqueId is the key used everywhere: in the shared map, in the
        // pending batch and in the status signal.
        m_info.msgId = QString::number(message->uniqueId);
        m_info.senderId = message->senderId;
        m_info.msgTime = message->msgTime;
        if (message->convType == kVUZConv_Group) {
            m_info.roomId = message->convId;
        } else if (message->convType == kVUZConv_C2C) {
            // Example: user 7 is signed in and the conversation id is 9. A message sent by 7 gets
            // receiver 9, and one sent by 9 gets receiver 7. In a group the receiver is known only
            // from the JSON.
            m_info.receiveId = localUserId() == message->senderId ? message->convId : localUserId();
        }
    }

    // Hidden until the map or a status signal says that the gift is still open.
    m_buttonPlay->hide();
    connect(m_buttonPlay, &QPushButton::clicked, this, &rChatGiftItem::onCollectClicked);
    connect(rChatGiftData::getInstance(), &rChatGiftData::sigChatGiftStatus, this, &rChatGiftItem::sltGiftStatus);
}

rChatGiftItem::~rChatGiftItem() = default;

QString rChatGiftItem::localUserId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

void rChatGiftItem::setData(const QString& json)
{
    if (json.isEmpty()) {
        qInfo().noquote() << "聊天礼物数据空";
        return;
    }
    Json::Value root;
    QString errors;
    if (!cardjson::parse(json, &root, &errors)) {
        qInfo().noquote() << "聊天礼物解析失败" << errors;
        return;
    }
    m_info.orderId = cardjson::text(root, "orderId");
    m_info.giftId = cardjson::text(root, "giftId");
    m_info.giftName = cardjson::text(root, "giftName");
    const QString receiveId = cardjson::text(root, "receiveId");
    // An absent receiver must not erase the one the constructor derived from the conversation; the
    // nickname below is kept in the same way. The order id, gift id and gift name are overwritten
    // even when empty.
    if (!receiveId.isEmpty()) {
        m_info.receiveId = receiveId;
    }
    const QString receiveNickName = cardjson::text(root, "receiveNickName");
    if (!receiveNickName.isEmpty()) {
        m_info.receiveNickName = receiveNickName;
    }
    m_info.giftNum = cardjson::integer(root, "giftNum");
    updateView();
}

void rChatGiftItem::updateView()
{
    // Polishing applies the style sheet fonts now. Without it a label that has not been shown yet
    // could report its default font, and the names would be cut by the wrong metrics.
    m_labelName->ensurePolished();
    m_labelNum->ensurePolished();

    QString senderName = rUserInfoManager::cachedNickName(m_info.senderId);
    if (senderName.isEmpty()) {
        senderName = m_info.senderId;
    }
    // Names are cut to fit, then escaped: the label shows rich text.
    QString text;
    if (m_isSelf) {
        // The receiver's name falls back from the JSON to the cached nickname and then to the bare
        // id.
        QString receiverName = m_info.receiveNickName;
        if (receiverName.isEmpty()) {
            receiverName = rUserInfoManager::cachedNickName(m_info.receiveId);
        }
        if (receiverName.isEmpty()) {
            receiverName = m_info.receiveId;
        }
        text = kGreySpan + QStringLiteral("你送</span> ") + outsidetext::escaped(elidedName(m_labelName, receiverName));
    } else {
        // Two views of someone else's gift: the receiver reads who sent it, while a bystander in a
        // group reads whom it was sent to.
        if (localUserId() == m_info.receiveId) {
            text
                = outsidetext::escaped(elidedName(m_labelName, senderName)) + kGreySpan + QStringLiteral("送你</span>");
        } else {
            text = kGreySpan + QStringLiteral("TA送 </span>")
                + outsidetext::escaped(elidedName(m_labelName, m_info.receiveNickName));
        }
        rChatGiftData::getInstance()->addPending(m_info);
        QMap<QString, bool>& collected = collectedGiftMap();
        const auto known = collected.constFind(m_info.msgId);
        // On first sight the message is entered as true and the button stays hidden; a status of
        // false then reveals it and is stored. A later card for that message finds false here and
        // shows its button at once.
        if (known != collected.constEnd()) {
            m_buttonPlay->setVisible(!known.value());
        } else {
            collected.insert(m_info.msgId, true);
        }
    }
    m_labelName->setText(text);

    QString giftName = m_info.giftName;
    if (giftName.isEmpty()) {
        giftName = RGiftListMgr::getInstance()->getGiftInfoById(m_info.giftId).giftName;
    }
    giftName = QFontMetrics(m_labelNum->font()).elidedText(giftName, Qt::ElideRight, kGiftLineNameWidth);
    // The two-argument arg fills both places in one pass, so a "%2" inside a gift name is not
    // taken for a placeholder. A count of 3 gives the name followed by "x3".
    m_labelNum->setText(QStringLiteral("%1x%2").arg(giftName, QString::number(m_info.giftNum)));

    showPicture();
}

void rChatGiftItem::showPicture()
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    // A picture already on disk is used directly; only otherwise is the address requested.
    const QString path = gifts->getGiftImagePathById(m_info.giftId);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        m_labelImage->setPixmap(QPixmap(path));
        return;
    }
    const QString url = gifts->getGiftImageUrlById(m_info.giftId);
    if (url.isEmpty()) {
        return;
    }
    // The request may finish after the card is gone, so the callback holds a guarded pointer to
    // the label and does not capture the card. An empty or missing file leaves the label as it
    // was.
    QPointer<QLabel> image(m_labelImage);
    rUserImageInfoManager::getInstance()->requestTempImage(url).then([image](const QString& file) {
        if (image && !file.isEmpty() && QFileInfo::exists(file)) {
            image->setPixmap(QPixmap(file));
        }
    });
}

void rChatGiftItem::onCollectClicked()
{
    rFriendChatManager* chat = rFriendChatManager::getInstance();
    // Returns before the state changes, so the button stays and nothing is recorded.
    if (m_info.giftId.isEmpty()) {
        chat->showToast(QStringLiteral("礼物id不存在"));
        return;
    }
    // An expired gift loses only its animation and banner: the steps below still mark it as
    // collected and confirm it, so the button does not come back.
    if (!RGiftListMgr::getInstance()->checkGiftValid(m_info.giftId, RLiveMgr::getInstance()->getServerTime())) {
        chat->showToast(QStringLiteral("礼物已过期"));
    } else {
        chat->playGiftAnimation(m_info.giftId);
        chat->showGiftBroadcast(m_info.giftId, m_info.senderId, localUserId());
    }
    m_buttonPlay->hide();
    collectedGiftMap().insert(m_info.msgId, true);
    emit sigGiftStatusChanged(true);
    rChatGiftData::getInstance()->confirmGift(m_info);
}

void rChatGiftItem::sltGiftStatus(QString msgId, bool status)
{
    // The signal reaches every live card, so each one picks out its own message.
    if (msgId != m_info.msgId) {
        return;
    }
    // Bystanders in a group also registered this message, but the button is only for the receiver.
    // An unknown receiver is let through.
    if (!m_info.receiveId.isEmpty() && localUserId() != m_info.receiveId) {
        return;
    }
    m_buttonPlay->setVisible(!status);
    collectedGiftMap().insert(msgId, status);
    emit sigGiftStatusChanged(status);
}
