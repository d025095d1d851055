// The home window's contacts page and messages page: the friend sections,
// fans and add-friend entries, the five message-centre rows with their
// previews and red points.
#include "home/rMainPanel.h"

#include "im/chat/rFriendChatManager.h"
#include "im/friends/IMFriendListWidget.h"
#include "im/friends/IMToolBox.h"
#include "im/friends/rAddFri.h"
#include "im/friends/rFansInfoWidget.h"
#include "im/msgcenter/MessageTabs.h"
#include "im/msgcenter/RMessageWarnWidget.h"
#include "live/manager/RLiveMgr.h"
#include "records/MessageInfo.h"
#include "records/RFriendFansListModel.h"
#include "records/RMessageModel.h"
#include "rglobal/RMessageMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/ConfigValue.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/OutsideText.h"
#include "widgets/Present.h"
#include "widgets/QMyButton.h"
#include "widgets/RListView.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtPromise>

namespace {

// Pixel width every plain preview is cut to. It is fixed, not read from a label, so a preview can
// be built before the row has been laid out.
constexpr int kPreviewWidth = 240;

using peltra::ownUserId;

} // namespace

// ---- Contacts ----

void rMainPanel::initFriendsPage()
{
    m_ui.label_friPoint->hide();
    // The balances every gift and payment window shows come from here on.
    rUserInfoManager::getInstance()->requestWallet();
    RLiveMgr::getInstance()->updateCloseFriendList();
    RLiveMgr::getInstance()->updateFriendList();

    m_strangerBox = new IMToolBox(m_ui.widget_message);
    m_friendBox = new IMToolBox(m_ui.widget_message);
    m_closeFriendBox = new IMToolBox(m_ui.widget_message);
    m_strangerBox->setGroupType(E_ChatGroup_Stranger);
    m_friendBox->setGroupType(E_ChatGroup_Friend);
    m_closeFriendBox->setGroupType(E_ChatGroup_CloseFriend);
    for (IMToolBox* box : { m_strangerBox, m_friendBox, m_closeFriendBox }) {
        m_ui.widget_message->addItem(box);
    }
    m_ui.widget_message->addStretch();
    // The hub signal carries only a group type, so the click is routed to the matching section
    // here. A type without a section gives null and is ignored.
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigIMToolBoxClicked, this, [this](E_ChatGroupType type) {
        if (IMToolBox* box = section(type)) {
            box->sltMouseClickedIMToolBox();
        }
    });
    // Each section has a list view with a selection of its own. Clearing the other two when one
    // reports a selection keeps the three lists behaving as one.
    for (IMToolBox* box : { m_strangerBox, m_friendBox, m_closeFriendBox }) {
        connect(
            box, &IMToolBox::sigSelected, this, [this](E_ChatGroupType type) { clearOtherSectionSelections(type); });
    }

    // Debounce: every sigUpdate restarts the single-shot timer, so a burst of chat updates ends in
    // one refreshUnreadPoints, s_unreadDebounceMs after the last of them.
    m_unreadTimer.setInterval(s_unreadDebounceMs);
    m_unreadTimer.setSingleShot(true);
    // start is overloaded; this picks the form without arguments, which uses the interval set
    // above.
    connect(rFriendChatManager::getInstance(), &rFriendChatManager::sigUpdate, &m_unreadTimer,
        QOverload<>::of(&QTimer::start));
    connect(&m_unreadTimer, &QTimer::timeout, this, &rMainPanel::refreshUnreadPoints);
    connect(m_ui.radioButton_addFri, &QRadioButton::clicked, this, &rMainPanel::sltToShowAddFriWidget);
    connect(m_ui.radioButton_conMic, &QRadioButton::clicked, this, &rMainPanel::sltRadioButtonConMic);
}

// Gives null for a type that has no section, so callers must check the result.
IMToolBox* rMainPanel::section(int type) const
{
    switch (type) {
    case E_ChatGroup_Stranger:
        return m_strangerBox;
    case E_ChatGroup_Friend:
        return m_friendBox;
    case E_ChatGroup_CloseFriend:
        return m_closeFriendBox;
    default:
        return nullptr;
    }
}

// Keeps the selection of the given type and drops the rest: for E_ChatGroup_Friend, the stranger
// and close-friend lists are cleared. It uses the three boxes unchecked, so initFriendsPage must
// have created them first.
void rMainPanel::clearOtherSectionSelections(int type)
{
    for (IMToolBox* box : { m_strangerBox, m_friendBox, m_closeFriendBox }) {
        if (box->groupType() != type) {
            box->listView()->clearSelection();
        }
    }
}

void rMainPanel::sltGetFriendFansList()
{
    // Disabled until the request settles, so a second click cannot empty the model again while its
    // answer is still on the way.
    m_ui.pushButton_fans->setEnabled(false);
    RLiveMgr* live = RLiveMgr::getInstance();
    live->getFriendFansListModel()->clearFriendFans();
    // The button may be destroyed before the answer comes, hence the guarded pointer. The finally
    // step runs on success and on failure, so a failed request opens no window but gives the
    // button back; the closing fail swallows the error.
    QPointer<QPushButton> button(m_ui.pushButton_fans);
    live->getLiveFriendList(QString(), 10)
        .then([] { emit rSignalsMgr::getInstance()->sigToShowFansUserInfoWidget(); })
        .finally([button] {
            if (button) {
                button->setEnabled(true);
            }
        })
        .fail([] {});
}

void rMainPanel::sltToShowFansUserInfoWidget()
{
    // Created on first use without a parent, which makes it a top-level window, then reused for
    // later openings.
    if (!m_fansInfoWidget) {
        m_fansInfoWidget = new rFansInfoWidget(nullptr);
    }
    peltra::present(m_fansInfoWidget);
    m_fansInfoWidget->updateEmptyState();
    // Counts the rows now in the model, which is what has been loaded so far.
    const int fans = RLiveMgr::getInstance()->getFriendFansListModel()->rowCount(QModelIndex());
    m_ui.pushButton_fans->setToolTip(QStringLiteral("粉丝数: %1").arg(fans));
}

void rMainPanel::sltToShowAddFriWidget()
{
    if (!m_addFri) {
        m_addFri = new rAddFri(nullptr);
    }
    // The search is reset only when the window is hidden. Asking for it while it is open just
    // presents it again and keeps the search in progress.
    if (!m_addFri->isVisible()) {
        m_addFri->resetSearch();
    }
    peltra::present(m_addFri);
}

// ---- Messages ----

const MessageRowForm* rMainPanel::rowOfTab(int tabType) const
{
    // The single mapping from tab to row. The pointer leads into m_ui, so it lives as long as this
    // window. Null means the tab has no row here, and callers also use that to decide whether a
    // red point may be lit.
    switch (tabType) {
    case kTabFriendRequest:
        return &m_ui.friMsg;
    case kTabSystem:
        return &m_ui.sysMsg;
    case kTabNoble:
        return &m_ui.nobleMsg;
    case kTabSubscribe:
        return &m_ui.subscribe;
    case kTabLiveAssistant:
        return &m_ui.liveAssistant;
    default:
        return nullptr;
    }
}

void rMainPanel::initMessagesPage()
{
    m_ui.label_msgPoint->hide();
    // The result is not checked because these five tabs are exactly the ones rowOfTab maps. A tab
    // added to this list needs its case there first.
    for (int tab : { kTabFriendRequest, kTabSystem, kTabNoble, kTabSubscribe, kTabLiveAssistant }) {
        rowOfTab(tab)->point->hide();
    }
    initNobleMessageRow();
    // This tab has no show signal on the hub; its double click reaches openMessageWindow through
    // the default branch in connectRowDoubleClick.
    connectRowDoubleClick(m_ui.liveAssistant.button, kTabLiveAssistant, 0);
    requestPreview(kTabLiveAssistant, 0);
    initSystemMessageRow();
    initFriendRequestRow();
    initSubscribeRow();
    initPotentialInfoEntry();
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigSysMessageRedPoint, this, &rMainPanel::sltInitRedPoint);
}

void rMainPanel::initNobleMessageRow()
{
    connectRowDoubleClick(m_ui.nobleMsg.button, kTabNoble, 0);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigToShowNobleMessagesWidget, this,
        &rMainPanel::sltToShowNobleMessagesWidget);
    requestPreview(kTabNoble, 0);
}

void rMainPanel::initSystemMessageRow()
{
    connectRowDoubleClick(m_ui.sysMsg.button, kTabSystem, 0);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigToShowSystemMessagesWidget, this,
        &rMainPanel::sltToShowSystemMessagesWidget);
    requestPreview(kTabSystem, 0);
}

void rMainPanel::initFriendRequestRow()
{
    // A request pushed while running brings the nickname with it, so the row is filled at once,
    // with no user lookup, and the point is lit without a count.
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigToChangeFriMessagePonit, this, [this](const QString& nickName) {
        outsidetext::setPlain(m_ui.friMsg.content, QStringLiteral("%1加你为好友").arg(nickName));
        m_redPoints[kTabFriendRequest] = true;
        refreshMessagePoint(kTabFriendRequest);
        m_ui.friMsg.row->show();
    });
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestLastNewUserInfoFinsh, this,
        &rMainPanel::sltRequestLastNewUserInfoFinsh);
    // Friend requests use origin 1 for both the preview and the list, while the other tabs use 0.
    // Keep the two calls alike, so that the preview and the opened list ask for the same thing.
    requestPreview(kTabFriendRequest, 1);
    connectRowDoubleClick(m_ui.friMsg.button, kTabFriendRequest, 1);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigToShowMessageWarnWidget, this,
        &rMainPanel::sltToShowMessageWarnWidget);
}

void rMainPanel::initSubscribeRow()
{
    connectRowDoubleClick(m_ui.subscribe.button, kTabSubscribe, 0);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigToShowSubscribeMessagesWidget, this,
        &rMainPanel::sltToShowSubscribeMessagesWidget);
    // Fires for the anchor that renderSubscription writes into this label.
    connect(m_ui.subscribe.content, &QLabel::linkActivated, this, &rMainPanel::sltOpenWeb);
    requestPreview(kTabSubscribe, 0);
}

// A row opens its message window on a left-button double click (a single
// click does nothing). The button stays disabled until the first page has
// come, so a second double click meanwhile asks nothing more.
void rMainPanel::connectRowDoubleClick(QMyButton* button, int tabType, int origin)
{
    connect(button, &QMyButton::doubleClicked, this, [this, button, tabType, origin] {
        if (!button->isEnabled()) {
            return;
        }
        button->setEnabled(false);
        RLiveMgr* live = RLiveMgr::getInstance();
        if (tabType == kTabSubscribe) {
            live->getMessageModel4()->clearMessages();
        }
        QPointer<rMainPanel> self(this);
        QPointer<QMyButton> guard(button);
        live->getMsgList(QString(), 10, tabType, origin)
            .then([self, tabType] {
                // Four tabs open by way of the hub, whose signals come back to this window's
                // slots; those connections end with the window, so no check is needed. The default
                // branch calls the window directly and therefore has to test self.
                rSignalsMgr* hub = rSignalsMgr::getInstance();
                switch (tabType) {
                case kTabFriendRequest:
                    emit hub->sigToShowMessageWarnWidget();
                    break;
                case kTabSystem:
                    emit hub->sigToShowSystemMessagesWidget();
                    break;
                case kTabNoble:
                    emit hub->sigToShowNobleMessagesWidget();
                    break;
                case kTabSubscribe:
                    emit hub->sigToShowSubscribeMessagesWidget();
                    break;
                default:
                    if (self) {
                        self->openMessageWindow(tabType);
                    }
                }
            })
            .finally([guard] {
                // Also reached after a failure: no window opens, but the row can be double clicked
                // again.
                if (guard) {
                    guard->setEnabled(true);
                }
            })
            .fail([] {});
    });
}

void rMainPanel::requestPreview(int tabType, int origin)
{
    // The answer comes later and may outlive the window, so it is applied only if the window still
    // exists. A failed request leaves the row as it was.
    QPointer<rMainPanel> self(this);
    RLiveMgr::getInstance()
        ->getLastNewMsg(tabType, origin)
        .then([self, tabType](const MessageInfo& message) {
            if (self) {
                self->applyPreview(tabType, message);
            }
        })
        .fail([] {});
}

QString rMainPanel::previewText(const QString& msgId, const QStringList& params) const
{
    // Measured with the system row's font whichever row the text is for, so all previews are cut
    // by the same measure.
    return QFontMetrics(m_ui.sysMsg.content->font())
        .elidedText(formatMessageText(msgId, params), Qt::ElideRight, kPreviewWidth, Qt::TextShowMnemonic);
}

void rMainPanel::setNewsFlag(int tabType, int newNum)
{
    // Only ever lights a point. A count of 0 leaves a point that a pushed message lit in the
    // meantime; putting it out is left to openMessageWindow.
    if (newNum > 0) {
        m_redPoints[tabType] = true;
        refreshMessagePoint(tabType);
    }
}

// Fills one row from its newest message. What counts as empty differs by tab: a missing sender id
// for friend requests, missing parameters for noble, assistant and subscription. Those rows are
// then hidden, while the system row stays in view whatever comes.
void rMainPanel::applyPreview(int tabType, const MessageInfo& message)
{
    switch (tabType) {
    case kTabFriendRequest: {
        if (message.senderId.isEmpty()) {
            m_ui.friMsg.row->hide();
            return;
        }
        const QString senderId = message.senderId;
        const int newNum = message.newNum;
        // The answer is this window's: one that comes once the window is
        // gone (signed out and in again) lights nothing in the next one.
        QPointer<rMainPanel> self(this);
        // The message names the sender only by id, so the text and the point wait until the user's
        // details are loaded. The row itself is shown right away; if the lookup fails, it keeps
        // its former text and this answer lights no point.
        rUserInfoManager::getInstance()
            ->requestUserOptList(senderId, true)
            .then([self, senderId, newNum] {
                if (self) {
                    self->sltRequestLastNewUserInfoFinsh(senderId, newNum);
                }
            })
            .fail([] {});
        m_ui.friMsg.row->show();
        return;
    }
    case kTabSystem:
        m_ui.sysMsg.content->setText(previewText(message.msgId, message.msgParams));
        setNewsFlag(tabType, message.newNum);
        return;
    case kTabNoble:
    case kTabLiveAssistant: {
        const MessageRowForm* row = rowOfTab(tabType);
        if (message.msgParams.isEmpty()) {
            row->row->hide();
            return;
        }
        row->content->setText(previewText(message.msgId, message.msgParams));
        setNewsFlag(tabType, message.newNum);
        row->row->show();
        return;
    }
    case kTabSubscribe:
        // Stored before the check for empty parameters, so an empty answer replaces the former id
        // too.
        m_subscribeConfigId = message.thirdpartyId;
        if (message.msgParams.isEmpty()) {
            m_ui.subscribe.row->hide();
            return;
        }
        renderSubscription(message.msgId, message.msgParams);
        setNewsFlag(tabType, message.newNum);
        m_ui.subscribe.row->show();
        return;
    default:
        return;
    }
}

// Shows the text up to the link, then the link as an anchor; anything after the link is dropped.
// With the text "Live now, watch here!" and the link "watch here", the head is "Live now, ". If
// the text does not contain the link, the whole text becomes the head and the link is added behind
// it.
void rMainPanel::renderSubscription(const QString& msgId, const QStringList& params)
{
    const QString text = formatMessageText(msgId, params);
    const QString link = RMessageMgr::getInstance()->getMessageInfoById(msgId).linkText;
    QString head = text;
    if (!link.isEmpty()) {
        // Empty parts must be kept: when the text begins with the link, the first part is then an
        // empty head. Skipping empty parts would put the words after the link in front of it.
        const QStringList parts = text.split(link, Qt::KeepEmptyParts, Qt::CaseSensitive);
        head = parts.isEmpty() ? text : parts.first();
    }
    QLabel* label = m_ui.subscribe.content;
    const QFontMetrics metrics(m_ui.sysMsg.content->font());
    // Pixels left for the link. In a label 240 wide, a head of 180 leaves 60 and the link is
    // elided to fit; a head of 250 gives -10, and the plain elided preview is shown without a
    // link.
    const int room = label->width() - metrics.horizontalAdvance(head);
    if (room > 0 && !link.isEmpty()) {
        // The texts are the server's: shown as text, never as markup, and the
        // link target quoted. The link has the colour the message window
        // gives the same link: the rich text's default is the application's
        // pure link blue, hard to read on the dark page.
        const QString shown = metrics.elidedText(link, Qt::ElideRight, room);
        // Eliding comes before escaping, so widths are measured on the visible characters and no
        // entity is cut in half. The three arguments go into one arg call, so a "%2" inside the
        // server's text is not taken for a placeholder. The target keeps the full link text even
        // when the shown one is shortened.
        label->setText(QStringLiteral("%1<style>a{text-decoration:none;color:#5998FF}</style><a href = \"%2\">%3</a>")
                           .arg(head.toHtmlEscaped(), link.toHtmlEscaped(), shown.toHtmlEscaped()));
    } else {
        label->setText(previewText(msgId, params).toHtmlEscaped());
    }
}

void rMainPanel::openMessageWindow(int tabType)
{
    // The red point of the tab goes out once its window is asked for.
    qInfo().noquote() << QStringLiteral("打开消息窗口") << tabType;
    // Done before the model check below, so the point goes out even for a tab that has no window
    // to open.
    m_redPoints[tabType] = false;
    refreshMessagePoint(tabType);
    if (!RMessageWarnWidget::modelOfKind(tabType)) {
        return;
    }
    // A reference to the map's own entry, so the assignment below also stores the new window. Each
    // tab type keeps one window, which later openings reuse.
    RMessageWarnWidget*& window = m_messageWindows[tabType];
    if (!window) {
        // A window of its own, kept until the home window goes.
        window = new RMessageWarnWidget(nullptr);
        // Without a parent, nothing in Qt's ownership deletes this window, so it is tied to this
        // object's destroyed signal. The guarded pointer turns null if the window has gone
        // earlier, and deleting null does nothing.
        QObject::connect(
            this, &QObject::destroyed, [guard = QPointer<RMessageWarnWidget>(window)] { delete guard.data(); });
        FramelessShell::centre(window, this);
    }
    // The tab is chosen before the window is presented, so it does not come up showing another
    // one.
    window->showTab(tabType);
    peltra::present(window);
}

void rMainPanel::sltToShowMessageWarnWidget()
{
    openMessageWindow(kTabFriendRequest);
}

void rMainPanel::sltToShowSystemMessagesWidget()
{
    openMessageWindow(kTabSystem);
}

void rMainPanel::sltToShowNobleMessagesWidget()
{
    openMessageWindow(kTabNoble);
}

void rMainPanel::sltToShowSubscribeMessagesWidget()
{
    openMessageWindow(kTabSubscribe);
}

// Brings a row's point and the tab bar's point in line with m_redPoints; call it after each change
// there. The tab bar's point is lit while any tab is: with system and noble both lit, opening the
// system messages clears that row's point only, and the tab bar's stays until noble is opened.
void rMainPanel::refreshMessagePoint(int tabType)
{
    if (const MessageRowForm* row = rowOfTab(tabType)) {
        row->point->setVisible(m_redPoints.value(tabType, false));
    }
    bool any = false;
    for (bool lit : qAsConst(m_redPoints)) {
        any = any || lit;
    }
    m_ui.label_msgPoint->setVisible(any);
}

// Second half of the friend-request preview, called by applyPreview and by the hub signal. It
// needs the user to be loaded already; otherwise text and point stay untouched. With newNum 0 the
// name is still updated, but no point is lit.
void rMainPanel::sltRequestLastNewUserInfoFinsh(QString userId, int newNum)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    outsidetext::setPlain(m_ui.friMsg.content, QStringLiteral("%1加你为好友").arg(user->getNickName()));
    setNewsFlag(kTabFriendRequest, newNum);
}

// Handles a message pushed while running. Despite its name, tabId is a message id: it selects the
// text to format, and the tab is looked up from it. No count comes along, so the arrival itself
// lights the point.
void rMainPanel::sltInitRedPoint(QString tabId, QStringList contentList)
{
    const QString text = previewText(tabId, contentList);
    const int tabType = RMessageMgr::getInstance()->getMessageTabType(tabId);
    switch (tabType) {
    case kTabSystem:
        m_ui.sysMsg.content->setText(text);
        break;
    case kTabNoble: {
        m_ui.nobleMsg.content->setText(text);
        m_ui.nobleMsg.row->show();
        // A noble message also reloads the user's own details, noble info and bubble. The requests
        // run on their own: the row does not wait for them, and failures of the first two are
        // swallowed.
        const QString userId = ownUserId();
        rUserInfoManager* users = rUserInfoManager::getInstance();
        users->requestUserOptList(userId, true).fail([] {});
        users->requestNobleInfo(userId).fail([] {});
        users->requestMyBubbleInfo();
        break;
    }
    case kTabSubscribe:
        renderSubscription(tabId, contentList);
        m_ui.subscribe.row->show();
        break;
    case kTabLiveAssistant:
        m_ui.liveAssistant.content->setText(text);
        m_ui.liveAssistant.row->show();
        break;
    // Friend requests land here as well: their text is left alone, but they have a row, so the
    // code below still lights their point.
    default:
        break;
    }
    // A message of a tab this page has no row for lights no point: nothing
    // could ever clear it again.
    if (rowOfTab(tabType)) {
        m_redPoints[tabType] = true;
        refreshMessagePoint(tabType);
    }
}
