#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVector>

#include <functional>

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
    // The model holds the user; a null model holds nobody.
    static bool holds(const rUserListModel* model, const QString& userId) { return model && model->contains(userId); }
    // The ids in row order. Owners reorder them through sortUsers.
    QVector<QString>& userList() { return m_userIds; }
    // Reorders the ids with sort (which must keep the same ids) as one layout
    // change: attached views keep their selection and current row, and every
    // persistent index follows its user. Nothing is announced when the order
    // stays as it was.
    void sortUsers(const std::function<void(QVector<QString>&)>& sort);

signals:
    void sigUserListChanged();

private:
    QVector<QString> m_userIds;
};
