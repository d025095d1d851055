#include "RNobilityListMgr.h"

class RNobleConsumeTable : public RDataTableBase
{
public:
    RNobleConsumeTable()
        : RDataTableBase(EDataTable::NobleConsume)
    { }
    QList<int> order;
    QHash<int, RNobleConsumeInfo> items;

protected:
    void clearRows() override
    {
        order.clear();
        items.clear();
    }
    int countRows() const override { return order.size(); }
    bool parseRows(const QJsonArray& rows) override
    {
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            RNobleConsumeInfo info;
            info.nobleId = toInt(row, "nobleId");
            if (info.nobleId <= 0 || items.contains(info.nobleId)) {
                continue;
            }
            info.nobleName = str(row, "nobleName");
            info.openPrice = str(row, "openPrice");
            info.openReturn = str(row, "openReturn");
            info.upgradeReturns = toStringList(row, "upgradeReturns");
            info.renewPrice = str(row, "renewPrice");
            info.renewReturn = str(row, "renewReturn");
            info.validMinutes = toInt(row, "validMinutes");
            order.append(info.nobleId);
            items.insert(info.nobleId, info);
        }
        return true;
    }
};

class RNobleConfigTable : public RDataTableBase
{
public:
    RNobleConfigTable()
        : RDataTableBase(EDataTable::NobleConfig)
    { }
    QHash<QString, stNobleConfig> items;

protected:
    void clearRows() override { items.clear(); }
    int countRows() const override { return items.size(); }
    bool parseRows(const QJsonArray& rows) override
    {
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            stNobleConfig info;
            info.nobleId = str(row, "nobleId");
            if (info.nobleId.isEmpty()) {
                continue;
            }
            info.nobleName = str(row, "nobleName");
            info.carId = str(row, "carId");
            info.frameId = str(row, "frameId");
            info.bubbleId = str(row, "bubbleId");
            info.medalId = str(row, "medalId");
            info.privilegeCount = toInt(row, "privilegeCount");
            items.insert(info.nobleId, info);
        }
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
    return m_consume->order;
}

RNobleConsumeInfo RNobilityListMgr::getNobleConsumeInfoById(int nobleId) const
{
    return m_consume->items.value(nobleId);
}

stNobleConfig RNobilityListMgr::getNobleConfigInfoById(const QString& nobleId) const
{
    return m_config->items.value(nobleId);
}

bool RNobilityListMgr::isExclusiveCar(const QString& carId) const
{
    if (carId.isEmpty()) {
        return false;
    }
    for (const stNobleConfig& config : qAsConst(m_config->items)) {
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
