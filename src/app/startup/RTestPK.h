// The PK self test: two test accounts (settings "TestPkAccountSrc",
// "TestPkAccountRec" and "TestPkPassword") sign in, open a live and start a
// PK, or leave the room and log out.
#pragma once

#include <QObject>

class RTestPK : public QObject
{
    Q_OBJECT
public:
    // The wait after each click and the login's wait; tests shorten them.
    static int clickWaitMs;
    static int loginWaitMs;

private slots:
    void testPKSrc();
    void testPKRec();

private:
    bool login(const QString& account, const QString& password);
    bool openLive();
    bool checkLivePanel();
    void startPk();
    void logout();
    void click(QWidget* widget);

    bool m_stopped = false;
};
