// The link tables of one browser view: the pending requests' settlements by
// request id and the business requests the view turns into signals.
#pragma once

#include "web/RCefWidgetAbstract.h"

#include <QMap>
#include <QMutex>

#include <functional>

class RCefWidgetPrivate
{
public:
    explicit RCefWidgetPrivate(RCefWidgetAbstract* owner);
    virtual ~RCefWidgetPrivate();

    // Writes the request on a later event-loop turn of the socket (requests
    // keep the order in which they were passed) and returns its settlement.
    QtPromise::QPromise<stuCefViewResponse> sendRequest(QLocalSocket* socket, stuCefViewRequest request);
    // Settles the pending request of the reply's id, at most once.
    void handleResponse(const stuCefViewResponse& response);
    // A page call (5) or page query (6) becomes the view's signal.
    void handleBusinessRequest(const stuCefViewResponse& request);

    int pendingCount() const;

private:
    using Settle = std::function<void(const stuCefViewResponse&)>;
    using BusinessSignal = void (RCefWidgetAbstract::*)(QByteArray, RCefWidgetAbstract*);

    QMap<quint64, Settle> m_resolvers;
    QMap<quint64, Settle> m_rejecters;
    RCefWidgetAbstract* m_owner = nullptr;
    mutable QMutex m_lock;
    QMap<qint32, BusinessSignal> m_businessTable;
};
