#include "RNobilityListMgr.h"

class RNobleConsumeTable : public RKeyedTable<int, RNobleConsumeInfo>
{
public:
    RNobleConsumeTable()
        : RKeyedTable(EDataTable::NobleConsume, &RNobleConsumeInfo::nobleId, FirstRowCounts)
    { }

protected:
    bool readRow(const QJsonObject& row, RNobleConsumeInfo& info) const override
    {
        info.nobleId = toInt(row, "nobleId");
        if (info.nobleId <= 0) {
            return false;
        }
        info.nobleName = str(row, "nobleName");
        info.openPrice = str(row, "openPrice");
        info.openReturn = str(row, "openReturn");
        info.upgradeReturns = toStringList(row, "upgradeReturns");
        info.renewPrice = str(row, "renewPrice");
        info.renewReturn = str(row, "renewReturn");
        info.validMinutes = toInt(row, "validMinutes");
        return true;
    }
};

class RNobleConfigTable : public RKeyedTable<QString, stNobleConfig>
{
public:
    RNobleConfigTable()
        : RKeyedTable(EDataTable::NobleConfig, &stNobleConfig::nobleId)
    { }

protected:
    bool readRow(const QJsonObject& row, stNobleConfig& info) const override
    {
        info.nobleId = str(row, "nobleId");
        if (info.nobleId.isEmpty()) {
            return false;
        }
        info.nobleName = str(row, "nobleName");
        info.carId = str(row, "carId");
        info.frameId = str(row, "frameId");
        info.bubbleId = str(row, "bubbleId");
        info.medalId = str(row, "medalId");
        info.privilegeCount = toInt(row, "privilegeCount");
        return true;
    }
};

RNobilityListMgr::RNobilityListMgr(QObject* parent)
    : QObject(parent)
    , m_consume(new RNobleConsumeTable)
    , m_config(new RNobleConfigTable)
{ }

RNobilityListMgr::~RNobilityListMgr()
{
    delete m_consume;
    delete m_config;
}

RNobilityListMgr* RNobilityListMgr::getInstance()
{
    static RNobilityListMgr* instance = new RNobilityListMgr();
    return instance;
}

bool RNobilityListMgr::loadNobleConsumeInfoListTable(const QString& path)
{
    return m_consume->load(path);
}

bool RNobilityListMgr::loadNobleConfigInfoListTable(const QString& path)
{
    return m_config->load(path);
}

QList<int> RNobilityListMgr::getListNobleId() const
{
    return m_consume->keys();
}

RNobleConsumeInfo RNobilityListMgr::getNobleConsumeInfoById(int nobleId) const
{
    return m_consume->records().value(nobleId);
}

stNobleConfig RNobilityListMgr::getNobleConfigInfoById(const QString& nobleId) const
{
    return m_config->records().value(nobleId);
}

bool RNobilityListMgr::isExclusiveCar(const QString& carId) const
{
    if (carId.isEmpty()) {
        return false;
    }
    for (const stNobleConfig& config : m_config->records()) {
        if (config.carId == carId) {
            return true;
        }
    }
    return false;
}

RDataTableBase* RNobilityListMgr::consumeTable() const
{
    return m_consume;
}

RDataTableBase* RNobilityListMgr::configTable() const
{
    return m_config;
}
