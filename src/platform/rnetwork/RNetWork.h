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
//
// The embedded server keeps what the signed-in account changes (wallet,
// welcome words, room settings, contacts, votes) in kLocalStateFile, below the
// working folder, and takes it back at its next start; resetLocalWorld first
// removes that file, so the server starts from its first world.
bool initRNetWork(bool resetLocalWorld = false);
extern const char* const kLocalStateFile;
// Closes the connection, answers pending requests and stops the embedded server.
void unInitRNetWork();
