#include "web/rWebLobby.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveMgrPage.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RSecretMask.h"
#include "service/ConfigValue.h"
#include "web/PageCommands.h"
#include "web/PageJson.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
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

using peltra::config;

using peltra::jsonText;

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

// The parameters of a page message, read as the in-process pages send them.
class MessageParams : public PageParams
{
public:
    explicit MessageParams(const QJsonObject& message)
        : m_message(message)
    { }
    QString text(const char* key) const override { return jsonText(m_message, key); }
    int integer(const char* key, int absent) const override
    {
        return m_message.value(QLatin1String(key)).toInt(absent);
    }
    bool boolean(const char* key, bool absent) const override
    {
        return m_message.value(QLatin1String(key)).toBool(absent);
    }
    int count(const char* key) const override { return textNumber(m_message, key); }
    QString logTag() const override { return QStringLiteral("Web消息:"); }

private:
    const QJsonObject& m_message;
};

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
    if (pagecommands::run(action, MessageParams(message))) {
        // The page it opened takes this view's place, unless the view lies in the activity web window.
        if (action == 4 && !jsonText(message, "url").isEmpty()
            && !rActivityWebResultManager::getInstance()->isInActivityWeb(this)) {
            emit sigCloseWidget();
        }
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString currentRoomId = config("roomId");
    switch (action) {
    case 2:
        rGiftManager::getInstance()->showGiftPanel(
            message.value(QLatin1String("type")).toInt(2), QString(), QString(), true);
        break;
    case 8:
        pagecommands::enterRoom(jsonText(message, "roomId"), true, true);
        break;
    case 9: {
        const QString url = jsonText(message, "url");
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
    case 15:
        emit mgr->sigShowGuardsListWidget();
        break;
    case 17:
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("请使用手机APP登录开通守护"), false, QString());
        break;
    case 28:
        emit rSignalsMgr::getInstance()->sigPrankMenuOpen(mgr->m_roomAnchorId);
        break;
    default:
        break;
    }
}
