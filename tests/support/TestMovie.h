// A small lossless movie for tests that decode media.
#pragma once

#include <QImage>
#include <QString>

namespace peltra::test {

// Frame i of the test movie: a 10x8 RGBA picture with a transparent border one
// pixel wide and a pattern inside that differs per frame.
QImage testMovieFrame(int i);

// Writes the movie: raw RGBA frames in a NUT container, 25 frames a second.
// With sound it also carries a stereo 16-bit PCM tone (48 kHz) as long as
// the pictures.
bool writeMovie(const QString& path, int frames, bool withSound = false);

} // namespace peltra::test
