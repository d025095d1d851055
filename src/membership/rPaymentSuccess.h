// The recharge centre's popup for a paid order.
#pragma once

#include <QWidget>

class rPaymentSuccess : public QWidget
{
    Q_OBJECT

public:
    explicit rPaymentSuccess(QWidget* parent = nullptr);
    ~rPaymentSuccess() override;

signals:
    void sigCloseEvent();

protected:
    void closeEvent(QCloseEvent* event) override;
};
