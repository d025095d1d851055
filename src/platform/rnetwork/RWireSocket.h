#pragma once

class QObject;
class QWebSocket;

// Lets go of a wire connection's socket: cuts its signals to receiver, aborts
// it and deletes it once control is back in the event loop (the socket may be
// inside one of its own signals). Clears the pointer; a null one is left alone.
void rDropWireSocket(QWebSocket*& socket, QObject* receiver);
