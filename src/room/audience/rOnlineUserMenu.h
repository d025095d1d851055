// The moderation menu of the online lists: view the profile, add a friend,
// set or lift field control, chat privately, mark, invite to connect mic,
// mute, kick for a time and report. It is built once; before every showing
// the target's relation reply ("LiveRoomCmd.getLiveUserInfo") and the live
// manager's room state decide which entries show and what they read. The
// chosen entry sends its live-manager request and does not wait for it.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class RProtoBufMessage;

class rOnlineUserMenu : public QObject
{
    Q_OBJECT

public:
    explicit rOnlineUserMenu(QObject* parent = nullptr);
    ~rOnlineUserMenu() override;

    QMenu* menu() { return &m_menu; }
    QMenu* kickMenu() const { return m_kickMenu; }
    QMenu* inviteMenu() const { return m_inviteMenu; }

    // Places the menu where it will open.
    void moveTo(const QPoint& globalPos);
    // Asks for the target's relation in the current room and, on a reply of
    // state 1, opens the menu modally where it was placed and runs the
    // chosen entry. A refused or failed request shows nothing.
    void request(const QString& targetId);
    // Shows and names the entries for the target from its relation reply
    // (absent fields at their defaults) and the live manager's state.
    void configure(const QString& targetId, const RProtoBufMessage* reply);
    // Runs the entry, recognised by its current text, for the target.
    void trigger(const QAction* action, const QString& targetId);

    // True while a PK battle runs: the live manager's in-battle flag.
    static bool isPkVideoRunning();

private:
    void inviteToMic(const QString& entry, const QString& targetId, int kind);

    QMenu m_menu;
    QMenu* m_kickMenu = nullptr;
    QMenu* m_inviteMenu = nullptr;
    QAction* m_mute = nullptr;
    QAction* m_fieldControl = nullptr;
    QAction* m_addFriend = nullptr;
    QAction* m_mark = nullptr;
    QAction* m_privateChat = nullptr;
    QString m_nickName; // the target's nickname when the menu was asked for
};
