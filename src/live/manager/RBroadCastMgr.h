#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QMap>
#include <QObject>
#include <QString>

// Routes one server broadcast by its name to a subscriber's slot, named by
// "Class::method". The slot takes one QSharedPointer<RProtoBufMessage>.
// A subscriber that is destroyed is dropped and never called again.
class RBroadCastMgr : public QObject
{
    Q_OBJECT

public:
    static RBroadCastMgr* getInstance();
    explicit RBroadCastMgr(QObject* parent = nullptr);

    void registerHandler(const QString& broadcastName, QObject* receiver, const QString& handler);
    void dispatchBroadCast(int protoId, RProtoMsgPtr pbMsg);

private slots:
    void sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg);

private:
    void forget(QObject* receiver);

    QMap<int, QMap<QObject*, QString>> m_broadcastHandlers;
};
