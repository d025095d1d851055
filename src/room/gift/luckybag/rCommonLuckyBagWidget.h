// The sun-and-water lucky bag: the gifts a special lucky bag can yield, two
// counters (sun and water, 0 to 9) sent to the server on every change, the
// naming line of bags with a naming race, a daily tip, and a skin per group
// of bags.
#pragma once

#include "room/gift/luckybag/rLuckyBagBase.h"

#include <QMap>
#include <QSet>
#include <QTimer>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class RRollLabel;
struct RRServerResponse;

// Carries the naming line's data into setNamingInfo; rCommonLuckyBagWidget has matching members
// for all five values. A default instance holds zeros and empty strings.
struct stGiftNamingInfo
{
    qint64 scoreGap = 0;
    QString activityUrl;
    // A duration rather than a date: 5400000 stands for one hour and thirty minutes still to go.
    qint64 expireTime = 0; // remaining milliseconds
    QString namingText; // "[]" stands for the score gap
    qint64 rank = 0;
};

// Reached through the rLuckyBagBase interface: rLuckyBagMgr asks hasGift, then calls openLuckyBag,
// and its refreshAll ends in refresh. reset and giftIds are not overridden, so resetAll leaves
// this popup unchanged and giftIds returns an empty list; luckBagIds is the accessor for the ids
// held here.
class rCommonLuckyBagWidget : public rLuckyBagBase
{
    Q_OBJECT
public:
    // Static and not const, so one assignment changes the value for all instances.
    static int s_toastMs; // 3000
    static int s_namingRefreshMs; // 900

    explicit rCommonLuckyBagWidget(QWidget* parent);
    ~rCommonLuckyBagWidget() override;

    // A true answer is remembered by rLuckyBagMgr for that id, so later lookups go to this popup
    // without asking again.
    bool hasGift(const QString& giftId) override;
    void openLuckyBag(const QString& giftId) override;
    void refresh() override;

    void loadLuckyBagSkin(const QString& bagId);
    void applySkin();
    void setSunValue(int value, bool send);
    void setWaterValue(int value, bool send);
    void setNamingInfo(const stGiftNamingInfo& info);
    void reloadLuckyBag(const QString& bagId);
    // "%2:%1": hours (modulo 60) and minutes of a remaining time in milliseconds.
    static QString namingTimeText(qint64 expireMs);

    QString resPrefix() const { return m_resPrefix; }
    QStringList luckBagIds() const { return m_luckBagIds; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void sltOpenGfitToast(QString giftId);
    void sltOpenToast();
    void sltClostGiftInfoWidget();
    void sltCloseToast();
    void sltCloseWidgetToast();

private:
    void setupForm();
    void showTodayTip(const QString& bagId);
    void markShownToday(const QString& bagId, const QString& today);
    void firstFill(const RRServerResponse& response);
    void applyReload(const RRServerResponse& response);
    void readNaming(const RRServerResponse& response, bool always);
    void setCounter(bool sun, int value, bool send);
    void readTips();
    void openActivityPage();

    // The form.
    QWidget* m_gift = nullptr;
    // These pointers are null until assigned, so code reading them has to run after the form is
    // built.
    QLabel* m_sunlight = nullptr;
    QLabel* m_water = nullptr;
    QLabel* m_sunlightNum = nullptr;
    QLabel* m_waterNum = nullptr;
    QPushButton* m_sunlightAdd = nullptr;
    QPushButton* m_sunlightSubtract = nullptr;
    QPushButton* m_waterAdd = nullptr;
    QPushButton* m_waterSubtract = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_toastButton = nullptr;
    QLabel* m_toast = nullptr;
    QStackedWidget* m_stacked = nullptr;
    QLabel* m_leastPrice = nullptr;
    RRollLabel* m_naming = nullptr;
    QLabel* m_namingTime = nullptr;
    QPushButton* m_namingUrl = nullptr;
    QWidget* m_giftInfo = nullptr;
    QLabel* m_giftLogo = nullptr;
    QLabel* m_giftName = nullptr;
    QLabel* m_giftDesc = nullptr;
    QWidget* m_widgetToast = nullptr;
    QLabel* m_giftToast = nullptr;

    // Timers held by value stop when the widget is destroyed, so no timeout outlives it.
    QTimer m_toastTimer;
    QString m_luckBagId;
    QStringList m_luckBagIds;
    QString m_infoGiftId;
    QTimer m_widgetToastTimer;
    // Names a folder in the Qt resources and ends in a slash, so a file name can be appended
    // directly.
    QString m_resPrefix = QStringLiteral(":/gift/gift/luckybag/2023Spring/");
    QString m_resGroup;
    QStringList m_skinFiles;
    QSet<QString> m_loadedGroups;
    QMap<QString, QStringList> m_missingSkinFiles;
    bool m_isNamingGift = false;
    qint64 m_scoreGap = 0;
    QString m_activityUrl;
    qint64 m_expireTime = 0;
    QString m_namingText;
    qint64 m_rank = 0;
};
