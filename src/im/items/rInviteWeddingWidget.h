// The card of a wedding invitation in a private chat, on one of three pages:
// the sender's note that the invitation went out (page 1); the receiver's
// unopened invitation with its open button (page 2); the opened invitation
// with the couple, the wedding's time and the button into the wedding room
// (page 3). Opening collects the invitation like a gift (rChatGiftData) and
// plays its animation; which invitations wait to be opened is kept in the
// JSON file "res/MsgState".
//
// The chat window makes one per invitation message:
//
//     auto* card = new rInviteWeddingWidget(nullptr);
//     card->setData(cardJson, message);
#pragma once

#include "im/items/ChatGiftInfo.h"

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class RImMsg;

class rInviteWeddingWidget : public QWidget
{
    Q_OBJECT

public:
    static const QString kStateFile; // "res/MsgState"

    explicit rInviteWeddingWidget(QWidget* parent = nullptr);
    ~rInviteWeddingWidget() override;

    // Reads "uuId", "marryInfoId", "marryRoomId", "giftId", "anotherUserName"
    // and "weddingTime" (texts) and shows the page for the message.
    void setData(const QString& json, const QSharedPointer<RImMsg>& message);

    // Whether the invitation was opened: the file's value, true when absent.
    static bool readMsgState(const QString& msgId);
    static void writeMsgState(const QString& msgId, bool state);

    const ChatGiftInfo& info() const { return m_info; }

private slots:
    void sltGiftStatus(QString msgId, bool state);
    void sltGoCheck();
    void sltCheckClick();

private:
    void showPage(int index);

    QStackedWidget* m_stack = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_labelDate = nullptr;
    QWidget* m_gifts[3] = {};
    QPushButton* m_buttonCheck = nullptr;
    QPushButton* m_buttonGo = nullptr;

    QString m_textSent;
    QString m_textReceived;
    QString m_textOpened;
    ChatGiftInfo m_info;
    QString m_marryRoomId;
    qint64 m_marryInfoId = 0;
};
