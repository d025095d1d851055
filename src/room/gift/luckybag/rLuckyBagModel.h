// The gifts lucky bags can yield, one row per gift for every bag asked for so
// far; each row carries its bag id, so a view shows one bag by filtering on it.
#pragma once

#include "room/gift/rGiftManager.h"

#include <QMap>
#include <QSet>
#include <QStandardItemModel>

Q_DECLARE_METATYPE(GiftBaseInfo)

// One bag's answer.
struct LuckyBagInfo
{
    QString name; // not filled here
    QString bagId;
    qint32 kind = 0; // not filled here
    QVector<GiftBaseInfo> gifts; // reply order
};

class rLuckyBagModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum Roles {
        GiftRole = Qt::UserRole + 1, // GiftBaseInfo
        BagIdRole = Qt::UserRole + 2, // QString
    };

    explicit rLuckyBagModel(QObject* parent = nullptr);

    // Asks the server for the bag's gifts unless they are stored or asked for.
    void updateLuckyBag(const QString& luckyBagId);
    // One row: the gift and its bag.
    static QStandardItem* makeGiftItem(const QString& bagId, const GiftBaseInfo& gift);

signals:
    void sigLuckyBagUpdate(QString id);

private slots:
    void sltLuckyBagUpdate(QString id);

private:
    QMap<QString, LuckyBagInfo> m_bagInfos;
    QSet<QString> m_pending; // asked, not answered yet
};
