// The live room's gift panel: the gift page in an off-screen browser view. The
// page sends gifts through the page bridge itself; this view answers the page
// calls that need the desktop client (combos, gift boxes, the native gift
// dialogs, the lucky-bag helper box and the graffiti gift) and closes itself
// once the user has turned to another window.
#pragma once

#include "web/RCefWidgetOSR.h"

#include <QSet>
#include <QTimer>
#include <QUrl>

#include <functional>

class rPaintGiftWidget;

class RCefGiftPanel : public RCefWidgetOSR
{
    Q_OBJECT
public:
    // The native work some page calls lead to, done by windows of other
    // subsystems; each is set once at start (an unset one is logged and skipped).
    struct Natives
    {
        // Opens the first-recharge gift box; resolves when it was opened.
        std::function<QtPromise::QPromise<void>()> openBox;
        std::function<void(const QString& boxGiftId)> showBoxResult;
        std::function<void()> useLuckyBagHelper;
        std::function<void(const QString& giftId)> openHornChooser;
        std::function<void(const QString& roomId, const QString& recvId)> openLoveLetter;
        std::function<void(const QString& roomId, const QString& recvId)> openLoveCastle;
        std::function<void(const QString& text, const QString& giftId)> openPropCard;
        std::function<void(const QString& giftId)> openInvisibleCard;
    };
    static void setNatives(Natives natives);

    // Timings of the activity check (a test shortens them).
    static int s_activeCheckMs; // 1500
    static int s_activeCheckDelayMs; // 3000

    RCefGiftPanel();
    ~RCefGiftPanel() override;

    // Loads the gift page with the tab, receiver and gift to preselect.
    void loadPage(int selectedGiftTab, QString selectedUserId, QString selectedGiftId);
    // The page address loadPage uses.
    static QUrl pageUrl(int selectedGiftTab, const QString& selectedUserId, const QString& selectedGiftId);
    // Whether the user still works in the panel, in another window of the
    // client or in a window of its page program.
    bool isPanelInFront() const;

    rPaintGiftWidget* paintWidget() const { return m_paintWidget; }
    bool isActiveCheckRunning() const { return m_activeCheckTimer.isActive(); }

    // Lets the gift service open and hide the one panel (its pointer
    // becomes null once the panel closed itself).
    static void installGiftServiceHooks();
    static RCefGiftPanel* currentPanel();

private slots:
    void sltCefViewWindowDeactiveEv();
    void sltSendGraffitiGift(QString graffitiData, int giftNum, QString giftId, QString base64Image);
    void sltCloseGraffitiGift();

private:
    using Handler = void (RCefGiftPanel::*)(const Json::Value& message, RCefWidgetAbstract* reqWidget);

    void init();
    void registerPageCalls();
    void addQuery(const QString& funcName, Handler handler);
    void addNotice(const QString& funcName, Handler handler);
    // Page calls count only from this view's gift page.
    bool isGiftPage(RCefWidgetAbstract* reqWidget) const;
    void replyStandard(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void sendFuncName(const QString& funcName);

    void ignoreQuery(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onSendGiftCombo(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onSendLoveBookGift(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onSendLoveCastleGift(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onSendHornGift(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onSendBoxGift(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onUseCardGift(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onUseVisibleCardGift(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onUseLuckyBagHelperGift(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onGraffitiSendClicked(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onGraffitiGoPaint(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void onGraffitiCloseWind(const Json::Value& message, RCefWidgetAbstract* reqWidget);

    QSet<QWidget*> m_panelWindows;
    QTimer m_activeCheckTimer;
    rPaintGiftWidget* m_paintWidget = nullptr;
    int m_graffitiQueryId = 0;
    bool m_graffitiPageLoaded = false;
    QUrl m_loadedPage; // the gift page whose calls count
};
