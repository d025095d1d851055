#include "RPublicConfigMgr.h"

RPublicConfigMgr::RPublicConfigMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::PublicConfig)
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

bool RPublicConfigMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RPublicConfigInfo info;
        info.configId = str(row, "configId");
        if (info.configId.isEmpty()) {
            continue;
        }
        info.configValue = str(row, "configValue");
        info.configDesc = str(row, "configDesc");
        m_items.insert(info.configId, info);
    }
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
