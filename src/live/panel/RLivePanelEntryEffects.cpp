// What a room entry shows: the entry record for the car and noble entry
// banners, the award and wealth-level banners on the scrolling strip, and the
// entry line on the gift-message page; and the wealth level-up banner.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RAwardEffectMgr.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RImageCarInfoListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RScrollAnimation.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"
#include "widgets/RFunLevelIcon.h"

#include <QDateTime>
#include <QPointer>

using livepanel::config;
using livepanel::flag;
using livepanel::number;
using livepanel::setFlash;
using livepanel::text;

namespace {

// The noble level of an entry: "currNobleId" when the message has it.
int nobleLevel(const RProtoMsgPtr& msg)
{
    // A currNobleId that is present wins even when it is 0: with currNobleId 0 and nobleId 3 the
    // level is 0. The fallback to nobleId applies only when the field is absent, so a test for a
    // nonzero value could not replace hasField.
    return msg->hasField(QStringLiteral("currNobleId")) ? number(msg, "currNobleId") : number(msg, "nobleId");
}

} // namespace

// Copies the broadcast into one stUserEnterInfo, tells the image cache what it needs about the
// user, then hands the record to showEntryCar, which picks the banners. The cache has to know the
// head address before that call, because showEntryCar requests the head image by user id alone. A
// null message is dropped.
void RLivePanel::enterRoomEffect(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    stUserEnterInfo info;
    info.enterTime = QDateTime::currentMSecsSinceEpoch();
    // -1 stands for not chosen yet; showEntryCar turns a negative value into 0 or 1 before it
    // queues the record behind the head image.
    info.showType = -1;
    info.enterText.clear();
    info.enterTextStyle.clear();
    info.userId = text(msg, "userId");
    info.nickName = urlDecode(text(msg, "nickName"));
    info.logoTime = number(msg, "logoTime");
    info.thirdIconurl = text(msg, "thirdIconurl");
    info.identity = number(msg, "identity");
    info.funLevel = number(msg, "funLevel");
    info.nobleId = nobleLevel(msg);
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // The entry names the user's head image. A user the image cache has not
    // met yet learns it here (without one, the default picture); otherwise
    // the entry would wait for a picture that can never be fetched and never
    // show.
    const QSharedPointer<rUserImageInfo> known = images->getImageInfo(info.userId);
    // An address the cache already holds is kept, and an entry without an address does not
    // overwrite a known user's record.
    if (!known || (known->getImageUrl(LoadHeadImage).isEmpty() && !info.thirdIconurl.isEmpty())) {
        images->setImageUrl(info.userId, info.thirdIconurl, LoadHeadImage);
    }
    info.headPath = images->getImagePath(info.userId, LoadHeadImage);

    if (const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(info.userId)) {
        // A user with no fan entry for this host gives 0, which is none of the three accepted
        // terms. The guard fields are filled as a pair: a term of 30 with an empty group name
        // leaves both as they were.
        const int term = user->m_FanList.value(RLiveMgr::getInstance()->getLiveAnchorId(), 0);
        const QString group = RLiveMgr::getInstance()->m_fansGroupName;
        if ((term == 30 || term == 180 || term == 360) && !group.isEmpty()) {
            info.guardType = term;
            info.fansClubName = group;
        }
    }

    QString carId;
    // An entry that lacks carId leaves the user's cached car id alone, while a field that is
    // present but empty is stored as empty. The local carId, not info.carId, decides in
    // showEntryCar whether a car is shown.
    if (msg->hasField(QStringLiteral("carId"))) {
        carId = text(msg, "carId");
        info.carId = carId;
        images->setCarId(info.userId, carId);
    }
    info.streamShowFlash = text(msg, "streamShowFlash");
    if (const RProtoMsgPtr cp = msg->getMutableMessage(QStringLiteral("cpCarInfo"))) {
        info.carId = text(cp, "carId");
        info.cpLeftUserHeadUrl = text(cp, "leftUserHeadUrl");
        info.cpRightUserHeadUrl = text(cp, "rightUserHeadUrl");
        info.leftUserName = text(cp, "leftUserName");
        info.rightUserName = text(cp, "rightUserName");
    }
    bool interactive = false;
    if (const RProtoMsgPtr interact = msg->getMutableMessage(QStringLiteral("interactCarInfo"))) {
        interactive = flag(interact, "isExist", true);
        const QString interactCarId = text(interact, "carId");
        // interactive stays true even when this part names no car of its own; showEntryCar then
        // still looks for an interactive animation of the plain car.
        if (interactive && !interactCarId.isEmpty()) {
            info.carId = interactCarId;
        }
    }
    info.anchorId = text(msg, "anchorId");
    if (const RProtoMsgPtr stream = msg->getMutableMessage(QStringLiteral("streamInfo"))) {
        info.streamLeftUserHeadUrl = text(stream, "leftUserHeadUrl");
        info.streamRightUserHeadUrl = text(stream, "rightUserHeadUrl");
        info.streamType = number(stream, "type");
        info.delayTime = number(stream, "delayTime");
        info.newStreamShowFlash = text(stream, "newStreamShowFlash");
    }
    showEntryCar(carId, info, interactive);
}

// Chooses the banners from the car and the noble level. A dynamic car goes to m_carEnterWidget at
// once, and for a noble user the entry is also queued on the noble entry banner with the car's
// still picture. A static car, or no car, uses the noble entry banner alone. A user without a
// noble level who has a dynamic car gets that banner only when the entry carries a stream show.
// The caller's info is changed on the way.
void RLivePanel::showEntryCar(QString carId, stUserEnterInfo& info, bool interactiveCar)
{
    qInfo() << "用户进场座驾" << carId << info.userId;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RImageCarInfoListMgr* cars = RImageCarInfoListMgr::getInstance();
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QPointer<RDynamicEnterWidget> enterBanner = mgr->m_nobleEnterWidget;
    const QString userId = info.userId;
    // A record that waited for its pictures joins the banner only while the
    // host is still in the room it entered.
    const QPointer<RLivePanel> panel(this);
    // The stay is saved by value, so stillHere compares the one at entry with the one current when
    // a download ends. The panel is tested first, since the window may be gone by then.
    const quint64 stay = m_roomStay;
    const auto stillHere = [panel, stay] { return panel && panel->sameRoomStay(stay); };

    // Queues a copy of the record on the noble entry banner once the head
    // image is cached; a static car's picture is fetched first.
    auto queueAfterHeadImage = [&](const QString& carUrl) {
        // The copy is needed because info belongs to the caller and is gone when the promise steps
        // run. Those steps hold their own copies; the lambda's reference captures are read only
        // during the call itself.
        stUserEnterInfo copy = info;
        // A record that still has -1 gets 1 for a noble user and 0 otherwise, so nobleId 2 gives
        // 1. The dynamic car branch has set the value already.
        if (copy.showType < 0) {
            copy.showType = copy.nobleId > 0 ? 1 : 0;
        }
        images->requestLoadImage(userId, LoadHeadImage, true)
            .then([copy, carUrl] {
                if (carUrl.isEmpty() || copy.carResource.isEmpty()) {
                    return QtPromise::resolve();
                }
                // The inner fail handler turns a failed car picture into success, so the entry
                // still shows. A failed head image is caught only at the end of the chain, which
                // drops the entry.
                return rUserImageInfoManager::getInstance()
                    ->downloadImageFile(copy.carResource, carUrl, true)
                    .fail([](const QString&) {});
            })
            .then([enterBanner, copy, stillHere] {
                if (enterBanner && stillHere()) {
                    enterBanner->addUserInfo(copy);
                }
            })
            .fail([] {});
    };

    bool headLoadStarted = false;
    if (!carId.isEmpty()) {
        const RImageCarInfo car = cars->getInfoById(carId);
        info.carId = carId;
        info.carShowType = car.carNum;
        if (car.dynamicFlag == QLatin1String("1")) {
            // The car's date becomes the animation's version in seconds since 1970:
            // "1970-01-02T00:00:00Z" gives "86400". A date that cannot be parsed gives "0".
            const QDateTime date = QDateTime::fromString(car.carDate, Qt::ISODate);
            const QString stamp = date.isValid() ? QString::number(date.toSecsSinceEpoch()) : QStringLiteral("0");
            QString url = cars->getCarFlashUrlById(carId);
            QString name = car.carFlashName;
            if (interactiveCar && !car.interactFlashName.isEmpty()) {
                // The interactive address is the plain one with the animation's name swapped:
                // ".../car1" with the names car1 and car2 becomes ".../car2". An empty name is
                // kept out because QString::replace would match it at every position.
                if (!name.isEmpty()) {
                    url.replace(name, car.interactFlashName);
                }
                name = car.interactFlashName;
            }
            info.carResource = url;
            info.carFlashName = name;
            info.carFlashVersion = stamp;
            info.showType = info.nobleId > 0 ? 1 : 0;
            if (mgr->m_carEnterWidget) {
                mgr->m_carEnterWidget->addUserInfo(info);
            }
            // carResource now changes from the animation's address to the still picture's local
            // path, so this has to come after the call on the car banner.
            if (info.nobleId > 0) {
                info.carResource = cars->getCarPathById(carId);
                queueAfterHeadImage(cars->getCarUrlById(carId));
                headLoadStarted = true;
            }
        } else {
            info.carResource = cars->getCarPathById(carId);
            queueAfterHeadImage(cars->getCarUrlById(carId));
            headLoadStarted = true;
        }
    } else {
        queueAfterHeadImage(QString());
        headLoadStarted = true;
    }

    // headLoadStarted is false only for a dynamic car without a noble level. In the other cases
    // the entry is already queued, and a second record would show it twice.
    if (!headLoadStarted && (!info.streamShowFlash.isEmpty() || !info.newStreamShowFlash.isEmpty())) {
        stUserEnterInfo copy = info;
        // The head image gets one second. If it arrives in time, its file replaces headPath; a
        // timeout or a failed request ends in the fail handler, which queues the record with the
        // headPath it already had.
        images->requestTempImage(info.thirdIconurl)
            .timeout(1000)
            .then([enterBanner, copy, stillHere](const QString& file) {
                stUserEnterInfo shown = copy;
                shown.headPath = file;
                if (enterBanner && stillHere()) {
                    enterBanner->addUserInfo(shown);
                }
            })
            .fail([enterBanner, copy, stillHere] {
                // Without the head image the show still plays.
                if (enterBanner && stillHere()) {
                    enterBanner->addUserInfo(copy);
                }
            });
    }
}

// Looks up the award effect the entry names and puts its banner on the scrolling strip at once,
// without waiting for the avatar. An entry with no effect id, or with an id that has no effect
// record, shows nothing.
void RLivePanel::enterAwardEffect(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString effectId = text(msg, "activityAwardEffectId");
    qInfo() << "用户进场横幅" << text(msg, "userId") << effectId;
    if (effectId.isEmpty()) {
        return;
    }
    const RAwardEffectInfo effect = RAwardEffectMgr::getInstance()->getInfoById(effectId);
    if (effect.id.isEmpty()) {
        qInfo() << "用户进场横幅资源不存在";
        return;
    }
    ScrollBannerInfo banner;
    banner.roomId = text(msg, "roomId");
    if (!effect.flashName.isEmpty()) {
        setFlash(banner, effect.flashName);
    }
    // The background picture and the avatar frame go together: without a picture, avatarRect keeps
    // its default. Animation and picture are tested separately, so one effect may set both.
    if (!effect.bgImage.isEmpty()) {
        banner.bgImageUrl = config("ImageResServer") + QStringLiteral("/app/images/activity/effect/") + effect.bgImage;
        banner.avatarRect = QRect(40, 40, 42, 42);
    }
    // The nickname is shown inside the banner's markup.
    QString line = effect.textTemplate;
    // The name is decoded first and escaped second. The other order would bring markup characters
    // back, with "%3C" turning into "<" after the escaping.
    line.replace(QStringLiteral("[V]"), outsidetext::escaped(urlDecode(text(msg, "nickName"))), Qt::CaseSensitive);
    banner.text = QStringLiteral("<font color=#fff>%1</font>").arg(line);
    // Type 2 goes with the picture address from the message, while the wealth-level entry banner
    // uses type 1 with the local path of the cached head image.
    banner.avatarType = 2;
    banner.avatar = text(msg, "thirdIconurl");
    if (m_scrollAnimation) {
        m_scrollAnimation->addBanner(banner);
    }
}

// Shows an entry banner when the level's item names an entry animation. The banner is filled in
// completely before the head image is requested and then waits in the promise, so it joins the
// strip only if the image arrives during the same room stay.
void RLivePanel::funLevelEnterBanner(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString userId = text(msg, "userId");
    const QString nickName = urlDecode(text(msg, "nickName"));
    const int funLevel = number(msg, "funLevel");
    qInfo() << "高级财富等级进场横幅";
    const stFunLevelItem item = RFunLevelMgr::getInstance()->getFunLevelItem(funLevel);
    if (item.enterFlashName.isEmpty()) {
        return;
    }
    ScrollBannerInfo banner;
    banner.roomId = text(msg, "roomId");
    setFlash(banner, item.enterFlashName);
    banner.avatarRect = QRect(43, 38, 39, 39);
    banner.text = QStringLiteral("<html><head/><body><p><font color=#FFE384>%1</font><font "
                                 "color=#fff>进入了直播间</font></p></body></html>")
                      .arg(outsidetext::escaped(nickName));
    banner.avatarType = 1;
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    banner.avatar = images->getImagePath(userId, LoadHeadImage);
    const QPointer<RLivePanel> panel(this);
    const quint64 stay = m_roomStay;
    images->requestLoadImage(userId, LoadHeadImage, true)
        .then([panel, banner, stay] {
            if (panel && panel->sameRoomStay(stay) && panel->m_scrollAnimation) {
                panel->m_scrollAnimation->addBanner(banner);
            }
        })
        .fail([] {});
}

// Announces a wealth level-up on the strip. The banner has no avatar, so it is added directly with
// no download to wait for; a level without a level-up animation shows nothing.
void RLivePanel::addFunLevelBanner(QString nickName, QString levelName, int funLevel, QString roomId)
{
    RFunLevelMgr* levels = RFunLevelMgr::getInstance();
    const stFunLevelItem item = levels->getFunLevelItem(funLevel);
    if (item.levelUpFlashName.isEmpty()) {
        return;
    }
    ScrollBannerInfo banner;
    banner.roomId = roomId;
    // The three-argument form of arg fills the places in a single pass. A nickname that contains
    // "%2" therefore stays as typed, where chained arg calls would put the icon path into it.
    banner.text = QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                                 "color=#fff>恭喜</font></td><td><font color=#FFE384>%1</font></td><td><font "
                                 "color=#fff>财富等级升级到</font></td><td><img src='%2'  width='22' height='22' "
                                 "/></td><td><font color=#fff>%3</font></p></tr></table>")
                      .arg(outsidetext::escaped(nickName),
                          levels->getLocalFunLevelImagePathById(funLevel).toHtmlEscaped(), levelName.toHtmlEscaped());
    setFlash(banner, item.levelUpFlashName);
    // setFlash sets only the name, path and address, so both rectangles are given here. The text
    // box ends at x 280 and y 72, inside the 350 by 110 animation.
    banner.flashRect = QRect(0, 0, 350, 110);
    banner.textRect = QRect(80, 52, 200, 20);
    if (m_scrollAnimation) {
        m_scrollAnimation->addBanner(banner);
    }
}

// Sends the gift-message page one entry line as a JSON object of type 9. Unlike the banners, it
// goes out for each non-null message, whatever car, award or level the user has.
void RLivePanel::enterRoomChatItem(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString userId = text(msg, "userId");
    const int mainType = number(msg, "mainType");
    const int funLevel = number(msg, "funLevel");
    const bool own = userId == config("userId");
    // isUnion is true for mainType 1, 3 and 5, so 3 gives true and 4 gives false. userName goes
    // out as it arrived, without the URL decoding the banners apply.
    QJsonObject item { { QStringLiteral("type"), 9 }, { QStringLiteral("userId"), userId },
        { QStringLiteral("isNewUser"), flag(msg, "isNewUser", true) },
        { QStringLiteral("isUnion"), mainType == 1 || mainType == 3 || mainType == 5 },
        { QStringLiteral("jobId"), number(msg, "jobId") }, { QStringLiteral("funLevel"), funLevel },
        { QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(funLevel, own) },
        { QStringLiteral("isVip"), flag(msg, "isVip", true) }, { QStringLiteral("sex"), number(msg, "sex") },
        { QStringLiteral("userName"), text(msg, "nickName") }, { QStringLiteral("nobleLevel"), nobleLevel(msg) },
        { QStringLiteral("carUrl"), RImageCarInfoListMgr::getInstance()->getCarUrlById(text(msg, "carId")) },
        { QStringLiteral("source"), number(msg, "source") }, { QStringLiteral("cloak"), flag(msg, "isWarriorCloak") } };
    // cuteType is added only when the user is cached, has a cute type and that type has an icon;
    // otherwise the key is absent rather than empty.
    if (const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId)) {
        if (!user->m_cuteType.isEmpty()) {
            const QString icon = RLiveMgr::getCuteNumberIcon(user->m_cuteType);
            if (!icon.isEmpty()) {
                item.insert(QStringLiteral("cuteType"), icon);
            }
        }
    }
    item.insert(QStringLiteral("annualIcoBG"), text(msg, "levelMedalIcon"));
    // The size arrives as text: "24" gives 24, and text that is not a whole number gives 0.
    item.insert(QStringLiteral("annualIcoSize"), text(msg, "levelMedalSize").toInt(nullptr, 10));
    item.insert(QStringLiteral("annualIcoLevel"), number(msg, "userLevel"));
    sendToGiftChatWeb(item);
}
