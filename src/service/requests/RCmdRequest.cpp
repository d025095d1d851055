#include "service/requests/RCmdRequest.h"

#include "rnetwork/RRServerComm.h"

RCmdRequest::RCmdRequest(const char* command)
    : m_command(QString::fromLatin1(command))
{
    const QString protoFile = m_command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto");
    m_message.make(protoFile, m_command);
}

RCmdRequest& RCmdRequest::setString(const char* name, const QString& value)
{
    m_message.setString(QLatin1String(name), value);
    return *this;
}

RCmdRequest& RCmdRequest::setInt32(const char* name, int value)
{
    m_message.setInt32(QLatin1String(name), value);
    return *this;
}

RCmdRequest& RCmdRequest::setInt64(const char* name, qint64 value)
{
    m_message.setInt64(QLatin1String(name), value);
    return *this;
}

RCmdRequest& RCmdRequest::setBool(const char* name, bool value)
{
    m_message.setBool(QLatin1String(name), value);
    return *this;
}

RCmdRequest& RCmdRequest::setDouble(const char* name, double value)
{
    m_message.setDouble(QLatin1String(name), value);
    return *this;
}

RCmdRequest& RCmdRequest::addStringList(const char* name, const QStringList& values)
{
    m_message.addString(QLatin1String(name), values);
    return *this;
}

RCmdRequest& RCmdRequest::addEachString(const char* name, const QStringList& values)
{
    for (const QString& value : values) {
        m_message.addString(QLatin1String(name), value);
    }
    return *this;
}

RCmdRequest& RCmdRequest::addString(const char* name, const QString& value)
{
    m_message.addString(QLatin1String(name), value);
    return *this;
}

QtPromise::QPromise<RRServerResponse> RCmdRequest::send()
{
    return RRServerComm::getInstance()->requestRRServer(m_command, m_message, false, false);
}

QtPromise::QPromise<RRServerResponse> RCmdRequest::sendMessage()
{
    return RRServerComm::getInstance()->requestRRServer(m_message, false, false);
}
