#include "RMedalMgr.h"

#include "RDataTableMgr.h"
#include "RTableResource.h"

RMedalMgr::RMedalMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::Medal, &RMedalInfo::medalId)
{ }

RMedalMgr* RMedalMgr::getInstance()
{
    static RMedalMgr* instance = new RMedalMgr();
    return instance;
}

bool RMedalMgr::loadListTable(const QString& path)
{
    return load(path);
}

bool RMedalMgr::readRow(const QJsonObject& row, RMedalInfo& info) const
{
    info.medalId = str(row, "medalId");
    if (info.medalId.isEmpty()) {
        return false;
    }
    info.medalName = str(row, "medalName");
    info.medalDesc = str(row, "medalDesc");
    info.imageName = str(row, "imageName");
    info.medalType = toInt(row, "medalType");
    info.width = toInt(row, "width");
    return true;
}

QHash<QString, RMedalInfo> RMedalMgr::getMedalMap() const
{
    return m_items;
}

QString RMedalMgr::getMedalNameById(const QString& medalId) const
{
    return m_items.value(medalId).medalName;
}

QString RMedalMgr::getMedalImagePathById(const QString& medalId) const
{
    if (!m_items.contains(medalId)) {
        return QString();
    }
    // The same file the user's medal list uses: "res/medal/" + "/<id>_<table version>.png".
    return QStringLiteral("res/medal//%1_%2.png")
        .arg(medalId)
        .arg(RDataTableMgr::getInstance()->getTableVersion(EDataTable::Medal));
}

QString RMedalMgr::getMedalImageUrlById(const QString& medalId) const
{
    if (!m_items.contains(medalId)) {
        return QString();
    }
    return RTableResource::imageUrl(QStringLiteral("app/images/activity/tags/medal_%1.png?%2")
                                        .arg(medalId)
                                        .arg(RDataTableMgr::getInstance()->getTableVersion(EDataTable::Medal)));
}
