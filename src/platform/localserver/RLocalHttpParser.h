// Reading HTTP/1.1 requests off a connection's buffer, apart from the server
// so that it can be tried alone. The declaration lives with the server's types.
#pragma once

#include "localserver/RLocalHttpServer.h"
