// The noble purchase sheet: the offer of one noble level for the signed-in
// user (first opening, upgrade or renewal), its price against the 琥晶
// balance, the beneficiary anchor and auto-renew. Paying goes through the
// noble manager; a short balance opens the recharge centre on its 琥晶 page.
#pragma once

#include "service/users/E_DataUpdateType.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class RMonLayer;

class NoblePayment : public QDialog
{
    Q_OBJECT
public:
    explicit NoblePayment(QWidget* parent = nullptr);
    ~NoblePayment() override;

    // Opens the sheet on a level (below 1: level 1).
    void showNoble(int nobleId);

    int nobleId() const { return m_nNobleId; }
    int price() const { return m_nPrice; }

public slots:
    void sltConfirm();
    void sltOpenRecharge();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    void resetView();
    void updatePayInfo(int nobleId);
    void fillBeneficiaryList();
    void updateNobleImage(int nobleId);
    void onUserInfoChanged(const QString& userId, E_DataUpdateType type);
    void initConnect();
    void initView();
    void setSingle(bool single);

    QLabel* labelItemBG = nullptr;
    QLabel* labelItemImage = nullptr;
    QLabel* labelLogo = nullptr;
    QLabel* labelName = nullptr;
    QLabel* labelItemName = nullptr;
    QLabel* labelInfo1 = nullptr;
    QLabel* labelInfo2 = nullptr;
    QCheckBox* checkBoxAuto = nullptr;
    QComboBox* comboBoxTarget = nullptr;
    QPushButton* pushButtonBeans = nullptr;
    QPushButton* pushButtonReCharge = nullptr;
    QPushButton* pushButtonBuy = nullptr;
    QLabel* labelIngots = nullptr;

    int m_nNobleId = 0;
    int m_nPrice = 0;
    RMonLayer* m_pMonLayer = nullptr;
};
