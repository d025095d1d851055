// The lucky-bag and gift detail popups of one gift panel: which popup handles
// a gift, opening one at a time, and refreshing, resetting or closing them all.
// The popups belong to the panel; the manager never deletes them.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class rLuckyBagBase;

class rLuckyBagMgr : public QObject
{
    Q_OBJECT
public:
    explicit rLuckyBagMgr(QObject* parent = nullptr);
    ~rLuckyBagMgr() override;

    // Registers a popup once (null ignored).
    void addLuckyBag(rLuckyBagBase* bag);
    void closeAll();
    // Closes every popup that does not handle the gift.
    void closeOthers(const QString& giftId);
    // The first registered popup that is the application's active window.
    rLuckyBagBase* activeLuckyBag() const;
    QList<rLuckyBagBase*> luckyBags() const { return m_luckyBags; }
    rLuckyBagBase* findLuckyBag(const QString& giftId);
    bool hasGift(const QString& giftId);
    // Opens the gift's popup, closing the one opened before when it is
    // another; null when no popup handles the gift.
    rLuckyBagBase* luckyBagForGift(const QString& giftId);
    void refreshAll();
    void resetAll();

signals:
    void sigWindowDeactive(rLuckyBagBase* bag);

private:
    rLuckyBagBase* lookup(const QString& giftId);

    QList<rLuckyBagBase*> m_luckyBags;
    QMap<QString, rLuckyBagBase*> m_giftCache; // positive answers only
    QPointer<rLuckyBagBase> m_currentBag;
};
