/*
 * Replaces or clears the grade rows, then signals the figures of the first row, or zeros when
 * there is none.
 */
#include "records/RUnionGradeModel.h"

void RUnionGradeModel::setGrades(QVector<UnionGradeInfo>& rows, bool reset)
{
    QVector<UnionGradeInfo> old = this->rows();
    resetKeyed(rows, [](const UnionGradeInfo& row) { return row.userId; });
    // The caller's vector now holds the previous rows, so the new ones must be read through
    // this->rows().
    rows.swap(old);
    if (this->rows().isEmpty()) {
        emit sigUpdateUnionGrade(0, true, 0, 0);
        return;
    }
    const UnionGradeInfo& first = this->rows().first();
    emit sigUpdateUnionGrade(first.level, reset, first.receivedMoney, first.requireMoney);
}

void RUnionGradeModel::clearGrades()
{
    clearKeyed();
    emit sigUpdateUnionGrade(0, true, 0, 0);
}
