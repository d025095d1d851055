/*
 * Keeps the entry cars by carId and derives the still picture's address and local path and the
 * animation package's address from a record. getImageCarMap hands out a copy of the whole table,
 * which a later load leaves unchanged.
 */
#include "RImageCarInfoListMgr.h"

#include "RTableResource.h"

RImageCarInfoListMgr::RImageCarInfoListMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::ImageCar, &RImageCarInfo::carId)
{ }

RImageCarInfoListMgr* RImageCarInfoListMgr::getInstance()
{
    static RImageCarInfoListMgr* instance = new RImageCarInfoListMgr();
    return instance;
}

bool RImageCarInfoListMgr::loadImageCarInfoListTable(const QString& path)
{
    return load(path);
}

bool RImageCarInfoListMgr::readRow(const QJsonObject& row, RImageCarInfo& info) const
{
    info.carId = str(row, "carId");
    if (info.carId.isEmpty()) {
        return false;
    }
    info.carName = str(row, "carName");
    info.carImage = str(row, "carImage");
    // The flag is text, not a number, and a row without it counts as "0", a car that isn't
    // animated.
    info.dynamicFlag = str(row, "dynamicFlag", QStringLiteral("0"));
    info.carDate = str(row, "carDate");
    info.carFlashName = str(row, "carFlashName");
    info.interactFlashName = str(row, "interactFlashName");
    info.carNum = toInt(row, "carNum");
    info.version = str(row, "version");
    return true;
}

RImageCarInfo RImageCarInfoListMgr::getInfoById(const QString& carId) const
{
    return m_items.value(carId);
}

QHash<QString, RImageCarInfo> RImageCarInfoListMgr::getImageCarMap() const
{
    return m_items;
}

QString RImageCarInfoListMgr::getCarUrlById(const QString& carId) const
{
    const auto it = m_items.constFind(carId);
    // The end test has to come first, since an end iterator must not be read.
    return it == m_items.cend() || it->carImage.isEmpty()
        ? QString()
        : RTableResource::imageUrl(QStringLiteral("app/images/car/") + it->carImage);
}

QString RImageCarInfoListMgr::getCarPathById(const QString& carId) const
{
    const auto it = m_items.constFind(carId);
    if (it == m_items.cend()) {
        return QString();
    }
    // Unlike the address, the path exists for a car without carImage, with "car.png" as the file
    // name. Car "12" with version "3" then gives "res/car/12_3.png".
    return RTableResource::localFile(QStringLiteral("res/car/"), it->carId, it->version,
        it->carImage.isEmpty() ? QStringLiteral("car.png") : it->carImage);
}

QString RImageCarInfoListMgr::getCarFlashUrlById(const QString& carId) const
{
    const auto it = m_items.constFind(carId);
    if (it == m_items.cend() || it->carFlashName.isEmpty()) {
        return QString();
    }
    // The table stores the bare animation name, so "bus" becomes "app/flash/car/bus.zip".
    return RTableResource::imageUrl(QStringLiteral("app/flash/car/") + it->carFlashName + QStringLiteral(".zip"));
}
