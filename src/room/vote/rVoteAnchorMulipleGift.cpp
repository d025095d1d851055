/*
 * Lets the user pick one of several gifts of an anchor vote and send it in a chosen number.
 * setVoteGift() rebuilds the rows only when the gifts differ, the radio buttons report to
 * selectGift(), and m_selectedGifts mirrors what is checked. Sending reads that map together with
 * m_voteGift, while vote updates refresh the figures and leave the rows alone. Closing empties
 * both gift lists, so the dialog has to be given its vote again before it can send.
 */
#include "room/vote/rVoteAnchorMulipleGift.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/LabelToast.h"
#include "widgets/SkinStyle.h"
#include "widgets/rSignalsMgr.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const char kMultipleGiftTag[] = "anchorMulipleGiftVote";

} // namespace

rVoteAnchorMulipleGift::rVoteAnchorMulipleGift(QWidget* parent)
    : rVoteGiftDialog(QStringLiteral("rVoteAnchorMulipleGift"), QSize(298, 504), parent)
{
    QWidget* main = addMain(QRect(8, 42, 282, 400));
    scrollArea_gift = new QScrollArea(main);
    scrollArea_gift->setObjectName(QStringLiteral("scrollArea_gift"));
    scrollArea_gift->setGeometry(2, 2, 278, 224);
    scrollArea_gift->setFrameShape(QFrame::NoFrame);
    scrollArea_gift->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_gift->setWidgetResizable(true);
    scrollArea_gift->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scrollAreaWidgetContents_gift = new QWidget;
    scrollAreaWidgetContents_gift->setObjectName(QStringLiteral("scrollAreaWidgetContents_gift"));
    scrollAreaWidgetContents_gift->setStyleSheet(
        QStringLiteral("#scrollAreaWidgetContents_gift{background:transparent;}"
                       "QRadioButton::indicator{width:14px;height:12px;}"
                       "QRadioButton::indicator:unchecked{image:url(:/vote/vote/nor.png);}"
                       "QRadioButton::indicator:checked{image:url(:/vote/vote/pre.png);}"
                       "QPushButton{background:transparent;border:none;}"
                       "QPushButton:pressed{background:transparent;}"));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents_gift);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(15, 0, 0, 0);
    verticalLayout_2->setAlignment(Qt::AlignTop);
    scrollArea_gift->setWidget(scrollAreaWidgetContents_gift);
    QScrollBar* bar = scrollArea_gift->verticalScrollBar();
    peltra::appendSkinStyleSheet(bar, QStringLiteral("blackScrollbar.qss"));
    // Set after the style sheet, so the bar is polished again for rules that select on this
    // property to take effect.
    bar->setProperty("single", true);
    bar->style()->unpolish(bar);
    bar->style()->polish(bar);

    addRankLabel(main, QRect(15, 234, 252, 20), Qt::AlignLeft | Qt::AlignVCenter);
    addCountRows(main, 262, 150);
    addHelpLabel(main, QRect(15, 340, 252, 44));
    addSendButton(QRect(84, 456, 130, 31));

    // One gift at a time: checking a row unchecks the previous one, and both report through
    // toggled.
    m_giftGroup.setExclusive(true);
    comboBox_num->setCurrentText(QStringLiteral("1"));
    lineEdit_ticket->setText(QStringLiteral("0"));
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigShowVotingInfo, this, &rVoteAnchorMulipleGift::sltUpdateInfo);
}

rVoteAnchorMulipleGift::~rVoteAnchorMulipleGift()
{
    // Run here while the layout, the button group and the cleanup handler still exist, as
    // clearGiftList() uses all three.
    clearGiftList();
}

// Adds up the checked gifts. With the exclusive group that is the ticket value of the picked row,
// or 0 when nothing is picked.
qint64 rVoteAnchorMulipleGift::ticketsPerGift() const
{
    qint64 tickets = 0;
    for (int ticket : m_selectedGifts)
        tickets += ticket;
    return tickets;
}

QString rVoteAnchorMulipleGift::limitGiftId() const
{
    // An id is returned only when exactly one gift is picked; otherwise it is empty.
    return m_selectedGifts.size() == 1 ? m_selectedGifts.firstKey() : QString();
}

void rVoteAnchorMulipleGift::setVoteGift(const stVoteGift& voteGift)
{
    // Compares size, ids and their order, so A, B against B, A counts as a change. The size goes
    // first, which also keeps the loop from reading past the end of the old list.
    bool changed = voteGift.giftTickets.size() != m_voteGift.giftTickets.size();
    for (int index = 0; !changed && index < voteGift.giftTickets.size(); ++index)
        changed = voteGift.giftTickets.at(index).giftId != m_voteGift.giftTickets.at(index).giftId;
    // Stored after the comparison, which needs the old value, and before refreshGiftList(), which
    // builds the rows from the new one.
    m_voteGift = voteGift;
    refreshGiftList(changed);
    sltComboBoxNumChanged(comboBox_num->currentText());
    label_rank->setText(rankText(m_voteGift));
}

void rVoteAnchorMulipleGift::refreshGiftList(bool changed)
{
    if (!changed)
        return;
    clearGiftList();
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    // Read once, so that all rows are judged against the same server time.
    const qint64 now = RLiveMgr::getInstance()->getServerTime();
    QRadioButton* first = nullptr;
    for (const stVoteGiftTicket& entry : qAsConst(m_voteGift.giftTickets)) {
        // Such an entry gets no row but stays in m_voteGift.giftTickets, so the list can be
        // non-empty while no row is shown.
        if (entry.giftId.isEmpty() || !gifts->checkGiftValidForVote(entry.giftId, now))
            continue;
        const RGiftInfo info = gifts->getGiftInfoById(entry.giftId);
        auto* row = new QWidget(scrollAreaWidgetContents_gift);
        row->setProperty("giftId", entry.giftId);
        row->setFixedHeight(70);
        verticalLayout_2->addWidget(row);
        m_giftWidgets.append(row);
        m_rowCleanup.add(row);

        auto* radio = new QRadioButton(row);
        radio->setGeometry(239, 29, 14, 12);
        radio->setCursor(Qt::PointingHandCursor);
        radio->setCheckable(true);
        // Copied for the handler, which outlives the loop and must not refer to the list entry.
        const QString giftId = entry.giftId;
        const int ticket = entry.ticket;
        connect(radio, &QRadioButton::toggled, this,
            [this, giftId, ticket](bool checked) { selectGift(giftId, ticket, checked); });
        m_giftGroup.addButton(radio);

        auto* name = new QLabel(row);
        name->setGeometry(60, 12, 175, 20);
        name->setStyleSheet(QStringLiteral("font-size: 14px; font-family: 微软雅黑; color: rgb(34, 34, 34);"));
        name->setTextFormat(Qt::PlainText);
        // A price below 1 is left out; a price of 52 is shown as 52蓝钻 in brackets after the name.
        name->setText(
            info.price < 1 ? info.giftName : QStringLiteral("%1（%2蓝钻）").arg(info.giftName).arg(info.price));
        auto* tickets = new QLabel(QStringLiteral("赠送1个投%1票").arg(entry.ticket), row);
        tickets->setGeometry(60, 37, 175, 20);
        tickets->setStyleSheet(QStringLiteral("font-size: 14px; font-family: 微软雅黑; color: rgb(128, 128, 128);"));
        auto* icon = new QLabel(row);
        icon->setGeometry(0, 10, 50, 50);
        icon->setAlignment(Qt::AlignCenter);
        const QPixmap picture(gifts->getGiftImagePathById(entry.giftId));
        if (!picture.isNull())
            icon->setPixmap(picture.scaled(icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto* line = new QFrame(row);
        line->setGeometry(0, 69, 252, 1);
        line->setStyleSheet(QStringLiteral("background: #C6C4DD;"));
        // Last, so that it lies on top: a click anywhere on the row picks it.
        auto* cover = new QPushButton(row);
        cover->setGeometry(0, 0, 262, 70);
        cover->setFlat(true);
        cover->setCursor(Qt::PointingHandCursor);
        // click() on a radio that is already checked leaves it checked, so a second click on the
        // same row does not clear the pick.
        connect(cover, &QPushButton::clicked, radio, &QRadioButton::click);
        if (!first)
            first = radio;
    }
    // Preselects the first row shown, once all rows exist. It goes through toggled, so
    // selectGift() fills the map and the figures. With no valid gift the map stays empty.
    if (first)
        first->click();
}

void rVoteAnchorMulipleGift::selectGift(const QString& giftId, int ticket, bool checked)
{
    // The map changes first, so that ticketsPerGift() and limitGiftId() already answer for the new
    // pick when the count and the number list are refreshed.
    if (checked)
        m_selectedGifts.insert(giftId, ticket);
    else
        m_selectedGifts.remove(giftId);
    sltComboBoxNumChanged(comboBox_num->currentText());
    refreshNumList();
}

void rVoteAnchorMulipleGift::clearGiftList()
{
    for (QWidget* row : qAsConst(m_giftWidgets))
        verticalLayout_2->removeWidget(row);
    // Dropped before the rows are deleted further down, so the list does not keep pointers to
    // destroyed widgets.
    m_giftWidgets.clear();
    // buttons() returns a list of its own, so removing from the group does not disturb the loop.
    const auto buttons = m_giftGroup.buttons();
    for (QAbstractButton* button : buttons)
        m_giftGroup.removeButton(button);
    // The rows go before the choice is forgotten: a radio button that is
    // destroyed checked does not report it.
    m_rowCleanup.clear();
    m_selectedGifts.clear();
}

void rVoteAnchorMulipleGift::sltPushButtonSend()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const QString anchorId = m_voteGift.optionId;
    const int gifts = m_voteGift.giftTickets.size();
    const int count = countNumber();
    qInfo() << kMultipleGiftTag << roomId << anchorId << gifts << count;
    // The checks run in this order and the first that fails decides the toast; nothing is sent
    // after it.
    if (roomId.isEmpty()) {
        emit sigShowToast(QStringLiteral("没有房间"));
        return;
    }
    if (anchorId.isEmpty()) {
        emit sigShowToast(QStringLiteral("没有主播"));
        return;
    }
    if (gifts <= 0) {
        emit sigShowToast(QStringLiteral("礼物无效"));
        return;
    }
    // An empty selection is tested separately from the gift list, because the vote may hold gifts
    // of which none was valid enough to get a row.
    if (count <= 0 || m_selectedGifts.isEmpty()) {
        emit sigShowToast(QStringLiteral("没有数量"));
        return;
    }
    // Goes through the vote's list and sends only what is picked. The whole count travels in one
    // call: 10 pieces are one sendOneGift() with count 10.
    for (const stVoteGiftTicket& entry : qAsConst(m_voteGift.giftTickets)) {
        if (m_selectedGifts.contains(entry.giftId))
            sendOneGift(anchorId, entry.giftId, count, roomId);
    }
}

void rVoteAnchorMulipleGift::sendOneGift(
    const QString& anchorId, const QString& giftId, int count, const QString& roomId)
{
    sendAnchorGift(kMultipleGiftTag, anchorId, giftId, count, roomId);
}

void rVoteAnchorMulipleGift::sltUpdateInfo(stVotingInfo votingInfo)
{
    stVoteGift update;
    // followVote() decides whether the message concerns this dialog and fills the update; on false
    // the dialog stays as it is.
    if (!followVote(votingInfo, "rVoteAnchorMulipleGift", &update))
        return;
    // The rows and the user's pick stay.
    update.giftTickets = m_voteGift.giftTickets;
    // With the same gift list setVoteGift() finds no change, so it refreshes only the totals and
    // the rank text.
    setVoteGift(update);
}

void rVoteAnchorMulipleGift::closeEvent(QCloseEvent* event)
{
    clearGiftList();
    // Without this, reopening with the same gifts would count as unchanged and the rows just
    // deleted would not be built again. An update that arrives after closing also finds an empty
    // list and brings no rows back.
    m_voteGift.giftTickets.clear();
    comboBox_num->setCurrentText(QStringLiteral("1"));
    lineEdit_ticket->setText(QStringLiteral("0"));
    QDialog::closeEvent(event);
}
