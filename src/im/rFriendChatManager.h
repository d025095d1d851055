// The process-wide host of the private conversations. It announces every
// change of the conversations' state with sigUpdate (the home window
// refreshes its unread badges) and keeps the send-key choice.
#pragma once

#include <QWidget>

class rFriendChatManager : public QWidget
{
    Q_OBJECT

public:
    static rFriendChatManager* getInstance();

    // Tells the listeners that the conversations changed (a conversation was removed).
    void notifyUpdate();

    int getSendKey() const { return m_sendKey; }
    // Stores the choice and writes it to "Tqsetting.ini" at once.
    void setSendKey(int sendKey);

signals:
    void sigUpdate();

private slots:
    void sltUpdateChatList();

private:
    explicit rFriendChatManager(QWidget* parent = nullptr);
    ~rFriendChatManager() override;

    int m_sendKey = 0;
};
