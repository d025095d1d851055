// The explanation card of a PK-guard gift in a gift grid: picture, name and
// description, shown left of its cell and hidden by any mouse press.
#pragma once

#include <QWidget>

class QLabel;

class rPKGuardGiftTips : public QWidget
{
    Q_OBJECT
public:
    explicit rPKGuardGiftTips(QWidget* parent = nullptr);
    ~rPKGuardGiftTips() override;

    // Fills the card from the gift table and shows it; an empty id changes nothing.
    void showGiftTips(const QString& giftId);

    QString nameText() const;
    QString descText() const;
    bool hasPicture() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_image = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_text = nullptr;
};
