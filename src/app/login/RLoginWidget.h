// The login window: account box with the remembered accounts, password,
// role choice, the SDK initialisation and update check, and the login itself.
#pragma once

#include "rutility/RRPromiseError.h"

#include <QDateTime>
#include <QPoint>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class RLoginIng;
class RMonLayer;
class RNewVersion;
class rGiftComboBox;

class RLoginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RLoginWidget(QWidget* parent = nullptr);
    ~RLoginWidget() override;

    void resetLoginButton();
    void setLogo(const QString& path);
    bool initSdk();
    void checkForUpdate(bool& noUpdate, bool& forced);
    void startUpdater();

    // Remembered accounts ("login.ini", "account.ini").
    void initLoginInfo();
    void initAccountView();
    void readAccountInfo(const QString& account, QString& password, QString& isCheck, QString& lastLoginTime);
    void fillAccountInfo(const QString& account);
    void readAccountList(const QString& key, QStringList& list);
    void writeAccountList(const QString& key, const QStringList& list);
    void writeAccountInfo(
        const QString& account, const QString& userPwd, const QString& isCheck, const QString& lastLoginTime);
    void removeAccountInfo(const QString& account);
    void moveAccountToEnd();
    void saveAccountAlias(const QString& userId);
    void findAccountAlias(const QString& account);
    static QString cryptPassword(const QString& text, bool decipher);

    RLoginIng* loginIng() const { return m_loginIng; }
    QStringList accountList() const { return m_accountList; }

    // "Now" for the 30-day rule of remembered passwords; tests set it.
    static std::function<QDateTime()> clock;
    // Whether a package address may be handed to the updater: http(s) on a host
    // the configuration names.
    static bool isTrustedPackageUrl(const QString& url);

signals:
    void sigLoginFinished(bool isSuccess);
    void sigFirstShowForUpdate();

protected slots:
    void sltLogin();
    void sltFirstShowForUpdate();
    void onComboBoxCurrentTextChanged(QString argText);
    void sltShowAccountInfo(int index, QString accountName);
    void sltRemoveAccount(int index, QString accountName);
    void sltCancelLogin();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void applyRememberedPassword();
    void onPasswordTextChanged();
    void onAccountTextEdited(const QString& text);
    void onLoginSucceeded();
    void onLoginFailed(const RRPromiseError& error);
    void onReturnFromLoginIng();
    void recordLogin();
    void showMaskedMessage(const QString& text);

    QStringList m_accountList;
    QString m_strAccount;
    QString m_strPassword;
    QString m_strIsCheck;
    QString m_strLastLoginTime;
    bool m_bPwdPlaceholder = false;
    bool m_bFirstShow = true;
    RMonLayer* m_maskLayer = nullptr;
    QSharedPointer<RNewVersion> m_newVersion;
    QString m_strUpdateUrl;
    QListWidget* m_accountListView = nullptr;
    RLoginIng* m_loginIng = nullptr;
    QString m_strLastEditText;

    rGiftComboBox* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_rememberPwd = nullptr;
    QPushButton* m_loginButton = nullptr;
    QRadioButton* m_anchor = nullptr;
    QRadioButton* m_hoster = nullptr;
    QLabel* m_logo = nullptr;
};
