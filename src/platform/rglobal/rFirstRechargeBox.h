#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One first-recharge treasure box (table "FirstRechargeBox").
struct rFirstRechargeBoxInfo
{
    QString boxId;
    QString title;
    int targetCount = 0;
    QString taskDesc; // task description; each "##" takes the next highlight value
    QString highlightValues; // comma-separated
    QString rewardImages; // comma-separated picture names, one per reward
    QString rewardTexts; // comma-separated texts, one per reward
    QString lineBreaks; // comma-separated line-break positions, one per reward
};

class rFirstRechargeBox : public QObject, public RKeyedTable<QString, rFirstRechargeBoxInfo>
{
    Q_OBJECT
public:
    static rFirstRechargeBox* getInstance();

    bool loadListTable(const QString& path);
    rFirstRechargeBoxInfo getInfoById(const QString& boxId) const; // empty record when absent

protected:
    bool readRow(const QJsonObject& row, rFirstRechargeBoxInfo& info) const override;

private:
    explicit rFirstRechargeBox(QObject* parent = nullptr);
};
