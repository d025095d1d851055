#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

// One node of the user tree: a group (room id) or a user under its group. The
// item owns its children.
class rUserTreeItem : public QObject
{
    Q_OBJECT

public:
    rUserTreeItem(const QString& id, rUserTreeItem* parentItem);
    ~rUserTreeItem() override;

    QString id() const { return m_id; }
    rUserTreeItem* parentItem() const { return m_parentItem; }
    int childCount() const { return m_childIds.size(); }
    QVector<QString> childIds() const { return m_childIds; }
    bool hasChild(const QString& id) const { return m_childIds.contains(id); }
    int indexOfChild(const QString& id) const { return m_childIds.indexOf(id); }
    rUserTreeItem* childAt(int row) const;
    rUserTreeItem* findChild(const QString& id) const;
    bool addChild(const QString& id);
    bool removeChild(const QString& id);
    void clearChildren();
    // Orders the children with the online ordering of this group's room.
    void sortChildren();

private:
    QString m_id;
    QVector<QString> m_childIds;
    QMap<QString, rUserTreeItem*> m_children;
    rUserTreeItem* m_parentItem = nullptr;
};
