#include "imvex/RImStore.h"

#include "imvex/RImMsg.h"
#include "imvex/RImWire.h"
#include "imvex/VUZConvType.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

constexpr int kSchemaVersion = 1;

// Qt binds a null text as NULL; the columns hold texts.
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

bool exec(QSqlQuery& query, const char* what)
{
    if (query.exec()) {
        return true;
    }
    qWarning().noquote() << "[IM] history:" << what << "failed:" << query.lastError().text();
    return false;
}

// SQLite's "database disk image is malformed" and "file is not a database".
bool isDamage(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26");
}

} // namespace

RImStore::RImStore(const QString& connectionName)
    : m_connection(connectionName)
{ }

RImStore::~RImStore()
{
    close();
}

bool RImStore::open(const QString& filePath)
{
    close();
    m_setAside.clear();
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) {
        qWarning().noquote() << "[IM] history: cannot make the folder of" << filePath;
        return false;
    }
    bool damaged = false;
    if (openFile(filePath, &damaged)) {
        return true;
    }
    if (!damaged) {
        return false;
    }
    // The damaged history is kept beside, with its journal files, and a fresh one takes its place.
    const QString aside = filePath + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = aside;
    for (int n = 1; QFileInfo::exists(target); ++n) {
        target = aside + QStringLiteral("-%1").arg(n);
    }
    if (!QFile::rename(filePath, target)) {
        qWarning().noquote() << "[IM] history: the damaged" << filePath << "cannot be moved aside";
        return false;
    }
    for (const char* suffix : { "-wal", "-shm", "-journal" }) {
        const QString companion = filePath + QLatin1String(suffix);
        if (QFileInfo::exists(companion)) {
            QFile::rename(companion, target + QLatin1String(suffix));
        }
    }
    qWarning().noquote() << "[IM] history: damaged; kept as" << target << "and a fresh one made";
    if (!openFile(filePath, &damaged)) {
        return false;
    }
    m_setAside = target;
    return true;
}

bool RImStore::openFile(const QString& filePath, bool* damaged)
{
    *damaged = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(filePath);
        if (!db.open()) {
            qWarning().noquote() << "[IM] history: cannot open" << filePath << db.lastError().text();
            *damaged = isDamage(db.lastError());
        } else {
            QSqlQuery query(db);
            const QStringList schema {
                QStringLiteral("PRAGMA journal_mode=WAL"),
                QStringLiteral("CREATE TABLE IF NOT EXISTS conversations (conv_id TEXT PRIMARY KEY, "
                               "conv_type INTEGER NOT NULL, unread INTEGER NOT NULL DEFAULT 0, "
                               "last_time INTEGER NOT NULL DEFAULT 0)"),
                QStringLiteral("CREATE TABLE IF NOT EXISTS messages (conv_id TEXT NOT NULL, "
                               "unique_id INTEGER NOT NULL, sender_id TEXT NOT NULL, msg_time INTEGER NOT NULL, "
                               "is_self INTEGER NOT NULL, send_status INTEGER NOT NULL, err_code INTEGER NOT NULL, "
                               "err_text TEXT NOT NULL, items BLOB NOT NULL, PRIMARY KEY (conv_id, unique_id))"),
                QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion),
            };
            m_open = true;
            for (const QString& statement : schema) {
                if (!query.exec(statement)) {
                    qWarning().noquote() << "[IM] history: cannot prepare" << filePath << query.lastError().text();
                    *damaged = isDamage(query.lastError());
                    m_open = false;
                    break;
                }
            }
        }
    }
    if (!m_open) {
        QSqlDatabase::removeDatabase(m_connection);
        return false;
    }
    m_path = filePath;
    return true;
}

void RImStore::close()
{
    if (!QSqlDatabase::contains(m_connection)) {
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_open = false;
    m_path.clear();
}

QList<RImStore::Conversation> RImStore::conversations() const
{
    QList<Conversation> list;
    if (!m_open) {
        return list;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT conv_id, conv_type, unread, last_time FROM conversations "
                                 "ORDER BY last_time DESC, conv_id"));
    if (!exec(query, "reading conversations")) {
        return list;
    }
    while (query.next()) {
        Conversation conversation;
        conversation.convId = query.value(0).toString();
        conversation.convType = query.value(1).toInt();
        conversation.unread = quint64(qMax<qint64>(0, query.value(2).toLongLong()));
        conversation.lastTime = query.value(3).toLongLong();
        list.append(conversation);
    }
    return list;
}

bool RImStore::saveConversation(const Conversation& conversation)
{
    if (!m_open) {
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO conversations (conv_id, conv_type, unread, last_time) "
                                 "VALUES (?, ?, ?, ?)"));
    query.addBindValue(conversation.convId);
    query.addBindValue(conversation.convType);
    query.addBindValue(qint64(conversation.unread));
    query.addBindValue(conversation.lastTime);
    return exec(query, "saving a conversation");
}

bool RImStore::removeConversation(const QString& convId)
{
    if (!m_open) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    db.transaction();
    QSqlQuery messages(db);
    messages.prepare(QStringLiteral("DELETE FROM messages WHERE conv_id = ?"));
    messages.addBindValue(convId);
    QSqlQuery conversation(db);
    conversation.prepare(QStringLiteral("DELETE FROM conversations WHERE conv_id = ?"));
    conversation.addBindValue(convId);
    if (exec(messages, "removing messages") && exec(conversation, "removing a conversation")) {
        return db.commit();
    }
    db.rollback();
    return false;
}

bool RImStore::saveMessage(const RImMsg& msg)
{
    if (!m_open) {
        return false;
    }
    RProtoMsgPtr items = RImWire::newMessage(QStringLiteral("ImStore.items"));
    RImWire::writeItems(msg, *items, true);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO messages (conv_id, unique_id, sender_id, msg_time, is_self, "
                                 "send_status, err_code, err_text, items) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(text(msg.convId));
    query.addBindValue(qint64(msg.uniqueId));
    query.addBindValue(text(msg.senderId));
    query.addBindValue(msg.msgTime);
    query.addBindValue(msg.isSelf ? 1 : 0);
    query.addBindValue(msg.sendStatus);
    query.addBindValue(msg.errCode);
    query.addBindValue(text(msg.errText));
    query.addBindValue(items->serialize());
    return exec(query, "saving a message");
}

QList<QSharedPointer<RImMsg>> RImStore::loadMessages(
    const QString& convId, quint64 beforeKey, int limit, const QString& selfId) const
{
    QList<QSharedPointer<RImMsg>> list;
    if (!m_open || limit <= 0) {
        return list;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT unique_id, sender_id, msg_time, is_self, send_status, err_code, err_text, "
                                 "items FROM messages WHERE conv_id = ? AND (? = 0 OR unique_id < ?) "
                                 "ORDER BY unique_id DESC LIMIT ?"));
    query.addBindValue(convId);
    query.addBindValue(qint64(beforeKey));
    query.addBindValue(qint64(beforeKey));
    query.addBindValue(limit);
    if (!exec(query, "reading messages")) {
        return list;
    }
    while (query.next()) {
        QSharedPointer<RImMsg> msg(new RImMsg());
        msg->convId = convId;
        msg->convType = kVUZConv_C2C;
        msg->uniqueId = quint64(query.value(0).toLongLong());
        msg->senderId = query.value(1).toString();
        msg->msgTime = query.value(2).toLongLong();
        msg->isSelf = query.value(3).toInt() != 0 || (!selfId.isEmpty() && msg->senderId == selfId);
        msg->sendStatus = query.value(4).toInt();
        msg->errCode = query.value(5).toInt();
        msg->errText = query.value(6).toString();
        if (const RProtoMsgPtr items = RProtoBufMessage::parse(query.value(7).toByteArray())) {
            RImWire::readItems(*items, *msg, true);
        }
        list.prepend(msg);
    }
    return list;
}
