#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// System (back-office) configuration entries the client reads (values by number are accepted as well).
enum E_SysConfigDefine {
    E_SysConfig_PublicChatOpen = 32,
    E_SysConfig_RoomTitleEditable = 35,
    E_SysConfig_PrivateChatNoPhone = 36,
    E_SysConfig_HelpText = 59,
    E_SysConfig_PkRankBadge = 62,
    E_SysConfig_ServiceHello = 68,
    E_SysConfig_MovingGiftBanner = 70,
    E_SysConfig_PotentialUser = 73,
    E_SysConfig_PublicChatNoPhone = 83,
    E_SysConfig_PrankNoPhone = 84,
    E_SysConfig_RoomSettingNoPhone = 87,
    E_SysConfig_Maintenance = 89,
    E_SysConfig_BannerReloadLevel = 90,
    E_SysConfig_RainShareText = 103,
    E_SysConfig_VoteDiamondPerTicket = 104,
    E_SysConfig_VoicePrank = 173,
    E_SysConfig_DragonBoatStickers = 174,
    E_SysConfig_LuckyBagProgress = 179,
};

// One system configuration entry: five texts, the third being the value.
struct RSystemConfigInfo
{
    QString configId;
    QString configName;
    QString configValue;
    QString configDesc;
    QString remark;
};

// The system configuration table ("SystemConfig").
class RSystemConfigMgr : public QObject, public RKeyedTable<QString, RSystemConfigInfo>
{
    Q_OBJECT
public:
    static RSystemConfigMgr* getInstance();

    // Emits sigChangeSystemConfigData after every load, successful or not.
    bool loadListTable(const QString& path);

    RSystemConfigInfo getInfoByDefine(int define) const; // empty record when absent
    RSystemConfigInfo getInfoById(const QString& id) const;
    bool isConfigData(const QString& id) const;

signals:
    void sigChangeSystemConfigData();

protected:
    bool readRow(const QJsonObject& row, RSystemConfigInfo& info) const override;

private:
    explicit RSystemConfigMgr(QObject* parent = nullptr);
};
