/*
 * Keeps diamonds, beans and guard end times in memory on top of the world's wallet records. A
 * user's amounts are copied from the world on first use, and every later read or change works on
 * the copy under m_lock. A change releases the lock and then tells the account state, which gets
 * the wallets' section through the callback registered in of(). At creation the order is world
 * first, kept section on top, and only then the link to the account state. The push methods send
 * current balances to a user's clients and change nothing.
 */
#include "localserver/RLocalWallets.h"

#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalServer.h"

#include "rnetwork/RProtoBufMessage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kWalletsSection = QStringLiteral("wallets");
// The user attribute that carries the diamond balance.
constexpr int kDiamondAttribute = 108;

} // namespace

RLocalWallets::RLocalWallets(QObject* parent)
    : QObject(parent)
{
    // of() finds the wallets by this name among the server's direct children, so both strings must
    // stay the same; otherwise each call would create new wallets.
    setObjectName(QStringLiteral("RLocalWallets"));
}

RLocalWallets* RLocalWallets::of(RLocalServer& server)
{
    // The server's worker and a test's thread may ask at the same time.
    static QMutex creation;
    // Held until the wallets are filled. The object is a child of the server as soon as it is
    // constructed, so without the lock a second caller could find it before its kept amounts are
    // restored.
    QMutexLocker locker(&creation);
    auto* wallets = server.findChild<RLocalWallets*>(QStringLiteral("RLocalWallets"), Qt::FindDirectChildrenOnly);
    if (!wallets) {
        wallets = new RLocalWallets(&server);
        bool readable = false;
        const QByteArray bytes = server.world().readFile(QStringLiteral("service.json"), &readable);
        // An unreadable file gives an empty world, in which every user starts with zero.
        wallets->reset(readable ? QJsonDocument::fromJson(bytes).object().value(QStringLiteral("wallets")).toObject()
                                : QJsonObject());
        RLocalAccountState* state = RLocalAccountState::of(server);
        // Must follow reset(), which clears the maps and would wipe the restored amounts.
        wallets->restore(state->restored(kWalletsSection).toObject());
        state->keep(kWalletsSection, [wallets] { return wallets->keptSection(); });
        // Set last, so the changed() call inside reset() above does nothing while the wallets are
        // still being built.
        wallets->m_state = state;
    }
    return wallets;
}

// Walks m_diamonds alone, which is enough for beans too because loadLocked() fills both maps for a
// user. Only amounts that differ from the world are written, so a user whose amounts did not
// change follows the world's file at the next start.
QJsonObject RLocalWallets::keptSection() const
{
    QMutexLocker locker(&m_lock);
    QJsonObject diamonds;
    QJsonObject beans;
    for (auto it = m_diamonds.constBegin(); it != m_diamonds.constEnd(); ++it) {
        const QJsonObject world = m_world.value(it.key()).toObject();
        // The world's amount is cut to a whole number just as in loadLocked(): 10.5 is loaded as
        // 10 and compares equal here, so it does not count as a change.
        if (it.value() != qint64(world.value(QStringLiteral("diamond")).toDouble())) {
            diamonds.insert(it.key(), double(it.value()));
        }
        const double bean = m_beans.value(it.key());
        if (bean != world.value(QStringLiteral("blackBean")).toDouble()) {
            beans.insert(it.key(), bean);
        }
    }
    QJsonArray guards;
    for (auto it = m_guards.constBegin(); it != m_guards.constEnd(); ++it) {
        guards.append(QJsonObject { { QStringLiteral("userId"), it.key().first },
            { QStringLiteral("anchorId"), it.key().second }, { QStringLiteral("end"), double(it.value()) } });
    }
    return { { QStringLiteral("diamonds"), diamonds }, { QStringLiteral("beans"), beans },
        { QStringLiteral("guards"), guards } };
}

void RLocalWallets::restore(const QJsonObject& section)
{
    QMutexLocker locker(&m_lock);
    const QJsonObject diamonds = section.value(QStringLiteral("diamonds")).toObject();
    const QJsonObject beans = section.value(QStringLiteral("beans")).toObject();
    double number = 0;
    for (auto it = diamonds.constBegin(); it != diamonds.constEnd(); ++it) {
        if (RLocalAccountState::plainNumber(it.value(), &number) && number >= 0) {
            // Loading has to come before the insert. With the diamonds already in the map,
            // loadLocked() would return early and the user's beans would never be taken from the
            // world.
            loadLocked(it.key());
            m_diamonds.insert(it.key(), qint64(number));
        }
    }
    for (auto it = beans.constBegin(); it != beans.constEnd(); ++it) {
        if (RLocalAccountState::plainNumber(it.value(), &number) && number >= 0) {
            loadLocked(it.key());
            m_beans.insert(it.key(), number);
        }
    }
    for (const QJsonValue& value : section.value(QStringLiteral("guards")).toArray()) {
        const QJsonObject guard = value.toObject();
        const QString userId = guard.value(QStringLiteral("userId")).toString();
        const QString anchorId = guard.value(QStringLiteral("anchorId")).toString();
        if (!userId.isEmpty() && !anchorId.isEmpty()
            && RLocalAccountState::plainNumber(guard.value(QStringLiteral("end")), &number) && number > 0) {
            m_guards.insert(qMakePair(userId, anchorId), qint64(number));
        }
    }
}

void RLocalWallets::changed()
{
    if (m_state) {
        m_state->changed();
    }
}

void RLocalWallets::reset(const QJsonObject& worldWallets)
{
    QMutexLocker locker(&m_lock);
    m_world = worldWallets;
    m_diamonds.clear();
    m_beans.clear();
    m_guards.clear();
    // keptSection() takes m_lock itself and QMutex is not recursive, so changed() is called only
    // after the lock is released, here and in the other methods that change something.
    locker.unlock();
    changed();
}

// The caller must hold m_lock. An entry in m_diamonds stands for both amounts being loaded, so the
// two maps must be filled together. A user the world does not know gets zero for both.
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

void RLocalWallets::pushDiamonds(RLocalServer& server, const QString& userId) const
{
    const QString name = QStringLiteral("UserResult.UpdateAttributes");
    RProtoBufMessage balance;
    balance.make(QStringLiteral("UserResult.proto"), name);
    balance.fromJsonObject({ { QStringLiteral("attrIds"), QJsonArray { kDiamondAttribute } },
        { QStringLiteral("attrValues"), QJsonArray { double(diamonds(userId)) } } });
    server.pushToUser(userId, name, balance);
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
    // Check and subtraction happen under one lock, so two spenders can't both use the same
    // diamonds. Spending the exact balance is allowed and leaves 0.
    if (amount < 0 || m_diamonds.value(userId) < amount) {
        return false;
    }
    m_diamonds[userId] -= amount;
    locker.unlock();
    changed();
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
    locker.unlock();
    changed();
    return true;
}

void RLocalWallets::addDiamonds(const QString& userId, qint64 amount)
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    m_diamonds[userId] += amount;
    locker.unlock();
    changed();
}

void RLocalWallets::addBeans(const QString& userId, double amount)
{
    QMutexLocker locker(&m_lock);
    loadLocked(userId);
    m_beans[userId] += amount;
    locker.unlock();
    changed();
}

void RLocalWallets::pushBalance(RLocalServer& server, const QString& userId) const
{
    auto message = RProtoMsgPtr::create();
    message->make(QStringLiteral("UserResult.proto"), QStringLiteral("UserResult.UpdateAttributes"));
    message->fromJsonObject({ { QStringLiteral("attrIds"), QJsonArray { kDiamondAttribute, kBeanAttribute } },
        { QStringLiteral("attrValues"),
            QJsonArray { double(diamonds(userId)), double(qint64(beans(userId) * 100)) } } });
    // Values match the attribute ids by position, and beans go out as whole hundredths: 12.5 is
    // sent as 1250. diamonds() and beans() each take m_lock, so it must not be held here.
    server.pushToUser(userId, QStringLiteral("UserResult.UpdateAttributes"), *message);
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
    // worldEnd counts only while no purchase is stored for this pair; after that the stored end is
    // used.
    const qint64 end = m_guards.value(key, worldEnd);
    // With one day bought at now = 10000, an end of 5000 gives 86410000 and an end of 20000 gives
    // 86420000, so remaining time is kept. The days are widened first because 25 days in
    // milliseconds no longer fit a 32-bit int.
    const qint64 extended = qMax(end, now) + qint64(days) * 24 * 3600 * 1000;
    m_guards.insert(key, extended);
    locker.unlock();
    changed();
    return extended;
}
