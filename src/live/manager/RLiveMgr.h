#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;
class RFansModel;

// The anchor's live session: room, live mode, on-air anchors, the corrected
// server clock and the models the room shows. One per process.
class RLiveMgr : public QObject
{
    Q_OBJECT

public:
    static RLiveMgr* getInstance();
    ~RLiveMgr() override;

    // The live anchor's user id: in live mode 1 the room anchor while in a
    // room, else the own id; in live mode 2 the on-air anchor; else empty.
    QString getLiveAnchorId() const;
    // The room's current anchors (see getLiveAnchorId); in live mode 2 the
    // on-air anchors followed by the on-air anchor, without duplicates.
    QStringList getLiveAnchorIds() const;

    // The local clock corrected by the server time of the last heartbeat.
    qint64 getServerTimeMs() const;
    qint64 getServerTime() const;

    RFansModel* getFansModel() { return m_fansModel; }
    RFansModel* getFansModel2() { return m_fansModel2; }

    // Moves the widget so that its centre lies on the live panel's centre.
    void centerOnMainWidget(QWidget* widget);

    // Room and session state.
    int m_liveMode = 0; // 0 no room, 1 own room, 2 joined (channel) room
    bool m_isInRoom = false;
    QString m_roomId;
    QString m_roomAnchorId;
    QString m_liveAnchorId; // the on-air anchor
    QStringList m_liveAnchorIds;
    QWidget* m_livePanel = nullptr;

public slots:
    void sltHeartBeatStatus(int status, qlonglong serverTime);

signals:
    void sigOnlineMemberSort(QString roomId);
    void sigMyselfUpLiveSuccess();
    void sigMyselfDownLiveSuccess();
    void sigPopupNotify(QString text);

private:
    explicit RLiveMgr(QObject* parent = nullptr);

    RFansModel* m_fansModel = nullptr;
    RFansModel* m_fansModel2 = nullptr;
    qint64 m_serverTimeMs = 0;
    qint64 m_localTimeAtSync = 0;
};
