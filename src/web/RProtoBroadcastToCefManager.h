// Server broadcasts forwarded to the browser-view pages that subscribed to
// them by name, as the page message "protoBroadcast".
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class RCefWidgetAbstract;

class RProtoBroadcastToCefManager : public QObject
{
    Q_OBJECT
public:
    explicit RProtoBroadcastToCefManager(QObject* parent = nullptr);

    // Subscribes the view to the broadcast name (once per broadcast id).
    void registerView(const QString& name, RCefWidgetAbstract* view);
    // The views subscribed to an id, in subscription order (destroyed ones included).
    int subscriberCount(int protoId) const { return m_views.value(protoId).size(); }

public slots:
    void sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg);

private:
    QMap<int, QList<QPointer<RCefWidgetAbstract>>> m_views;
};
