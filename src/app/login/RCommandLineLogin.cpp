#include "app/login/RCommandLineLogin.h"

namespace RCommandLineLogin {

namespace {
Account s_account;
}

void set(const QString& username, const QString& password, const QString& role)
{
    s_account = Account { username, password, role };
}

Account take()
{
    Account account = s_account;
    s_account = Account();
    return account;
}

bool pending()
{
    return s_account.isValid();
}

} // namespace RCommandLineLogin
