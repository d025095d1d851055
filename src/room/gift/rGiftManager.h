// The process-wide gift service: sends gifts and keeps the bag, the gift
// boxes, the week-star ids and the stamps, announcing changes by its signals.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <QVector>
#include <QtPromise>

#include <functional>

// One send added to the pending gift combo.
// The kind of cooldown a gift cell shows: the free gift's refill, or a gift's
// own send interval.
enum CooldownGiftType : qint32 {
    FreeGiftCooldown = 0,
    SendIntervalCooldown = 1,
};

// A gift's cooldown: for the free gift overTime is the server's time of the
// next refill in milliseconds (0 or less: none pending), for a gift with its
// own send interval the seconds its lock still runs.
struct stCooldownGiftData
{
    QString giftId;
    qint32 num = 0;
    qint64 overTime = 0;
};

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

class rGiftManager : public QObject
{
    Q_OBJECT
public:
    static rGiftManager* getInstance();

    // Stores the anonymous-sending state and announces it, also when unchanged.
    void setAnonymousState(bool status);
    bool isAnonymousSend() const { return m_anonymousSend; }
    // Whether the stored gift boxes are older than the send interval.
    bool isSendIntervalPassed() const;
    bool isGiftBoxTabVisible() const { return m_giftBoxTabVisible; }
    // Asks the server for the gift boxes ("MyCmd.getGiftBoxTabInfo"); a stored
    // reply is announced with sigGiftBoxInfoUpdate.
    void updateGiftBoxs();
    const QVector<GiftBoxInfo>& getGiftBoxInfos() const { return m_giftBoxInfos; }
    // The first stored box of that id; an empty record when there is none.
    GiftBoxInfo getGiftBoxInfo(const QString& giftId) const;
    // Asks the server for this week's star gifts; a changed set is announced.
    void updateWeekStarTag();
    bool isWeekStarGift(const QString& giftId) const;

    // The love-confession gifts, read anew on every call from the JSON text of
    // public-configuration entry 565 ("loveBookNormalGiftId",
    // "loveBookBestGiftId", "loveBookNormalLuckyPopGiftId"). An empty gift id
    // is never one of them, also when the entry leaves a key out.
    bool isLoveConfessionGift(const QString& giftId) const;
    // The gift id stored under one of the three keys; empty when absent.
    QString getLoveConfessionGiftId(const QString& key) const;
    // Whether the gift is the one stored under the key.
    bool isLoveConfessionGiftByKey(const QString& giftId, const QString& key) const;

    // Opens the web gift panel on a tab (0: nothing), with a receiver and a
    // gift preselected when given; with mapTab the page's tab numbers are used
    // (1 to 102, 2 to 0, 3 to 104, 1001 to 0; others unchanged).
    void showGiftPanel(int tab, QString userId, QString giftId, bool mapTab);
    // The tab number a page-side tab maps to.
    static int mapGiftPanelTab(int tab);
    // The web gift panel is a browser-view window of a higher floor; it
    // registers how it is opened (translated tab, user, gift) at start.
    using GiftPanelOpener = std::function<void(int tab, const QString& userId, const QString& giftId)>;
    static void setGiftPanelOpener(GiftPanelOpener opener);
    // Hides the web gift panel when one is open (it stays alive for the next
    // showGiftPanel); nothing otherwise. Its floor registers how at start.
    void hideGiftPanel();
    static void setGiftPanelHider(std::function<void()> hider);

    // Sends one gift to one user in a room ("BagCmd.sendGiftNew"); a gift to
    // oneself is refused before sending. Failures are shown as a popup notice.
    QtPromise::QPromise<void> sendGift(const QString& userId, const QString& giftId, int giftNum, const QString& roomId,
        int groupNum, QString prankId, QString loveTemplateId);
    // Adds a send to the pending combo; the run is told to the server
    // ("BagCmd.handleGiftComboEnd") 5000 ms after its last send, or at once when
    // a send of another run arrives.
    void sendGiftCombo(const GiftComboInfo& combo);
    GiftComboInfo pendingCombo() const;

    static int s_comboEndMs; // shortened by tests

    // The interval after which the stored gift boxes are refreshed, in seconds.
    static constexpr int kSendIntervalSeconds = 60;
    // The time of day the gift boxes' age is measured with; tests set their own
    // (an empty function restores the system clock).
    void setGiftBoxClock(std::function<QTime()> now);

    // Cooldowns and chat gifts (rGiftManagerDialogs.cpp).
    // Asks for the free gift's count and refill ("BagCmd.getFreeGiftData")
    // and announces it with sigUpdateCooldownGiftInfo; a failure is logged.
    void updateFreeGiftInfo();
    // Sends a gift from a private chat ("BagCmd.sendGiftByChat"); a gift to
    // oneself is refused before sending.
    QtPromise::QPromise<void> sendGiftChat(const QString& receiverId, const QString& giftId, int giftNum, int sendType);

signals:
    // Fresh cooldown data of one gift, for every overlay of that gift.
    void sigUpdateCooldownGiftInfo(stCooldownGiftData cooldownGiftData);
    // A cooldown gift was used: kind 1 with its id after a send, kind 0 with
    // an empty id after the free gift was used.
    void sigUpdateCooldownGiftData(CooldownGiftType type, QString giftId, bool bEnterRoom);
    void sigSelectedSendUser(QString userId);
    void sigSelectedSendAll(bool status, QString userId);
    void sigAnonymousSend(bool status);
    // Asks the room's gift bar to open the web gift panel.
    void sigShowGiftPanel();
    void sigGiftBoxInfoUpdate();
    void sigUpdateWeekStarTag();
    // Stops the cooldown countdowns of that kind (the gift id is not compared).
    void sigStopUpdateCooldownGiftData(CooldownGiftType type, QString giftId);

private slots:
    void sltDoSendCombo();

private:
    explicit rGiftManager(QObject* parent = nullptr);

    QString m_comboRoomId;
    QString m_comboUserId;
    QString m_comboGiftId;
    int m_comboGiftNum = 0;
    int m_comboGroupNum = 0;
    QTimer m_comboTimer;

    bool m_anonymousSend = false;
    QTime m_lastSendTime;
    std::function<QTime()> m_giftBoxClock;
    bool m_giftBoxTabVisible = false;
    QVector<GiftBoxInfo> m_giftBoxInfos;
    QStringList m_weekStarGiftIds; // sorted
};

Q_DECLARE_METATYPE(CooldownGiftType)
Q_DECLARE_METATYPE(stCooldownGiftData)
