// The advanced gift page of the native gift panel: the gifts guarded by a
// lock rule (wealth level, noble level, guard group, recharge), with a send
// bar for an unlocked gift and a button leading to what lifts the lock for a
// locked one.
#pragma once

#include "room/gift/panel/GiftScrollForm.h"
#include "room/gift/panel/rGiftPanelTypes.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMap>
#include <QObjectCleanupHandler>
#include <QWidget>
#include <QtPromise>

class QAbstractButton;
class QComboBox;
class QFrame;
class QGridLayout;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class rGiftPanel;

class rAdvancedGiftScroll : public QWidget
{
    Q_OBJECT
public:
    explicit rAdvancedGiftScroll(QWidget* parent = nullptr);
    ~rAdvancedGiftScroll() override;

    // Rebuilds the cells from the gift service's rules; the number of cells.
    int refreshGiftList();
    void selectGift(int index);
    void addGift(const stAuthorityGiftInfo& info, E_GiftSendtype sendType);
    void addGiftButton(QAbstractButton* button);
    void clearGifts();

    // The preset group counts and their texts, in ascending count order.
    static const QMap<int, QString>& groupPresets();
    // The gifts listed first, in this order.
    static const QStringList& leadingGiftIds();

    QButtonGroup* buttonGroup() { return &m_buttonGroup; }
    QLabel* tipLabel() { return &m_tipLabel; }
    QLabel* countLabel() const { return m_countLabel; }
    QString selectedGiftId() const { return m_selectedGiftId; }
    bool isSendInFlight() const { return m_sendsInFlight > 0; }

signals:
    void sigCanSendAll(bool status);
    void sigGiftClicked(QString id);

private slots:
    void sltGiftSelected(QAbstractButton* button);
    void sltSendGift();
    void sltUseGift();
    void sltEverChargeChange();
    void sltUpdateFondDragonLockStatus(QString giftId, bool bLock);

private:
    void setupUi();
    void updateGroupCombo(const QString& giftId, int maxGroup);
    void showTip(const QString& text);
    void sendGiftToUser(const QString& giftId, int count, bool hasInterval);
    void sendGiftToAnchors(const QString& giftId, int count, bool hasInterval);
    void runSend(const QString& giftId, bool hasInterval, QtPromise::QPromise<void> send);
    QString selectedUserId() const;

    GiftScrollForm ui;
    int m_giftCount = 0;
    rGiftPanel* m_giftPanel = nullptr;
    QObjectCleanupHandler m_cellOwner;
    QButtonGroup m_buttonGroup;
    QLabel m_tipLabel;
    QString m_selectedGiftId;
    QLabel* m_countLabel = nullptr;
    int m_sendsInFlight = 0;
};
