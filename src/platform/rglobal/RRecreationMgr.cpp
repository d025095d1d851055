#include "RRecreationMgr.h"

#include "RTableResource.h"

RRecreationMgr::RRecreationMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::Recreation, &RRecreationInfo::recreationId)
{ }

RRecreationMgr* RRecreationMgr::getInstance()
{
    static RRecreationMgr* instance = new RRecreationMgr();
    return instance;
}

bool RRecreationMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool RRecreationMgr::readRow(const QJsonObject& row, RRecreationInfo& info) const
{
    info.recreationId = str(row, "recreationId");
    if (info.recreationId.isEmpty()) {
        return false;
    }
    info.name = str(row, "name");
    info.animationName = str(row, "animationName");
    info.playType = str(row, "playType");
    info.version = str(row, "version");
    return true;
}

RRecreationInfo RRecreationMgr::getInfoById(const QString& id) const
{
    return m_items.value(id);
}

QString RRecreationMgr::getRecreationAnimationNameById(const QString& id) const
{
    return m_items.value(id).animationName;
}

QString RRecreationMgr::getRecreationAnimationPathById(const QString& id) const
{
    const RRecreationInfo info = m_items.value(id);
    if (info.animationName.isEmpty()) {
        return QString();
    }
    return RTableResource::localFile(QStringLiteral("res/flashext/"), info.animationName, info.version, QString())
        + QLatin1Char('/');
}

QString RRecreationMgr::getRecreationPlayType(const QString& id) const
{
    return m_items.value(id).playType;
}
