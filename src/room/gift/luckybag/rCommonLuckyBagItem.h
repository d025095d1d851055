// One gift cell of the sun-and-water lucky bag: the gift's picture on the
// skin's cell background, an up arrow for marked gifts and a number.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class rCommonLuckyBagItem : public QWidget
{
    Q_OBJECT
public:
    explicit rCommonLuckyBagItem(QWidget* parent);
    ~rCommonLuckyBagItem() override;

    // The skin folder the cell's background and arrow come from ("…/" at the end).
    void setResourcePath(const QString& prefix);
    void setGiftInfo(const QString& giftId, bool showUp, int exp);
    void setUpVisible(bool visible);
    QString giftId() const { return m_giftId; }

signals:
    void sigGiftClick(QString giftId);

private:
    QWidget* m_giftBg = nullptr;
    QLabel* m_gift = nullptr;
    QLabel* m_up = nullptr;
    QLabel* m_name = nullptr;
    QString m_giftId;
};
