#include "RPublicConfigMgr.h"

RPublicConfigMgr::RPublicConfigMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::PublicConfig, &RPublicConfigInfo::configId)
{ }

RPublicConfigMgr* RPublicConfigMgr::getInstance()
{
    static RPublicConfigMgr* instance = new RPublicConfigMgr();
    return instance;
}

bool RPublicConfigMgr::loadListTable(const QString& path)
{
    const bool ok = load(path);
    emit sigUpdateFinished();
    return ok;
}

bool RPublicConfigMgr::readRow(const QJsonObject& row, RPublicConfigInfo& info) const
{
    info.configId = str(row, "configId");
    if (info.configId.isEmpty()) {
        return false;
    }
    info.configValue = str(row, "configValue");
    info.configDesc = str(row, "configDesc");
    return true;
}

RPublicConfigInfo RPublicConfigMgr::getInfoByDefine(int define) const
{
    return getInfoById(QString::number(define));
}

RPublicConfigInfo RPublicConfigMgr::getInfoById(const QString& id) const
{
    return m_items.value(id);
}

bool RPublicConfigMgr::isConfigData(const QString& id) const
{
    return m_items.contains(id);
}
