#pragma once

#include "room/audience/NobleUserInfo.h"

#include <QAbstractListModel>
#include <QHash>
#include <QVector>

// The noble viewers of the current room in arrival order, one row per user.
class rNobleUserListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit rNobleUserListModel(QObject* parent = nullptr);
    ~rNobleUserListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's NobleUserInfo for the display role; invalid otherwise.
    QVariant data(const QModelIndex& index, int role) const override;

    // Appends the row; a user already listed keeps the earlier row.
    void addNobleUser(const NobleUserInfo& info);
    void clearUsers();

private:
    QVector<NobleUserInfo> m_rows;
    QHash<QString, NobleUserInfo> m_byUser;
};
