/*
 * Shows one anchor's place in the mic order and turns the host's clicks into requests to the live
 * manager. The order number is fixed at construction and decides which controls and which menu the
 * row offers. A row starts in its waiting look; setOnLive() switches it to the live marker and
 * starts the countdown when that is allowed. Signals from the live manager pause or resume the
 * countdown, refresh the controls and unlock the play button, while the user info manager's signal
 * refreshes the name. The caption of the play button doubles as its state.
 */
#include "room/connectmic/RLiveListItem.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QtPromise>

#include <cstdlib>

namespace {

const char* const kLiveColour = "background:#FF38C7;";
// Ten seconds, the longest time one click on "上播" keeps the play button disabled.
constexpr int kPlayLockMs = 10000;

// The menu is a child of the row and is deleted with it. The popup and frameless flags are added
// to those the menu already has.
QMenu* makeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setWindowFlags(menu->windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(menu);
    menu->setCursor(Qt::PointingHandCursor);
    menu->setStyleSheet(
        QStringLiteral("QMenu{background:#28273F;border-radius:4px;padding-top:11px;padding-bottom:11px;}"
                       "QMenu::item{width:80px;font-family:PingFangSC-Regular;font-size:12px;color:white;"
                       "padding-left:10px;padding-top:3px;padding-bottom:3px;}"
                       "QMenu::item:selected{background:#34334A;}"));
    return menu;
}

// Passing null for disabled or border leaves that part out of the style sheet. A button without a
// disabled colour keeps its normal background when disabled.
QPushButton* liveRowButton(QWidget* parent, const char* name, const QString& text, const char* background,
    const char* disabled = nullptr, const char* border = nullptr)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    button->setFont(font);
    QString style = QStringLiteral("QPushButton{color:white;font-size:12px;border-radius:9px;background:%1;%2}")
                        .arg(QLatin1String(background), border ? QLatin1String(border) : QLatin1String(""));
    if (disabled) {
        style += QStringLiteral("QPushButton:disabled{background:%1;}").arg(QLatin1String(disabled));
    }
    button->setStyleSheet(style);
    return button;
}

} // namespace

// The order of steps matters: the gap and the form must exist before sltUpdateButton(), which
// shows or hides the buttons and may put the gap into the layout.
RLiveListItem::RLiveListItem(const QString& name, int seconds, int order, const QString& userId, QWidget* parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_order(order)
{
    m_liveMenu = makeMenu(this);
    m_liveMenu->addAction(QStringLiteral("时间加倍"));
    m_micAction = m_liveMenu->addAction(QStringLiteral("闭麦"));
    m_queueMenu = makeMenu(this);
    m_removeAction = m_queueMenu->addAction(QStringLiteral("从麦序移除"));
    m_gap = new QSpacerItem(1, 18, QSizePolicy::Minimum, QSizePolicy::Minimum);

    buildForm();
    setAnchorName(name);
    sltUpdateButton();

    m_orderLabel->setText(order == -1 ? QStringLiteral("审批中") : QString::number(order));
    // The sign is dropped, so -30 and 30 both start the countdown at 30.
    m_seconds = std::abs(seconds);
    m_timerLabel->setText(QStringLiteral("%1s").arg(m_seconds));
    // buildForm() paints the marker in the live colour; it is cleared here and the timer hidden
    // until setOnLive() brings both back.
    m_indicator->setStyleSheet(QString());
    m_timerLabel->hide();

    connect(m_play, &QPushButton::clicked, this, &RLiveListItem::sltPlayButton);
    connect(m_more, &QPushButton::clicked, this, &RLiveListItem::sltMoreButton);
    connect(m_agree, &QPushButton::clicked, this, &RLiveListItem::sltAgreeButton);
    connect(m_refuse, &QPushButton::clicked, this, &RLiveListItem::sltRefuseButton);
    m_timer = QSharedPointer<peltra::SecondTick>::create();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigLiveRoomControlMic, this, &RLiveListItem::sltControlMic);
    connect(mgr, &RLiveMgr::sigHosterUpMicSuccess, this, &RLiveListItem::sltUpdateButton);
    connect(mgr, &RLiveMgr::sigHosterDownMicSuccess, this, &RLiveListItem::sltUpdateButton);
    connect(mgr, &RLiveMgr::sigUpLiveFlag, this, &RLiveListItem::sltUpLiveFlag);
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigUserInfoDataChanged, this,
        &RLiveListItem::refreshAnchorName);
    // Any kind but 2 passes the filter in refreshAnchorName(). If the user's data is already
    // known, the nickname replaces the name passed in; otherwise that name stays.
    refreshAnchorName(m_userId, static_cast<E_DataUpdateType>(1));
}

RLiveListItem::~RLiveListItem()
{
    // The gap is still outside the layout when the user was never the host during the row's life,
    // since sltUpdateButton() then returns before placing it.
    if (!m_gapInLayout) {
        delete m_gap; // a gap in the layout goes with the layout
    }
}

void RLiveListItem::buildForm()
{
    setWindowTitle(QStringLiteral("RLiveListItem"));
    resize(298, 18);
    setMinimumHeight(18);
    setMaximumHeight(20);
    QFont font(QStringLiteral("微软雅黑"));
    font.setBold(true);
    setFont(font);
    setStyleSheet(QStringLiteral("QLabel{color:white;font:bold 12px \"微软雅黑\";}"));

    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(3);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_indicator = new QLabel(this);
    m_indicator->setObjectName(QStringLiteral("label_livingIndicator"));
    m_indicator->setFixedSize(4, 16);
    m_indicator->setLayoutDirection(Qt::LeftToRight);
    m_indicator->setStyleSheet(QLatin1String(kLiveColour));
    m_name = new QLabel(QStringLiteral("主播名称"), this);
    m_name->setObjectName(QStringLiteral("label_liveAnchorName"));
    m_name->setFixedHeight(18);
    m_timerLabel = new QLabel(QStringLiteral("倒计时"), this);
    m_timerLabel->setObjectName(QStringLiteral("label_timer"));
    m_timerLabel->setFixedHeight(18);
    // The label's own sheet overrides the white of the row's QLabel rule but keeps its bold
    // 12-pixel font.
    m_timerLabel->setStyleSheet(QStringLiteral("color: #4CEEFF;"));
    m_orderLabel = new QLabel(QStringLiteral("顺序"), this);
    m_orderLabel->setObjectName(QStringLiteral("label_order"));
    m_orderLabel->setFixedHeight(18);
    m_orderLabel->setStyleSheet(QStringLiteral("color: #4CEEFF;"));

    const char* violet = "rgba(93, 62, 255, 30%)";
    m_play = liveRowButton(this, "pushButton_play", QStringLiteral("上播"), violet, "#9C9ED0");
    m_play->setFixedSize(40, 18);
    m_more = liveRowButton(
        this, "pushButton_more", QStringLiteral("更多"), "#1B1A2C", nullptr, "border:1px solid #5D3EFF;");
    m_more->setMinimumSize(40, 18);
    m_more->setMaximumSize(32, 18);
    m_agree = liveRowButton(this, "pushButton_agree", QStringLiteral("同意"), violet, "#9C9ED0");
    m_agree->setFixedSize(40, 18);
    m_refuse = liveRowButton(this, "pushButton_refuse", QStringLiteral("拒绝"), "rgba(255, 56, 199, 30%)");
    m_refuse->setFixedSize(40, 18);

    m_layout->addWidget(m_indicator);
    m_layout->addWidget(m_name);
    // This expanding spacer takes up the spare width, keeping the name at the left and pushing the
    // labels and buttons after it to the right.
    m_layout->addItem(new QSpacerItem(2, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_layout->addWidget(m_timerLabel);
    m_layout->addWidget(m_orderLabel);
    m_layout->addWidget(m_play);
    m_layout->addWidget(m_more);
    m_layout->addWidget(m_agree);
    m_layout->addWidget(m_refuse);
}

// Both ids are read afresh on each call, so a change of host takes effect at once. An empty host
// id means nobody is host, even if the user's own id is empty too.
bool RLiveListItem::userIsHost()
{
    const QString hostId = RLiveMgr::getInstance()->m_micAdminId;
    return !hostId.isEmpty() && RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == hostId;
}

// Names wider than 144 pixels, measured in 12-pixel Microsoft YaHei, are cut and end in an
// ellipsis. The full name is not kept.
void RLiveListItem::setAnchorName(const QString& name)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    m_name->setText(QFontMetrics(font).elidedText(name, Qt::ElideRight, 144, Qt::TextShowMnemonic));
}

// The signal reaches every row, so a row for user 7 ignores news about user 8. Kind 2 and an empty
// id are ignored as well, and an unknown user leaves the shown name as it is.
void RLiveListItem::refreshAnchorName(QString userId, E_DataUpdateType kind)
{
    if (static_cast<int>(kind) == 2 || userId.isEmpty() || userId != m_userId) {
        return;
    }
    if (const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId)) {
        setAnchorName(user->getNickName());
    }
}

void RLiveListItem::setOnLive()
{
    m_indicator->setStyleSheet(QLatin1String(kLiveColour));
    m_play->setEnabled(true);
    // sltPlayButton() reads this caption, so from here on a click asks to take the anchor down.
    m_play->setText(QStringLiteral("下播"));
    m_timerLabel->show();
    m_orderLabel->hide();
    // The unique connection keeps a second call from taking two seconds off per tick.
    connect(m_timer.data(), &peltra::SecondTick::tick, this, &RLiveListItem::tick, Qt::UniqueConnection);
    // The countdown stays still while a control-mic id is set or when no time is left; in the
    // first case sltControlMic(false) starts it later.
    if (RLiveMgr::getInstance()->m_controlMicId.isEmpty() && m_seconds != 0) {
        m_timer->start();
    }
}

void RLiveListItem::tick()
{
    // The value is held at 0: 2 becomes 1, then 0, and the timer stops. If it is started again at
    // 0, the next tick stops it once more.
    m_seconds = qMax(m_seconds - 1, 0);
    m_timerLabel->setText(QStringLiteral("%1s").arg(m_seconds));
    if (m_seconds == 0) {
        m_timer->stop();
    }
}

// Pausing leaves m_seconds untouched, so a row stopped at 25 goes on with 24. On a row that never
// went live tick() is not connected, and its seconds do not change.
void RLiveListItem::sltControlMic(bool isControlMic)
{
    if (isControlMic) {
        m_timer->stop();
    } else {
        m_timer->start();
    }
}

// removeItem() takes the gap out without deleting it, so the same item can go back in. The index
// must be looked up after the removal: with the gap at 6 and m_more at 7, removal moves m_more to
// 6, and inserting there puts the gap before it. The old index 7 would put it after.
void RLiveListItem::moveGapBefore(QWidget* widget)
{
    if (m_gapInLayout) {
        m_layout->removeItem(m_gap);
    }
    m_layout->insertItem(m_layout->indexOf(widget), m_gap);
    m_gapInLayout = true;
}

// Runs at construction and again whenever the host goes on or off the mic. An applicant, order -1,
// gets agree and refuse; other orders get play and more. The gap separates the two visible
// buttons.
void RLiveListItem::sltUpdateButton()
{
    if (!userIsHost()) {
        m_more->hide();
        m_play->hide();
        m_agree->hide();
        m_refuse->hide();
        return;
    }
    const bool applicant = m_order == -1;
    m_more->setVisible(!applicant);
    m_play->setVisible(!applicant);
    m_agree->setVisible(applicant);
    m_refuse->setVisible(applicant);
    moveGapBefore(applicant ? m_refuse : m_more);
}

// Called by the manager's signal or by the ten-second timer, whichever comes first.
void RLiveListItem::sltUpLiveFlag()
{
    m_play->setEnabled(true);
}

void RLiveListItem::sltPlayButton()
{
    // Checked again at the click, because the host may have changed since the buttons were shown.
    if (!userIsHost()) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (m_play->text() == QStringLiteral("上播")) {
        mgr->hugUpMic(m_userId, 1);
        // Disabling the button stops a second click from sending the request again while the first
        // is pending.
        m_play->setEnabled(false);
        // With this as the context object, the call is dropped if the row is deleted before the
        // time is up.
        QTimer::singleShot(kPlayLockMs, this, &RLiveListItem::sltUpLiveFlag);
    } else if (m_play->text() == QStringLiteral("下播")) {
        mgr->hugDownMic(m_userId, 0);
    }
}

void RLiveListItem::sltMoreButton()
{
    if (!userIsHost()) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Order 1 is the anchor on live and gets the live menu; the remaining rows get the queue menu
    // with its single removal entry.
    if (m_order == 1) {
        QAction* chosen = m_liveMenu->exec(QCursor::pos());
        // exec() returns null when the menu is dismissed without a choice.
        if (!chosen) {
            return;
        }
        // The caption is copied before it is changed below, so one click runs one branch. The mute
        // entry names what the next click will do, hence the swap between "闭麦" and "开麦".
        const QString text = chosen->text();
        if (text == QStringLiteral("时间加倍")) {
            mgr->doubleLiveTime(m_userId, 0);
        } else if (text == QStringLiteral("闭麦")) {
            qDebug() << "闭麦";
            m_micAction->setText(QStringLiteral("开麦"));
            mgr->closeUserMic(m_userId, 0);
        } else if (text == QStringLiteral("开麦")) {
            qDebug() << "开麦";
            m_micAction->setText(QStringLiteral("闭麦"));
            mgr->openUserMic(m_userId, 0);
        }
        return;
    }
    // A dismissed menu gives null, which never equals m_removeAction, so nothing is sent.
    if (m_queueMenu->exec(QCursor::pos()) == m_removeAction) {
        mgr->leaveCarouselList(m_userId, 1);
    }
}

void RLiveListItem::sltAgreeButton()
{
    if (userIsHost()) {
        RLiveMgr::getInstance()->agreeEnterMicQueue(m_userId, 0);
    }
}

void RLiveListItem::sltRefuseButton()
{
    if (userIsHost()) {
        RLiveMgr::getInstance()->refuseEnterMicQueue(m_userId, 0);
    }
}
