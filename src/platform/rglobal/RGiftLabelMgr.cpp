/*
 * Holds the gift labels in a map ordered by labelId and tells listeners through sigUpdate when a
 * load has ended. Rows without a positive labelId are refused.
 */
#include "RGiftLabelMgr.h"

RGiftLabelMgr::RGiftLabelMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::GiftLabel, &RGiftLabelInfo::labelId)
{ }

RGiftLabelMgr* RGiftLabelMgr::getInstance()
{
    static RGiftLabelMgr* instance = new RGiftLabelMgr();
    return instance;
}

bool RGiftLabelMgr::loadListTable(const QString& path)
{
    const bool ok = load(path);
    // Directly connected slots run here, before the caller receives the result.
    emit sigUpdate();
    return ok;
}

bool RGiftLabelMgr::readRow(const QJsonObject& row, RGiftLabelInfo& info) const
{
    info.labelId = toInt(row, "labelId");
    if (info.labelId <= 0) {
        return false;
    }
    info.labelName = str(row, "labelName");
    info.labelText = str(row, "labelText");
    info.startColor = str(row, "startColor");
    info.endColor = str(row, "endColor");
    return true;
}

QMap<int, RGiftLabelInfo> RGiftLabelMgr::getGiftLabelMap() const
{
    // The returned map is a snapshot that a later load doesn't change.
    return m_items;
}
