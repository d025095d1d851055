// Buying a number of one mall prop: its picture, name, price in yuan and
// diamonds, today's limit, how it is used and a count box; "购买" hands the
// prop and count to the live manager. Filled from the live manager's mall
// list on each of its updates.
#pragma once

#include "room/effects/LoveCardPaySuc.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class QTextBrowser;

class MallGiftPurchase : public QWidget
{
    Q_OBJECT
public:
    explicit MallGiftPurchase(const QString& giftId, QWidget* parent = nullptr);
    ~MallGiftPurchase() override;

    void updateMallInfo();

    // "100元/10000钻石": the yuan without a fraction when whole, else with one
    // or two decimals.
    static QString priceText(int diamonds);

    LoveCardPaySuc* loveCard() { return &m_loveCard; }

public slots:
    void sltBuyBroadcast();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_giftId;
    LoveCardPaySuc m_loveCard;
    QLabel* m_image = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_labelPrice = nullptr;
    QSpinBox* m_spinBox = nullptr;
    QLabel* m_labelLimit = nullptr;
    QTextBrowser* m_introduction = nullptr;
    QPushButton* m_buy = nullptr;
};
