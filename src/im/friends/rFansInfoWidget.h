// The fans window of the home window: a frameless dark window titled "粉丝"
// listing the anchor's fans from the live manager's fans model, or a picture
// with "未找到粉丝数据" when there are none. Scrolling the list to its end
// asks for the next ten fans after the last row. Closing only hides it.
#pragma once

#include "im/friends/RFriendFansDelegate.h"

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

class rFansInfoWidget : public QWidget
{
    Q_OBJECT

public:
    // Fans asked for by one further page.
    static constexpr int kPageSize = 10;

    explicit rFansInfoWidget(QWidget* parent = nullptr);
    ~rFansInfoWidget() override;

    // The list when the fans model has rows, the empty page otherwise.
    void updateEmptyState();

    QListView* listView() const { return m_list; }
    bool isLoading() const { return m_loading; }

public slots:
    // The list's scroll position: at its end, the next page.
    void sltGetFriendFansInfo(int value);

private:
    RFriendFansDelegate m_delegate;
    QWidget* m_top = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_close = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_listPage = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_defaultPage = nullptr;
    bool m_loading = false;
};
