// The page commands ("action" codes) that the browser-view pages ("__H5__"
// calls, RCefBroadcastH5BusinessManager) and the in-process pages (rWebLobby)
// run alike, as one table. Each router reads a command's parameters from its
// own kind of message, with its own rules for absent and odd values, and runs
// the codes it handles otherwise itself.
#pragma once

#include <QString>
#include <QtGlobal>

class QUrl;

class PageParams
{
public:
    virtual ~PageParams() = default;
    virtual QString text(const char* key) const = 0;
    // `absent` when the message has no such member.
    virtual int integer(const char* key, int absent) const = 0;
    virtual bool boolean(const char* key, bool absent) const = 0;
    // A count the page sends as decimal text or as a number.
    virtual int count(const char* key) const = 0;
    // How the router's log lines begin.
    virtual QString logTag() const = 0;
};

namespace pagecommands {

// Runs the command of the code when it is one of the table's (1, 4, 5, 6, 7,
// 11, 12, 13, 16, 20, 23, 31, 32, 38); false for any other code.
bool run(int action, const PageParams& params);

// A page asks the live window to enter a room (RLiveMgr::sigEnterRoomByPanel).
void enterRoom(const QString& roomId, bool confirmSwitch, bool checkOwnLive, qint32 value = 0,
    const QString& extraText = QString());

} // namespace pagecommands
