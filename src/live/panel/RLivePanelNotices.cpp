// Activity notices and award notices, the gift notice with its own template,
// activity results, head frames, opening banners and the signed-in user's
// level broadcasts. Values that users chose (names, marker values) are
// escaped before they go into a notice's markup; colours are taken only in
// the "#" and hex-digit form.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "activity/AnnualItemInfo.h"
#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RAwardEffectMgr.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RScrollAnimation.h"
#include "rutility/RUrlCodec.h"
#include "service/images/RCachePath.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/BannerWindow.h"
#include "widgets/OutsideText.h"
#include "widgets/RFunLevelIcon.h"

#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

using livepanel::config;
using livepanel::flag;
using livepanel::number;
using livepanel::number64;
using livepanel::text;

namespace {

// Turns broadcast messages into markup for the chat and the scrolling banner, and into updates of
// user data. The notice handlers read the fields, fill a template's markers with escaped and
// coloured values, then choose the target by notifyScene: 1 and 3 go to the banner, 2 to the chat.
// Text has to be escaped before it is wrapped in tags, because the wrapping helpers insert it as
// it stands. The remaining handlers pass activity results to their window, store head frames and
// levels, and signal a change to the user object only when a value differs.
const QString kMarker = QStringLiteral("[]");
const QString kOnlyMe = QStringLiteral("[仅自己可见]");

// Text for HTML, attribute values in either quote included.
QString escaped(const QString& value)
{
    // toHtmlEscaped leaves the apostrophe alone, but the image tags here put their address in
    // single quotes, where it would end the attribute. It is replaced second, because in the other
    // order the & of &#39; would itself be escaped.
    QString out = value.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

// A name or a value from outside as one part of a notice's sentence.
QString part(const QString& value)
{
    // Isolation works on the raw text and escaping comes last, so the result can go straight into
    // highlight or coloured.
    return escaped(outsidetext::isolated(value));
}

bool isColour(const QString& colour)
{
    // Anchored at both ends, so nothing else can slip into the font tag with the colour. "#FFF"
    // and "#80FFFFFF" pass, "red" and an empty string do not.
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{3,8}$"));
    return pattern.match(colour).hasMatch();
}

QString highlight(const QString& value)
{
    // Expects markup that is already escaped; it adds the tag and changes nothing in the value.
    return QStringLiteral("<font color=#FCEE68>%1</font>").arg(value);
}

// A marker value in its colour; a colour in any other form than "#" and hex
// digits gives the highlight colour.
QString coloured(const QString& value, const QString& colour)
{
    if (!isColour(colour)) {
        return highlight(value);
    }
    // Both values go in with one call, which fills the places in a single pass. With two chained
    // calls, a "%2" or "%1" inside a value could be taken for a place.
    return QStringLiteral("<font color=%1>%2</font>").arg(colour, value);
}

QString effectBackground(const QString& imageName)
{
    return config("ImageResServer") + QStringLiteral("app/images/activity/effect/%1").arg(imageName);
}

QString chatBubble(const QString& imageName)
{
    return config("ImageResServer") + QStringLiteral("/app/images/nineImage/") + imageName
        + QStringLiteral("?imageMogr2/thumbnail/x47");
}

// Fills "[]" markers one after the other: each value goes into the next
// marker after the previous value, so a value that itself holds "[]" never
// takes a later value's place.
class MarkerFiller
{
public:
    explicit MarkerFiller(const QString& text)
        : m_text(text)
    { }
    // Looks from the current position on, so a "[]" inside a value filled earlier does not count
    // as an open marker.
    bool hasMarker() const { return m_text.indexOf(kMarker, m_pos) >= 0; }
    void fill(const QString& value)
    {
        // For "[]得[]" and the value "a[]", the text becomes "a[]得[]" and the position moves to 3,
        // past the value. The next search finds the marker at 4, not the one the value brought
        // along.
        const int at = m_text.indexOf(kMarker, m_pos);
        // More values than markers is normal input: the surplus is dropped. With fewer values, the
        // markers left over stay visible in the text.
        if (at < 0) {
            return;
        }
        m_text.replace(at, kMarker.size(), value);
        m_pos = at + value.size();
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
    int m_pos = 0;
};

// Every "[1]" to "[5]" of the template in one pass, so that a value holding
// such a token stays as it is.
QString fillNumbered(const QString& tmpl, const QStringList& values)
{
    static const QRegularExpression token(QStringLiteral("\\[([1-5])\\]"));
    QString out;
    int last = 0;
    auto it = token.globalMatch(tmpl);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int index = match.captured(1).toInt() - 1;
        // A token without a value is left in the text: last does not move, so the next copied
        // stretch includes it. With two values, "[1]送[3]" gives the first value followed by
        // "送[3]".
        if (index >= values.size()) {
            continue;
        }
        // Copies the text between the previous token and this one, then the value. Values go to
        // the output and are not searched again, and one token may appear several times.
        out += tmpl.midRef(last, match.capturedStart() - last);
        out += values.at(index);
        last = match.capturedEnd();
    }
    out += tmpl.midRef(last);
    return out;
}

} // namespace

// ---------------------------------------------------------------- activity and award notices

void RLivePanel::addScrollBanner(const ScrollBannerInfo& banner)
{
    // Without a scroll animation the banner is dropped, not kept for later.
    if (m_scrollAnimation) {
        m_scrollAnimation->addBanner(banner);
    }
}

void RLivePanel::sendActivityBubble(const QString& text, const QString& bubbleUrl, const RProtoMsgPtr& msg)
{
    insertSystemBubbleMsg(text, bubbleUrl, QString(), msg.data());
}

void RLivePanel::activityNotifyBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString userId = text(msg, "userId");
    const int notifyScene = number(msg, "notifyScene");
    const QString notifyText = text(msg, "notifyText");
    const QString androidBgImg = text(msg, "androidBgImg");
    // The Android background wins when it is set; bgImg is the fallback.
    const QString bgImage = androidBgImg.isEmpty() ? text(msg, "bgImg") : androidBgImg;
    const QString animation = text(msg, "animation");
    const QString activityId = text(msg, "activityId");
    const QStringList params = msg->getRepeatedString(QStringLiteral("params"));
    const QStringList colors = msg->getRepeatedString(QStringLiteral("colors"));
    const QString roomId = text(msg, "roomId");
    const QString templateId = text(msg, "templateId");
    const bool cloaked = flag(msg, "isWarriorCloak");
    QVector<ActivityNotifyParam> newParams;
    // newParams can hold images as well as text. If it has entries it replaces the plain params
    // below, and the two are not mixed.
    for (const RProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("newParams"))) {
        if (!entry) {
            continue;
        }
        newParams.append(ActivityNotifyParam {
            number(entry, "type"), text(entry, "value"), number(entry, "imgWidth"), number(entry, "imgHeight") });
    }

    // The whole sentence is escaped before any marker is filled. Brackets are not changed by
    // escaping, so the markers survive, while the tags added with the values stay real markup.
    const QString notice = escaped(notifyText);
    MarkerFiller chat(notice);
    // The wrapper holds no "[]" of its own, so chat and banner meet their markers in the same
    // order and can be filled side by side.
    MarkerFiller banner(newParams.isEmpty()
            ? QStringLiteral("<font style = 'font-size: 12px; color: #FFFFFF;'>%1</font>").arg(notice)
            : QStringLiteral("<span style = 'font-size: 12px; color: #FFFFFF;'>%1</span>").arg(notice));
    QStringList imageUrls;
    if (notice.contains(kMarker)) {
        const int count = newParams.isEmpty() ? params.size() : newParams.size();
        for (int i = 0; i < count; ++i) {
            if (newParams.isEmpty() || newParams.at(i).type == 1) {
                const QString value = newParams.isEmpty() ? params.at(i) : newParams.at(i).value;
                // colors.value gives an empty string past the end of the list, which leads to the
                // highlight colour. The index counts images too: with text, image, text, the
                // second text takes the third colour.
                const QString shown = coloured(part(value), colors.value(i));
                chat.fill(shown);
                banner.fill(shown);
                continue;
            }
            const ActivityNotifyParam& image = newParams.at(i);
            const QString url = config("ImageResServer") + image.value;
            // Collected for the banner, whose markup points to a temporary file path for the
            // image; the chat markup uses the address itself.
            imageUrls.append(url);
            // The address goes in last. Chained calls look at the text again each time, so percent
            // codes such as "%20" in an address placed earlier could be taken for a place.
            chat.fill(QStringLiteral("<img style='vertical-align: middle; width: %1px; height: %2px;' src='%3' />")
                          .arg(image.imgWidth)
                          .arg(image.imgHeight)
                          .arg(escaped(url)));
            banner.fill(QStringLiteral("<img style='vertical-align: middle;margin-top:-5px;' src='%3' width='%1' "
                                       "height='%2'/>")
                            .arg(image.imgWidth)
                            .arg(image.imgHeight)
                            .arg(escaped(rUserImageInfoManager::getInstance()->getTempImagePath(url))));
        }
    }
    QString chatText = chat.text();
    qInfo().noquote() << "活动广播："
                      << "activityId = " << activityId << "userId & actext = " << userId << chatText;

    // Scenes 1 and 3 scroll a banner and 2 writes to the chat. Any other scene is just logged.
    if (notifyScene == 1 || notifyScene == 3) {
        ScrollBannerInfo info;
        info.roomId = roomId;
        info.text = banner.text();
        info.flashName = animation;
        info.flashPath = RFlashConfigMgr::getInstance()->getFlashPath(animation);
        info.flashUrl = RFlashConfigMgr::getInstance()->getFlashUrl(animation);
        info.imageUrls = imageUrls;
        info.bgRect = QRect(1, 20, 350, 80);
        info.textRect = QRect(94, 51, 216, 20);
        info.bgImageUrl = effectBackground(bgImage);
        addScrollBanner(info);
    } else if (notifyScene == 2 && !chatText.isEmpty()) {
        // The note that only the user can see this is for the chat; the banner branch goes without
        // it.
        if (cloaked) {
            chatText.prepend(kOnlyMe);
        }
        chatText = QStringLiteral("<font style = 'font-size: 14px; color: #FFFFFF;'>%1</font>").arg(chatText);
        const QString bubbleUrl = chatBubble(bgImage);
        static const QStringList templates { QStringLiteral("94"), QStringLiteral("95"), QStringLiteral("96"),
            QStringLiteral("97") };
        // These templates are drawn by the chat page from separate fields, so the filled text is
        // not sent. The name and the time are the first two plain params, and a message with fewer
        // falls back to the ordinary bubble.
        if (templates.contains(templateId) && params.size() >= 2) {
            sendToChatWeb(QJsonObject { { QStringLiteral("type"), 20 }, { QStringLiteral("time"), params.at(1) },
                { QStringLiteral("bubbleUrl"), bubbleUrl }, { QStringLiteral("roomId"), roomId },
                { QStringLiteral("templateId"), templateId }, { QStringLiteral("nickName"), params.at(0) },
                { QStringLiteral("inRoom"), roomId == config("roomId") } });
        } else {
            sendActivityBubble(chatText, bubbleUrl, msg);
        }
    }
    qInfo().noquote() << "活动广播："
                      << "activityId = " << activityId << "userId & actext = " << userId << chatText;
}

void RLivePanel::activityAwardNotifyBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString userId = text(msg, "userId");
    // Decoded before it is escaped: a name sent as "%3Cb%3E" turns into "<b>" here and is made
    // harmless by part further down. Escaping first would miss it.
    const QString userName = urlDecode(text(msg, "userName"));
    const QString scene = text(msg, "scene");
    const int notifyScene = number(msg, "notifyScene");
    const int notifyType = number(msg, "notifyType");
    const int doubleCount = number(msg, "doubleCount");
    const QString notifyText = text(msg, "notifyText");
    const QString bgImage = text(msg, "bgImg");
    const bool cloaked = flag(msg, "isWarriorCloak");
    QString giftId;
    QString giftName;
    int count = 0;
    // The award is optional; without it the gift name stays empty and the count 0.
    if (const RProtoMsgPtr award = msg->getMutableMessage(QStringLiteral("award"))) {
        giftId = text(award, "giftId");
        giftName = text(award, "giftName");
        count = number(award, "count");
    }

    QString sceneName;
    if (scene == QLatin1String("POND")) {
        sceneName = QStringLiteral("鱼塘");
    } else if (scene == QLatin1String("SEA")) {
        sceneName = QStringLiteral("海边");
    }
    // The values must stand in the order of the template's markers: name, place, count, gift. Type
    // 1 with the name Ann, POND, 3 and Rose gives Ann, 鱼塘, 3, Rose; type 2 leaves out the count,
    // so its template needs one marker fewer.
    QStringList values { part(userName) };
    // An unknown scene adds no value, so the later values each move up by one marker.
    if (!sceneName.isEmpty()) {
        values.append(sceneName);
    }
    if (notifyType == 1) {
        values.append(QString::number(count));
    }
    values.append(part(giftName));

    MarkerFiller chat(notifyText);
    MarkerFiller banner(
        QStringLiteral("<font style = 'font-family: MicrosoftYaHei; font-size: 12px; color: #FFFFFF;'>%1</font>")
            .arg(notifyText));
    for (const QString& value : values) {
        // Both texts hold the same markers, so checking the chat text covers the banner too.
        if (!chat.hasMarker()) {
            break;
        }
        chat.fill(highlight(value));
        banner.fill(highlight(value));
    }

    if (notifyScene == 1 || notifyScene == 3) {
        ScrollBannerInfo info;
        info.text = banner.text();
        info.bgRect = QRect(1, 10, 350, 90);
        info.bgImageUrl = effectBackground(bgImage);
        addScrollBanner(info);
    } else if (notifyScene == 2 && !chat.text().isEmpty()) {
        const QString chatText = cloaked ? kOnlyMe + chat.text() : chat.text();
        // Only types 1 and 2 have a form on the chat page, and their mod numbers are crossed: type
        // 1 is sent as 2, type 2 as 1.
        if (notifyType == 1 || notifyType == 2) {
            sendToChatWeb(QJsonObject { { QStringLiteral("type"), 5 },
                { QStringLiteral("mod"), notifyType == 1 ? 2 : 1 }, { QStringLiteral("notifyText"), chatText } });
        }
    }
    // Independent of the scene above: one message can bring its own notice and this doubling
    // notice as well.
    if (doubleCount > 0) {
        sendToChatWeb(QJsonObject { { QStringLiteral("type"), 5 }, { QStringLiteral("mod"), 3 },
            { QStringLiteral("notifyText"),
                QStringLiteral("幸运锦鲤加倍玩法已触发，在%1垂钓大奖概率触发增加%2倍，快来参加！")
                    .arg(sceneName)
                    .arg(doubleCount) },
            { QStringLiteral("scene"), scene == QLatin1String("POND") ? 0 : 1 } });
    }
    qInfo().noquote() << "锦鲤中奖广播："
                      << "doubleCount&notifyScene = " << doubleCount << notifyScene << "userId&userName = " << userId
                      << userName << "giftId&giftName = " << giftId << giftName;
}

void RLivePanel::insertGiftIconMsg(const SendGiftBroadCast& info)
{
    // A gift without a bubble name gets no notice.
    if (info.bubbleName.isEmpty()) {
        return;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    // The list order is the token number: [1] giver, [2] receiver, [3] gift name, [4] gift
    // picture, [5] amount. The amount is the total over all groups, so 10 gifts in 3 groups show
    // 30.
    const QStringList values { highlight(part(info.fromNickName)), highlight(part(info.toNickName)),
        highlight(part(gifts->getGiftNameById(info.giftId))),
        QStringLiteral("<img src='%1' width='20' height='20' />")
            .arg(escaped(gifts->getGiftImagePathById(info.giftId))),
        highlight(QString::number(info.giftNum * info.groupNum)) };
    // The template is escaped first and filled afterwards; the other way round, the font and image
    // tags in the values would show up as text.
    const QString notice = QStringLiteral("<font style = 'font-size: 14px; color: #FFFFFF;'>%1</font>")
                               .arg(fillNumbered(escaped(info.msgTemplate), values));
    // "default" means the ordinary bubble, so no address is built. Other names are files, and the
    // ending is added when it is missing.
    if (info.bubbleName == QLatin1String("default")) {
        sendActivityBubble(notice, QString(), RProtoMsgPtr());
        return;
    }
    QString bubble = info.bubbleName;
    if (!bubble.endsWith(QLatin1String(".png"))) {
        bubble += QStringLiteral(".png");
    }
    sendActivityBubble(notice, chatBubble(bubble), RProtoMsgPtr());
}

// ---------------------------------------------------------------- activity results and user states

void RLivePanel::activityEndResultList(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QVector<RProtoMsgPtr> list = msg->getMutableRepeatedPtrField(QStringLiteral("list"));
    // An empty list returns before the window is shown, so no empty result window appears.
    if (list.isEmpty()) {
        return;
    }
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    // One record for the whole list: what an entry lacks stays from the one before.
    AnnualItemInfo record;
    record.activityType = text(msg, "activityType");
    for (const RProtoMsgPtr& entry : list) {
        if (!entry) {
            continue;
        }
        // Tells a field that was not sent from one sent empty: the first keeps the previous
        // entry's value, the second overwrites it. If entry one has score 50 and entry two brings
        // just an id and a rank, entry two is shown with score 50 as well.
        auto has = [&entry](const char* name) { return entry->hasField(QLatin1String(name)); };
        if (has("id")) {
            record.id = text(entry, "id");
            // Only a plain id names a file of the logo folder.
            record.logoPath = RCachePath::isPlainName(record.id)
                ? QStringLiteral("%1/activityLogo/%2").arg(rUserImageInfoManager::logoFolder(), record.id)
                : QString();
        }
        if (has("avatar")) {
            record.avatar = text(entry, "avatar");
            // An address that does not start with "http" is a path on the image server and gets
            // its prefix.
            if (!record.avatar.startsWith(QLatin1String("http"))) {
                record.avatar.prepend(config("ImageResServer"));
            }
        }
        if (has("nickName")) {
            record.nickName = text(entry, "nickName");
        }
        if (has("h5Url")) {
            record.h5Url = text(entry, "h5Url");
        }
        if (has("score")) {
            record.score = number64(entry, "score");
        }
        if (has("rank")) {
            record.rank = number(entry, "rank");
        }
        if (has("unit")) {
            record.unit = text(entry, "unit");
        }
        // Hands over the record as filled so far, once for each entry; the window opens after the
        // last one.
        hub->showAnnualEvent(record);
    }
    hub->showActivityWidget(4);
}

void RLivePanel::activityHeadFrameBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    for (const RProtoMsgPtr& item : msg->getMutableRepeatedPtrField(QStringLiteral("items"))) {
        if (!item) {
            continue;
        }
        const QString userId = text(item, "userId");
        const QString frameId = text(item, "headFrameId");
        // The image manager is told of a frame only if the message carries the field.
        if (item->hasField(QStringLiteral("headFrameId"))) {
            rUserImageInfoManager::getInstance()->setHeadFrameId(userId, frameId);
        }
        const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
        // Signals only a real change, which spares the views a repaint. The new frame is stored
        // before the signal, so a slot that reads it gets the new value.
        if (user && user->m_strImageFrame != frameId) {
            user->m_strImageFrame = frameId;
            emit user->dataChanged(DataUpdateProfile);
        }
    }
}

void RLivePanel::openLiveBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString userId = text(msg, "userId");
    const QString effectId = text(msg, "activityAwardEffectId");
    qInfo().noquote() << "播放开播横幅" << userId << effectId;
    // No effect id means the stream starts without a banner, and an id unknown to the effect list
    // ends the same way just below.
    if (effectId.isEmpty()) {
        return;
    }
    const RAwardEffectInfo effect = RAwardEffectMgr::getInstance()->getInfoById(effectId);
    if (effect.id.isEmpty()) {
        qInfo().noquote() << "开播横幅资源不存在";
        return;
    }
    ScrollBannerInfo banner;
    banner.roomId = text(msg, "roomId");
    if (!effect.flashName.isEmpty()) {
        banner.flashName = effect.flashName;
        banner.flashPath = RFlashConfigMgr::getInstance()->getFlashPath(effect.flashName);
        banner.flashUrl = RFlashConfigMgr::getInstance()->getFlashUrl(effect.flashName);
    }
    // The place for the avatar belongs to the background picture and is set together with it.
    if (!effect.bgImage.isEmpty()) {
        banner.bgImageUrl = config("ImageResServer") + QStringLiteral("/app/images/activity/effect/") + effect.bgImage;
        banner.avatarRect = QRect(40, 40, 42, 42);
    }
    // The template goes in first and "[V]" is replaced by the name once the user has loaded, so a
    // "%1" inside a nickname is not taken for a place.
    banner.text = QStringLiteral("<font color=#fff>%1</font>").arg(effect.textTemplate);
    banner.avatarType = 2;

    // The banner waits for the user request, and the panel may be closed by then. The lambda holds
    // its own copy of the banner and is mutable because it completes that copy.
    QPointer<RLivePanel> panel(this);
    rUserInfoManager::getInstance()
        ->requestUserOptList(userId, true)
        .then([panel, userId, banner]() mutable {
            if (!panel) {
                return;
            }
            const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
            banner.avatar = user ? user->m_strThirdIconUrl : QString();
            // The name is escaped since it lands inside markup. If the user is still unknown after
            // a successful request, the banner runs with an empty name and avatar.
            banner.text.replace(QStringLiteral("[V]"), user ? escaped(user->getNickName()) : QString());
            panel->addScrollBanner(banner);
        })
        .fail([userId](const QString& error) { qInfo().noquote() << "开播横幅用户信息失败" << userId << error; })
        .fail([userId] { qInfo().noquote() << "开播横幅用户信息失败" << userId; });
}

void RLivePanel::ingotsDealBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const int source = number(msg, "source");
    // toInt gives 0 for text that is no number, so the flag is needed to tell that from a real
    // level 0.
    bool isNumber = false;
    const int level = text(msg, "target").toInt(&isNumber, 10);
    if (source == 77) {
        // Level 1 or lower is not an upgrade worth a notice, and a target that is no number is
        // ignored as well.
        if (!isNumber || level <= 1) {
            return;
        }
        QString nickName;
        if (const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo()) {
            nickName = me->getNickName();
            me->setFunLevel(level);
            qInfo() << "login user funLevel upgrade" << level;
        }
        insertLevelUpNotice(nickName, level);
        const int reloadAbove = RSystemConfigMgr::getInstance()->getInfoByDefine(90).configValue.toInt();
        // The configured level itself does not reload, the ones above it do: with 10 configured,
        // level 11 reloads the room page and 10 does not. A value that is missing or no number
        // reads as 0, so then every level that gets this far reloads.
        if (reloadAbove < level) {
            loadRoomWeb();
            if (ui.widgetSmallBanner) {
                ui.widgetSmallBanner->updateBanners(2, false);
            }
        }
        return;
    }
    if (source == 76) {
        // A target that is no number changes nothing (it would read as level 0).
        const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getUserInfo(config("userId"));
        // The broadcast can repeat a level already known; comparing first avoids a needless
        // profile update.
        if (isNumber && me && me->m_nLevel != level) {
            me->m_nLevel = level;
            emit me->dataChanged(DataUpdateProfile);
        }
    }
}
