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
#include "service/ConfigValue.h"
#include "service/users/rUserInfoManager.h"

#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtPromise>

#include <iterator>

namespace {

// How many messages get their rows at a time: the newest of a history at
// once, older ones as the reader scrolls up to them. Enough to fill the view
// a few times over.
constexpr int kRowBatch = 40;

using peltra::ownUserId;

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
    // Taken before the list is emptied: the new list keeps the view's
    // distance from the bottom, and the rows the reader had already made.
    const int formerMaximum = m_scrollArea->verticalScrollBar()->maximum();
    const quint64 formerOldestMade = m_oldestMadeKey;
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
    m_scrollAnchor = formerMaximum;
    // The newest messages get their rows now; older ones wait until the
    // reader scrolls up to them, as a long history would otherwise make
    // thousands of widgets nobody sees.
    int left = int(std::distance(it, messages.constEnd()));
    for (; it != messages.constEnd(); ++it, --left) {
        const bool makeNow = left <= kRowBatch || (formerOldestMade != 0 && it.key() >= formerOldestMade);
        if (!makeNow) {
            m_unmade.append({ it.key(), it.value() });
            continue;
        }
        if (m_oldestMadeKey == 0) {
            m_oldestMadeKey = it.key();
            m_lastTimeLabel = timeLabelAfterUnmade(m_unmade.size());
        }
        appendMessage(it.value(), false);
    }
}

void rFriendChatWidget::clearMessages()
{
    // The old list goes in one deletion with every row in it; deleting the
    // rows one by one took each out of the layout on its own.
    m_scrollArea->setWidget(newMessageList());
    m_bubbles.clear();
    m_unmade.clear();
    m_olderRowsAfterLayout = false;
    m_oldestMadeKey = 0;
    m_lastTimeLabel = 0;
}

void rFriendChatWidget::checkOlderRows()
{
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    if (!m_unmade.isEmpty() && bar->value() - bar->minimum() < m_scrollArea->viewport()->height()) {
        makeOlderRows();
    }
}

void rFriendChatWidget::makeOlderRows()
{
    if (m_unmade.isEmpty()) {
        return;
    }
    const int from = qMax(0, m_unmade.size() - kRowBatch);
    // The rows go above the made ones, with the time separators they would
    // have had made in order with the rest.
    const qint64 newestTimeLabel = m_lastTimeLabel;
    m_lastTimeLabel = timeLabelAfterUnmade(from);
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    m_scrollAnchor = bar->maximum() - bar->value();
    const int countBefore = m_verticalLayout4->count();
    m_insertAt = 0;
    for (int i = from; i < m_unmade.size(); ++i) {
        appendMessage(m_unmade.at(i).message, false);
    }
    m_insertAt = -1;
    // Checked again once the new rows are laid out: short rows may not have
    // taken the view far enough from the top.
    m_olderRowsAfterLayout = true;
    m_oldestMadeKey = m_unmade.at(from).key;
    m_unmade.resize(from);
    m_lastTimeLabel = newestTimeLabel;
    // The list's children in the order they show, top first, as when the
    // whole history is made at once.
    for (int i = m_verticalLayout4->count() - countBefore - 1; i >= 0; --i) {
        if (QWidget* widget = m_verticalLayout4->itemAt(i)->widget()) {
            widget->lower();
        }
    }
}

void rFriendChatWidget::scrollToBottomLater(int ms)
{
    m_scrollTimer.stop();
    m_scrollTimer.start(ms);
}

void rFriendChatWidget::scrollToBottomNow()
{
    // Not an action of the bar's: it is no reader's scroll, and asks for no
    // older rows.
    m_scrollAnchor = 0;
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void rFriendChatWidget::sltScrollRange(int from, int to)
{
    Q_UNUSED(from);
    if (to > 0) {
        m_scrollArea->verticalScrollBar()->setValue(to - m_scrollAnchor);
    }
    if (m_olderRowsAfterLayout) {
        m_olderRowsAfterLayout = false;
        m_olderRowsTimer.start();
    }
}

bool rFriendChatWidget::olderHistoryByWheel(QEvent* event)
{
    auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (wheel->angleDelta().y() <= 0 || bar->value() != bar->minimum()) {
        return false;
    }
    // Older messages of this history are at hand: their rows come first.
    if (!m_unmade.isEmpty()) {
        makeOlderRows();
        return true;
    }
    if (now - m_lastHistoryRequest <= rChatTimings::historyWheelGapMs) {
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
    const QString group = ownUserId();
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
    const QString group = ownUserId();
    const QString today = QDateTime::fromSecsSinceEpoch(RLiveMgr::getInstance()->getServerTime())
                              .toString(QStringLiteral("yyyy-MM-dd"));
    if (settings.getValue(group, m_userId) == today) {
        return;
    }
    settings.setValue(group, m_userId, today);
    auto* hello = new rChatSystemHello(nullptr);
    addToList(hello);
}
