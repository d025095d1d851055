#pragma once

#include <QByteArray>

class QUrl;

// The client's own connections to a server on this machine carry a token made
// once per process in the handshake header "X-Peltra-Client". The embedded
// server, in the same process, knows it and keeps room for those connections
// however many other local programs connect. It never goes to another host.
namespace rlocalclient {
QByteArray headerName();
QByteArray token();
// True for ws:// and http:// addresses of this machine (127.0.0.0/8, ::1, "localhost").
bool isLoopback(const QUrl& url);
} // namespace rlocalclient
