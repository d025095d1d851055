/*
 * Remembers played messages in two layers: a set in memory, filled by markPlayed, and the ini
 * file, which writePending fills from that set when the timer fires. isPlayed asks both, so the
 * delay before writing is invisible to callers.
 */
#include "im/items/rChatRecreationData.h"

#include "rnetwork/RGlobalConfig.h"
#include "rutility/IniSettings.h"

const QString rChatRecreationData::kFileName = QStringLiteral("recreation.ini");

rChatRecreationData* rChatRecreationData::getInstance()
{
    static rChatRecreationData instance;
    return &instance;
}

rChatRecreationData::rChatRecreationData()
    : QObject(nullptr)
{
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(kWriteDelayMs);
    connect(&m_writeTimer, &QTimer::timeout, this, &rChatRecreationData::writePending);
}

rChatRecreationData::~rChatRecreationData() = default;

QString rChatRecreationData::currentUserId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

bool rChatRecreationData::isPlayed(quint64 msgId) const
{
    const QString userId = currentUserId();
    // Marks still waiting for the timer are not in the file yet.
    if (m_pending.value(userId).contains(msgId)) {
        return true;
    }
    return IniSettings(kFileName).value(userId, QString::number(msgId), false).toBool();
}

void rChatRecreationData::markPlayed(quint64 msgId)
{
    m_pending[currentUserId()].insert(msgId);
    // Starting a running timer restarts it: marks at 0 and 600 ms are written together at 1600 ms.
    m_writeTimer.start();
}

void rChatRecreationData::writePending()
{
    IniSettings settings(kFileName);
    for (auto user = m_pending.cbegin(); user != m_pending.cend(); ++user) {
        for (const quint64 id : user.value()) {
            settings.setValue(user.key(), QString::number(id), true);
        }
    }
    m_pending.clear();
}
