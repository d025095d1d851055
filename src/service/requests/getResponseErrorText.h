#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>

// The text shown to the user for a failed server reply: the reply's own text,
// or a fixed text for the states the client knows (network error, time-outs,
// sound-card check, generic failure, silent failure).
QString getResponseErrorText(RRServerResponse response);
