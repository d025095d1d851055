// The account given on the command line, for one automatic login per process.
// The password stays here, out of the shared configuration, and is handed out
// once.
#pragma once

#include <QString>

namespace RCommandLineLogin {

struct Account
{
    QString username;
    QString password;
    QString role;
    bool isValid() const { return !username.isEmpty(); }
};

void set(const QString& username, const QString& password, const QString& role);
// The account, once; later calls give an empty one.
Account take();
bool pending();

} // namespace RCommandLineLogin
