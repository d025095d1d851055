// The live window's three pages: the public-chat page (in both chat views),
// the gift-message page and the room banner page. The window pushes JSON
// items with an integer "type" into them and reacts to the JSON messages they
// send back. Page messages reach these handlers only from pages of the
// configured page servers (the views drop every other page's messages).
#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBoxResult.h"
#include "imvex/RImMsg.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/chat/RChatList.h"
#include "room/gift/rGiftManager.h"
#include "room/vote/voteMenu.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RSecretMask.h"
#include "rutility/rrUtility.h"
#include "service/requests/ActivityCmd.h"
#include "service/requests/RedPacketCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "web/PageJson.h"
#include "web/rBrowser.h"
#include "web/rWebLobby.h"
#include "widgets/Arrival.h"
#include "widgets/Present.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonDocument>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineSettings>
#include <QtPromise>

using livepanel::config;

namespace {

// The page message as an object; an empty object for anything else.
QJsonObject pageMessage(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

using peltra::jsonText;

using peltra::jsonNumber;

// Noble levels that cannot be bought: the gift-message page knows four, the
// public-chat page only the highest.
const QString kSpecialNoble = QStringLiteral("超新星为特殊贵族，无法开通");

// The address of a chat page on the configured page server, with the
// server and client context before the "#/" fragment.
QUrl chatPageUrl(const QString& pagePath)
{
    QUrl url(config("H5WebServer") + pagePath);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("h5Server"), config("H5Server"));
    query.addQueryItem(QStringLiteral("LOGO_SERVER_ROOT"), config("ImageResServer"));
    query.addQueryItem(QStringLiteral("version"), config("appVersion"));
    query.addQueryItem(QStringLiteral("userId"), config("userId"));
    query.addQueryItem(QStringLiteral("H5SERVER"), config("H5Server"));
    query.addQueryItem(QStringLiteral("CMSSERVER"), config("cmsServer"));
    query.addQueryItem(QStringLiteral("product"), config("product"));
    query.addQueryItem(QStringLiteral("appId"), config("appId"));
    url.setQuery(query);
    return url;
}

void openNobleCentre(int level, bool special)
{
    if (special)
        emit rSignalsMgr::getInstance()->sigLiveToast(kSpecialNoble);
    else
        emit RLiveMgr::getInstance()->sigOpenNobleIntroduce(level, false);
}

// The noble level of a click: "nobleId" holds it as text, "nobleLevel" (a
// number) wins when present.
int nobleLevelOf(const QJsonObject& message)
{
    int level = jsonText(message, "nobleId").toInt();
    if (message.contains(QStringLiteral("nobleLevel")))
        level = jsonNumber(message, "nobleLevel");
    return level;
}

// Server replies of the page actions: a failed state shows the server's text
// and ends the chain.
void failOnState(const RRServerResponse& response)
{
    if (response.state == RRServerResponse::kStateSuccess)
        return;
    emit rSignalsMgr::getInstance()->sigLiveToast(response.text);
    throw RRPromiseError(getResponseErrorText(response), response.state);
}

} // namespace

// ---------------------------------------------------------------- loading

void RLivePanel::loadChatWeb()
{
    const QUrl url = chatPageUrl(QStringLiteral("h5/pzChatList/index.html#/"));
    qInfo().noquote() << "RLivePanel::loadChatWeb" << url.toString();
    RChatList* chat = ui.widget_liveRoomChat;
    for (rWebLobby* view : { chat->getPublicChatWeb(), chat->getPrivateChatWeb() }) {
        if (view)
            view->loadPage(url);
    }
}

void RLivePanel::loadWebPublic()
{
    const QUrl url = chatPageUrl(QStringLiteral("h5/pzChatListGift/index.html#/"));
    qInfo().noquote() << "RLivePanel::loadWebPublic" << url.toString();
    ui.web_public->loadPage(url);
}

QString RLivePanel::replaceWithH5Domain(const QString& address)
{
    return rBrowser::onH5Domain(address);
}

void RLivePanel::loadRoomWeb()
{
    if (config("roomId").isEmpty()) {
        qInfo() << "load banner room empty";
        return;
    }
    // The room banner page is item 40 of the page table.
    QUrl url(replaceWithH5Domain(rH5WebConfigMgr::getInstance()->getURLByDefine(40)));
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("product"), config("product"));
    query.addQueryItem(QStringLiteral("appId"), config("appId"));
    url.setQuery(query);
    RLiveMgr::addH5PageParams(url);
    // The address carries the session id and the tick token.
    qInfo().noquote() << "load banner:" << maskSecretsInText(url.toString());
    ui.webLargeBanner->setResizeOnShow(true);
    ui.webLargeBanner->load(url);
}

void RLivePanel::initChatWeb()
{
    RChatList* chat = ui.widget_liveRoomChat;
    for (rWebLobby* view : { chat->getPublicChatWeb(), chat->getPrivateChatWeb() }) {
        if (view)
            view->settings()->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Microsoft YaHei"));
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigRecvLiveRoomMsg, this, &RLivePanel::sltNewLiveRoomMsg, Qt::UniqueConnection);
    connect(mgr, &RLiveMgr::sigRecvPrivateMsg, this, &RLivePanel::sltShowPrivateMsg, Qt::UniqueConnection);
    if (rWebLobby* view = chat->getPublicChatWeb())
        connect(view, &rWebLobby::sigReceiveFromWebPage, this, &RLivePanel::handleChatWebAction, Qt::UniqueConnection);
    ui.web_public->setContextMenuPolicy(Qt::NoContextMenu);
}

void RLivePanel::initWebPublic()
{
    ui.web_public->settings()->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Microsoft YaHei"));
    connect(
        ui.web_public, &rWebLobby::sigReceiveFromWebPage, this, &RLivePanel::handlePublicAction, Qt::UniqueConnection);
    loadWebPublic();
}

void RLivePanel::initWebLobby()
{
    connect(ui.webLargeBanner, &rWebLobby::sigReceiveFromWebPage, this, &RLivePanel::sltReceiveFromWebPage,
        Qt::UniqueConnection);
}

// ---------------------------------------------------------------- items

void RLivePanel::clearChatWeb()
{
    const QJsonObject clear { { QStringLiteral("type"), 0 } };
    sendToChatWeb(clear);
    sendToPrivateChatWeb(clear);
}

void RLivePanel::clearGiftChatWeb()
{
    sendToGiftChatWeb(QJsonObject { { QStringLiteral("type"), 0 } });
}

void RLivePanel::releaseRoomPages()
{
    RChatList* chat = ui.widget_liveRoomChat;
    for (rWebLobby* view : { chat->getPublicChatWeb(), chat->getPrivateChatWeb(), ui.web_public, ui.webLargeBanner }) {
        if (view)
            view->releasePage();
    }
}

void RLivePanel::insertPrivateChatNotice(QString text, QString bubbleUrl)
{
    sendToPrivateChatWeb(QJsonObject {
        { QStringLiteral("type"), 1 }, { QStringLiteral("text"), text }, { QStringLiteral("bubbleUrl"), bubbleUrl } });
}

void RLivePanel::insertSystemBubbleMsg(
    QString text, QString bubbleUrl, QString bubbleBorder, const RProtoBufMessage* message)
{
    QJsonObject item { { QStringLiteral("type"), 1 }, { QStringLiteral("text"), text },
        { QStringLiteral("bubbleUrl"), bubbleUrl } };
    if (message) {
        QString jumpImg;
        if (message->getString(QStringLiteral("jumpImg"), &jumpImg) && !jumpImg.isEmpty())
            item.insert(QStringLiteral("jumpImg"), config("ImageResServer") + jumpImg);
        QString size;
        if (message->getString(QStringLiteral("jumpImgWidthAndHigh"), &size))
            item.insert(QStringLiteral("jumpImgWidthAndHigh"), size);
        QJsonObject toQt;
        qint32 jumpType = -1;
        if (message->getInt32(QStringLiteral("jumpType"), &jumpType))
            toQt.insert(QStringLiteral("jumpType"), jumpType);
        QString jumpParam;
        if (message->getString(QStringLiteral("jumpParam"), &jumpParam)) {
            if (!jumpParam.isEmpty()) {
                toQt.insert(QStringLiteral("jumpParam"), config("H5WebServer") + jumpParam);
            } else if (jumpType == 3) {
                QString roomId;
                message->getString(QStringLiteral("roomId"), roomId);
                toQt.insert(QStringLiteral("jumpParam"), roomId);
            }
        }
        if (!toQt.isEmpty())
            item.insert(QStringLiteral("toQt"), toQt);
    }
    if (!bubbleBorder.isEmpty())
        item.insert(QStringLiteral("bubbleBorder"), bubbleBorder);
    sendToChatWeb(item);
}

void RLivePanel::insertLevelUpNotice(QString nickName, int newFunLevel)
{
    sendToChatWeb(QJsonObject { { QStringLiteral("type"), 6 }, { QStringLiteral("nickName"), nickName },
        { QStringLiteral("newFunLevel"), newFunLevel },
        { QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(newFunLevel, true) },
        { QStringLiteral("newFunName"), RFunLevelMgr::getInstance()->getLevelNameByLevel(newFunLevel, false) } });
}

void RLivePanel::insertNickNameNotice(QString nickName, QString newCharmName, int newCharmLevel)
{
    sendToChatWeb(QJsonObject { { QStringLiteral("type"), 7 }, { QStringLiteral("nickName"), nickName },
        { QStringLiteral("newCharmLevel"), newCharmLevel },
        { QStringLiteral("charmLevelTooltip"), RCharmLevel::toolTipText(newCharmLevel, true) },
        { QStringLiteral("newCharmName"), newCharmName } });
}

// ---------------------------------------------------------------- page messages

void RLivePanel::showGuardsSuggest(const QString& anchorId)
{
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    m_guardsSuggest.move(screen.x + (screen.width - m_guardsSuggest.width()) / 2,
        screen.y + (screen.height - m_guardsSuggest.height()) / 2);
    if (m_guardsSuggest.setOpenInfo(anchorId)) {
        peltra::present(&m_guardsSuggest);
    }
}

namespace {

// The anchor whose guards a chat line's guard tag names: the one the page
// sends, or the room's live anchor (the tag is that room's fans club).
QString guardTagAnchor(const QJsonObject& json)
{
    const QString named = jsonText(json, "anchorId");
    if (!named.isEmpty()) {
        return named;
    }
    bool isSelf = false;
    return RLiveMgr::getInstance()->getLiveAnchorIdAndSelf(&isSelf);
}

} // namespace

void RLivePanel::handleChatWebAction(QString message)
{
    const QJsonObject json = pageMessage(message);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    switch (jsonNumber(json, "publicAction", -1)) {
    case 1:
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(jsonText(json, "userId"), true, 0);
        break;
    case 2: {
        const int level = nobleLevelOf(json);
        openNobleCentre(level, level == 100);
        break;
    }
    case 3: {
        // The scene page of the page table, told the resource server.
        QString url = rH5WebConfigMgr::getInstance()->getURLByDefine(16);
        if (url.isEmpty())
            break;
        url += url.contains(QLatin1Char('?')) ? QStringLiteral("&roomId=") : QStringLiteral("?roomId=");
        url += config("RRResServer");
        url += QStringLiteral("&tab=")
            + (jsonNumber(json, "scene") == 0 ? QStringLiteral("true") : QStringLiteral("false"));
        emit mgr->sigOpenBrowser(url, true, false);
        break;
    }
    case 8: {
        stEnterRoom entry;
        entry.roomId = jsonText(json, "roomId");
        entry.bConfirmSwitch = true;
        emit mgr->sigEnterRoomByPanel(entry);
        break;
    }
    case 10:
        rActivityWebResultManager::getInstance()->requestHongBaoRainResult(jsonText(json, "hongbaoId"), 1);
        break;
    case 11:
        // The newest result popup replaces the one before, open or not.
        m_annualBoxResult.reset(new rAnnualBoxResult(nullptr));
        // It waits for its close button among the window's results.
        peltra::arrive(m_annualBoxResult.data());
        m_annualBoxResult->requestResult(jsonText(json, "activityId"));
        break;
    case 15:
        showGuardsSuggest(guardTagAnchor(json));
        break;
    case 16:
        // "gitfId" is the pages' own spelling.
        rGiftManager::getInstance()
            ->sendGift(jsonText(json, "anchorId"), jsonText(json, "gitfId"), jsonNumber(json, "num"),
                jsonText(json, "roomId"), 1, QString(), QString())
            .fail([] {});
        break;
    case 17: {
        if (RPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("304")).configValue.toInt() == 0) {
            emit mgr->sigShowToast(QStringLiteral("未开启房间投票"));
            break;
        }
        voteMenu::getInstance()->openVoteMenu(
            jsonNumber(json, "voteType") == 1 ? VoteTab_Voting : VoteTab_Record, false);
        break;
    }
    case 18: {
        if (jsonText(json, "param") != QLatin1String("qt_widget")) {
            rActivityWebResultManager::getInstance()->requestRainAwardDetail(jsonText(json, "rainId"), 1);
            break;
        }
        QPointer<RLivePanel> self(this);
        RedPacketCmd_getRedPacketRewardDetailList(jsonText(json, "rainId"))
            .then([self](const RRServerResponse& response) {
                if (self)
                    failOnState(response);
            })
            .fail([](const RRPromiseError& error) {
                qInfo().noquote() << "getRedPacketRewardDetailList failed" << error.getCode() << error.getText();
            })
            .fail([] {});
        break;
    }
    case 32:
        emit mgr->sigPrankPanelPushButton();
        break;
    case 33: {
        const QString jumpParam = jsonText(json, "jumpParam");
        const int jumpType = jsonNumber(json, "jumpType");
        if ((jumpType == 1 || jumpType == 2) && !jumpParam.isEmpty()) {
            emit mgr->sigOpenBrowser(jumpParam, jumpType == 1, false);
        } else if (jumpType == 3) {
            stEnterRoom entry;
            entry.roomId = jumpParam;
            entry.bConfirmSwitch = !config("roomId").isEmpty();
            entry.bCheckOwnLive = true;
            emit mgr->sigEnterRoomByPanel(entry);
        } else if (jumpType == 4) {
            QPointer<RLivePanel> self(this);
            ActivityCmd_subscribeMarry(jumpParam.toLongLong())
                .then([self](const RRServerResponse& response) {
                    if (!self)
                        return;
                    failOnState(response);
                    emit rSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("订阅成功"));
                })
                .fail([](const RRPromiseError& error) {
                    qInfo().noquote() << "subscribeMarry failed" << error.getCode() << error.getText();
                })
                .fail([] {});
        }
        break;
    }
    default:
        break;
    }
}

void RLivePanel::handlePublicAction(QString message)
{
    const QJsonObject json = pageMessage(message);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    switch (jsonNumber(json, "publicAction", -1)) {
    case 1:
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(jsonText(json, "userId"), true, 0);
        break;
    case 2: {
        const int level = nobleLevelOf(json);
        openNobleCentre(level, level == 90 || level == 100 || level == 110 || level == 120);
        break;
    }
    case 4: {
        const QString anchorId = mgr->getLiveAnchorId();
        QPointer<RLivePanel> self(this);
        mgr->getPrankList(anchorId, 1)
            .then([self, anchorId] {
                if (self)
                    self->openViewerPrankMenu(anchorId);
            })
            .fail([] {});
        break;
    }
    case 15:
        showGuardsSuggest(guardTagAnchor(json));
        break;
    case 32:
        emit mgr->sigPrankPanelPushButton();
        break;
    case 33: {
        const QString jumpParam = jsonText(json, "jumpParam");
        if (!jumpParam.isEmpty())
            emit mgr->sigOpenBrowser(jumpParam, jsonNumber(json, "jumpType") == 1, false);
        break;
    }
    default:
        break;
    }
}

void RLivePanel::sltReceiveFromWebPage(QString msg)
{
    const QJsonObject json = pageMessage(msg);
    if (jsonNumber(json, "action", -1) != 26)
        return;
    // A click on a banner of the room banner page is counted.
    RHttpComm::getInstance()
        ->addBannerTrack(QStringLiteral("144"), QString::number(jsonNumber(json, "id")),
            QStringLiteral("win %1").arg(rrUtility::getWindowsVersion()))
        .then([](const QByteArray& reply) {
            qInfo().noquote() << QStringLiteral("视频房大banner上报成功。") + QString::fromUtf8(reply);
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << QStringLiteral("视频房大banner上报失败。 code: ") + QString::number(error.getCode())
                    + QStringLiteral(" text: ") + error.getText();
        })
        .fail([] {});
}
