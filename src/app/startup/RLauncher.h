// Starts the application's windows: the login window, and after a successful
// login the home window and the (hidden) live panel.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class RLoginWidget;

class RLauncher : public QObject
{
    Q_OBJECT
public:
    static RLauncher* getInstance();
    ~RLauncher() override;

    QPointer<RLoginWidget> m_loginWidget;

    // Runs the task once, on the event loop, after the login window was first
    // put on screen (or closed first, or a second went by without it showing):
    // start-up work the login window does not need waits for it.
    void afterLoginShown(std::function<void()> task);

public slots:
    void sltStart();

private:
    RLauncher();
    void onLoginFinished(bool isSuccess);

    bool m_started = false;
};
