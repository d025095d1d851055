#pragma once

#include <QAbstractItemModel>
#include <QString>

class rUserTreeItem;

// Users grouped under group ids (room ids) below a hidden root.
class rUserTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit rUserTreeModel(QObject* parent = nullptr);
    ~rUserTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addUser(const QString& groupId, const QString& userId);
    // An empty user id removes every user of the group; the group row stays.
    void removeUser(const QString& groupId, const QString& userId);
    void sortGroup(const QString& groupId);
    void clearAll();
    bool contains(const QString& groupId, const QString& userId) const;
    QModelIndex indexOf(const QString& groupId, const QString& userId) const;
    rUserTreeItem* rootItem() const { return m_root; }

private:
    rUserTreeItem* itemOf(const QModelIndex& index) const;
    QModelIndex groupIndex(const QString& groupId) const;

    rUserTreeItem* m_root = nullptr;
};
