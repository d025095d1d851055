#include "service/requests/SensitiveWordCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> SensitiveWordCmd_checkSensitiveWord(const QString& content, int sourceType)
{
    RCmdRequest request("SensitiveWordCmd.checkSensitiveWord");
    request.setString("checkContent", content);
    if (sourceType > 0) {
        request.setInt32("sourceType", sourceType);
    }
    request.setBool("fakerChat", true);
    return request.send();
}

QtPromise::QPromise<RRServerResponse> SensitiveWordCmd_sensitiveWordFilter(
    const QString& content, const QString& senderId, const QString& receiverId, int sensitiveType, int sourceType)
{
    RCmdRequest request("SensitiveWordCmd.sensitiveWordFilter");
    request.setString("checkContent", content);
    if (!senderId.isEmpty()) {
        request.setString("senderId", senderId);
    }
    if (!receiverId.isEmpty()) {
        request.setString("receiverId", receiverId);
    }
    if (sensitiveType > 0) {
        request.setInt32("sensitiveType", sensitiveType);
    }
    if (sourceType > 0) {
        request.setInt32("sourceType", sourceType);
    }
    request.setBool("fakerChat", true);
    return request.send();
}
