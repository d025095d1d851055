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
// on this machine; a web page's requests only when the page is one of those
// servers' own. The browser-view process gets the token and those origins
// through a pipe on its standard input (handoverLine()), never in its
// arguments or environment, which other readers of /proc see for its whole life.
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
// True when a web page's request may carry the token: it goes to one of
// those servers, the page it is made for (firstParty: the address of the
// top document) is one of theirs, and so is the document that made it
// (initiator: its origin). Only the top document's own load may come from no
// document (the program loading an address); a request from an opaque or
// unknown document does not carry it.
bool isOwnPageRequest(const QUrl& request, const QUrl& firstParty, const QUrl& initiator, bool topDocument);
// Puts the token on a request to one of those servers and takes it off any
// other; a request that carries it follows redirects only to its own origin.
void mark(QNetworkRequest& request);

// The line that hands the token and the origins to a sibling program:
// "<token> <origin> <origin> ...\n".
QByteArray handoverLine();
// Takes such a line (read by the sibling program): registers its origins and
// returns the token, empty when the line holds no token and origin.
QByteArray takeHandoverLine(const QByteArray& line);
} // namespace rlocalclient
