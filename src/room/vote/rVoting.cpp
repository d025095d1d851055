/*
 * Shows the running vote from each record that arrives through sigShowVotingInfo and turns clicks
 * on its option rows into dialogs or vote requests. sltShowVotingInfo is the centre: it decides
 * whether the rows can be reused, then fills title, type line, countdown, rows, result text and
 * buttons in an order where later steps read what earlier ones set. Row signals come back to the
 * sltVote slots, which open a dialog over the mask or collect free tickets into batches sent
 * through voteMenu. A record without a vote leads to clearVoting, which resets the state these
 * paths share.
 */
#include "room/vote/rVoting.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/vote/rPostPoll.h"
#include "room/vote/rVotingItem.h"
#include "room/vote/voteMenu.h"
#include "rutility/RRPromiseError.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/RoomCmd.h"
#include "widgets/SkinStyle.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// The kinds whose title is taken from the record. The strings are matched exactly against
// typeName, and updateTypeRow and updateVotedLabel repeat them as literals, so a changed or added
// kind has to be carried through there too.
const QStringList& themeKinds()
{
    static const QStringList kinds { QStringLiteral("主题单选"), QStringLiteral("主题多选"),
        QStringLiteral("主题礼物") };
    return kinds;
}

// The kinds that get a fixed title instead of the record's own. A kind found in neither list gets
// an empty title and no rows.
const QStringList& anchorKinds()
{
    static const QStringList kinds { QStringLiteral("主播单礼"), QStringLiteral("主播多礼"),
        QStringLiteral("主播钻石") };
    return kinds;
}

QLabel* label(QWidget* parent, const char* name, const QString& style)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(style);
    return l;
}

} // namespace

int rVoting::s_contFreeMs = 1000;

rVoting::rVoting(QWidget* parent)
    : QWidget(parent)
{
    // Must come first: the connections and the scroll bar styling below use widgets created here.
    setupUi();
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigShowVotingInfo, this, &rVoting::sltShowVotingInfo);
    connect(&m_timerVoting, &peltra::SecondTick::tick, this, &rVoting::sltTimerVotingTimeout);
    connect(pushButton_person, &QPushButton::clicked, this, &rVoting::sltOpenVotedUserList);
    m_cancelEdit.setText(QStringLiteral("是否结束该投票"));
    connect(&m_cancelEdit, &rVoteCancelEdit::sigVoteCancel, this, &rVoting::sltConfirmCancel);
    connect(pushButton_cancel, &QPushButton::clicked, this, &rVoting::sltPushButtonCancel);
    // One window yields one send; the next click on an option starts it again.
    m_timerContFree.setSingleShot(true);
    connect(&m_timerContFree, &QTimer::timeout, this, &rVoting::sltTimerContFree);

    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok) {
        QScrollBar* bar = scrollArea->verticalScrollBar();
        bar->setStyleSheet(scrollBar);
        bar->setProperty("single", 1);
        // A style sheet rule that selects on a property is not re-evaluated when the property
        // changes, so the bar is polished again after "single" is set.
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
}

rVoting::~rVoting()
{
    // A batch of free tickets still waiting for its window is dropped here, not sent.
    m_timerVoting.stop();
    m_timerContFree.stop();
}

void rVoting::setupUi()
{
    setObjectName(QStringLiteral("votingWidget"));
    resize(328, 436);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    widget_main = new QWidget(this);
    widget_main->setObjectName(QStringLiteral("widget_main"));
    widget_main->setStyleSheet(QStringLiteral("#widget_main{border-image: url(:/vote/vote/bg_hs.png);}"
                                              "#scrollArea,#scrollAreaWidget{border:none;background:transparent;}"));
    grid->addWidget(widget_main);

    // Kept as a member because updateTypeRow changes its margins and spacing to make room for a
    // two-line title.
    verticalLayout = new QVBoxLayout(widget_main);
    verticalLayout->setSpacing(12);
    verticalLayout->setContentsMargins(0, 15, 7, 15);

    auto* itemRow = new QWidget(widget_main);
    itemRow->setObjectName(QStringLiteral("widget_item"));
    auto* itemLayout = new QHBoxLayout(itemRow);
    itemLayout->setContentsMargins(15, 0, 0, 0);
    label_item = label(itemRow, "label_item", QStringLiteral("font-weight:bold;font-size:16px;color:#000000;"));
    label_item->setMinimumSize(224, 22);
    label_item->setTextFormat(Qt::PlainText);
    // Room for two lines of the 22-pixel minimum height; sltShowVotingInfo breaks long titles into
    // two.
    label_item->setMaximumHeight(44);
    label_item->setWordWrap(true);
    itemLayout->addWidget(label_item);
    itemLayout->addStretch();
    verticalLayout->addWidget(itemRow);

    widget_type = new QWidget(widget_main);
    widget_type->setObjectName(QStringLiteral("widget_type"));
    widget_type->setFixedHeight(20);
    auto* typeLayout = new QHBoxLayout(widget_type);
    typeLayout->setContentsMargins(15, 0, 15, 0);
    label_type = label(widget_type, "label_type", QStringLiteral("font-size:14px;color:#000000;"));
    typeLayout->addWidget(label_type);
    typeLayout->addStretch();
    widget_time = new QWidget(widget_type);
    widget_time->setObjectName(QStringLiteral("widget_time"));
    widget_time->setFixedHeight(20);
    auto* timeLayout = new QHBoxLayout(widget_time);
    timeLayout->setSpacing(2);
    timeLayout->setContentsMargins(0, 2, 0, 0);
    label_timeIocn = label(
        widget_time, "label_timeIocn", QStringLiteral("#label_timeIocn{border-image: url(:/vote/vote/time.png);}"));
    label_timeIocn->setFixedSize(10, 10);
    label_time = label(widget_time, "label_time", QStringLiteral("font-size:12px;color:#000000;"));
    timeLayout->addWidget(label_timeIocn);
    timeLayout->addWidget(label_time);
    typeLayout->addWidget(widget_time);
    verticalLayout->addWidget(widget_type);

    auto* scrollRow = new QWidget(widget_main);
    scrollRow->setObjectName(QStringLiteral("widget_scroll"));
    scrollRow->setFixedHeight(300);
    auto* scrollLayout = new QHBoxLayout(scrollRow);
    scrollLayout->setContentsMargins(2, 0, 5, 0);
    scrollArea = new QScrollArea(scrollRow);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidget = new QWidget();
    scrollAreaWidget->setObjectName(QStringLiteral("scrollAreaWidget"));
    auto* rows = new QVBoxLayout(scrollAreaWidget);
    rows->setObjectName(QStringLiteral("verticalLayout_3"));
    rows->setSpacing(4);
    rows->setContentsMargins(0, 0, 0, 4);
    rows->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(scrollAreaWidget);
    scrollLayout->addWidget(scrollArea);
    verticalLayout->addWidget(scrollRow);

    auto* resultRow = new QWidget(widget_main);
    resultRow->setObjectName(QStringLiteral("widget_result"));
    auto* resultLayout = new QHBoxLayout(resultRow);
    resultLayout->setSpacing(0);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    label_result = label(resultRow, "label_result", QStringLiteral("font-size:14px;color:#444444;"));
    label_result->setAlignment(Qt::AlignCenter);
    pushButton_person = new QPushButton(QStringLiteral("暂无人参与"), resultRow);
    pushButton_person->setObjectName(QStringLiteral("pushButton_person"));
    pushButton_person->setFlat(true);
    pushButton_person->setCursor(Qt::PointingHandCursor);
    // The "clicked" property in the selector stands for "someone has joined", not for a mouse
    // click; sltShowVotingInfo sets it and polishes the button again so the blue colour takes
    // effect.
    pushButton_person->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;font-size:14px;"
                                                    "color:#444444;}QPushButton[clicked=\"true\"]{color:#1263FF;}"));
    pushButton_cancel = new QPushButton(resultRow);
    pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    pushButton_cancel->setFlat(true);
    pushButton_cancel->setCursor(Qt::PointingHandCursor);
    pushButton_cancel->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;border:none;font-size:14px;color:#1263FF;}"));
    // Equal stretch gives each of the three a third of the row, so an emptied result label or
    // cancel button does not shift the others.
    resultLayout->addWidget(label_result, 1);
    resultLayout->addWidget(pushButton_person, 1);
    resultLayout->addWidget(pushButton_cancel, 1);
    verticalLayout->addWidget(resultRow);
}

void rVoting::sltShowVotingInfo(const stVotingInfo& info)
{
    // A refresh of the same vote fills the rows in place, unless the number
    // of options changed: then they are built anew.
    const bool rebuild = !m_bHasVoting || info.voteId != m_voteId || info.options.size() != m_vecVotingItem.size();
    m_bHasVoting = info.hasVote;
    // Sent before anything is redrawn: a directly connected listener sees the new hasVoting() but
    // still the previous vote id and rows.
    emit sigHasVoting(m_bHasVoting);
    bool anyVoted = false;
    if (!info.hasVote) {
        clearVoting();
    } else {
        m_voteId = info.voteId;
        const QString kind = info.typeName;
        QString title;
        if (themeKinds().contains(kind)) {
            title = info.title.simplified();
            // A 20-character title becomes 14 characters, a line break and the remaining 6; one of
            // exactly 14 stays on a single line. The label text must be set before updateTypeRow,
            // which reads its length to choose the margins.
            if (title.size() > 14) {
                title.insert(14, QLatin1Char('\n'));
            }
        } else if (anchorKinds().contains(kind)) {
            title = QStringLiteral("为你喜欢的主播投票吧");
        }
        label_item->setText(title);
        // Zero means that no automatic end is planned: the time widget is hidden and the ticker
        // stopped.
        m_endTime = info.autoOverDuration > 0 ? info.planOverTime : 0;
        updateTypeRow(kind, info.mulipleLimit, info.lessFreeTicket, m_endTime);
        // Draws the time at once, so the label does not wait for the first tick.
        updateCountdown();
        if (m_endTime > 0) {
            m_timerVoting.start();
        } else {
            m_timerVoting.stop();
        }
        showVotingItem(info, rebuild, &anyVoted);
        m_selectConfirm.updateVotingInfo(info);
        // Has to precede updateCancelButton, which fills the result label only if this call left
        // it empty.
        updateVotedLabel(kind, info.mulipleLimit, info.voteMore);
    }
    const bool joined = info.totalJoinNum > 0;
    pushButton_person->setProperty("clicked", joined);
    pushButton_person->setText(
        joined ? QStringLiteral("%1人已参与").arg(info.totalJoinNum) : QStringLiteral("暂无人参与"));
    pushButton_person->setEnabled(joined);
    pushButton_person->style()->unpolish(pushButton_person);
    pushButton_person->style()->polish(pushButton_person);
    updateCancelButton(anyVoted);
}

// The rows are released with deleteLater, so one whose own signal led here stays valid until
// control returns to the event loop. The vector is emptied at once, which keeps a later refresh
// from reusing them.
void rVoting::removeRows()
{
    QLayout* rows = scrollAreaWidget->layout();
    for (rVotingItem* row : qAsConst(m_vecVotingItem)) {
        rows->removeWidget(row);
        row->deleteLater();
    }
    m_vecVotingItem.clear();
}

// Rows and options correspond by index: a rebuild appends one row per option in record order, and
// a refresh fills the row at the same index. The kind is the same for the whole record, so either
// every option of a rebuild gets a row or none does.
void rVoting::showVotingItem(const stVotingInfo& info, bool rebuild, bool* anyVoted)
{
    *anyVoted = false;
    QLayout* rows = scrollAreaWidget->layout();
    if (!rows) {
        return;
    }
    if (rebuild) {
        removeRows();
    }
    const bool known = themeKinds().contains(info.typeName) || anchorKinds().contains(info.typeName);
    // Running "+n" animations of options that moved to another row.
    QVector<stShowFreeCarry> carried;
    for (int index = 0; index < info.options.size(); ++index) {
        const stVoteOption& option = info.options.at(index);
        if (!known) {
            qInfo() << "无效投票选项不能显示" << info.typeName;
            continue;
        }
        rVotingItem* row = nullptr;
        if (rebuild) {
            // Has no parent yet; rows->addWidget below hands it to scrollAreaWidget once it has
            // been filled.
            row = new rVotingItem(nullptr);
            connect(row, &rVotingItem::sigShowToast, this, &rVoting::sigShowToast);
            connect(row, &rVotingItem::sigVoteSubjectSelect, this, &rVoting::sltVoteSubjectSelect);
            connect(row, &rVotingItem::sigVoteSubjectGift, this, &rVoting::sltVoteSubjectGift);
            connect(row, &rVotingItem::sigVoteAnchorSingleGift, this, &rVoting::sltVoteAnchorSingleGift);
            connect(row, &rVotingItem::sigVoteAnchorMulipleGift, this, &rVoting::sltVoteAnchorMulipleGift);
            connect(row, &rVotingItem::sigVoteFree, this, &rVoting::sltVoteFreeTicket);
            connect(this, &rVoting::sigShowVoteFree, row, &rVotingItem::sltShowVoteFree);
        } else if (index >= m_vecVotingItem.size()) {
            qInfo() << "voteMenu::showVotingItem vecVotingItem overflow" << index << m_vecVotingItem.size();
            continue;
        } else {
            row = m_vecVotingItem.at(index);
        }
        stShowFreeCarry carry;
        row->setOption(info, option, &carry);
        if (carry.number > 0) {
            carried.append(carry);
        }
        if (option.userJoinTicket > 0) {
            *anyVoted = true;
        }
        if (rebuild) {
            rows->addWidget(row);
            m_vecVotingItem.append(row);
        }
    }
    // The row that shows such an option now plays its animation anew.
    for (const stShowFreeCarry& carry : qAsConst(carried)) {
        if (!carry.voteId.isEmpty() && !carry.optionId.isEmpty() && carry.number > 0) {
            emit sigShowVoteFree(carry.voteId, carry.optionId, carry.number);
        }
    }
}

// The order of the branches sets the priority. The two selection kinds never mention free tickets;
// for the others a positive count wins, so 主播钻石 with 3 tickets reads 你有免费票3张 and with 0 it points
// to the gift entry. An unknown kind without tickets but with an end time leaves the text empty
// and shows just the countdown.
void rVoting::updateTypeRow(const QString& kind, int mulipleLimit, int lessFreeTicket, qint64 endTime)
{
    const bool known = themeKinds().contains(kind) || anchorKinds().contains(kind);
    const bool visible = known || lessFreeTicket > 0 || endTime > 0;
    widget_type->setVisible(visible);
    if (visible) {
        QString text;
        if (kind == QStringLiteral("主题单选")) {
            text = QStringLiteral("单选");
        } else if (kind == QStringLiteral("主题多选")) {
            text = QStringLiteral("多选，可多选%1项").arg(mulipleLimit);
        } else if (lessFreeTicket > 0) {
            text = QStringLiteral("你有免费票%1张").arg(lessFreeTicket);
        } else if (kind == QStringLiteral("主播钻石")) {
            text = QStringLiteral("请前往礼物入口赠送");
        } else if (kind == QStringLiteral("主题礼物") || kind == QStringLiteral("主播单礼")
            || kind == QStringLiteral("主播多礼")) {
            text = QStringLiteral("你有免费票0张");
        }
        label_type->setText(text);
        widget_time->setVisible(endTime > 0);
    }
    // A two-line title needs more height while the scroll row stays at 300 pixels. Margins and the
    // three gaps shrink from 15 + 15 + 3 * 12 = 66 to 4 + 13 + 3 * 10 = 47, which frees 19 pixels.
    // The else branch restores the normal values, as the layout outlives the vote.
    if (label_item->text().size() > 14 && visible) {
        verticalLayout->setContentsMargins(0, 4, 7, 13);
        verticalLayout->setSpacing(10);
    } else {
        verticalLayout->setContentsMargins(0, 15, 7, 15);
        verticalLayout->setSpacing(12);
    }
}

// 3661 seconds give h = 1, m = (3661 - 3600) / 60 = 1 and s = 1, so "1:01:01". Hours are neither
// padded nor turned into days: 90000 seconds read "25:00:00". Zero or a negative rest stays at
// "00:00".
QString rVoting::remainingText(qint64 remaining)
{
    if (remaining <= 0) {
        return QStringLiteral("00:00");
    }
    const qint64 h = remaining / 3600;
    const qint64 m = (remaining - 3600 * h) / 60;
    const qint64 s = remaining % 60;
    const QString hours = h > 0 ? QStringLiteral("%1:").arg(h) : QString();
    return hours + QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

void rVoting::updateCountdown()
{
    if (!m_bHasVoting || m_endTime <= 0) {
        label_time->clear();
        return;
    }
    // Measured against the server's clock, so a wrong local clock does not shift the countdown.
    // Both times are in milliseconds and the division cuts: 30999 ms left counts as 30 seconds and
    // already turns red. Past the end the label stays at a red 00:00 until another record arrives;
    // nothing here ends the vote.
    const qint64 remaining = (m_endTime - RLiveMgr::getInstance()->getServerTimeMs()) / 1000;
    const QString text = QStringLiteral("%1后投票结束").arg(remainingText(remaining));
    const bool urgent = remaining <= 30;
    label_time->setText(QStringLiteral("<font color=%1>%2</font>").arg(urgent ? "#ff0000" : "#000000", text));
    label_timeIocn->setStyleSheet(urgent
            ? QStringLiteral("#label_timeIocn{border-image: url(:/vote/vote/time_red.png);}")
            : QStringLiteral("#label_timeIocn{border-image: url(:/vote/vote/time.png);}"));
}

void rVoting::sltTimerVotingTimeout()
{
    updateCountdown();
}

// Despite its name, voteMore is displayed as the number of votes already cast. With a limit of 3,
// a value of 2 reads 已投2票，可再投 and a value of 3 reads 已投票. Gift kinds get an empty text here.
void rVoting::updateVotedLabel(const QString& kind, int mulipleLimit, int voteMore)
{
    QString text;
    if (kind == QStringLiteral("主题单选") && voteMore > 0) {
        text = QStringLiteral("已投票");
    } else if (kind == QStringLiteral("主题多选") && voteMore > 0) {
        text = voteMore < mulipleLimit ? QStringLiteral("已投%1票，可再投").arg(voteMore) : QStringLiteral("已投票");
    }
    label_result->setText(text);
}

void rVoting::updateCancelButton(bool anyVoted)
{
    // The anchor of the live room owns its vote; in a joined room the room's
    // host and a channel host on the mic do.
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // The check for a non-empty user id matters: without it, an unset user id would equal an unset
    // anchor id and the viewer would count as the owner.
    const bool owner = !mgr->m_isInRoom
        && (mgr->m_liveMode == 1
            || (mgr->m_liveMode == 2 && ((!userId.isEmpty() && userId == mgr->m_roomAnchorId) || mgr->m_hostOnMic)));
    if (!owner) {
        pushButton_cancel->setEnabled(false);
        pushButton_cancel->setText(QString());
        return;
    }
    pushButton_cancel->setEnabled(true);
    pushButton_cancel->setText(QStringLiteral("结束投票"));
    // Reached for owners only. It gives gift kinds, and selection kinds without a vote so far, a
    // result text but leaves a more specific one from updateVotedLabel alone.
    if (label_result->text().isEmpty()) {
        label_result->setText(anyVoted ? QStringLiteral("已投票") : QStringLiteral("未投票"));
    }
}

void rVoting::sltPushButtonCancel()
{
    // Asked again at click time, since the button was last enabled or disabled when the previous
    // record came in.
    if (RLiveMgr::getInstance()->m_isInRoom)
        return;
    voteMenu::getInstance()->showDialogOverMask(&m_cancelEdit);
    m_cancelEdit.open();
}

void rVoting::sltConfirmCancel()
{
    // A refusal shows in the vote panel, which stays open; it closes once the
    // vote has ended.
    rPostPoll::getInstance()
        ->overVoteSubject()
        .then([] { voteMenu::getInstance()->close(); })
        .fail([](const RRPromiseError& error) { voteMenu::getInstance()->showToast(error.getText()); })
        .fail([] { voteMenu::getInstance()->showToast(QStringLiteral("结束投票失败")); });
}

void rVoting::sltVoteSubjectSelect(const stVoteGift& voteSelect)
{
    voteMenu::getInstance()->showDialogOverMask(&m_selectConfirm);
    m_selectConfirm.setVoteGift(voteSelect);
    m_selectConfirm.show();
}

// One body for the three gift dialogs; a dialog type needs only setVoteGift and show. The dialog
// is placed over the mask and filled before it appears.
template <typename Dialog> void rVoting::openGiftDialog(Dialog& dialog, const stVoteGift& voteGift)
{
    voteMenu::getInstance()->showDialogOverMask(&dialog);
    dialog.setVoteGift(voteGift);
    dialog.show();
}

void rVoting::sltVoteSubjectGift(const stVoteGift& voteGift)
{
    // Checked before the dialog opens, so a gift that is no longer valid ends in a toast and
    // leaves the dialog's earlier content untouched.
    if (!rVoteSubjectGift::isGiftValid(voteGift)) {
        emit sigShowToast(QStringLiteral("该礼物已下架"));
        return;
    }
    openGiftDialog(m_subjectGift, voteGift);
}

void rVoting::sltVoteAnchorSingleGift(const stVoteGift& voteGift)
{
    if (!rVoteAnchorSingleGift::isGiftValid(voteGift)) {
        emit sigShowToast(QStringLiteral("该礼物已下架"));
        return;
    }
    openGiftDialog(m_anchorSingleGift, voteGift);
}

void rVoting::sltVoteAnchorMulipleGift(const stVoteGift& voteGift)
{
    // Gifts that may no longer be used are left out of the dialog's list.
    openGiftDialog(m_anchorMulipleGift, voteGift);
}

void rVoting::showFreeTicketToast(const QString& text)
{
    m_freeTicket.showToast(text);
}

// Collects quick clicks on one option into one request. m_contFreeCount holds the clicks not yet
// sent, m_contFreeUsed the tickets spent against the balance in m_contFreeLess, including those
// already sent. With 5 tickets, three clicks give count 3 and used 3. After the send, a click that
// reports 2 left makes used 4 + (2 - 5) = 1, so the tickets the balance has already lost are not
// counted twice.
void rVoting::sltVoteFreeTicket(const QString& optionId, int lessFreeTicket)
{
    if (optionId.isEmpty() || lessFreeTicket <= 0)
        return;
    if (m_contFreeUsed > 0 && optionId == m_contFreeOptionId) {
        // Stops both counters before an int would overflow.
        if (m_contFreeUsed < 2147483647) {
            ++m_contFreeCount;
            ++m_contFreeUsed;
        }
        if (lessFreeTicket != m_contFreeLess) {
            m_contFreeUsed += lessFreeTicket - m_contFreeLess;
            m_contFreeLess = lessFreeTicket;
        }
        // Takes back clicks beyond the balance: with 2 tickets the third click makes count and
        // used 3, and both return to 2.
        if (m_contFreeUsed > lessFreeTicket) {
            m_contFreeCount -= m_contFreeUsed - lessFreeTicket;
            m_contFreeUsed = lessFreeTicket;
        }
        // The window runs from the first click and is not extended by later ones, so steady
        // clicking cannot hold back the request. If the cap has left a count of 0, the timer fires
        // without sending anything.
        if (!m_timerContFree.isActive())
            m_timerContFree.start(s_contFreeMs);
        return;
    }
    // A click that starts a new batch sends what is still pending first, because the fields below
    // can hold a single option. A count of 0 means the timer has already sent it.
    if (m_contFreeUsed > 0 && !m_contFreeOptionId.isEmpty() && m_contFreeCount > 0)
        voteMenu::getInstance()->requestFreeTicketVote(m_contFreeOptionId, m_contFreeCount);
    m_contFreeCount = 1;
    m_contFreeUsed = 1;
    m_contFreeLess = lessFreeTicket;
    m_contFreeOptionId = optionId;
    m_timerContFree.start(s_contFreeMs);
}

void rVoting::sltTimerContFree()
{
    if (!m_contFreeOptionId.isEmpty() && m_contFreeCount > 0) {
        voteMenu::getInstance()->requestFreeTicketVote(m_contFreeOptionId, m_contFreeCount);
        // Only the count is reset. The used tickets, the balance and the option stay, so further
        // clicks on this option are still measured against the tickets just sent.
        m_contFreeCount = 0;
    }
}

void rVoting::sltOpenVotedUserList()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty()) {
        qInfo() << "获取投票用户列表失败：房间id为空";
        voteMenu::getInstance()->showToast(QStringLiteral("房间id为空"));
        return;
    }
    // One request at a time; the flag is cleared in finally, so refusals, bad data and exceptions
    // release it as well.
    if (m_bRequestingVotedUser) {
        qInfo() << "获取投票用户列表失败：请求太频繁";
        return;
    }
    m_bRequestingVotedUser = true;
    // The page may be destroyed before the reply arrives, and the guarded pointer then turns null.
    // The handlers test it before touching members.
    QPointer<rVoting> self(this);
    RoomCmd_getRoomVoteJoinRank(roomId)
        .then([self](const RRServerResponse& response) {
            if (!self)
                return;
            // Errors show in the vote panel the list belongs to.
            if (response.state != RRServerResponse::kStateSuccess) {
                voteMenu::getInstance()->showToast(response.text);
                return;
            }
            if (!response.message) {
                voteMenu::getInstance()->showToast(QStringLiteral("投票用户列表数据错误"));
                return;
            }
            QVector<stVoteJoinRankInfo> users;
            for (const RProtoMsgPtr& entry : response.message->getMutableRepeatedPtrField(QStringLiteral("ranks"))) {
                if (!entry)
                    continue;
                stVoteJoinRankInfo user;
                entry->getString(QStringLiteral("userId"), user.userId, QString());
                entry->getString(QStringLiteral("headUrl"), user.headUrl, QString());
                entry->getString(QStringLiteral("nickName"), user.nickName, QString());
                entry->getInt64(QStringLiteral("ticketNum"), user.ticketNum, 0);
                // Has to happen before setUserList: the list passes just the user id to
                // setVoteAvatar, so the picture's address must be registered by then.
                rUserImageInfoManager::getInstance()->setImageUrl(user.userId, user.headUrl, LoadHeadImage);
                users.append(user);
            }
            // setUserList shows and raises the list itself, so the mask is arranged first.
            voteMenu::getInstance()->showDialogOverMask(&self->m_votedUserList);
            self->m_votedUserList.setUserList(users);
        })
        .fail([] { voteMenu::getInstance()->showToast(QStringLiteral("获取投票用户列表失败")); })
        .finally([self] {
            if (self)
                self->m_bRequestingVotedUser = false;
        });
}

// Can be called directly as well as for a record without a vote; it does not emit sigHasVoting,
// which sltShowVotingInfo does on its own. With m_bHasVoting false, the next record builds its
// rows anew even if it carries the same vote id.
void rVoting::clearVoting()
{
    m_bHasVoting = false;
    m_voteId.clear();
    m_timerVoting.stop();
    m_endTime = 0;
    // Stopping the timer and clearing the batch belong together: a leftover count would otherwise
    // go out with the first click in the next vote, under the old option id.
    m_timerContFree.stop();
    m_contFreeCount = 0;
    m_contFreeUsed = 0;
    m_contFreeLess = 0;
    m_contFreeOptionId.clear();
    removeRows();
    // Closed because these dialogs refer to the vote that is gone; for a dialog that is not open,
    // close() changes nothing visible.
    m_cancelEdit.close();
    m_votedUserList.close();
    m_selectConfirm.close();
    m_subjectGift.close();
    m_anchorSingleGift.close();
    m_anchorMulipleGift.close();
    m_freeTicket.close();
}
