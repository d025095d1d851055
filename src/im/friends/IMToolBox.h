// One collapsible section of the home window's friend list (strangers,
// friends or close friends): a header with an arrow, the title, the number of
// rows and the section's unread badge, and a list view over the live
// manager's model of that kind whose rows the private-chat delegate paints.
// The list is as tall as its rows; the container around the sections scrolls.
#pragma once

#include "widgets/E_ChatGroupType.h"

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class RListView;
class rFriendChatDelegate;

class IMToolBox : public QWidget
{
    Q_OBJECT

public:
    explicit IMToolBox(QWidget* parent = nullptr);
    ~IMToolBox() override;

    // 1 strangers, 2 friends, 3 close friends: sets the title, the model and
    // the delegate's kind. Any other kind leaves the section as it is.
    void setGroupType(int type);
    int groupType() const { return m_type; }
    QString title() const { return m_title; }
    RListView* listView() const { return m_listView; }
    bool isExpanded() const { return m_expanded; }
    // The header's unread number; 0 when the badge is hidden.
    int unreadBadge() const { return m_unread; }

    // Shows the header's badge when the chat manager counts unread messages
    // for the section's kind.
    void updateUnreadBadge();
    // Lays the section out again for its model's rows: an expanded section
    // with rows shows them all; an empty one shows its placeholder instead.
    void updateExpandState();

public slots:
    // Opens a closed section, closes an open one and clears its selection.
    void sltMouseClickedIMToolBox();

signals:
    void sigSelected(E_ChatGroupType type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Header;
    int rowCount() const;

    int m_type = 0;
    QString m_title;
    bool m_expanded = true;
    int m_unread = 0;
    Header* m_header = nullptr;
    QLabel* m_placeholder = nullptr;
    RListView* m_listView = nullptr;
    rFriendChatDelegate* m_delegate = nullptr;
    QAbstractItemModel* m_model = nullptr;
};
