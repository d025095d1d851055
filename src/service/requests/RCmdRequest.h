#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// The common work of every request builder: makes the request message of a
// command ("BagCmd.sendGiftNew" belongs to "BagCmd.proto"), sets its fields by
// name and hands it to the server-request service. The message lives as long
// as this object; the network library copies what it needs before send returns.
//
//   return RCmdRequest("BagCmd.useExpCard").setString("cardId", cardId).send();
class RCmdRequest
{
public:
    explicit RCmdRequest(const char* command);
    RCmdRequest(const RCmdRequest&) = delete;
    RCmdRequest& operator=(const RCmdRequest&) = delete;

    RCmdRequest& setString(const char* name, const QString& value);
    RCmdRequest& setInt32(const char* name, int value);
    RCmdRequest& setInt64(const char* name, qint64 value);
    RCmdRequest& setBool(const char* name, bool value);
    RCmdRequest& setDouble(const char* name, double value);
    // A repeated text field: the whole list in one call.
    RCmdRequest& addStringList(const char* name, const QStringList& values);
    // A repeated text field: one entry at a time, first to last.
    RCmdRequest& addEachString(const char* name, const QStringList& values);
    RCmdRequest& addString(const char* name, const QString& value);

    // Sends under the command text.
    QtPromise::QPromise<RRServerResponse> send();
    // Sends the message alone; the request is named by the message's type,
    // which is the same command text.
    QtPromise::QPromise<RRServerResponse> sendMessage();

    const RProtoBufMessage& message() const { return m_message; }

private:
    QString m_command;
    RProtoBufMessage m_message;
};
