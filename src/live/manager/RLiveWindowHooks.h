// The windows of higher floors that the live manager opens: the potential-user
// window (home) and the health-score page window (web), which it keeps, and the
// account-security notices (app). The live manager knows them only by name;
// the floor that owns each class registers at start how to make one and how to
// bring it up. Until then the live manager logs the request and opens nothing.
#pragma once

#include <QSharedPointer>
#include <QString>

#include <functional>

class RProtoBufMessage;
class rPotentialUserListWidgetNew;
class rTitleBrowser;

namespace RLiveWindowHooks {

struct PotentialUserWindow
{
    // A new window without a parent.
    std::function<QSharedPointer<rPotentialUserListWidgetNew>()> create;
    // Asks the server for the list; the window shows itself once it has it.
    std::function<void(rPotentialUserListWidgetNew*)> requestList;
};

struct HealthScoreWindow
{
    // A new page window without a parent, 375 x 704, titled "主播健康分".
    std::function<QSharedPointer<rTitleBrowser>()> create;
    // Loads the page; the window shows itself once the page is in.
    std::function<void(rTitleBrowser*, const QString& url)> loadPage;
};

struct SecurityNotices
{
    // "BroadcastResult.ShowConfirmWindowsBroadcast": the confirm toast.
    std::function<void(const QSharedPointer<RProtoBufMessage>&)> showConfirmWindows;
    // "BroadcastResult.SafeModeNoticeBroadcast": the account safe-mode popup.
    std::function<void(const QSharedPointer<RProtoBufMessage>&)> showSafeModePopup;
};

// A hook without all its functions counts as none.
void setPotentialUserWindow(PotentialUserWindow hook);
const PotentialUserWindow& potentialUserWindow();

void setHealthScoreWindow(HealthScoreWindow hook);
const HealthScoreWindow& healthScoreWindow();

void setSecurityNotices(SecurityNotices hook);
const SecurityNotices& securityNotices();

} // namespace RLiveWindowHooks
