/*
 * Holds one room's data with its member records, and fills the data from channel messages. Name
 * and online count go through setters that return early on an unchanged value, so a repeated
 * channel list emits nothing for them. Member records are shared pointers: one that a caller still
 * holds outlives its removal from the map.
 */
#include "service/rooms/rRoomInfo.h"

#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RUrlCodec.h"
#include "service/rooms/rRoomUserInfo.h"

rRoomInfo::rRoomInfo(const QString& roomId)
    : m_roomId(roomId)
{ }

rRoomInfo::~rRoomInfo() = default;

void rRoomInfo::setRoomName(const QString& name)
{
    if (m_roomName == name) {
        return;
    }
    m_roomName = name;
    emit sigRoomDataUpdate(m_roomId);
}

void rRoomInfo::setOnline(int online)
{
    if (m_online == online) {
        return;
    }
    m_online = online;
    emit sigRoomDataUpdate(m_roomId);
}

QSharedPointer<rRoomUserInfo> rRoomInfo::getMember(const QString& userId)
{
    if (userId.isEmpty()) {
        return {};
    }
    // operator[] inserts a null pointer for a new id, and the reference lets the assignment below
    // fill that same slot, so one lookup serves both cases.
    QSharedPointer<rRoomUserInfo>& member = m_members[userId];
    if (!member) {
        member = QSharedPointer<rRoomUserInfo>(new rRoomUserInfo(userId));
    }
    return member;
}

void rRoomInfo::removeMember(const QString& userId)
{
    if (!userId.isEmpty()) {
        m_members.remove(userId);
    }
}

void rRoomInfo::clearMembers()
{
    m_members.clear();
}

void rRoomInfo::applyChannelInfo(const RProtoBufMessage& channel)
{
    // Testing for the field first means a message that carries just "online" leaves the name,
    // flags and head URL untouched.
    if (channel.hasField(QStringLiteral("roomName"))) {
        QString name;
        channel.getString(QStringLiteral("roomName"), name, QString());
        // Percent-decoding only: a plus sign stays a plus sign.
        setRoomName(urlDecode(name));
    }
    if (channel.hasField(QStringLiteral("online"))) {
        qint32 online = 0;
        channel.getInt32(QStringLiteral("online"), online, 0);
        setOnline(online);
    }
    if (channel.hasField(QStringLiteral("needPwd"))) {
        channel.getBool(QStringLiteral("needPwd"), m_needPwd, false);
    }
    if (channel.hasField(QStringLiteral("vistorChannel"))) {
        channel.getBool(QStringLiteral("vistorChannel"), m_vistorChannel, false);
    }
    if (channel.hasField(QStringLiteral("open"))) {
        channel.getBool(QStringLiteral("open"), m_open, false);
    }
    if (channel.hasField(QStringLiteral("anchorHeadUrl"))) {
        channel.getString(QStringLiteral("anchorHeadUrl"), m_anchorHeadUrl, QString());
    }
}
