// Whether a server reply's status code means success, and the other codes
// the client tells apart.
#pragma once

#include <QObject>

class RNetworkCode : public QObject
{
    Q_OBJECT
public:
    static RNetworkCode* getInstance();

    bool isSuccess(int code) const { return code == 1; }
    bool isFailure2000(int code) const { return code == 2000; }
    bool isSafeModeCode(int code) const { return code == 3073 || code == 3022; }
    bool isCode3042(int code) const { return code == 3042; }
    bool isCode1016(int code) const { return code == 1016; }
    bool isLoginRetryCode(int code) const { return code == -2; }
    bool isCode2904(int code) const { return code == 2904; }

private:
    RNetworkCode() = default;
};
