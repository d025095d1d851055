// The chat window's history: the first render, paging back by the wheel, the
// scroll rules, and the service and daily greetings.
#include "im/chat/rFriendChatWidget.h"

#include "im/chat/FriendMatchItem.h"
#include "im/chat/rChatEmojiTip.h"
#include "im/chat/rChatTimings.h"
#include "im/chat/rContactManager.h"
#include "im/chat/rFriendChatManager.h"
#include "im/items/rChatSystemHello.h"
#include "im/items/rChatTextBrowser.h"
#include "imvex/RImMgr.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/IniSettings.h"
#include "service/users/rUserInfoManager.h"

#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtPromise>

namespace {

QString localUserId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

} // namespace

void rFriendChatWidget::loadHistory()
{
    if (m_userId.isEmpty()) {
        return;
    }
    if (!rFriendChatManager::getInstance()->isChatListed(m_userId)) {
        m_historyCursor = 0;
        RImMgr::getInstance()->getConvHistoryMsg(m_userId, 0);
    } else if (m_historyCursor == 0) {
        RImMgr::getInstance()->getConvHistoryMsg(m_userId, 0);
    }
    m_widgetMatch->setUserId(m_userId);
    m_emojiTip->touch(0);
    scrollToBottomLater(100);
}

void rFriendChatWidget::onHistoryReceived(QString convId)
{
    renderHistory(convId);
    showServiceHello();
    showDailyHello();
    if (m_firstLoad) {
        m_firstLoad = false;
        scrollToBottomLater(100);
    }
}

void rFriendChatWidget::renderHistory(const QString& convId)
{
    if (convId.isEmpty() || m_userId.isEmpty() || convId != m_userId) {
        return;
    }
    const QSharedPointer<RImMsgModel> model = RImMgr::getInstance()->getImMsgModelById(m_userId);
    if (!model) {
        return;
    }
    clearMessages();
    const RImMsgModel::MsgMap& messages = model->getMsgList();
    if (messages.isEmpty()) {
        return;
    }
    auto it = messages.lowerBound(m_historyCursor);
    for (int step = 0; step < 10 && it != messages.constBegin(); ++step) {
        --it;
    }
    m_historyCursor = it.key();
    m_scrollAnchor = m_scrollArea->verticalScrollBar()->maximum();
    for (; it != messages.constEnd(); ++it) {
        appendMessage(it.value(), false);
    }
}

void rFriendChatWidget::clearMessages()
{
    m_rows.clear();
    m_bubbles.clear();
    m_lastTimeLabel = 0;
}

void rFriendChatWidget::scrollToBottomLater(int ms)
{
    m_scrollTimer.stop();
    m_scrollTimer.start(ms);
}

void rFriendChatWidget::sltScrollRange(int from, int to)
{
    Q_UNUSED(from);
    if (to > 0) {
        m_scrollArea->verticalScrollBar()->setValue(to - m_scrollAnchor);
    }
}

bool rFriendChatWidget::olderHistoryByWheel(QEvent* event)
{
    auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (wheel->angleDelta().y() <= 0 || bar->value() != bar->minimum()
        || now - m_lastHistoryRequest <= rChatTimings::historyWheelGapMs) {
        return false;
    }
    m_lastHistoryRequest = now;
    // The reader has gone up: a scroll to the bottom still pending from the
    // first page would throw away the place the older page keeps.
    m_scrollTimer.stop();
    QPointer<rFriendChatWidget> self(this);
    const auto request = [self] {
        if (self) {
            RImMgr::getInstance()->getConvHistoryMsg(self->m_userId, self->m_historyCursor);
        }
    };
    rContactManager::getInstance()
        ->loadContact(m_userId)
        .timeout(rChatTimings::historyContactMs)
        .then(request, request);
    return true;
}

void rFriendChatWidget::showServiceHello()
{
    if (m_userId.isEmpty() || !rUserInfoManager::getInstance()->isCustomerServiceId(m_userId)) {
        return;
    }
    IniSettings settings(QStringLiteral("TqsettingTemp.ini"));
    const QString group = localUserId();
    if (!settings.value(group, QStringLiteral("ServiceHello"), true).toBool()) {
        return;
    }
    const QString text = RSystemConfigMgr::getInstance()->getInfoByDefine(68).configValue;
    QSharedPointer<RImMsg> hello(new RImMsg(nullptr), &QObject::deleteLater);
    hello->convId = m_userId;
    hello->isSelf = false;
    hello->convType = kVUZConv_C2C;
    hello->msgTime = RLiveMgr::getInstance()->getServerTime();
    hello->addTextItem(text);
    appendMessage(hello, false);
    settings.setValue(group, QStringLiteral("ServiceHello"), false);
}

void rFriendChatWidget::showDailyHello()
{
    if (m_userId.isEmpty()) {
        return;
    }
    IniSettings settings(QStringLiteral("ChatSys.ini"));
    const QString group = localUserId();
    const QString today = QDateTime::fromSecsSinceEpoch(RLiveMgr::getInstance()->getServerTime())
                              .toString(QStringLiteral("yyyy-MM-dd"));
    if (settings.getValue(group, m_userId) == today) {
        return;
    }
    settings.setValue(group, m_userId, today);
    auto* hello = new rChatSystemHello(nullptr);
    m_rows.add(hello);
    addToList(hello);
}
