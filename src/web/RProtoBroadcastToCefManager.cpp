/*
 * Keeps weak pointers to the subscribed views per broadcast id and relays each arriving broadcast
 * to those that pass the page-origin check. Views register by name, which is resolved to the id
 * that broadcasts carry. There is no unsubscribe: a destroyed view's entry stays until the next
 * broadcast of its id.
 */
#include "web/RProtoBroadcastToCefManager.h"

#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "web/RCefPageOrigin.h"
#include "web/RCefWidgetAbstract.h"

#include <QDebug>
#include <QJsonObject>

RProtoBroadcastToCefManager::RProtoBroadcastToCefManager(QObject* parent)
    : QObject(parent)
{
    connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &RProtoBroadcastToCefManager::sltRecvBroadCast,
        Qt::UniqueConnection);
}

void RProtoBroadcastToCefManager::registerView(const QString& name, RCefWidgetAbstract* view)
{
    if (!view) {
        return;
    }
    const int id = RProtoKeyMgr::getInstance()->value(name).toInt();
    QList<QPointer<RCefWidgetAbstract>>& views = m_views[id];
    for (const QPointer<RCefWidgetAbstract>& entry : views) {
        // A destroyed view's entry is null and cannot match, even if a new view reuses its
        // address.
        if (entry == view) {
            return;
        }
    }
    views.append(view);
}

void RProtoBroadcastToCefManager::sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg)
{
    if (!pbMsg) {
        return;
    }
    auto it = m_views.find(protoId);
    if (it == m_views.end()) {
        return;
    }
    QJsonObject message;
    // The index advances only past live entries: in [A, null, B], removing index 1 moves B there,
    // and it is read next.
    for (int i = 0; i < it->size();) {
        // A copy: sending may run the event loop's deferred deletes elsewhere.
        const QPointer<RCefWidgetAbstract> view = it->at(i);
        if (!view) {
            it->removeAt(i);
            continue;
        }
        ++i;
        // A view that has moved on to a page of another site keeps its
        // subscription but receives nothing while it shows that page.
        if (!RCefPageOrigin::isTrustedView(view)) {
            qInfo().noquote() << "[CEFLOG] protoBroadcast not sent to a foreign page" << protoId;
            continue;
        }
        // Built for the first view that gets this far and reused for the rest, so a broadcast
        // nobody receives is not serialized.
        if (message.isEmpty()) {
            const QJsonObject param {
                { QStringLiteral("protoKey"), pbMsg->getProtoName() },
                { QStringLiteral("protoMsg"), pbMsg->ToJsonString(true) },
            };
            message = QJsonObject {
                { QStringLiteral("funcName"), QStringLiteral("protoBroadcast") },
                { QStringLiteral("param"), param },
            };
        }
        view->sendToWeb(message, true);
    }
}
