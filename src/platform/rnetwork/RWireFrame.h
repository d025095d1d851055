#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QByteArray>
#include <QString>

// One frame on the WebSocket connection between client and server, as CBOR:
// a map with the kind and the members that kind uses.
//
//   request    client -> server  seq, command, message
//   reply      server -> client  seq, state, code, text, errorText, message (optional)
//   heartbeat  client -> server  seq
//   heartbeatReply server -> client  seq, state, serverTime (ms since the epoch)
//   broadcast  server -> client  command (the broadcast name), message
//   popup      server -> client  text (a notice for the user)
//   forceOffline server -> client  text
//   sessionLimit server -> client  the session's time limit is reached
//   protoError server -> client  text (the server could not read a frame)
struct RWireFrame
{
    enum Kind {
        Invalid = 0,
        Request = 1,
        Reply = 2,
        HeartBeat = 3,
        HeartBeatReply = 4,
        Broadcast = 5,
        Popup = 6,
        ForceOffline = 7,
        SessionLimit = 8,
        ProtoError = 9,
    };

    Kind kind = Invalid;
    quint64 seq = 0;
    QString command;
    int state = 0;
    int code = 0;
    QString text;
    QString errorText;
    qint64 serverTime = 0;
    RProtoMsgPtr message;

    QByteArray encode() const;
    // Invalid kind with *error set when the bytes are not a well-formed frame.
    static RWireFrame decode(const QByteArray& bytes, QString* error = nullptr);

    static constexpr int kMaxFrameSize = RProtoBufMessage::kMaxEncodedSize;
};
