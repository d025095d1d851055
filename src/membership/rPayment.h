// The recharge centre: one process-wide frameless window with a diamond page
// and a 琥晶 page, each listing the recharge packages of the package manager
// plus a custom amount, the pay channels, the balance and the user id.
#pragma once

#include "membership/rPaymentSuccess.h"
#include "membership/rQRCode.h"
#include "rutility/QRCodeTool.h"
#include "widgets/LabelToast.h"
#include "widgets/RMonLayer.h"

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QPoint>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTemporaryFile;
struct RechargeItemInfo;

class rPayment : public QWidget
{
    Q_OBJECT

public:
    // Pay channels.
    enum E_Payment {
        E_None = 0,
        E_JingDong = 1, // shop link
        E_TaoBao = 2, // shop link
        E_WeChatPay = 3,
        E_AliPay = 4,
        E_Coin = 5, // 琥晶 exchanged into diamonds
    };
    Q_ENUM(E_Payment)

    // The process-wide window, built on first use.
    static rPayment& getInstance();

    // Opens the window on a page: 1 the 琥晶 page, any other value the diamond page.
    void showPayment(int rechargeType);
    // The package of the checked button, or null (logged) when none fits.
    QSharedPointer<RechargeItemInfo> getSelectedPayment() const;
    // Back to idle: timers stopped, requests aborted, confirm enabled, first package checked.
    void resetPayment();
    void updateBalance();
    void updateActivityBanner();

    int rechargeType() const { return m_nRechargeType; }
    int payType() const { return m_nPayType; }
    int money() const { return m_nMoney; }
    // The order shown as a QR code and polled; empty when none.
    QString orderId() const { return m_strOrderId; }
    bool isPolling() const { return m_queryTimer.isActive(); }
    bool isOrderPending() const { return m_timeoutTimer.isActive(); }
    // The order time-out and the poll period (tests shorten them).
    void setOrderTimings(int timeoutMs, int queryMs);

    // The currency word of a recharge type ("琥晶", "钻石"); empty for others.
    static QString unitOf(int rechargeType);

    static constexpr int kOrderTimeoutMs = 5000;
    static constexpr int kOrderQueryMs = 3000;

signals:
    // Asks every HTTP request of the window still running to abort.
    void sigAbortRequest();

public slots:
    void sltButtonClicked(QAbstractButton* button);
    void sltConfirm();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit rPayment(QWidget* parent = nullptr);
    ~rPayment() override;

    void setupUi();
    void initConnect();
    void initPayType();
    void initTipText();
    void updatePayChannel();
    void initPaymentList();
    void addPaymentItem(int index, const QSharedPointer<RechargeItemInfo>& payment);
    void onPayTypeToggled(bool checked, E_Payment payType);
    void onRechargeTypeToggled(bool checked, int rechargeType);
    void onCustomMoneyChanged(const QString& text);
    void setPayMoney(int money);
    void resetCustomPayment();
    void openActivityPage();
    void copyUserId();
    void openAgreement();
    void exchangeWithBeans();
    void requestExchangeDiamond();

    // Orders and shop links over HTTP.
    void requestPayOrder();
    void onPayOrderReply(const QByteArray& body);
    void requestQueryOrder();
    void onQueryOrderReply(const QByteArray& body);
    void requestThirdLink();
    void onThirdLinkReply(const QByteArray& body);
    void openPayPage(const QString& html);

    // The form.
    QLabel* label_banner = nullptr;
    QLabel* labelName = nullptr;
    QLabel* labelTextType = nullptr;
    QLabel* labelValue = nullptr;
    QLabel* labelType = nullptr;
    QLabel* labelTextMoney = nullptr;
    QLabel* labelMoney = nullptr;
    QLabel* labelUnit = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_text = nullptr;
    QFrame* framePrice = nullptr;
    QFrame* framePay = nullptr;
    QGridLayout* gridLayout = nullptr;
    QRadioButton* radioButtonDiamond = nullptr;
    QRadioButton* radioButtonBean = nullptr;
    QRadioButton* radioButtonAliPay = nullptr;
    QRadioButton* radioButtonWeChatPay = nullptr;
    QRadioButton* radioButtonJingDong = nullptr;
    QRadioButton* radioButtonTaoBao = nullptr;
    QRadioButton* radioButtonCoin = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QPushButton* pushButtonConfirm = nullptr;
    QPushButton* pushButton_copy = nullptr;
    QCheckBox* checkBoxAgree = nullptr;

    LabelToast m_toast;
    int m_nPayType = E_JingDong;
    int m_nRechargeType = 2;
    int m_nMoney = 0;
    QSharedPointer<RechargeItemInfo> m_pCustomPayment;
    rPaymentSuccess m_paySuccess;
    RMonLayer m_monLayer;
    QObjectCleanupHandler m_cleanupHandler;
    QButtonGroup m_buttonGroup;
    QTimer m_timeoutTimer;
    QTimer m_queryTimer;
    rQRCode m_qrCode;
    QString m_strOrderId;
    QRCodeTool m_qrCodeTool;
    // The last HTML pay page, a private temporary file kept until the next one.
    std::unique_ptr<QTemporaryFile> m_payPage;
};
