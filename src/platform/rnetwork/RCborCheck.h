#pragma once

#include <QByteArray>
#include <QString>

// Checks that bytes hold exactly one CBOR item of the kinds the wire format
// uses (integers, texts, byte strings, arrays, maps, true/false/null and
// floats, all of definite length), nested at most maxDepth deep, whose every
// declared length fits in the bytes that follow. It runs before the bytes are
// handed to the CBOR parser, so that a few bytes can neither make the parser
// reserve gigabytes nor recurse without end.
bool rCheckCbor(const QByteArray& bytes, int maxDepth, QString* error);
