// One gift page of the native gift panel: a grid of gift cells, four to a
// row, over a bottom bar with the diamond balance, the recharge buttons and,
// for the selected cell, either a use/open button or the group-count combo
// with the send button. The same page lists gifts bought with diamonds, the
// bag's goods or the prank gifts; the cells carry their data in dynamic
// properties ("giftId", "giftName", "sendType", "maxGroup",
// "sendTimeInterval", "FreeGiftNum", "BagGiftType", "BagGiftStatus").
#pragma once

#include "room/gift/panel/GiftScrollForm.h"
#include "room/gift/panel/rChargeBoxTips.h"
#include "room/gift/panel/rGiftPanelTypes.h"
#include "room/gift/rPropCard.h"

#include <QButtonGroup>
#include <QList>
#include <QMap>
#include <QObjectCleanupHandler>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class rGiftPanel;

class rGiftScroll : public QWidget
{
    Q_OBJECT
public:
    // parent is the owning gift panel (or null).
    explicit rGiftScroll(QWidget* parent = nullptr);
    ~rGiftScroll() override;

    void clearGifts();
    void addFreeGift();
    void addGift(const QString& giftId, int sendType);
    void addBagGoods(const RBagGoodsInfo& goods);
    void addPrankGift(const QString& giftId, int sendType);
    void addGiftButton(QAbstractButton* cell);
    void showDefaultPage();
    void selectGift(int index);
    void removeExpiredGifts();
    void updateGiftBoxPrices();

    void sendGiftToUser(const QString& giftId, int count, bool hasInterval);
    void sendBagGiftToUser(const QString& giftId, int count, bool hasInterval);
    void sendGiftToAnchors(const QString& giftId, int count, bool hasInterval);
    void sendBagGiftToAnchors(const QString& giftId, int count, bool hasInterval);
    static void onGiftSent(const QString& giftId, bool hasInterval);
    void useExpCard(const QString& goodsId);
    void usePkProp(const QString& goodsId);
    // Opens the love-letter dialog for a love-confession gift (true); false
    // for any other gift.
    bool openLoveLetter(const QString& giftId);

    // The preset group counts and their texts, in ascending count order.
    static const QMap<int, QString>& groupPresets();
    // How long a card or prop use may keep the use button disabled.
    static int s_useTimeoutMs; // 1000

    // The first-recharge box result window lives on a higher floor; it
    // registers how it is shown (with the box's goods id) at start.
    static void setChargeBoxResultHook(std::function<void(const QString&)> hook);

    QList<QAbstractButton*> giftItems() const { return m_giftItems; }
    int giftCount() const { return m_giftCount; }
    QButtonGroup* buttonGroup() { return &m_buttonGroup; }
    rChargeBoxTips* chargeBoxTips() { return &m_chargeBoxTips; }
    rPropCard* propCard() { return &m_propCard; }
    QComboBox* groupCombo() const { return ui.comboBoxNum; }
    QLabel* countLabel() const { return m_countLabel; }
    bool isSendInFlight() const { return m_sendsInFlight > 0; }

signals:
    void sigGiftClicked(QString id);
    void sigCanSendAll(bool status);
    void useHorn(QString giftId);

public slots:
    void sltGiftSelected(QAbstractButton* button);
    void sltEverChargeChange();
    void sltSendGift();
    void sltUseGift();

private:
    void setupUi();
    void placeCell(QAbstractButton* cell);
    void setGiftProperties(QAbstractButton* cell, const QString& giftId, int sendType);
    void updateGroupCombo(const QString& giftId, int maxGroup);
    void showUseButton(const QString& text);
    QString selectedUserId() const;
    bool isSendAll() const;
    // Runs one send: the send button stays disabled until it settles, also
    // across other selections, so one click never sends twice.
    void runSend(const QString& giftId, bool hasInterval, QtPromise::QPromise<void> send);
    void runUse(QtPromise::QPromise<void> use);

    struct Ui : GiftScrollForm
    {
        QLabel* label_image = nullptr;
    } ui;

    int m_giftCount = 0;
    rGiftPanel* m_giftPanel = nullptr;
    QList<QAbstractButton*> m_giftItems;
    QObjectCleanupHandler m_cellOwner;
    QButtonGroup m_buttonGroup;
    rChargeBoxTips m_chargeBoxTips;
    rPropCard m_propCard;
    QLabel* m_countLabel = nullptr;
    int m_sendsInFlight = 0;
};
