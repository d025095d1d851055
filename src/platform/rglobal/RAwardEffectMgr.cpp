#include "RAwardEffectMgr.h"

RAwardEffectMgr::RAwardEffectMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::AwardEffect, &RAwardEffectInfo::id)
{ }

RAwardEffectMgr* RAwardEffectMgr::getInstance()
{
    static RAwardEffectMgr* instance = new RAwardEffectMgr();
    return instance;
}

bool RAwardEffectMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool RAwardEffectMgr::readRow(const QJsonObject& row, RAwardEffectInfo& info) const
{
    info.id = str(row, "id");
    if (info.id.isEmpty()) {
        return false;
    }
    info.type = str(row, "type");
    info.name = str(row, "name");
    info.flashName = str(row, "flashName");
    info.bgImage = str(row, "bgImage");
    info.textTemplate = str(row, "textTemplate");
    return true;
}

RAwardEffectInfo RAwardEffectMgr::getInfoById(const QString& id) const
{
    return m_items.value(id);
}
