#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// Public configuration item numbers the client reads (values by number are accepted as well).
enum EPublicConfitType {
    EPublicConfit_FreeGiftCooldown = 190,
    EPublicConfit_FreeGiftId = 191,
    EPublicConfit_VoteExcludedGifts = 226,
    EPublicConfit_KillMomentSeconds = 301,
    EPublicConfit_RoomVoteOpen = 304,
    EPublicConfit_VoteEndRange = 306,
    EPublicConfit_VoteMaxOptions = 307,
    EPublicConfit_PayShopMode = 310,
    EPublicConfit_AnonymousGiftTip = 331,
    EPublicConfit_StampMark = 364,
    EPublicConfit_RedPacketButton = 375,
    EPublicConfit_SnowRainGifts = 379,
    EPublicConfit_RedPacketSkin = 386,
    EPublicConfit_ChatSendLimits = 423,
    EPublicConfit_NotClickAvatar = 533,
    EPublicConfit_RoomSkin = 535,
    EPublicConfit_LoveConfessionGifts = 565,
    EPublicConfit_RaveStep = 604,
};

// One public configuration item: three texts, the second being the value.
struct RPublicConfigInfo
{
    QString configId;
    QString configValue;
    QString configDesc;
};

// The public configuration table ("PublicConfig").
class RPublicConfigMgr : public QObject, public RKeyedTable<QString, RPublicConfigInfo>
{
    Q_OBJECT
public:
    static RPublicConfigMgr* getInstance();

    // Emits sigUpdateFinished after every load, successful or not.
    bool loadListTable(const QString& path);

    RPublicConfigInfo getInfoByDefine(int define) const; // empty record when absent
    RPublicConfigInfo getInfoById(const QString& id) const;
    bool isConfigData(const QString& id) const;

signals:
    void sigUpdateFinished();

protected:
    bool readRow(const QJsonObject& row, RPublicConfigInfo& info) const override;

private:
    explicit RPublicConfigMgr(QObject* parent = nullptr);
};
