#include "RUserStampMgr.h"

RUserStampMgr::RUserStampMgr(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::UserStamp)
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

bool RUserStampMgr::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        RUserStampInfo info;
        info.stampId = str(row, "stampId");
        if (info.stampId.isEmpty() || m_items.contains(info.stampId)) {
            continue;
        }
        info.stampName = str(row, "stampName");
        info.price = toInt(row, "price");
        info.imageName = str(row, "imageName");
        info.giftLabel = toInt(row, "giftLabel");
        m_items.insert(info.stampId, info);
        m_order.append(info.stampId);
    }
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
