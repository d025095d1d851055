/*
 * Takes the calls that browser-view pages send as serialized text, checks the page they come from,
 * parses them and runs the handler found by function name and view. The constructor creates the
 * two helpers, one for broadcast subscriptions and one for "__H5__" calls, and registers the
 * built-in handlers under the null view, which makes them shared by all views. Views add handlers
 * of their own at run time, and these go when the view is destroyed. Popups opened by pages are
 * kept apart, in a process-wide registry with one widget per page name.
 */
#include "web/RCefBroadcastManager.h"

#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RSecretMask.h"
#include "service/ConfigValue.h"
#include "service/requests/PropCardCmd.h"
#include "service/users/rUserInfoManager.h"
#include "web/RCefBroadcastH5BusinessManager.h"
#include "web/RCefJson.h"
#include "web/RCefPageOrigin.h"
#include "web/RCefWidgetOSR.h"
#include "web/RProtoBroadcastToCefManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/Present.h"
#include "widgets/RToast.h"
#include "widgets/rSignalsMgr.h"

#include <QDataStream>
#include <QDateTime>
#include <QDebug>

namespace {

// Compared with the raw text before any parsing, so the match needs exactly this form: "funcName"
// first and no spaces between the members.
const QString kGameLogPrefix = QStringLiteral("{\"funcName\":\"saveGamelog\",\"param\":{\"message\":\"");
const QString kH5Prefix = QStringLiteral("{\"funcName\":\"__H5__\",\"param\":");

using peltra::config;

// The characters between the prefix and the last three, with \" made plain.
QString embeddedText(const QString& text, int prefixLength)
{
    // For a game log the last three characters are the closing quote and two braces. A text just 2
    // longer than the prefix would give a length of -1, which mid() reads as "to the end"; qMax
    // turns it into 0 and so an empty text.
    QString inner = text.mid(prefixLength, qMax(0, text.size() - prefixLength - 3));
    inner.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return maskSecretsInText(inner);
}

// The popups opened by pages, by page name; kept for the life of the process.
QHash<QString, QPointer<RCefWidgetOSR>>& popupRegistry()
{
    // An entry whose popup was destroyed stays in the hash as a null pointer, and
    // openCefWidgetInPc fills it again.
    static QHash<QString, QPointer<RCefWidgetOSR>> registry;
    return registry;
}

QString callerUrl(RCefWidgetAbstract* view)
{
    // Query and fragment are cut because this text goes to the log and they may carry session
    // data. A null view gives an empty text.
    return view ? view->currentPageUrl().toString(QUrl::RemoveQuery | QUrl::RemoveFragment) : QString();
}

} // namespace

RCefBroadcastManager* RCefBroadcastManager::getInstance()
{
    // Nothing the constructor runs may call getInstance(): entering this initialisation a second
    // time on the same thread is undefined behaviour in C++.
    static RCefBroadcastManager* instance = new RCefBroadcastManager();
    return instance;
}

RCefBroadcastManager::RCefBroadcastManager()
{
    m_protoBroadcast = new RProtoBroadcastToCefManager();
    m_h5Business = new RCefBroadcastH5BusinessManager();
    registerOwnHandlers();
}

RCefBroadcastManager::~RCefBroadcastManager()
{
    if (m_protoBroadcast) {
        m_protoBroadcast->deleteLater();
    }
}

QByteArray RCefBroadcastManager::encodeCall(const QString& text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes a 32-bit byte count and then the UTF-16 text: "ab" becomes 4 bytes
    // holding the count 4 and 4 bytes of text, 8 in all. handleBroadcast reads it back with the
    // same default stream version.
    out << text;
    return bytes;
}

RCefWidgetOSR* RCefBroadcastManager::popupView(const QString& page)
{
    // value() adds no entry for an unknown page, unlike the [] in openCefWidgetInPc. An unknown
    // page and a destroyed popup both give null.
    return popupRegistry().value(page).data();
}

void RCefBroadcastManager::registerHandler(const QString& funcName, RCefWidgetAbstract* view, CefMsgHandler handler)
{
    m_handlers[funcName][view] = std::move(handler);
    // A destroyed view's handlers go with it: its address may come back as
    // another view's.
    if (view && !m_watchedViews.contains(view)) {
        m_watchedViews.insert(view, true);
        connect(view, &QObject::destroyed, this, [this, view] { forgetView(view); });
    }
}

void RCefBroadcastManager::forgetView(RCefWidgetAbstract* view)
{
    m_watchedViews.remove(view);
    // Clears all names, since registerHandler connects a view once however many names it
    // registers. The shared handlers, stored under the null view, are not touched.
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        it->remove(view);
    }
}

void RCefBroadcastManager::registerMemberHandler(
    const QString& funcName, RCefWidgetAbstract* view, CefMsgHandler handler)
{
    // Once the helper is gone the registration is dropped silently.
    if (m_h5Business) {
        m_h5Business->registerHandler(funcName, view, std::move(handler));
    }
}

void RCefBroadcastManager::handleBroadcast(const QByteArray& msg, RCefWidgetAbstract* reqWidget)
{
    // Comes before decoding and logging, so a refused page gets neither its text into the log nor
    // a handler run.
    if (!RCefPageOrigin::isTrustedView(reqWidget)) {
        qInfo().noquote() << "[CefBroadcast]"
                          << "page call from a page outside the page servers dropped" << callerUrl(reqWidget);
        return;
    }
    QDataStream in(msg);
    // If the bytes end before the announced count is reached, the text stays empty and the parse
    // below reports the failure.
    QString text;
    in >> text;

    // A game log is finished once written; it is not parsed and reaches no handler.
    if (text.startsWith(kGameLogPrefix)) {
        qInfo().noquote() << "[CefBroadcast]" << embeddedText(text, kGameLogPrefix.size());
        return;
    }
    // This branch only logs. The call goes on to the parser and then to the "__H5__" handler.
    if (text.startsWith(kH5Prefix)) {
        qInfo().noquote() << "[CefBroadcast]"
                          << "[__H5__]"
                          << "Web消息:" << embeddedText(text, kH5Prefix.size());
    }

    Json::Value message;
    QString errors;
    // The order of the tests matters: isMember() may be asked only of a JSON object, so isObject()
    // has to stand before it. A call that is valid JSON but an array or a number ends here too.
    if (!RCefJson::parse(text.toUtf8(), message, &errors) || !message.isObject() || !message.isMember("funcName")) {
        qInfo().noquote() << "[CEFLOG]"
                          << "CEF Broadcast 请求解析json失败" << errors;
        return;
    }
    const QString funcName = RCefJson::text(message, "funcName");
    auto entry = m_handlers.constFind(funcName);
    if (entry == m_handlers.constEnd()) {
        return;
    }
    // The calling view's own handler wins over the shared one. A name registered solely by other
    // views finds neither: "graffitiGoPaint", which the gift panel registers for itself, is
    // dropped when another view sends it.
    auto handler = entry->constFind(reqWidget);
    if (handler == entry->constEnd()) {
        handler = entry->constFind(nullptr);
    }
    if (handler == entry->constEnd() || !*handler) {
        return;
    }
    // A copy: a handler may register further handlers or close its view.
    const CefMsgHandler call = *handler;
    call(message, reqWidget);
}

void RCefBroadcastManager::registerOwnHandlers()
{
    using namespace RCefJson;

    registerHandler(QStringLiteral("showMsgDialog"), nullptr, [](const Json::Value& message, RCefWidgetAbstract*) {
        const Json::Value& p = param(message);
        const QString text = RCefJson::text(p, "message");
        if (integer(p, "type") == 1) {
            RToast::getInstance()->showToast(text, 2000);
        } else {
            // Not modal: a page's text never takes the modal box's way out
            // of the program for protocol errors.
            MyMessageBox::showMessage(nullptr, QString(), text, false, QString());
        }
    });
    registerHandler(QStringLiteral("openChargePage"), nullptr, [](const Json::Value& message, RCefWidgetAbstract*) {
        rPayment::getInstance().showPayment(integer(param(message), "paymentType"));
    });
    registerHandler(QStringLiteral("openUrlInPc"), nullptr, [](const Json::Value& message, RCefWidgetAbstract*) {
        const Json::Value& p = param(message);
        emit RLiveMgr::getInstance()->sigOpenBrowser(RCefJson::text(p, "strUrl"), boolean(p, "bHalf"), false);
    });
    registerHandler(QStringLiteral("closeWidget"), nullptr, [](const Json::Value&, RCefWidgetAbstract* view) {
        if (view) {
            view->closeWidget();
        }
    });
    registerHandler(QStringLiteral("enterRoom"), nullptr, [](const Json::Value& message, RCefWidgetAbstract*) {
        stEnterRoom entry;
        entry.roomId = RCefJson::text(param(message), "roomId");
        entry.bConfirmSwitch = true;
        emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
    });
    registerHandler(QStringLiteral("openNobleIntroduce"), nullptr, [](const Json::Value& message, RCefWidgetAbstract*) {
        emit RLiveMgr::getInstance()->sigOpenNobleIntroduce(integer(param(message), "nobleLevel"), false);
    });
    registerHandler(QStringLiteral("openCefWidgetInPc"), nullptr,
        [this](const Json::Value& message, RCefWidgetAbstract* view) { openCefWidgetInPc(message, view); });
    registerHandler(
        QStringLiteral("publicActioRightClickForSetJob"), nullptr, [](const Json::Value& message, RCefWidgetAbstract*) {
            const QString userId = RCefJson::text(param(message), "userId");
            // A missing id and the user's own id are both ignored, so the signal carries some
            // other user's id.
            if (!userId.isEmpty() && userId != config("userId")) {
                emit rSignalsMgr::getInstance()->sigPublicActioRightClickForSetJob(userId);
            }
        });
    registerHandler(QStringLiteral("clickVirtualRole"), nullptr, [](const Json::Value&, RCefWidgetAbstract*) {});
    registerHandler(QStringLiteral("updateMyNumberSkinInfo"), nullptr, [](const Json::Value&, RCefWidgetAbstract*) {
        rUserInfoManager::getInstance()->requestUserDetail(config("userId"), true, false);
    });
    registerHandler(QStringLiteral("updateMyIdOuterShowCard"), nullptr, [](const Json::Value&, RCefWidgetAbstract*) {});
    registerHandler(QStringLiteral("updateUserDetail"), nullptr, [](const Json::Value& message, RCefWidgetAbstract*) {
        rUserInfoManager::getInstance()->requestUserDetail(RCefJson::text(param(message), "userId"), true, false);
    });
    // The whole message is handed on, not just its "param", because handleH5Call takes "param" out
    // itself.
    registerHandler(QStringLiteral("__H5__"), nullptr, [this](const Json::Value& message, RCefWidgetAbstract* view) {
        if (m_h5Business) {
            m_h5Business->handleH5Call(message, view);
        }
    });
    registerHandler(QStringLiteral("registerRecvProtoBroadcast"), nullptr,
        [this](const Json::Value& message, RCefWidgetAbstract* view) { registerRecvProtoBroadcast(message, view); });
    registerHandler(QStringLiteral("updateMyColorfulIdInfo"), nullptr,
        [this](const Json::Value&, RCefWidgetAbstract*) { updateMyColorfulIdInfo(); });
}

void RCefBroadcastManager::registerRecvProtoBroadcast(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    using namespace RCefJson;

    const Json::Value& keys = member(param(message), "protoKey");
    // The subscription is stored for a view, so a call without one has nothing to register. A
    // single name given as plain text instead of an array subscribes nothing.
    if (!keys.isArray() || !m_protoBroadcast || !reqWidget) {
        return;
    }
    for (const Json::Value& key : keys) {
        const QString name = toText(key);
        if (!name.isEmpty()) {
            m_protoBroadcast->registerView(name, reqWidget);
        }
    }
}

void RCefBroadcastManager::openCefWidgetInPc(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    using namespace RCefJson;

    const Json::Value& p = param(message);
    const int location = integer(p, "location");
    const int posX = integer(p, "posX");
    const int posY = integer(p, " posY");
    const int width = integer(p, "widgetWidth");
    const int height = integer(p, "widgetHeight");
    const bool movable = boolean(p, "isCanMove");
    const QString page = RCefJson::text(p, "page");
    const QString url = RGlobalConfig::getInstance()->getCefUrl(page, RCefJson::text(p, "query"));

    // Finds or adds the one entry of this page name, so a second call for the page reuses its
    // popup and loads the new address into it.
    QPointer<RCefWidgetOSR>& entry = popupRegistry()[page];
    if (!entry) {
        entry = new RCefWidgetOSR(nullptr);
    }
    // From here the raw pointer is used: the reference points into the hash and may stop being
    // valid when another page's entry is added.
    RCefWidgetOSR* view = entry;
    if (posX > 0 && posY > 0) {
        view->move(posX, posY);
    }
    // Both sides must be positive; with 800 and 0 the popup keeps the size it has.
    if (width > 0 && height > 0) {
        view->resize(width, height);
    }
    view->setMovable(movable);
    view->loadUrl(url);
    peltra::present(view);

    if (location == 0 || !reqWidget) {
        return;
    }
    // Global coordinates, because the caller may be a child widget whose own position is relative
    // to its parent, while the popup is created without one.
    const QRect caller(reqWidget->mapToGlobal(QPoint(0, 0)), reqWidget->size());
    QRect g = view->geometry();
    // Places a corner of the popup on a corner of the caller. With the caller at (500, 400) sized
    // 400 x 300 and a popup of 200 x 150, the top left becomes (500, 400) for 1, (500, 251) for 2,
    // (500, 699) for 3, (301, 400) for 4 and (899, 400) for 5, before the offset. The odd pixel
    // comes from QRect, whose right and bottom are left + width - 1 and top + height - 1.
    switch (location) {
    case 1:
        g.moveTopLeft(caller.topLeft());
        break;
    case 2:
        g.moveBottomLeft(caller.topLeft());
        break;
    case 3:
        g.moveTopLeft(caller.bottomLeft());
        break;
    case 4:
        g.moveTopRight(caller.topLeft());
        break;
    case 5:
        g.moveTopLeft(caller.topRight());
        break;
    default:
        break;
    }
    view->move(g.topLeft() + QPoint(posX, posY));
}

void RCefBroadcastManager::updateMyColorfulIdInfo()
{
    PropCardCmd_getMyColorfulIdInfo().then([](const RRServerResponse& response) {
        // A refused or empty response leaves the stored info as it was.
        if (response.code != 1 || !response.message) {
            return;
        }
        ColorfulIdInfo info;
        response.message->getString(QStringLiteral("propId"), info.propId);
        response.message->getInt64(QStringLiteral("leftTime"), info.leftTime);
        response.message->getString(QStringLiteral("idColors"), info.idColors);
        // The server sends seconds left, which go stale at once, so they are turned into a point
        // in time on the local clock: 3600 received at 12:00:00 expires at 13:00:00.
        info.expiry = QDateTime::currentDateTime().addSecs(info.leftTime);
        rUserInfoManager::getInstance()->setColorfulIdInfo(info);
    });
}
