// Page queries: a page asks by function name and gets one reply text with a
// success flag, sent back to its view under the query's number.
#pragma once

#include "web/RCefWidgetAbstract.h"

#include <json/json.h>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QScopedPointer>
#include <QStringList>

class RCefProtoRequest;

class RCefQueryManager : public QObject
{
    Q_OBJECT
public:
    static RCefQueryManager* getInstance();
    ~RCefQueryManager() override;

    void handleQuery(const QByteArray& query, RCefWidgetAbstract* reqWidget);
    // A view's own handler takes precedence over the shared one (null view)
    // for that view's pages; a second registration replaces the first.
    void registerQueryHandler(const QString& funcName, RCefWidgetAbstract* view, CefMsgHandler handler);

    // The reply text {"state":…,"errorMsg":"…"[,"data":…]}: the error text is
    // written as a JSON string, the data as given (it must itself be JSON).
    static QString makeResponseJson(int state, const QString& errorMsg, const QString& data);

    // The commands pages may send with "protoRequest" ("CefProtoAllowList" of
    // the configuration, comma-separated).
    static QStringList allowedProtoCommands();

private:
    RCefQueryManager();

    void protoRequest(const Json::Value& query, RCefWidgetAbstract* reqWidget);
    void dataTableRequest(const Json::Value& query, RCefWidgetAbstract* reqWidget);
    void getLoginUserDiamond(const Json::Value& query, RCefWidgetAbstract* reqWidget);
    void getRoomId(const Json::Value& query, RCefWidgetAbstract* reqWidget);
    void getUserOptList(const Json::Value& query, RCefWidgetAbstract* reqWidget);
    static void replyUserOptList(
        const QStringList& cached, const QStringList& missing, RCefWidgetAbstract* view, qint64 queryId);

    // Takes the pointer as registered: the object is already half destroyed
    // when this runs, so it is only compared, never converted or used.
    void forgetView(RCefWidgetAbstract* view);

    QScopedPointer<RCefProtoRequest> m_protoRequest;
    QHash<QString, CefMsgHandler> m_specialProto;
    QMap<QString, QMap<RCefWidgetAbstract*, CefMsgHandler>> m_handlers;
    QHash<RCefWidgetAbstract*, bool> m_watchedViews;
};
