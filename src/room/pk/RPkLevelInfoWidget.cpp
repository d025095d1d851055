/*
 * Builds and runs a window with two tabs: one anchor's PK tier and figures, and the list of fights
 * going on now. RLiveMgr's sigChangePkLevelInfo fills the first page and sets m_anchorId, by which
 * the user-data and head-image slots drop news of other users. Turning to the second tab calls
 * requestPkingList, whose reply empties the list through sigClearPking and fills it through
 * sigSetPking. The close button and a row's close signal both turn back to the first tab before
 * the window closes.
 */
#include "room/pk/RPkLevelInfoWidget.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RRServerResponse.h"
#include "room/pk/RPkLevel.h"
#include "room/pk/RPkListItem.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RUrlCodec.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/OutsideText.h"
#include "widgets/SkinStyle.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The entry of the H5 page table that holds the PK rules page.
constexpr int kPkRulesPage = 21;

// One fights request at a time, whichever window asks.
bool s_pkingRequestInFlight = false;

// A tab's underline is switched through its alpha, so the label stays in place and keeps its size.
const QString kLineOn = QStringLiteral("QLabel { background-color: rgba(35,33,41,1); }");
const QString kLineOff = QStringLiteral("QLabel { background-color: rgba(35,33,41,0); }");
const QString kTabBig = QStringLiteral("QRadioButton{font-size: 18px;}");
const QString kTabSmall = QStringLiteral("QRadioButton{font-size: 16px;}");

// The selectors are the object names given in buildForm; a widget renamed there loses its look
// without any error.
const char* const kPkLevelStyle = R"(#widget_backGround { border-image: url(:/pk_bg.png); }
#stackedWidget, #page_level, #widget_level, #page_pking {
    background: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0,
        stop:0 rgba(255,255,255,0.5), stop:0.05 rgba(255,255,255,0.5), stop:0.36 rgba(255,255,255,0.5),
        stop:0.6 rgba(255,255,255,0.5), stop:0.75 rgba(255,255,255,0.6), stop:0.79 rgba(255,255,255,0.6),
        stop:0.86 rgba(255,255,255,0.7), stop:0.935 rgba(255,255,255,1));
    border-bottom-left-radius: 16px; border-bottom-right-radius: 16px; }
#scrollArea_pking, #scrollAreaWidgetContents_pking { background: transparent; }
#label_text1, #label_text2, #label_text3, #label_text4, #label_text5, #label_text6 {
    font: 12px "微软雅黑"; color: rgba(35,33,41,1); }
#label_data1, #label_data2, #label_data3, #label_data4, #label_data5, #label_data6 {
    font: 20px "微软雅黑"; color: rgba(35,33,41,1); }
#label_userName { font: 14px "微软雅黑"; color: rgba(57,58,58,1); }
#pushButton_close { border-image: url(:/dld_ic_gb_1.png); }
#pushButton_close:hover { border-image: url(:/dld_ic_gb_2.png); }
#pushButton_rule { font: 75 12px "微软雅黑"; color: rgb(255, 255, 255); border-image: url(:/dld_bt_gz_1.png); }
#pushButton_rule:hover { border-image: url(:/dld_bt_gz_2.png); }
#widget_pushbutton { background: rgb(255, 255, 255); border-top-left-radius: 16px; border-top-right-radius: 16px; }
#label_levelOnline, #label_pkingOnline { background: rgba(35,33,41,1); border-radius: 2px; }
#radioButton_level { font: 18px "微软雅黑"; color: rgba(35,33,41,1); border-radius: 4px; }
#radioButton_level:hover { background: rgb(247, 235, 235); }
#radioButton_pking { font: 16px "微软雅黑"; color: rgba(35,33,41,1); border-radius: 4px; }
#radioButton_pking:hover { background: rgb(247, 235, 235); }
#radioButton_level::indicator, #radioButton_pking::indicator { width: 0px; height: 0px; image: none; border: none; }
#label_noFind_text { font: 75 14px "微软雅黑"; color: rgb(142, 142, 147); }
)";

// Makes a plain box placed by hand in its parent; WA_StyledBackground has the style sheet paint
// its background.
QWidget* fixedWidget(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    widget->setFixedSize(geometry.size());
    widget->setAttribute(Qt::WA_StyledBackground);
    return widget;
}

QLabel* levelLabel(QWidget* parent, const char* name, const QRect& geometry, bool fixed)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    if (fixed) {
        l->setFixedSize(geometry.size());
    }
    return l;
}

QString countText(qint32 value)
{
    return value == 0 ? QStringLiteral("-") : QString::number(value);
}

// Ranks above 20 are not told apart: 20 gives "20", 21 and 300 give "20+", and 0 gives "-".
QString rankText(qint32 rank)
{
    if (rank >= 21) {
        return QStringLiteral("20+");
    }
    return rank == 0 ? QStringLiteral("-") : QString::number(rank);
}

// Reads the two sides of one fight. A side's id has to be read before its avatar, because
// setImageUrl is given the address together with that id, and it is called only when getString
// reports an avatar.
stFightRoomInfo readFightRoom(const RProtoMsgPtr& element)
{
    stFightRoomInfo info;
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    element->getString(QStringLiteral("inviterRoomId"), &info.inviterRoomId);
    element->getString(QStringLiteral("inviterId"), &info.inviterId);
    element->getString(QStringLiteral("inviterName"), &info.inviterName);
    if (element->getString(QStringLiteral("inviterAvatar"), &info.inviterAvatar)) {
        images->setImageUrl(info.inviterId, info.inviterAvatar, LoadHeadImage);
    }
    element->getInt32(QStringLiteral("inviterMonthLevel"), &info.inviterMonthLevel);
    element->getString(QStringLiteral("inviteeRoomId"), &info.inviteeRoomId);
    element->getString(QStringLiteral("inviteeId"), &info.inviteeId);
    element->getString(QStringLiteral("inviteeName"), &info.inviteeName);
    if (element->getString(QStringLiteral("inviteeAvatar"), &info.inviteeAvatar)) {
        images->setImageUrl(info.inviteeId, info.inviteeAvatar, LoadHeadImage);
    }
    element->getInt32(QStringLiteral("inviteeMonthLevel"), &info.inviteeMonthLevel);
    // The names are decoded last, so the rows receive them as readable text.
    info.inviterName = urlDecode(info.inviterName);
    info.inviteeName = urlDecode(info.inviteeName);
    return info;
}

} // namespace

RPkLevelInfoWidget::RPkLevelInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    // Registered so that signals carrying these types can also pass through a queued connection.
    qRegisterMetaType<stFightRoomInfo>("stFightRoomInfo");
    qRegisterMetaType<QVector<stFightRoomInfo>>("QVector<stFightRoomInfo>");

    buildForm();
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    shell->dragBy(QRect(0, 11, QWIDGETSIZE_MAX, 79));

    // The level tab was checked before its slot was connected, so sltToggledLevel has not run and
    // the second underline must be hidden here. Until the first switch, the tabs' font sizes come
    // from the style sheet.
    m_pkingLine->setStyleSheet(kLineOff);

    // Going back to the level tab first makes the next click on the other tab a real change, so
    // toggled fires and the list is fetched anew.
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_levelTab->setChecked(true);
        close();
    });
    connect(m_rule, &QPushButton::clicked, this, &RPkLevelInfoWidget::sltOpenPkH5View);
    connect(m_levelTab, &QRadioButton::toggled, this, &RPkLevelInfoWidget::sltToggledLevel);
    connect(m_pkingTab, &QRadioButton::toggled, this, &RPkLevelInfoWidget::sltToggledPking);
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigChangePkLevelInfo, this, &RPkLevelInfoWidget::sltChangePkLevelInfo);
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, this,
        &RPkLevelInfoWidget::sltSetUserLogo);
    // A change in the user cache draws the anchor's name and asks for the head image, which comes
    // back through the connection above.
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigUserInfoDataChanged, this,
        [this](QString userId) { sltSetUserBaseData(userId); });

    if (!m_scrollContents->layout()) {
        new QVBoxLayout(m_scrollContents);
    }
    // With few rows the content keeps its natural height at the top instead of spreading over the
    // viewport.
    m_scrollContents->layout()->setAlignment(Qt::AlignTop);

    // The reply handler in requestPkingList reaches the list through these two signals: first
    // clear, then set.
    connect(this, &RPkLevelInfoWidget::sigClearPking, this, &RPkLevelInfoWidget::sltClearPking);
    connect(this, &RPkLevelInfoWidget::sigSetPking, this, &RPkLevelInfoWidget::sltSetPking);

    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &read);
    if (read) {
        QScrollBar* bar = m_scroll->verticalScrollBar();
        bar->setStyleSheet(sheet);
        // A dynamic property does not make Qt evaluate a style sheet again; unpolish and polish
        // make rules that depend on "single" take effect.
        bar->setProperty("single", 1);
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
}

RPkLevelInfoWidget::~RPkLevelInfoWidget() = default;

// Has to run before the constructor's connections: checking m_levelTab emits toggled while m_stack
// has not been created, and sltToggledLevel uses it.
void RPkLevelInfoWidget::buildForm()
{
    setObjectName(QStringLiteral("RPkLevelInfo"));
    setWindowTitle(QStringLiteral("PK大乱斗"));
    setFixedSize(388, 369);
    setStyleSheet(QString::fromUtf8(kPkLevelStyle));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("widget_backGround"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    grid->addWidget(m_background, 0, 0);

    QWidget* top = fixedWidget(m_background, "widget_top", QRect(0, 0, 388, 34));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addItem(new QSpacerItem(351, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_close = new QPushButton(top);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setFixedSize(34, 34);
    m_close->setCursor(Qt::PointingHandCursor);
    topLayout->addWidget(m_close);

    QWidget* center = fixedWidget(m_background, "widget_center", QRect(0, 45, 388, 25));
    auto* centerLayout = new QHBoxLayout(center);
    centerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    centerLayout->setSpacing(0);
    centerLayout->setContentsMargins(0, 0, 13, 0);
    centerLayout->addItem(new QSpacerItem(333, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_rule = new QPushButton(center);
    m_rule->setObjectName(QStringLiteral("pushButton_rule"));
    m_rule->setFixedSize(39, 25);
    m_rule->setText(QStringLiteral(" 规则"));
    m_rule->setCursor(Qt::PointingHandCursor);
    centerLayout->addWidget(m_rule);

    QWidget* tabs = fixedWidget(m_background, "widget_pushbutton", QRect(7, 95, 360, 50));
    QFont tabFont;
    tabFont.setFamily(QStringLiteral("微软雅黑"));
    // Radio buttons with the same parent exclude one another, so checking one tab unchecks the
    // other without a button group.
    m_levelTab = new QRadioButton(tabs);
    m_levelTab->setObjectName(QStringLiteral("radioButton_level"));
    m_levelTab->setGeometry(100, 10, 80, 25);
    m_levelTab->setFixedSize(80, 25);
    m_levelTab->setFont(tabFont);
    m_levelTab->setCursor(Qt::PointingHandCursor);
    m_levelTab->setText(QStringLiteral("主播段位"));
    m_levelTab->setChecked(true);
    m_pkingTab = new QRadioButton(tabs);
    m_pkingTab->setObjectName(QStringLiteral("radioButton_pking"));
    m_pkingTab->setGeometry(190, 10, 70, 25);
    m_pkingTab->setFixedSize(70, 25);
    m_pkingTab->setFont(tabFont);
    m_pkingTab->setCursor(Qt::PointingHandCursor);
    m_pkingTab->setText(QStringLiteral("正在PK"));
    m_levelLine = levelLabel(tabs, "label_levelOnline", QRect(138, 36, 12, 2), true);
    m_pkingLine = levelLabel(tabs, "label_pkingOnline", QRect(220, 36, 12, 2), true);

    // The level page is added first and the fights page second; index 0, set at the end, agrees
    // with the tab checked above.
    m_stack = new QStackedWidget(m_background);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(7, 145, 360, 215);
    m_stack->setFixedSize(360, 215);

    m_pageLevel = new QWidget();
    m_pageLevel->setObjectName(QStringLiteral("page_level"));
    auto* levelGrid = new QGridLayout(m_pageLevel);
    levelGrid->setObjectName(QStringLiteral("gridLayout_2"));
    levelGrid->setSpacing(0);
    levelGrid->setContentsMargins(0, 0, 0, 0);
    auto* level = new QWidget(m_pageLevel);
    level->setObjectName(QStringLiteral("widget_level"));
    level->setAttribute(Qt::WA_StyledBackground);
    levelGrid->addWidget(level, 0, 0);

    m_userLogo = levelLabel(level, "label_userlogo", QRect(45, 18, 50, 50), true);
    m_userName = levelLabel(level, "label_userName", QRect(103, 22, 191, 16), false);
    m_userName->setTextFormat(Qt::PlainText);
    m_pkLevel = new RPkLevel(level);
    m_pkLevel->setObjectName(QStringLiteral("widget_pkLevel"));
    m_pkLevel->setGeometry(103, 43, 64, 22);
    m_rank = levelLabel(level, "label_rank", QRect(175, 42, 64, 20), true);
    m_rank->setScaledContents(true);

    auto* figures = new QWidget(level);
    figures->setObjectName(QStringLiteral("gridLayoutWidget"));
    figures->setGeometry(20, 80, 321, 121);
    auto* dataGrid = new QGridLayout(figures);
    dataGrid->setObjectName(QStringLiteral("gridLayout_data"));
    dataGrid->setSpacing(0);
    dataGrid->setContentsMargins(0, 0, 0, 0);
    const QString captions[6] = { QStringLiteral("本日场次"), QStringLiteral("本月场次"), QStringLiteral("连胜"),
        QStringLiteral("当前本周排名"), QStringLiteral("本月累计排名"), QStringLiteral("胜率") };
    // Fills two rows of three: i = 4 lands in row 1, column 1 as label_data5 with the fifth
    // caption. sltChangePkLevelInfo writes to m_data by the same index, so the captions and its
    // assignments must keep one order.
    for (int i = 0; i < 6; ++i) {
        auto* cell = new QWidget(figures);
        cell->setObjectName(QStringLiteral("widget_%1").arg(i + 1));
        dataGrid->addWidget(cell, i / 3, i % 3);
        m_data[i] = new QLabel(cell);
        m_data[i]->setObjectName(QStringLiteral("label_data%1").arg(i + 1));
        m_data[i]->setGeometry(0, 10, 107, 20);
        m_data[i]->setAlignment(Qt::AlignCenter);
        m_text[i] = new QLabel(cell);
        m_text[i]->setObjectName(QStringLiteral("label_text%1").arg(i + 1));
        m_text[i]->setGeometry(0, 35, 107, 20);
        m_text[i]->setAlignment(Qt::AlignCenter);
        m_text[i]->setText(captions[i]);
    }
    m_stack->addWidget(m_pageLevel);

    m_pagePking = new QWidget();
    m_pagePking->setObjectName(QStringLiteral("page_pking"));
    auto* pkingLayout = new QVBoxLayout(m_pagePking);
    pkingLayout->setObjectName(QStringLiteral("verticalLayout"));
    pkingLayout->setSpacing(0);
    pkingLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_pagePking);
    m_scroll->setObjectName(QStringLiteral("scrollArea_pking"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    pkingLayout->addWidget(m_scroll);
    m_scrollContents = new QWidget();
    m_scrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents_pking"));
    m_scrollContents->setGeometry(0, 0, 360, 215);
    auto* rowsLayout = new QVBoxLayout(m_scrollContents);
    rowsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    rowsLayout->setSpacing(0);
    rowsLayout->setContentsMargins(0, 0, 0, 5);

    // The placeholder shares the layout with the rows and is not hidden at first; it stays until a
    // good reply lets sltClearPking hide it.
    m_noFind = new QWidget(m_scrollContents);
    m_noFind->setObjectName(QStringLiteral("widget_noFind"));
    m_noFind->setFixedHeight(155);
    auto* noFindLayout = new QVBoxLayout(m_noFind);
    noFindLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    noFindLayout->setSpacing(10);
    noFindLayout->setContentsMargins(0, 14, 0, 0);
    QLabel* noFindIcon = levelLabel(m_noFind, "label_noFind_icon", QRect(0, 0, 160, 117), true);
    noFindIcon->setScaledContents(true);
    noFindIcon->setPixmap(QPixmap(QStringLiteral(":/PK_ic_qst_16.png")));
    noFindLayout->addWidget(noFindIcon, 0, Qt::AlignHCenter);
    QLabel* noFindText = new QLabel(m_noFind);
    noFindText->setObjectName(QStringLiteral("label_noFind_text"));
    noFindText->setAlignment(Qt::AlignCenter);
    noFindText->setText(QStringLiteral("暂时没有主播PK哦"));
    noFindLayout->addWidget(noFindText);
    rowsLayout->addWidget(m_noFind, 0, Qt::AlignTop);
    // QScrollArea takes ownership of the contents and needs their layout to be in place before
    // this call.
    m_scroll->setWidget(m_scrollContents);
    m_stack->addWidget(m_pagePking);
    m_stack->setCurrentIndex(0);
}

// Nothing is read back here; the page changes when RLiveMgr emits sigChangePkLevelInfo.
void RPkLevelInfoWidget::requestAnchorFightInfo()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    bool isSelf = false;
    const QString anchorId = live->getLiveAnchorIdAndSelf(&isSelf);
    live->getAnchorFightInfo(anchorId);
}

// Fetches the running fights and redraws the list. A failed call, a bad state or a missing message
// ends in a log handler before the list is touched, so the old rows stay. A call made while
// another waits for its reply returns without effect.
void RPkLevelInfoWidget::requestPkingList()
{
    if (s_pkingRequestInFlight) {
        return;
    }
    // Cleared at the top of the reply handler and again in finally, which covers a request that
    // fails before that handler runs and would otherwise block later fetches.
    s_pkingRequestInFlight = true;
    // The window may be gone when the reply comes; the guarded pointer is null by then, and the
    // flag is cleared all the same.
    QPointer<RPkLevelInfoWidget> self(this);
    RLiveMgr::getInstance()
        ->getAllFightRoomList()
        .then([self](const RRServerResponse& response) {
            // The reply is in: a fetch asked for from here on (a click on the
            // tab as the rows appear) is no longer an overlapping one.
            s_pkingRequestInFlight = false;
            // State 1 is the one accepted. Another state goes to the first fail handler as an
            // RRPromiseError; a missing message, thrown as a QString, goes to the second.
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            if (!self) {
                return;
            }
            // Emitted before the count is looked at, so an empty list also removes the old rows.
            emit self->sigClearPking();
            const int count = response.message->getFieldSize(QStringLiteral("list"));
            qInfo() << "getAllFightRoomList size" << count;
            QVector<stFightRoomInfo> fights;
            if (count > 0) {
                const QVector<RProtoMsgPtr> list = response.message->getMutableRepeatedPtrField(QStringLiteral("list"));
                for (const RProtoMsgPtr& element : list) {
                    if (element) {
                        fights.append(readFightRoom(element));
                    }
                }
            }
            // Slots have run since the last check, so the window is checked once more. An empty
            // list is sent too, as sltSetPking then shows the placeholder.
            if (self) {
                emit self->sigSetPking(fights);
            }
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "getAllFightRoomList fail1" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo() << "getAllFightRoomList fail2" << text; })
        .finally([] { s_pkingRequestInFlight = false; });
}

// A switch makes both tabs emit toggled, one with false and one with true; acting on true alone
// lets a single slot set the look of both.
void RPkLevelInfoWidget::sltToggledLevel(bool checked)
{
    if (!checked) {
        return;
    }
    m_stack->setCurrentWidget(m_pageLevel);
    m_levelLine->setStyleSheet(kLineOn);
    m_pkingLine->setStyleSheet(kLineOff);
    m_levelTab->setStyleSheet(kTabBig);
    m_pkingTab->setStyleSheet(kTabSmall);
}

void RPkLevelInfoWidget::sltToggledPking(bool checked)
{
    if (!checked) {
        return;
    }
    m_stack->setCurrentWidget(m_pagePking);
    m_levelLine->setStyleSheet(kLineOff);
    m_pkingLine->setStyleSheet(kLineOn);
    m_levelTab->setStyleSheet(kTabSmall);
    m_pkingTab->setStyleSheet(kTabBig);
    // The page has already turned and shows its earlier content until the reply replaces it.
    requestPkingList();
}

void RPkLevelInfoWidget::sltOpenPkH5View()
{
    const QUrl url(rH5WebConfigMgr::getInstance()->getURLByDefine(kPkRulesPage), QUrl::TolerantMode);
    qInfo() << "load pk rule:" << url.toString();
    // An empty address from the table is logged and opens nothing.
    if (!url.isEmpty()) {
        emit RLiveMgr::getInstance()->sigOpenBrowser(url.toString(), false, false);
    }
}

void RPkLevelInfoWidget::sltChangePkLevelInfo(PKLevelInfo info)
{
    // From here on the name and head-image slots accept this anchor alone.
    m_anchorId = info.anchorId;
    m_pkLevel->setLevel(info.fightMonthLevel);
    // A rank outside 1 to 3, 0 included, hides the label, which an earlier anchor may have left
    // visible.
    if (info.lastFightRank >= 1 && info.lastFightRank <= 3) {
        m_rank->setPixmap(QPixmap(RPkLevel::topRankPath(info.lastFightRank)));
        m_rank->setScaledContents(true);
        m_rank->show();
    } else {
        m_rank->hide();
    }

    m_data[0]->setText(countText(info.dayCount));
    m_data[1]->setText(countText(info.monthCount));
    const qint32 streak = info.anchorStreakCount;
    // The streak is signed: -3 shows "3" under the losing caption, 2 shows "2" under the winning
    // one, and -1, 0 and 1 show "-" under the winning one. Widening to 64 bits keeps the negation
    // from overflowing at the smallest 32-bit value.
    if (streak <= -2) {
        m_data[2]->setText(QString::number(-qint64(streak)));
        m_text[2]->setText(QStringLiteral("连败"));
    } else {
        m_data[2]->setText(streak >= 2 ? QString::number(streak) : QStringLiteral("-"));
        m_text[2]->setText(QStringLiteral("连胜"));
    }
    m_data[3]->setText(rankText(info.fightWeekRank));
    m_data[4]->setText(rankText(info.fightMonthRank));
    // Shown as wins over fights, such as "3/10"; a month without fights gives "-", as there is
    // nothing to compare with.
    m_data[5]->setText(info.monthCount != 0 ? QStringLiteral("%1/%2").arg(info.monthWinCount).arg(info.monthCount)
                                            : QStringLiteral("-"));
}

void RPkLevelInfoWidget::sltSetUserLogo(QString userId, QString logoPath, E_LoadImageType pType)
{
    // The signal is not tied to this window, so other users and other image kinds are dropped. The
    // empty check matters before the first anchor is set, when an empty user id would otherwise
    // match.
    if (userId != m_anchorId || m_anchorId.isEmpty() || pType != LoadHeadImage) {
        return;
    }
    if (!rrUtility::checkImageSize(logoPath, QSize(256, 256))) {
        return;
    }
    const QPixmap logo(logoPath);
    m_userLogo->setPixmap(generatePixmap(logo, QRect(0, 0, 50, 50), 50, false, 0, Qt::white));
}

void RPkLevelInfoWidget::sltSetUserBaseData(QString userId)
{
    if (userId != m_anchorId || m_anchorId.isEmpty()) {
        return;
    }
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    outsidetext::setElided(m_userName, user->getNickName());
    // The picture is not returned here; it arrives through sigDownLoadImageFinsh in
    // sltSetUserLogo.
    rUserImageInfoManager::getInstance()->downLoadImageBySignals(userId, LoadHeadImage, true);
}

// Prepares the list for a new fill. The placeholder is hidden and kept, while the rows are
// deleted; sltSetPking shows it again when no row results.
void RPkLevelInfoWidget::sltClearPking()
{
    QLayout* layout = m_scroll->widget() ? m_scroll->widget()->layout() : nullptr;
    if (!layout) {
        return;
    }
    m_noFind->hide();
    for (RPkListItem* row : qAsConst(m_rows)) {
        layout->removeWidget(row);
        // Deletion waits for the event loop, in case a row is still handling an event of its own,
        // but the row leaves the layout and m_rows at once.
        row->deleteLater();
    }
    m_rows.clear();
}

// Appends to the rows already there, so sltClearPking has to run first.
void RPkLevelInfoWidget::sltSetPking(QVector<stFightRoomInfo> vecPking)
{
    QLayout* layout = m_scroll->widget() ? m_scroll->widget()->layout() : nullptr;
    if (!layout) {
        return;
    }
    for (const stFightRoomInfo& info : qAsConst(vecPking)) {
        // Fights that fail isValid are logged and left out; if none remains, m_rows stays empty
        // and the placeholder shows.
        if (!info.isValid()) {
            qInfo() << "getAllFightRoomList item invalid" << info.inviterRoomId << info.inviterId << info.inviterName
                    << info.inviterAvatar << info.inviterMonthLevel << info.inviteeRoomId << info.inviteeId
                    << info.inviteeName << info.inviteeAvatar << info.inviteeMonthLevel;
            continue;
        }
        auto* row = new RPkListItem(nullptr);
        connect(row, &RPkListItem::sigClosePkLevelInfoWidget, this, &RPkLevelInfoWidget::sltClosePkLevelInfoWidget,
            Qt::UniqueConnection);
        row->setFightRoomInfo(info);
        // The row was made without a parent; adding it to the layout hands it to the scroll
        // contents.
        layout->addWidget(row);
        m_rows.append(row);
    }
    if (m_rows.isEmpty()) {
        m_noFind->show();
    }
}

// Reached from a row's signal, and keeps the close button's order: the tab first, then the window.
void RPkLevelInfoWidget::sltClosePkLevelInfoWidget()
{
    m_levelTab->setChecked(true);
    close();
}
