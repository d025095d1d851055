// The process-wide gift service: sends gifts, bag gifts, chat gifts, stamps,
// horn gifts, cards and PK props, batches gift combos, and keeps the bag, the
// gift boxes, the week-star ids, the gift lock rules and the stamps,
// announcing changes by its signals.
#pragma once

#include "room/gift/rGiftManagerTypes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QtPromise>

#include <functional>

class QWidget;
class RProtoBufMessage;

class rGiftManager : public QObject
{
    Q_OBJECT
public:
    static rGiftManager* getInstance();

    // Stores the anonymous-sending state and announces it, also when unchanged.
    void setAnonymousState(bool status);
    bool isAnonymousSend() const { return m_anonymousSend; }
    // Whether the stored gift boxes are older than the send interval (or were
    // never fetched).
    bool isSendIntervalPassed() const;
    bool isGiftBoxTabVisible() const { return m_giftBoxTabVisible; }
    bool isGiftBoxInfosEmpty() const { return m_giftBoxInfos.isEmpty(); }

    // --- Sending. Each refuses bad input with an already rejected promise,
    // shows a server refusal as a popup and rejects with it; a paid send
    // answered 2006 opens the recharge entry first.
    // One gift to one user in a room ("BagCmd.sendGiftNew").
    QtPromise::QPromise<void> sendGift(const QString& userId, const QString& giftId, int giftNum, const QString& roomId,
        int groupNum, QString prankId, QString loveTemplateId);
    // One gift to several users ("BagCmd.sendGifts"); the own id is left out.
    QtPromise::QPromise<void> sendGifts(
        QStringList userIds, const QString& giftId, int giftNum, const QString& roomId, int groupNum);
    // groupNum bag items to one user ("BagCmd.sendPackageGift").
    QtPromise::QPromise<void> sendBagGift(
        const QString& userId, const QString& giftId, int groupNum, const QString& roomId);
    // groupNum bag items to each of several users ("BagCmd.sendPackageGifts").
    QtPromise::QPromise<void> sendBagGifts(
        QStringList userIds, const QString& giftId, int groupNum, const QString& roomId);
    // One gift inside a private chat ("BagCmd.sendGiftByChat").
    QtPromise::QPromise<void> sendGiftChat(const QString& receiverId, const QString& giftId, int giftNum, int sendType);

    // --- Combos.
    // Adds a send to the pending combo; the run is told to the server
    // ("BagCmd.handleGiftComboEnd") s_comboEndMs after its last send, or at
    // once when a send of another run arrives.
    void sendGiftCombo(const GiftComboInfo& combo);
    GiftComboInfo pendingCombo() const;
    static int s_comboEndMs; // 5000; shortened by tests

    // --- Bag.
    // Reloads the bag ("BagCmd.listProp", then the activity props); the new
    // bag replaces the old one only when both lists arrived.
    void updateBagGoodsInfo();
    QVector<RBagGoodsInfo>& getBagGoodsInfos() { return m_bagGoodsInfos; }
    // Lowers the first item of that id by count after a bag gift was sent
    // (to 0 at the least).
    void minusPackage(const QString& goodsId, int count);
    // The records of one bag reply's "goods".
    static QVector<RBagGoodsInfo> parseBagGoods(const RProtoBufMessage* message);

    // --- Warrior cloak. True when the gift may be sent now; asks a cloaked
    // user first (parent centres the prompt).
    bool setAnonymousSend(QWidget* parent);

    // --- Free gift. Asks for the free gift's state ("BagCmd.getFreeGiftData")
    // and passes it on through sigUpdateCooldownGiftInfo.
    void updateFreeGiftInfo();
    // The free gift's id, as the public configuration names it.
    static QString freeGiftId();

    // --- Gift boxes.
    // Asks the server for the gift boxes ("MyCmd.getGiftBoxTabInfo"); a stored
    // reply is announced with sigGiftBoxInfoUpdate.
    void updateGiftBoxs();
    const QVector<GiftBoxInfo>& getGiftBoxInfos() const { return m_giftBoxInfos; }
    // The first stored box of that id; an empty record when there is none.
    GiftBoxInfo getGiftBoxInfo(const QString& giftId) const;
    // Opens the first-recharge box ("BagCmd.openBox").
    QtPromise::QPromise<void> openBox();
    // The interval after which the stored gift boxes are refreshed, in seconds.
    static constexpr int kSendIntervalSeconds = 60;
    // The state of a send's reply when the wallet holds too few diamonds.
    static constexpr int kStateShortOfDiamonds = 2006;
    // The monotonic clock (ms) the gift boxes' age is measured with; tests set
    // their own (an empty function restores the steady clock).
    void setGiftBoxClock(std::function<qint64()> nowMs);

    // --- Week-star tags, gift lock rules, love-confession gifts.
    // Asks the server for this week's star gifts; a changed set is announced.
    void updateWeekStarTag();
    bool isWeekStarGift(const QString& giftId) const;
    // Fetches the gift lock rules ("ResourceCmd.getAuthorityGiftList"), one
    // request at a time: a call while one is out resolves at once.
    QtPromise::QPromise<void> updateAuthorityGiftList();
    QList<AuthorityGiftInfo> getAuthorityGiftList() const { return m_giftLockRules; }
    // The love-confession gifts, read anew on every call from the JSON text of
    // public-configuration entry 565 ("loveBookNormalGiftId",
    // "loveBookBestGiftId", "loveBookNormalLuckyPopGiftId").
    bool isLoveConfessionGift(const QString& giftId) const;
    // The gift id stored under one of the three keys; empty when absent.
    QString getLoveConfessionGiftId(const QString& key) const;
    // Whether the gift is the one stored under the key.
    bool isLoveConfessionGiftByKey(const QString& giftId, const QString& key) const;

    // --- Stamps and head stickers.
    void updateStampConfig();
    QList<StampInfo>& getStampInfos() { return m_stampInfos; }
    // actionType is accepted and not sent.
    void sendStamp(const QString& userId, const QString& stampId, int actionType, const QString& roomId);
    void sendFunStamp(const QString& stampId, const QString& beStampUserId);

    // --- Horn gifts.
    void sendHornGift(const QString& giftId, const QString& content);
    void updateHornDefaultContent(QString giftId);

    // --- Cards, PK props, lucky-bag helper box.
    QtPromise::QPromise<void> useExpCard(QString cardId);
    QtPromise::QPromise<void> useNobleVipCard(QString cardId);
    QtPromise::QPromise<void> usePkProp(QString userId, QString propId);
    QtPromise::QPromise<void> useVideoPkProp(QString propId);
    // Asks whether a noble trial card may be used at once, asking the user
    // when a running trial would end; then uses it.
    void updateCurrExpNobleInfo(const QString& cardId);
    void useNobleTrialCard(const QString& cardId, const QString& cardName);
    void useLuckyBagHelper();

    // --- The web gift panel.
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

signals:
    void sigUpdateCooldownGiftData(CooldownGiftType type, QString giftId, bool bEnterRoom);
    // Stops the cooldown countdowns of that kind (the gift id is not compared).
    void sigStopUpdateCooldownGiftData(CooldownGiftType type, QString giftId);
    void sigUpdateCooldownGiftInfo(stCooldownGiftData cooldownGiftData);
    void sigPackageItemUpdate(RBagGoodsInfo info);
    void sigBagGoodsInfoUpdate();
    void sigUpdateWeekStarTag();
    void sigHornContentUpdate(QString giftId, QStringList data);
    void sigSelectedSendUser(QString userId);
    void sigSelectedSendAll(bool status, QString userId);
    void sigAnonymousSend(bool status);
    // Asks the room's gift bar to open the web gift panel.
    void sigShowGiftPanel();
    void sigStampGiftUpdate();
    void sigGiftBoxInfoUpdate();
    void sigUseLuckyBagHelper(int tabIdx, QString giftId);

private slots:
    void sltDoSendCombo();

private:
    explicit rGiftManager(QObject* parent = nullptr);
    qint64 giftBoxNowMs() const;
    // Turns anonymous sending on at the server and waits for its answer;
    // true only when it was accepted.
    bool switchOnAnonymous();

    QVector<RBagGoodsInfo> m_bagGoodsInfos;
    QStringList m_weekStarGiftIds; // sorted
    QString m_comboRoomId;
    QString m_comboUserId;
    QString m_comboGiftId;
    int m_comboGiftNum = 0;
    int m_comboGroupNum = 0;
    QTimer m_comboTimer;
    QList<AuthorityGiftInfo> m_giftLockRules;
    bool m_anonymousSend = false;
    QList<StampInfo> m_stampInfos;
    QVector<GiftBoxInfo> m_giftBoxInfos;
    // Monotonic time (ms) of the last stored gift-box refresh; -1 until then.
    qint64 m_lastSendTime = -1;
    std::function<qint64()> m_giftBoxClock;
    bool m_giftBoxTabVisible = false;
};
