// The process-wide host of the private conversations. It announces every
// change of the conversations' state with sigUpdate (the home window
// refreshes its unread badges) and keeps the send-key choice.
#pragma once

#include "im/chat/ChatUserInfo.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace QtPromise {
template <typename T> class QPromise;
}

class LabelToast;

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

    // The cached record of the peer; an uncached peer gets a default record
    // and a details request is started for it (sourceType 2, or 1 for a
    // potential user).
    ChatUserInfo getChatUserInfo(const QString& userId, int sourceType);
    // Asks the server for the peer's chat details and caches them under the
    // reply's user id. An empty id sends nothing and the promise never settles.
    QtPromise::QPromise<void> requestChatUserInfo(const QString& userId, int sourceType);

    // Shows the text as a toast centred over the chat area.
    void showToast(const QString& text);

signals:
    void sigUpdate();

private slots:
    void sltUpdateChatList();

private:
    explicit rFriendChatManager(QWidget* parent = nullptr);
    ~rFriendChatManager() override;

    int m_sendKey = 0;
    QHash<QString, ChatUserInfo> m_chatUsers;
    QPointer<LabelToast> m_toast;
};
