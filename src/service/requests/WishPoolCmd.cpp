/*
 * Sends one command that carries no fields and returns its promise.
 */
#include "service/requests/WishPoolCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> WishPoolCmd_getLuckyBagGiftIds()
{
    return RCmdRequest("WishPoolCmd.getLuckyBagGiftIds").send();
}
