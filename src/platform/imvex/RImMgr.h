#pragma once

#include "imvex/RImMsg.h"
#include "imvex/RImMsgModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>

#include <memory>

class QMediaPlayer;
class QNetworkAccessManager;
class QTimer;
class RImConnection;
class RImStore;
class RMsgItem;
class RProtoBufMessage;
struct RRServerResponse;

// The IM service: one signed-in IM session with its own connection to the IM
// server (the embedded local server by default), the one-to-one
// conversations with their history in an SQLite file per account
// ("res/im/<userId>/im.db"), and the groups joined.
//
// Every message, whether received, sent (once the server has answered, with
// its send status) or only shown locally (sendFakeMsg), comes out through
// sigRecvNewMsg, marked isSelf for the signed-in user's own. One-to-one
// messages are kept in their conversation's model and in the history; group
// messages are passed on only, and only for groups joined.
//
// getInstance gives the application's session; tests may make more.
class RImMgr : public QObject
{
    Q_OBJECT

public:
    static RImMgr* getInstance();

    explicit RImMgr(QObject* parent = nullptr);
    ~RImMgr() override;

    // Opens the history of the account (loads its conversations and their
    // newest pages). False for an id unfit for a folder name or an unreadable
    // history.
    bool initIM(const QString& userId);
    // The one notice for the user after initIM found the history damaged and
    // made a fresh one (the damaged file is kept), with how many of its
    // messages the fresh one kept, or after initIM failed for a reason the
    // host can act on (a full disk, a file of the history it cannot read, a
    // damaged history that could not be moved aside); empty otherwise, and
    // empty once taken.
    QString takeHistoryNotice();
    // Signs in with the signature the login handed out; the outcome comes as
    // sigImLoginFinished. False (with the signal following) when initIM was
    // not called for this user.
    bool loginIM(const QString& userId, const QString& sign);
    // Leaves every group and signs out. With reportCancel a login still
    // running is answered with sigImLoginFinished(false, ...).
    void logoutIM(bool reportCancel);
    bool isLoggedIn() const;
    QString currentUserId() const { return m_userId; }

    // Joins a group (a room id); the outcome comes as sigJoinGroup(0 or an
    // error code). False when the session is not signed in or signing in.
    bool joinGroup(const QString& groupId);
    // True when the group had been joined.
    bool quitGroup(const QString& groupId);
    QStringList joinedGroups() const;

    // Ids of the conversations of a type (VUZConvType), newest first.
    QStringList getConvIds(int convType) const;
    QSharedPointer<RImMsgModel> getImMsgModelById(const QString& convId) const;
    // Loads the page of messages older than key (0: the newest page) into the
    // conversation's model; sigRecvHisttoryList(convId) follows in any case.
    void getConvHistoryMsg(const QString& convId, quint64 key);
    // Marks the conversation read; returns how many messages were unread.
    quint64 resetConvUnRead(const QString& convId);
    // Deletes the conversation, its history and the files downloaded for it.
    bool removeConv(const QString& convId);

    // True when the path lies in the folder where this library keeps the
    // files of the signed-in account's messages: the only place a download
    // for a message may be written.
    bool isOwnFile(const QString& path) const;

    // Sends to the message's conversation. The message comes back through
    // sigRecvNewMsg when the server has answered (sendStatus kSendSuccess) or
    // the send failed (kSendFailed with errCode and errText).
    bool sendImMsg(const QSharedPointer<RImMsg>& msg);
    // Shows the message as if sent and received, without sending it.
    bool sendFakeMsg(const QSharedPointer<RImMsg>& msg);

    // The IM server's address; by default the configuration's "ImServer",
    // else "WSUrlServer".
    void setServerUrl(const QString& url) { m_serverUrl = url; }
    // Folder of the per-account histories; "res/im" by default.
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }

    static constexpr int kHistoryPageSize = 20;
    static constexpr qint64 kMaxDownloadBytes = 20 * 1024 * 1024;

public slots:
    // Plays a downloaded voice clip where a sound server can take it.
    void sltPlaySound(QString path);

signals:
    void sigImLoginFinished(bool ok, const QString& text);
    void sigJoinGroup(int code);
    void sigRecvNewMsg(QSharedPointer<RImMsg> msg);
    // A conversation changed: a message came, it was read or removed.
    void sigNotifyConvEvent(QString convId);
    // The requested history page is in the model.
    void sigRecvHisttoryList(QString convId);
    // Conversations came or went.
    void sigUpdateConvList();
    // The account signed in to IM elsewhere; this session is over.
    void sigForceOffline(QString text);

private:
    enum class State { Idle, Ready, Connecting, LoggingIn, Online, Reconnecting };

    QString serverUrl() const;
    QString accountFolder() const;
    QString filesFolder() const;
    quint64 nextLocalId();
    void finishLogin(bool ok, const QString& text);
    void closeSession();

    void sltConnected();
    void sltDisconnected();
    void sltPush(const QString& name, const QSharedPointer<RProtoBufMessage>& message);
    void sendLogin();
    void requestJoin(const QString& groupId);

    // Marks a message as the signed-in user's own, new, with the status.
    bool stampOwn(const QSharedPointer<RImMsg>& msg, int sendStatus);
    void sendPrepared(const QSharedPointer<RImMsg>& msg);
    void sendDone(const QSharedPointer<RImMsg>& msg, const RRServerResponse& response);
    void failSend(const QSharedPointer<RImMsg>& msg, int code, const QString& text);
    void deliverLater(const QSharedPointer<RImMsg>& msg);
    void deliver(const QSharedPointer<RImMsg>& msg);
    QSharedPointer<RImMsgModel> ensureModel(const QString& convId, int convType, bool* created);
    void saveConversation(const RImMsgModel& model);
    void mergeIntoModel(RImMsgModel& model, const QList<QSharedPointer<RImMsg>>& page);

    void fetchFiles(const QSharedPointer<RImMsg>& msg, bool resume);
    void download(const QString& url, const QString& path, QPointer<RMsgItem> item, QSharedPointer<RImMsg> msg);

    QString m_userId;
    QString m_historyNotice;
    QString m_sign;
    QString m_serverUrl;
    QString m_dataFolder;
    State m_state = State::Idle;
    bool m_loginPending = false;
    bool m_closing = false;
    quint64 m_account = 0; // counts the accounts opened by initIM
    RImConnection* m_connection = nullptr;
    QTimer* m_reconnectTimer = nullptr;
    std::unique_ptr<RImStore> m_store;
    QHash<QString, QSharedPointer<RImMsgModel>> m_models;
    QSet<QString> m_groups;
    quint64 m_lastLocalId = 0;
    QNetworkAccessManager* m_net = nullptr;
    QMediaPlayer* m_player = nullptr;
};
