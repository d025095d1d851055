// Holds the account-protection windows that the server raises: the chat
// safe-mode chooser (through the signal hub's sigSafeChatMode), the account
// safe-mode popup and the confirm toast. The live manager's broadcast handlers
// bring up the last two through the hooks the start-up registers; the launcher
// creates the chooser once the home window is up.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QObject>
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

    rSafeModePopup* safeModePopup() const { return m_safeModePopup.data(); }
    rPassWordToast* confirmToast() const { return m_confirmToast.data(); }

public slots:
    // "BroadcastResult.SafeModeNoticeBroadcast": the popup's notice page with "content".
    void showSafeModePopup(QSharedPointer<RProtoBufMessage> pbMsg);
    // "BroadcastResult.ShowConfirmWindowsBroadcast": a new toast in place of the last one.
    void onShowConfirmWindows(QSharedPointer<RProtoBufMessage> pbMsg);

private:
    explicit RSecurityNotices(QObject* parent = nullptr);

    QSharedPointer<rSafeModePopup> m_safeModePopup;
    QSharedPointer<rPassWordToast> m_confirmToast;
};
