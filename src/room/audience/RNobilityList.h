// The noble-seat popup under the live panel's noble button: the room's noble
// viewers, paged in as the list scrolls down, or an invitation to become one.
#pragma once

#include "room/audience/RNobilityDelegate.h"

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;

class RNobilityList : public QWidget
{
    Q_OBJECT
public:
    explicit RNobilityList(QWidget* parent = nullptr);
    ~RNobilityList() override;

    // Title, empty page and button from the noble model and the own record.
    void refresh();
    // Places the pointer arrow at x.
    void setArrowX(int x);
    bool isLoading() const { return m_bLoading; }

signals:
    void WidgetShow();

protected slots:
    void sltGetNobilityList(int value);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void openNoble();

    RNobilityDelegate m_delegate;
    bool m_bLoading = false;
    QLabel* m_title = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_emptyPage = nullptr;
    QLabel* m_arrow = nullptr;
    QPushButton* m_button = nullptr;
};
