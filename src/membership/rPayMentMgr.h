// The recharge packages the server offers, one list per pay type (1 琥晶,
// 2 diamonds), fetched after login and read by the recharge centre.
#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QtPromise>

// One recharge package; members keep their defaults when the reply lacks the field.
struct RechargeItemInfo
{
    QString id;
    QString productId;
    double blackBean = 0.0; // the currency the package gives (pay type 1)
    double addBlackBean = 0.0; // bonus amount
    int price = 0; // yuan
    QString showTips; // text of a pay type 2 package
};

// The packages of one pay type. A stored list is never changed; a refresh replaces it.
struct RechargeListInfo
{
    double exchangeDiamond = 0.0; // diamonds per unit of price when paying with 琥晶
    QVector<QSharedPointer<RechargeItemInfo>> list; // reply order, ids not empty
    QMap<QString, QSharedPointer<RechargeItemInfo>> itemMap;
};

// The recharge centre's names for the same records.
using stPaymentInfo = RechargeItemInfo;
using stPaymentList = RechargeListInfo;

class rPayMentMgr : public QObject
{
    Q_OBJECT

public:
    static rPayMentMgr* getInstance();

    // Drops every stored list and fetches the lists of pay types 1 and 2.
    // Resolves when both replies are handled; rejects with the first failure
    // (an RRPromiseError or a QString).
    QtPromise::QPromise<void> requestPaymentData();
    // The stored list of the pay type; null when there is none. Sends nothing.
    QSharedPointer<RechargeListInfo> getPaymentData(int type) const;

signals:
    // Emitted by every requestPaymentData once both requests are sent (the map is empty then).
    void sigPayMentUpdate();

private:
    explicit rPayMentMgr(QObject* parent = nullptr);

    QtPromise::QPromise<void> requestPaymentDataByType(int type);

    QMap<int, QSharedPointer<RechargeListInfo>> m_payMentMap;
};
