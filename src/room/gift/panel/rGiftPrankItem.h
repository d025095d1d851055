// The cell of one prank gift on the prank page: picture, name and price over
// a card, with a corner tag telling whether the gift pranks or rescues.
#pragma once

#include <QRadioButton>

class QLabel;

class rGiftPrankItem : public QRadioButton
{
    Q_OBJECT
public:
    explicit rGiftPrankItem(QWidget* parent = nullptr);
    ~rGiftPrankItem() override;

    // sendType is accepted like the ordinary cell's and not used.
    void setGiftInfo(const QString& giftId, int sendType);
    void setPrice(qint64 price);
    void setTag(const QString& giftId);

    QString giftId() const { return m_strGiftId; }

    // "1,314 钻石", "999 钻石", or "免费" for 0 and less.
    static QString priceText(qint64 price);

protected:
    // The whole cell takes the click, not only the (hidden) indicator.
    bool hitButton(const QPoint& pos) const override;

private:
    QLabel* m_bg = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_tag = nullptr;
    QString m_strGiftId;
};
