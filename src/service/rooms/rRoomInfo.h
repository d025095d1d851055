#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class RProtoBufMessage;
class rRoomUserInfo;

// One room or one channel of a union, with its members. Only the room name
// and the online count are announced when they change.
class rRoomInfo : public QObject
{
    Q_OBJECT

public:
    explicit rRoomInfo(const QString& roomId);
    ~rRoomInfo() override;

    QString getRoomId() const { return m_roomId; }
    QString getRoomName() const { return m_roomName; }
    void setRoomName(const QString& name);
    int getOnline() const { return m_online; }
    void setOnline(int online);
    bool isNeedPwd() const { return m_needPwd; }
    void setNeedPwd(bool needPwd) { m_needPwd = needPwd; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }
    bool isVistorChannel() const { return m_vistorChannel; }
    void setVistorChannel(bool vistorChannel) { m_vistorChannel = vistorChannel; }
    bool isApprove() const { return m_approve; }
    void setApprove(bool approve) { m_approve = approve; }
    int getAnchorMicTime() const { return m_anchorMicTime; }
    void setAnchorMicTime(int time) { m_anchorMicTime = time; }
    int getMicTime() const { return m_micTime; }
    void setMicTime(int time) { m_micTime = time; }
    int getPchatMinSpend() const { return m_pchatMinSpend; }
    void setPchatMinSpend(int spend) { m_pchatMinSpend = spend; }
    bool getSpeakSwitch() const { return m_speakSwitch; }
    void setSpeakSwitch(bool locked) { m_speakSwitch = locked; }
    bool isLive() const { return !m_anchorHeadUrl.isEmpty(); }
    QString getAnchorHeadUrl() const { return m_anchorHeadUrl; }

    // The member record of the id, made when missing; null for an empty id.
    QSharedPointer<rRoomUserInfo> getMember(const QString& userId);
    void removeMember(const QString& userId);
    void clearMembers();
    QStringList memberIds() const { return m_members.keys(); }

    // Applies one element of a channel list; absent fields keep their value.
    void applyChannelInfo(const RProtoBufMessage& channel);

signals:
    void sigRoomDataUpdate(QString roomId);

private:
    QString m_roomId;
    QString m_roomName;
    QString m_anchorHeadUrl;
    bool m_needPwd = false;
    int m_online = 0;
    bool m_open = false;
    bool m_vistorChannel = false;
    bool m_approve = false;
    int m_anchorMicTime = 0;
    int m_micTime = 0;
    int m_pchatMinSpend = 0;
    bool m_speakSwitch = false;
    QMap<QString, QSharedPointer<rRoomUserInfo>> m_members;
};
