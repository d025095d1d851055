// Starts the application's windows: the login window, and after a successful
// login the home window and the (hidden) live panel.
#pragma once

#include <QObject>
#include <QPointer>

class RLoginWidget;

class RLauncher : public QObject
{
    Q_OBJECT
public:
    static RLauncher* getInstance();
    ~RLauncher() override;

    QPointer<RLoginWidget> m_loginWidget;

public slots:
    void sltStart();

private:
    RLauncher();
    void onLoginFinished(bool isSuccess);

    bool m_started = false;
};
