#include "service/requests/UserCertificationCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> UserCertificationCmd_getUserCertification()
{
    return RCmdRequest("UserCertificationCmd.getUserCertification").send();
}
