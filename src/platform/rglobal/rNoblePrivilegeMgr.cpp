/*
 * Holds the noble privileges in an inherited keyed table and fetches their icons. An icon's server
 * address and its local file are both built from the image key and the icon name, and loadIcons
 * pairs the two for each privilege and passes the list to the shared downloader. A signal tells
 * listeners when such a run has ended.
 */
#include "rNoblePrivilegeMgr.h"

#include "RTableResource.h"

#include <QFileInfo>
#include <QtDebug>

rNoblePrivilegeMgr::rNoblePrivilegeMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::NoblePrivilege, &RNoblePrivilegeInfo::privilegeId, FirstRowCounts)
{ }

rNoblePrivilegeMgr* rNoblePrivilegeMgr::getInstance()
{
    static rNoblePrivilegeMgr* instance = new rNoblePrivilegeMgr();
    return instance;
}

bool rNoblePrivilegeMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool rNoblePrivilegeMgr::readRow(const QJsonObject& row, RNoblePrivilegeInfo& info) const
{
    info.privilegeId = toInt(row, "privilegeId");
    // Only positive ids are accepted; 0 is also the id of a default record, so callers can tell an
    // absent privilege by it.
    if (info.privilegeId <= 0) {
        return false;
    }
    info.privilegeName = str(row, "privilegeName");
    info.privilegeDesc = str(row, "privilegeDesc");
    info.lightIcon = str(row, "lightIcon");
    info.greyIcon = str(row, "greyIcon");
    info.imageKey = toInt(row, "imageKey");
    info.nobleIds = str(row, "nobleIds");
    info.descValues = str(row, "descValues");
    info.remark = str(row, "remark");
    return true;
}

QList<int> rNoblePrivilegeMgr::getNoblePrivilegeList() const
{
    return m_order;
}

RNoblePrivilegeInfo rNoblePrivilegeMgr::getNoblePrivilegeInfoById(int privilegeId) const
{
    return m_items.value(privilegeId);
}

QString rNoblePrivilegeMgr::getNobilityImagePathById(int imageKey, const QString& icon) const
{
    if (icon.isEmpty()) {
        return QString();
    }
    // The empty version leaves the name as it is: key 3 and "crown.png" give
    // "res/noble/3/crown.png". completeBaseName drops only the last suffix, so "a.b.png" keeps its
    // stem "a.b".
    return RTableResource::localFile(
        QStringLiteral("res/noble/%1/").arg(imageKey), QFileInfo(icon).completeBaseName(), QString(), icon);
}

QString rNoblePrivilegeMgr::getNobilityImageUrlById(int imageKey, const QString& icon) const
{
    if (icon.isEmpty()) {
        return QString();
    }
    return RTableResource::imageUrl(QStringLiteral("app/images/noble/%1/%2").arg(imageKey).arg(icon));
}

void rNoblePrivilegeMgr::loadIcons(bool lit)
{
    QList<QPair<QString, QString>> files;
    for (const RNoblePrivilegeInfo& info : qAsConst(m_items)) {
        const QString icon = lit ? info.lightIcon : info.greyIcon;
        files.append({ getNobilityImageUrlById(info.imageKey, icon), getNobilityImagePathById(info.imageKey, icon) });
    }
    // Passing this as the context drops the callback if the manager is gone by then, which is what
    // makes capturing it possible. The signal does not say which icon set was fetched and is sent
    // whatever the count.
    RTableResource::fetchMissing(this, files, [this, lit](int written) {
        qInfo().noquote() << "[DataTable] noble privilege icons downloaded:" << written << (lit ? "lit" : "grey");
        emit sigDownloadImages();
    });
}

void rNoblePrivilegeMgr::loadNobilityImages()
{
    loadIcons(true);
}

void rNoblePrivilegeMgr::loadGreyNobilityImages()
{
    loadIcons(false);
}
