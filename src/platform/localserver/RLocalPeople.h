#pragma once

#include <QJsonObject>
#include <QString>

class RLocalWorld;

// A scenario writes the people its broadcasts and chat lines name as they
// were when it was written: a name, a wealth level, a head picture. The world
// tells them as it holds them when the message goes out (a level reached
// while the server runs, a record changed since), so that every place the
// client shows a person agrees with the person's card and the room's lists.
namespace localpeople {

// Fills, in the plain (not yet encoded) fields of a broadcast (by its name,
// "RoomResult.EnterRoomBroadcast") and the objects inside it, every field
// telling a person of the world named beside it by id ("userId" with
// "nickName", "funLevel", "thirdIconurl"; "fromUserId" with "fromNickName",
// ...) from that person's record. An entry broadcast tells the entrant's
// name, level and picture even where the step leaves them out. A person
// wearing the cloak stays unnamed; people the world has no record of stay as
// given. True when a field changed.
bool tellAsNow(const RLocalWorld& world, const QString& name, QJsonObject& fields);

// The same for the payload of a chat line: its speaker ("userId") with the
// name ("userName"), wealth level ("level") and picture ("thirdIconurl").
bool tellLineAsNow(const RLocalWorld& world, QJsonObject& line);

} // namespace localpeople
