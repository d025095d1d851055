/*
 * Builds the room settings panel as a flow of icon cells and turns a press on a cell into the
 * matching window, request or live manager signal. The cells are built once and kept by object
 * name; updateOptionButtons then shows or hides them from the live manager's role, mode and room
 * state, and has to be called again when that state changes. A press travels from eventFilter to
 * pressCell, and from there either straight to a window or through a server request whose reply
 * emits one of the panel's own signals, with the slot behind it filling and showing the window.
 * The microphone flags set by the live manager's signals decide both the caption of the microphone
 * cell and what pressing it does.
 */
#include "room/settings/RRoomOptionPanel.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "records/RBlackListModel.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RWelcomeWordWidget.h"
#include "room/connectmic/RConnectMicType.h"
#include "room/connectmic/RDisconnectMic.h"
#include "room/settings/RMarkWidget.h"
#include "room/settings/RSetLiveMicWidget.h"
#include "room/settings/RSetLiveRoomSpeakSpend.h"
#include "room/settings/RTalentShow.h"
#include "room/vote/rPostPoll.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/rPhoneBinding.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FlowLayout.h"
#include "widgets/MyMessageBox.h"
#include "widgets/Present.h"
#include "widgets/SkinStyle.h"
#include "widgets/WindowPolicy.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// Both sheets draw the same red and differ only in opacity, so the dot is hidden by turning
// transparent while its label stays in place. setStyleSheet replaces the whole sheet, which is why
// the rounded corners are appended again wherever one of these is applied.
const char* const kRedPointOn = "QLabel{ background-color: rgba(255, 52, 52, 100%);}";
const char* const kRedPointOff = "QLabel{ background-color: rgba(255, 52, 52, 0%);}";

using peltra::config;

// (No border of its own: the top band and the cells cover the panel's edges
// but for the cells' scroll bar, which is see-through, and a light border
// showed through it as a line down the right edge and along the bottom.)
const char* const kOptionPanelStyle
    = "#RRoomOptionPanel{background:#0D0C1A;}"
      "#widget_top{border:1px solid rgba(0,0,0,1);}"
      "#label_2{background:#0D0C1A;}"
      "#label{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,15%),stop:1 rgba(230,8,234,15%));}"
      "#pushButton_close{border-image:url(:/panel_close.png);}"
      "#pushButton_close:hover{background:rgba(0,38,96,0.13);}"
      "#label_Name{font:16px \"微软雅黑\";color:#FFFFFF;}"
      "#scrollArea{background:transparent;border:none;}"
      "#scrollAreaWidgetContents{background:#0D0C1A;}"
      "#widget_vote,#widget_setChannel,#widget_perform,#widget_setWelcome,#widget_setSpead,#widget_setBlackList,"
      "#widget_setMic,#widget_mic{background:#0D0C1A;border:1px solid rgba(216,216,216,0.001);}"
      "#widget_vote:hover,#widget_setChannel:hover,#widget_perform:hover,#widget_setWelcome:hover,"
      "#widget_setSpead:hover,#widget_setBlackList:hover,#widget_setMic:hover,#widget_mic:hover{"
      "background:rgba(255,255,255,0.1);}"
      "#widget_videoSet{background:#0D0C1A;}"
      "#pushButton_vote,#pushButton_setChannel,#pushButton_perform,#pushButton_welcome,#pushButton_setSpead,"
      "#pushButton_blackList,#pushButton_connMic,#pushButton_mic,#pushButton_videoSet{border-radius:18px;"
      "border:1px solid rgba(0,0,0,0.5);background:rgb(211,211,211);}"
      "#pushButton_mark{background:transparent;border:none;}"
      "QLabel[caption=\"true\"]{font:10px \"PingFangSC-Regular\";color:#9C9ED0;}"
      "#label_videoSet,#label_mark{color:rgba(156,158,208,0.8);}";

} // namespace

RRoomOptionPanel::RRoomOptionPanel(QWidget* parent)
    : QWidget(parent)
{
    // These windows are made without a parent and are reused for each opening, so their slots fill
    // them anew before showing them. The first four are held by smart pointers; the two microphone
    // windows are plain pointers that the destructor deletes.
    m_welcomeWidget.reset(new RWelcomeWordWidget());
    m_speakSpend.reset(new RSetLiveRoomSpeakSpend());
    m_micSetting.reset(new RSetLiveMicWidget());
    m_talentShow.reset(new RTalentShow());
    m_disconnectMic = new RDisconnectMic();
    m_connectMicType = new RConnectMicType();
    // The style sheet's first rule selects the panel by this object name; under another name the
    // panel would lose its dark background.
    setObjectName(QStringLiteral("RRoomOptionPanel"));
    setWindowTitle(QStringLiteral("房间设置"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so. The scroll contents and the cells need it for the same reason.
    setAttribute(Qt::WA_StyledBackground);
    resize(260, 220);
    setFixedWidth(260);
    setStyleSheet(QString::fromUtf8(kOptionPanelStyle));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_top"));
    top->setFixedSize(260, 48);
    // The top band has no layout, so stacking follows creation order: the opaque base first, the
    // translucent gradient over it, then the close button and the title. Creating the labels later
    // would cover the button and take its clicks.
    auto* base = new QLabel(top);
    base->setObjectName(QStringLiteral("label_2"));
    base->setGeometry(0, 0, 260, 48);
    auto* band = new QLabel(top);
    band->setObjectName(QStringLiteral("label"));
    band->setGeometry(0, 0, 260, 48);
    auto* close = new QPushButton(top);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(230, 10, 24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("关闭"));
    auto* title = new QLabel(QStringLiteral("房间设置"), top);
    title->setObjectName(QStringLiteral("label_Name"));
    title->setGeometry(16, 14, 73, 20);
    layout->addWidget(top);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFixedWidth(260);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setAttribute(Qt::WA_StyledBackground);
    // The fixed width sets the number of columns: three cells of 86 take 258 of the 260 pixels,
    // and a fourth does not fit. A wider cell or any spacing above one pixel would drop the grid
    // to two columns.
    contents->setFixedWidth(260);
    contents->setMinimumHeight(160);
    scroll->setWidget(contents);
    layout->addWidget(scroll, 1);

    auto* flow = new FlowLayout(contents, 0, 0, 0);
    // The row order is the order on screen. The cell name is also the key in m_cells, the name
    // tested in pressCell and updateOptionButtons, and for many cells a style sheet selector, so a
    // rename has to be made in all of them. The last number is the caption's width in pixels; the
    // six-character caption needs 60 where the shorter ones fit in 40.
    const struct
    {
        const char* cell;
        const char* button;
        const char* icon;
        const char* label;
        const char* caption;
        int width;
    } cells[] = {
        { "widget_vote", "pushButton_vote", ":/live_icon_toupiao.png", "label_vote", "发布投票", 40 },
        { "widget_setChannel", "pushButton_setChannel", ":/ic_pindaosheji.png", "label_setChannel", "频道设置", 40 },
        { "widget_perform", "pushButton_perform", ":/live_icon_heiban_on.png", "label_perform", "才艺表演", 40 },
        { "widget_setWelcome", "pushButton_welcome", ":/huanyingyu_ic.png", "label_welcome", "欢迎词", 40 },
        { "widget_setSpead", "pushButton_setSpead", ":/live_icon_zuidixiaofei.png", "label_setSpead", "私聊最低消费",
            60 },
        { "widget_mark", "pushButton_mark", ":/mark/mark/mark_ico.png", "label_mark", "房间装扮", 40 },
        { "widget_setBlackList", "pushButton_blackList", ":/live_icon_heimingdan.png", "label_blackList", "黑名单",
            40 },
        { "widget_setMic", "pushButton_connMic", ":/live_icon_lianmai_off.png", "label_connMic", "观众连麦", 40 },
        { "widget_mic", "pushButton_mic", ":/live_icon_lianmai.png", "label_mic", "申请连麦", 40 },
        { "widget_videoSet", "pushButton_videoSet", ":/ic_shipinshezhi.png", "label_videoSet", "视频设置", 40 },
    };
    for (const auto& c : cells) {
        QWidget* cell = addCell(QLatin1String(c.cell), QLatin1String(c.button), QLatin1String(c.icon),
            QLatin1String(c.label), QString::fromUtf8(c.caption), c.width);
        flow->addWidget(cell);
    }
    // These lookups must follow the loop that fills m_cells. value() gives null for an unknown
    // name, and calling findChild on that would crash. The button can be found by type alone
    // because a cell holds exactly one.
    m_connMicButton = m_cells.value(QStringLiteral("widget_setMic"))->findChild<QPushButton*>();
    m_performButton = m_cells.value(QStringLiteral("widget_perform"))->findChild<QPushButton*>();
    m_micButton = m_cells.value(QStringLiteral("widget_mic"))->findChild<QPushButton*>();
    m_micLabel = m_cells.value(QStringLiteral("widget_mic"))->findChild<QLabel*>(QStringLiteral("label_mic"));

    // The dot is a child of the vote cell, so it disappears together with it. The button covers x
    // 24 to 60 and y 16 to 52, which puts the dot at 55, 15 on its upper right corner; 6 pixels
    // with a radius of 3 make a circle.
    m_voteRedPoint = new QLabel(m_cells.value(QStringLiteral("widget_vote")));
    m_voteRedPoint->setObjectName(QStringLiteral("label_voteRedPoint"));
    m_voteRedPoint->setGeometry(55, 15, 6, 6);
    // The dismissal is remembered per user id. A user with no stored entry gets the null default,
    // which does not equal "true", so the dot starts out visible.
    const QString dismissed = RLiveMgr::getInstance()
                                  ->m_settings.value(config("userId"), QStringLiteral("voteRedpoint_open"), QString())
                                  .toString();
    m_voteRedPointDismissed = dismissed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    m_voteRedPoint->setStyleSheet(QString::fromUtf8(m_voteRedPointDismissed ? kRedPointOff : kRedPointOn)
        + QStringLiteral("QLabel{border-radius:3px;}"));

    // The signal carries false here and true in pressVote, where the dot is dismissed. The
    // explicit this-> is needed because the local button named close hides QWidget::close.
    connect(close, &QPushButton::clicked, this, [this]() {
        emit sigCloseRedPoint(false);
        this->close();
    });
    // The panel listens to its own signals: the press handlers and request replies only emit, and
    // the slots do the showing.
    connect(this, &RRoomOptionPanel::sigToShowBlackListWidget, this, &RRoomOptionPanel::sltToShowBlackListWidget);
    connect(this, &RRoomOptionPanel::sigToShowSpendWidget, this, &RRoomOptionPanel::sltToShowSpendWidget);
    connect(this, &RRoomOptionPanel::sigToShowTalentWidget, this, &RRoomOptionPanel::sltToShowTalentWidget);
    connect(this, &RRoomOptionPanel::sigToShowOperationMic, this, &RRoomOptionPanel::sltToShowOperationMic);
    connect(this, &RRoomOptionPanel::sigToShowMicSetting, this, &RRoomOptionPanel::sltToShowMicSetting);
    connect(this, &RRoomOptionPanel::sigToShowWelcomeWidget, this, &RRoomOptionPanel::sltToShowWelcomeWidget);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The three handlers keep m_onMic and m_applying from being true together: applying is
    // false/true, connected is true/false, and neither is false/false. They change the flags only;
    // the cell's icon and caption follow at the next updateOptionButtons.
    connect(mgr, &RLiveMgr::sigConnectMicButton, this, [this]() {
        m_onMic = false;
        m_applying = true;
    });
    connect(mgr, &RLiveMgr::sigConnectMic, this, [this]() {
        m_onMic = true;
        m_applying = false;
    });
    connect(mgr, &RLiveMgr::sigNotConnectMic, this, [this]() {
        m_onMic = false;
        m_applying = false;
    });
    connect(RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, this,
        &RRoomOptionPanel::sltUpdateVisible);

    bool ok = false;
    // The skin is applied only if its file could be read; otherwise the scroll bar keeps the look
    // it has.
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok)
        scroll->verticalScrollBar()->setStyleSheet(sheet);
}

RRoomOptionPanel::~RRoomOptionPanel()
{
    delete m_disconnectMic;
    delete m_connectMicType;
}

// Makes one cell and registers it for lookup and for presses. It is returned without a parent, so
// the caller must put it into the layout.
QWidget* RRoomOptionPanel::addCell(const QString& cellName, const QString& buttonName, const QString& icon,
    const QString& labelName, const QString& caption, int captionWidth)
{
    auto* cell = new QWidget();
    cell->setObjectName(cellName);
    cell->setAttribute(Qt::WA_StyledBackground);
    cell->setFixedSize(86, 80);
    cell->setCursor(Qt::PointingHandCursor);
    auto* button = new QPushButton(cell);
    button->setObjectName(buttonName);
    button->setGeometry(24, 16, 36, 36);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(36, 36));
    // The button serves as a picture only. With mouse events passing through it, a press on the
    // icon reaches the cell and its event filter, and the hover colour covers the whole cell.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = new QLabel(caption, cell);
    label->setObjectName(labelName);
    // The style sheet gives the caption font and colour to labels with this property, which spares
    // it a list of label names.
    label->setProperty("caption", true);
    // Centres the caption in the 86 pixel cell: a width of 40 starts at x 23, a width of 60 at x
    // 13.
    label->setGeometry((86 - captionWidth) / 2, 56, captionWidth, 12);
    label->setAlignment(Qt::AlignCenter);
    cell->installEventFilter(this);
    m_cells.insert(cellName, cell);
    m_cellOrder.append(cell);
    return cell;
}

// More than an icon change: the stored switch is handed to the microphone settings window and
// decides in sltToShowOperationMic whether a viewer may apply.
void RRoomOptionPanel::setConnectMicIcon(bool on)
{
    m_connectMicSwitch = on;
    m_connMicButton->setIcon(
        QIcon(on ? QStringLiteral(":/live_icon_lianmai_on.png") : QStringLiteral(":/live_icon_lianmai_off.png")));
}

void RRoomOptionPanel::updateTalentIcon()
{
    m_performButton->setIcon(
        QIcon(RLiveMgr::getInstance()->m_talentTime > 0 ? QStringLiteral(":/live_icon_heiban_on.png")
                                                        : QStringLiteral(":/live_icon_heiban_off.png")));
}

// The vote cell needs both the caller's consent and a non-zero value in public config entry 304; a
// value that does not parse as a number counts as zero and hides it. Show or hide this cell
// through here, since a direct setVisible would bypass the config.
void RRoomOptionPanel::setVoteOptionVisible(bool visible)
{
    const bool allowed = RPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("304")).configValue.toInt() != 0;
    m_cells.value(QStringLiteral("widget_vote"))->setVisible(visible && allowed);
}

void RRoomOptionPanel::sltUpdateVisible()
{
    // isVisibleTo(this) tells whether the cell would show if the panel were open. isVisible is
    // false for every cell of a closed panel, so a config update arriving then would hide the vote
    // cell.
    setVoteOptionVisible(m_cells.value(QStringLiteral("widget_vote"))->isVisibleTo(this));
}

void RRoomOptionPanel::setApplyCell(const QString& icon, const QString& caption)
{
    m_micButton->setIcon(QIcon(icon));
    m_micLabel->setText(caption);
}

// Works in layers, and the order matters: the login role sets the cells first, being in a room
// then hides most of them, and the decoration and microphone settings cells are decided last by
// conditions of their own. A login role other than 1 or 2 leaves the role's cells as they were,
// and the video settings cell is not touched at all.
void RRoomOptionPanel::updateOptionButtons()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    auto show = [this](const char* name, bool visible) { m_cells.value(QLatin1String(name))->setVisible(visible); };
    const bool hostOnMic = mgr->m_hostOnMic;
    const int jobId = ownJobId();
    const bool inRoom = mgr->m_isInRoom;
    const int roomRole = mgr->m_liveStatus;
    if (mgr->m_loginRole == 1) {
        show("widget_setWelcome", false);
        show("widget_setSpead", false);
        show("widget_mic", true);
        setVoteOptionVisible(hostOnMic);
        // Jobs 1 and 2 get the black list, channel and talent cells whether or not the host is on
        // the microphone. For other jobs the black list stays hidden and the other two follow
        // hostOnMic. The vote cell depends on hostOnMic for all jobs.
        if (jobId == 1 || jobId == 2) {
            show("widget_setBlackList", true);
            show("widget_setChannel", true);
            updateTalentIcon();
            show("widget_perform", true);
        } else {
            show("widget_setBlackList", false);
            if (hostOnMic) {
                show("widget_setChannel", true);
                updateTalentIcon();
                show("widget_perform", true);
            } else {
                show("widget_perform", false);
                show("widget_setChannel", false);
            }
        }
    } else if (mgr->m_loginRole == 2) {
        show("widget_setChannel", false);
        show("widget_perform", false);
        show("widget_setWelcome", true);
        show("widget_mic", true);
        // Mode 2 hides the spend, black list and vote cells and mode 1 shows them; in any other
        // mode they keep their previous state.
        if (mgr->m_liveMode == 2) {
            show("widget_setSpead", false);
            show("widget_setBlackList", false);
            setVoteOptionVisible(false);
        } else if (mgr->m_liveMode == 1) {
            show("widget_setSpead", true);
            show("widget_setBlackList", true);
            setVoteOptionVisible(true);
        }
    }
    // Has to come after the role branches, because it takes back what they have shown. With login
    // role 1 and job 1, for example, the black list cell is shown above and hidden again here,
    // while the microphone cell stays.
    if (inRoom) {
        for (const char* name :
            { "widget_setBlackList", "widget_setChannel", "widget_setSpead", "widget_setWelcome", "widget_perform" })
            show(name, false);
        setVoteOptionVisible(false);
    }
    // Decided after the room check so that it is not overridden: login role 1 with the host on the
    // microphone keeps the decoration cell even inside a room.
    show("widget_mark", (!inRoom && roomRole == 1) || (mgr->m_loginRole == 1 && hostOnMic));
    show("widget_setMic", (!inRoom && roomRole == 1) || RLiveMgr::isRoomManager());
    // The caption names what a press will do, so these cases must match the m_onMic and m_applying
    // branches of sltToShowOperationMic.
    if (m_onMic)
        setApplyCell(QStringLiteral(":/live_icon_disconnectmai.png"), QStringLiteral("断开连麦"));
    else if (m_applying)
        setApplyCell(QStringLiteral(":/live_icon_quxiaolianmai.png"), QStringLiteral("取消连麦"));
    else
        setApplyCell(QStringLiteral(":/live_icon_lianmai.png"), QStringLiteral("申请连麦"));
}

// Reacts to the press, not the release, and to any mouse button. Returning true ends the event at
// the cell; events of other kinds or from other objects take the usual way.
bool RRoomOptionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* cell = qobject_cast<QWidget*>(watched);
        if (cell && m_cellOrder.contains(cell)) {
            pressCell(cell);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Dispatches on the cell's object name; an unknown name does nothing. Closing the panel is left to
// each branch, since some wait for a reply first and others leave it open.
void RRoomOptionPanel::pressCell(QWidget* cell)
{
    const QString name = cell->objectName();
    if (name == QLatin1String("widget_mic")) {
        emit sigToShowOperationMic();
    } else if (name == QLatin1String("widget_perform")) {
        emit sigToShowTalentWidget();
    } else if (name == QLatin1String("widget_setMic")) {
        pressMicSetting();
    } else if (name == QLatin1String("widget_setSpead")) {
        pressSpend();
    } else if (name == QLatin1String("widget_mark")) {
        showMarkWidget();
    } else if (name == QLatin1String("widget_setBlackList")) {
        emit sigToShowBlackListWidget();
    } else if (name == QLatin1String("widget_setChannel")) {
        emit RLiveMgr::getInstance()->sigShowChannelWidget();
        close();
    } else if (name == QLatin1String("widget_vote")) {
        pressVote();
    } else if (name == QLatin1String("widget_videoSet")) {
        showVideoSettings();
    } else if (name == QLatin1String("widget_setWelcome")) {
        pressWelcome();
    }
}

int RRoomOptionPanel::ownJobId()
{
    const QSharedPointer<rRoomUserInfo> member
        = rRoomInfoManager::getInstance()->getRoomUserInfo(config("roomId"), config("userId"));
    // The user may not be in the room's member list. The fallback 30 is neither 1 nor 2, so
    // updateOptionButtons treats such a user like any other member without those jobs.
    return member ? member->jobId : 30;
}

void RRoomOptionPanel::showMarkWidget()
{
    // Created on first use, unlike the other windows, and then kept. The panel stays open beside
    // it.
    if (!m_markWidget)
        m_markWidget.reset(new RMarkWidget());
    m_markWidget->showWidget();
}

void RRoomOptionPanel::showVideoSettings()
{
    // The live window owns the video quality window and centres it.
    emit RLiveMgr::getInstance()->sigShowVideoParamSet();
    close();
}

void RRoomOptionPanel::pressSpend()
{
    // The reply can arrive after the panel is gone, so the handlers hold a QPointer, which turns
    // null on destruction, instead of this. The spend window opens only with a value in hand; on
    // failure the panel simply stays as it is.
    QPointer<RRoomOptionPanel> self(this);
    RLiveMgr::getInstance()
        ->getLiveRoomSpeakSpend(config("roomId"))
        .then([self](int spend) {
            if (self)
                emit self->sigToShowSpendWidget(spend);
        })
        .fail([](const RRPromiseError&) {});
}

void RRoomOptionPanel::pressMicSetting()
{
    QPointer<RRoomOptionPanel> self(this);
    // The reply hands no value to the handler; sltToShowMicSetting reads the time from the room
    // info instead.
    RLiveMgr::getLiveMicTime(config("roomId"))
        .then([self]() {
            if (self)
                emit self->sigToShowMicSetting();
        })
        .fail([](const RRPromiseError&) { qInfo().noquote() << QStringLiteral("获取连麦时长失败"); });
}

void RRoomOptionPanel::sltToShowSpendWidget(int spendNum)
{
    m_speakSpend->setSpendNum(spendNum);
    centreAndShow(m_speakSpend.data());
    close();
}

void RRoomOptionPanel::sltToShowTalentWidget()
{
    m_talentShow->initTimeOptions();
    centreAndShow(m_talentShow.data());
    close();
}

void RRoomOptionPanel::sltToShowMicSetting()
{
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(config("roomId"));
    // Without room info there is no time to show, so nothing opens and the panel stays.
    if (!room)
        return;
    m_micSetting->setMicSetting(room->getMicTime(), m_connectMicSwitch);
    centreAndShow(m_micSetting.data());
    close();
}

void RRoomOptionPanel::pressWelcome()
{
    // 3143: the anchor has no stored words yet, which opens an empty list.
    constexpr int kNoWelcomeWords = 3143;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    QPointer<RRoomOptionPanel> self(this);
    // Success opens the window with the words kept in the live manager. Of the failures only 3143
    // opens it, with an empty list; any other code ends silently with the panel still open. The
    // last handler takes errors that are not an RRPromiseError, which the typed one lets through.
    mgr->getPCRoomWelcomeWord(config("userId"))
        .then([self, mgr]() {
            if (self)
                emit self->sigToShowWelcomeWidget(mgr->m_welcomeWords);
        })
        .fail([self](const RRPromiseError& error) {
            if (self && error.getCode() == kNoWelcomeWords)
                emit self->sigToShowWelcomeWidget(QStringList());
        })
        .fail([] {});
}

void RRoomOptionPanel::sltToShowWelcomeWidget(QStringList listInfo)
{
    m_welcomeWidget->setWelcomeWords(listInfo);
    centreAndShow(m_welcomeWidget.data());
    close();
}

void RRoomOptionPanel::pressVote()
{
    // Only the first press does this work: it clears the dot, stores the dismissal for the user
    // and announces it with true. Later presses go straight to the poll window.
    if (!m_voteRedPointDismissed) {
        m_voteRedPoint->setStyleSheet(QString::fromUtf8(kRedPointOff) + QStringLiteral("QLabel{border-radius:3px;}"));
        m_voteRedPointDismissed = true;
        RLiveMgr::getInstance()->m_settings.setValue(
            config("userId"), QStringLiteral("voteRedpoint_open"), QStringLiteral("true"));
        emit sigCloseRedPoint(true);
    }
    close();
    rPostPoll::getInstance()->openPostPoll();
}

void RRoomOptionPanel::centreAndShow(QWidget* window)
{
    // The panel closes as the window opens: the window belongs to the window
    // the panel belongs to (the live window) from the start. Owned by the
    // closed panel, it would stay on the screen when the live window is
    // minimised (the desktop learns a window's owner only as it is mapped).
    peltra::setOwnerWindow(window, peltra::ownerWindowOf(this));
    peltra::centreOnMainScreen(window);
    peltra::present(window);
}

// Handles the press according to the current state: disconnect when on the microphone, withdraw
// when an application is pending, otherwise apply. The cloak and phone binding checks come before
// all three and can end the press early.
void RRoomOptionPanel::sltToShowOperationMic()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    rUserInfoManager* me = rUserInfoManager::getInstance();
    if (me->isMyCloakOn()) {
        rCloakPopup popup;
        const int answer = popup.execWithText(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，申请连麦将自动关闭勇士斗篷，是否连麦？"),
            QStringLiteral("连麦"), QString());
        // Any answer but Ok, closing the popup included, abandons the press and leaves the cloak
        // on.
        if (answer != QDialogButtonBox::Ok)
            return;
        me->updateWarriorCloak(false);
    }
    if (rPhoneBinding::isRequired(E_SysConfig_RoomSettingNoPhone)) {
        rPhoneBinding::show();
        return;
    }
    if (m_onMic) {
        m_disconnectMic->showConfirm(1, QString(), QString(), QString(), QString());
        centreAndShow(m_disconnectMic);
        close();
        return;
    }
    // Withdraws the user's own pending application by refusing it under their own id. m_applying
    // is not cleared here; it changes when the live manager's signals arrive.
    if (m_applying) {
        emit mgr->sigCloseConnectMicBroadCast();
        mgr->refuseMic(config("userId"), mgr->m_connectMicType, true);
        close();
        return;
    }
    QString text;
    // The first reason that matches is the one shown, so the order matters. With m_liveStatus 0
    // and m_isInRoom false, the user is told to enter a room; were the second test first, the
    // message would wrongly speak of a running broadcast.
    if (mgr->m_liveStatus == 0)
        text = QStringLiteral("请进入房间后再申请连麦");
    else if (!mgr->m_isInRoom)
        text = QStringLiteral("开播中不能连麦哦，若想连麦\r\n请下播后再试");
    else if (mgr->m_liveStatus != 1 && mgr->m_roomAnchorId.isEmpty())
        text = QStringLiteral("当前无主播开播，请稍后");
    // The live manager shows "no anchor" from the moment the room's anchor
    // leaves until it enters again.
    else if (mgr->m_liveStatus == 1 && mgr->m_noAnchorShown)
        text = QStringLiteral("主播不在，还不能连麦哦~~~");
    else if (mgr->m_isInBattle)
        text = QStringLiteral("对战时不能连麦");
    else if (!m_connectMicSwitch)
        text = QStringLiteral("啊哦~主播已关闭申请连麦");
    // An empty text means that no reason against applying was found. Otherwise the panel closes
    // first and the message is shown without a parent, so it does not depend on the closed panel.
    if (!text.isEmpty()) {
        close();
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false);
        return;
    }
    // The window is reused, so the choice from an earlier application is reset before it is shown.
    m_connectMicType->resetChoice();
    centreAndShow(m_connectMicType);
    close();
    emit mgr->sigGotoMicListTab();
}

// Opens the same confirmation window as the microphone cell, with 3 in place of 1 as its first
// argument, and does not close the panel.
void RRoomOptionPanel::sltAskDisconnectMic()
{
    m_disconnectMic->showConfirm(3, QString(), QString(), QString(), QString());
    centreAndShow(m_disconnectMic);
}

void RRoomOptionPanel::sltToShowBlackListWidget()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The model is emptied before the request, so entries from an earlier load do not remain if it
    // fails. The handlers use only the live manager and not the panel, which is why no QPointer is
    // needed; the list window is called for only on success.
    mgr->getBlackListModel()->clearBlackList();
    mgr->listKickMember(config("roomId"), 0)
        .then([mgr]() {
            qInfo().noquote() << QStringLiteral("获取黑名单列表成功");
            emit mgr->sigShowBlackListWidget();
        })
        .fail([]() { qInfo().noquote() << QStringLiteral("获取黑名单列表失败"); });
}
