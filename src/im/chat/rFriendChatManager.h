// The process-wide host of the private conversations: one frameless window
// with a column of the conversations opened since start and a stack of chat
// windows, one per peer. It opens, closes, removes and clears conversations,
// hands new one-to-one messages to their windows and marks them read, keeps
// the send-key choice and the peers' chat details, gives the previews the
// lists show, plays the gift and invitation effects over the chat side and
// announces every change of the conversations' state with sigUpdate (the home
// window refreshes its unread badges).
#pragma once

#include "im/chat/ChatUserInfo.h"

#include <QHash>
#include <QMap>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

namespace QtPromise {
template <typename T> class QPromise;
}

class LabelToast;
class QFrame;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class RImMsg;
class RScrollAnimation;
class RStateRadioMessage;
class rFlashManager;
class rFriendChatWidget;
class rWeddingInvitation;

class rFriendChatManager : public QWidget
{
    Q_OBJECT

public:
    static rFriendChatManager* getInstance();

    // --- conversations ---
    // Refreshes the peer's options, then (at most optionTimeoutMs later)
    // opens the conversation when the peer's record is cached; otherwise the
    // live manager's popup says "用户资料获取失败".
    void startChat(const QString& userId, bool isPotentialUser);
    void openChatWindow(const QString& userId, int& giftTarget, bool isPotentialUser);
    void addChatRow(const QString& userId, int& giftTarget, bool isPotentialUser);
    // Removes the conversation's row; its chat window is kept for reuse.
    void closeChat(const QString& userId);
    // Deletes the conversation with its history and removes its row.
    void removeConversation(const QString& userId);
    // Deletes the conversation's history; the row stays.
    void clearChatHistory(const QString& userId);
    bool isChatListed(const QString& userId) const;
    // The user id of the selected row, or empty.
    QString currentChatId() const;
    // The chat window made for the user, or null.
    rFriendChatWidget* chatWindow(const QString& userId) const;
    // Tells the listeners that the conversations changed (a conversation was removed).
    void notifyUpdate();
    void touchChatWindow(const QString& userId);

    int getSendKey() const { return m_sendKey; }
    // Stores the choice and writes it to "Tqsetting.ini" at once.
    void setSendKey(int sendKey);

    // What a card of a kind this version does not know shows.
    static inline const QString kUnsupportedCard = QStringLiteral("[此版本不支持该类型消息, 请更新到最新版本]");

    // Shows the text as a toast centred over the chat stack.
    void showToast(const QString& text);
    // The same on the one chat manager.
    static void toast(const QString& text) { getInstance()->showToast(text); }

    // --- chat details and previews ---
    // The cached record of the peer; an uncached peer gets a default record
    // and a details request is started for it (sourceType 2, or 1 for a
    // potential user).
    ChatUserInfo getChatUserInfo(const QString& userId, int sourceType);
    // Asks the server for the peer's chat details and caches them under the
    // reply's user id. An empty id is rejected at once, with nothing sent.
    QtPromise::QPromise<void> requestChatUserInfo(const QString& userId, int sourceType);
    // The newest message of the one-to-one conversation that is worth showing.
    QSharedPointer<RImMsg> getLastMsg(const QString& convId) const;
    // False for messages the lists and windows do not show (notice texts,
    // the recharge-channel note, and with hideCards messages with a card).
    bool isMessageVisible(const QSharedPointer<RImMsg>& message, bool hideCards) const;
    // The one-line preview of a message.
    QString getBriefText(const QSharedPointer<RImMsg>& message) const;
    // The preview of a card payload ("<kind>#<fields>").
    QString getCustomBriefText(const QSharedPointer<RImMsg>& message, const QString& payload) const;
    // "hh:mm" today, "%1天前" within a week, else "MM-dd" or "yyyy-MM-dd"; 0 is now.
    static QString formatMsgTime(qint64 seconds);
    // Unread messages of the conversations of a friend-list section (1
    // strangers, 2 friends, 3 close friends), and of all three.
    int getUnreadCount(int kind) const;
    int getTotalUnreadCount() const;

    // --- effects over the chat side ---
    // Queues the animation of a gift of kind 1 or 5; false when nothing was queued.
    bool playGiftAnimation(const QString& giftId);
    // Queues the whole-server banner of a gift that has a background animation.
    void showGiftBroadcast(const QString& giftId, const QString& senderId, const QString& receiverId);
    // Fetches and shows the animation of a wedding invitation.
    void loadWeddingInvitationEffect(qint64 marryInfoId, const QString& receiverUserId);
    // The animation queue and the banner over the chat side, and the
    // invitation effect shown last while it exists.
    rFlashManager* giftFlashQueue() const;
    RScrollAnimation* giftBanner() const;
    rWeddingInvitation* lastWeddingInvitation() const;

    // New one-to-one messages of the live manager.
    void onFriendMessage(QSharedPointer<RImMsg> message);

signals:
    void sigUpdate();

private slots:
    void sltItemChanged();
    void sltUpdateChatList();
    void sltToEnterLiveRoom(QString roomId);
    void sltStartOfficialBroadcast(QString officialContent, int officialPlayCount);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit rFriendChatManager(QWidget* parent = nullptr);
    ~rFriendChatManager() override;

    void buildForm();
    void handleNewMessage(const QSharedPointer<RImMsg>& message);
    void applyColumnRule();
    // The layout of a resize (with the window's own size when resizeWindow).
    void layoutChatSide(bool resizeWindow);
    void layoutOfficialStrip();
    void openWhenCached(const QString& userId, bool isPotentialUser);

    QFrame* m_frame = nullptr;
    QWidget* m_column = nullptr;
    QListWidget* m_listWidget = nullptr;
    QFrame* m_line = nullptr;
    QFrame* m_frameChat = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;

    int m_sendKey = 0;
    QMap<QString, rFriendChatWidget*> m_chatWindows;
    QMap<QString, QListWidgetItem*> m_chatRows;
    QObjectCleanupHandler m_windowOwner;
    LabelToast* m_toast = nullptr;
    QSharedPointer<RStateRadioMessage> m_officialStrip;
    QSharedPointer<rFlashManager> m_giftFlash;
    QSharedPointer<RScrollAnimation> m_giftBanner;
    QHash<QString, ChatUserInfo> m_chatUsers;
    QPointer<rWeddingInvitation> m_invitation;
};
