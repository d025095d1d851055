// The QR-code pay popup of the recharge centre: the channel, the amount and
// the code to scan.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

class rQRCode : public QWidget
{
    Q_OBJECT

public:
    explicit rQRCode(QWidget* parent = nullptr);
    ~rQRCode() override;

    // Shows the popup with the amount in yuan, the channel name and the code
    // (a null picture keeps the code area as it was).
    void showQRCode(int money, const QString& channelName, const QPixmap& qrCode);
    // Clears the code and the amount and hides the popup, without a signal.
    void hideQRCode();

signals:
    void sigExitEvent();
    void sigCloseEvent();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_labelTitle = nullptr;
    QLabel* m_labelTool = nullptr;
    QLabel* m_labelMoney = nullptr;
    QLabel* m_labelQRCode = nullptr;
};
