// The business actions of browser-view pages: "__H5__" page calls name either
// a function registered for them or an action code.
#pragma once

#include "web/RCefWidgetAbstract.h"

#include <json/json.h>

#include <QHash>
#include <QMap>
#include <QObject>

class RCefBroadcastH5BusinessManager : public QObject
{
public:
    RCefBroadcastH5BusinessManager();

    void handleH5Call(const Json::Value& call, RCefWidgetAbstract* view);
    // A second registration for the same name and view replaces the first.
    void registerHandler(const QString& funcName, RCefWidgetAbstract* view, CefMsgHandler handler);
    void registerRecvProtoBroadcast(const Json::Value& call, RCefWidgetAbstract* view);
    void dispatchH5Action(const Json::Value& call, RCefWidgetAbstract* view);

    // The delay of the steps that follow a room change or a room list (ms).
    static int s_deferredStepMs;
    // Public configuration item 533 ("notClickAvatar") is 1: the gated actions
    // need "forceExecute".
    static bool isAvatarClickBarred();

private:
    void notifyCloseLink(const QString& link);
    // Takes the pointer as registered: the object is already half destroyed
    // when this runs, so it is only compared, never converted or used.
    void forgetView(RCefWidgetAbstract* view);

    QMap<QString, QMap<RCefWidgetAbstract*, CefMsgHandler>> m_handlers;
    QHash<RCefWidgetAbstract*, bool> m_watchedViews;
};
