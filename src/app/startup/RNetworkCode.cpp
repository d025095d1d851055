/*
 * Holds the single RNetworkCode, built on the first getInstance call.
 */
#include "app/startup/RNetworkCode.h"

RNetworkCode* RNetworkCode::getInstance()
{
    static RNetworkCode instance;
    return &instance;
}
