// One collapsible section of the home window's friend list (strangers,
// friends or close friends): a header line with the arrow, the title and the
// unread dot, and under it the list of the live manager's users of that kind,
// painted by the private-chat row delegate. The list is always as tall as its
// rows, so the friend list scrolls as a whole; an open section without users
// shows a picture and a line of text instead.
#pragma once

#include "im/friends/rFriendChatDelegate.h"
#include "im/friends/rIMToolBoxChild.h"
#include "im/friends/rIMToolBoxNoStyle.h"
#include "widgets/E_ChatGroupType.h"

#include <QTimer>
#include <QWidget>

class QVBoxLayout;
class RListView;

class IMToolBox : public QWidget
{
    Q_OBJECT

public:
    // The height of one row of the list.
    static constexpr int kRowHeight = 56;

    explicit IMToolBox(QWidget* parent = nullptr);
    ~IMToolBox() override;

    // 1 strangers, 2 friends, 3 close friends: the title, the list and its
    // delegate. Any other kind sets the title only (empty).
    void setGroupType(int type);
    int groupType() const { return m_groupType; }
    QString title() const;
    RListView* listView() const { return m_listView; }
    bool isExpanded() const { return m_expanded; }
    rIMToolBoxChild* header() { return &m_header; }
    rIMToolBoxNoStyle* placeholder() { return &m_placeholder; }

    // The empty-section picture and text of the section's kind.
    void updatePlaceholder();
    // Rows × the row height for a known kind.
    int listHeight();
    // Hides the list of an empty section, and the placeholder of a closed or
    // filled one.
    void updateExpandState();
    // The header's red dot while the chat manager counts unread messages for
    // the section's kind.
    void updateUnreadBadge();

public slots:
    // Opens a closed section, closes an open one.
    void sltMouseClickedIMToolBox();
    // Fits the list to its rows after the lists changed.
    void sltAdjustSize();

signals:
    void sigSelected(E_ChatGroupType type);

private:
    // The private-chat rows at the section's row height.
    class RowDelegate : public rFriendChatDelegate
    {
    public:
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    };

    QVBoxLayout* m_layout = nullptr;
    int m_groupType = 0;
    int m_listHeight = 0;
    bool m_expanded = false;
    RListView* m_listView = nullptr;
    QTimer m_refreshTimer;
    RowDelegate m_strangerDelegate;
    RowDelegate m_friendDelegate;
    RowDelegate m_closeFriendDelegate;
    rIMToolBoxChild m_header;
    rIMToolBoxNoStyle m_placeholder;
};
