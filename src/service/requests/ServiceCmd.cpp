#include "service/requests/ServiceCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> ServiceCmd_checkMatchSms(const QString& phoneNumber, const QString& code)
{
    return RCmdRequest("ServiceCmd.checkMatchSms").setString("phoneNumber", phoneNumber).setString("code", code).send();
}
