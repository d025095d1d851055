#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;

// The sender's menu of the live room's chat pages. A page asks for it with a
// JSON message naming the user; the chosen entry is carried out for that user.
class rChatWebContextMenu : public QObject
{
    Q_OBJECT

public:
    static rChatWebContextMenu* getInstance();

    // The report dialog lives with the audience windows; the program
    // registers the opener at start (user id, user name, source number).
    using ReportOpener = std::function<void(const QString& userId, const QString& userName, int source)>;
    static void setReportOpener(ReportOpener opener);

    void updateActionVisibility();
    void showMenuWithoutAt();
    void showMenuWithoutPrivateChat();

    // Null once the application is quitting.
    QMenu* menu() { return m_menu; }
    QString userId() const { return m_userId; }
    QString userName() const { return m_userName; }

public slots:
    // Handles one page message; only a menu request opens the menu.
    void showContextMenu(QString json);

private slots:
    void sltMenuTrigger(QAction* action);

private:
    rChatWebContextMenu();
    void popUp();

    QString m_userId;
    QString m_userName;
    QMenu* m_menu = nullptr; // a window: released when the application quits
    QAction* m_actViewInfo = nullptr;
    QAction* m_actAddFriend = nullptr;
    QAction* m_actPrivateChat = nullptr;
    QAction* m_actAt = nullptr;
    QAction* m_actReport = nullptr;
};
