#include "rnetwork/RNetWork.h"

bool initRNetWork()
{
    return true;
}

void unInitRNetWork()
{
}
