// The login service: the login, re-logon and logout commands and what their
// replies store in the process.
#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QObject>
#include <QString>
#include <QtPromise>

class RrLoginOut : public QObject
{
    Q_OBJECT
public:
    explicit RrLoginOut(QObject* parent = nullptr);
    ~RrLoginOut() override;

    // Sends "UserCmd.login"; resolves once the reply is stored. Rejects with an
    // RRPromiseError, or with the QString "_login错误" for anything unexpected.
    QtPromise::QPromise<void> login(const QString& account, const QString& password);
    void clear();
    QString getUserId() const { return m_userId; }
    QString getTrtcUserSig() const { return m_trtcUserSig; }
    bool isLoggedIn() const { return m_isLoggedIn; }

    // Renews the session with "UserCmd.logon" unless a renewal is outstanding.
    void logon();
    // Sends "UserCmd.offline"; rejects with "LogoutError" when it fails or
    // when no login is stored.
    QtPromise::QPromise<void> logout();

    // The digest the server receives for a password: MD5 of its UTF-8 bytes,
    // 32 upper-case hexadecimal digits.
    static QString hashPassword(const QString& password);
    static bool isLogonRunning();

    QtPromise::QPromise<RRServerResponse> requestLogin(const QString& account, const QString& password);
    void addLoginParams(
        RProtoBufMessage& message, const QString& account, const QString& hashedPassword, bool reLogon) const;
    void parseLoginReply(const RRServerResponse& reply);
    static void initTableVersions(const QString& json);
    void parseLogonReply(const RRServerResponse& reply);

private:
    void onLogonFailed();

    QString m_userId;
    QString m_tickToken;
    QString m_trtcUserSig;
    bool m_isLoggedIn = false;
};
