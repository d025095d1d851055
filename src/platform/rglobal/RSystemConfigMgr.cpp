#include "RSystemConfigMgr.h"

RSystemConfigMgr::RSystemConfigMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::SystemConfig, &RSystemConfigInfo::configId)
{ }

RSystemConfigMgr* RSystemConfigMgr::getInstance()
{
    static RSystemConfigMgr* instance = new RSystemConfigMgr();
    return instance;
}

bool RSystemConfigMgr::loadListTable(const QString& path)
{
    const bool ok = load(path);
    emit sigChangeSystemConfigData();
    return ok;
}

bool RSystemConfigMgr::readRow(const QJsonObject& row, RSystemConfigInfo& info) const
{
    info.configId = str(row, "configId");
    if (info.configId.isEmpty()) {
        return false;
    }
    info.configName = str(row, "configName");
    info.configValue = str(row, "configValue");
    info.configDesc = str(row, "configDesc");
    info.remark = str(row, "remark");
    return true;
}

RSystemConfigInfo RSystemConfigMgr::getInfoByDefine(int define) const
{
    return getInfoById(QString::number(define));
}

RSystemConfigInfo RSystemConfigMgr::getInfoById(const QString& id) const
{
    return m_items.value(id);
}

bool RSystemConfigMgr::isConfigData(const QString& id) const
{
    return m_items.contains(id);
}
