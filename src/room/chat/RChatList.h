#pragma once

#include "room/chat/EmotionWindow.h"

#include <QMenu>
#include <QPointer>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
class QUrl;
class QStackedWidget;
class RAtChatList;
class RComboBox;
class rWebLobby;

// The chat panel of the live room: public and private tabs with their red
// dots, one page per tab (chat view above an input area) and one input box
// ("SendTextEdit"), a child of the panel kept over the input area of the
// current page.
class RChatList : public QWidget
{
    Q_OBJECT

public:
    // The chat views are web views of a higher floor; the program registers
    // this maker at start. It creates the view as the first child of the
    // splitter, gives it the object name and returns it. Without a maker the
    // panel puts a plain placeholder there and has no chat views.
    using ChatWebMaker = std::function<rWebLobby*(QSplitter* splitter, const QString& objectName)>;
    static void setChatWebMaker(ChatWebMaker maker);

    // Longest input in characters.
    static constexpr int kMaxInputLength = 150;

    explicit RChatList(QWidget* parent = nullptr);
    ~RChatList() override;

    QTextEdit* getSendTextEdit();
    rWebLobby* getPublicChatWeb() const { return m_publicChatWeb; }
    rWebLobby* getPrivateChatWeb() const { return m_privateChatWeb; }
    QPushButton* getPublicSendButton() const { return m_publicSendButton; }
    QPushButton* getPrivateSendButton() const { return m_privateSendButton; }
    QComboBox* getTalkToCombo() const;
    RAtChatList* getPublicAtChatList() const { return m_atChatList.data(); }
    QStackedWidget* getChatListArea() const { return m_chatListArea; }
    QPushButton* getAtPublicButton() const { return m_atButton; }
    QPushButton* getBubbleButton() const { return m_bubbleButton; }

    // Clicks the send button of the current mode (public or private).
    void clickSendButton();
    // Keeps the input box over the current page's input area.
    void moveSendTextEdit();

    int chatMode() const { return m_chatMode; }
    bool hasPublicRedDot() const { return m_publicRedDot; }
    bool hasPrivateRedDot() const { return m_privateRedDot; }
    bool isRedDotTimerActive() const { return m_redDotTimer.isActive(); }
    EmotionWindow* emotionWindow() { return &m_emotionWindow; }

    // The fans-team page of the anchor's club, or an empty URL when the
    // configured web server is not an http(s) address.
    static QUrl fansTeamUrl();

signals:
    void sigOpenBubble();
    void sigSplitterLater();
    void sigRaiseHornChat();

public slots:
    void sltToggledPublic(bool checked);
    void sltToggledPrivate(bool checked);
    void sltBeginPrivateChat(QString userId, bool bOnlyAddModel);
    void sltChangeTalktoPrivate(int index);
    void sltShowPrivateChatTab(bool flag);
    void sltPushButtonAtPublic(bool);
    void sltSplitterMoved(int pos, int index);
    void sltSplitterLater();
    void sltTimeoutReddot(bool bRealShow = false);
    void sltHasPublicChat();
    void sltHasPrivateChat();
    void sltRemoveRedPoint();
    void sltTextChanged();
    void sltMenuTriggered(QAction* action);
    void on_pushButton_emoji_private_clicked();
    void sltAddEmotion(int index);
    void sltOpenFansH5();
    void sltInitBottomIcon();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildPage(bool isPublic);
    void bringUpInput();
    void checkInputLength(int count);
    void setDot(QLabel* dot, bool lit);
    void restyleTalkTo(bool open);
    void buildFansBadge(QWidget* toolBar);
    void setLabelBackgroundImage(QLabel* label, QString url);
    void setLabelBorderImage(QLabel* label, QString url);

    QLabel* m_triangleLabel = nullptr;
    int m_chatMode = 0;
    EmotionWindow m_emotionWindow;
    QSharedPointer<RAtChatList> m_atChatList;
    QSharedPointer<RAtChatList> m_atPlaceholder;
    QTextEdit m_sendTextEdit;
    QMenu m_pasteMenu;
    bool m_publicRedDot = false;
    bool m_privateRedDot = false;
    QTimer m_redDotTimer;
    bool m_redDotLit = false;

    QRadioButton* m_publicTab = nullptr;
    QRadioButton* m_privateTab = nullptr;
    QLabel* m_publicUnderline = nullptr;
    QLabel* m_privateUnderline = nullptr;
    QLabel* m_publicDot = nullptr;
    QLabel* m_privateDot = nullptr;
    QStackedWidget* m_chatListArea = nullptr;
    QSplitter* m_publicSplitter = nullptr;
    QSplitter* m_privateSplitter = nullptr;
    QWidget* m_publicInputArea = nullptr;
    QWidget* m_privateInputArea = nullptr;
    QTextEdit* m_publicEditPlace = nullptr;
    QTextEdit* m_privateEditPlace = nullptr;
    QPushButton* m_publicSendButton = nullptr;
    QPushButton* m_privateSendButton = nullptr;
    QPushButton* m_atButton = nullptr;
    QPushButton* m_bubbleButton = nullptr;
    QPointer<RComboBox> m_talkToCombo;
    // The receiver of the talk-to box's popup signals: deleted first when the
    // list goes, so none of them reaches a list being torn down, whichever
    // view the box holds by then.
    QScopedPointer<QObject> m_talkToWatch;
    rWebLobby* m_publicChatWeb = nullptr;
    rWebLobby* m_privateChatWeb = nullptr;
    QLabel* m_fansIcon = nullptr;
    QLabel* m_fansAnchor = nullptr;
    QLabel* m_fansLevel = nullptr;
    QLabel* m_fansTens = nullptr;
    QLabel* m_fansUnits = nullptr;
    QPushButton* m_toFansButton = nullptr;
};
