#pragma once

#include <string>

// Library-wide calls of the utility library.

// Shuts the utility library down before the process ends: the log is flushed and closed.
void uninitNano();

// Sets the volume (0-100) at which the client's own sound output plays; values
// outside are clamped. The stand-in keeps it for the audio players to read.
void ChangeDaRizuVolume(int volume);
int getDaRizuVolume();

// Reads a version attribute of a program file into out: kind 9 the product version,
// any other kind the file version. On this platform the running program's version is
// given for its own file. False (out cleared) for a file that does not exist.
bool GetFileVersionAttr(const std::string& filePath, std::string& out, int kind);
