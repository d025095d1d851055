// Page calls: a browser-view page asks the client to do something by function
// name. One dispatcher per process parses the calls and hands each to the
// handler registered for its name, a view's own handler before the shared one.
// Page calls have no answer.
#pragma once

#include "web/RCefBroadcastH5BusinessManager.h"
#include "web/RCefWidgetAbstract.h"
#include "web/RProtoBroadcastToCefManager.h"

#include <json/json.h>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>

class RCefWidgetOSR;

class RCefBroadcastManager : public QObject
{
public:
    static RCefBroadcastManager* getInstance();
    ~RCefBroadcastManager() override;

    // msg holds one text in the data-stream form (byte count, UTF-16).
    void handleBroadcast(const QByteArray& msg, RCefWidgetAbstract* reqWidget);
    // A second registration for the same name and view replaces the first.
    void registerHandler(const QString& funcName, RCefWidgetAbstract* view, CefMsgHandler handler);
    // Handlers of the function names inside "__H5__" calls.
    void registerMemberHandler(const QString& funcName, RCefWidgetAbstract* view, CefMsgHandler handler);
    // Subscribes the view to each broadcast name of "param"."protoKey" (an array).
    void registerRecvProtoBroadcast(const Json::Value& message, RCefWidgetAbstract* reqWidget);

    RProtoBroadcastToCefManager* broadcastForwarder() const { return m_protoBroadcast; }
    RCefBroadcastH5BusinessManager* h5BusinessManager() const { return m_h5Business; }
    // The popup opened for a page name, null when none is open.
    static RCefWidgetOSR* popupView(const QString& page);

    // The data-stream form a view hands over (for views and tests).
    static QByteArray encodeCall(const QString& text);

private:
    RCefBroadcastManager();

    void registerOwnHandlers();
    void openCefWidgetInPc(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void updateMyColorfulIdInfo();
    // Takes the pointer as registered: the object is already half destroyed
    // when this runs, so it is only compared, never converted or used.
    void forgetView(RCefWidgetAbstract* view);

    QMap<QString, QMap<RCefWidgetAbstract*, CefMsgHandler>> m_handlers;
    QHash<RCefWidgetAbstract*, bool> m_watchedViews;
    QPointer<RProtoBroadcastToCefManager> m_protoBroadcast;
    QPointer<RCefBroadcastH5BusinessManager> m_h5Business;
};
