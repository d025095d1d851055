// The confession-castle dialog: the user writes a short message, the server
// checks it for sensitive words, then the castle gift goes out with the
// message. Opened by the web gift panel for a page call, deleted on close.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class RLoveCastleSendGiftWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RLoveCastleSendGiftWidget(QWidget* parent = nullptr);

    void showFor(const QString& roomId, const QString& receiverId);

    // The gift every castle dialog sends.
    static const char* const kCastleGiftId;
    // The source type of the sensitive-word check.
    static constexpr int kCheckSourceType = 3004;

    QLineEdit* lineEdit() const { return m_edit; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* sendButton() const { return m_send; }

public slots:
    void sltTextChanged(QString text);
    void sltSendBtnClicked();

private:
    QLineEdit* m_edit = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_send = nullptr;
    QString m_giftId;
    QString m_receiverId;
    QString m_roomId;
};
