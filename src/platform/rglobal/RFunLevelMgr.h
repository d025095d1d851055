#pragma once

#include "RKeyedTable.h"

#include <QMap>
#include <QObject>

// One wealth level (table "FunLevel"); levels run from 1 to 170.
struct stFunLevelItem
{
    int level = 0;
    QString levelName; // the level's name ("男爵3")
    QString tierName; // the tier's name ("男爵")
    qint64 minPoint = 0; // wealth points from which the level holds
    QString imageName; // level picture in the skin folder
    QString numberImage; // number picture in the skin folder
    QString flashName; // badge animation; empty when none
    QString enterFlashName; // entry-banner animation; empty when none
    QString levelUpFlashName; // level-up animation; empty when none
};

class RFunLevelMgr : public QObject, public RKeyedTable<int, stFunLevelItem, QMap<int, stFunLevelItem>>
{
    Q_OBJECT
public:
    static RFunLevelMgr* getInstance();

    bool loadFunLevelInfoListTable(const QString& path);

    // The item of a level; an empty item for a level that is not in the table.
    stFunLevelItem getFunLevelItem(int level) const;
    QString getFunLevelNameById(int level) const;
    // Badge text of a level: the level's name (withIndex) or its tier's name. A level
    // above the table's last level continues counting inside the last tier.
    QString getLevelNameByLevel(int level, bool withIndex) const;
    // Local pictures, under the skin folder "ui/".
    QString getLocalFunLevelImagePathById(int level) const;
    QString getLocalFunLevelNumberPathById(int level) const;
    // Name of the level's badge animation; empty when the level has none.
    QString getFunLevelFlashUrlById(int level) const;
    int maxLevel() const;

protected:
    bool readRow(const QJsonObject& row, stFunLevelItem& item) const override;

private:
    explicit RFunLevelMgr(QObject* parent = nullptr);
};
