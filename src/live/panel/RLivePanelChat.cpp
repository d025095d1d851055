// The live window's chat sending, its chat-page items (private messages,
// pranks, head stamps, reloaded messages), the prank editor and menu, the
// activity animations, the option panels before a live and the forced exits.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "activity/rSendBonusWidget.h"
#include "im/chat/rrMessageParser.h"
#include "imvex/RCustomItem.h"
#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RMedalMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "rnetwork/RWsComm.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/chat/EmojiFace.h"
#include "room/chat/RAddHunderdMsg.h"
#include "room/chat/RAtChatList.h"
#include "room/chat/RChatList.h"
#include "room/chat/RTalentBroadCast.h"
#include "room/connectmic/RHosterLivePanel.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftManager.h"
#include "room/prank/RNewPrankMenuWidget.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RUrlCodec.h"
#include "service/ConfigValue.h"
#include "service/requests/ActivityCmd.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rPhoneBinding.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/rWebLobby.h"
#include "widgets/AppExit.h"
#include "widgets/MyMessageBox.h"
#include "widgets/OutsideText.h"
#include "widgets/Present.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/rSignalsMgr.h"

#include <QComboBox>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtPromise>

#include <algorithm>
#include <cstdlib>

using livepanel::config;

using QtPromise::QPromise;

// The rate limit reads the time through this function pointer, so the clock can be replaced
// without touching checkSendLimit.
QDateTime (*RLivePanel::s_chatClock)() = &QDateTime::currentDateTime;
// Text and time of the last public message that checkSendLimit let through. Being static, they
// outlive a panel and are shared by every panel in the process. A refused message leaves both
// unchanged.
QString RLivePanel::s_lastPublicText;
QDateTime RLivePanel::s_lastPublicTime;
// How long sendPublicText waits for the send before the promise is rejected and the send button
// comes back, in milliseconds.
int RLivePanel::s_publicSendTimeoutMs = 5000;

namespace {

// Record type given to uploadChatRecord for private messages. The normal path and the masked path
// must use the same value, as both describe the same kind of line.
constexpr int kPrivateChatRecord = 3;
constexpr int kPrivateSensitiveType = 2;
constexpr int kPrivateSourceType = 2021;

// Reads one system setting as text. Callers compare strings, so a setting that is empty is not the
// same as one set to "0".
QString systemValue(int define)
{
    return RSystemConfigMgr::getInstance()->getInfoByDefine(define).configValue;
}

QString compact(const QJsonObject& item)
{
    return QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
}

using peltra::faceIndexOf;

// The private message as typed: faces for the emoji pictures, the text of
// every fragment simplified.
void fillFromDocument(rrMessageParser& parser, const QTextDocument* document)
{
    // Walks the document instead of using toPlainText, because emoji are inline pictures and plain
    // text would lose which face each one is.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) {
                continue;
            }
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                // A negative index means the picture is not one of the known faces. It adds no
                // element, so foreign pictures are dropped from the message.
                const int index = faceIndexOf(format.toImageFormat().name());
                if (index >= 0) {
                    // Qt merges neighbouring characters of equal format into one fragment, and an
                    // inline picture takes up one character. Three equal faces in a row can
                    // therefore arrive as one fragment of length 3 and must give three face
                    // elements.
                    for (int i = 0; i < fragment.length(); ++i) {
                        parser.addFaceElem(index, QString());
                    }
                }
            }
            // An image format is a char format too, so picture fragments also come through here.
            // Their placeholder characters are removed below, which leaves only real text for the
            // text element.
            if (format.isCharFormat()) {
                QString text = fragment.text().simplified();
                text.remove(QChar(QChar::ObjectReplacementCharacter));
                parser.addTextElem(text);
            }
        }
    }
}

// Time of day for chat items, taken from the server's seconds since the epoch and shown in the
// local time zone. It is the time the item is built, not a time carried by the message.
QString serverClockText()
{
    return QDateTime::fromSecsSinceEpoch(RLiveMgr::getInstance()->getServerTime()).toString(QStringLiteral("HH:mm:ss"));
}

// The check for an empty id matters when nobody is signed in: an empty configured userId would
// otherwise match an empty id and mark a stranger's item as the user's own.
bool isSignedIn(const QString& userId)
{
    return !userId.isEmpty() && userId == config("userId");
}

// An item of the gift-message page naming a user with the user's badges.
QJsonObject prankUserItem(int type, const QString& userId, const QString& userName, const QJsonObject& json, bool self)
{
    // Both levels are copied as the JSON values they came as, while the tooltips need numbers.
    // Going through a variant accepts a level sent as 12 as well as one sent as "12".
    const QJsonValue level = json.value(QStringLiteral("level"));
    const QJsonValue charm = json.value(QStringLiteral("charmLevel"));
    return QJsonObject { { QStringLiteral("type"), type }, { QStringLiteral("userId"), userId },
        { QStringLiteral("userName"), userName }, { QStringLiteral("funLevel"), level },
        { QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(level.toVariant().toInt(), self) },
        { QStringLiteral("charmLevel"), charm },
        { QStringLiteral("charmLevelTooltip"), RCharmLevel::toolTipText(charm.toVariant().toInt(), self) } };
}

} // namespace

// ---------------------------------------------------------------- sending

void RLivePanel::sltSendGroupMsg_Judge()
{
    // Gate for public chat that sends nothing itself. The checks run in order (mute, phone
    // binding, system switch), the first that fails tells the user why, and the signal is emitted
    // only when all have passed.
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (users->hasPublicMuteMsg()) {
        RLiveMgr::showToast(users->getPublicMuteMsg());
        return;
    }
    if (rPhoneBinding::isRequired(E_SysConfig_PublicChatNoPhone)) {
        rPhoneBinding::show();
        return;
    }
    // Only the exact text "0" closes public chat. A missing or empty setting leaves it open.
    if (systemValue(E_SysConfig_PublicChatOpen) == QLatin1String("0")) {
        RLiveMgr::showToast(QStringLiteral("系统维护中，请稍后"));
        return;
    }
    emit sigSendGroupMsg();
}

// Private counterpart of the public gate, with its own mute message and its own phone binding
// setting. It does not look at the switch that closes public chat.
void RLivePanel::sltSendPrivateGroupMsg_Judge()
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (users->hasMuteMsg()) {
        RLiveMgr::showToast(users->getMuteMsg());
        return;
    }
    if (rPhoneBinding::isRequired(E_SysConfig_PrivateChatNoPhone)) {
        rPhoneBinding::show();
        return;
    }
    emit sigSendGroupMsg_Private();
}

// Sends what is in the edit as a public message. Locked rooms, blank text and the rate limit each
// stop it before the edit is cleared, so the user keeps what was typed, except that a blank
// message drops the pending mentions.
void RLivePanel::sltSendGroupMsg()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (!mgr->m_bLiving) {
        return;
    }
    // The lock holds only in live mode 2, and a user whose login role is 1 may still talk.
    if (mgr->m_speakSwitch && mgr->m_loginRole != 1 && mgr->m_liveMode == 2) {
        MyMessageBox::showMessage(
            this, QStringLiteral("提示"), QStringLiteral("当前公屏已锁定，无法公聊"), false, QString());
        return;
    }
    RChatList* chat = ui.widget_liveRoomChat;
    RAtChatList* atList = chat->getPublicAtChatList();
    // This copy serves the blank test alone. All whitespace is stripped from it, while the text
    // that gets sent comes from the mention list below with its spaces kept.
    QString typed = chat->getSendTextEdit()->toPlainText();
    if (typed.remove(QRegularExpression(QStringLiteral("\\s"))).isEmpty()) {
        atList->clearAll();
        RLiveMgr::showToast(QStringLiteral("发送内容不能为空"));
        return;
    }
    QString text;
    QString unused;
    QStringList atIds;
    QStringList atNames;
    QStringList other;
    atList->getAtUsers(text, unused, atIds, atNames, other);
    // An accepted message is recorded as the last one here, before any request goes out. It counts
    // against the limit even if the later steps fail.
    if (checkSendLimit(text)) {
        RLiveMgr::showToast(QStringLiteral("说话太快啦~"));
        return;
    }
    if (RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_RaveStep).configValue.toInt() != 1) {
        sendPublicText(text, atIds, atNames);
        return;
    }
    // The reply may come after the panel is gone, so the handler holds a guarded pointer and gives
    // up when it is null.
    QPointer<RLivePanel> self(this);
    ActivityCmd_getRaveInfo()
        .then([self, text, atIds, atNames](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                emit rSignalsMgr::getInstance()->sigLiveToast(response.text);
                return;
            }
            if (!response.message) {
                emit rSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("getRaveInfo返回为空"));
                return;
            }
            QString data;
            response.message->getString(QStringLiteral("data"), data, QString());
            // The server may return a replacement text, and an empty one means the typed text is
            // sent as it is. The limit remembers the typed text, so repeating a message is noticed
            // even when the replacements differ.
            self->sendPublicText(data.isEmpty() ? text : data, atIds, atNames);
        })
        .fail([] { qInfo() << "RLivePanel::sltSendGroupMsg getRaveInfo fail"; });
}

// Last step of a public send, reached directly or after the getRaveInfo reply. It does not check
// the limit again, so callers must have passed checkSendLimit first.
void RLivePanel::sendPublicText(const QString& text, const QStringList& atIds, const QStringList& atNames)
{
    RChatList* chat = ui.widget_liveRoomChat;
    QTextEdit* edit = chat->getSendTextEdit();
    edit->clear();
    edit->document()->clear();
    // The button stays off until the promise settles, which prevents a second send in the
    // meantime. The timeout guarantees that it settles even if no answer comes.
    chat->getPublicSendButton()->setEnabled(false);
    QPointer<RLivePanel> self(this);
    RLiveMgr::getInstance()
        ->sendRoomChatMsg(text, atIds, atNames)
        .timeout(s_publicSendTimeoutMs)
        .finally([self] {
            // This runs on success, failure and timeout alike. The mentions are cleared here and
            // not together with the edit above.
            if (!self) {
                return;
            }
            RChatList* chat = self->ui.widget_liveRoomChat;
            chat->getPublicAtChatList()->clearAll();
            chat->getPublicSendButton()->setEnabled(true);
        })
        .fail([] {}); // the live manager reports its own failures
}

// Returns true when the message must be refused. The setting holds four numbers split by
// semicolons: highest fun level that is limited, nobility level from which the limit ends, wait
// for a repeated text, wait for a different text. With "10;2;5000;1000", a user of fun level 10
// and nobility 1 waits 5 seconds to repeat a text and 1 second for a new one.
bool RLivePanel::checkSendLimit(const QString& text)
{
    int limits[4] = { 0, 0, 0, 0 };
    const QStringList parts = RPublicConfigMgr::getInstance()
                                  ->getInfoByDefine(EPublicConfit_ChatSendLimits)
                                  .configValue.split(QLatin1Char(';'));
    // With fewer than four parts all limits stay 0. An elapsed time of 0 or more is never below 0,
    // so nothing is refused.
    if (parts.size() >= 4) {
        for (int i = 0; i < 4; ++i) {
            limits[i] = parts.at(i).toInt();
        }
    }
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    if (!me) {
        qInfo() << "登陆用户信息异常(公聊限制)";
    }
    const QDateTime now = s_chatClock();
    // The first message of the process has no earlier time to compare with and passes. So does a
    // message sent while the user's own data is not loaded.
    if (s_lastPublicTime.isValid() && me && me->m_nFunLevel <= limits[0] && me->m_nNobilityLevel < limits[1]) {
        const qint64 elapsed = s_lastPublicTime.msecsTo(now);
        // The clock was set back since the last message. The message passes and the new time is
        // stored below, so the limit works again from the next one on.
        if (elapsed < 0) {
            qInfo() << "时间相差异常(公聊限制)";
        } else if (elapsed < (text == s_lastPublicText ? limits[2] : limits[3])) {
            return true;
        }
    }
    // Reached only by accepted messages. Impatient clicks during the wait therefore do not
    // lengthen it.
    s_lastPublicText = text;
    s_lastPublicTime = now;
    return false;
}

// Sends the edit's content to the user chosen in the talk-to box. The text goes through the word
// filter first, and its result decides whether the message is delivered or only shown to the
// sender.
void RLivePanel::sltSendGroupMsg_Private()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (!mgr->m_bLiving) {
        return;
    }
    RChatList* chat = ui.widget_liveRoomChat;
    const QString targetId = chat->getTalkToCombo()->currentData().toString();
    // A chosen id is not enough: the user must also be known to the user manager.
    if (targetId.isEmpty() || !rUserInfoManager::getInstance()->getUserInfo(targetId)) {
        MyMessageBox::showMessage(this, QStringLiteral("提示"), QStringLiteral("发送目标不能为空"), false, QString());
        return;
    }
    QTextEdit* edit = chat->getSendTextEdit();
    // Shared ownership keeps the parsed message alive for the asynchronous handlers below, which
    // rewrite its text and turn it into JSON after this method has returned.
    QSharedPointer<rrMessageParser> message(new rrMessageParser(nullptr));
    fillFromDocument(*message, edit->document());
    if (message->isEmpty()) {
        RLiveMgr::showToast(QStringLiteral("发送内容不能为空"));
        return;
    }
    // The text must be taken and the message filled before the edit is cleared, since nothing else
    // holds what was typed.
    const QString text = message->getText().trimmed();
    edit->clear();
    edit->document()->clear();
    chat->getPrivateSendButton()->setEnabled(false);

    QPointer<RLivePanel> self(this);
    mgr->filterSensitiveWord(text, config("userId"), targetId, kPrivateSensitiveType, kPrivateSourceType)
        .then([self, message, text, targetId](const QString& filtered) {
            RLiveMgr* mgr = RLiveMgr::getInstance();
            // The filtered text has to be put in before the description and the JSON are built, so
            // that the record, the recipient and the sender's own page get the same wording.
            message->replaceText(filtered);
            const QString desc = message->toJsonObject().value(QStringLiteral("message_desc")).toString();
            // The record is uploaded before the message is sent, so it does not depend on the
            // delivery. The flag is true when the filter changed the text.
            mgr->uploadChatRecord(desc, kPrivateChatRecord, config("roomId"), false, targetId, text != filtered, 0);
            const QString json = message->toJsonString();
            // Returning the inner promise makes the chain wait for the delivery. The line appears
            // on the sender's page only after it succeeded, and a delivery error reaches the
            // handlers below.
            return mgr->sendPrivateMsg(targetId, json).then([self, targetId, json] {
                if (self) {
                    self->sltShowPrivateMsg(targetId, json, false);
                }
            });
        })
        .fail([self, message, text, targetId](const RRPromiseError& error) {
            // Other errors, among them a failed delivery, end here without a line on the page or a
            // second record.
            if (error.getCode() != RLiveMgr::kFilterMasked) {
                return;
            }
            // Only the sender sees the masked line; the record keeps what was typed.
            message->replaceText(error.getText());
            if (self) {
                self->sltShowPrivateMsg(targetId, message->toJsonString(), false);
            }
            RLiveMgr::getInstance()->uploadChatRecord(
                text, kPrivateChatRecord, config("roomId"), false, targetId, false, 1);
        })
        .finally([self] {
            // Runs after success, masking and failure alike, so the button cannot stay disabled.
            // The handler after it absorbs errors of other types that the typed one did not take.
            if (self) {
                self->ui.widget_liveRoomChat->getPrivateSendButton()->setEnabled(true);
            }
        })
        .fail([] {});
}

namespace {

// "thirdIconurl" on the image server: a full address loses its scheme and host.
QString logoUrlOf(const QString& icon)
{
    const QString server = config("ImageResServer");
    if (icon.startsWith(QLatin1String("http"))) {
        const int slash = icon.indexOf(QLatin1Char('/'), 8);
        return server + (slash < 0 ? QString() : icon.mid(slash + 1));
    }
    return server + icon;
}

using peltra::withImageServer;

// Builds the medal list and may also change the item: a stamp icon is added as a medal and blanks
// the item's stamp name. The stamp icon is looked at only if the data has a medal list array.
QJsonArray medalListOf(const QJsonObject& data, QJsonObject& item)
{
    QJsonArray medals;
    const QJsonValue list = data.value(QStringLiteral("activityMedalIdList"));
    if (!list.isArray()) {
        return medals;
    }
    for (const QJsonValue& value : list.toArray()) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject medal = value.toObject();
        QJsonObject entry;
        // Inserting an undefined value into a QJsonObject leaves the key out, so fields that the
        // medal lacks do not appear in the entry at all.
        for (const char* key : { "id", "type", "showUserId", "size" }) {
            entry.insert(QLatin1String(key), medal.value(QLatin1String(key)));
        }
        // The id may be a number or a string in the JSON, and the variant turns either into the
        // text that the medal manager takes.
        entry.insert(QStringLiteral("url"),
            RMedalMgr::getInstance()->getMedalImageUrlById(medal.value(QStringLiteral("id")).toVariant().toString()));
        medals.append(entry);
    }
    const QString stampIcon = data.value(QStringLiteral("stampIcon")).toString();
    if (!stampIcon.isEmpty()) {
        // The icon replaces the written stamp name. This works only because the caller inserted
        // stampName before it asked for the medals.
        item.insert(QStringLiteral("stampName"), QString());
        medals.append(QJsonObject { { QStringLiteral("id"), 0 }, { QStringLiteral("type"), 4 },
            { QStringLiteral("showUserId"), QString() }, { QStringLiteral("size"), 60 },
            { QStringLiteral("url"), config("ImageResServer") + stampIcon } });
    }
    return medals;
}

// One public-chat item of a room message's custom item.
QJsonObject publicChatItem(const RImMsg& message, const QJsonObject& data, const QString& description, bool cloak)
{
    const QString myId = config("userId");
    const bool self = message.senderId == myId;
    // Short access to a field of the payload. A missing field comes back undefined, and inserting
    // that creates no key, so the page sees such a field as absent and not as null.
    auto copy = [&data](const char* key) { return data.value(QLatin1String(key)); };
    QJsonObject item;
    item.insert(QStringLiteral("type"), 10);
    item.insert(QStringLiteral("isError"), message.sendStatus != 2);
    item.insert(QStringLiteral("userId"), message.senderId);
    QString userName = copy("userName").toVariant().toString();
    // The user name is preferred and the author is the fallback when it is missing or empty.
    if (userName.isEmpty()) {
        userName = copy("author").toVariant().toString();
    }
    item.insert(QStringLiteral("userName"), userName);
    // The payload states whether the sender was cloaked, and that wins when present. The cloak
    // flag from the locally known user is used only if the payload lacks the field.
    item.insert(QStringLiteral("cloak"),
        data.contains(QStringLiteral("isWarriorCloak")) ? copy("isWarriorCloak").toBool() : cloak);
    item.insert(QStringLiteral("logoUrl"), logoUrlOf(copy("thirdIconurl").toString()));
    if (copy("headStamp").isString() && !copy("headStamp").toString().isEmpty()) {
        item.insert(QStringLiteral("headStampUrl"), copy("headStamp"));
    }
    item.insert(QStringLiteral("headFrameUrl"),
        RImageFrameInfoListMgr::getInstance()->getFrameUrlById(copy("headFrameId").toString().toInt()));
    item.insert(QStringLiteral("jobId"), copy("jobId"));
    item.insert(QStringLiteral("sex"), copy("sex"));
    item.insert(QStringLiteral("nobleLevel"), copy("nobleId"));
    item.insert(QStringLiteral("funLevel"), copy("level"));
    item.insert(QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(copy("level").toVariant().toInt(), self));
    item.insert(QStringLiteral("achieveLevel"), copy("achievelevel"));
    item.insert(QStringLiteral("charmLevel"), copy("charmLevel"));
    item.insert(
        QStringLiteral("charmLevelTooltip"), RCharmLevel::toolTipText(copy("charmLevel").toVariant().toInt(), self));
    item.insert(QStringLiteral("fansGuardName"), copy("fansClubName"));
    item.insert(QStringLiteral("fansGuardLevel"), copy("buyFansMaxDay"));
    if (copy("cuteType").isString()) {
        const QString cute = RLiveMgr::getCuteNumberIcon(copy("cuteType").toString());
        if (!cute.isEmpty()) {
            item.insert(QStringLiteral("cuteType"), cute);
        }
    }
    item.insert(QStringLiteral("isTyrant"), copy("isTyrant"));
    // Only a positive number counts as VIP. A string such as "1" or a boolean gives false.
    item.insert(QStringLiteral("isVip"), copy("isVip").isDouble() && copy("isVip").toInt() > 0);
    item.insert(QStringLiteral("vipType"), copy("vipType").toInt(0));
    item.insert(QStringLiteral("isUnion"), RLiveMgr::getInstance()->m_liveMode == 2);
    // A bubble picture is looked up only for an id sent as a string with a value above 0.
    // Otherwise the address is empty, while the id itself is still passed on.
    const QJsonValue bubble = copy("chatBubbleId");
    item.insert(QStringLiteral("bubbleUrl"),
        bubble.isString() && bubble.toString().toInt() > 0
            ? RBubbleConfigMgr::getInstance()->getImageUrlById(bubble.toString())
            : QString());
    item.insert(QStringLiteral("bubbleId"), bubble);
    item.insert(QStringLiteral("stampName"), copy("stampName"));
    // Must stay after the stampName insert above, because medalListOf may overwrite that key with
    // an empty text.
    item.insert(QStringLiteral("medalList"), medalListOf(data, item));
    for (const char* key : { "vipIDColor", "vipIDGradientColors" }) {
        item.insert(QLatin1String(key), copy(key));
    }
    item.insert(QStringLiteral("cuteId"), copy("cuteNumber"));
    for (const char* key : { "vipIDBg", "vipIDBgWidth", "hasOutShowCard", "vipIDBgFontColor" }) {
        item.insert(QLatin1String(key), copy(key));
    }

    // Mentions: red names for the sender's own message, or for the signed-in
    // user mentioned by someone else.
    bool isAt = false;
    // Escaping comes before the mentions are marked. The other way round, the markup added for the
    // names would be escaped as well and shown as text.
    const QString text
        = RAddHunderdMsg::markMentions(description.toHtmlEscaped(), copy("extAt").toObject(), self, myId, &isAt);
    item.insert(QStringLiteral("isAt"), isAt);
    item.insert(QStringLiteral("text"), text);
    item.insert(QStringLiteral("timeStamp"), serverClockText());
    item.insert(QStringLiteral("annualIcoBG"), copy("levelMedalIcon"));
    item.insert(QStringLiteral("annualIcoSize"), copy("levelMedalSize"));
    item.insert(QStringLiteral("annualIcoLevel"), copy("userLevel"));
    item.insert(QStringLiteral("renderMedal"), copy("renderMedal"));
    // The medal details go out only from renderMedal 2 upwards. Below that the page gets just the
    // number.
    if (copy("renderMedal").toVariant().toInt() >= 2) {
        for (const char* key : { "medalLevel", "medalName", "medalIcon", "medalBg", "isCustomMedal" }) {
            item.insert(QLatin1String(key), copy(key));
        }
        if (copy("isCustomMedal").toBool()) {
            item.insert(
                QStringLiteral("customMedalIcon"), withImageServer(copy("customMedalIcon").toVariant().toString()));
            const int level = copy("medalLevel").toVariant().toString().toInt();
            const QString digit = config("ImageResServer") + QStringLiteral("rn/images/wrh/cjtx/sz_%1@3x.png");
            // The level is drawn from digit pictures, tens in shiPic and ones in gePic. Level 37
            // gives the pictures 3 and 7, and level 7 gives gePic alone.
            if (level >= 10) {
                item.insert(QStringLiteral("shiPic"), digit.arg(level / 10));
                item.insert(QStringLiteral("gePic"), digit.arg(level - (level / 10) * 10));
            } else {
                item.insert(QStringLiteral("gePic"), digit.arg(level));
            }
        }
    }
    if (data.contains(QStringLiteral("RoomFloatNotifyBroadcast")) && !copy("RoomFloatNotifyBroadcast").isNull()) {
        item.insert(QStringLiteral("RoomFloatNotifyBroadcast"), copy("RoomFloatNotifyBroadcast"));
    }
    return item;
}

} // namespace

// Turns each custom element of a room message into one item of the public chat page. Messages of
// other conversations are ignored, as are messages without elements.
void RLivePanel::sltNewLiveRoomMsg(QSharedPointer<RImMsg> message)
{
    if (!message) {
        return;
    }
    qInfo().noquote() << "房间公聊" << message->convId << message->senderId << message->imMsgToBriefMsg();
    if (message->convId != config("roomId") || message->getMsgList().isEmpty()) {
        return;
    }
    // A message that was not sent is still shown below, with isError set. This code additionally
    // tells the user about the mute.
    if (message->sendStatus != 2 && message->errCode == 10017) {
        emit rSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("您已被禁言"));
    }
    // The sender may be unknown here, in which case the fallback cloak flag is false.
    const QSharedPointer<rUserInfo> sender = rUserInfoManager::getInstance()->getUserInfo(message->senderId);
    const bool cloak = sender && sender->m_cloak;
    for (RMsgItem* entry : message->getMsgList()) {
        auto* custom = qobject_cast<RCustomItem*>(entry);
        if (!custom) {
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(custom->payload.toUtf8());
        if (!document.isObject()) {
            // A payload that is not a JSON object costs only this element, and the remaining ones
            // are still shown.
            qInfo().noquote() << "公聊数据错误" << custom->payload;
            continue;
        }
        sendToChatWeb(publicChatItem(*message, document.object(), custom->displayText, cloak));
    }
    // The chat list is told about new public chat only when somebody else wrote it.
    if (message->senderId != config("userId")) {
        ui.widget_liveRoomChat->sltHasPublicChat();
    }
}

// Shows one private line. For a line the user sent, bReceive is false and senderId carries the
// other person's id, so name, picture and levels of the item are those of the chat partner in both
// directions.
void RLivePanel::sltShowPrivateMsg(QString senderId, QString message, bool bReceive)
{
    rrMessageParser parser(nullptr);
    parser.parseJson(message);
    QString text;
    for (const QSharedPointer<rrElem>& elem : parser.elemList()) {
        if (auto* textElem = qobject_cast<rrTextElem*>(elem.data())) {
            // Decoding must come before escaping. A "%3C" turns into a less-than sign only when
            // decoded, and escaping first would let it through unescaped.
            text += outsidetext::escaped(urlDecode(textElem->text));
        } else if (auto* face = qobject_cast<rrFaceElem*>(elem.data())) {
            text += faceNameTable().value(face->index);
        }
    }
    QJsonObject item { { QStringLiteral("type"), 11 }, { QStringLiteral("userId"), senderId } };
    const QSharedPointer<rUserInfo> sender = rUserInfoManager::getInstance()->getUserInfo(senderId);
    // For a user who is not known the item carries only id, text, time and direction, without
    // name, picture or levels.
    if (sender) {
        const bool self = isSignedIn(senderId);
        item.insert(QStringLiteral("cloak"), sender->m_cloak);
        item.insert(
            QStringLiteral("userName"), sender->m_cloak ? QStringLiteral("身披勇士斗篷的用户") : sender->getNickName());
        const QString icon = sender->m_strThirdIconUrl;
        item.insert(
            QStringLiteral("logoUrl"), icon.startsWith(QLatin1String("http")) ? icon : config("ImageResServer") + icon);
        item.insert(QStringLiteral("headFrameUrl"),
            RImageFrameInfoListMgr::getInstance()->getFrameUrlById(sender->m_strImageFrame.toInt()));
        item.insert(QStringLiteral("nobleLevel"), sender->m_nNobilityLevel);
        item.insert(QStringLiteral("funLevel"), sender->m_nFunLevel);
        item.insert(QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(sender->m_nFunLevel, self));
    }
    item.insert(QStringLiteral("text"), text);
    item.insert(QStringLiteral("timeStamp"), serverClockText());
    item.insert(QStringLiteral("isSelf"), !bReceive);
    sendToPrivateChatWeb(item);
    // Own lines do not trigger the hint for new private chat.
    if (bReceive) {
        ui.widget_liveRoomChat->sltHasPrivateChat();
    }
}

void RLivePanel::sltToSendFriText(QString userId)
{
    static const QStringList greetings { QStringLiteral("谢谢你这么好看还加我为好友"),
        QStringLiteral("很嗨森可以做你的好友"), QStringLiteral("哎哟,我是你的好友啦") };
    // The 3 must match the number of greetings above: a larger value would index past the list, a
    // smaller one would leave greetings unused.
    RLiveMgr::getInstance()->sendFriendTextMsg(userId, greetings.at(std::rand() % 3));
}

void RLivePanel::updataRemarkName(QString userId, QString newName)
{
    const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(userId);
    // The signal goes out only when the name really changes, so listeners are not woken for
    // nothing. The box is repainted in either case.
    if (info && info->m_strRemarkName != newName) {
        info->m_strRemarkName = newName;
        emit info->dataChanged(DataUpdateProfile);
    }
    ui.widget_liveRoomChat->getTalkToCombo()->update();
}

// ---------------------------------------------------------------- chat pages

// The chat list has no pages when no page maker was installed at start.
void RLivePanel::sendToChatWeb(const QJsonObject& item)
{
    if (rWebLobby* page = ui.widget_liveRoomChat->getPublicChatWeb()) {
        page->sendToWeb(compact(item));
    }
}

void RLivePanel::sendToPrivateChatWeb(const QJsonObject& item)
{
    if (rWebLobby* page = ui.widget_liveRoomChat->getPrivateChatWeb()) {
        page->sendToWeb(compact(item));
    }
}

void RLivePanel::sendToGiftChatWeb(const QJsonObject& item)
{
    ui.web_public->sendToWeb(compact(item));
}

// Routes finished items by type: 2, 23 and 24 go to the gift-message page, 10 goes to public chat.
// Any other type is dropped, so a new one has to be added here to become visible.
void RLivePanel::sltAddHundredMsg(QJsonObject jsonObj)
{
    const int type = jsonObj.value(QStringLiteral("type")).toInt(0);
    if (type == 2 || type == 23 || type == 24) {
        sendToGiftChatWeb(jsonObj);
    } else if (type == 10) {
        sendToChatWeb(jsonObj);
    }
}

void RLivePanel::sltHeadStampPublic(stHeadStampBroadcast info)
{
    // Other stamp types produce no line on the page.
    if (info.stampType != 1 && info.stampType != 2 && info.stampType != 4) {
        return;
    }
    // The signed-in user is addressed as "you" on whichever side of the stamp they are, giver or
    // receiver.
    const QString you = QStringLiteral("你");
    const QJsonObject from { { QStringLiteral("userId"), info.senderId },
        { QStringLiteral("nickName"), isSignedIn(info.senderId) ? you : info.senderName } };
    const QJsonObject to { { QStringLiteral("userId"), info.beStampUserId },
        { QStringLiteral("nickName"), isSignedIn(info.beStampUserId) ? you : info.beStampUserName } };
    sendToGiftChatWeb(QJsonObject { { QStringLiteral("type"), 15 }, { QStringLiteral("fromInfo"), from },
        { QStringLiteral("toInfo"), to }, { QStringLiteral("stampName"), info.stampName },
        { QStringLiteral("stampType"), info.stampType }, { QStringLiteral("validTime"), info.validTime },
        { QStringLiteral("headStampName"), info.headStampName } });
}

// ---------------------------------------------------------------- pranks

void RLivePanel::sltPrankGiftInvalidTip(QString userName, int count)
{
    sendToChatWeb(QJsonObject {
        { QStringLiteral("type"), 40 }, { QStringLiteral("count"), count }, { QStringLiteral("userName"), userName } });
}

void RLivePanel::sltSelectedPrankItem(QJsonObject json, QString content)
{
    if (json.isEmpty()) {
        return;
    }
    const QString userId = json.value(QStringLiteral("userId")).toString();
    QJsonObject item
        = prankUserItem(24, userId, json.value(QStringLiteral("userName")).toString(), json, isSignedIn(userId));
    item.insert(QStringLiteral("content"), content);
    sendToGiftChatWeb(item);
}

void RLivePanel::sltSendOrRecvPrankMenu(QJsonObject json)
{
    if (json.isEmpty()) {
        return;
    }
    const bool self = isSignedIn(json.value(QStringLiteral("userId")).toString());
    sendToGiftChatWeb(prankUserItem(23, json.value(QStringLiteral("anchorId")).toString(),
        json.value(QStringLiteral("userName")).toString(), json, self));
}

// Opens the editor for someone who may edit the prank list and the menu for a viewer. In live mode
// 0 it does nothing.
void RLivePanel::sltPrankPanelPushButton()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_liveMode == 0) {
        return;
    }
    const QString myId = config("userId");
    bool anchor = false;
    // Someone who is in the room as a visitor is never treated as anchor. Otherwise mode 1 is
    // enough, while mode 2 requires being the mic admin, one of the live anchors or the room
    // anchor.
    if (!mgr->m_isInRoom) {
        anchor = mgr->m_liveMode == 1
            || (mgr->m_liveMode == 2
                && (myId == mgr->m_micAdminId || mgr->m_liveAnchorIds.contains(myId) || myId == mgr->m_roomAnchorId));
    }
    if (anchor) {
        QString target = myId;
        bool forHost = false;
        // The mic admin edits the room anchor's list and not their own, and the editor is told so.
        // Everybody else edits the list under their own id.
        if (mgr->m_liveMode == 2 && myId == mgr->m_micAdminId) {
            target = mgr->m_roomAnchorId;
            forHost = true;
        }
        // The editor opens without waiting for the list, and a failed request does not keep it
        // closed.
        mgr->getPrankList(target, 0).fail([] {});
        m_newPrank.showEditor(forHost);
        peltra::present(&m_newPrank);
        return;
    }
    const QString anchorId = mgr->getLiveAnchorId();
    QPointer<RLivePanel> self(this);
    // Unlike the editor, the menu is built only after the list request has succeeded. On failure
    // nothing opens.
    mgr->getPrankList(anchorId, 1)
        .then([self, anchorId] {
            if (self) {
                self->openViewerPrankMenu(anchorId);
            }
        })
        .fail([] {});
}

void RLivePanel::sltPrankMenuOpen(QString userId)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // In mode 2 the pranks belong to the room anchor, so the user that was clicked is ignored
    // there.
    const QString id = mgr->m_liveMode == 2 ? mgr->m_roomAnchorId : userId;
    QPointer<RLivePanel> self(this);
    mgr->getPrankList(id, 1)
        .then([self, id] {
            if (self) {
                self->openViewerPrankMenu(id);
            }
        })
        .fail([] {});
}

void RLivePanel::openViewerPrankMenu(const QString& anchorId)
{
    // Each opening builds a new menu that replaces the former one, so no items of another anchor
    // are left over.
    m_prankMenu.reset(new RNewPrankMenuWidget(nullptr));
    m_prankMenu->loadPrankItems(anchorId);
    peltra::present(m_prankMenu.data());
}

// ---------------------------------------------------------------- smaller features

void RLivePanel::sltShowGuardsPay(int index, QString userId)
{
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    // Centres the window on the screen. The screen's own origin is added for screens that do not
    // start at 0: with x 1920, width 1920 and a window 600 wide, the left edge is 1920 + 660 =
    // 2580.
    m_guardsSuggest.move(screen.x + (screen.width - m_guardsSuggest.width()) / 2,
        screen.y + (screen.height - m_guardsSuggest.height()) / 2);
    // An empty user id selects the variant without a user. The result decides only whether the
    // window is shown; the duration is selected either way.
    const bool open = userId.isEmpty() ? m_guardsSuggest.setOpenInfo() : m_guardsSuggest.setOpenInfo(userId);
    m_guardsSuggest.selectDuration(index);
    if (open) {
        peltra::present(&m_guardsSuggest);
    }
}

// Queues the box, then either asks for fresh box data or plays at once from the data at hand.
// After a refresh, sltGiftBoxInfoUpdate is the method that plays the queue.
void RLivePanel::tryAddGiftBoxAnimation(QString giftBoxId)
{
    m_giftBoxQueue.append(giftBoxId);
    if (rGiftManager::getInstance()->isSendIntervalPassed()) {
        rGiftManager::getInstance()->updateGiftBoxs();
    } else {
        // Plays the oldest waiting box, which is the one just added only if the queue was empty
        // before.
        addGiftBoxAnimation(m_giftBoxQueue.first());
    }
}

// Adds the animations of the gifts in one box to the top flash manager and takes the id off the
// queue. The id is passed by value, so it stays valid when its queue entry is removed.
void RLivePanel::addGiftBoxAnimation(QString giftBoxId)
{
    const QVector<GiftBoxInfo>& boxes = rGiftManager::getInstance()->getGiftBoxInfos();
    const auto box = std::find_if(
        boxes.cbegin(), boxes.cend(), [&giftBoxId](const GiftBoxInfo& info) { return info.giftId == giftBoxId; });
    if (box != boxes.cend() && m_topFlashManager) {
        RGiftListMgr* gifts = RGiftListMgr::getInstance();
        for (const GiftBaseInfo& gift : box->giftBoxGiftInfos) {
            const RGiftInfo info = gifts->getGiftInfoById(gift.giftId);
            // Gifts of other kinds in the box are skipped without an animation.
            if (info.giftKind != 1 && info.giftKind != 5) {
                continue;
            }
            FlashQueueItem item;
            item.url = gifts->getGiftAnimationUrlById(gift.giftId);
            item.filePath = gifts->getGiftAnimationPathById(gift.giftId);
            item.name = gifts->getGiftAnimationNameById(gift.giftId);
            item.scale = static_cast<float>(info.scale);
            // A full-screen animation ignores the scale configured for the gift.
            if (info.fullScreen) {
                item.displayArea = 1;
                item.scale = 1.0f;
            }
            m_topFlashManager->addFlash(item);
        }
    }
    // Done even if the box is unknown or there is no flash manager. Otherwise the id would remain
    // at the front and be tried again on each later call.
    m_giftBoxQueue.removeOne(giftBoxId);
}

void RLivePanel::sltGiftBoxInfoUpdate()
{
    // Each id waiting for fresh boxes is played once.
    const QList<QString> pending = m_giftBoxQueue;
    // The loop runs over a copy because addGiftBoxAnimation removes entries from the queue itself.
    // If a box was queued twice, the copy has two entries and each call removes one.
    for (const QString& id : pending) {
        addGiftBoxAnimation(id);
    }
}

void RLivePanel::openSendBonusWidget()
{
    // An earlier widget is replaced. This method prepares the skin and requests the configuration,
    // but does not show the widget itself.
    m_sendBonusWidget.reset(new rSendBonusWidget(nullptr));
    m_sendBonusWidget->initSkin();
    m_sendBonusWidget->requestConfig();
}

void RLivePanel::sltStartTalentTimer(QString nickName, int nickTime)
{
    if (m_talentBroadcast) {
        m_talentBroadcast->startBroadcast(nickName, nickTime);
    }
}

void RLivePanel::sltPlayActivityAnimation(QString fileName)
{
    if (!m_midFlashManager) {
        return;
    }
    // Uses the middle flash manager and the "pc/flash" folder, whereas sltActivityAnimationStart
    // uses the top one and another folder.
    m_midFlashManager->addFlash(activityAnimationItem(QStringLiteral("pc/flash"), fileName));
}

void RLivePanel::sltActivityAnimationStart(QString fileName, bool isPc)
{
    if (!m_topFlashManager) {
        return;
    }
    FlashQueueItem item = activityAnimationItem(QStringLiteral("app/logo/flash"), fileName);
    // Area 1 is the value that full-screen gift animations get too.
    item.displayArea = isPc ? 1 : 0;
    m_topFlashManager->addFlash(item);
}

// ---------------------------------------------------------------- option panels

void RLivePanel::sltOpenAnchorOptionPanel()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    QPointer<RLivePanel> self(this);
    // First asks whether the user may go live, then loads the room's name and logo, and only then
    // opens the options. The steps are chained because the last one reads the name and logo
    // address from the manager.
    LiveRoomCmd_canOpenLive(mgr->getVideoParamLevel(false, false))
        .then([mgr](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                // Throwing turns a refusal into a rejected promise. The following steps are
                // skipped and the typed handler below shows the text.
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            qInfo() << "开播权限成功";
            return mgr->getNameAndLogo();
        })
        .then([self, mgr] {
            if (!self) {
                return;
            }
            self->m_openLiveOptions.initLocation();
            if (self->m_liveTitleEdit) {
                self->m_liveTitleEdit->setText(mgr->m_roomName);
            }
            // This promise is not returned, so the outer chain does not wait for the picture. A
            // slow or failed download neither delays the title nor brings up the error box.
            RHttpComm::getInstance()->get(QUrl(mgr->m_roomLogoUrl)).then([self](const QByteArray& bytes) {
                if (!self || bytes.isEmpty() || !self->m_liveLogoLabel) {
                    return;
                }
                QPixmap cover;
                // Bytes that are not a readable picture leave the label as it was. A valid one is
                // stretched to 80 by 80 without keeping its proportions.
                if (cover.loadFromData(bytes)) {
                    self->m_liveLogoLabel->setPixmap(
                        cover.scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                }
            });
        })
        .fail([self](const RRPromiseError& error) {
            // Handles errors that carry a text. If the panel is already gone, the guarded pointer
            // is null and the box has no parent. Errors of other types fall through to the generic
            // message below.
            qInfo() << error.getText() << error.getCode();
            MyMessageBox::showMessage(self, QStringLiteral("提示"), error.getText(), false, QString());
        })
        .fail([] {
            MyMessageBox::showMessage(
                nullptr, QStringLiteral("提示"), QStringLiteral("个人开播失败"), false, QString());
        });
}

void RLivePanel::sltOpenHosterOptionPanel()
{
    QPointer<RLivePanel> self(this);
    // The panel is shown only after the union rooms have been loaded. A failure shows the error's
    // own text, or a fixed one if it is of another type.
    RLiveMgr::getInstance()
        ->getCompereUnionRoomInfos()
        .then([self] {
            if (self) {
                self->m_hosterLivePanel.show();
            }
        })
        .fail([](const RRPromiseError& error) {
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), error.getText(), false, QString());
        })
        .fail([] {
            MyMessageBox::showMessage(
                nullptr, QStringLiteral("提示"), QStringLiteral("主持获取公会列表失败"), false, QString());
        });
}

// ---------------------------------------------------------------- forced exits

void RLivePanel::sltForceOffLine(QString text)
{
    // Ends the session and the whole application. The connections are torn down first, then the
    // reason is shown, then the program exits.
    qInfo() << "强制下线" << text;
    const QString roomId = config("roomId");
    if (!roomId.isEmpty()) {
        // The leave is sent before the message and socket connections are closed below. Its result
        // is not awaited, and an error does not stop the shutdown.
        RLiveMgr::getInstance()->sendRoomLeave(roomId).fail([] {});
    }
    closeCamera();
    rrARTCController::getInstance()->exitSDKRoom();
    RImMgr::getInstance()->logoutIM(false);
    RWsComm::getInstance()->destroy();
    MyMessageBox::showMessage(this, QStringLiteral("提示"), text, true, QString());
    exitApplication(0);
}

void RLivePanel::sltForceStopRoom(QString text)
{
    // The server stopped the room: it is left at once, whatever the state of
    // the leave button or a leave asked for before.
    const int liveMode = RLiveMgr::getInstance()->m_liveMode;
    // The mode picks the matching close method. In any other mode there is no room to close, but
    // the text is still shown.
    if (liveMode == 1) {
        qInfo() << "账号违规，强制退出独立直播间";
        sltCloseLive();
    } else if (liveMode == 2) {
        qInfo() << "账号违规，强制退出公会直播间";
        sltCloseUnionLive();
    }
    MyMessageBox::showMessage(this, QStringLiteral("提示"), text, false, QString());
}

void RLivePanel::sltRoomDisconnect()
{
    // Chooses by m_liveStatus, not by m_liveMode as sltForceStopRoom does. The message appears for
    // any status, after the room has been closed.
    const int liveStatus = RLiveMgr::getInstance()->m_liveStatus;
    if (liveStatus == 1) {
        sltCloseLive();
    } else if (liveStatus == 2) {
        sltCloseUnionLive();
    }
    MyMessageBox::showMessage(
        this, QStringLiteral("提示"), QStringLiteral("连接断开，已强制退出房间"), false, QString());
}
