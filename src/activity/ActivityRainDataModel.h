#pragma once

#include "activity/ActivityRainRankInfo.h"
#include "records/RKeyedRowsModel.h"

// The winners of an activity rain, keyed by user id.
class ActivityRainDataModel : public RKeyedRowsModel<ActivityRainRankInfo>
{
    Q_OBJECT

public:
    explicit ActivityRainDataModel(QObject* parent = nullptr)
        : RKeyedRowsModel(parent)
    { }

    void addItem(const ActivityRainRankInfo& row) { appendKeyed(row.userId, row); }
    void clear() { clearKeyed(); }
    // The stored row, or one of empty texts.
    ActivityRainRankInfo getItem(const QString& userId) const { return rowFor(userId); }
    bool contains(const QString& userId) const { return hasKey(userId); }
};
