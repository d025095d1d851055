// One gift row of a several-gift anchor vote: the gift (opens the gift
// picker for this row) and the tickets one such gift adds.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

class rVoteAnchorAddGiftItem : public QWidget
{
    Q_OBJECT
public:
    rVoteAnchorAddGiftItem(qulonglong id, const QString& giftId, int ticket, QWidget* parent = nullptr);

    qulonglong id() const { return m_id; }
    QString giftId() const { return m_giftId; }
    QPushButton* giftButton() const { return pushButton_gift; }
    QLineEdit* ticketEdit() const { return lineEdit_gift; }

public slots:
    void sltSelectGift(QString giftId, qulonglong id);

signals:
    void sigOpenSelect(QString giftId, qulonglong id);
    void sigEditGiftTicket(QString text, qulonglong id);

private:
    void showGift();

    qulonglong m_id = 0;
    QString m_giftId;
    QPushButton* pushButton_gift = nullptr;
    QLineEdit* lineEdit_gift = nullptr;
};
