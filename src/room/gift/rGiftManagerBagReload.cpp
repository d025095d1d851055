#include "room/gift/rGiftManager.h"

#include "service/requests/BagCmd.h"

#include <QDebug>

void rGiftManager::updateBagGoodsInfo()
{
    // The bag's records are rebuilt from the reply by the bag code.
    BagCmd_listProp().fail([] { qInfo() << "BagCmd.listProp failed"; });
}
