#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>

// The text shown to the user for a failed server reply: the reply's own text,
// or a fixed text for the states the client knows (network error, time-outs,
// sound-card check, generic failure, silent failure).
QString getResponseErrorText(RRServerResponse response);

// A reply that did not succeed (state 1) throws RRPromiseError with that text
// and its state.
void requireSuccess(const RRServerResponse& response);
