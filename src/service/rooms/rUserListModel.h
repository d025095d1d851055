#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVector>

// A flat list of user ids; the row is the position in the list.
class rUserListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit rUserListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addUser(const QString& userId);
    void removeUser(const QString& userId);
    void clearUsers();
    QModelIndex indexOfUser(const QString& userId) const;
    bool contains(const QString& userId) const { return m_userIds.contains(userId); }
    // Owners sort the list in place through this reference.
    QVector<QString>& userList() { return m_userIds; }

signals:
    void sigUserListChanged();

private:
    QVector<QString> m_userIds;
};
