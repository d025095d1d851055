#include "rnetwork/RWireSocket.h"

#include <QWebSocket>

void rDropWireSocket(QWebSocket*& socket, QObject* receiver)
{
    if (!socket) {
        return;
    }
    QWebSocket* gone = socket;
    socket = nullptr;
    gone->disconnect(receiver);
    gone->abort();
    gone->deleteLater();
}
