// The potential-user information library: a frameless window listing the
// users the anchor is invited to contact, with two sort orders, an explanation
// panel and a chat button on each row. One window per process, kept by the
// live manager; it shows itself once its list has been answered.
#pragma once

#include "home/RPotentialUserDelegateNew.h"

#include "home/RPotentialUserWindow.h"

class QLabel;
class QListView;
class QPushButton;

class rPotentialUserListWidgetNew : public RPotentialUserWindow
{
    Q_OBJECT

public:
    explicit rPotentialUserListWidgetNew(QWidget* parent = nullptr);
    ~rPotentialUserListWidgetNew() override;

    // Reloads the list in the chosen order; the window shows when it is answered.
    void requestList();

    RPotentialUserDelegateNew* delegate() { return &m_delegate; }

    // The list type the library asks for.
    static constexpr int kLibraryListType = 2;
    static constexpr int kToastMsec = 2000;
    // Marks a private chat started from a potential-user list.
    static constexpr int kChatSourcePotential = 1;

signals:
    // Asks the private-chat side to load the user's chat details and then open
    // the conversation, source being where the chat was started from.
    void sigStartChat(QString userId, int source);

public slots:
    void sltSelectUserHandle(QString userId, QString userName);
    void sltShowQuestion(bool bShow);
    void sltGetPotentialUserList();

private:
    void setupUi();
    void closeLibrary();

    RPotentialUserDelegateNew m_delegate;

    QWidget* m_widget = nullptr;
    QPushButton* m_default = nullptr;
    QPushButton* m_distance = nullptr;
    QListView* m_listView = nullptr;
    QWidget* m_question = nullptr;
};
