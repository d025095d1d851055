#include "RRecreationMgr.h"

#include "RTableResource.h"

RRecreationMgr::RRecreationMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::Recreation)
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

bool RRecreationMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RRecreationInfo info;
        info.recreationId = str(row, "recreationId");
        if (info.recreationId.isEmpty()) {
            continue;
        }
        info.name = str(row, "name");
        info.animationName = str(row, "animationName");
        info.playType = str(row, "playType");
        info.version = str(row, "version");
        m_items.insert(info.recreationId, info);
    }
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
