/*
 * Holds the first-recharge boxes in an inherited keyed table, filled through readRow and read by
 * box id from one shared instance.
 */
#include "rFirstRechargeBox.h"

rFirstRechargeBox::rFirstRechargeBox(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::FirstRechargeBox, &rFirstRechargeBoxInfo::boxId)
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

bool rFirstRechargeBox::readRow(const QJsonObject& row, rFirstRechargeBoxInfo& info) const
{
    info.boxId = str(row, "boxId");
    if (info.boxId.isEmpty()) {
        return false;
    }
    info.title = str(row, "title");
    info.targetCount = toInt(row, "targetCount");
    info.taskDesc = str(row, "taskDesc");
    // The comma-separated lists are kept unsplit and their lengths are not compared here, so a
    // reader that pairs rewards by position must cope with lists of unequal length.
    info.highlightValues = str(row, "highlightValues");
    info.rewardImages = str(row, "rewardImages");
    info.rewardTexts = str(row, "rewardTexts");
    info.lineBreaks = str(row, "lineBreaks");
    return true;
}

rFirstRechargeBoxInfo rFirstRechargeBox::getInfoById(const QString& boxId) const
{
    return m_items.value(boxId);
}
