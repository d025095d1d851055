// The add-friend search window: two tabs, "找人" for ordinary users and
// "找主播" for anchors, each with its own result list that fills a page at a
// time as it is scrolled to its end. A text that is not all digits is checked
// for sensitive words before it is searched. Closing only hides the window;
// the home window resets it before each opening.
#pragma once

#include "im/friends/RAddFriDelegate.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class RMonLayer;

class rAddFri : public QWidget
{
    Q_OBJECT

public:
    // Rows of a first page; each further page asks for this many less one.
    static constexpr int kFirstPageEnd = 10;
    // The check's source type for a search text.
    static constexpr int kSensitiveSourceType = 5001;

    explicit rAddFri(QWidget* parent = nullptr);
    ~rAddFri() override;

    // Empty results and search box, the user tab, the search button off.
    void resetSearch();
    void startSearch(const QString& keyword);
    void setTabStyle(QRadioButton* selected, QRadioButton* other);
    void showUserEmptyState();
    void showAnchorEmptyState();

    int searchType() const { return m_searchType; }
    QString keyword() const { return m_keyword; }
    bool isLoading() const { return m_isLoading; }
    const RAddFriDelegate& userDelegate() const { return m_userDelegate; }
    const RAddFriDelegate& anchorDelegate() const { return m_anchorDelegate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltSetAddFirButtonEnabled(QString text);
    void sltCheckSensitiveWord();
    void sltUpdateSearchResult(int);
    void sltClearLineEdit();
    void sltGetSearchUserListByScrollBar(int value);
    void sltGetSearchAnchorListByScrollBar(int value);
    void sltToggledSearchUser(bool check);
    void sltToggledSearchAnchor(bool check);

private:
    void requestPage(int kind, QListView* list);
    void showEmptyState(QListView* list, QWidget* empty, QLabel* text);

    QWidget* m_frame = nullptr;
    QRadioButton* m_userTab = nullptr;
    QRadioButton* m_anchorTab = nullptr;
    QPushButton* m_close = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_search = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_userPage = nullptr;
    QWidget* m_anchorPage = nullptr;
    QListView* m_userList = nullptr;
    QListView* m_anchorList = nullptr;
    QWidget* m_userEmpty = nullptr;
    QWidget* m_anchorEmpty = nullptr;
    QLabel* m_userEmptyText = nullptr;
    QLabel* m_anchorEmptyText = nullptr;

    QString m_keyword;
    QString m_overLookUserId;
    RAddFriDelegate m_userDelegate;
    RAddFriDelegate m_anchorDelegate;
    bool m_isLoading = false;
    int m_searchType = 1;
    bool m_editArmed = false;
    RMonLayer* m_monLayer = nullptr;
    QLabel* m_tabLine = nullptr;
};
