// Reading HTTP/1.1 requests off a connection's buffer, apart from the server
// so that it can be tried alone.
#pragma once

#include "localserver/RLocalHttpServer.h"

#include <QByteArray>

enum class RLocalHttpParse { NeedMore, Done, Bad };

// Cuts one request off the front of buffer. On Bad, status holds the answer.
RLocalHttpParse parseHttpRequest(QByteArray& buffer, RLocalHttpRequest* request, bool* keepAlive, int* status);
