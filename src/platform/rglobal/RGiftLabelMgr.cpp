#include "RGiftLabelMgr.h"

RGiftLabelMgr::RGiftLabelMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::GiftLabel)
{ }

RGiftLabelMgr* RGiftLabelMgr::getInstance()
{
    static RGiftLabelMgr* instance = new RGiftLabelMgr();
    return instance;
}

bool RGiftLabelMgr::loadListTable(const QString& path)
{
    const bool ok = load(path);
    emit sigUpdate();
    return ok;
}

bool RGiftLabelMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RGiftLabelInfo info;
        info.labelId = toInt(row, "labelId");
        if (info.labelId <= 0) {
            continue;
        }
        info.labelName = str(row, "labelName");
        info.labelText = str(row, "labelText");
        info.startColor = str(row, "startColor");
        info.endColor = str(row, "endColor");
        m_items.insert(info.labelId, info);
    }
    return true;
}

QMap<int, RGiftLabelInfo> RGiftLabelMgr::getGiftLabelMap() const
{
    return m_items;
}
