#pragma once

#include "records/SearchUserInfo.h"
#include "service/users/RLiveListModel.h"

#include <QHash>
#include <QVector>

// The visible rows are the records' keys; delegates fetch the record by key.
class RSearchUserInfoModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RSearchUserInfoModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Ignores an empty id and an id already listed.
    void addSearchUser(const SearchUserInfo& info);
    SearchUserInfo searchUserById(const QString& userId) const { return m_index.value(userId); }
    void clearSearch();

private:
    QHash<QString, SearchUserInfo> m_index;
    QVector<QString> m_keys;
};
