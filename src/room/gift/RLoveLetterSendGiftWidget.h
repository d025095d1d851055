// The love-letter dialog: a normal letter (a fixed verse, the normal letter
// gift) or a custom one (both names and heads, today's date, a verse the user
// picks, the better letter gift). Opened by the web gift panel for a page
// call, deleted on close.
#pragma once

#include <QButtonGroup>
#include <QWidget>

class QLabel;
class QPushButton;
class RImageLabel;

class RLoveLetterSendGiftWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RLoveLetterSendGiftWidget(QWidget* parent = nullptr);

    void showFor(const QString& roomId, const QString& receiverId);

    // A nickname of more than six units: its first six and "…".
    static QString shortName(const QString& name);

    int templateIndex() const { return m_templateIndex; }
    QString giftId() const { return m_giftId; }
    QWidget* child(const char* objectName) const;

public slots:
    void sltNormalBtnClicked();
    void sltCustomBtnClicked();
    void sltNextBtnClicked();
    void sltSendBtnClicked();

private:
    void showTemplate();
    void updatePrice();

    QLabel* m_text = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_send = nullptr;
    QWidget* m_recv = nullptr;
    QWidget* m_sender = nullptr;
    QWidget* m_btnBg = nullptr;
    QLabel* m_recvName = nullptr;
    QLabel* m_sendName = nullptr;
    QLabel* m_sendTime = nullptr;
    RImageLabel* m_recvLogo = nullptr;
    RImageLabel* m_sendLogo = nullptr;

    QString m_roomId;
    QString m_receiverId;
    QString m_giftId;
    int m_templateIndex = 1;
    QButtonGroup m_modes;
};
