#pragma once

#include "RKeyedTable.h"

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

class RUserStampMgr : public QObject, public RKeyedTable<QString, RUserStampInfo>
{
    Q_OBJECT
public:
    static RUserStampMgr* getInstance();

    bool loadUserStampTable(const QString& path);
    RUserStampInfo getStampInfoById(const QString& stampId) const; // empty record when absent
    QString getStampNameById(const QString& stampId) const;
    QList<QString> getStampIds() const; // table order

protected:
    bool readRow(const QJsonObject& row, RUserStampInfo& info) const override;

private:
    explicit RUserStampMgr(QObject* parent = nullptr);
};
