#pragma once

#include <QObject>

// The configuration tables. The key of a value (its enumerator name) is the table's
// name in the server's version list and in "CommonResult.SyncDataBroadcast"; the
// table's file under "res/dataTable/" is the key followed by ".json".
namespace EDataTable {
Q_NAMESPACE

enum EDataTableType {
    PublicConfig = 0,
    SystemConfig = 1,
    NobleConsume = 2,
    NobleConfig = 3,
    FlashConfig = 6,
    AnchorLevel = 8,
    UserStamp = 9,
    BubbleConfig = 18,
    NoblePrivilege = 19,
    H5WebConfig = 21,
    Message = 22,
    GiftList = 24,
    ImageCar = 25,
    Medal = 26,
    ImageFrame = 27,
    Doutu = 28,
    Recreation = 29,
    GiftLabel = 34,
    Banner = 40,
    AwardEffect = 48,
    FunLevel = 61,
    CharmLevel = 62,
    PCSkin = 71,
    FirstRechargeBox = 80,
    FunStamp = 81,
};
Q_ENUM_NS(EDataTableType)

} // namespace EDataTable
