// The large-amount recharge dialog: the official bank account to transfer a
// large amount to, and the way to the customer-service chat, which is told
// that the user came through this channel. One per process.
#pragma once

#include <QDialog>

class QLabel;

class LargeRecharge : public QDialog
{
    Q_OBJECT
public:
    static LargeRecharge& getInstance();

private:
    explicit LargeRecharge(QWidget* parent = nullptr);
    ~LargeRecharge() override;

    void onServiceClicked();
};
