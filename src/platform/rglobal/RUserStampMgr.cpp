/*
 * Keeps the user stamps in an inherited keyed table: readRow turns one JSON row into a record, and
 * the getters read the loaded records by id or list the ids in table order. One shared instance is
 * created on first use.
 */
#include "RUserStampMgr.h"

RUserStampMgr::RUserStampMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::UserStamp, &RUserStampInfo::stampId, FirstRowCounts)
{ }

RUserStampMgr* RUserStampMgr::getInstance()
{
    static RUserStampMgr* instance = new RUserStampMgr();
    return instance;
}

bool RUserStampMgr::loadUserStampTable(const QString& path)
{
    return load(path);
}

bool RUserStampMgr::readRow(const QJsonObject& row, RUserStampInfo& info) const
{
    info.stampId = str(row, "stampId");
    // The id is the key the record is filed under, so a row without one is refused.
    if (info.stampId.isEmpty()) {
        return false;
    }
    info.stampName = str(row, "stampName");
    info.price = toInt(row, "price");
    info.imageName = str(row, "imageName");
    info.giftLabel = toInt(row, "giftLabel");
    return true;
}

RUserStampInfo RUserStampMgr::getStampInfoById(const QString& stampId) const
{
    return m_items.value(stampId);
}

QString RUserStampMgr::getStampNameById(const QString& stampId) const
{
    return m_items.value(stampId).stampName;
}

QList<QString> RUserStampMgr::getStampIds() const
{
    return m_order;
}
