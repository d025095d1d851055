/*
 * Delivers server broadcasts to the slots registered for them. Names are resolved to numeric ids
 * at registration, and each queued arrival from RWsComm is looked up by id and passed to the
 * matching receivers by slot name.
 */
#include "live/manager/RBroadCastMgr.h"

#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"

#include <QDebug>
#include <QPointer>

RBroadCastMgr* RBroadCastMgr::getInstance()
{
    static RBroadCastMgr instance;
    return &instance;
}

RBroadCastMgr::RBroadCastMgr(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<RProtoMsgPtr>("QSharedPointer<RProtoBufMessage>");
    connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &RBroadCastMgr::sltRecvBroadCast,
        Qt::QueuedConnection);
}

void RBroadCastMgr::registerHandler(const QString& broadcastName, QObject* receiver, const QString& handler)
{
    if (broadcastName.isEmpty() || !receiver) {
        return;
    }
    // A looked-up value that is not a number becomes id 0, which dispatchBroadCast never delivers.
    const int id = RProtoKeyMgr::getInstance()->value(broadcastName).toInt(nullptr, 10);
    // A receiver has one handler per broadcast: registering it again for the same id replaces the
    // earlier one.
    m_broadcastHandlers[id].insert(receiver, handler);
    // UniqueConnection keeps this to one connection when a receiver registers for several
    // broadcasts.
    connect(receiver, &QObject::destroyed, this, &RBroadCastMgr::forget, Qt::UniqueConnection);
}

void RBroadCastMgr::forget(QObject* receiver)
{
    for (auto it = m_broadcastHandlers.begin(); it != m_broadcastHandlers.end(); ++it) {
        it->remove(receiver);
    }
}

void RBroadCastMgr::sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg)
{
    if (protoId == 0 || !pbMsg) {
        qInfo() << "广播内容为空" << protoId;
        return;
    }
    dispatchBroadCast(protoId, pbMsg);
}

void RBroadCastMgr::dispatchBroadCast(int protoId, RProtoMsgPtr pbMsg)
{
    const auto found = m_broadcastHandlers.constFind(protoId);
    if (found == m_broadcastHandlers.constEnd() || protoId == 0) {
        return;
    }
    // Walking a copy lets a handler register or drop receivers without invalidating the iterator;
    // a newly added one waits for the next broadcast.
    const QMap<QObject*, QString> handlers = found.value();
    for (auto it = handlers.constBegin(); it != handlers.constEnd(); ++it) {
        // A receiver destroyed by an earlier handler of this walk is skipped.
        const auto current = m_broadcastHandlers.value(protoId);
        if (!current.contains(it.key())) {
            continue;
        }
        // "Class::method" is cut down to "method", the bare name invokeMethod expects.
        const QByteArray method = it.value().split(QStringLiteral("::")).last().toLocal8Bit();
        QMetaObject::invokeMethod(it.key(), method.constData(), Qt::AutoConnection,
            QGenericArgument("QSharedPointer<RProtoBufMessage>", &pbMsg));
    }
}
