// The channel host's password dialog "设置密码": a switch and, while it is on,
// a row for a password of four to six digits. It only collects the value and
// hands it (or the empty text for no password) to its holder with sendData.
#pragma once

#include "widgets/RMonLayer.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class RHostSetChannelName : public QDialog
{
    Q_OBJECT
public:
    explicit RHostSetChannelName(QWidget* parent = nullptr);
    ~RHostSetChannelName() override;

    // Sets the switch before the dialog is shown: off without a password.
    void setPwdState(bool noPwd);

signals:
    void sendData(QString data);
    void sigCloseSpMonLayer();

protected:
    void closeEvent(QCloseEvent* event) override;

protected slots:
    void sltSaveName();
    void sltSetPwd();

private:
    void showSwitch(bool on);

    RMonLayer m_monLayer;
    struct Ui
    {
        QLabel* label_Name = nullptr;
        QLabel* label_iocn = nullptr;
        QPushButton* pushButton_close = nullptr;
        QLabel* label_setpwd = nullptr;
        QLabel* label_png = nullptr;
        QPushButton* pushButton_pwd = nullptr;
        QLabel* label_2 = nullptr;
        QLabel* label_roompwd = nullptr;
        QLineEdit* lineEdit_pwd = nullptr;
        QLabel* label = nullptr;
        QPushButton* pushButton_save = nullptr;
    } ui;
    int m_switchState = 0;
};
