/*
 * Looks up named animations and turns a name into a local folder and a download address. readRow
 * fills the records, which are keyed by flashName, and the getters read them from m_items.
 * loadFlash walks the same records, so the table has to be loaded first or its download list stays
 * empty.
 */
#include "RFlashConfigMgr.h"

#include "RTableResource.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

RFlashConfigMgr::RFlashConfigMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::FlashConfig, &RFlashConfigInfo::flashName)
{ }

RFlashConfigMgr* RFlashConfigMgr::getInstance()
{
    static RFlashConfigMgr* instance = new RFlashConfigMgr();
    return instance;
}

bool RFlashConfigMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool RFlashConfigMgr::readRow(const QJsonObject& row, RFlashConfigInfo& info) const
{
    info.flashName = str(row, "flashName");
    if (info.flashName.isEmpty()) {
        return false;
    }
    // A row without fileName gets one from its name: "rose" becomes "rose.zip".
    info.fileName = str(row, "fileName", info.flashName + QStringLiteral(".zip"));
    info.version = str(row, "version");
    info.preload = toBool(row, "preload");
    return true;
}

RFlashConfigInfo RFlashConfigMgr::getInfoByName(const QString& name) const
{
    return m_items.value(name);
}

QString RFlashConfigMgr::getFlashPath(const QString& name) const
{
    const auto it = m_items.constFind(name);
    if (it == m_items.cend()) {
        return QString();
    }
    // The empty last argument asks for a folder name without a file, and the slash lets loadFlash
    // append the package name directly.
    return RTableResource::localFile(QStringLiteral("res/flashext/"), it->flashName, it->version, QString())
        + QLatin1Char('/');
}

QString RFlashConfigMgr::getFlashUrl(const QString& name) const
{
    const auto it = m_items.constFind(name);
    if (it == m_items.cend()) {
        return QString();
    }
    return RTableResource::imageUrl(QStringLiteral("app/flash/") + it->fileName);
}

void RFlashConfigMgr::loadFlash()
{
    QList<QPair<QString, QString>> files;
    for (const RFlashConfigInfo& info : qAsConst(m_items)) {
        if (info.preload) {
            // The address keeps the whole fileName, the local side just its last part: "a/b.zip"
            // is stored as "b.zip" in the animation's folder.
            files.append(
                { getFlashUrl(info.flashName), getFlashPath(info.flashName) + QFileInfo(info.fileName).fileName() });
        }
    }
    RTableResource::fetchMissing(this, files, [this](int written) {
        qInfo().noquote() << "[DataTable] animation packages downloaded:" << written;
        emit sigFlashLoaded();
    });
}
