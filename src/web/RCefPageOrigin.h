// Which pages in a browser view may use the bridge: those of the configured
// page servers ("H5Server", "H5WebServer") and those of the configured
// browser-view pages ("CefPage_<name>"). Calls, queries, actions and
// subscriptions from any other page are logged and dropped.
#pragma once

class QUrl;
class RCefWidgetAbstract;

namespace RCefPageOrigin {

bool isTrustedUrl(const QUrl& url);
// a is a valid address with a host, and b has its scheme, host and port.
bool sameOrigin(const QUrl& a, const QUrl& b);
// The view's current page is trusted; false for a null view.
bool isTrustedView(RCefWidgetAbstract* view);

} // namespace RCefPageOrigin
