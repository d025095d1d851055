#include "RAwardEffectMgr.h"

RAwardEffectMgr::RAwardEffectMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::AwardEffect)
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

bool RAwardEffectMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RAwardEffectInfo info;
        info.id = str(row, "id");
        if (info.id.isEmpty()) {
            continue;
        }
        info.type = str(row, "type");
        info.name = str(row, "name");
        info.flashName = str(row, "flashName");
        info.bgImage = str(row, "bgImage");
        info.textTemplate = str(row, "textTemplate");
        m_items.insert(info.id, info);
    }
    return true;
}

RAwardEffectInfo RAwardEffectMgr::getInfoById(const QString& id) const
{
    return m_items.value(id);
}
