#pragma once

#include "RDataTableBase.h"

#include <QHash>
#include <QObject>

// One user stamp (table "UserStamp"): the name first, the price third.
struct RUserStampInfo
{
    QString stampName;
    QString stampId;
    int price = 0; // diamonds
    QString imageName;
    int giftLabel = 0; // label id of the gift-label table, 0 for none
};

class RUserStampMgr : public QObject, public RDataTableBase
{
    Q_OBJECT
public:
    static RUserStampMgr* getInstance();

    bool loadUserStampTable(const QString& path);
    RUserStampInfo getStampInfoById(const QString& stampId) const; // empty record when absent
    QString getStampNameById(const QString& stampId) const;
    QList<QString> getStampIds() const; // table order

protected:
    void clearRows() override
    {
        m_items.clear();
        m_order.clear();
    }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_items.size(); }

private:
    explicit RUserStampMgr(QObject* parent = nullptr);
    QHash<QString, RUserStampInfo> m_items;
    QList<QString> m_order;
};
