// What the live manager's broadcast handlers share: the broadcasts it handles
// (resolved to ids once, see RLiveMgr::buildBroadcastBranches) and field
// readers that leave a default when a field is absent.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "service/ConfigValue.h"
#include "service/MessageFields.h"
#include "service/users/rUserInfoManager.h"

#include <QString>

namespace livebroadcast {

// The broadcasts the manager handles, in the order they are matched.
enum Branch {
    CenturyWedding,
    EnterRoom,
    LeaveRoom,
    Official,
    SendGifts,
    RoomAction,
    ManagerMic,
    ControlMic,
    UpdateRoomMode,
    ChatMsg,
    UserService,
    HandleRoomReport,
    ChangeFriendStatus,
    UserOnline,
    PetFriendInfo,
    ActivityInTime,
    CommonBroadCast,
    CPMData,
    UpdateAttributes,
    ShowMessage,
    AnchorFightInfo,
    UploadLog,
    NewMessage,
    Toast,
    MemberInfo,
    CommonResultBroadcast,
    AmendRoomOnlines,
    RoomVote,
    PopupBox,
    ShowDialogOrToast,
    UserCommonInfo,
    FirstRecharge,
    ShowConfirmWindows,
    UpdateCheckSimplePassword,
    PlatHonorVip,
    HeartbeatSignal,
    Intimate,
    IsExistGuard,
    WarriorCloak,
    SafeModeNotice,
    ChatSafeModeNotice,
    UseBubble,
    DragonBoatAnchorList,
    AtmosphereGift,
    BranchCount
};

inline const char* const kBroadcastNames[BranchCount] = {
    "BroadcastResult.CenturyWeddingBroadCast",
    "RoomResult.EnterRoomBroadcast",
    "RoomResult.LeaveRoomBroadcast",
    "BroadcastResult.OfficialBroadcast",
    "LiveResult.LiveRoomSendGiftsBroadcast",
    "RoomResult.RoomActionBroadcast",
    "LiveResult.LiveRoomManagerMicBroadcast",
    "LiveResult.LiveRoomControlMicBroadcast",
    "LiveResult.UpdateRoomModeBroadcast",
    "MessageResult.ChatMsgBroadcast",
    "UserResult.UserServiceBroadcast",
    "RoomResult.HandleRoomReportBroadcast",
    "UserResult.ChangeUserFriendStatus",
    "UserResult.UserOnlineOrNot",
    "PetResult.FriendInfo",
    "ActivityResult.ActivityInTimeBroadcat",
    "BroadcastResult.CommonBroadCast",
    "BroadcastResult.CPMData",
    "UserResult.UpdateAttributes",
    "MessageResult.ShowMessageBroadcast",
    "LiveResult.AnchorFightInfo",
    "CommonResult.UploadLogBroadcast",
    "MessageResult.NewMessageBroadcast",
    "BroadcastResult.ToastBroadcast",
    "RoomResult.MemberInfo",
    "CommonResult.CommonBroadcast",
    "RoomResult.AmendRoomOnlinesBroadcast",
    "RoomResult.RoomVoteBroadcast",
    "ActivityResult.PopupBox",
    "MessageResult.ShowDialoagOrToastBroadcast",
    "UserResult.UserCommonInfoBroadcast",
    "BroadcastResult.FirstRechargeBroadcast",
    "BroadcastResult.ShowConfirmWindowsBroadcast",
    "BroadcastResult.UpdateCheckSimplePassword",
    "UserResult.PlatHonorVipBroadcast",
    "HeartbeatSignalResult.HeartbeatSignalInfo",
    "InteractiveResult.IntimateBroadcast",
    "LiveResult.IsExistGuardBroadcast",
    "BroadcastResult.getWarriorCloakPropBroadcast",
    "BroadcastResult.SafeModeNoticeBroadcast",
    "BroadcastResult.ChatSafeModeNoticeBroadcast",
    "ActivityResult.ActivityUseBubbleBroadcast",
    "ActivityResult.dragonBoatAnchorList",
    "BagResult.AtmosphereGiftEventBroadcast",
};

using peltra::ownUserId;

inline bool special(const QString& userId)
{
    // Special ids have nine digits: a shorter text is none, without parsing it.
    return userId.size() >= 9 && rUserInfoManager::isSpecialRangeId(userId);
}

// Field readers that leave the default when the field is absent. Callers name
// the field with QStringLiteral: a broadcast reads dozens of fields, and a name
// built from a C string would cost an allocation on every read.
inline QString str(const RProtoMsgPtr& msg, const QString& name)
{
    QString value;
    msg->getString(name, value, QString());
    return value;
}

inline qint32 int32(const RProtoMsgPtr& msg, const QString& name, qint32 defaultValue = 0)
{
    qint32 value = defaultValue;
    msg->getInt32(name, value, defaultValue);
    return value;
}

using peltra::flag;
using peltra::readInt;

} // namespace livebroadcast
