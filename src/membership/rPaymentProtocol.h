// The recharge agreement: the agreement page in a web view, accepted with a
// check box and the confirm button (result 1) or closed (result 0).
#pragma once

#include <QDialog>

class QCheckBox;
class QUrl;
class QPushButton;
class QWebEngineView;

class rPaymentProtocol : public QDialog
{
    Q_OBJECT

public:
    explicit rPaymentProtocol(QWidget* parent);
    ~rPaymentProtocol() override;

    // The agreement page with the server time in seconds as its query.
    static QUrl pageUrl();

signals:
    void sigConfirmProtocol();

private:
    QWebEngineView* webEngineView = nullptr;
    QCheckBox* checkBoxAgree = nullptr;
    QPushButton* pushButtonConfirm = nullptr;
};
