// The noble purchase sheet: the offer of one noble level for the signed-in
// user. The live room holds one; the noble pages open it on a level.
#pragma once

#include <QDialog>

class QLabel;

class NoblePayment : public QDialog
{
    Q_OBJECT
public:
    explicit NoblePayment(QWidget* parent = nullptr);
    ~NoblePayment() override;

private:
    QLabel* m_title = nullptr;
};
