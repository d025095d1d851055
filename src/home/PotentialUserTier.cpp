/*
 * Maps an amount to one of four fixed tiers and builds the text line for it by putting the time
 * into the tier's template. The pointers handed out lead into a static table, so callers must not
 * delete them.
 */
#include "home/PotentialUserTier.h"

namespace {

// The order counts: potentialUserTier() picks entries by index, from the smallest amounts to the
// largest. The alpha of 8 out of 255 keeps the tints faint.
const PotentialUserTier kTiers[] = {
    { QStringLiteral("在%1进行了消费,是个可爱萌新"), QStringLiteral(":/mainpanel/mainpanel/ic_ka.png"),
        QStringLiteral(":/PotentialUser/ic_ka.png"), QColor(86, 222, 246, 8), QColor(69, 217, 191, 8) },
    { QStringLiteral("在%1进行了消费,是个帅气萌新"), QStringLiteral(":/mainpanel/mainpanel/ic_sq.png"),
        QStringLiteral(":/PotentialUser/ic_sq.png"), QColor(86, 153, 246, 8), QColor(69, 115, 217, 8) },
    { QStringLiteral("在%1进行了消费,是个有钱萌新"), QStringLiteral(":/mainpanel/mainpanel/ic_yq.png"),
        QStringLiteral(":/PotentialUser/ic_yq.png"), QColor(177, 42, 245, 8), QColor(246, 52, 221, 8) },
    { QStringLiteral("在%1进行了消费,是个土豪萌新"), QStringLiteral(":/mainpanel/mainpanel/ic_th.png"),
        QStringLiteral(":/PotentialUser/ic_th.png"), QColor(255, 71, 143, 8), QColor(255, 152, 95, 8) },
};

} // namespace

const PotentialUserTier* potentialUserTier(int money)
{
    if (money <= 0) {
        return nullptr;
    }
    // Upper bounds are inclusive: 10000 gives the first tier, 10001 the second and 100001 the
    // last.
    if (money <= 10000) {
        return &kTiers[0];
    }
    if (money <= 50000) {
        return &kTiers[1];
    }
    if (money <= 100000) {
        return &kTiers[2];
    }
    return &kTiers[3];
}

QString potentialUserTimeText(qint64 rechargeTimeMs, const QDateTime& now)
{
    const QDateTime spent = QDateTime::fromMSecsSinceEpoch(rechargeTimeMs).toLocalTime();
    const QString day = QStringLiteral("yyyy-MM-dd");
    // Calendar days are compared, not elapsed time: a spend at 23:59 seen at 00:01 already shows
    // its date.
    if (spent.toString(day) == now.toLocalTime().toString(day)) {
        return spent.toString(QStringLiteral("hh: mm"));
    }
    return spent.toString(QStringLiteral("yyyy-MM-dd, hh: mm"));
}

QString potentialUserTierText(int money, qint64 rechargeTimeMs, const QDateTime& now)
{
    const PotentialUserTier* tier = potentialUserTier(money);
    return tier ? tier->textTemplate.arg(potentialUserTimeText(rechargeTimeMs, now), 0, QLatin1Char(' ')) : QString();
}
