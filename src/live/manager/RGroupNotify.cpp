/*
 * Reloads configuration tables when the server broadcasts that one has changed. After
 * connectBroadcasts has hooked the slot up, sltUpdateTable turns the broadcast's table name into
 * an enum value, stores the announced version and looks the table up in a fixed catalogue. For a
 * listed table it asks the table store for an update, and when that promise resolves, reload
 * passes the file to the manager that owns the table, logs the outcome and runs the follow-up
 * step. The catalogue also answers isSyncedTable, so a row added there extends both.
 */
#include "live/manager/RGroupNotify.h"

#include "rglobal/EDataTable.h"
#include "rglobal/RAwardEffectMgr.h"
#include "rglobal/RBannerMgr.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "rglobal/RDataTableMgr.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RGiftLabelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RImageCarInfoListMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/RPCSkinMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rglobal/RUserStampMgr.h"
#include "rglobal/rFirstRechargeBox.h"
#include "rglobal/rFunStampMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rglobal/rNoblePrivilegeMgr.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"

#include <QDebug>
#include <QMetaEnum>
#include <functional>
#include <map>

namespace {

// When the step after a load runs: Always includes a failed load, OnSuccess requires load to have
// returned true.
enum class FollowUp { None, Always, OnSuccess };

// One catalogue row: how to load the file, what to run afterwards and which texts to log. Rows are
// filled by position, so the order of the fields matters.
struct SyncedTable
{
    std::function<bool(const QString&)> load;
    FollowUp when = FollowUp::None;
    std::function<void()> followUp;
    const char* okText;
    const char* failText;
    // Stands last with a default so that rows can leave it out; the rows that set it true log at
    // debug level instead of info.
    bool debugLevel = false;
};

using namespace EDataTable;

// Maps each EDataTable value to its row. The lambdas fetch their manager when they are called, so
// building the map creates no manager.
const std::map<int, SyncedTable>& catalogue()
{
    // Built on the first call and kept until the process exits. The map is const, so a pointer to
    // a row stays valid, which sltUpdateTable relies on across its asynchronous update.
    static const std::map<int, SyncedTable> tables = {
        { PublicConfig,
            { [](const QString& p) { return RPublicConfigMgr::getInstance()->loadListTable(p); }, FollowUp::None,
                nullptr, "公共配置表更新成功", "公共配置表更新失败" } },
        { SystemConfig,
            { [](const QString& p) { return RSystemConfigMgr::getInstance()->loadListTable(p); }, FollowUp::None,
                nullptr, "后台通用配置表更新成功", "后台通用配置表更新失败" } },
        { NobleConsume,
            { [](const QString& p) { return RNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(p); },
                FollowUp::None, nullptr, "贵族费用配置数据表更新成功", "贵族费用配置数据表更新失败" } },
        { NobleConfig,
            { [](const QString& p) { return RNobilityListMgr::getInstance()->loadNobleConfigInfoListTable(p); },
                FollowUp::None, nullptr, "贵族配置数据表更新成功", "贵族配置数据表更新失败" } },
        { FlashConfig,
            { [](const QString& p) { return RFlashConfigMgr::getInstance()->loadListTable(p); }, FollowUp::OnSuccess,
                [] { RFlashConfigMgr::getInstance()->loadFlash(); }, "FlashConfig表更新成功", "FlashConfig更新失败" } },
        { UserStamp,
            { [](const QString& p) { return RUserStampMgr::getInstance()->loadUserStampTable(p); }, FollowUp::None,
                nullptr, "盖章数据表更新成功", "盖章数据表更新失败" } },
        { BubbleConfig,
            { [](const QString& p) { return RBubbleConfigMgr::getInstance()->loadListTable(p); }, FollowUp::Always,
                [] { RBubbleConfigMgr::getInstance()->loadBubbleImages(); }, "气泡样式配置数据表更新成功",
                "气泡样式配置数据表更新失败" } },
        { NoblePrivilege,
            { [](const QString& p) { return rNoblePrivilegeMgr::getInstance()->loadListTable(p); }, FollowUp::OnSuccess,
                [] {
                    // Both image sets, coloured and grey, come after the table load and are
                    // skipped when it fails.
                    rNoblePrivilegeMgr::getInstance()->loadNobilityImages();
                    rNoblePrivilegeMgr::getInstance()->loadGreyNobilityImages();
                },
                "贵族特权配置数据表更新成功", "贵族特权配置数据表更新失败" } },
        { H5WebConfig,
            { [](const QString& p) { return rH5WebConfigMgr::getInstance()->loadListTable(p); }, FollowUp::None,
                nullptr, "H5配置表更新成功", "H5配置表更新失败" } },
        { Message,
            { [](const QString& p) { return RMessageMgr::getInstance()->loadMessageListTable(p); }, FollowUp::None,
                nullptr, "Message数据表更新成功", "Message数据表更新失败" } },
        { GiftList,
            { [](const QString& p) { return RGiftListMgr::getInstance()->loadGiftListTable(p); }, FollowUp::Always,
                [] { RGiftListMgr::getInstance()->loadGiftImages(); }, "礼物数据表更新成功", "礼物数据表更新失败" } },
        { ImageCar,
            { [](const QString& p) { return RImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(p); },
                FollowUp::None, nullptr, "座驾数据表更新成功", "座驾数据表更新失败", true } },
        { ImageFrame,
            { [](const QString& p) { return RImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(p); },
                FollowUp::None, nullptr, "头像边框数据表更新成功", "头像边框数据表更新失败", true } },
        { GiftLabel,
            { [](const QString& p) { return RGiftLabelMgr::getInstance()->loadListTable(p); }, FollowUp::None, nullptr,
                "礼物标签表更新成功", "礼物标签表更新失败" } },
        { Banner,
            { [](const QString& p) { return RBannerMgr::getInstance()->loadBannerListTable(p); }, FollowUp::Always,
                [] { RBannerMgr::getInstance()->loadBannerImages(); }, "Banner数据表更新成功",
                "Banner数据表更新失败" } },
        { AwardEffect,
            { [](const QString& p) { return RAwardEffectMgr::getInstance()->loadListTable(p); }, FollowUp::None,
                nullptr, "奖励数据表更新成功", "奖励数据表更新失败" } },
        { FunLevel,
            { [](const QString& p) { return RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(p); },
                FollowUp::None, nullptr, "财富等级数据表更新成功", "财富等级数据表更新失败" } },
        { PCSkin,
            { [](const QString& p) { return RPCSkinMgr::getInstance()->loadListTable(p); }, FollowUp::Always,
                [] { RPCSkinMgr::getInstance()->loadPCSkinImages(); }, "皮肤配置表更新成功", "皮肤配置表更新失败" } },
        { FirstRechargeBox,
            { [](const QString& p) { return rFirstRechargeBox::getInstance()->loadListTable(p); }, FollowUp::None,
                nullptr, "首充配置更新成功", "首充配置更新失败" } },
        { FunStamp,
            { [](const QString& p) { return rFunStampMgr::getInstance()->loadListTable(p); }, FollowUp::None, nullptr,
                "活动印章表更新成功", "活动印章表更新失败" } },
    };
    return tables;
}

// Runs once the update has finished: load, log, then the optional follow-up.
void reload(const SyncedTable& table, const QString& folder, const QString& fileName)
{
    // The two parts are joined without a separator, so folder has to end with a slash.
    const bool loaded = table.load(folder + fileName);
    const QString text = QString::fromUtf8(loaded ? table.okText : table.failText);
    if (table.debugLevel) {
        qDebug().noquote() << text << fileName;
    } else {
        qInfo().noquote() << text << fileName;
    }
    // An empty std::function throws when called, hence the first test. With a failed load,
    // BubbleConfig (Always) still calls loadBubbleImages, while FlashConfig (OnSuccess) skips
    // loadFlash.
    if (table.followUp && (table.when == FollowUp::Always || (table.when == FollowUp::OnSuccess && loaded))) {
        table.followUp();
    }
}

} // namespace

RGroupNotify* RGroupNotify::getInstance()
{
    static RGroupNotify instance;
    return &instance;
}

RGroupNotify::RGroupNotify(QObject* parent)
    : QObject(parent)
{ }

RGroupNotify::~RGroupNotify() = default;

void RGroupNotify::connectBroadcasts()
{
    // UniqueConnection makes a repeated call a no-op, and it works only with a member-function
    // slot, not with a lambda. Combining the two enum values gives an int, so the cast back is
    // needed.
    connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &RGroupNotify::sltUpdateTable,
        static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection));
}

bool RGroupNotify::isSyncedTable(int type)
{
    return catalogue().count(type) != 0;
}

// Receives every broadcast of the channel and acts on the table announcement alone.
void RGroupNotify::sltUpdateTable(int id, RProtoMsgPtr message)
{
    // Id 0 is dropped before the key comparison, so a name lookup that yielded 0 could not match
    // it.
    if (id == 0 || !message) {
        return;
    }
    if (id != RProtoKeyMgr::getInstance()->id(QStringLiteral("CommonResult.SyncDataBroadcast"))) {
        return;
    }
    QString name;
    int version = 0;
    message->getString(QStringLiteral("name"), name, QString());
    message->getInt32(QStringLiteral("version"), version, 0);
    qInfo() << "系统通知更新" << name << version;

    // The enum's meta-object translates the text sent by the server, so a name such as "GiftList"
    // must equal the enum key exactly, including case. keysToValue gives -1 for a name it does not
    // know.
    const QMetaObject& meta = EDataTable::staticMetaObject;
    const QMetaEnum tableEnum = meta.enumerator(meta.indexOfEnumerator("EDataTableType"));
    const int type = tableEnum.keysToValue(name.toUtf8().constData());

    RDataTableMgr* store = RDataTableMgr::getInstance();
    // The version is stored before the update is requested, and also for tables without a
    // catalogue row; for those the work ends at the lookup below.
    store->setTableVersion(type, version, true);
    const QString fileName = store->getTableFileName(type);
    const auto row = catalogue().find(type);
    if (row == catalogue().end()) {
        return;
    }
    const QString folder = QStringLiteral("res/dataTable/");
    // The handler captures a pointer into the static catalogue and copies of both strings, and not
    // this object, so nothing it uses can go out of scope while the update is pending. It is not
    // run when the update's promise is rejected, and the manager then keeps what it had loaded.
    const SyncedTable* table = &row->second;
    store->updateDataTable(type).then([table, folder, fileName] { reload(*table, folder, fileName); });
}
