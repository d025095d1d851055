#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QSet>
#include <QString>

// The client takes the names of people and rooms (nicknames, remarks,
// slogans, room and group names, a few templates' parameters) percent-encoded
// as UTF-8 and decodes them where it shows them. The world keeps them plain in
// its files and its handlers; they are encoded here on their way out, in the
// pushes and replies whose fields the client decodes, and nowhere else, so a
// name that itself looks encoded ("%E4%BD%A0") or holds "%" arrives as it is.
namespace localwire {

// The percent-encoded UTF-8 of a text, as the client decodes it.
QString encoded(const QString& text);

// The fields the client decodes in a push (by its name, "LiveResult.FightRankInfo")
// or in the reply of a command ("MyCmd.getUserDetail"), at any depth of the
// message; empty when it decodes none.
QSet<QString> encodedFields(const QString& name);

// Encodes those fields of a push or reply in place; false when it holds none.
bool encodeNames(const QString& name, RProtoBufMessage& message);

} // namespace localwire
