#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QObject>
#include <QSharedPointer>

// Puts each room float notice ("BroadcastResult.RoomFloatNotifyBroadcast")
// into the public chat: the whole broadcast, as JSON text, rides in a local
// public-chat message that the IM library delivers without the server.
class RBroadcastToPublic : public QObject
{
    Q_OBJECT

public:
    explicit RBroadcastToPublic(QObject* parent);
    ~RBroadcastToPublic() override;

    static const char* broadcastName() { return "BroadcastResult.RoomFloatNotifyBroadcast"; }

private slots:
    void sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg);
    void sltAddToPublicChat(QSharedPointer<RProtoBufMessage> pbMsg);
};
