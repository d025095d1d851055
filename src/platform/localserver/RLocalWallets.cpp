#include "localserver/RLocalWallets.h"

#include "localserver/RLocalServer.h"

#include <QJsonDocument>

RLocalWallets::RLocalWallets(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("RLocalWallets"));
}

RLocalWallets* RLocalWallets::of(RLocalServer& server)
{
    auto* wallets = server.findChild<RLocalWallets*>(QStringLiteral("RLocalWallets"), Qt::FindDirectChildrenOnly);
    if (!wallets) {
        wallets = new RLocalWallets(&server);
        bool readable = false;
        const QByteArray bytes = server.world().readFile(QStringLiteral("service.json"), &readable);
        wallets->reset(readable ? QJsonDocument::fromJson(bytes).object().value(QStringLiteral("wallets")).toObject()
                                : QJsonObject());
    }
    return wallets;
}

void RLocalWallets::reset(const QJsonObject& worldWallets)
{
    QMutexLocker locker(&m_lock);
    m_world = worldWallets;
    m_diamonds.clear();
    m_beans.clear();
    m_guards.clear();
}

void RLocalWallets::loadLocked(const QString& userId) const
{
    if (m_diamonds.contains(userId)) {
        return;
    }
    const QJsonObject wallet = m_world.value(userId).toObject();
    m_diamonds.insert(userId, qint64(wallet.value(QStringLiteral("diamond")).toDouble()));
    m_beans.insert(userId, wallet.value(QStringLiteral("blackBean")).toDouble());
}

qint64 RLocalWallets::diamonds(const QString& userId) const
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    return m_diamonds.value(userId);
}

double RLocalWallets::beans(const QString& userId) const
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    return m_beans.value(userId);
}

QJsonObject RLocalWallets::wallet(const QString& userId) const
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    QJsonObject wallet = m_world.value(userId).toObject();
    wallet.insert(QStringLiteral("diamond"), double(m_diamonds.value(userId)));
    wallet.insert(QStringLiteral("blackBean"), m_beans.value(userId));
    return wallet;
}

bool RLocalWallets::spendDiamonds(const QString& userId, qint64 amount)
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    if (amount < 0 || m_diamonds.value(userId) < amount) {
        return false;
    }
    m_diamonds[userId] -= amount;
    return true;
}

bool RLocalWallets::spendBeans(const QString& userId, double amount)
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    if (amount < 0 || m_beans.value(userId) < amount) {
        return false;
    }
    m_beans[userId] -= amount;
    return true;
}

void RLocalWallets::addDiamonds(const QString& userId, qint64 amount)
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    m_diamonds[userId] += amount;
}

void RLocalWallets::addBeans(const QString& userId, double amount)
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    m_beans[userId] += amount;
}

qint64 RLocalWallets::guardExpiry(const QString& userId, const QString& anchorId) const
{
    QMutexLocker locker(&m_lock);
    return m_guards.value(qMakePair(userId, anchorId));
}

qint64 RLocalWallets::extendGuard(const QString& userId, const QString& anchorId, qint64 worldEnd, int days, qint64 now)
{
    QMutexLocker locker(&m_lock);
    const auto key = qMakePair(userId, anchorId);
    const qint64 end = m_guards.value(key, worldEnd);
    const qint64 extended = qMax(end, now) + qint64(days) * 24 * 3600 * 1000;
    m_guards.insert(key, extended);
    return extended;
}
