#pragma once

#include "records/UnionGradeInfo.h"
#include "service/users/RLiveListModel.h"
#include <QVector>

class RUnionGradeModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RUnionGradeModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Takes the rows (the caller is left with the old ones) and reports the
    // first row's figures.
    void setGrades(QVector<UnionGradeInfo>& rows, bool reset);
    void clearGrades();

signals:
    void sigUpdateUnionGrade(int grade, bool bReset, int receivedMoney, int requireMoney);

private:
    QVector<UnionGradeInfo> m_rows;
};
