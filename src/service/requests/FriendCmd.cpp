#include "service/requests/FriendCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> FriendCmd_getCloseFriendPageList(int pageIndex, int pageSize)
{
    return RCmdRequest("FriendCmd.getCloseFriendPageList")
        .setInt32("index", pageIndex)
        .setInt32("size", pageSize)
        .send();
}

QtPromise::QPromise<RRServerResponse> FriendCmd_getFriendPageList(int pageIndex, int pageSize)
{
    return RCmdRequest("FriendCmd.getFriendPageList").setInt32("index", pageIndex).setInt32("size", pageSize).send();
}
