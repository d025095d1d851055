// The live room's potential-user window: today's, the last three days' or the
// last seven days' first-time spenders in one of two orders, loading further
// pages as the list is scrolled to its end.
#pragma once

#include "home/RPotentialUserDelegate.h"
#include "home/RPotentialUserIntroduceWidget.h"

#include "home/RPotentialUserWindow.h"

class QComboBox;
class QListView;
class QRadioButton;

class RPotentialUserListWidget : public RPotentialUserWindow
{
    Q_OBJECT

public:
    explicit RPotentialUserListWidget(QWidget* parent = nullptr);
    ~RPotentialUserListWidget() override;

    // Shows today's list, reloading it from the first page.
    void selectToday();
    // Starts the list of one period and order from the first page.
    void requestPotentialUserList(int type, bool order);

    RPotentialUserIntroduceWidget* introduceWidget() { return &m_introduce; }
    int currentType() const { return m_type; }
    bool currentOrder() const { return m_order; }
    bool isLoading() const { return m_loading; }

signals:
    void sigUpdateData();

public slots:
    void sltOpenRPotentialUserIntroduceWidget();
    void sltToggledTodayList(bool checked);
    void sltToggledThreeDaysAgoList(bool checked);
    void sltToggledSevenDaysAgoList(bool checked);
    void sltComboBoxCurrentTextChanged(QString argText);
    void sltGetPotentialUserList(int value);
    void sltUpdateData();

private:
    void setupUi();
    void togglePeriod(int type, bool checked);
    void choosePeriod(int type);

    RPotentialUserIntroduceWidget m_introduce;
    RPotentialUserDelegate m_delegate;
    int m_type = 0; // 1 today, 2 three days, 3 seven days
    bool m_order = false; // false "倒序", true "正序"
    bool m_loading = false;

    QRadioButton* m_today = nullptr;
    QRadioButton* m_threeDays = nullptr;
    QRadioButton* m_sevenDays = nullptr;
    QComboBox* m_comboBox = nullptr;
    QListView* m_listView = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_noStyle = nullptr;
};
