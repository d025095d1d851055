/*
 * Plain record of an anchor's fight levels, scores, ranks and counts; the numbers start at 0, so
 * unset and zero look the same.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The anchor's PK statistics.
struct PKLevelInfo
{
    QString anchorId;
    qint32 fightMonthLevel = 0;
    qint32 lastFightRank = 0;
    qint32 dayCount = 0;
    qint32 monthCount = 0;
    qint32 anchorStreakCount = 0;
    qint32 fightWeekScore = 0;
    qint32 fightWeekRank = 0;
    qint32 fightMonthScore = 0;
    qint32 fightMonthRank = 0;
    qint32 monthWinCount = 0;
};

Q_DECLARE_METATYPE(PKLevelInfo)
