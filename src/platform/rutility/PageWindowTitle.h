// The title a window showing a web page takes from its page: the page's own
// title. A page without one reports its address as its title (or nothing);
// that names nothing a user would recognise, so it gives an empty title and
// the window keeps the name it has.
#pragma once

#include <QString>
#include <QUrl>

namespace peltra {

inline QString pageWindowTitle(const QString& pageTitle, const QUrl& pageUrl)
{
    const QString title = pageTitle.trimmed();
    if (title.isEmpty() || title == QLatin1String("about:blank")) {
        return QString();
    }
    // The address stands in for a missing title, with or without its scheme.
    const QString host = pageUrl.host();
    if (title == pageUrl.toString() || title == pageUrl.toDisplayString() || title.contains(QLatin1String("://"))
        || (!host.isEmpty() && title.startsWith(host))) {
        return QString();
    }
    return title;
}

} // namespace peltra
