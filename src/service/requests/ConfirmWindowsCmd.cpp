#include "service/requests/ConfirmWindowsCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> ConfirmWindowsCmd_clickCancel(int windowType, const QString& serverParams)
{
    return RCmdRequest("ConfirmWindowsCmd.clickCancel")
        .setInt32("type", windowType)
        .setString("serverParams", serverParams)
        .send();
}

QtPromise::QPromise<RRServerResponse> ConfirmWindowsCmd_clickOk(int windowType, const QString& serverParams)
{
    return RCmdRequest("ConfirmWindowsCmd.clickOk")
        .setInt32("type", windowType)
        .setString("serverParams", serverParams)
        .send();
}
