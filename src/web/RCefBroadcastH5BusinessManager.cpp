/*
 * Carries out the "__H5__" calls of browser-view pages. A call's "param" goes first by "funcName"
 * to a registered handler, the calling view's own before the shared one kept under the null view,
 * and a name the map knows ends the routing there. Otherwise a numeric "action" passes the avatar
 * gate, is offered to the shared page-command table, and is then run by a switch that drives the
 * live manager, the gift manager or the view itself. Some steps that follow a room change or a
 * room list request wait on a one-shot timer.
 */
#include "web/RCefBroadcastH5BusinessManager.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/gift/rGiftManager.h"
#include "service/ConfigValue.h"
#include "web/PageCommands.h"
#include "web/RCefBroadcastManager.h"
#include "web/RCefJson.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

using pagecommands::enterRoom;

// Read when a timer is started, so a new value leaves timers already running as they are.
int RCefBroadcastH5BusinessManager::s_deferredStepMs = 1200;

namespace {

using peltra::config;

// A member given as a number or as decimal text (anything else: 0).
int numberOrText(const Json::Value& p, const char* key)
{
    using namespace RCefJson;

    const Json::Value& v = member(p, key);
    // The text "12" gives 12; "12a" and "" give 0, because QString::toInt wants the whole text to
    // be a number.
    return v.isString() ? QString::fromStdString(v.asString()).toInt() : toInt(v);
}

// The parameters of an "__H5__" call ("param"), read as the calls are.
class CallParams : public PageParams
{
public:
    explicit CallParams(const Json::Value& p)
        : m_p(p)
    { }
    QString text(const char* key) const override { return RCefJson::text(m_p, key); }
    int integer(const char* key, int absent) const override
    {
        // The fallback covers a missing member only; a member of an odd type is still left to
        // RCefJson::integer. boolean() below keeps the same rule.
        return RCefJson::has(m_p, key) ? RCefJson::integer(m_p, key) : absent;
    }
    bool boolean(const char* key, bool absent) const override
    {
        return RCefJson::has(m_p, key) ? RCefJson::boolean(m_p, key) : absent;
    }
    int count(const char* key) const override { return numberOrText(m_p, key); }
    QString logTag() const override { return QStringLiteral("[CefBroadcast] [__H5__]"); }

private:
    // A reference, not a copy: the call's JSON must outlive this object. dispatchH5Action keeps to
    // that by passing a temporary that lasts for one run() call.
    const Json::Value& m_p;
};

} // namespace

RCefBroadcastH5BusinessManager::RCefBroadcastH5BusinessManager()
{
    // The null view makes this the shared entry that handleH5Call falls back to.
    registerHandler(QStringLiteral("registerRecvProtoBroadcast"), nullptr,
        [this](const Json::Value& call, RCefWidgetAbstract* view) { registerRecvProtoBroadcast(call, view); });
}

bool RCefBroadcastH5BusinessManager::isAvatarClickBarred()
{
    // A value that does not convert to a number reads as 0 and so bars nothing.
    return RPublicConfigMgr::getInstance()->getInfoByDefine(533).configValue.toInt() == 1;
}

void RCefBroadcastH5BusinessManager::registerHandler(
    const QString& funcName, RCefWidgetAbstract* view, CefMsgHandler handler)
{
    m_handlers[funcName][view] = std::move(handler);
    // One connection per view is enough, as forgetView clears the view from all names at once.
    // Without this check a view registering ten names would be connected ten times.
    if (view && !m_watchedViews.contains(view)) {
        m_watchedViews.insert(view, true);
        connect(view, &QObject::destroyed, this, [this, view] { forgetView(view); });
    }
}

void RCefBroadcastH5BusinessManager::forgetView(RCefWidgetAbstract* view)
{
    m_watchedViews.remove(view);
    // The inner maps stay even when they become empty, so a name registered once remains known to
    // handleH5Call.
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        it->remove(view);
    }
}

void RCefBroadcastH5BusinessManager::registerRecvProtoBroadcast(const Json::Value& call, RCefWidgetAbstract* view)
{
    RCefBroadcastManager::getInstance()->registerRecvProtoBroadcast(call, view);
}

void RCefBroadcastH5BusinessManager::handleH5Call(const Json::Value& call, RCefWidgetAbstract* view)
{
    using namespace RCefJson;

    const Json::Value& p = param(call);
    const QString funcName = text(p, "funcName");
    auto entry = m_handlers.constFind(funcName);
    if (!funcName.isEmpty() && entry != m_handlers.constEnd()) {
        auto handler = entry->constFind(view);
        if (handler == entry->constEnd()) {
            handler = entry->constFind(nullptr);
        }
        if (handler != entry->constEnd() && *handler) {
            // Copied out of the map first: a handler that registers itself anew for the same name
            // and view would otherwise replace the function object while it runs.
            const CefMsgHandler run = *handler;
            run(call, view);
        }
        // A known name stops here even if neither this view nor the null view has a handler for
        // it; an "action" in the same call is then not looked at.
        return;
    }
    if (has(p, "action")) {
        dispatchH5Action(call, view);
    }
}

void RCefBroadcastH5BusinessManager::dispatchH5Action(const Json::Value& call, RCefWidgetAbstract* view)
{
    using namespace RCefJson;

    const Json::Value& p = param(call);
    const Json::Value& actionValue = member(p, "action");
    // An action that is not a number is no action (it would read as 0, which
    // closes the page).
    if (!actionValue.isNumeric() || !actionValue.isConvertibleTo(Json::intValue)) {
        qInfo().noquote() << "[CefBroadcast] [__H5__] action is not a number, ignored";
        return;
    }
    // A fraction is cut, so 2.7 runs action 2. A number beyond the int range, such as 3000000000,
    // was turned away above, because asInt() fails on it.
    const int action = actionValue.asInt();
    // The gate has to come before the shared table, since 13 is one of the table's codes and would
    // otherwise run ungated.
    const bool gated = action == 8 || action == 13 || action == 14 || action == 19;
    if (gated && isAvatarClickBarred() && !boolean(p, "forceExecute")) {
        return;
    }
    // The table goes first; the switch below holds codes for which it returns false. A code known
    // to neither does nothing.
    if (pagecommands::run(action, CallParams(p))) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Taken once, before a case can enter another room, so the comparisons below refer to the room
    // at the time of the call. An empty id counts as being in no room.
    const QString currentRoomId = config("roomId");
    // The delayed steps run from timers without a context object, so this guard is what makes them
    // do nothing once the manager is gone.
    const QPointer<RCefBroadcastH5BusinessManager> self(this);
    switch (action) {
    case 0:
        if (has(p, "callLinkWhenClose")) {
            notifyCloseLink(text(member(p, "callLinkWhenClose"), "link"));
        }
        if (view) {
            view->closeWidget();
        }
        break;
    case 2:
        rGiftManager::getInstance()->showGiftPanel(integer(p, "type"), QString(), QString(), true);
        break;
    case 8:
        enterRoom(text(p, "roomId"), !currentRoomId.isEmpty(), true);
        break;
    case 9: {
        const QString url = text(p, "url");
        const bool half = boolean(p, "half");
        const bool inRoom = !currentRoomId.isEmpty();
        // Outside a room the list is requested and the page closed first, and the address opens
        // after the delay; inside a room it opens at once.
        if (!inRoom) {
            mgr->getLiveRoomList();
            if (view) {
                view->closeWidget();
            }
        }
        if (!url.isEmpty()) {
            if (inRoom) {
                emit mgr->sigOpenBrowser(url, half, false);
            } else {
                // Address and flag are captured by value, as the call's JSON does not last until
                // the timer fires.
                QTimer::singleShot(s_deferredStepMs, [self, url, half] {
                    if (self) {
                        emit RLiveMgr::getInstance()->sigOpenBrowser(url, half, false);
                    }
                });
            }
        }
        break;
    }
    case 10:
        if (currentRoomId.isEmpty()) {
            mgr->getLiveRoomList();
        } else {
            rGiftManager::getInstance()->showGiftPanel(2, QString(), QString(), true);
        }
        break;
    case 14: {
        const QString roomId = text(p, "roomId");
        if (!roomId.isEmpty()) {
            enterRoom(roomId, true, false, 98);
        }
        break;
    }
    case 15:
        emit mgr->sigShowGuardsPay(3, QString());
        break;
    case 17: {
        const int index = integer(p, "index");
        const QString anchorId = text(p, "anchorId");
        const QString liveId = text(p, "liveId");
        // With room 100 current and not m_bLiving, liveId 200 enters that room and emits the
        // signal 1200 ms later by default; liveId 100 or an empty one emits it at once for the
        // present room.
        if (!liveId.isEmpty() && liveId != currentRoomId && !mgr->m_bLiving) {
            enterRoom(liveId, false, false);
            QTimer::singleShot(s_deferredStepMs, [self, index, anchorId] {
                if (self) {
                    emit RLiveMgr::getInstance()->sigShowGuardsPay(index, anchorId);
                }
            });
        } else {
            emit mgr->sigShowGuardsPay(index, anchorId);
        }
        break;
    }
    case 19: {
        const QString roomId = text(p, "roomId");
        if (!roomId.isEmpty() && roomId != currentRoomId) {
            enterRoom(roomId, true, true);
        }
        rGiftManager::getInstance()->showGiftPanel(integer(p, "type"), text(p, "receiveUser"), text(p, "giftId"), true);
        break;
    }
    case 25:
        emit mgr->sigOpenNobleIntroduce(200, false);
        break;
    case 27:
        emit mgr->sigShowToast(text(p, "msg"));
        break;
    case 28:
        emit mgr->sigPrankPanelPushButton();
        break;
    case 33:
        emit rSignalsMgr::getInstance()->sigResetChatUnreadCount();
        break;
    case 36:
        if (view) {
            const QJsonObject message {
                { QStringLiteral("type"), QStringLiteral("refreshSessionId") },
                { QStringLiteral("sessionId"), config("sessionId") },
            };
            view->sendToWeb(message, true);
        }
        break;
    case 37:
        emit mgr->sigShowToast(QStringLiteral("请移步APP端进行实名认证"));
        break;
    default:
        break;
    }
}

void RCefBroadcastH5BusinessManager::notifyCloseLink(const QString& link)
{
    QString address = link;
    // A link such as "/close?id=5" is taken as relative and gets the H5Server value put in front.
    // The test also lets "https" through unchanged, but it is case-sensitive.
    if (!address.startsWith(QLatin1String("http"))) {
        address.prepend(config("H5Server"));
    }
    QUrl url(address);
    // The session id identifies the account: only the page servers get it.
    if (!RLiveMgr::isOwnPageUrl(url)) {
        // The logged address leaves out the query and the user info, which may carry account data.
        qInfo().noquote() << "[CefBroadcast] [__H5__] close link outside the page servers, not notified:"
                          << url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        return;
    }
    // The page parameters are added after the check above, so a refused address does not receive
    // them.
    RLiveMgr::addH5PageParams(url);
    QUrlQuery body;
    body.addQueryItem(QStringLiteral("sessionId"), config("sessionId"));
    RHttpComm::getInstance()->post(QUrl(url.toString()), body.toString(QUrl::PrettyDecoded).toUtf8(), 0);
}
