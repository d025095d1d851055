// Whether a sound server (PulseAudio, or PipeWire's PulseAudio service) takes
// connections: media players hand their sound to it, and where none runs a
// player's sink fails on its own and says so.
#pragma once

namespace peltra::os {

// True when the sound server that the system's client library would pick
// (PULSE_SERVER, the user's runtime folder, the system-wide socket) answers
// within timeoutMs. Starts no server and says nothing either way. False when
// the client library is not installed.
bool soundServerReachable(int timeoutMs = 500);

} // namespace peltra::os
