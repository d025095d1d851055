#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtPromise>

class QMenu;
class QSystemTrayIcon;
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

    // Sign-in state written by the login.
    int m_roleType = 2;          // 2 anchor, 1 host
    QString m_tickToken;
    bool m_isWhiteHorse = false;
    QString m_roomPassword;      // last password given for a locked room
    int m_liveType = 0;          // 0 while no live session runs
    QWidget* m_mainPanel = nullptr;
    QMenu* m_trayMenu = nullptr;

    // Connects the table sync, then signs in to IM with the login's signature.
    // Rejects with "IM初始化失败" when the IM sign-in fails.
    QtPromise::QPromise<void> initImAndRtc();
    int getVideoParamLevel(bool force, bool inRoom) const;
    QtPromise::QPromise<void> sendGetMsgCode(const QString& phoneNumber, int msgType);
    QtPromise::QPromise<void> bindMobile(const QString& mobile, const QString& msgCode);
    void updateTrayTip();
    // Signs out of IM and releases the media engine; nothing needs to wait.
    QtPromise::QPromise<void> shutdownLive();

public slots:
    void sltHeartBeatStatus(int status, qlonglong serverTime);
    void stopLive_Exit();
    // Starts a new copy of the program and ends this one.
    void sltReStart();

signals:
    void sigOnlineMemberSort(QString roomId);
    void sigMyselfUpLiveSuccess();
    void sigMyselfDownLiveSuccess();
    void sigPopupNotify(QString text);
    void sigCloseLiveRoom(bool bForce);
    void sigOpenLiveWidget();

private:
    explicit RLiveMgr(QObject* parent = nullptr);

    RFansModel* m_fansModel = nullptr;
    RFansModel* m_fansModel2 = nullptr;
    qint64 m_serverTimeMs = 0;
    qint64 m_localTimeAtSync = 0;
    QSystemTrayIcon* m_trayIcon = nullptr;
};
