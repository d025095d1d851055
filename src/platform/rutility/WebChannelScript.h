// The web engine's channel script as our pages load it. A page reloaded while
// a call of the document before it was under way gets that call's answer; the
// script as shipped fails on such an answer with an uncaught error, ours drops
// it.
#pragma once

#include <QByteArray>
#include <QFile>

namespace peltra {

inline QByteArray guardedWebChannelScript()
{
    QFile script(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!script.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QByteArray source = script.readAll();
    source.replace(QByteArrayLiteral("channel.execCallbacks[message.id](message.data);"),
        QByteArrayLiteral("if (typeof channel.execCallbacks[message.id] === \"function\")\n"
                          "            channel.execCallbacks[message.id](message.data);"));
    return source;
}

} // namespace peltra
