// Reading what arrived at the embedded server: a request's named fields, and
// the id the key table gives a message name, which is the id a broadcast of
// that name is delivered with.
#pragma once

#include "localserver/RLocalServer.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "support/LocalServerFixture.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace peltra::test {

inline QString textField(const RLocalRequest& request, const char* name)
{
    QString value;
    request.message->getString(QLatin1String(name), value, QString());
    return value;
}

// absent: what a field the request does not carry reads as.
inline int intField(const RLocalRequest& request, const char* name, int absent = -1)
{
    qint32 value = absent;
    request.message->getInt32(QLatin1String(name), value, absent);
    return value;
}

inline int messageId(const QString& name)
{
    return RProtoKeyMgr::getInstance()->value(name).toInt();
}

// "actType target position" of every room action that arrived, in order.
inline QStringList roomActionsSent(const LocalServerFixture& server)
{
    QStringList list;
    for (const RLocalRequest& request : server.requests(QStringLiteral("RoomCmd.action"))) {
        list << QStringLiteral("%1 %2 %3")
                    .arg(intField(request, "actType", 0))
                    .arg(textField(request, "targetId"))
                    .arg(intField(request, "position", 0));
    }
    return list;
}

} // namespace peltra::test
