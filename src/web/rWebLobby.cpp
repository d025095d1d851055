#include "web/rWebLobby.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveMgrPage.h"
#include "membership/rPayment.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/gift/rGiftManager.h"
#include "room/vote/voteMenu.h"
#include "rutility/RSecretMask.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QTimer>
#include <QUrl>
#include <QWebEngineSettings>
#include <QtPromise>

#include <cmath>
#include <limits>

int rWebLobby::s_crashReloadDelayMs = 500;

namespace {

QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

QString text(const QJsonObject& message, const char* key)
{
    return message.value(QLatin1String(key)).toString();
}

// A count the page sends as text ("3") or as a whole JSON number (3);
// anything else gives 0.
int textNumber(const QJsonObject& message, const char* key)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (value.isDouble()) {
        const double number = value.toDouble();
        const bool whole = std::trunc(number) == number && number >= std::numeric_limits<int>::min()
            && number <= std::numeric_limits<int>::max();
        return whole ? static_cast<int>(number) : 0;
    }
    return value.toString().toInt(nullptr, 10);
}

void enterRoom(const QString& roomId, bool confirmSwitch, bool checkOwnLive, const QString& extraText = QString())
{
    stEnterRoom entry;
    entry.roomId = roomId;
    entry.bConfirmSwitch = confirmSwitch;
    entry.bCheckOwnLive = checkOwnLive;
    entry.extraText = extraText;
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}

// Pages may hand the system browser web addresses only: other schemes would
// open local files or start the programs registered for them.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

rWebLobby::rWebLobby(QWidget* parent)
    : QWebEngineView(parent)
{
    settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings()->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, true);
    setContextMenuPolicy(Qt::NoContextMenu);
    page()->setBackgroundColor(Qt::transparent);

    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("content"), &m_connect);
    page()->setWebChannel(m_channel);

    // The dispatcher runs before the owner sees the text (onTextFromPage).
    connect(&m_connect, &WebConnect::sigReceiveFromJs, this, &rWebLobby::onTextFromPage, Qt::UniqueConnection);
    connect(&m_connect, &WebConnect::sigPageSettingUp, this, &rWebLobby::onPageSettingUp);
    connect(this, &QWebEngineView::renderProcessTerminated, this, &rWebLobby::onRenderProcessTerminated);
    connect(this, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
    connect(this, &QWebEngineView::loadFinished, this, [this] {
        m_loading = false;
        if (m_releaseWhenLoaded) {
            m_releaseWhenLoaded = false;
            releasePage();
        }
    });
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigSessionIdChanged, this,
        &rWebLobby::sltUpdateRecommandWebSessionId);
}

rWebLobby::~rWebLobby()
{
    // The page outlives these members (the base class deletes it): it must not
    // keep the channel. (A page already gone is not made again: page() would
    // make one, when the program ends after the web engine's profile went.)
    if (auto* own = findChild<QWebEnginePage*>(QString(), Qt::FindDirectChildrenOnly)) {
        own->setWebChannel(nullptr);
    }
}

void rWebLobby::sendToWeb(const QString& text)
{
    qInfo().noquote() << "send to web:" << '\n' + maskSecretsInText(text);
    m_connect.sendToJs(text);
}

void rWebLobby::loadPage(const QUrl& url)
{
    // The page on its way out keeps no connection to the bridge.
    renewChannel();
    m_connect.pageLoading();
    m_loading = true;
    load(url);
    // A page dropped while the view was shown is drawn again.
    if (isVisible() && !page()->isVisible()) {
        page()->setVisible(true);
    }
}

void rWebLobby::renewChannel()
{
    QWebChannel* previous = m_channel;
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("content"), &m_connect);
    page()->setWebChannel(m_channel);
    ++m_channelGeneration;
    m_setUps = 0;
    previous->deregisterObject(&m_connect);
    // A channel that no page set up keeps its connections until it is gone:
    // it goes at once, unless the page's call through it is under way.
    if (m_connect.inPageCall()) {
        previous->deleteLater();
    } else {
        delete previous;
    }
}

void rWebLobby::onPageSettingUp()
{
    if (++m_setUps < 2) {
        return;
    }
    // Another document sets the channel up: the one that connected through
    // it is gone, and this one's connection would be taken for that one's
    // (the texts sent meanwhile went nowhere, and none would follow). Once
    // the channel has answered it, the document's connection goes through a
    // channel of its own and gets every text since the page began loading.
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_channelGeneration] {
            if (m_channelGeneration != generation) {
                return; // a page was loaded meanwhile, with a channel of its own
            }
            renewChannel();
            m_setUps = 1;
            m_connect.pageReplaced();
        },
        Qt::QueuedConnection);
}

void rWebLobby::releasePage()
{
    // The engine discards only a page that is not on the screen.
    QWebEnginePage* current = page();
    if (current->isVisible() || current->lifecycleState() == QWebEnginePage::LifecycleState::Discarded) {
        return;
    }
    if (m_loading) {
        m_releaseWhenLoaded = true;
        return;
    }
    // The document that goes keeps no connection to the bridge; texts sent
    // from now on wait for the page that comes back (what the gone one was
    // sent stays with it).
    renewChannel();
    m_connect.pageLoading();
    current->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

void rWebLobby::dropPage()
{
    QWebEnginePage* current = page();
    if (current->lifecycleState() == QWebEnginePage::LifecycleState::Discarded) {
        return;
    }
    renewChannel();
    m_connect.pageLoading();
    m_loading = false;
    m_releaseWhenLoaded = false;
    // The engine discards only a page it takes for off the screen.
    current->setVisible(false);
    current->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

void rWebLobby::showEvent(QShowEvent* event)
{
    m_releaseWhenLoaded = false;
    // A released page comes back (loaded again from where it was).
    if (page()->lifecycleState() != QWebEnginePage::LifecycleState::Active) {
        page()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    }
    if (m_resizeOnShow) {
        setFixedHeight(height() + m_resizeStep);
        m_resizeStep = -m_resizeStep;
    }
    QWebEngineView::showEvent(event);
}

void rWebLobby::sltUpdateRecommandWebSessionId()
{
    // The session id identifies the account: only the configured page
    // servers receive it, as with the page parameters.
    if (!isOwnPageUrl(url())) {
        return;
    }
    const QJsonObject message {
        { QStringLiteral("type"), QStringLiteral("refreshSessionId") },
        { QStringLiteral("sessionId"), config("sessionId") },
    };
    sendToWeb(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void rWebLobby::onRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode)
{
    const char* name = QMetaEnum::fromType<QWebEnginePage::RenderProcessTerminationStatus>().valueToKey(status);
    qInfo() << "web crash" << name << exitCode;
    // The page's connection to the bridge ended with its renderer: the texts
    // from now on wait for the page that comes back, which gets every text
    // since the page began loading.
    renewChannel();
    m_connect.pageReplaced();
    QTimer::singleShot(s_crashReloadDelayMs, this, [this] {
        reload();
        page()->setBackgroundColor(Qt::yellow);
        page()->setBackgroundColor(Qt::transparent);
    });
}

void rWebLobby::onTextFromPage(const QString& text)
{
    // Any page the view shows may reach the channel: a page that a link led to
    // elsewhere must not act for the user.
    const QUrl origin = url();
    if (!RLiveMgr::isOwnPageUrl(origin)) {
        qInfo().noquote() << "Web消息 from a foreign page dropped:"
                          << maskSecretsInText(origin.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
        return;
    }
    onReceiveFromJs(text);
    emit sigReceiveFromWebPage(text);
}

void rWebLobby::onReceiveFromJs(const QString& text)
{
    qInfo().noquote() << "Web消息:" + maskSecretsInText(text);
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        return;
    }
    const QJsonObject message = document.object();
    dispatch(message.value(QLatin1String("action")).toInt(-1), message);
}

int rWebLobby::pageAction(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? document.object().value(QLatin1String("action")).toInt(-1) : -1;
}

void rWebLobby::dispatch(int action, const QJsonObject& message)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString currentRoomId = config("roomId");
    switch (action) {
    case 1:
        rGiftManager::getInstance()->showGiftPanel(1001, QString(), QString(), true);
        break;
    case 2:
        rGiftManager::getInstance()->showGiftPanel(
            message.value(QLatin1String("type")).toInt(2), QString(), QString(), true);
        break;
    case 4: {
        const QString url = text(message, "url");
        if (!url.isEmpty()) {
            stBrowserPageInfo info;
            info.url = url;
            info.isHalf = message.value(QLatin1String("half")).toBool(false);
            info.isToastVisble = false;
            info.isCefOpen = message.value(QLatin1String("isCefOpen")).toBool(false);
            rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
            hub->openBrowserPage(info);
            if (!hub->isInActivityWeb(this)) {
                emit sigCloseWidget();
            }
        }
        break;
    }
    case 5:
        rPayment::getInstance().showPayment(message.value(QLatin1String("type")).toInt(2));
        break;
    case 6: {
        const QUrl url(text(message, "url"));
        if (isWebAddress(url)) {
            QDesktopServices::openUrl(url);
        } else if (!url.isEmpty()) {
            qInfo().noquote() << "Web消息: not a web address, not opened:" << maskSecretsInText(url.toString());
        }
        break;
    }
    case 7:
        emit mgr->sigFFPlayVideo(text(message, "url"));
        break;
    case 8:
        enterRoom(text(message, "roomId"), true, true);
        break;
    case 9: {
        const QString url = text(message, "url");
        const bool half = message.value(QLatin1String("half")).toBool(false);
        if (currentRoomId.isEmpty()) {
            mgr->getLiveRoomList();
            emit sigCloseWidget();
        }
        if (!url.isEmpty()) {
            emit mgr->sigOpenBrowser(url, half, false);
        }
        break;
    }
    case 11:
        voteMenu::getInstance()->openVoteMenu(VoteTab_Voting, false);
        break;
    case 12:
        rGiftManager::getInstance()->showGiftPanel(1, QString(), QString(), true);
        break;
    case 13: {
        const QString userId = text(message, "userId");
        if (!userId.isEmpty()) {
            rUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, false, 0);
        }
        break;
    }
    case 15:
        emit mgr->sigShowGuardsListWidget();
        break;
    case 16:
        // Nobody waits for the gift: failures show their own notice.
        rGiftManager::getInstance()->sendGift(text(message, "anchorId"), text(message, "giftId"),
            textNumber(message, "num"), text(message, "roomId"), 1, QString(), QString());
        break;
    case 17:
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("请使用手机APP登录开通守护"), false, QString());
        break;
    case 20:
        emit mgr->sigUpdateFansIcon();
        break;
    case 23:
        emit mgr->sigOpenBrowserSetWidth(text(message, "url"), textNumber(message, "width"), true, false);
        break;
    case 28:
        emit rSignalsMgr::getInstance()->sigPrankMenuOpen(mgr->m_roomAnchorId);
        break;
    case 31: {
        const QString roomId = text(message, "roomId");
        const QString webUrl = text(message, "webUrl");
        if (!roomId.isEmpty() && roomId != currentRoomId && !mgr->m_bLiving) {
            enterRoom(roomId, false, false, webUrl);
        } else if (!webUrl.isEmpty()) {
            emit mgr->sigOpenBrowser(webUrl, message.value(QLatin1String("half")).toBool(true), false);
        }
        break;
    }
    case 32: {
        const QString msg = text(message, "msg");
        if (!msg.isEmpty()) {
            mgr->sendRoomChatMsg(msg, QStringList(), QStringList());
        }
        break;
    }
    case 38: {
        const QString roomId = text(message, "roomId");
        if (!roomId.isEmpty() && roomId != currentRoomId) {
            enterRoom(roomId, true, true);
        } else if (roomId.isEmpty() && message.value(QLatin1String("forceEnterRoom")).toBool(false)) {
            mgr->getLiveRoomList();
        }
        rGiftManager::getInstance()->showGiftPanel(message.value(QLatin1String("type")).toInt(0),
            text(message, "receiveUser"), text(message, "giftId"), false);
        break;
    }
    default:
        break;
    }
}
