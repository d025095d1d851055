// The native tabbed gift panel: a recipient chooser, the anonymous-gift
// switch and the send-to-all box over nine tabs (bag, prank, blind box,
// luxury, classic, interactive, privileges, gift boxes, stamps), each with
// its page. It owns the lucky-bag popups and the gift-box strip that open
// above it and the horn text chooser. The live room does not create it (it
// sends gifts from the web gift panel); whoever opens it calls showPanel.
#pragma once

#include "room/effects/HornRandom.h"

#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class RAnonymousGift;
class rAdvancedGiftScroll;
class rGiftBoxPanel;
class rGiftScroll;
class rLuckyBagBase;
class rLuckyBagMgr;
class rStampScroll;

class rGiftPanel : public QWidget
{
    Q_OBJECT
public:
    explicit rGiftPanel(QWidget* parent = nullptr);
    ~rGiftPanel() override;

    // Refreshes and shows the panel on a tab (1 bag, 2 classic, 3 stamps,
    // 4 privileges, others keep the tab), preselecting a recipient.
    void showPanel(int tab, const QString& userId);
    QString selectedUserId() const { return m_strSelectUserId; }
    bool isSendAll() const { return m_bSendAll; }
    void selectUser(const QString& userId);

    void updatePackage();
    void updatePrankGifts();
    void updateClassicGifts();
    void updateActivityGifts();
    void updateBlindBoxGifts();
    void updateLuxuryGifts();
    void updateGiftBoxGifts();
    void updateNobleTab();
    void updateStamps();
    void updateStampRedPoint();
    bool clearStampRedPoint();
    void updateUserCombo();
    void showHornRandom(const QString& giftId);
    void moveLuckyBags();
    void moveGiftBoxPanel();
    void moveAbovePanel(QWidget* widget);
    void closeLuckyBags();

    static bool isGiftBoxGift(const QString& giftId);
    static bool compareIdDescending(const QString& a, const QString& b);

    // The pages and owned windows, for the callers that place or inspect them.
    rGiftScroll* packageScroll() const { return m_pPackageScroll; }
    rGiftScroll* prankScroll() const { return m_pPrankScroll; }
    rGiftScroll* classicScroll() const { return m_pClassicScroll; }
    rGiftScroll* activityScroll() const { return m_pActivityScroll; }
    rGiftScroll* blindBoxScroll() const { return m_pBlindBoxScroll; }
    rGiftScroll* luxuryScroll() const { return m_pLuxuryScroll; }
    rGiftScroll* giftBoxScroll() const { return m_pGiftBoxScroll; }
    rStampScroll* stampScroll() const { return m_pStampScroll; }
    rAdvancedGiftScroll* advancedScroll() const { return m_pAdvancedScroll; }
    rGiftBoxPanel* giftBoxPanel() const { return m_pGiftBoxPanel; }
    rLuckyBagMgr* luckyBagMgr() const { return m_luckyBagMgr.data(); }
    HornRandom* hornRandom() { return &m_hornRandom; }
    QLabel* avatarLabel() const { return m_avatarLabel; }
    QLabel* nameLabel() const { return m_nameLabel; }

public slots:
    void sltGiftClicked(QString id);
    void sltLucktBagDeactive(rLuckyBagBase* pWid);
    void sltUpdateStampGiftPanel();
    void sltGiftBoxTabToggled();
    void sltGiftBoxClicked(QString id);
    void sltStackWidCurrentChanged(int idx);
    void sltGiftBoxPanelDeactive();
    void sltGiftBoxInfoUpdate();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    // Scrolls the tab strip so that the checked tab shows whole.
    void showCheckedTab();
    void initLuckyBags();
    void initPackageTab();
    void initPrankTab();
    void initClassicTab();
    void initStampTab();
    void initActivityTab();
    void initBlindBoxTab();
    void initNobleTab();
    void initUserCombo();
    void initLuxuryTab();
    void initGiftBoxPanel();
    void initGiftBoxTab();
    void setSelectUser(const QString& userId);
    void onSendAllToggled(bool checked);
    void onCanSendAll(bool status);
    void onUserIndexChanged(int index);
    // The tab rule: a checked tab shows its page and selects a cell on it.
    void connectTab(QRadioButton* tab, QWidget* page, const std::function<void()>& select);
    // Fills a gift page with the valid gifts of one panel tab; whether any.
    bool fillTabGifts(rGiftScroll* page, int panelTab);
    // Whether the active window is one this panel owns (a popup, the strip,
    // the cloak prompt, the horn chooser): deactivating into it keeps the
    // panel open.
    bool ownsActiveWindow() const;

    struct Ui
    {
        QFrame* frame = nullptr;
        QFrame* frame_top = nullptr;
        QLabel* label = nullptr;
        QComboBox* comboBox_user = nullptr;
        QWidget* widget_allMic = nullptr;
        QLabel* label_logo = nullptr;
        QLabel* label_name = nullptr;
        QFrame* frame_func = nullptr;
        RAnonymousGift* widget_anonymous = nullptr;
        QFrame* frame_sendAll = nullptr;
        QLabel* label_2 = nullptr;
        QCheckBox* checkBox_all = nullptr;
        QScrollArea* scrollArea = nullptr;
        QWidget* scrollAreaWidgetContents = nullptr;
        QFrame* fram_button = nullptr;
        QRadioButton* radioButton_package = nullptr;
        QRadioButton* radioButton_prank = nullptr;
        QRadioButton* radioButton_bindbox = nullptr;
        QRadioButton* radioButton_luxury = nullptr;
        QRadioButton* radioButton_gift = nullptr;
        QRadioButton* radioButton_activity = nullptr;
        QRadioButton* radioButton_noble = nullptr;
        QRadioButton* radioButton_giftBox = nullptr;
        QRadioButton* radioButton_stamp = nullptr;
        QLabel* label_stamp_red = nullptr;
        QStackedWidget* stackedWidget = nullptr;
    } ui;

    QString m_strSelectUserId;
    bool m_bSendAll = false;
    rGiftScroll* m_pPackageScroll = nullptr;
    rGiftScroll* m_pPrankScroll = nullptr;
    rGiftScroll* m_pClassicScroll = nullptr;
    rGiftScroll* m_pActivityScroll = nullptr;
    rGiftScroll* m_pBlindBoxScroll = nullptr;
    rGiftScroll* m_pLuxuryScroll = nullptr;
    rStampScroll* m_pStampScroll = nullptr;
    HornRandom m_hornRandom;
    QSharedPointer<rLuckyBagMgr> m_luckyBagMgr;
    rGiftScroll* m_pGiftBoxScroll = nullptr;
    rGiftBoxPanel* m_pGiftBoxPanel = nullptr;
    rAdvancedGiftScroll* m_pAdvancedScroll = nullptr;
    QLabel* m_avatarLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
};
