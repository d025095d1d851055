// The send-red-packet dialog: the server's amount and grab-time options, the
// follow condition, the balance check and the send. One per opening, made by
// the live window; shown once the options have arrived.
#pragma once

#include "widgets/rToastWidget.h"

#include <QButtonGroup>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QGridLayout;
class QPushButton;

struct BonusAmountInfo
{
    QString id;
    bool sendAll = true;
    int num = 0;
    QString moral;
    int value = 0;
    QString checked;
};

struct BonusTimeInfo
{
    QString id;
    QString name;
    int time = 0;
};

class rSendBonusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rSendBonusWidget(QWidget* parent = nullptr);
    ~rSendBonusWidget() override;

    void initSkin();
    // Asks for the options; the reply shows the dialog.
    void requestConfig();
    void updateConfirmState();
    void sendBonus();
    void updateDiamond();

public slots:
    void sltButtonBonus(QAbstractButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initBonusButtons();

    QFrame* m_globalRow = nullptr;
    QLabel* m_numLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_conditionLabel = nullptr;
    QCheckBox* m_conditionCheck = nullptr;
    QLabel* m_diamondLabel = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QWidget* m_moneyButtons = nullptr;
    QGridLayout* m_moneyGrid = nullptr;
    QWidget* m_timeButtons = nullptr;
    QGridLayout* m_timeGrid = nullptr;

    // A send request is under way: the confirm button stays disabled.
    bool m_sending = false;
    rToastWidget m_toast;
    QList<QString> m_amountIds;
    QMap<QString, BonusAmountInfo> m_amountMap;
    QList<QString> m_timeIds;
    QMap<QString, BonusTimeInfo> m_timeMap;
    QString m_anchor;
    QString m_anchorId;
    QButtonGroup m_amountGroup;
    QButtonGroup m_timeGroup;
    QLabel m_skinLabel;
};
