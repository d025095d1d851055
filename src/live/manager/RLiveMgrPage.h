// Small helpers of the live manager's module for pages, badges and texts,
// apart from the manager's class so that a caller needs only this header.
// The grey copy and the tolerant number parsing live on the service floor.
#pragma once

#include "service/images/toGrayPixmap.h"
#include "service/text/stringToInt.h"

#include <QString>

class QUrl;

// The common page parameters; the session id and tick token only for pages of
// the configured page servers.
void addH5PageParams(QUrl& url);
// True for an address on one of the configured page servers ("H5Server",
// "H5WebServer"): same scheme, host and port.
bool isOwnPageUrl(const QUrl& url);
// The picture address of a pretty-number badge kind ("超", "靓", ...); empty for others.
QString getCuteNumberIcon(const QString& kind);
// "yyyy-M-d" of a time in milliseconds; empty for none (0 or less).
QString formatDate(qint64 ms);
