#pragma once

#include <QByteArray>

class QNetworkRequest;
class QString;
class QUrl;

// The client's own connections to a server on this machine carry a token made
// once per process in the handshake header "X-Peltra-Client". The embedded
// server, in the same process, knows it and keeps room for those connections
// however many other local programs connect. It never goes to another host.
//
// HTTP requests carry it only to the servers of this process that know it
// (their origins, added when they start listening), never to another program
// on this machine. The browser-view process gets the token and those origins
// in its environment (environmentName()), which only the same user can read.
namespace rlocalclient {
QByteArray headerName();
QByteArray token();
// True for ws:// and http:// addresses of this machine (127.0.0.0/8, ::1, "localhost").
bool isLoopback(const QUrl& url);

// "http://127.0.0.1:<port>" of a server of this process that knows the token.
void addOwnOrigin(const QUrl& url);
void removeOwnOrigin(const QUrl& url);
// True when url goes to one of those servers (same scheme, loopback host and port).
bool isOwnOrigin(const QUrl& url);
// Puts the token on a request to one of those servers and takes it off any
// other; a request that carries it follows redirects only to its own origin.
void mark(QNetworkRequest& request);

// The environment variable that hands the token and the origins to a sibling
// program: "<token> <origin> <origin> ...".
QByteArray environmentName();
QByteArray environmentValue();
} // namespace rlocalclient
