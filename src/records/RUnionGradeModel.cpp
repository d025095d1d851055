#include "records/RUnionGradeModel.h"

int RUnionGradeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RUnionGradeModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RUnionGradeModel::setGrades(QVector<UnionGradeInfo>& rows, bool reset)
{
    resetWith([&] { m_rows.swap(rows); });
    if (m_rows.isEmpty()) {
        emit sigUpdateUnionGrade(0, true, 0, 0);
        return;
    }
    const UnionGradeInfo& first = m_rows.first();
    emit sigUpdateUnionGrade(first.level, reset, first.receivedMoney, first.requireMoney);
}

void RUnionGradeModel::clearGrades()
{
    resetWith([this] { m_rows.clear(); });
    emit sigUpdateUnionGrade(0, true, 0, 0);
}
