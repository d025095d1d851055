#include "room/chat/RBroadcastToPublic.h"

#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"

#include <QJsonValue>

RBroadcastToPublic::RBroadcastToPublic(QObject* parent)
    : QObject(parent)
{
    // The broadcast registry lives above this floor; the notice is taken from
    // the broadcast connection itself, by the same name-to-id look-up.
    qRegisterMetaType<RProtoMsgPtr>("QSharedPointer<RProtoBufMessage>");
    connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &RBroadcastToPublic::sltRecvBroadCast,
        Qt::QueuedConnection);
}

RBroadcastToPublic::~RBroadcastToPublic() = default;

void RBroadcastToPublic::sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg)
{
    if (protoId == 0 || !pbMsg)
        return;
    bool ok = false;
    const int id = RProtoKeyMgr::getInstance()->value(QString::fromLatin1(broadcastName())).toInt(&ok, 10);
    if (ok && id == protoId)
        sltAddToPublicChat(pbMsg);
}

void RBroadcastToPublic::sltAddToPublicChat(QSharedPointer<RProtoBufMessage> pbMsg)
{
    // A notice that comes after the client left its room has no chat to
    // land in.
    if (RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")).isEmpty()) {
        qInfo() << "RBroadcastToPublic: notice outside a room dropped";
        return;
    }
    QMap<QString, QJsonValue> extra;
    extra.insert(QStringLiteral("RoomFloatNotifyBroadcast"), QJsonValue(pbMsg ? pbMsg->ToJsonString(true) : QString()));
    const QSharedPointer<RImMsg> message
        = RLiveMgr::getInstance()->buildRoomChatMsg(QString(), QStringList(), QStringList(), extra);
    if (message)
        RImMgr::getInstance()->sendFakeMsg(message);
}
