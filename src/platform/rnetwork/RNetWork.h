#pragma once

// The network library: configuration, key table, messages, requests,
// broadcasts and HTTP.
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RRServerComm.h"
#include "rnetwork/RRServerResponse.h"
#include "rnetwork/RWsComm.h"

// Starts the library: registers its value types, starts the embedded server
// when the configured "server" is "local" (filling the "${LOCAL_HTTP}" and
// "${LOCAL_WS}" placeholders of the configuration), and connects the broadcast
// channel to "WSUrlServer". Load the configuration first. Returns false when
// the embedded server could not start.
bool initRNetWork();
// Closes the connection, answers pending requests and stops the embedded server.
void unInitRNetWork();
