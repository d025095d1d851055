// The window of one private conversation: the peer's header, the scrolling
// list of messages, the bar of function buttons, the input box and the send
// buttons. The chat manager makes one per peer and keeps it in its stack.
//
// Its code is split by concern: the form, events and input here
// (rFriendChatWidget.cpp), the message rows and cards
// (rFriendChatWidgetRows.cpp), history and scrolling
// (rFriendChatWidgetHistory.cpp), the peer header
// (rFriendChatWidgetHeader.cpp) and the send paths with their checks
// (rFriendChatWidgetSend.cpp).
#pragma once

#include "service/images/E_LoadImageType.h"

#include <QList>
#include <QMenu>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

namespace QtPromise {
template <typename T> class QPromise;
}

class CustomEmotionWindow;
class FriendMatchItem;
class QActionGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;
class RAsynLabel;
class RImMsg;
class WidgetFlash;
class rChatEmojiTip;
class rChatGiftPanel;
class rChatImageView;
class rChatTextBrowser;
class rLiveRoomButton;
struct ChatUserInfo;

class rFriendChatWidget : public QWidget
{
    Q_OBJECT

public:
    rFriendChatWidget(const QString& userId, int& giftTarget, bool isPotentialUser, QWidget* parent = nullptr);
    ~rFriendChatWidget() override;

    QString userId() const { return m_userId; }
    // A potential-user conversation hides the add-friend button, the ID, the
    // pretty-number icon and the badges.
    void setPotentialChat(bool isPotentialChat);
    bool isPotentialChat() const { return m_isPotentialChat; }
    // 1 in a potential-user conversation, 2 otherwise.
    int chatKind() const { return m_chatKind; }
    // The chat manager's touch of the window; handed on to the sticker tip.
    void touch(int value);

    // --- message rows ---
    // Adds the message's cards, time separator, row and blacklist notice;
    // live for a message that arrives or is sent while the window is open.
    void appendMessage(QSharedPointer<RImMsg> message, bool live);
    QWidget* buildMessageRow(QSharedPointer<RImMsg> message, bool live);
    QLabel* addNoteLabel(const QString& text);
    QWidget* buildAvatar(const QString& userId);
    void relayoutBubbles();

    // --- cards ---
    void showCustomCards(QSharedPointer<RImMsg> message, bool live);
    void showCustomCard(const QString& payload, QSharedPointer<RImMsg> message, bool live);
    void addCardRow(QWidget* card, bool isSelf);
    void addTextBubbleRow(const QString& text, QSharedPointer<RImMsg> message);

    // --- history ---
    void loadHistory();
    void onHistoryReceived(QString convId);
    // Makes the rows of the newest messages of the conversation at once and
    // those of older ones as the reader scrolls up to them.
    void renderHistory(const QString& convId);
    // Deletes every widget of the message list, and forgets the messages
    // whose rows are not made yet.
    void clearMessages();
    void scrollToBottomLater(int ms);
    // Shows the newest row and keeps the view at the bottom as the list grows.
    void scrollToBottomNow();
    quint64 historyCursor() const { return m_historyCursor; }

    // --- header ---
    void updatePeerInfo(const QString& userId, int kind);
    void refreshPeerHeader(const QString& userId);
    void showPeerBadges(const QString& userId);
    // True once the header shows the peer instead of the form's placeholder.
    bool isPeerHeaderFilled() const { return m_peerHeaderFilled; }
    void showIntimacy(int number, bool animate);

    // --- sending ---
    // The local checks of a send (mute, phone binding); shows its own refusal.
    bool checkCanChat();
    // Registers a peer who is no friend as a stranger conversation.
    QtPromise::QPromise<bool> checkStrangerMsg();
    void sendTextMsg();
    void sendImageMsg(const QString& path, bool check);
    void sendBiu();

    // The widgets of the message list, in order.
    QList<QWidget*> messageWidgets() const;

signals:
    void sigShowMinimized();
    void sigShowMaxOrNomal();
    void sigClose();
    void sigDelete(QString userId);
    void sigEnterLiveRoom(QString roomId);

private slots:
    void sltSendMsgText();
    void sltSendMsgImage(QString path, bool check);
    void sltPhotoClicked();
    void sltTimerBiu();
    void sltScrollRange(int from, int to);
    void sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType);
    void sltGiftClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void buildTopBar();
    void buildFunctionBar();
    void buildSendKeyMenu();
    void connectSignals();
    void placeEmojiTip();
    void showSendKeyMenu();
    void sendGreeting();
    void sendGame();

    // The send gate: the local checks, the potential user's binding, the
    // server's permission and the stranger check, then the last step.
    void runSendGate(int kind, std::function<void()> lastStep);
    void checkPermission(int kind, std::function<void()> lastStep);

    rChatTextBrowser* buildTextBubble(QSharedPointer<RImMsg> message, bool live);
    void addTimeSeparator(QSharedPointer<RImMsg> message);
    void showBlacklistNotice(QSharedPointer<RImMsg> message);
    void addToList(QWidget* widget, Qt::Alignment alignment = Qt::Alignment());
    // An empty message list, the container of every row.
    QWidget* newMessageList();
    // Whether the message's rows start with a time check: the time separator
    // shows for it when it is over a minute from the last one shown.
    bool marksTime(const QSharedPointer<RImMsg>& message) const;
    // The time of the last separator the first count unmade messages show
    // when made in order from an empty list.
    qint64 timeLabelAfterUnmade(int count) const;
    // Makes the rows of the newest batch of the history above the made ones,
    // the view staying on what it shows.
    void makeOlderRows();
    void checkOlderRows();
    void openImageViewer(const QString& imagePath, const QString& imageUrl);
    QString senderOf(const QSharedPointer<RImMsg>& message) const;
    bool olderHistoryByWheel(QEvent* event);
    void showServiceHello();
    void showDailyHello();
    // Fills the header from the cached user record and the given chat details.
    void showPeerHeader(const QString& userId, const ChatUserInfo& details);

    // --- form ---
    QFrame* m_frame = nullptr;
    QWidget* m_widgetTop = nullptr;
    QWidget* m_widgetInfo = nullptr;
    QLabel* m_labelLogo = nullptr;
    RAsynLabel* m_labelFrame = nullptr;
    WidgetFlash* m_widgetFlash = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelCuteIco = nullptr;
    QLabel* m_labelID = nullptr;
    QWidget* m_widgetMedals = nullptr;
    QHBoxLayout* m_horizontalLayoutMedal = nullptr;
    QWidget* m_widgetMenu = nullptr;
    QPushButton* m_pushButtonMin = nullptr;
    QPushButton* m_pushButtonMax = nullptr;
    QPushButton* m_pushButtonExit = nullptr;
    QPushButton* m_pushButtonAddFriend = nullptr;
    QFrame* m_frameBiuBar = nullptr;
    QLabel* m_labelBiu = nullptr;
    FriendMatchItem* m_widgetMatch = nullptr;
    QWidget* m_widgetBrowser = nullptr;
    QLabel* m_labelStranger = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_scrollContents = nullptr;
    QVBoxLayout* m_verticalLayout4 = nullptr;
    QWidget* m_widgetFunction = nullptr;
    QPushButton* m_pushButtonEmoji = nullptr;
    QPushButton* m_pushButtonPhoto = nullptr;
    QPushButton* m_pushButtonGift = nullptr;
    QPushButton* m_pushButtonHi = nullptr;
    QPushButton* m_pushButtonRecreation = nullptr;
    QPushButton* m_pushButtonBiu = nullptr;
    QTextEdit* m_textEditSend = nullptr;
    QWidget* m_widgetBottom = nullptr;
    QPushButton* m_pushButtonClose = nullptr;
    QPushButton* m_pushButtonSend = nullptr;
    QPushButton* m_pushButtonKey = nullptr;

    // --- members ---
    QString m_userId;
    bool m_firstLoad = true;
    qint64 m_lastTimeLabel = 0;
    qint64 m_lastHistoryRequest = 0;
    QSharedPointer<rChatImageView> m_imageView;
    CustomEmotionWindow* m_emotionWindow = nullptr;
    QObjectCleanupHandler m_headerBadges;
    QList<QPointer<rChatTextBrowser>> m_bubbles;
    QTextEdit* m_inputEdit = nullptr;
    QTimer m_scrollTimer;
    QMenu m_sendKeyMenu;
    QActionGroup* m_sendKeyGroup = nullptr;
    rLiveRoomButton* m_liveRoomButton = nullptr;
    rChatEmojiTip* m_emojiTip = nullptr;
    QTimer m_biuTimer;
    quint64 m_historyCursor = 0;
    // The older messages of the rendered history whose rows are not made
    // yet, oldest first, and the key of the oldest message that has rows.
    struct UnmadeMessage
    {
        quint64 key = 0;
        QSharedPointer<RImMsg> message;
    };
    QVector<UnmadeMessage> m_unmade;
    quint64 m_oldestMadeKey = 0;
    // Where addToList puts the next widget; -1: at the end.
    int m_insertAt = -1;
    QTimer m_olderRowsTimer;
    bool m_olderRowsAfterLayout = false;
    int m_scrollAnchor = 0;
    bool m_isPotentialChat = false;
    int m_chatKind = 2;
    int m_giftTarget = 1;
    QString m_giftReceiverId;
    rChatGiftPanel* m_giftPanel = nullptr;
    bool m_peerHeaderFilled = false;
};
