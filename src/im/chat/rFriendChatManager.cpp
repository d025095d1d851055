/*
 * Runs the one top-level window that holds the private chats, with a list of rows on the left and
 * a stack of chat windows on the right. startChat waits for the contact and the options, then
 * openWhenCached makes or reuses the chat window and its row; selecting a row switches the stack.
 * Chat windows stay in m_chatWindows after their row is closed and go on receiving messages, while
 * m_chatRows holds just the listed conversations. The number of rows decides whether the column
 * shows, how wide the window is and when it closes.
 */
#include "im/chat/rFriendChatManager.h"

#include "im/chat/rChatTimings.h"
#include "im/chat/rContactManager.h"
#include "im/chat/rFriendChatWidget.h"
#include "im/items/rChatItemWidget.h"
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/effects/rWeddingInvitation.h"
#include "room/gift/rFlashManager.h"
#include "rutility/IniSettings.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/LabelToast.h"
#include "widgets/Present.h"
#include "widgets/RWindowDrag.h"
#include "widgets/SkinStyle.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

const QString kSettingsFile = QStringLiteral("Tqsetting.ini");
const QString kSendKeyGroup = QStringLiteral("SendKey");
const QString kSendKeyKey = QStringLiteral("value");

// The wide width is the narrow one plus the 208 pixel column (712 + 208 = 920), so the chat side
// keeps its width when the column appears.
const int kNarrowWidth = 712;
const int kWideWidth = 920;
const int kWindowHeight = 700;
const int kChatToastWidth = 300;
const int kChatToastHeight = 100;
const int kTitleStripHeight = 32;
const int kTitleStripTop = 106;

const char* const kListStyle
    = "QListWidget\n{\n\tcolor:blue;\n\tborder-top-left-radius:8px;\n\tborder-bottom-left-radius:"
      "8px;\n\tbackground-color:transparent;\n\tpadding:10 0 10 0;\n\tfont-size:16px;\n\toutline:"
      "0px;\n}\n\nQListWidget::item {\n\theight:64px;\n}\n\nQListWidget::item::selected {\n\t"
      "background: rgba(234, 234, 234, 0.15);\n}\n\nQListWidget::item:hover{\n\tbackground: "
      "rgba(234, 234, 234, 0.15);\n}";

} // namespace

rFriendChatManager* rFriendChatManager::getInstance()
{
    static QPointer<rFriendChatManager> instance;
    return instanceUntilQuit(instance, [] { return new rFriendChatManager(nullptr); });
}

rFriendChatManager::rFriendChatManager(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    m_sendKey = IniSettings(kSettingsFile).value(kSendKeyGroup, kSendKeyKey, 0).toInt();

    RLiveMgr* live = RLiveMgr::getInstance();
    connect(live, &RLiveMgr::sigRecvFriendMsg, this, &rFriendChatManager::onFriendMessage, Qt::UniqueConnection);
    // The stack follows the list through this signal alone: code that wants another chat in front
    // selects its row.
    connect(m_listWidget, &QListWidget::itemSelectionChanged, this, &rFriendChatManager::sltItemChanged);
    // A change of a conversation's messages or counts is announced; a removed
    // conversation is announced once by whoever removed it.
    connect(
        RImMgr::getInstance(), &RImMgr::sigNotifyConvEvent, this,
        [this](const QString& convId) {
            if (RImMgr::getInstance()->getImMsgModelById(convId)) {
                emit sigUpdate();
            }
        },
        Qt::QueuedConnection);

    m_toast = new LabelToast(this);
    m_toast->setObjectName(QStringLiteral("toast"));
    m_toast->setStyleSheet(QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: "
                                          "16px Microsoft YaHei;padding-left:20px;padding-right:20px;"));
    m_toast->setAlignment(Qt::AlignCenter);
    m_toast->hide();
    m_toast->resize(kChatToastWidth, kChatToastHeight);

    bool styled = false;
    const QString scrollStyle = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &styled);
    if (styled) {
        m_listWidget->verticalScrollBar()->setStyleSheet(scrollStyle);
    }

    // The strip, the gift flash and the banner must exist before the window is first shown,
    // because layoutChatSide uses them without a null check. The resize in buildForm does no harm:
    // Qt holds back the resize event of a hidden widget until it is shown.
    m_officialStrip.reset(new RStateRadioMessage(this));
    layoutOfficialStrip();
    m_officialStrip->show();
    connect(live, &RLiveMgr::sigStartOfficialBroadcast, this, &rFriendChatManager::sltStartOfficialBroadcast);

    m_giftFlash.reset(new rFlashManager(m_frameChat));
    m_giftFlash->show();
    m_giftFlash->move(0, 0);
    m_giftBanner.reset(new RScrollAnimation(m_frameChat));
    m_giftBanner->hide();
}

rFriendChatManager::~rFriendChatManager() = default;

void rFriendChatManager::buildForm()
{
    setObjectName(QStringLiteral("rFriendChatManager"));
    setWindowTitle(QStringLiteral("聊天"));
    resize(847, 700);
    setMinimumSize(kNarrowWidth, kWindowHeight);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family: 微软雅黑;\n}"));

    auto* shell = new FramelessShell(this, Qt::Window, FramelessShell::Translucent);
    // (Its own button minimises it.)
    peltra::minimisedByItself(this);
    m_frame = static_cast<QFrame*>(shell->addFrame(
        { QStringLiteral("frame"), {}, QStringLiteral("#frame\n{\n\tbackground:#1C1C1E;\n\tborder-radius:8px;\n}") }));
    // Dragged from anywhere that lets presses through, while not maximised.
    new RWindowDrag(this, [this](const QMouseEvent&) { return !isMaximized(); });

    auto* row = new QHBoxLayout(m_frame);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);

    m_column = new QWidget(m_frame);
    m_column->setObjectName(QStringLiteral("widget"));
    // Leaves 200 pixels for the list beside the 8 pixel line.
    m_column->setFixedWidth(208);
    m_column->setStyleSheet(QStringLiteral("#widget\n{\n\tbackground-color:transparent;\n}"));
    auto* columnLayout = new QHBoxLayout(m_column);
    columnLayout->setSpacing(0);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    m_listWidget = new QListWidget(m_column);
    m_listWidget->setObjectName(QStringLiteral("listWidget"));
    m_listWidget->setFocusPolicy(Qt::NoFocus);
    m_listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listWidget->setStyleSheet(QString::fromUtf8(kListStyle));
    columnLayout->addWidget(m_listWidget);
    m_line = new QFrame(m_column);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setLineWidth(0);
    m_line->setFixedWidth(8);
    m_line->setStyleSheet(QStringLiteral("background-color: #232325;"));
    columnLayout->addWidget(m_line);
    row->addWidget(m_column);

    m_frameChat = new QFrame(m_frame);
    m_frameChat->setObjectName(QStringLiteral("frame_chat"));
    m_frameChat->setMinimumWidth(200);
    auto* chatLayout = new QVBoxLayout(m_frameChat);
    chatLayout->setSpacing(0);
    chatLayout->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget = new QStackedWidget(m_frameChat);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget\n{\n\tbackground:transparent;\n\tborder:none;\n}"));
    chatLayout->addWidget(m_stackedWidget);
    row->addWidget(m_frameChat);
}

// --- conversations ---

void rFriendChatManager::startChat(const QString& userId, bool isPotentialUser)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    // Nothing waits for this request and its failure is swallowed; the one further down is what
    // the opening waits for.
    users->requestUserOptList(userId, true).fail([] {});
    // The promises may settle after this widget is gone, so the callbacks hold a guarded pointer
    // instead of this.
    QPointer<rFriendChatManager> self(this);
    const auto afterContact = [self, userId, isPotentialUser] {
        if (!self) {
            return;
        }
        // Whatever the options request does, the cached record decides.
        const auto open = [self, userId, isPotentialUser] {
            if (self) {
                self->openWhenCached(userId, isPotentialUser);
            }
        };
        rUserInfoManager::getInstance()
            ->requestUserOptList(userId, false)
            .timeout(rChatTimings::optionTimeoutMs)
            .then(open, open);
    };
    // The same handler serves success and failure, so a contact that cannot be loaded does not
    // stop the chat from opening.
    rContactManager::getInstance()->loadContact(userId).then(afterContact, afterContact);
}

void rFriendChatManager::openWhenCached(const QString& userId, bool isPotentialUser)
{
    // Without a cached record nothing is opened or listed; the user just gets the notice.
    if (!rUserInfoManager::getInstance()->getUserInfo(userId)) {
        emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("用户资料获取失败"));
        return;
    }
    int giftTarget = 1;
    // The window has to come before the row: addChatRow selects the row, and sltItemChanged then
    // looks the window up in m_chatWindows. Without it there the stack would go on showing the
    // previous chat.
    openChatWindow(userId, giftTarget, isPotentialUser);
    addChatRow(userId, giftTarget, isPotentialUser);
    // Needed besides the reset in sltItemChanged, since choosing the row that is already current
    // raises no selection change.
    RImMgr::getInstance()->resetConvUnRead(userId);
    peltra::present(this);
    // Also brings the window back from the minimised or maximised state.
    showNormal();
}

void rFriendChatManager::openChatWindow(const QString& userId, int& giftTarget, bool isPotentialUser)
{
    // Closing a row leaves its window in this map, so a chat opened again gets the same window
    // back and its signals are not connected twice.
    rFriendChatWidget* window = m_chatWindows.value(userId);
    if (window) {
        window->setPotentialChat(isPotentialUser);
    } else {
        qInfo() << "create chat widget" << userId;
        window = new rFriendChatWidget(userId, giftTarget, isPotentialUser, nullptr);
        window->setPotentialChat(isPotentialUser);
        m_windowOwner.add(window);
        connect(window, &rFriendChatWidget::sigShowMinimized, this, &QWidget::showMinimized);
        connect(window, &rFriendChatWidget::sigShowMaxOrNomal, this, [this] {
            if (isMaximized()) {
                showNormal();
            } else {
                showMaximized();
            }
        });
        connect(window, &rFriendChatWidget::sigClose, this, &QWidget::close);
        // The chat window and its list row both ask for closing by user id and end up in the same
        // closeChat.
        connect(window, &rFriendChatWidget::sigDelete, this, &rFriendChatManager::closeChat);
        connect(window, &rFriendChatWidget::sigEnterLiveRoom, this, &rFriendChatManager::sltToEnterLiveRoom);
        m_chatWindows.insert(userId, window);
        m_stackedWidget->addWidget(window);
    }
    // Runs for a reused window as well, so the history is asked for on every opening.
    window->loadHistory();
}

void rFriendChatManager::addChatRow(const QString& userId, int& giftTarget, bool isPotentialUser)
{
    Q_UNUSED(giftTarget);
    QListWidgetItem* item = m_chatRows.value(userId);
    if (!item) {
        auto* row = new rChatItemWidget(userId, isPotentialUser, nullptr);
        connect(row, &rChatItemWidget::sigDeleteItem, this, &rFriendChatManager::closeChat);
        item = new QListWidgetItem(m_listWidget);
        // The id stored here is what currentChatId reads to tell which conversation a row stands
        // for.
        item->setData(Qt::UserRole, userId);
        // A list does not take an item's height from the widget set on it, so the size is handed
        // over explicitly.
        item->setSizeHint(QSize(row->width(), row->height()));
        m_listWidget->addItem(item);
        m_listWidget->setItemWidget(item, row);
        m_chatRows.insert(userId, item);
    }
    m_listWidget->setCurrentItem(item);
    // Runs for an existing row too, which sets the window width again when it is not maximised.
    applyColumnRule();
}

void rFriendChatManager::closeChat(const QString& userId)
{
    if (userId.isEmpty()) {
        return;
    }
    m_chatUsers.remove(userId);
    // Taken out of the map before the item is deleted, so no dead pointer stays behind. A chat
    // that is not listed ends here, which makes closing twice harmless.
    QListWidgetItem* item = m_chatRows.take(userId);
    if (!item) {
        return;
    }
    // The row widget may be the very sender of the signal that led here; Qt deletes it later, not
    // during this call.
    m_listWidget->removeItemWidget(item);
    // Deleting the item also takes it out of the list. If it was the current one, Qt makes a
    // neighbouring row current and sltItemChanged brings that chat forward.
    delete item;
    applyColumnRule();
}

void rFriendChatManager::applyColumnRule()
{
    const int rows = m_chatRows.size();
    // With the last conversation gone the whole window closes, and the column and the sizes are
    // left as they are.
    if (rows == 0) {
        close();
        return;
    }
    // A single chat needs no list to choose from: one row hides the column and gives a width of
    // 712, two rows show it and give 920.
    m_column->setVisible(rows >= 2);
    layoutChatSide(true);
}

void rFriendChatManager::removeConversation(const QString& userId)
{
    // The history goes first, because closing the last row closes the window as well.
    clearChatHistory(userId);
    closeChat(userId);
}

void rFriendChatManager::clearChatHistory(const QString& userId)
{
    RLiveMgr* live = RLiveMgr::getInstance();
    if (rUserListModel* strangers = live->getStrangerListModel()) {
        strangers->removeUser(userId);
    }
    RImMgr::getInstance()->removeConv(userId);
    // Empties the messages on screen but keeps the chat window and its row; removeConversation is
    // the call that drops the row too.
    if (rFriendChatWidget* window = m_chatWindows.value(userId)) {
        window->clearMessages();
    }
    live->requestUserListSort(userId, 2);
    // The removed conversation has no model left for the queued handler to find, so the change is
    // announced here.
    emit sigUpdate();
}

bool rFriendChatManager::isChatListed(const QString& userId) const
{
    return m_chatRows.contains(userId);
}

QString rFriendChatManager::currentChatId() const
{
    const QListWidgetItem* item = m_listWidget->currentItem();
    // No row is current before the first chat and after the window was closed; callers then get an
    // empty id.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

rFriendChatWidget* rFriendChatManager::chatWindow(const QString& userId) const
{
    return m_chatWindows.value(userId);
}

void rFriendChatManager::touchChatWindow(const QString& userId)
{
    if (rFriendChatWidget* window = m_chatWindows.value(userId)) {
        window->touch(1);
    }
}

void rFriendChatManager::notifyUpdate()
{
    emit sigUpdate();
}

void rFriendChatManager::sltUpdateChatList()
{
    emit sigUpdate();
}

void rFriendChatManager::setSendKey(int sendKey)
{
    m_sendKey = sendKey;
    // Stored at once under the key the constructor reads, so the choice holds for the next start.
    IniSettings(kSettingsFile).setValue(kSendKeyGroup, kSendKeyKey, sendKey);
}

void rFriendChatManager::showToast(const QString& text)
{
    // The stack's geometry is relative to the chat frame, while the toast is a child of this
    // window, hence the mapping. With the frame at x 208 and a stack 712 wide the centre is at
    // 563, and a 300 pixel toast starts at 413.
    const QRect area = m_stackedWidget->geometry().translated(m_frameChat->mapTo(this, QPoint(0, 0)));
    m_toast->move(area.center() - QPoint(m_toast->width() / 2, m_toast->height() / 2));
    m_toast->showText(text);
    // Keeps the toast above the chat windows and the other children.
    m_toast->raise();
}

void rFriendChatManager::sltToEnterLiveRoom(QString roomId)
{
    stEnterRoom entry;
    entry.roomId = roomId;
    entry.bCheckOwnLive = true;
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}

// --- new messages ---

void rFriendChatManager::onFriendMessage(QSharedPointer<RImMsg> message)
{
    // Windows, rows and unread counts are all looked up by conversation id, so a message without
    // one has nowhere to go.
    if (!message || message->convId.isEmpty()) {
        return;
    }
    handleNewMessage(message);
}

void rFriendChatManager::handleNewMessage(const QSharedPointer<RImMsg>& message)
{
    const QString convId = message->convId;
    // A chat that was never opened has no window; its message then just affects the counts and the
    // list order. A chat whose row was closed still has one and stays up to date.
    if (rFriendChatWidget* window = m_chatWindows.value(convId)) {
        window->appendMessage(message, true);
        window->scrollToBottomLater(100);
    }
    // A message for the selected conversation counts as read at once. After the window was closed
    // no row is selected, so messages stay unread.
    if (convId == currentChatId()) {
        RImMgr::getInstance()->resetConvUnRead(convId);
    } else {
        emit sigUpdate();
    }
    RLiveMgr::getInstance()->requestUserListSort(convId, 2);
    // With 0 the taskbar entry keeps asking for attention until the window is activated; Qt does
    // nothing if it is active already.
    QApplication::alert(this, 0);
}

void rFriendChatManager::sltItemChanged()
{
    const QString userId = currentChatId();
    rFriendChatWidget* window = m_chatWindows.value(userId);
    // The selection also changes when the list is emptied, and then there may be no chat to show.
    if (userId.isEmpty() || !window) {
        return;
    }
    m_stackedWidget->setCurrentWidget(window);
    // Scrolls down just when the reset gives a non-zero result; otherwise the chat keeps the
    // position the user left it at.
    if (RImMgr::getInstance()->resetConvUnRead(userId) != 0) {
        window->scrollToBottomLater(100);
    }
}

// --- window ---

void rFriendChatManager::layoutChatSide(bool resizeWindow)
{
    // True centres the toast and sets the window size; showEvent passes false to lay out the inner
    // parts without touching either.
    if (resizeWindow) {
        const QRect area = m_stackedWidget->geometry().translated(m_frameChat->mapTo(this, QPoint(0, 0)));
        m_toast->move(area.center() - QPoint(m_toast->width() / 2, m_toast->height() / 2));
        if (!isMaximized()) {
            // Unless maximised, the window has one of two fixed sizes. This call leads through
            // resizeEvent back into this function, where the same size is asked for again; Qt
            // sends no event for an unchanged size, so it ends there.
            resize(m_listWidget->count() < 2 ? kNarrowWidth : kWideWidth, kWindowHeight);
            // (Widened on screen for a second conversation, it stays inside
            // the work area.)
            if (isVisible()) {
                peltra::keepInsideScreen(this);
            }
        }
    }
    layoutOfficialStrip();
    m_giftFlash->resize(m_frameChat->size());
    // Centred over the chat side and then moved 30 to the right: a 412 pixel banner over 712
    // pixels starts at 150 + 30 = 180.
    m_giftBanner->move((m_frameChat->width() - m_giftBanner->width()) / 2 + 30, 0);
}

void rFriendChatManager::layoutOfficialStrip()
{
    // isVisibleTo ignores that the window itself may still be hidden, so the list's width already
    // counts when the constructor lays out the strip.
    const int column = m_listWidget->isVisibleTo(this) ? m_listWidget->width() : 0;
    // Leaves 14 pixels free on either side. At a width of 920 with a 200 pixel list the strip is
    // 692 wide and starts at (200 + 920 - 692) / 2 = 214.
    const int stripWidth = width() - column - 28;
    m_officialStrip->setSize(stripWidth, kTitleStripHeight);
    m_officialStrip->move((column + width() - m_officialStrip->width()) / 2, kTitleStripTop);
}

void rFriendChatManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChatSide(true);
}

void rFriendChatManager::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    layoutChatSide(false);
    // It opens in the middle of the work area of the screen the host works
    // on. (Left to the window manager, it went to whichever corner was free,
    // flush against the panel.) A window the desktop shows again keeps its
    // place.
    if (!event->spontaneous() && !isMaximized()) {
        const QWidget* from = QApplication::activeWindow();
        // This window may already be the active one and says nothing of where the user was
        // working; the primary screen then serves, as it does when no window of the application is
        // active.
        QScreen* screen = from && from != this ? from->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            peltra::centreOn(this, screen->availableGeometry());
        }
    }
}

void rFriendChatManager::closeEvent(QCloseEvent* event)
{
    // Emptying the list deletes the items this map points to, so both are cleared together. The
    // chat windows stay, and the next startChat adds its row to an empty list.
    m_chatRows.clear();
    m_listWidget->clear();
    QWidget::closeEvent(event);
}

void rFriendChatManager::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Alt, so Ctrl+Alt+C does not count. Closing the last chat this
    // way closes the window; the key is passed on to QWidget in either case.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier) {
        const QString userId = currentChatId();
        if (!userId.isEmpty()) {
            closeChat(userId);
        }
    }
    QWidget::keyPressEvent(event);
}

rFlashManager* rFriendChatManager::giftFlashQueue() const
{
    // Lent to the caller; the manager goes on owning it, as it does the banner below.
    return m_giftFlash.data();
}

RScrollAnimation* rFriendChatManager::giftBanner() const
{
    return m_giftBanner.data();
}

rWeddingInvitation* rFriendChatManager::lastWeddingInvitation() const
{
    return m_invitation.data();
}
