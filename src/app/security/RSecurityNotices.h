// Holds the account-protection windows that the server raises: the chat
// safe-mode chooser (through the signal hub's sigSafeChatMode), the account
// safe-mode popup and the confirm toast. The live manager's broadcast handlers
// bring up the last two through the hooks the start-up registers; the launcher
// creates the chooser once the home window is up.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class rPassWordToast;
class rSafeModePopup;

class RSecurityNotices : public QObject
{
    Q_OBJECT
public:
    static RSecurityNotices* getInstance();
    ~RSecurityNotices() override;

    // Creates the chooser, which listens to sigSafeChatMode from then on.
    void connectBroadcasts();

    rSafeModePopup* safeModePopup() const;
    rPassWordToast* confirmToast() const;

public slots:
    // "BroadcastResult.SafeModeNoticeBroadcast": the popup's notice page with "content".
    void showSafeModePopup(QSharedPointer<RProtoBufMessage> pbMsg);
    // "BroadcastResult.ShowConfirmWindowsBroadcast": a new toast in place of the last one.
    void onShowConfirmWindows(QSharedPointer<RProtoBufMessage> pbMsg);

private:
    explicit RSecurityNotices(QObject* parent = nullptr);

    // Both arrive inside the main window the host is in, which deletes them
    // with itself (at the latest when the program ends): held by guards, made
    // again when gone, deleted here when still ours.
    QPointer<rSafeModePopup> m_safeModePopup;
    QPointer<rPassWordToast> m_confirmToast;
};
