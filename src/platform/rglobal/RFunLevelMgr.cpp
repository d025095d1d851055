/*
 * Answers questions about wealth levels from a table sorted by level number: names, picture paths
 * and animation names. The sorted map matters, because maxLevel takes the last key as the highest
 * level and getLevelNameByLevel builds on that to name levels beyond the table. Lookups use
 * value(), so an unknown level gives an empty record and adds nothing to the table.
 */
#include "RFunLevelMgr.h"

namespace {
const QString kSkinFolder = QStringLiteral("ui/");
}

RFunLevelMgr::RFunLevelMgr(QObject* parent)
    : QObject(parent)
    , RKeyedTable(EDataTable::FunLevel, &stFunLevelItem::level)
{ }

RFunLevelMgr* RFunLevelMgr::getInstance()
{
    static RFunLevelMgr* instance = new RFunLevelMgr();
    return instance;
}

bool RFunLevelMgr::loadFunLevelInfoListTable(const QString& path)
{
    return load(path);
}

bool RFunLevelMgr::readRow(const QJsonObject& row, stFunLevelItem& item) const
{
    item.level = toInt(row, "level");
    // Levels start at 1, so a missing or non-positive number marks a row that can't be used.
    if (item.level <= 0) {
        return false;
    }
    item.levelName = str(row, "levelName");
    item.tierName = str(row, "tierName");
    item.minPoint = toInt64(row, "minPoint");
    item.imageName = str(row, "imageName");
    item.numberImage = str(row, "numberImage");
    item.flashName = str(row, "flashName");
    item.enterFlashName = str(row, "enterFlashName");
    item.levelUpFlashName = str(row, "levelUpFlashName");
    return true;
}

int RFunLevelMgr::maxLevel() const
{
    // lastKey() must not be called on an empty map, hence the 0 for a table without rows.
    return m_items.isEmpty() ? 0 : m_items.lastKey();
}

stFunLevelItem RFunLevelMgr::getFunLevelItem(int level) const
{
    return m_items.value(level);
}

QString RFunLevelMgr::getFunLevelNameById(int level) const
{
    return m_items.value(level).levelName;
}

QString RFunLevelMgr::getLevelNameByLevel(int level, bool withIndex) const
{
    if (level <= 0 || m_items.isEmpty()) {
        return QString();
    }
    const int top = maxLevel();
    if (level <= top) {
        const stFunLevelItem item = m_items.value(level);
        return withIndex ? item.levelName : item.tierName;
    }
    // Above the table: keep counting inside the last tier.
    const QString tier = m_items.value(top).tierName;
    // Walks down from the top level while the tier name stays the same, stopping at another tier
    // or a gap in the numbers. If the last tier covers 168 to 170, tierStart ends at 168 and level
    // 172 gets 172 - 168 + 1 = 5, so the tier name is followed by "5".
    int tierStart = top;
    while (m_items.contains(tierStart - 1) && m_items.value(tierStart - 1).tierName == tier) {
        --tierStart;
    }
    return withIndex ? tier + QString::number(level - tierStart + 1) : tier;
}

QString RFunLevelMgr::getLocalFunLevelImagePathById(int level) const
{
    const stFunLevelItem item = m_items.value(level);
    if (item.imageName.isEmpty()) {
        return QString();
    }
    return QStringLiteral("%1/funlevel/%2").arg(kSkinFolder, item.imageName);
}

QString RFunLevelMgr::getLocalFunLevelNumberPathById(int level) const
{
    const stFunLevelItem item = m_items.value(level);
    if (item.numberImage.isEmpty()) {
        return QString();
    }
    return QStringLiteral("%1/funlevel/num/%2").arg(kSkinFolder, item.numberImage);
}

QString RFunLevelMgr::getFunLevelFlashUrlById(int level) const
{
    return m_items.value(level).flashName;
}
