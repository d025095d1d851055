/*
 * Runs one account's chat session: it opens the stored history, signs in over its own connection,
 * reopens that connection when it is lost, and turns pushed, sent and local messages into one
 * stream. The order of calls is initIM, loginIM, then joining and sending; m_state records how far
 * the session has come, and the connection's handlers check it before acting. Incoming and
 * outgoing messages meet in deliver, which files one-to-one messages in a model and in the store
 * and passes group messages straight to the signal. Answers that come late are held against
 * m_closing, m_state, m_account or the models, so that they do not act on a session that has moved
 * on.
 */
#include "imvex/RImMgr.h"

#include "imvex/RImConnection.h"
#include "imvex/RImStore.h"
#include "imvex/RImTimings.h"
#include "imvex/RImWire.h"
#include "imvex/RImageItem.h"
#include "imvex/RVoiceItem.h"
#include "imvex/VUZConvType.h"
#include "os/SoundServer.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RLocalClientNetworkManager.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerResponse.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

// A relative path, so it depends on the working directory; isOwnFile makes both sides absolute
// before it compares them.
const QString kDefaultDataFolder = QStringLiteral("res/im");

// A user id becomes a folder name: letters, digits, "_" and "-" only.
bool isSafeId(const QString& id)
{
    // An empty id fails too, since the pattern wants at least one character. A slash or a dot does
    // not match, so an id like "../x" cannot lead out of the data folder.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(id).hasMatch();
}

// A file suffix given by the server, or a neutral one.
QString safeSuffix(const QString& format, const char* fallback)
{
    // The suffix ends up in a local file name. "JPG" becomes "jpg"; "tar.gz" fails on its dot and
    // gives the fallback.
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]{1,5}$"));
    const QString lower = format.toLower();
    return pattern.match(lower).hasMatch() ? lower : QString::fromLatin1(fallback);
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// The instance is made on the first call and has no parent. The hook on aboutToQuit is set up in
// that same call, so it exists only if the application object already did.
RImMgr* RImMgr::getInstance()
{
    static RImMgr* instance = [] {
        auto* mgr = new RImMgr();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // The history and the connection go before the application does.
            QObject::connect(app, &QCoreApplication::aboutToQuit, mgr, [mgr] {
                // Signing out comes before the store is closed, and with false it raises no login
                // signal while the application is shutting down.
                mgr->logoutIM(false);
                mgr->m_store->close();
            });
        }
        return mgr;
    }();
    return instance;
}

RImMgr::RImMgr(QObject* parent)
    : QObject(parent)
    , m_dataFolder(kDefaultDataFolder)
{
    // Registered so that queued connections can carry the message pointer that sigRecvNewMsg hands
    // out.
    qRegisterMetaType<QSharedPointer<RImMsg>>("QSharedPointer<RImMsg>");
    // The object's address makes the name unique among living managers: one at 0x1f40 uses
    // "imvex-1f40". Two managers in one process therefore do not share a name.
    m_store.reset(new RImStore(QStringLiteral("imvex-%1").arg(quintptr(this), 0, 16)));
    m_connection = new RImConnection(this);
    connect(m_connection, &RImConnection::sigConnected, this, &RImMgr::sltConnected);
    connect(m_connection, &RImConnection::sigDisconnected, this, &RImMgr::sltDisconnected);
    connect(m_connection, &RImConnection::sigPush, this, &RImMgr::sltPush);
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    // The state is tested again when the timer fires, so a retry cannot reopen a session that was
    // signed out or is signing in afresh.
    connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Reconnecting) {
            m_connection->open(QUrl(serverUrl()));
        }
    });
}

RImMgr::~RImMgr()
{
    // Sends still running are dropped, not reported, from here on.
    m_closing = true;
    // The connection is a child object and would be deleted only after this class's members are
    // gone. Closing it here answers the pending requests while the members those callbacks read
    // still exist.
    m_connection->close();
}

// --- session ---

QString RImMgr::takeHistoryNotice()
{
    // The swap hands the text over and leaves the member empty, so a second call returns nothing.
    QString notice;
    notice.swap(m_historyNotice);
    return notice;
}

// Switches to the history of the given account. On success the state is Ready and the models hold
// the newest page of each conversation; if the store cannot be opened, the state is Idle with no
// user id, and loginIM refuses until a later call succeeds.
bool RImMgr::initIM(const QString& userId)
{
    if (!isSafeId(userId)) {
        qWarning().noquote() << "[IM] init refused for the user id" << userId;
        return false;
    }
    // A repeated call for the open account changes nothing: a running session, its groups and the
    // loaded models stay as they are.
    if (userId == m_userId && m_store->isOpen()) {
        return true;
    }
    // The old session ends while m_userId still names its account, and a login still running is
    // reported as cancelled.
    if (m_state != State::Idle && m_state != State::Ready) {
        logoutIM(true);
    }
    // What is still on its way for the previous account stays out of this one.
    ++m_account;
    // The old account's models and id go before the new history is opened, so a failure below
    // cannot leave the previous user's conversations on view.
    m_models.clear();
    m_userId.clear();
    m_state = State::Idle;
    const QString folder = m_dataFolder + QLatin1Char('/') + userId;
    if (!m_store->open(folder + QStringLiteral("/im.db"))) {
        // Why it could not be opened (a full disk, an unreadable file, a
        // damaged history left in place), for the host.
        m_historyNotice = m_store->failureNotice();
        return false;
    }
    // The store did open here, but on a fresh file after the damaged one was moved aside. This is
    // no failure: the notice is kept for takeHistoryNotice and loading goes on.
    if (!m_store->setAsidePath().isEmpty()) {
        const QString kept = QFileInfo(m_store->setAsidePath()).fileName();
        const int messages = m_store->keptMessages();
        qWarning().noquote() << "[IM] history of" << userId << "was damaged: kept as" << kept
                             << "and started anew with the" << messages << "messages still readable";
        m_historyNotice = messages > 0
            ? QStringLiteral("本地聊天记录已损坏，已另存为 %1，并新建了聊天记录，保留了其中仍可读取的 %2 条消息。")
                  .arg(kept)
                  .arg(messages)
            : QStringLiteral("本地聊天记录已损坏，已另存为 %1，并新建了聊天记录。").arg(kept);
    }
    // Must be set before the pages are loaded: loadMessages is given it, and fetchFiles and
    // isOwnFile do nothing useful with an empty id.
    m_userId = userId;
    m_state = State::Ready;
    const QList<RImStore::Conversation> conversations = m_store->conversations();
    for (const RImStore::Conversation& row : conversations) {
        auto model = QSharedPointer<RImMsgModel>::create(row.convId, row.convType);
        model->m_unread = row.unread;
        model->m_lastTime = row.lastTime;
        m_models.insert(row.convId, model);
        // Key 0 asks for the newest page, here up to 20 messages. Older ones come through
        // getConvHistoryMsg.
        mergeIntoModel(*model, m_store->loadMessages(row.convId, 0, kHistoryPageSize, m_userId));
    }
    qInfo().noquote() << "[IM] history of" << userId << "opened with" << conversations.size() << "conversations";
    // Posted rather than emitted, so listeners hear of the list after initIM has returned.
    QTimer::singleShot(0, this, &RImMgr::sigUpdateConvList);
    return true;
}

// Starts a sign-in for the account that initIM opened. True means that the attempt is under way or
// already done, not that it succeeded; either way the result arrives through sigImLoginFinished
// after this call has returned to the event loop or from the connection.
bool RImMgr::loginIM(const QString& userId, const QString& sign)
{
    // Every refusal returns false and also posts the signal, so a caller may wait for the signal
    // alone.
    const auto refuse = [this](const QString& text) {
        qWarning().noquote() << "[IM] login refused:" << text;
        QTimer::singleShot(0, this, [this, text] { emit sigImLoginFinished(false, text); });
        return false;
    };
    if (userId.isEmpty() || userId != m_userId || !m_store->isOpen()) {
        return refuse(QStringLiteral("IM未初始化"));
    }
    if (sign.isEmpty()) {
        return refuse(RImWire::errorText(RImWire::kErrBadSign));
    }
    const QString url = serverUrl();
    if (url.isEmpty()) {
        return refuse(QStringLiteral("IM服务器未配置"));
    }
    // Signing in again with the same signature keeps the live connection and just confirms it. A
    // different signature goes on to open a new connection.
    if (m_state == State::Online && sign == m_sign) {
        QTimer::singleShot(0, this, [this] { emit sigImLoginFinished(true, QString()); });
        return true;
    }
    m_reconnectTimer->stop();
    m_sign = sign;
    // Marks that a caller waits for an answer. finishLogin and logoutIM clear it, so calling again
    // during a running login still yields one signal, and later sign-ins after a lost connection
    // yield none.
    m_loginPending = true;
    m_state = State::Connecting;
    qInfo().noquote() << "[IM] signing in" << userId;
    m_connection->open(QUrl(url));
    return true;
}

// Ends the session but keeps the account's history open. In Idle and Ready there is no session to
// close, so a repeated call has no effect.
void RImMgr::logoutIM(bool reportCancel)
{
    if (m_loginPending) {
        m_loginPending = false;
        if (reportCancel) {
            emit sigImLoginFinished(false, QStringLiteral("IM登录已取消"));
        }
    }
    if (m_state == State::Idle || m_state == State::Ready) {
        return;
    }
    qInfo().noquote() << "[IM] signing out" << m_userId;
    closeSession();
}

void RImMgr::closeSession()
{
    // Closing the connection signs out: the server drops the session and
    // its group memberships with it.
    m_reconnectTimer->stop();
    m_groups.clear();
    // Changed before close, because closing answers the pending requests with a network error: the
    // login callback then sees that the state is no longer LoggingIn and leaves the session alone.
    // With a user id the state falls back to Ready, so loginIM works again without another initIM.
    m_state = m_userId.isEmpty() ? State::Idle : State::Ready;
    m_connection->close();
}

bool RImMgr::isLoggedIn() const
{
    return m_state == State::Online;
}

QString RImMgr::serverUrl() const
{
    if (!m_serverUrl.isEmpty()) {
        return m_serverUrl;
    }
    RGlobalConfig* config = RGlobalConfig::getInstance();
    const QString url = config->getConfig(QStringLiteral("ImServer"));
    return url.isEmpty() ? config->getConfig(QStringLiteral("WSUrlServer")) : url;
}

QString RImMgr::accountFolder() const
{
    return m_dataFolder + QLatin1Char('/') + m_userId;
}

QString RImMgr::filesFolder() const
{
    return accountFolder() + QStringLiteral("/files");
}

// Gives own messages an id before the server has assigned one. sendDone replaces it with the
// server's id; a failed or local-only message keeps it as its key in the model.
quint64 RImMgr::nextLocalId()
{
    m_lastLocalId = RImWire::nextUniqueId(m_lastLocalId, nowMs(), true);
    return m_lastLocalId;
}

// Reports a login once. A sign-in repeated after a lost connection passes through here too, but
// with no caller waiting it stays silent.
void RImMgr::finishLogin(bool ok, const QString& text)
{
    if (!m_loginPending) {
        return;
    }
    m_loginPending = false;
    emit sigImLoginFinished(ok, text);
}

void RImMgr::sltConnected()
{
    // A connection that comes up after the session was signed out is not used for a login.
    if (m_state != State::Connecting && m_state != State::Reconnecting) {
        return;
    }
    m_state = State::LoggingIn;
    sendLogin();
}

// Signs in on a fresh connection, for the first login and for each reconnect alike, with the id
// and signature kept from loginIM.
void RImMgr::sendLogin()
{
    RProtoMsgPtr request = RImWire::newMessage(RImWire::kLogin);
    request->setString(QStringLiteral("userId"), m_userId);
    request->setString(QStringLiteral("sign"), m_sign);
    m_connection->request(RImWire::kLogin, *request, [this](const RRServerResponse& response) {
        // Drops the answer to an attempt that has been given up, for instance when logoutIM closed
        // the connection while this request was pending.
        if (m_closing || m_state != State::LoggingIn) {
            return;
        }
        if (!response.isSuccess()) {
            const QString text = response.text.isEmpty() ? RImWire::errorText(response.code) : response.text;
            qWarning().noquote() << "[IM] login failed:" << response.state << text;
            // The session is closed before the result is reported. A slot that answers a failed
            // login by calling loginIM again would otherwise have its new connection closed under
            // it.
            closeSession();
            finishLogin(false, text);
            return;
        }
        qInfo().noquote() << "[IM] signed in" << m_userId;
        m_state = State::Online;
        finishLogin(true, QString());
        emit sigUpdateConvList();
        // Groups joined before a lost connection, or while signing in.
        const QSet<QString> groups = m_groups;
        // The loop runs over a copy because a request may be answered before it returns, and a
        // failed join removes its group from m_groups.
        for (const QString& group : groups) {
            requestJoin(group);
        }
    });
}

// Decides between giving up and trying again. A first login that cannot connect fails for good and
// is reported; an established session retries after a fixed delay, as often as needed, with
// m_groups kept for rejoining.
void RImMgr::sltDisconnected()
{
    if (m_closing) {
        return;
    }
    switch (m_state) {
    case State::Connecting:
    case State::LoggingIn:
        if (m_loginPending) {
            closeSession();
            finishLogin(false, RImWire::errorText(RImWire::kErrNetwork));
            return;
        }
        // No caller is waiting, so this sign-in was itself part of a reconnect: the next attempt
        // is scheduled as for a lost session.
        [[fallthrough]];
    case State::Online:
    case State::Reconnecting:
        qInfo().noquote() << "[IM] connection lost; trying again in" << RImTimings::reconnectDelayMs << "ms";
        m_state = State::Reconnecting;
        m_reconnectTimer->start(RImTimings::reconnectDelayMs);
        return;
    default:
        return;
    }
}

void RImMgr::sltPush(const QString& name, const QSharedPointer<RProtoBufMessage>& message)
{
    // Messages kept for this user come right after the login's reply.
    if (m_state != State::Online && m_state != State::LoggingIn) {
        return;
    }
    if (name == RImWire::kPushForceOffline) {
        QString text;
        message->getString(QStringLiteral("text"), text);
        qInfo().noquote() << "[IM] signed out by the server:" << text;
        // Closing leaves the state at Ready instead of Reconnecting, so this client does not sign
        // in again by itself and displace the other session in turn.
        closeSession();
        emit sigForceOffline(text);
        return;
    }
    if (name != RImWire::kPushNewMsg) {
        return;
    }
    QSharedPointer<RImMsg> msg(new RImMsg());
    message->getUint64(QStringLiteral("uniqueId"), msg->uniqueId);
    message->getInt64(QStringLiteral("msgTime"), msg->msgTime);
    message->getString(QStringLiteral("senderId"), msg->senderId);
    message->getInt32(QStringLiteral("convType"), msg->convType);
    message->getString(QStringLiteral("convId"), msg->convId);
    RImWire::readItems(*message, *msg, false);
    // A field missing from the push fails here. An id of 0 could not serve as a key in any case,
    // since loadMessages takes 0 to mean the newest page.
    if (msg->uniqueId == 0 || msg->convId.isEmpty()
        || (msg->convType != kVUZConv_C2C && msg->convType != kVUZConv_Group)) {
        qWarning() << "[IM] unusable message dropped";
        return;
    }
    // A message of this account that comes back as a push counts as its own, so deliver does not
    // add it to the unread messages.
    msg->isSelf = msg->senderId == m_userId;
    msg->sendStatus = RImMsg::kSendSuccess;
    // The test is made for one-to-one messages because group messages are kept in no model. It
    // covers the messages currently loaded in the model.
    if (msg->convType == kVUZConv_C2C) {
        const QSharedPointer<RImMsgModel> model = m_models.value(msg->convId);
        if (model && model->m_messages.contains(msg->uniqueId)) {
            return; // delivered twice
        }
    }
    // Must run before deliver: it fills in the local paths, and deliver then saves them with the
    // message. After a restart, fetchFiles finds the path without its file and downloads again.
    fetchFiles(msg, false);
    deliver(msg);
}

// --- groups ---

bool RImMgr::joinGroup(const QString& groupId)
{
    if (groupId.isEmpty() || m_state == State::Idle || m_state == State::Ready) {
        qWarning().noquote() << "[IM] cannot join" << groupId << "without a session";
        return false;
    }
    // Recorded even before the sign-in is complete; sendLogin asks for every recorded group once
    // the session is online. Joining while Reconnecting therefore returns true now and reports
    // through sigJoinGroup later.
    m_groups.insert(groupId);
    if (m_state == State::Online) {
        requestJoin(groupId);
    }
    return true;
}

// Asks the server for one group and reports the outcome. It also serves the rejoining after a
// reconnect, so sigJoinGroup can arrive without a new call of joinGroup.
void RImMgr::requestJoin(const QString& groupId)
{
    RProtoMsgPtr request = RImWire::newMessage(RImWire::kJoinGroup);
    request->setString(QStringLiteral("groupId"), groupId);
    m_connection->request(RImWire::kJoinGroup, *request, [this, groupId](const RRServerResponse& response) {
        if (m_closing) {
            return;
        }
        int code = 0;
        if (!response.isSuccess()) {
            // The response's state stands in when it carries no error code of its own.
            code = response.code ? response.code : response.state;
            qWarning().noquote() << "[IM] joining" << groupId << "failed:" << code << response.text;
            // A lost connection joins again when it is back.
            if (code != RImWire::kErrNetwork) {
                m_groups.remove(groupId);
            }
        } else {
            qInfo().noquote() << "[IM] joined" << groupId;
        }
        emit sigJoinGroup(code);
    });
}

bool RImMgr::quitGroup(const QString& groupId)
{
    // The group goes from the local set first, so messages for it that are still arriving are
    // dropped by deliver. The request goes out even for a group that was not recorded, and its
    // answer is ignored; the return value tells just what was recorded here.
    const bool joined = m_groups.remove(groupId);
    if (m_state == State::Online && !groupId.isEmpty()) {
        RProtoMsgPtr request = RImWire::newMessage(RImWire::kQuitGroup);
        request->setString(QStringLiteral("groupId"), groupId);
        m_connection->request(RImWire::kQuitGroup, *request, [](const RRServerResponse&) {});
    }
    return joined;
}

QStringList RImMgr::joinedGroups() const
{
    return m_groups.values();
}

// --- conversations ---

QStringList RImMgr::getConvIds(int convType) const
{
    QList<QSharedPointer<RImMsgModel>> models;
    for (const QSharedPointer<RImMsgModel>& model : m_models) {
        if (model->getConvType() == convType) {
            models.append(model);
        }
    }
    // The hash has no useful order. Equal times are settled by id, so the list does not change its
    // order between calls: times 50, 80, 80 for a, c, b give b, c, a.
    std::sort(models.begin(), models.end(), [](const auto& a, const auto& b) {
        return a->getLastTime() != b->getLastTime() ? a->getLastTime() > b->getLastTime()
                                                    : a->getConvId() < b->getConvId();
    });
    QStringList ids;
    for (const auto& model : qAsConst(models)) {
        ids.append(model->getConvId());
    }
    return ids;
}

QSharedPointer<RImMsgModel> RImMgr::getImMsgModelById(const QString& convId) const
{
    return m_models.value(convId);
}

void RImMgr::getConvHistoryMsg(const QString& convId, quint64 key)
{
    const QSharedPointer<RImMsgModel> model = m_models.value(convId);
    if (model) {
        // The page is merged, not appended: asking twice with the same key adds nothing the second
        // time. An unknown conversation loads nothing, but the signal below still follows.
        const QList<QSharedPointer<RImMsg>> page = m_store->loadMessages(convId, key, kHistoryPageSize, m_userId);
        mergeIntoModel(*model, page);
    }
    QTimer::singleShot(0, this, [this, convId] { emit sigRecvHisttoryList(convId); });
}

void RImMgr::mergeIntoModel(RImMsgModel& model, const QList<QSharedPointer<RImMsg>>& page)
{
    for (const QSharedPointer<RImMsg>& msg : page) {
        // Messages already shown keep their objects.
        if (!model.m_messages.contains(msg->uniqueId)) {
            model.m_messages.insert(msg->uniqueId, msg);
            fetchFiles(msg, true);
        }
    }
}

quint64 RImMgr::resetConvUnRead(const QString& convId)
{
    const QSharedPointer<RImMsgModel> model = m_models.value(convId);
    if (!model || model->m_unread == 0) {
        return 0;
    }
    // Read before the counter is reset, as the caller gets the old count. The zero is saved at
    // once; otherwise the next initIM would restore the old number.
    const quint64 unread = model->m_unread;
    model->m_unread = 0;
    saveConversation(*model);
    emit sigNotifyConvEvent(convId);
    return unread;
}

bool RImMgr::removeConv(const QString& convId)
{
    if (convId.isEmpty()) {
        return false;
    }
    // Taken out first, so a download that finishes later no longer finds its message in a model
    // and does not write it back to the store.
    const QSharedPointer<RImMsgModel> model = m_models.take(convId);
    // Files this library downloaded for the conversation; the user's own
    // files that were sent from elsewhere stay.
    const QList<QSharedPointer<RImMsg>> stored = m_store->loadMessages(convId, 0, INT_MAX, m_userId);
    // Both sources are needed: the store knows messages never loaded, and the model may hold ones
    // that could not be saved. Many appear in both, and removing a file a second time merely
    // fails.
    QList<QSharedPointer<RImMsg>> all = stored;
    if (model) {
        all += model->m_messages.values();
    }
    for (const QSharedPointer<RImMsg>& msg : qAsConst(all)) {
        const QVector<RMsgItem*> items = msg->getMsgList();
        for (RMsgItem* item : items) {
            QStringList paths;
            if (auto* image = qobject_cast<RImageItem*>(item)) {
                paths << image->thumbPath << image->imagePath;
            } else if (auto* voice = qobject_cast<RVoiceItem*>(item)) {
                paths << voice->localPath;
            }
            for (const QString& path : qAsConst(paths)) {
                if (isOwnFile(path)) {
                    QFile::remove(path);
                }
            }
        }
    }
    // Comes after the files, because their paths are read from the stored messages.
    m_store->removeConversation(convId);
    if (!model && stored.isEmpty()) {
        return false;
    }
    qInfo().noquote() << "[IM] conversation removed:" << convId;
    emit sigNotifyConvEvent(convId);
    emit sigUpdateConvList();
    return true;
}

QSharedPointer<RImMsgModel> RImMgr::ensureModel(const QString& convId, int convType, bool* created)
{
    // Finds or makes the conversation's model. convType matters just when one is made; created
    // tells deliver to announce a changed list.
    QSharedPointer<RImMsgModel> model = m_models.value(convId);
    *created = !model;
    if (!model) {
        model = QSharedPointer<RImMsgModel>::create(convId, convType);
        m_models.insert(convId, model);
    }
    return model;
}

// Writes the unread count and the last time, which initIM reads back; callers use it after
// changing either one.
void RImMgr::saveConversation(const RImMsgModel& model)
{
    RImStore::Conversation row;
    row.convId = model.getConvId();
    row.convType = model.getConvType();
    row.unread = model.getUnReadNum();
    row.lastTime = model.getLastTime();
    m_store->saveConversation(row);
}

// --- messages ---

bool RImMgr::stampOwn(const QSharedPointer<RImMsg>& msg, int sendStatus)
{
    // A message on its way is refused, so the same object cannot be in flight twice. One that
    // failed may be sent again: it gets a new id and a cleared error.
    if (!msg || msg->sendStatus == RImMsg::kSending) {
        return false;
    }
    if (msg->convId.isEmpty() || (msg->convType != kVUZConv_C2C && msg->convType != kVUZConv_Group)) {
        qWarning().noquote() << "[IM] message without conversation refused, type" << msg->convType;
        return false;
    }
    msg->isSelf = true;
    if (!m_userId.isEmpty()) {
        msg->senderId = m_userId;
    }
    // Message times are in seconds: 1700000000123 ms becomes 1700000000. A time already set is
    // kept.
    if (msg->msgTime == 0) {
        msg->msgTime = nowMs() / 1000;
    }
    msg->sendStatus = sendStatus;
    msg->errCode = 0;
    msg->errText.clear();
    msg->uniqueId = nextLocalId();
    return true;
}

// True means that the message was accepted, not that it was sent; a failure found right away also
// comes back through sigRecvNewMsg.
bool RImMgr::sendImMsg(const QSharedPointer<RImMsg>& msg)
{
    if (!stampOwn(msg, RImMsg::kSending)) {
        return false;
    }
    sendPrepared(msg);
    return true;
}

void RImMgr::sendPrepared(const QSharedPointer<RImMsg>& msg)
{
    if (m_state != State::Online) {
        // While reconnecting, the error names the network; in the other states that are not
        // online, the missing sign-in. Nothing is queued for later.
        const int code = m_state == State::Reconnecting ? RImWire::kErrNetwork : RImWire::kErrNotLoggedIn;
        failSend(msg, code, RImWire::errorText(code));
        return;
    }
    RProtoMsgPtr request = RImWire::newMessage(RImWire::kSendMsg);
    request->setInt32(QStringLiteral("convType"), msg->convType);
    request->setString(QStringLiteral("convId"), msg->convId);
    const QVector<RMsgItem*> items = msg->getMsgList();
    for (RMsgItem* item : items) {
        RProtoMsgPtr wire = RImWire::itemToWire(*item, false);
        if (auto* image = qobject_cast<RImageItem*>(item)) {
            QFile file(image->imagePath);
            // A missing file has size 0, passes this test and is then caught by open. Either
            // failure ends the whole message, and nothing has been sent yet, since the request
            // goes out after the loop.
            if (file.size() > RImWire::kMaxImageBytes) {
                failSend(msg, RImWire::kErrFileTooLarge, RImWire::errorText(RImWire::kErrFileTooLarge));
                return;
            }
            if (!file.open(QIODevice::ReadOnly)) {
                failSend(msg, RImWire::kErrFileUnreadable, RImWire::errorText(RImWire::kErrFileUnreadable));
                return;
            }
            // The limit on the read keeps a file that grows after the size check from being loaded
            // whole.
            wire->setBytes(QStringLiteral("data"), file.read(RImWire::kMaxImageBytes + 1));
        }
        request->addMessage(QStringLiteral("items"), wire);
    }
    // The answer counts for the account that sent. If account 1 sends and initIM then raises
    // m_account to 2, the callback compares 1 with 2 and drops the answer.
    const quint64 account = m_account;
    m_connection->request(RImWire::kSendMsg, *request, [this, msg, account](const RRServerResponse& response) {
        if (account == m_account) {
            sendDone(msg, response);
        }
    });
}

// Finishes a send. Success needs a nonzero id from the server, since that id replaces the local
// one and becomes the message's key when deliver files it.
void RImMgr::sendDone(const QSharedPointer<RImMsg>& msg, const RRServerResponse& response)
{
    if (m_closing) {
        return;
    }
    quint64 uniqueId = 0;
    if (!response.isSuccess() || !response.message || !response.message->getUint64(QStringLiteral("uniqueId"), uniqueId)
        || uniqueId == 0) {
        const int code = response.code ? response.code : response.state;
        failSend(msg, code, response.text.isEmpty() ? RImWire::errorText(code) : response.text);
        return;
    }
    msg->uniqueId = uniqueId;
    qint64 msgTime = 0;
    if (response.message->getInt64(QStringLiteral("msgTime"), msgTime) && msgTime > 0) {
        msg->msgTime = msgTime;
    }
    // The server's addresses of the pictures, in item order.
    const QStringList imageUrls = response.message->getRepeatedString(QStringLiteral("imageUrl"));
    const QStringList thumbUrls = response.message->getRepeatedString(QStringLiteral("thumbUrl"));
    int index = 0;
    const QVector<RMsgItem*> items = msg->getMsgList();
    // index counts pictures, not items: for text, picture, picture the pictures take addresses 0
    // and 1. A list that is too short gives an empty address.
    for (RMsgItem* item : items) {
        if (auto* image = qobject_cast<RImageItem*>(item)) {
            image->imageUrl = imageUrls.value(index);
            image->thumbUrl = thumbUrls.value(index);
            ++index;
        }
    }
    msg->sendStatus = RImMsg::kSendSuccess;
    deliver(msg);
}

void RImMgr::failSend(const QSharedPointer<RImMsg>& msg, int code, const QString& text)
{
    qWarning().noquote() << "[IM] sending to" << msg->convId << "failed:" << code << text;
    msg->sendStatus = RImMsg::kSendFailed;
    msg->errCode = code;
    msg->errText = text;
    // Delivered like any other message, so a failed one stays in its conversation with its error.
    // Posting it keeps the signal out of the sendImMsg call that failed.
    deliverLater(msg);
}

bool RImMgr::sendFakeMsg(const QSharedPointer<RImMsg>& msg)
{
    if (!stampOwn(msg, RImMsg::kSendSuccess)) {
        return false;
    }
    deliverLater(msg);
    return true;
}

void RImMgr::deliverLater(const QSharedPointer<RImMsg>& msg)
{
    const quint64 account = m_account;
    QTimer::singleShot(0, this, [this, msg, account] {
        if (account == m_account) {
            deliver(msg);
        }
    });
}

// The common end of each message's path. For a one-to-one message the model and the store are
// brought up to date before any signal goes out, so a slot sees the new state.
void RImMgr::deliver(const QSharedPointer<RImMsg>& msg)
{
    if (msg->convType == kVUZConv_Group) {
        // Own messages pass even when the group is no longer joined, so the sender still learns
        // the outcome.
        if (!msg->isSelf && !m_groups.contains(msg->convId)) {
            return; // a group left meanwhile
        }
        emit sigRecvNewMsg(msg);
        return;
    }
    bool created = false;
    const QSharedPointer<RImMsgModel> model = ensureModel(msg->convId, kVUZConv_C2C, &created);
    model->m_messages.insert(msg->uniqueId, msg);
    // An old message that arrives late does not move the conversation back: with a last time of
    // 1000, one of 900 leaves it at 1000.
    model->m_lastTime = qMax(model->m_lastTime, msg->msgTime);
    if (!msg->isSelf) {
        ++model->m_unread;
    }
    // Not kept on a full disk: the chat row says so, message after message.
    msg->unsaved = !m_store->saveMessage(*msg);
    saveConversation(*model);
    // The new conversation is announced before its message, so a listener can have the list entry
    // when sigRecvNewMsg comes.
    if (created) {
        emit sigUpdateConvList();
    }
    emit sigRecvNewMsg(msg);
    emit sigNotifyConvEvent(msg->convId);
}

// --- files ---

bool RImMgr::isOwnFile(const QString& path) const
{
    if (path.isEmpty() || m_userId.isEmpty()) {
        return false;
    }
    // The path is resolved before comparing, so "files/../im.db" does not count as inside. The
    // closing slash keeps a neighbour such as "files2" out.
    const QString folder = QDir::cleanPath(QFileInfo(filesFolder()).absoluteFilePath()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(folder);
}

// Sets the local paths and starts the downloads for a message's pictures and voices. A new message
// gets paths built from its id and item index; with resume the stored paths are kept and just
// missing files are fetched.
void RImMgr::fetchFiles(const QSharedPointer<RImMsg>& msg, bool resume)
{
    if (m_userId.isEmpty()) {
        return;
    }
    const QVector<RMsgItem*> items = msg->getMsgList();
    for (int i = 0; i < items.size(); ++i) {
        const QString base = QStringLiteral("%1/%2_%3").arg(filesFolder()).arg(msg->uniqueId).arg(i);
        if (auto* image = qobject_cast<RImageItem*>(items.at(i))) {
            if (resume) {
                // A picture from history: fetch again only what this library
                // downloaded and lost (or never finished).
                if (!isOwnFile(image->thumbPath) || QFileInfo::exists(image->thumbPath)) {
                    continue;
                }
            } else {
                const QString suffix = safeSuffix(image->format, "img");
                image->imagePath = base + QLatin1Char('.') + suffix;
                // For message 7001, item 0, format "jpg", the picture is 7001_0.jpg and a separate
                // thumbnail 7001_0_thumb.jpg. Without a thumbnail of its own both paths are the
                // same, so one download serves both.
                image->thumbPath = (image->thumbUrl.isEmpty() || image->thumbUrl == image->imageUrl)
                    ? image->imagePath
                    : base + QStringLiteral("_thumb.") + suffix;
            }
            // Must match the choice of thumbPath above: the picture itself is fetched just when
            // there is no thumbnail address.
            const QString url = image->thumbUrl.isEmpty() ? image->imageUrl : image->thumbUrl;
            image->imageLevel = RMsgItem::kLevelLoading;
            download(url, image->thumbPath, image, msg);
        } else if (auto* voice = qobject_cast<RVoiceItem*>(items.at(i))) {
            if (resume) {
                if (!isOwnFile(voice->localPath) || QFileInfo::exists(voice->localPath)) {
                    continue;
                }
            } else {
                voice->localPath = base + QLatin1Char('.') + safeSuffix(voice->format, "snd");
            }
            voice->downloadState = RMsgItem::kLevelLoading;
            download(voice->url, voice->localPath, voice, msg);
        }
    }
}

// Fetches one file and ends in finish, whether it worked or not. The callbacks hold the message by
// shared pointer, while the item is watched by a QPointer that turns null if it is deleted.
void RImMgr::download(const QString& url, const QString& path, QPointer<RMsgItem> item, QSharedPointer<RImMsg> msg)
{
    const auto finish = [this, path, item, msg](bool ok) {
        if (!item) {
            return;
        }
        const int level = ok ? RMsgItem::kLevelReady : RMsgItem::kLevelFailed;
        if (auto* image = qobject_cast<RImageItem*>(item.data())) {
            image->imageLevel = level;
        } else if (auto* voice = qobject_cast<RVoiceItem*>(item.data())) {
            voice->downloadState = level;
        }
        // Saved again so that the history has the new download state, but only while the model
        // still holds this very object. After removeConv or a change of account it does not, and
        // the message is not written back.
        if (msg->convType == kVUZConv_C2C && m_models.value(msg->convId)
            && m_models.value(msg->convId)->m_messages.value(msg->uniqueId) == msg && m_store->saveMessage(*msg)) {
            msg->unsaved = false;
        }
        emit item->sigItemUpdated();
    };
    const QUrl target(url);
    if (!target.isValid() || (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https"))
        || !QDir().mkpath(filesFolder())) {
        qWarning().noquote() << "[IM] file not fetched:" << url;
        // Posted, because fetchFiles runs before deliver: called directly, finish would not find
        // the message in its model yet.
        QTimer::singleShot(0, this, [finish] { finish(false); });
        return;
    }
    if (!m_net) {
        m_net = new RLocalClientNetworkManager(this);
    }
    QNetworkRequest request(target);
    // Limits the time without any data, not the length of the whole download, so a slow transfer
    // that keeps moving goes on.
    request.setTransferTimeout(RImTimings::requestTimeoutMs);
    QNetworkReply* reply = m_net->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Counts the bytes that really arrive, with 20971520 as the limit, and does not rely on an
        // announced size. Aborting ends in the finished handler with an error, which marks the
        // item as failed.
        if (received > kMaxDownloadBytes) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, path, url, finish] {
        reply->deleteLater();
        bool ok = false;
        if (reply->error() == QNetworkReply::NoError) {
            // The file appears under its path only on commit. A broken write leaves nothing there,
            // which lets fetchFiles take an existing file as a finished download.
            QSaveFile file(path);
            ok = file.open(QIODevice::WriteOnly) && file.write(reply->readAll()) >= 0 && file.commit();
        }
        if (!ok) {
            qWarning().noquote() << "[IM] download failed:" << url << reply->errorString();
        }
        finish(ok);
    });
}

void RImMgr::sltPlaySound(QString path)
{
    if (!QFileInfo(path).isFile()) {
        qWarning().noquote() << "[IM] no voice file to play:" << path;
        return;
    }
    // Without a sound server the player's sink cannot open and the media
    // backend complains; with nothing to hear the clip is simply not played.
    if (!peltra::os::soundServerReachable()) {
        if (m_player) {
            m_player->stop();
        }
        return;
    }
    if (!m_player) {
        // One player serves all clips, so starting another cuts off the one still playing.
        m_player = new QMediaPlayer(this);
    }
    m_player->stop();
    // The path may be relative, as the default data folder is, and a file URL needs the absolute
    // one.
    m_player->setMedia(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    m_player->play();
}
