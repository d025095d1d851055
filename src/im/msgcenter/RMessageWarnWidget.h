// A message-centre window: the notices of one kind (friend requests, system,
// noble privilege, subscription or live-assistant messages) as a list of
// entries, friend requests under date headings. Reaching the end of the list
// asks the server for the next page of that kind and appends what it brings.
#pragma once

#include "records/MessageInfo.h"

#include <QVector>
#include <QWidget>

class LabelToast;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RMessageModel;

class RMessageWarnWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RMessageWarnWidget(QWidget* parent = nullptr);
    ~RMessageWarnWidget() override;

    // Rows asked for per page.
    static constexpr int kPageSize = 10;

    // Rebuilds the list from the rows the live manager holds for the tab type
    // (2, 16, 17, 18 or 19); any other value empties the list and shows nothing.
    void showTab(int tabType);
    // Appends entries for the kind's rows from index `from` on.
    void setSysWidgetValue(int from);
    void setFriendWidgetValue(int from);
    void clearItems();

    // A short notice over the window.
    void showToast(const QString& text);

    // The live manager's model of a tab type, or null.
    static RMessageModel* modelOfKind(int tabType);

    int kind() const { return m_kind; }
    bool isLoading() const { return m_loading; }
    const QVector<QWidget*>& items() const { return m_items; }
    QScrollArea* scrollArea() const { return m_scrollArea; }

public slots:
    // The list's scroll position: at the end, the next page.
    void sltGetMessageList(int value);

private:
    QLabel* m_title = nullptr;
    QPushButton* m_closeButton = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    LabelToast* m_toast = nullptr;

    int m_kind = 0;
    QVBoxLayout* m_listLayout = nullptr;
    QStringList m_headings;
    bool m_loading = true;
    QVector<MessageInfo> m_rows;
    QVector<QWidget*> m_items;
};
