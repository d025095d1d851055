#pragma once

#include "records/RKeyedRowsModel.h"
#include "records/RainResultInfo.h"

// The winners of a red-envelope rain, keyed by user id.
class RedEnvelopeRainDataModel : public RKeyedRowsModel<RainResultInfo>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    void addRow(const RainResultInfo& info) { appendKeyed(info.userId, info); }
    RainResultInfo rowById(const QString& userId) const { return rowFor(userId); }
    void clearRows() { clearKeyed(); }
};
