#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One entry car (table "ImageCar").
struct RImageCarInfo
{
    QString carId;
    QString carName;
    QString carImage; // still picture on the image server
    QString dynamicFlag; // "1": an animated car
    QString carDate; // ISO 8601 date of the car's animation version
    QString carFlashName; // animation name
    QString interactFlashName; // animation of the interactive car; empty when none
    int carNum = 0;
    QString version;
};

class RImageCarInfoListMgr : public QObject, public RKeyedTable<QString, RImageCarInfo>
{
    Q_OBJECT
public:
    static RImageCarInfoListMgr* getInstance();

    bool loadImageCarInfoListTable(const QString& path);

    RImageCarInfo getInfoById(const QString& carId) const; // empty record when absent
    QHash<QString, RImageCarInfo> getImageCarMap() const;
    QString getCarUrlById(const QString& carId) const; // still picture
    QString getCarPathById(const QString& carId) const; // "res/car/<id>_<version>.png"
    QString getCarFlashUrlById(const QString& carId) const; // animation package

protected:
    bool readRow(const QJsonObject& row, RImageCarInfo& info) const override;

private:
    explicit RImageCarInfoListMgr(QObject* parent = nullptr);
};
