#pragma once

#include <QDir>
#include <QString>
#include <QWebEngineProfile>

// Where the web engines of the client keep their pages' cookies, local
// storage and cache: one folder per process under the run folder ("res/").
// The client's own web engine and each browser-view process (one per
// rendering mode) have a store of their own: two processes that opened one
// store would lock each other out of its cookie database.
namespace webstore {

// The store of the web engine inside the client.
inline QString clientFolder(const QString& runFolder)
{
    return QDir(runFolder).absoluteFilePath(QStringLiteral("res/webstore/client"));
}

// The store of the browser-view process of a rendering mode (0 native child
// window, 1 off-screen).
inline QString browserViewFolder(const QString& runFolder, int mode)
{
    return QDir(runFolder).absoluteFilePath(QStringLiteral("res/webstore/view%1").arg(mode));
}

// Gives profile the store in folder, its cache beneath it. Before the
// profile's first page: a page already shown keeps the store it opened.
inline void useFolder(QWebEngineProfile* profile, const QString& folder)
{
    profile->setPersistentStoragePath(folder);
    profile->setCachePath(folder + QStringLiteral("/cache"));
}

} // namespace webstore
