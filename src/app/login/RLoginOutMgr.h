// The login flow: one promise for the whole sign-in (login request, IM and
// RTC, first user data, configuration tables), the session renewal and the
// logout.
#pragma once

#include "app/login/RrLoginOut.h"

#include <QObject>
#include <QTimer>
#include <QtPromise>

class RLoginOutMgr : public QObject
{
    Q_OBJECT
public:
    static RLoginOutMgr* getInstance();
    RLoginOutMgr();
    ~RLoginOutMgr() override;

    QtPromise::QPromise<void> login(QString account, QString password);
    QtPromise::QPromise<void> logout();

    bool isLoggedIn() const { return m_bLoggedIn; }
    void setLoggedIn() { m_bLoggedIn = true; }
    bool isLoginCanceled() const { return m_bLoginCanceled; }
    void setLoginCanceled() { m_bLoginCanceled = true; }
    void resetLoginState();
    // True while a logout or a forced exit is under way; the live session
    // keeps the flag, since a forced exit sets it too.
    bool isLoggingOut() const;
    void setLoggingOut();

    RrLoginOut& service() { return m_loginOut; }

protected slots:
    void sltReLogon();
    void sltReLogon_NoWait();

private:
    void checkCanceled() const;

    RrLoginOut m_loginOut;
    QTimer m_reLogonTimer;
    bool m_bLoggedIn = false;
    bool m_bLoginCanceled = false;
};
