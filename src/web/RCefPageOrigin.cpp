/*
 * Accepts a page address if RLiveMgr reports it as an own page, or if it shares the origin of an
 * address configured under a key starting with CefPage_. A view is judged by the page it shows at
 * the moment of the call.
 */
#include "web/RCefPageOrigin.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "web/RCefWidgetAbstract.h"

#include <QUrl>

namespace RCefPageOrigin {

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    // Ports are compared as written: one left out reads as -1 and so differs from an explicit 443.
    return a.isValid() && !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

bool isTrustedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    if (RLiveMgr::isOwnPageUrl(url)) {
        return true;
    }
    RGlobalConfig* config = RGlobalConfig::getInstance();
    const QString prefix = QStringLiteral("CefPage_");
    for (const QString& key : config->keys()) {
        // The key CefPage_X asks getCefUrl for X; a configured address without a host matches
        // nothing.
        if (key.startsWith(prefix) && sameOrigin(QUrl(config->getCefUrl(key.mid(prefix.size()), QString())), url)) {
            return true;
        }
    }
    return false;
}

bool isTrustedView(RCefWidgetAbstract* view)
{
    return view && isTrustedUrl(view->currentPageUrl());
}

} // namespace RCefPageOrigin
