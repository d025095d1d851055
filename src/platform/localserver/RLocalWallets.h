// The wallets of the embedded server's users: diamonds and 琥晶, starting from
// the world's "service.json" and changed by gifts, exchanges and paid
// recharge orders; and the guard memberships they buy. What changed is kept
// across restarts as the section "wallets" of the server's RLocalAccountState.
// One per server (a child of it); safe to use from any thread.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

class RLocalAccountState;
class RLocalServer;

class RLocalWallets : public QObject
{
    Q_OBJECT

public:
    // The server's wallets, made (from its world) on first use.
    static RLocalWallets* of(RLocalServer& server);

    // Forgets every change: the wallets are the world's again.
    void reset(const QJsonObject& worldWallets);

    qint64 diamonds(const QString& userId) const;
    double beans(const QString& userId) const;
    // The world's wallet record of the user with the current amounts.
    QJsonObject wallet(const QString& userId) const;

    // Takes the amount off; false (nothing changed) when it does not reach or is negative.
    bool spendDiamonds(const QString& userId, qint64 amount);
    // Tells the user's clients the diamond balance as it is now
    // ("UserResult.UpdateAttributes", attribute 108), as the server does
    // after everything the user paid for.
    void pushDiamonds(RLocalServer& server, const QString& userId) const;
    bool spendBeans(const QString& userId, double amount);
    void addDiamonds(const QString& userId, qint64 amount);
    void addBeans(const QString& userId, double amount);

    // The attributes of a "UserResult.UpdateAttributes" push that carry the
    // wallet: diamonds, and 琥晶 in hundredths.
    static constexpr int kDiamondAttribute = 108;
    static constexpr int kBeanAttribute = 103;
    // Pushes the user's balances as they are now to her clients.
    void pushBalance(RLocalServer& server, const QString& userId) const;

    // When the user's guard membership of the anchor, bought while the server
    // runs, ends (ms since the epoch); 0 when none was bought.
    qint64 guardExpiry(const QString& userId, const QString& anchorId) const;
    // Adds the days to the membership, from its end or from now when it has
    // ended (before any purchase its end is worldEnd); returns the new end.
    qint64 extendGuard(const QString& userId, const QString& anchorId, qint64 worldEnd, int days, qint64 now);

private:
    explicit RLocalWallets(QObject* parent);
    void loadLocked(const QString& userId) const;
    // What changed from the world, as the kept state holds it.
    QJsonObject keptSection() const;
    // Takes back a kept section; entries that are not plain amounts are left out.
    void restore(const QJsonObject& section);
    void changed();

    mutable QMutex m_lock;
    QJsonObject m_world;
    mutable QHash<QString, qint64> m_diamonds;
    mutable QHash<QString, double> m_beans;
    QHash<QPair<QString, QString>, qint64> m_guards; // (user, anchor) -> end
    RLocalAccountState* m_state = nullptr;
};
