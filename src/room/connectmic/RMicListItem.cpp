/*
 * Shows one user of the connect-mic list as a row that starts out as a request and can later be
 * switched to the user on the mic. The constructor builds the label, buttons, countdown and menu
 * once; the other methods just show, hide or relabel them. Clicks go to the RLiveMgr singleton,
 * whose public fields also decide which controls are offered. Accept and refuse act on the row's
 * own user id and mic type, while the menu acts on whoever the manager currently records as being
 * on the mic. setConnecting starts the one-second timer, and tick counts it down to zero and stops
 * it.
 */
#include "room/connectmic/RMicListItem.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "widgets/MyMessageBox.h"
#include "widgets/OutsideText.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QtPromise>

namespace {

// The # selectors match object names set in the constructor, so renaming a widget there silently
// drops its look. The :disabled rule gives the accept button its muted colour once setWaiting has
// disabled it.
const char* const kItemStyle = "QLabel{color:#FFFFFF;font:bold 12px \"微软雅黑\";}"
                               "QPushButton{font:bold 12px;color:#FFFFFF;}"
                               "QPushButton:hover{border:1px solid #FFFFFF;}"
                               "#pushButton_accept{background:rgba(93,62,255,30%);border-radius:9px;}"
                               "#pushButton_accept:hover{border:1px solid #FFFFFF;}"
                               "#pushButton_accept:disabled{color:#9C9ED0;}"
                               "#pushButton_reject{background:rgba(255,56,199,30%);border-radius:9px;}"
                               "#pushButton_reject:hover{border:1px solid #FFFFFF;}"
                               "#pushButton_more{background:#1B1A2C;border:1px solid #5D3EFF;border-radius:9px;}"
                               "#pushButton_more:hover{border:1px solid #FFFFFF;}"
                               "#label_timer{color:#4CEEFF;}";

const char* const kMicMenuStyle = "QMenu{background:#28273F;border-radius:4px;padding-top:11px;padding-bottom:11px;}"
                                  "QMenu::item{width:60px;font:12px \"PingFangSC-Regular\";color:#FFFFFF;"
                                  "padding-left:10px;padding-top:3px;padding-bottom:3px;}"
                                  "QMenu::item:selected{background:#34334A;}";

// The name doubles as the style sheet selector. At a height of 18 the sheet's 9 px corner radius
// is exactly half, which gives the buttons fully round ends.
QPushButton* smallButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(40, 18);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

RMicListItem::RMicListItem(
    const QString& userId, const QString& nickName, int micType, bool anchorForbidMic, QWidget* parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_micType(micType)
{
    setObjectName(QStringLiteral("RMicListItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(296, 22);
    setStyleSheet(QString::fromUtf8(kItemStyle));

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(3);
    layout->setContentsMargins(0, 0, 0, 0);
    m_waistCoat = new QLabel(this);
    m_waistCoat->setObjectName(QStringLiteral("label_waistCoat"));
    m_waistCoat->setFixedSize(14, 14);
    m_waistCoat->setScaledContents(true);
    m_userName = new QLabel(QStringLiteral("用户名"), this);
    m_userName->setObjectName(QStringLiteral("label_userName"));
    m_userName->setWordWrap(false);
    m_connType = new QLabel(QStringLiteral("连麦类型"), this);
    m_connType->setObjectName(QStringLiteral("label_connType"));
    m_accept = smallButton(QStringLiteral("pushButton_accept"), QStringLiteral("连麦"), this);
    m_reject = smallButton(QStringLiteral("pushButton_reject"), QStringLiteral("拒绝"), this);
    m_timerLabel = new QLabel(QStringLiteral("倒计时"), this);
    m_timerLabel->setObjectName(QStringLiteral("label_timer"));
    m_more = smallButton(QStringLiteral("pushButton_more"), QStringLiteral("更多"), this);
    layout->addWidget(m_waistCoat);
    layout->addWidget(m_userName);
    layout->addWidget(m_connType);
    // The expanding spacer takes up the spare width, so the name stays at the left and the buttons
    // and countdown at the right, whichever of them are visible.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_accept);
    layout->addWidget(m_reject);
    layout->addWidget(m_timerLabel);
    layout->addWidget(m_more);

    m_menu = new QMenu(this);
    m_menu->setWindowFlags(m_menu->windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(m_menu);
    m_menu->setCursor(Qt::PointingHandCursor);
    m_menu->setStyleSheet(QString::fromUtf8(kMicMenuStyle));
    m_addTimeAction = m_menu->addAction(QStringLiteral("加时"));
    // The action's text is also its state: sltMicMenuTrigger compares it to choose the request,
    // and the mute replies rewrite it. Changing any of these menu words here means changing them
    // there as well.
    m_micAction = m_menu->addAction(anchorForbidMic ? QStringLiteral("开麦") : QStringLiteral("禁麦"));
    m_downAction = m_menu->addAction(QStringLiteral("下麦"));
    connect(m_menu, &QMenu::triggered, this, &RMicListItem::sltMicMenuTrigger);
    connect(m_more, &QPushButton::clicked, this, &RMicListItem::sltMorePushButton);

    const int liveMode = RLiveMgr::getInstance()->m_liveMode;
    // The name is cut with an ellipsis at 100 px in mode 2 and at 110 px in mode 1, so a long
    // nickname can't push the buttons out of the 296 px row.
    if (liveMode == 1 || liveMode == 2) {
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(12);
        const int width = liveMode == 2 ? 100 : 110;
        outsidetext::setPlain(
            m_userName, QFontMetrics(font).elidedText(nickName, Qt::ElideRight, width, Qt::TextShowMnemonic));
    }

    m_waistCoat->hide();
    m_connType->setText(micType == 1 ? QStringLiteral("语音") : QStringLiteral("视频"));
    connect(m_accept, &QPushButton::clicked, this, &RMicListItem::onAccept);
    connect(m_reject, &QPushButton::clicked, this, &RMicListItem::onReject);
    // The rights are read once here, so accept and refuse keep this visibility if the room state
    // changes later. setConnecting asks again for the "more" button.
    const bool manage = mayManage();
    m_accept->setVisible(manage);
    m_reject->setVisible(manage);
    m_timerLabel->hide();
    m_more->hide();

    // Connecting does not start the timer; a row that is still a request gets no ticks until
    // setConnecting runs.
    connect(&m_timer, &peltra::SecondTick::tick, this, &RMicListItem::tick);
}

RMicListItem::~RMicListItem() = default;

// True in any of three cases: live status 1 while not in a room, live status 4 regardless of the
// room flag, or being a room manager. The parentheses matter, because the room flag restricts just
// the first case.
bool RMicListItem::mayManage() const
{
    const RLiveMgr* mgr = RLiveMgr::getInstance();
    return (!mgr->m_isInRoom && mgr->m_liveStatus == 1) || mgr->m_liveStatus == 4 || RLiveMgr::isRoomManager();
}

// The remaining time is written before the timer starts, so the label is right during the first
// second. With 30 it reads 30 at once, 29 after the first tick, and the thirtieth tick reaches 0
// and stops the timer. A negative value counts as 0; the timer then still starts and the first
// tick stops it.
void RMicListItem::setConnecting(int seconds)
{
    m_accept->hide();
    m_reject->hide();
    m_remaining = qMax(seconds, 0);
    showRemaining();
    m_timerLabel->show();
    m_more->setVisible(mayManage());
    m_timer.start();
}

// Just the accept button changes; the refuse button keeps working, so a queued request can still
// be turned down.
void RMicListItem::setWaiting()
{
    m_accept->setText(QStringLiteral("等待中"));
    m_accept->setEnabled(false);
}

void RMicListItem::setTypeIcon(const QString& picturePath)
{
    m_waistCoat->setPixmap(QPixmap(picturePath));
    m_waistCoat->show();
}

// The clamp keeps the value from going below 0, and the label is refreshed before the stop so that
// the final 0 is shown.
void RMicListItem::tick()
{
    m_remaining = qMax(m_remaining - 1, 0);
    showRemaining();
    if (m_remaining == 0)
        m_timer.stop();
}

void RMicListItem::showRemaining()
{
    m_timerLabel->setText(QStringLiteral("剩余 %1s").arg(m_remaining));
}

// Two conditions block the request before it reaches the manager: a running battle, and somebody
// already on the mic. Each tells the user why and leaves the row as it was.
void RMicListItem::onAccept()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_isInBattle) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("对战时不能连麦"), false);
        return;
    }
    const QVector<stMicInfo>* list = mgr->getMicApplyList();
    // Only the first entry is examined, so this relies on the user with status 2 standing at the
    // front of the list. The empty check has to come first, because first() needs at least one
    // element.
    if (!list->isEmpty() && list->first().status == 2) {
        emit mgr->sigAskMsgToConnetMic(QStringLiteral("当前有人在连麦，若想与其他人互动，点击连麦者的更多，将其下麦"));
        return;
    }
    mgr->acceptMic(m_userId, m_micType);
}

void RMicListItem::onReject()
{
    RLiveMgr::getInstance()->refuseMic(m_userId, m_micType, false);
}

// Visibility is worked out on every opening, so it follows the current room state. Someone who got
// the button through live status 4 and isn't a room manager sees just "下麦"; adding time and muting
// need live status 1 or the manager role.
void RMicListItem::sltMorePushButton()
{
    const bool full = RLiveMgr::getInstance()->m_liveStatus == 1 || RLiveMgr::isRoomManager();
    m_addTimeAction->setVisible(full);
    m_micAction->setVisible(full);
    m_menu->popup(QCursor::pos());
}

void RMicListItem::sltMicMenuTrigger(QAction* pAction)
{
    if (!pAction)
        return;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The viewer on the mic, at the position the "went on the mic" broadcast gave.
    const QString user = mgr->m_connectMicUserId;
    const int type = mgr->m_connectMicPosition;
    const QString text = pAction->text();
    if (text == QStringLiteral("加时")) {
        qInfo().noquote() << QStringLiteral("连麦观众加时请求") << user + QLatin1Char(' ') + QString::number(type);
        mgr->doubleMicTime(user, type);
    } else if (text == QStringLiteral("禁麦")) {
        qInfo().noquote() << QStringLiteral("连麦观众闭麦请求") << user;
        // The answer may arrive after the row, and the menu and action it owns, have been deleted;
        // QPointer is null by then and the callback does nothing. The text flips only when the
        // promise is fulfilled, so after a failure the menu still offers the same request.
        QPointer<QAction> action = m_micAction;
        mgr->closeUserMic(user, type).then([action]() {
            if (action)
                action->setText(QStringLiteral("开麦"));
        });
    } else if (text == QStringLiteral("开麦")) {
        qInfo().noquote() << QStringLiteral("连麦观众开麦请求") << user;
        // The reverse of the mute branch: success puts "禁麦" back, so the next click mutes again.
        QPointer<QAction> action = m_micAction;
        mgr->openUserMic(user, type).then([action]() {
            if (action)
                action->setText(QStringLiteral("禁麦"));
        });
    } else if (text == QStringLiteral("下麦")) {
        qInfo().noquote() << QStringLiteral("连麦观众下麦请求") << user;
        mgr->disconnectMic(user, type, false, false);
    }
}
