// The four tiers of a potential user by the amount of the first spend (in
// hundredths of a yuan), and the tier line the potential-user rows show.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

struct PotentialUserTier
{
    QString textTemplate; // "%1" stands for the time of the first spend
    QString homeIcon; // icon of the home window's list
    QString roomIcon; // icon of the live room's list
    QColor gradientFrom; // row tint at the left edge
    QColor gradientTo; // row tint at the right edge
};

// The tier of an amount; null for 0 or less, which belongs to no tier.
const PotentialUserTier* potentialUserTier(int money);

// "hh: mm" for a spend on the same local day as now, else "yyyy-MM-dd, hh: mm".
QString potentialUserTimeText(qint64 rechargeTimeMs, const QDateTime& now);

// The tier line of a row; empty when the amount belongs to no tier.
QString potentialUserTierText(int money, qint64 rechargeTimeMs, const QDateTime& now);
