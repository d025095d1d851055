#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerResponse.h"

#include <QString>

class RImMsg;
class RMsgItem;

// The IM protocol between the library and the server, shared by both ends:
// command and push names, error codes, the form of message items, and the
// message ids.
//
//   ImCmd.login     userId, sign                 -> state 1 or an error
//   ImCmd.logout
//   ImCmd.joinGroup groupId                      -> state 1 or an error
//   ImCmd.quitGroup groupId
//   ImCmd.sendMsg   convType, convId, items      -> uniqueId, msgTime, imageUrl[], thumbUrl[]
//   push ImResult.NewMsg        uniqueId, msgTime, senderId, convType, convId (as the
//                               receiver names the conversation), items
//   push ImResult.ForceOffline  text
//
// An item is a nested message "items" with "type" (RMsgItem::ItemType) and
// its kind's fields: text; faceIndex; payload, displayText, kindTag; image
// data (upload only), imageUrl, thumbUrl, format; voice url, duration,
// fileName, format. The history store adds the local paths and states.
namespace RImWire {

extern const QString kLogin;
extern const QString kLogout;
extern const QString kJoinGroup;
extern const QString kQuitGroup;
extern const QString kSendMsg;
extern const QString kPushNewMsg;
extern const QString kPushForceOffline;

enum Error {
    kErrNetwork = -200,
    kErrTimeout = -1301,
    kErrNotLoggedIn = 6014,
    kErrBadSign = 6206,
    kErrBadMessage = 6017,
    kErrFileTooLarge = 6018,
    kErrFileUnreadable = 6019,
    kErrNotMember = 10010,
    kErrMuted = 10017,
    kErrNoUser = 20003,
};

// Largest picture the library sends and the server takes.
constexpr int kMaxImageBytes = 5 * 1024 * 1024;

QString errorText(int code);
// A reply that fails with the code and its text.
RRServerResponse failure(int code);

// A message of the named type ("ImCmd.login"), its proto file named by the prefix.
RProtoMsgPtr newMessage(const QString& typeName);

// One item in wire form; withLocal adds local paths and download states.
RProtoMsgPtr itemToWire(const RMsgItem& item, bool withLocal);
// A new item from wire form, or null for an unknown kind.
RMsgItem* itemFromWire(const RProtoBufMessage& wire, bool withLocal);

void writeItems(const RImMsg& msg, RProtoBufMessage& target, bool withLocal);
void readItems(const RProtoBufMessage& source, RImMsg& msg, bool withLocal);

// Message ids grow with time: milliseconds since the epoch times 4096 plus a
// counter. Ids the server gives have bit 11 clear; ids a client gives to a
// message that never reached the server (shown locally, or failed) have it
// set, so the two never meet. Returns the next id after last.
quint64 nextUniqueId(quint64 last, qint64 nowMs, bool local);

} // namespace RImWire
