// The card of a gift sent in a private chat: the gift's picture, who gave it
// to whom, the gift's name and count, and on the receiver's side, while the
// gift is still to be collected, the "点击查收" button. Collecting plays the
// gift's animation and banner and records the collection (rChatGiftData).
//
// The chat window makes one per gift message and fills it from the card's
// JSON text:
//
//     auto* card = new rChatGiftItem(message, live, nullptr);
//     card->setData(cardJson);
#pragma once

#include "im/items/ChatGiftInfo.h"

#include <QSharedPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class RImMsg;

class rChatGiftItem : public QWidget
{
    Q_OBJECT

public:
    rChatGiftItem(const QSharedPointer<RImMsg>& message, bool live, QWidget* parent = nullptr);
    ~rChatGiftItem() override;

    // Reads the card's JSON ("orderId", "giftId", "giftName", "receiveId",
    // "receiveNickName", "giftNum") and fills the card. Empty or broken JSON
    // is logged and leaves the card as it is.
    void setData(const QString& json);
    void updateView();

    const ChatGiftInfo& info() const { return m_info; }

signals:
    void sigGiftStatusChanged(bool bReceived);

public slots:
    void onCollectClicked();

private slots:
    void sltGiftStatus(QString msgId, bool status);

private:
    static QString localUserId();
    void showPicture();

    QFrame* m_frame = nullptr;
    QLabel* m_labelImage = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelNum = nullptr;
    QPushButton* m_buttonPlay = nullptr;

    ChatGiftInfo m_info;
    bool m_isSelf = true;
};
