// A small bubble that shows one gift: its picture, its name and its price in
// yuan and in diamonds, sized to its text.
#pragma once

#include <QWidget>

class QLabel;

class rGiftTooltip : public QWidget
{
    Q_OBJECT
public:
    explicit rGiftTooltip(QWidget* parent = nullptr);
    ~rGiftTooltip() override;

    // Fills the bubble for one gift; nothing for an empty id.
    void setGiftId(QString giftId);

    // The yuan text of a price in diamonds (100 diamonds make one yuan).
    static QString yuanText(int diamonds);

private:
    QLabel* m_image = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
};
