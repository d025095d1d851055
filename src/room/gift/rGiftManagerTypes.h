// The records the gift service hands out: bag goods, free-gift cooldowns,
// gift combos, gift boxes, gift lock rules and stamps.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// The kind of cooldown a gift cell shows: the free gift's refill, or a gift's
// own send interval.
enum CooldownGiftType : qint32 {
    FreeGiftCooldown = 0,
    SendIntervalCooldown = 1,
};

// The state of one cooldown overlay.
struct stCooldownGiftData
{
    QString giftId; // empty: no overlay is meant
    qint32 num = 0; // free gift: copies left; interval gift: 0
    // Free gift: the next refill in ms since the epoch (server clock), 0 to
    // ask again shortly, negative when none is pending. Interval gift: the
    // cooldown in seconds.
    qint64 overTime = 0;
};

// One item of the user's bag.
struct RBagGoodsInfo
{
    QString goodsKey; // goodsId followed by the decimal status
    QString goodsId;
    qint32 num = 0;
    qint64 remainTime = 0; // seconds
    qint32 goodsType = 0;
    qint32 status = 0;
};

// One send added to the pending gift combo.
struct GiftComboInfo
{
    QString roomId;
    QString userId; // empty when the gift went to several receivers at once
    QString giftId;
    int giftNum = 0; // gifts this send adds to the run
    int groupNum = 0;
};

// One gift a gift box may yield.
struct GiftBaseInfo
{
    QString giftId;
    QString giftName;
};

// One gift box the server offers, with the gifts it may yield.
struct GiftBoxInfo
{
    QString giftName;
    QString giftId;
    qint32 price = 0;
    QVector<GiftBaseInfo> giftBoxGiftInfos;
};

// One gift lock rule: the level or noble title a gift needs.
struct AuthorityGiftInfo
{
    QString giftId;
    qint32 levelType = 0;
    qint32 levelLimit = -1;
    bool isLock = false;
    double giftRadio = 0.0;
    qint32 releaseLockNobleId = 0;
};

// One stamp of the stamp configuration.
struct StampInfo
{
    QString stampId; // decimal text of the server's number
    QString stampName;
    qint64 price = 0; // diamonds
    qint64 updateTime = 0;
    QString emoteUrl;
    qint32 giftLabel = 0; // gift label table id, 0: none
};

Q_DECLARE_METATYPE(CooldownGiftType)
Q_DECLARE_METATYPE(stCooldownGiftData)
Q_DECLARE_METATYPE(RBagGoodsInfo)
