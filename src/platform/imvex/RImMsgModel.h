#pragma once

#include <QMap>
#include <QSharedPointer>
#include <QString>

class RImMsg;

// One conversation as far as it is loaded: its messages by key (the
// messages' uniqueId), ascending from the oldest, and its unread count.
// Changed only by RImMgr.
class RImMsgModel
{
public:
    using MsgMap = QMap<quint64, QSharedPointer<RImMsg>>;

    RImMsgModel(const QString& convId, int convType)
        : m_convId(convId)
        , m_convType(convType)
    { }

    QString getConvId() const { return m_convId; }
    int getConvType() const { return m_convType; }
    const MsgMap& getMsgList() const { return m_messages; }
    quint64 getUnReadNum() const { return m_unread; }
    // Time of the newest message in seconds (also of one not loaded yet).
    qint64 getLastTime() const { return m_lastTime; }

private:
    friend class RImMgr;

    QString m_convId;
    int m_convType = 0;
    MsgMap m_messages;
    quint64 m_unread = 0;
    qint64 m_lastTime = 0;
};
