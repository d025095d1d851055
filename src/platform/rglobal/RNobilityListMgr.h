#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// One noble level's prices (table "NobleConsume"). Prices in yuan, rebates in diamonds.
struct RNobleConsumeInfo
{
    int nobleId = 0;
    QString nobleName;
    QString openPrice;
    QString openReturn;
    QStringList upgradeReturns; // one entry per position of getListNobleId()
    QString renewPrice;
    QString renewReturn;
    int validMinutes = 0;
};

// One noble level's attributes (table "NobleConfig").
struct stNobleConfig
{
    QString nobleId;
    QString nobleName;
    QString carId; // the level's exclusive entry car
    QString frameId; // the level's avatar frame
    QString bubbleId; // the level's chat bubble
    QString medalId;
    int privilegeCount = 0;
};

class RNobleConsumeTable;
class RNobleConfigTable;

// The two noble tables.
class RNobilityListMgr : public QObject
{
    Q_OBJECT
public:
    static RNobilityListMgr* getInstance();

    bool loadNobleConsumeInfoListTable(const QString& path);
    bool loadNobleConfigInfoListTable(const QString& path);

    QList<int> getListNobleId() const; // table order of "NobleConsume"
    RNobleConsumeInfo getNobleConsumeInfoById(int nobleId) const; // empty record when absent
    stNobleConfig getNobleConfigInfoById(const QString& nobleId) const;
    // True when the car is some noble level's exclusive car.
    bool isExclusiveCar(const QString& carId) const;

    RDataTableBase* consumeTable() const;
    RDataTableBase* configTable() const;

private:
    explicit RNobilityListMgr(QObject* parent = nullptr);
    ~RNobilityListMgr() override;

    RNobleConsumeTable* m_consume;
    RNobleConfigTable* m_config;
};
