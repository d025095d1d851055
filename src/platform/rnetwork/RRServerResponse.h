#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QMetaType>
#include <QString>

// The reply to a server request: the state (1 is success), a second code, the
// reply message (may be null), the reply's text and a second text.
//
// States made by the client itself: kStateNetworkError when the connection is
// lost or refused, kStateTimeout (below -1300) when no reply came in time.
struct RRServerResponse
{
    int state = 0;
    int code = 0;
    RProtoMsgPtr message;
    QString text;
    QString errorText;

    RRServerResponse() = default;
    RRServerResponse(int state, int code, const RProtoMsgPtr& message, const QString& text, const QString& errorText)
        : state(state)
        , code(code)
        , message(message)
        , text(text)
        , errorText(errorText)
    { }

    bool isSuccess() const { return state == kStateSuccess; }

    static constexpr int kStateSuccess = 1;
    static constexpr int kStateNetworkError = -200;
    static constexpr int kStateTimeout = -1301;
};

Q_DECLARE_METATYPE(RRServerResponse)
