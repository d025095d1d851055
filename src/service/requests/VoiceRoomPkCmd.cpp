/*
 * Builds each voice-room command as one chain: the command name, a named field per argument, then
 * send(), whose promise goes to the caller as it is. Ids are not checked here, so an empty one is
 * still set as a field, and judging the reply is left to the caller.
 */
#include "service/requests/VoiceRoomPkCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> VoiceRoomPkCmd_getVoicePkBox(const QString& roomId)
{
    return RCmdRequest("VoiceRoomPkCmd.getVoicePkBox").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> VoiceRoomPkCmd_openPkBox(
    const QString& pkId, const QString& boxLogId, const QString& roomId, int boxLevel)
{
    return RCmdRequest("VoiceRoomPkCmd.openPkBox")
        .setString("pkId", pkId)
        .setString("boxLogId", boxLogId)
        .setString("roomId", roomId)
        .setInt32("boxLevel", boxLevel)
        .send();
}

QtPromise::QPromise<RRServerResponse> VoiceRoomPkCmd_usePkProp(
    const QString& roomId, const QString& propId, const QString& userId)
{
    return RCmdRequest("VoiceRoomPkCmd.usePkProp")
        .setString("roomId", roomId)
        .setString("propId", propId)
        .setString("userId", userId)
        .send();
}
