/*
 * Runs the vote window: one tab for the running vote, one for past votes, and the requests that
 * fill them. Opening the window or switching tabs starts a request; its reply comes back through
 * rSignalsMgr or rVoting signals, and those slots choose between a page's list and its empty
 * notice. Requests for the running vote are limited by a time window and a busy flag, and repeat
 * on a timer while the window is open. History is loaded page by page, with RLiveMgr's record
 * model as the source and one row widget per record. Callbacks that touch the window hold a
 * QPointer, since a reply can arrive after it is gone.
 */
#include "room/vote/voteMenu.h"

#include "live/manager/RLiveMgr.h"
#include "records/VoteRecordDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/vote/rVoteRecord.h"
#include "room/vote/rVoting.h"
#include "service/requests/RoomCmd.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/Present.h"
#include "widgets/SkinStyle.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QtPromise>

// Period of the automatic refresh while the window is open; read again when showEvent starts the
// timer.
int voteMenu::s_votingInfoRefreshMs = 5000;
// Shortest spacing between two requests for the running vote; calls inside this window are merged
// into one at its end.
int voteMenu::s_requestWindowMs = 1000;

namespace {

constexpr int kDragBand = 86; // the title area above the tab buttons
// Records per history request, used for the first page and for those loaded by scrolling.
constexpr int kHistoryPage = 5;

const char kBoxStyle[] = "#widget_center{border-image: url(:/vote/vote/box.png);}";
const char kSelectedTab[]
    = "QRadioButton{border-image: url(:/vote/vote/dangqiantoupiao.png);font-size:16px;padding-left:-8px;}";
const char kOtherTab[]
    = "QRadioButton{border-image: url(:/vote/vote/toupiaojilu.png);font-size:14px;padding-left:0px;}";

QString roomId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// The image is stretched to the given rectangle, so the geometry decides the size on screen and
// not the picture file. The parent owns the label.
QLabel* picture(QWidget* parent, const char* name, const QRect& geometry, const char* image)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setPixmap(QPixmap(QLatin1String(image)));
    label->setScaledContents(true);
    return label;
}

QLabel* emptyText(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("font-size:14px;font-family:\"微软雅黑\";color:rgba(150,147,192,1);background:transparent;"));
    return label;
}

// Radio buttons with the same parent exclude each other, which is what makes the two tabs switch.
// Both must therefore be created with one parent.
QRadioButton* voteTabButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    QFont font(QStringLiteral("微软雅黑"));
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

voteMenu* voteMenu::getInstance()
{
    static QPointer<voteMenu> instance;
    return instanceUntilQuit(instance, [] { return new voteMenu(nullptr); });
}

voteMenu::voteMenu(QWidget* parent)
    : QWidget(parent)
    , m_toast(this)
{
    // Has to come first: the connections and layouts below use the widgets it creates. It also
    // checks the voting tab before toggled is connected, so building the window sends no request.
    setupUi();
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    // Dragged by the title area above the tab buttons.
    shell->dragBy(QRect(0, 0, width(), kDragBand));
    label_record->hide();

    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    // One click fires toggled on both buttons, once with true and once with false. The slots
    // ignore the false one, so a switch leads to a single request.
    connect(radioButton_voting, &QRadioButton::toggled, this, &voteMenu::sltToggledVoting);
    connect(radioButton_record, &QRadioButton::toggled, this, &voteMenu::sltToggledRecord);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigBackVoteMenuWidget, this, [this](QPoint pos) {
        move(pos);
        show();
    });
    connect(m_votingWidget, &rVoting::sigHasVoting, this, &voteMenu::sltHasVoting);
    connect(m_votingWidget, &rVoting::sigShowToast, this, &voteMenu::sltShowToast);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestVoteHistoryFinsh, this, &voteMenu::sltShowVoteHistory);
    connect(scrollArea_record->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &voteMenu::sltRequestVoteHistoryByScrollBar);
    m_votingInfoTimer.setInterval(s_votingInfoRefreshMs);
    connect(&m_votingInfoTimer, &QTimer::timeout, this, &voteMenu::sltTimerVotingInfo);
    m_delayRequestTimer.setInterval(s_requestWindowMs);
    // Single shot: each accepted request starts the window again, and its end sends at most one
    // postponed request.
    m_delayRequestTimer.setSingleShot(true);
    connect(&m_delayRequestTimer, &QTimer::timeout, this, &voteMenu::sltTimerDelayRequestVoteInfo);

    m_recordLayout = new QVBoxLayout(recordWidget);
    m_recordLayout->setContentsMargins(6, 10, 6, 10);
    m_recordLayout->setSpacing(10);
    // Keeps a short list at the top instead of spreading its rows over the height of the page.
    m_recordLayout->setAlignment(Qt::AlignTop);

    m_toast.setObjectName(QStringLiteral("m_toast"));
    m_toast.setStyleSheet(QStringLiteral(
        "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 12px Microsoft YaHei;"));
    m_toast.setAlignment(Qt::AlignCenter);
    m_toast.hide();
    m_toast.setFixedSize(150, 50);
    // Centres the 150 x 50 toast in the 377 x 600 window, at 113, 275.
    m_toast.move((377 - 150) / 2, (600 - 50) / 2);
    m_maskWidget.setMaskParent(this);

    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    // If the style sheet cannot be read, the scroll bar keeps its default look.
    if (ok) {
        QScrollBar* bar = scrollArea_record->verticalScrollBar();
        bar->setStyleSheet(scrollBar);
        bar->setProperty("single", 3);
        // A style sheet does not notice a changed property by itself; removing and applying the
        // style again makes rules that depend on "single" take effect.
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
}

voteMenu::~voteMenu()
{
    resetVoteState();
}

void voteMenu::setupUi()
{
    setObjectName(QStringLiteral("rVoteMenu"));
    setWindowTitle(QStringLiteral("投票"));
    setFixedSize(377, 600);
    // Gives the tabs the look of changeTabStyle(true), matching the tab that is checked at the
    // start. The indicator is shrunk to nothing so the radio buttons look like plain tabs.
    setStyleSheet(QStringLiteral(
        "#radioButton_voting{border-image: url(:/vote/vote/dangqiantoupiao.png);font-size:16px;"
        "color:rgba(35,33,41,1);padding-left:-8px;}"
        "#radioButton_record{border-image: url(:/vote/vote/toupiaojilu.png);font-size:14px;color:rgba(35,33,41,1);}"
        "QRadioButton::indicator{width:0px;height:0px;}"
        "#stackedWidget_center,#page_voting,#page_record{background:transparent;}"
        "#scrollArea_voting,#votingWidget,#scrollArea_record,#recordWidget{border:none;background:transparent;}"));

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 377, 600);
    frame->setStyleSheet(QStringLiteral("#frame{\nborder-image: url(:/vote/vote/bg.png);\n}"));

    label_voting = picture(this, "label_voting", QRect(72, 41, 32, 53), ":/vote/vote/hands.png");
    label_record = picture(this, "label_record", QRect(273, 41, 32, 53), ":/vote/vote/hands2.png");
    label_top = picture(this, "label_top", QRect(21, 116, 335, 26), ":/vote/vote/gaizi.png");

    widget_center = new QWidget(this);
    widget_center->setObjectName(QStringLiteral("widget_center"));
    widget_center->setGeometry(28, 140, 321, 432);
    widget_center->setStyleSheet(QStringLiteral("#widget_center{\n\tborder-image: url(:/vote/vote/box.png);\n}"));
    stackedWidget_center = new QStackedWidget(widget_center);
    stackedWidget_center->setObjectName(QStringLiteral("stackedWidget_center"));
    auto* centerLayout = new QVBoxLayout(widget_center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->addWidget(stackedWidget_center);
    stackedWidget_center->setFixedHeight(432);

    page_voting = new QWidget();
    page_voting->setObjectName(QStringLiteral("page_voting"));
    auto* votingLayout = new QGridLayout(page_voting);
    votingLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea_voting = new QScrollArea(page_voting);
    scrollArea_voting->setObjectName(QStringLiteral("scrollArea_voting"));
    scrollArea_voting->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_voting->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_voting->setWidgetResizable(true);
    m_votingWidget = new rVoting();
    m_votingWidget->resize(321, 422);
    // The scroll area takes ownership of the rVoting widget, which is why it was created without a
    // parent.
    scrollArea_voting->setWidget(m_votingWidget);
    widget_noStyle_voting = new QWidget(page_voting);
    widget_noStyle_voting->setObjectName(QStringLiteral("widget_noStyle_voting"));
    picture(widget_noStyle_voting, "label_images", QRect(96, 103, 130, 130), ":/vote/vote/quesheng_icon.png");
    emptyText(widget_noStyle_voting, "label_txts", QRect(4, 248, 311, 20), QStringLiteral("暂无进行中的投票"));
    // The list and the empty notice share one grid cell, so each covers the whole page and
    // switching between them is only a matter of visibility. The record page is built the same
    // way.
    votingLayout->addWidget(scrollArea_voting, 0, 0);
    votingLayout->addWidget(widget_noStyle_voting, 0, 0);
    stackedWidget_center->addWidget(page_voting);

    page_record = new QWidget();
    page_record->setObjectName(QStringLiteral("page_record"));
    auto* recordLayout = new QGridLayout(page_record);
    recordLayout->setContentsMargins(0, 0, 0, 6);
    scrollArea_record = new QScrollArea(page_record);
    scrollArea_record->setObjectName(QStringLiteral("scrollArea_record"));
    scrollArea_record->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_record->setWidgetResizable(true);
    recordWidget = new QWidget();
    recordWidget->setObjectName(QStringLiteral("recordWidget"));
    scrollArea_record->setWidget(recordWidget);
    widget_noStyle_record = new QWidget(page_record);
    widget_noStyle_record->setObjectName(QStringLiteral("widget_noStyle_record"));
    picture(widget_noStyle_record, "label_image", QRect(96, 103, 130, 130), ":/vote/vote/quesheng_icon2.png");
    emptyText(widget_noStyle_record, "label_txt", QRect(0, 248, 311, 20), QStringLiteral("暂无投票记录"));
    recordLayout->addWidget(scrollArea_record, 0, 0);
    recordLayout->addWidget(widget_noStyle_record, 0, 0);
    stackedWidget_center->addWidget(page_record);
    stackedWidget_center->setCurrentIndex(0);

    pushButton_close = new QPushButton(this);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(323, 46, 34, 37);
    pushButton_close->setCursor(Qt::PointingHandCursor);
    pushButton_close->setToolTip(QStringLiteral("关闭"));
    pushButton_close->setStyleSheet(QStringLiteral("border-image: url(:/vote/vote/close.png);"));

    radioButton_voting
        = voteTabButton(this, "radioButton_voting", QRect(59, 80, 122, 44), QStringLiteral("      当前投票"));
    radioButton_voting->setChecked(true);
    radioButton_record
        = voteTabButton(this, "radioButton_record", QRect(196, 86, 122, 38), QStringLiteral("      投票记录"));
}

void voteMenu::openVoteMenu()
{
    openVoteMenu(VoteTab_Default, false);
}

void voteMenu::openVoteMenu(E_VoteTabType tabType)
{
    openVoteMenu(tabType, false);
}

// With bOnlyShowed it updates a window that is already open and otherwise does nothing; without
// it, it also places the window and brings it up. VoteTab_Default means the voting page for a
// hidden window and "leave the page as it is" for a visible one.
void voteMenu::openVoteMenu(E_VoteTabType tabType, bool bOnlyShowed)
{
    if (bOnlyShowed) {
        if (!isVisible()) {
            return;
        }
        // A user who is reading the records is not pulled back to the voting tab by an update.
        if (tabType == VoteTab_Voting && !radioButton_voting->isChecked()) {
            return;
        }
        // For the other tabs the running vote is dropped at once, so its rows are not left behind
        // on the voting page.
        if (tabType != VoteTab_Voting) {
            m_votingWidget->clearVoting();
            widget_noStyle_voting->show();
            scrollArea_voting->hide();
            updateCenterStyle();
        }
    }
    // Both lists and both notices are hidden so that old content is not shown while a request
    // runs. sltHasVoting and sltShowVoteHistory turn the right one on again.
    if (!(tabType == VoteTab_Default && isVisible())) {
        widget_noStyle_voting->hide();
        scrollArea_voting->hide();
        widget_noStyle_record->hide();
        scrollArea_record->hide();
        switch (tabType) {
        case VoteTab_Default:
        case VoteTab_Voting:
            showVotingPage();
            break;
        case VoteTab_Record:
            if (bOnlyShowed) {
                m_toast.showText(QStringLiteral("当前投票已结束"));
            }
            // Checking a button that is already checked emits no toggled, so the request is made
            // directly. Otherwise setChecked leads to it through sltToggledRecord. The busy flag
            // keeps a second first-page request from starting beside a running one.
            if (radioButton_record->isChecked()) {
                if (!m_bRequestingHistory) {
                    requestVoteHistory();
                }
            } else {
                radioButton_record->setChecked(true);
            }
            break;
        }
    }
    if (!bOnlyShowed) {
        const PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        QRect box(QPoint(0, 0), size());
        // Centres the window on the rectangle from getPCInfo(). With x 100 and width 1280 the
        // centre is 739, so the left edge lands at 551.
        box.moveCenter(QRect(pc.x, pc.y, pc.width, pc.height).center());
        move(box.topLeft());
        peltra::present(this);
    }
}

// Starts the voting page afresh: plain box, no old vote, no mask. As with the record tab, the
// request is made directly when the tab is already checked and through sltToggledVoting when it is
// not.
void voteMenu::showVotingPage()
{
    widget_center->setStyleSheet(QLatin1String(kBoxStyle));
    widget_center->setFixedSize(321, 432);
    m_votingWidget->clearVoting();
    m_maskWidget.close();
    if (radioButton_voting->isChecked()) {
        requestVoteInfo();
    } else {
        radioButton_voting->setChecked(true);
    }
}

void voteMenu::sltToggledVoting(bool checked)
{
    if (!checked) {
        return;
    }
    updateCenterStyle();
    stackedWidget_center->setCurrentWidget(page_voting);
    changeTabStyle(true);
    requestVoteInfo();
}

// updateCenterStyle asks hasVoting() and not bHasVoting, so rVoting has to update its own state
// before it emits the signal.
void voteMenu::sltHasVoting(bool bHasVoting)
{
    scrollArea_voting->setVisible(bHasVoting);
    widget_noStyle_voting->setVisible(!bHasVoting);
    updateCenterStyle();
}

// A running vote on the voting tab is shown without the box picture and 7 px wider, 328 against
// 321. All other cases get the box back, so call this after either the tab or the vote changes.
void voteMenu::updateCenterStyle()
{
    if (radioButton_voting->isChecked() && m_votingWidget->hasVoting()) {
        widget_center->setStyleSheet(QStringLiteral("#widget_center{}"));
        widget_center->setFixedSize(328, 432);
    } else {
        widget_center->setStyleSheet(QLatin1String(kBoxStyle));
        widget_center->setFixedSize(321, 432);
    }
}

// The selected tab is 6 px taller and starts 6 px higher. Both then end at the same line, 80 + 44
// = 86 + 38 = 124.
void voteMenu::changeTabStyle(bool votingSelected)
{
    radioButton_voting->setStyleSheet(QLatin1String(votingSelected ? kSelectedTab : kOtherTab));
    radioButton_record->setStyleSheet(QLatin1String(votingSelected ? kOtherTab : kSelectedTab));
    radioButton_voting->setGeometry(votingSelected ? QRect(59, 80, 122, 44) : QRect(59, 86, 122, 38));
    radioButton_record->setGeometry(votingSelected ? QRect(196, 86, 122, 38) : QRect(196, 80, 122, 44));
    label_voting->setVisible(votingSelected);
    label_record->setVisible(!votingSelected);
}

// Limits how often the server is asked. A call at 0 ms goes out; calls at 300 and 600 ms only set
// m_bDelayRequest; when the timer fires at 1000 ms, one request covers both.
void voteMenu::requestVoteInfo()
{
    const QString room = roomId();
    if (room.isEmpty()) {
        qInfo() << "不在房间，不能获取投票信息";
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The timer has to be active as well, so a system clock that is set back cannot block requests
    // for longer than one window.
    if (m_lastRequestTime.isValid() && m_lastRequestTime.msecsTo(now) < s_requestWindowMs
        && m_delayRequestTimer.isActive()) {
        m_bDelayRequest = true;
        return;
    }
    m_lastRequestTime = now;
    m_delayRequestTimer.start(s_requestWindowMs);
    m_bDelayRequest = false;
    // If the last reply is still outstanding after the window has ended, this call is dropped and
    // not queued. The refresh timer asks again later.
    if (m_bRequestingVoteInfo) {
        qInfo() << "获取投票信息太频繁";
        return;
    }
    m_bRequestingVoteInfo = true;
    QPointer<voteMenu> self(this);
    RLiveMgr::getInstance()
        ->getRoomVoteSubjectInfo(room)
        .then([self] {
            if (self) {
                // The result is not passed to the callback; it is read from RLiveMgr's
                // m_votingInfo when the request succeeds.
                emit rSignalsMgr::getInstance()->sigShowVotingInfo(RLiveMgr::getInstance()->m_votingInfo);
            }
        })
        .finally([self] {
            // Runs after success and failure alike. If the flag stayed set after an error, no
            // later request would get through.
            if (self) {
                self->m_bRequestingVoteInfo = false;
            }
        });
}

void voteMenu::sltTimerVotingInfo()
{
    requestVoteInfo();
}

void voteMenu::sltTimerDelayRequestVoteInfo()
{
    // A single-shot timer is already inactive when its slot runs, so the postponed request is not
    // held back again. The flag is cleared first so that the call is made once.
    if (m_bDelayRequest) {
        m_bDelayRequest = false;
        requestVoteInfo();
    }
}

void voteMenu::resetVoteState()
{
    // An invalid time makes the next requestVoteInfo skip the window check and go out at once.
    m_lastRequestTime = QDateTime();
    m_delayRequestTimer.stop();
    m_bDelayRequest = false;
}

// Only asks for the records. The page and the tab's look change in sltShowVoteHistory, once the
// reply is there.
void voteMenu::sltToggledRecord(bool checked)
{
    if (!checked) {
        return;
    }
    scrollArea_record->verticalScrollBar()->setValue(0);
    requestVoteHistory();
}

// Loads the first page. The model is emptied first, so the reply does not add to records from an
// earlier visit, and the tab is disabled until the request ends.
void voteMenu::requestVoteHistory()
{
    m_bRequestingHistory = true;
    radioButton_record->setEnabled(false);
    const QString room = roomId();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->getVoteRecordModel()->clearRecords();
    QPointer<voteMenu> self(this);
    // The 0 tells sltShowVoteHistory to build the rows from scratch. "finally" runs after "then",
    // so the busy flag is still set during that work and scroll changes cannot start another page.
    mgr->getRoomVoteSubjectInfosHistory(room, rVoteRecord::canManageVotes(), QString(), kHistoryPage)
        .then([] { emit rSignalsMgr::getInstance()->sigRequestVoteHistoryFinsh(0); })
        .finally([self] {
            if (self) {
                self->m_bRequestingHistory = false;
                self->radioButton_record->setEnabled(true);
            }
        });
}

// Loads the next page when the bar reaches its end. Nothing happens while a history request is
// running or while the model is empty, as there is no last record to continue from.
void voteMenu::sltRequestVoteHistoryByScrollBar(int value)
{
    if (value != scrollArea_record->verticalScrollBar()->maximum() || m_bRequestingHistory) {
        return;
    }
    const QString room = roomId();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    VoteRecordDataModel* model = mgr->getVoteRecordModel();
    // Taken before the request, this is the index of the first new record. With 5 records loaded
    // and 5 more arriving, rows 5 to 9 are added and the first five widgets stay.
    const int rows = model->rowCount();
    if (rows <= 0) {
        return;
    }
    m_bRequestingHistory = true;
    QPointer<voteMenu> self(this);
    mgr->getRoomVoteSubjectInfosHistory(room, rVoteRecord::canManageVotes(), model->lastRecordId(), kHistoryPage)
        .then([rows] {
            qInfo() << "正在拉取已投票历史记录列表..." << rows;
            emit rSignalsMgr::getInstance()->sigRequestVoteHistoryFinsh(rows);
        })
        .finally([self] {
            if (self) {
                self->m_bRequestingHistory = false;
            }
        });
}

// The index is the first record that has no widget yet, with 0 for a full rebuild. Whether the
// list or the notice appears depends on the model and not on the index.
void voteMenu::sltShowVoteHistory(int index)
{
    widget_center->setStyleSheet(QLatin1String(kBoxStyle));
    widget_center->setFixedSize(321, 432);
    changeTabStyle(false);
    if (RLiveMgr::getInstance()->getVoteRecordModel()->rowCount() > 0) {
        widget_noStyle_record->hide();
        scrollArea_record->show();
        addVoteRecords(index);
    } else {
        widget_noStyle_record->show();
        scrollArea_record->hide();
        clearVoteRecords();
    }
    stackedWidget_center->setCurrentWidget(page_record);
}

void voteMenu::addVoteRecords(int count)
{
    // Without this, reloading the first page would put the same records below the old rows.
    if (count == 0) {
        clearVoteRecords();
    }
    const QVector<QString>& ids = RLiveMgr::getInstance()->getVoteRecordModel()->recordList();
    // Starts at the first record without a row, so rows already on screen keep their place. If the
    // model holds nothing beyond that index, nothing is added.
    for (int i = qMax(count, 0); i < ids.size(); ++i) {
        auto* row = new rVoteRecord(nullptr);
        row->setVoteRecord(ids.at(i));
        m_recordLayout->addWidget(row);
        m_recordWidgets.append(row);
    }
}

// Rows leave the layout at once but are deleted later, from the event loop. The list is emptied
// here so that no pointer to a row outlives it.
void voteMenu::clearVoteRecords()
{
    for (rVoteRecord* row : qAsConst(m_recordWidgets)) {
        m_recordLayout->removeWidget(row);
        row->clearOptions();
        row->deleteLater();
    }
    m_recordWidgets.resize(0);
}

void voteMenu::showToast(const QString& text)
{
    m_toast.showText(text);
    // showDialogOverMask raises the mask and a dialog above the other children, so the toast has
    // to be raised to stay readable.
    m_toast.raise();
    if (m_votingWidget)
        m_votingWidget->showFreeTicketToast(text);
}

void voteMenu::sltShowToast(const QString& text)
{
    showToast(text);
}

// Stops the refresh timer, so a closed window no longer asks periodically, and drops the vote so
// that the next opening does not begin with old rows.
void voteMenu::closeEvent(QCloseEvent* event)
{
    m_votingWidget->clearVoting();
    m_maskWidget.close();
    m_votingInfoTimer.stop();
    QWidget::closeEvent(event);
}

void voteMenu::showEvent(QShowEvent* event)
{
    // A window can be shown again without having been closed, for example after being minimised.
    // The running timer then keeps its rhythm instead of starting over.
    if (!m_votingInfoTimer.isActive()) {
        m_votingInfoTimer.start(s_votingInfoRefreshMs);
    }
    QWidget::showEvent(event);
}

// Sends one free vote at a time; further calls are dropped until the reply or the failure clears
// the flag.
void voteMenu::requestFreeTicketVote(const QString& optionId, int ticketNum)
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty()) {
        qInfo() << "不在房间，无法投票";
        return;
    }
    if (m_bRequestingFreeVote) {
        qInfo() << "免费投票太频繁";
        return;
    }
    m_bRequestingFreeVote = true;
    // Remembered before sending, because another vote may be running when the reply comes.
    // rVotingItem::sltShowVoteFree compares this id with its own, so a late reply does not animate
    // the wrong vote.
    const QString voteId = m_votingWidget->getVoteId();
    QPointer<voteMenu> self(this);
    RoomCmd_freeTicketVote(roomId, optionId, ticketNum)
        .then([self, voteId, optionId, ticketNum](const RRServerResponse& response) {
            if (!self)
                return;
            // A refusal by the server also arrives here, as a reply with another state, and its
            // text is shown as a toast. Requests that fail altogether go to the fail branch below.
            if (response.state == RRServerResponse::kStateSuccess) {
                qInfo() << "免费投票成功" << optionId << ticketNum;
                emit self->m_votingWidget->sigShowVoteFree(voteId, optionId, ticketNum);
                return;
            }
            self->showToast(response.text);
        })
        .fail([] { emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("免费投票失败")); })
        .finally([self] {
            if (self)
                self->m_bRequestingFreeVote = false;
        });
}

// Shows a dialog inside the window, above a mask over the rest. A null dialog is ignored.
void voteMenu::showDialogOverMask(QDialog* dialog)
{
    if (!dialog)
        return;
    // Makes the dialog a child widget and not a window of its own. This has to precede the move,
    // whose coordinates are those of the parent: a 300 x 200 dialog goes to 38, 200.
    if (dialog->parentWidget() != this)
        dialog->setParent(this, Qt::Widget);
    dialog->move((width() - dialog->width()) / 2, (height() - dialog->height()) / 2);
    m_maskWidget.showForDialog(dialog);
    // The order decides the stacking: the mask goes over the window's content, then the dialog
    // over the mask. Reversed, the mask would cover the dialog.
    m_maskWidget.raise();
    dialog->raise();
}
