/*
 * Picks the user's text for a reply state by ordered checks, and turns a state other than success
 * into a thrown error carrying it.
 */
#include "service/requests/getResponseErrorText.h"

#include "rutility/RRPromiseError.h"

QString getResponseErrorText(RRServerResponse response)
{
    const int state = response.state;
    if (state == -200) {
        return QStringLiteral("网络错误，请稍后再试");
    }
    if (state == -1302) {
        return QStringLiteral("检测声卡失败，请检查本地声卡!");
    }
    // Has to follow the -1302 check, since this range covers -1302 too; -1300 itself falls
    // through.
    if (state < -1300) {
        return QStringLiteral("超时，请稍后再试");
    }
    if (state == 2000) {
        return QStringLiteral("失败");
    }
    if (state == 3373) {
        return QString();
    }
    return response.text;
}

void requireSuccess(const RRServerResponse& response)
{
    if (response.state != RRServerResponse::kStateSuccess) {
        throw RRPromiseError(getResponseErrorText(response), response.state);
    }
}
