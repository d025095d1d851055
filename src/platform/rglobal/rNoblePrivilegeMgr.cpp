#include "rNoblePrivilegeMgr.h"

#include "RTableResource.h"

#include <QFileInfo>
#include <QtDebug>

rNoblePrivilegeMgr::rNoblePrivilegeMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::NoblePrivilege)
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

void rNoblePrivilegeMgr::clearRows()
{
    m_order.clear();
    m_items.clear();
}

bool rNoblePrivilegeMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RNoblePrivilegeInfo info;
        info.privilegeId = toInt(row, "privilegeId");
        if (info.privilegeId <= 0 || m_items.contains(info.privilegeId)) {
            continue;
        }
        info.privilegeName = str(row, "privilegeName");
        info.privilegeDesc = str(row, "privilegeDesc");
        info.lightIcon = str(row, "lightIcon");
        info.greyIcon = str(row, "greyIcon");
        info.imageKey = toInt(row, "imageKey");
        info.nobleIds = str(row, "nobleIds");
        info.descValues = str(row, "descValues");
        info.remark = str(row, "remark");
        m_order.append(info.privilegeId);
        m_items.insert(info.privilegeId, info);
    }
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
