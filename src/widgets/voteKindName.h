// The kind text of a room vote: subject type 1 (theme) or 2 (anchor) with its
// voting type; an empty text for any other pair.
#pragma once

#include <QMap>
#include <QPair>
#include <QString>

inline QString voteKindName(int subjectType, int votingType)
{
    static const QMap<QPair<int, int>, QString> names {
        { { 1, 1 }, QStringLiteral("主题单选") },
        { { 1, 2 }, QStringLiteral("主题多选") },
        { { 1, 3 }, QStringLiteral("主题礼物") },
        { { 2, 3 }, QStringLiteral("主播单礼") },
        { { 2, 4 }, QStringLiteral("主播多礼") },
        { { 2, 5 }, QStringLiteral("主播钻石") },
    };
    return names.value(qMakePair(subjectType, votingType));
}
