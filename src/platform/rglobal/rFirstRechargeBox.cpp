#include "rFirstRechargeBox.h"

rFirstRechargeBox::rFirstRechargeBox(QObject* parent)
    : QObject(parent)
    , RDataTableBase(EDataTable::FirstRechargeBox)
{ }

rFirstRechargeBox* rFirstRechargeBox::getInstance()
{
    static rFirstRechargeBox* instance = new rFirstRechargeBox();
    return instance;
}

bool rFirstRechargeBox::loadListTable(const QString& path)
{
    return load(path);
}

bool rFirstRechargeBox::parseRows(const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        rFirstRechargeBoxInfo info;
        info.boxId = str(row, "boxId");
        if (info.boxId.isEmpty()) {
            continue;
        }
        info.title = str(row, "title");
        info.targetCount = toInt(row, "targetCount");
        info.taskDesc = str(row, "taskDesc");
        info.highlightValues = str(row, "highlightValues");
        info.rewardImages = str(row, "rewardImages");
        info.rewardTexts = str(row, "rewardTexts");
        info.lineBreaks = str(row, "lineBreaks");
        m_items.insert(info.boxId, info);
    }
    return true;
}

rFirstRechargeBoxInfo rFirstRechargeBox::getInfoById(const QString& boxId) const
{
    return m_items.value(boxId);
}
