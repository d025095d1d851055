// The card of a mystery medal that the fortune house gives: the medal's icon
// and name, and "点击查收" while the reward is open or "去查看 >" once it is
// collected. The card asks the server for the reward's state when it gets its
// data, and collects the reward with one request.
//
// The chat window makes one per medal message and fills it from the card's
// JSON text:
//
//     auto* card = new rChatMysteryMedal(message, nullptr);
//     card->setData(cardJson);
#pragma once

#include <QSharedPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class RImMsg;

class rChatMysteryMedal : public QWidget
{
    Q_OBJECT

public:
    explicit rChatMysteryMedal(const QSharedPointer<RImMsg>& message, QWidget* parent = nullptr);
    ~rChatMysteryMedal() override;

    // Reads "msgType", "name", "icon", "rewardType" and "uuId" and fills the
    // card. Empty or broken JSON is logged and leaves the card as it is.
    void setData(const QString& json);
    void updateView();
    void queryStatus();
    void setReceived(bool received);

    bool isReceived() const { return m_collected; }

public slots:
    void onCollectClicked();
    void onReadClicked();

private:
    QFrame* m_frame = nullptr;
    QLabel* m_labelImage = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_labelName = nullptr;
    QPushButton* m_buttonGet = nullptr;
    QPushButton* m_buttonRead = nullptr;

    QString m_senderId;
    int m_msgType = 0;
    QString m_name;
    QString m_icon;
    int m_rewardType = 0;
    QString m_uuId;
    bool m_collected = false;
};
