/*
 * Answers the queries that pages send through their views. handleQuery() checks where the page
 * comes from, parses the text, picks a handler by function name and view and calls it; the handler
 * replies through the view under the query's number. Some replies are made at once from local
 * data, others when a server request settles, and by then the view may be gone, so those hold a
 * guarded pointer. The handler tables are filled by the constructor and registerQueryHandler(),
 * and lose a view's entries when it is destroyed.
 */
#include "web/RCefQueryManager.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/EDataTable.h"
#include "rglobal/RDataTableMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RRPromiseError.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/RCefJson.h"
#include "web/RCefPageOrigin.h"
#include "web/RCefProtoRequest.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QPointer>

namespace {

const char kUserOptListCommand[] = "MyCmd.getUserOptList";

qint64 queryIdOf(const Json::Value& query)
{
    return RCefJson::integer(query, "queryId");
}

// Without a view the reply is dropped.
void reply(RCefWidgetAbstract* view, qint64 queryId, const QString& text, bool success)
{
    if (view) {
        view->sendQueryResponse(queryId, text, success);
    }
}

} // namespace

RCefQueryManager* RCefQueryManager::getInstance()
{
    // Made on first use and held by a bare pointer, so no static destructor runs for it at exit.
    static RCefQueryManager* instance = new RCefQueryManager();
    return instance;
}

RCefQueryManager::RCefQueryManager()
    : m_protoRequest(new RCefProtoRequest())
{
    // This command is answered by getUserOptList() instead of being sent on as the page wrote it.
    m_specialProto.insert(QLatin1String(kUserOptListCommand),
        [this](const Json::Value& query, RCefWidgetAbstract* view) { getUserOptList(query, view); });
    registerQueryHandler(QStringLiteral("protoRequest"), nullptr,
        [this](const Json::Value& query, RCefWidgetAbstract* view) { protoRequest(query, view); });
    registerQueryHandler(QStringLiteral("dataTableRequest"), nullptr,
        [this](const Json::Value& query, RCefWidgetAbstract* view) { dataTableRequest(query, view); });
    registerQueryHandler(QStringLiteral("getLoginUserDiamond"), nullptr,
        [this](const Json::Value& query, RCefWidgetAbstract* view) { getLoginUserDiamond(query, view); });
    registerQueryHandler(QStringLiteral("getRoomId"), nullptr,
        [this](const Json::Value& query, RCefWidgetAbstract* view) { getRoomId(query, view); });
}

// Defined here, where RCefProtoRequest is a complete type; the header only declares it, and the
// scoped pointer needs the full type to delete it.
RCefQueryManager::~RCefQueryManager() = default;

QString RCefQueryManager::makeResponseJson(int state, const QString& errorMsg, const QString& data)
{
    return RCefJson::responseJson(state, errorMsg, data);
}

QStringList RCefQueryManager::allowedProtoCommands()
{
    QStringList commands;
    const QStringList items = RGlobalConfig::getInstance()->getConfig(QStringLiteral("CefProtoAllowList")).split(',');
    for (const QString& item : items) {
        // Empty items are left out, so "a, ,b" gives a and b, and an empty setting gives an empty
        // list. An empty command name is therefore not on the list.
        if (!item.trimmed().isEmpty()) {
            commands << item.trimmed();
        }
    }
    return commands;
}

void RCefQueryManager::registerQueryHandler(const QString& funcName, RCefWidgetAbstract* view, CefMsgHandler handler)
{
    m_handlers[funcName][view] = std::move(handler);
    // A destroyed view's handlers go with it: its address may come back as
    // another view's.
    if (view && !m_watchedViews.contains(view)) {
        // Noted once per view, however many handlers it registers, so that destroyed is connected
        // only once.
        m_watchedViews.insert(view, true);
        connect(view, &QObject::destroyed, this, [this, view] { forgetView(view); });
    }
}

void RCefQueryManager::forgetView(RCefWidgetAbstract* view)
{
    m_watchedViews.remove(view);
    // A view may have handlers under several names, so each name is visited. A name whose inner
    // map ends up empty stays, and is then answered as having no handler instead of as not
    // registered.
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        it->remove(view);
    }
}

void RCefQueryManager::handleQuery(const QByteArray& query, RCefWidgetAbstract* reqWidget)
{
    // Tested before parsing: text from other pages is neither read nor answered. The log line
    // leaves out the address's query part, where addPageParams() puts the session id and the tick
    // token.
    if (!RCefPageOrigin::isTrustedView(reqWidget)) {
        qInfo().noquote() << "[CEFLOG]"
                          << "CEF query from a page outside the page servers dropped"
                          << (reqWidget ? reqWidget->currentPageUrl().toString(QUrl::RemoveQuery) : QString());
        return;
    }
    Json::Value message;
    QString errors;
    // Text that does not parse, or has no funcName, ends here without a reply. The errors further
    // down are replied to under the query's number.
    if (!RCefJson::parse(query, message, &errors) || !message.isObject() || !message.isMember("funcName")) {
        qInfo().noquote() << "[CEFLOG]"
                          << "CEF Proto 请求解析json失败" << errors;
        return;
    }
    const QString funcName = RCefJson::text(message, "funcName");
    const qint64 queryId = queryIdOf(message);
    auto entry = m_handlers.constFind(funcName);
    if (entry == m_handlers.constEnd()) {
        reply(reqWidget, queryId, makeResponseJson(-1, QStringLiteral("消息未注册"), QString()), false);
        return;
    }
    auto handler = entry->constFind(reqWidget);
    if (handler == entry->constEnd()) {
        // The view has no handler of its own under this name, so the shared one, kept under the
        // null key, is looked up.
        handler = entry->constFind(nullptr);
    }
    // An empty function that was registered counts as no handler.
    if (handler == entry->constEnd() || !*handler) {
        reply(reqWidget, queryId, makeResponseJson(-1, QStringLiteral("消息处理逻辑为空"), QString()), false);
        return;
    }
    // A copy: the handler may register handlers itself.
    const CefMsgHandler call = *handler;
    call(message, reqWidget);
}

void RCefQueryManager::protoRequest(const Json::Value& query, RCefWidgetAbstract* reqWidget)
{
    const qint64 queryId = queryIdOf(query);
    const Json::Value& given = RCefJson::param(query);
    // A param that is not an object is replaced by an empty one, because the JSON library does not
    // allow a text or a number to be indexed by name. The copy is also needed because the given
    // value is const.
    Json::Value param = given.isObject() ? given : Json::Value(Json::objectValue);
    // Reading the name adds it as null when absent, so the builder goes on
    // with the empty command name.
    const QString command = RCefJson::toText(param["protoName"]);

    // The list is read from the configuration for each request. It is tested before the special
    // commands are looked up, so a special command has to be on it too.
    if (!allowedProtoCommands().contains(command)) {
        qInfo().noquote() << "[CEFLOG] protoRequest refused, not on the allowed list:" << command;
        reply(reqWidget, queryId, makeResponseJson(-1, QStringLiteral("消息未注册"), QString()), false);
        return;
    }
    auto special = m_specialProto.constFind(command);
    if (special != m_specialProto.constEnd()) {
        (*special)(query, reqWidget);
        return;
    }
    // The server answers later, when the view may have been deleted; the pointer then reads as
    // null and the reply is dropped.
    const QPointer<RCefWidgetAbstract> view(reqWidget);
    m_protoRequest->request(param)
        .then([view, queryId](const RRServerResponse& response) {
            if (!view) {
                return;
            }
            const QString data = response.message ? response.message->ToJsonString(true) : QString();
            // Sent with the success flag whatever response.code holds; the code travels in the
            // text as its state.
            view->sendQueryResponse(queryId, makeResponseJson(response.code, response.errorText, data), true);
        })
        .fail([view, queryId](const RRPromiseError& error) {
            if (view) {
                view->sendQueryResponse(queryId, makeResponseJson(error.getCode(), error.getText(), QString()), false);
            }
        })
        .fail([view, queryId, command]() {
            // Reached by errors of other types, since the handler before this one takes only
            // RRPromiseError.
            if (view) {
                const QString text = QStringLiteral("%1 %2请求失败").arg(QString::number(queryId), command);
                view->sendQueryResponse(queryId, makeResponseJson(-1, text, QString()), false);
            }
        });
}

// Replies with bare text, either the error message or the table file's content as it stands,
// without the state wrapper that makeResponseJson() adds.
void RCefQueryManager::dataTableRequest(const Json::Value& query, RCefWidgetAbstract* reqWidget)
{
    const qint64 queryId = queryIdOf(query);
    const QString tableName = RCefJson::text(RCefJson::param(query), "tableName");
    bool isKey = false;
    const int type
        = QMetaEnum::fromType<EDataTable::EDataTableType>().keyToValue(tableName.toUtf8().constData(), &isKey);
    // isKey decides, not the value: an unknown name gives -1, which an enum could also hold as a
    // real value.
    if (!isKey || tableName.isEmpty()) {
        reply(reqWidget, queryId, QStringLiteral("找不到数据表%1").arg(tableName), false);
        return;
    }
    // The path comes from the table type, never from the page's text.
    QFile file(RDataTableMgr::tableFolder() + RDataTableMgr::getInstance()->getTableFileName(type));
    if (!file.open(QIODevice::ReadOnly)) {
        reply(reqWidget, queryId, QStringLiteral("数据表%1打开失败:%2").arg(tableName).arg(int(file.error())), false);
        return;
    }
    reply(reqWidget, queryId, QString::fromUtf8(file.readAll()), true);
}

void RCefQueryManager::getLoginUserDiamond(const Json::Value& query, RCefWidgetAbstract* reqWidget)
{
    // The digits go into the reply unquoted, so a count of 250 appears as "data":250, a JSON
    // number.
    const QString data = QString::number(rUserInfoManager::getInstance()->getDiamondCount());
    reply(reqWidget, queryIdOf(query), makeResponseJson(1, QString(), data), true);
}

void RCefQueryManager::getRoomId(const Json::Value& query, RCefWidgetAbstract* reqWidget)
{
    Json::Value data(Json::objectValue);
    data["roomId"] = RLiveMgr::getInstance()->m_roomId.toStdString();
    reply(reqWidget, queryIdOf(query), makeResponseJson(1, QString(), RCefJson::indented(data)), true);
}

// Splits the ids into users already known and users still missing, and requests only the missing
// ones. With ids A, B and C of which only B is known, requests go out for A and C, and the reply
// lists B, A, C.
void RCefQueryManager::getUserOptList(const Json::Value& query, RCefWidgetAbstract* reqWidget)
{
    const qint64 queryId = queryIdOf(query);
    const Json::Value& ids = RCefJson::member(RCefJson::member(RCefJson::param(query), "protoParam"), "userIds");
    rUserInfoManager* users = rUserInfoManager::getInstance();
    QStringList cached;
    QStringList missing;
    if (ids.isArray()) {
        for (const Json::Value& id : ids) {
            const QString userId = RCefJson::toText(id);
            if (userId.isEmpty()) {
                continue;
            }
            (users->hasUserInfo(userId) ? cached : missing) << userId;
        }
    }
    // This also covers a query without usable ids: the reply is then an empty array, sent as a
    // success.
    if (missing.isEmpty()) {
        replyUserOptList(cached, missing, reqWidget, queryId);
        return;
    }
    QVector<QtPromise::QPromise<void>> requests;
    for (const QString& userId : missing) {
        requests << users->requestUserOptList(userId, true);
    }
    const QPointer<RCefWidgetAbstract> view(reqWidget);
    // all() waits for every request but rejects as soon as one fails, so a single failing user
    // fails the whole reply, the known users included.
    QtPromise::all(requests)
        .then([view, cached, missing, queryId]() {
            if (view) {
                replyUserOptList(cached, missing, view, queryId);
            }
        })
        .fail([view, missing, queryId]() {
            if (view) {
                const QString text = QStringLiteral("请求用户列表失败%1").arg(missing.join(QLatin1Char(',')));
                view->sendQueryResponse(queryId, makeResponseJson(-1, text, QString()), false);
            }
        });
}

void RCefQueryManager::replyUserOptList(
    const QStringList& cached, const QStringList& missing, RCefWidgetAbstract* view, qint64 queryId)
{
    QJsonArray users;
    for (const QString& userId : cached + missing) {
        // Looked up by id only now, when the requests have settled. A user without info is left
        // out, so the array can be shorter than the list of ids.
        const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(userId);
        if (info) {
            users.append(info->toJson());
        }
    }
    const QString data = QString::fromUtf8(QJsonDocument(users).toJson(QJsonDocument::Indented));
    reply(view, queryId, makeResponseJson(1, QString(), data), true);
}
