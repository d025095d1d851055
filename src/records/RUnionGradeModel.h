#pragma once

#include "records/RKeyedRowsModel.h"
#include "records/UnionGradeInfo.h"

// The grades of a union live's anchors, keyed by user id.
class RUnionGradeModel : public RKeyedRowsModel<UnionGradeInfo, RowsShow::Records>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    // Takes the rows (the caller is left with the old ones) and reports the
    // first row's figures.
    void setGrades(QVector<UnionGradeInfo>& rows, bool reset);
    void clearGrades();

signals:
    void sigUpdateUnionGrade(int grade, bool bReset, int receivedMoney, int requireMoney);
};
