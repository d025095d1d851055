// The big-spender rank popup: this live, today and this week, with a podium of
// the first three and the following ranks below.
#pragma once

#include "records/TyrantRankInfo.h"
#include "room/audience/RTyrantRankDelegate.h"

#include <QWidget>

class QLabel;
class QListView;
class QRadioButton;
class RFunLevelIcon;

class RTyrantList : public QWidget
{
    Q_OBJECT
public:
    explicit RTyrantList(QWidget* parent = nullptr);

    // Two tabs (today, week) in the own room, three (this live, today, week)
    // elsewhere; fetches the selected period when it is due.
    void updateTabs();
    // The popup has no arrow to place.
    void setArrowX(int x);

    // "1,234,567" for 1234567.
    static QString contributionText(double score) { return RTyrantRankDelegate::contributionText(score); }

signals:
    void WidgetShow();

protected slots:
    void sltToggledList(bool checked);
    void sltToggledToday(bool checked);
    void sltToggledWeek(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Seat
    {
        QWidget* widget = nullptr;
        QLabel* logo = nullptr;
        QLabel* name = nullptr;
        RFunLevelIcon* level = nullptr;
        QLabel* number = nullptr;
        QPoint nameAt;
        QPoint numberAt;
        QPoint anonymousNameAt;
        QPoint anonymousNumberAt;
    };
    void fetch(int rankType, const char* success, const char* failure);
    void refreshRankView();
    void resetTopThree();
    void setTopSeat(const TyrantRankInfo& info);
    void viewUserInfo(const QString& userId);

    RTyrantRankDelegate m_delegate;
    bool m_bRefreshDayOnTabs = false;
    bool m_bRefreshListOnTabs = true;
    QWidget* m_switch = nullptr;
    QRadioButton* m_list = nullptr;
    QRadioButton* m_today = nullptr;
    QRadioButton* m_week = nullptr;
    Seat m_seats[3];
    QListView* m_view = nullptr;
    QWidget* m_noData = nullptr;
    QLabel* m_info = nullptr;
};
