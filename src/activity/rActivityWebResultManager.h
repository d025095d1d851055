// The activity hub: opens activity pages and result popups, keeps the
// activity animations' cache and shows the heartbeat-signal popups one at a
// time. (So far: the animations' places, the recharge flags and the
// heartbeat-signal popups and the rain results.)
#pragma once

#include "activity/ActivityRainResults.h"
#include "activity/AnnualItemInfo.h"
#include "activity/HeartbeatSignalInfo.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class HeartBeatSignals;
class rActivityRainMissWidget;
class rActivityRainObtainWidget;
class rActivityWebResult;
class rActivityTextResult;
class rAnnualEvent;
class rFaildWidget;
class QRect;
class QWidget;

// A page to open in an activity page window.
struct stBrowserPageInfo
{
    QString url;
    bool isHalf = false; // half-page look: no title strip, no close button
    bool isToastVisble = false; // show the hub's tip text as a toast
    QString text; // carries nothing
    bool flag = false; // carries nothing
    bool isCefOpen = false; // open in the browser-process popup
    // Comes up by itself (not at the host's click): not in the host's page
    // window; it waits among the results of the main window the host is in.
    bool arrivesByItself = false;
};

// The activity page windows are widgets of a higher floor: it registers at
// start how they are made and driven.
struct ActivityPageWindows
{
    std::function<QWidget*()> createBrowser; // a new page popup without parent
    std::function<void(QWidget* browser, const QString& url, bool isHalf)> loadUrl;
    std::function<void(QWidget* browser, const QString& text)> showToast;
    // Opens a page in the browser-process popup; unset while the client has none.
    std::function<void(const QString& url)> openCefPage;
};

// The signed-in user's recharge flags.
struct EverChargeInfo
{
    bool bEverCharge = false; // the user has recharged
    bool bEverCharge98 = false; // the user has made the second recharge step
};

class rActivityWebResultManager : public QObject
{
    Q_OBJECT
public:
    static rActivityWebResultManager* getInstance();
    ~rActivityWebResultManager() override;

    // The local folder into which the activity animation of that name is
    // unpacked ("res/flashext/<name>_"); empty for an empty name.
    QString getFlashCachePath(const QString& name) const;
    // The download address of that animation; empty for an empty name.
    QString getFlashUrl(const QString& name) const;

    static void setPageWindows(ActivityPageWindows windows);
    // Opens a page once in a new page popup that deletes itself when closed:
    // it comes by itself and waits for its close among the results of the
    // main window the host is in (centre: nowhere else).
    void openActivityWeb(QString url, bool isHalf, bool centre);
    // Fills and shows a popup inside the main window the host is in, beneath
    // what the host has open, the keys left where they are: 1 and 2 the
    // red-envelope rain result cards of those kinds (the first answers a page
    // the host clicked in and waits for its close among the results; the
    // second goes after a while), 3 the missed red-envelope rain card, 4 the
    // annual-event result window, 5 the missed snow rain's popup (all three
    // go after a while, centred in the window).
    void showActivityWidget(int widgetType);
    // Kind 0 the thanks variant and kind 1 the plain variant of the activity
    // rain's reward popup (both go after a while, centred in the window);
    // kind 3 the missed activity rain with its background (it waits for its
    // close among the results).
    void showResultWidget(int kind, QString text);

    // Fetches a red-envelope rain's result: kind 1 for a page's request,
    // kind 2 for the anchor's won rain. The kind's winner list is emptied
    // before the request goes out and filled from the reply, which then shows
    // the kind's result card.
    void requestHongBaoRainResult(const QString& hongbaoId, int kind);
    // Fetches an activity rain's award: kind 0 the thanks variant (the
    // awarded user's), kind 1 the plain one; shows the reward popup.
    void requestRainAwardDetail(const QString& rainId, int kind);
    HongBaoRainResultInfo hongBaoRainResult(int kind) const { return m_hongBaoRainResults.value(kind); }
    RainAwardInfo rainAwardInfo(int kind) const { return m_rainAwardInfos.value(kind); }
    rActivityWebResult* webResult(int kind) const;
    rActivityRainObtainWidget* rainObtainWidget() const;
    // Adds one result to the annual-event result window.
    void showAnnualEvent(const AnnualItemInfo& info);
    // The popups, made on first use (null before).
    rAnnualEvent* annualEvent() const;
    rActivityTextResult* textResult() const;
    rActivityRainMissWidget* rainMissWidget() const;
    rFaildWidget* faildWidget() const;
    // Opens an activity page: a url not beginning with "http" is put after
    // "H5WebServer"; the page popup shows itself once the page has loaded.
    void openBrowserPage(stBrowserPageInfo info);
    void openCefPage(const stBrowserPageInfo& info);
    void closeActivityWeb();
    // Closes every window a room's activity opened (pages, results, missed
    // rain): they end with the live.
    void closeRoomWindows();
    // Whether the widget lies inside the activity page popup (the popup itself
    // does not count).
    bool isInActivityWeb(QWidget* widget) const;
    // The activity page popup; null until the first page is opened.
    QWidget* activityBrowser() const;
    // The page window of the pages that come up by themselves; null until
    // the first one.
    QWidget* arrivedPage() const;
    // The page the next sigOpenBrowser asks for comes up by itself (the
    // first-recharge page a payment brings), not at the host's click.
    void nextPageArrivesByItself() { m_nextPageArrives = true; }
    void setTipText(const QString& text) { m_tipText = text; }
    // Deletes the page popup (at shut-down, while the application exists).
    void releasePageWindows();

    const EverChargeInfo& getEverChargeInfo() const { return m_everChargeInfo; }
    // 1 before the first recharge, 2 after it, 0 once both steps are made.
    int getEverChargeLevel() const { return m_everChargeLevel; }
    // Records a recharge of step 1 or 2; announces the flags in every case.
    void setEverCharge(int level);
    // Reads the signed-in user's recharge flags from the server; the level is
    // recomputed and announced whatever the answer.
    void requestUserOptList();

    // Keeps the latest record of each heartbeat signal and queues its id for
    // its popup; a signal whose popup was closed comes back only with a new
    // run (no clicks yet). One popup is on screen at a time; a broadcast for
    // the signal on screen refreshes that popup.
    void addHeartbeatSignalsInfo(const HeartbeatSignalInfo& info);
    // Shows the popup of the first queued signal that still has time left.
    void creatHeartBeatSigWidget();
    QVector<QString> heartBeatQueue() const { return m_heartBeatQueue; }
    HeartbeatSignalInfo heartBeatInfo(const QString& uniqueId) const { return m_heartBeatInfoMap.value(uniqueId); }
    // The heartbeat popup on screen; null when there is none.
    HeartBeatSignals* heartBeatWidget() const;

public slots:
    void sltOpenBrowser(QString url, bool isHalf, bool isToastVisble = false);
    void sltOpenBrowserSetWidth(QString url, int val_width, bool isHalf, bool isToastVisble);
    // Forgets a signal whose popup closed or whose time ran out, destroys the
    // popup on screen and goes on with the next queued signal.
    void sltRemoveHeartBeatByUniqueId(QString uniqueId);

signals:
    void sigEverChargeChange();
    // Asks the live window to play an activity animation.
    void sigPlayActivityAnimation(QString fileName);
    // Asks the live window to lay an activity page over the room.
    void sigOpenActivityWeb(QString url);
    // A rain result request has ended, answered or not.
    void sigRequestDataFinshed();

private:
    // The heartbeat popup on screen goes (later, once its own handling has
    // returned), without bringing the next one.
    void dropHeartBeatWidget();
    explicit rActivityWebResultManager(QObject* parent = nullptr);

    // The page popup, made on first use; false when none could be made.
    bool ensureBrowser();
    // A new page popup that deletes itself when closed; null when there are
    // no page windows in this client.
    QWidget* newPagePopup() const;
    // A popup that goes by itself arrives, centred in its window.
    void arrivePassing(QWidget* popup) const;
    void centreIfPassing(QWidget* popup) const;

    QPointer<QWidget> m_browser;
    QPointer<QWidget> m_arrivedPage;
    bool m_nextPageArrives = false;
    // The one-off pages opened over the live window (each frees itself when closed).
    QList<QPointer<QWidget>> m_openedPages;
    QString m_tipText;
    EverChargeInfo m_everChargeInfo;
    int m_everChargeLevel = 1;
    QPointer<HeartBeatSignals> m_heartBeatWidget;
    QMap<QString, HeartbeatSignalInfo> m_heartBeatInfoMap;
    QVector<QString> m_heartBeatQueue;
    QVector<QString> m_closedHeartBeatIds;
    QPointer<rAnnualEvent> m_annualEvent;
    QPointer<rActivityTextResult> m_textResult;
    QPointer<rActivityRainMissWidget> m_rainMissWidget;
    QPointer<rActivityWebResult> m_webResult1;
    QPointer<rActivityWebResult> m_webResult2;
    QPointer<rActivityRainObtainWidget> m_rainObtainWidget;
    QPointer<rFaildWidget> m_faildWidget;
    QMap<int, HongBaoRainResultInfo> m_hongBaoRainResults;
    QMap<int, RainAwardInfo> m_rainAwardInfos;
    // The latest request of each kind; the reply of an earlier one is dropped.
    QMap<int, quint64> m_hongBaoRequestSerials;
    QMap<int, quint64> m_rainAwardRequestSerials;
};
