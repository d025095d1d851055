/*
 * Loads activity stamps into an inherited keyed table and derives from each record where its icon
 * lies on the image server and where it belongs on the local disk.
 */
#include "rFunStampMgr.h"

#include "RTableResource.h"

rFunStampMgr::rFunStampMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::FunStamp, &RFunStampInfo::stampId)
{ }

rFunStampMgr* rFunStampMgr::getInstance()
{
    static rFunStampMgr* instance = new rFunStampMgr();
    return instance;
}

bool rFunStampMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool rFunStampMgr::readRow(const QJsonObject& row, RFunStampInfo& info) const
{
    info.stampId = str(row, "stampId");
    if (info.stampId.isEmpty()) {
        return false;
    }
    info.stampName = str(row, "stampName");
    info.price = toInt64(row, "price");
    info.iconName = str(row, "iconName");
    info.version = str(row, "version");
    return true;
}

RFunStampInfo rFunStampMgr::getInfoById(const QString& stampId) const
{
    return m_items.value(stampId);
}

QString rFunStampMgr::getFunStampUrl(const QString& stampId) const
{
    const RFunStampInfo info = m_items.value(stampId);
    // Without this test an unknown stamp, or one with no icon, would yield the address of the bare
    // folder.
    return info.iconName.isEmpty() ? QString()
                                   : RTableResource::imageUrl(QStringLiteral("app/images/stamp/") + info.iconName);
}

QString rFunStampMgr::getFunStampPath(const QString& stampId) const
{
    const RFunStampInfo info = m_items.value(stampId);
    if (info.stampId.isEmpty()) {
        return QString();
    }
    // The file is named after the id, not the icon: id "12", version "3" and icon "a.png" give
    // "res/funStamp/12_3.png". The fallback "icon.png" lends only its suffix.
    return RTableResource::localFile(QStringLiteral("res/funStamp/"), info.stampId, info.version,
        info.iconName.isEmpty() ? QStringLiteral("icon.png") : info.iconName);
}
