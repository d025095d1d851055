/*
 * Builds the dialog that votes for one anchor with the vote's single gift, using the labels, count
 * rows and send button that rVoteGiftDialog supplies. setVoteGift stores the vote's data in
 * m_voteGift, and the overrides and the send slot answer from that copy. sltUpdateInfo passes
 * later voting news through the same setter, so the shown gift and the sent gift stay the same.
 */
#include "room/vote/rVoteAnchorSingleGift.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/rSignalsMgr.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const char kTag[] = "anchorSingleGiftVote";

} // namespace

rVoteAnchorSingleGift::rVoteAnchorSingleGift(QWidget* parent)
    : rVoteGiftDialog(QStringLiteral("rVoteAnchorSingleGift"), QSize(258, 361), parent)
{
    QWidget* main = addMain(QRect(8, 42, 242, 266));
    addGiftLabels(main, 242);
    addCountRows(main, 104, 120);
    addRankLabel(main, QRect(4, 176, 234, 20), Qt::AlignCenter);
    addHelpLabel(main, QRect(12, 204, 218, 44));
    addSendButton(QRect(64, 320, 130, 31));
    comboBox_num->setCurrentText(QStringLiteral("1"));
    lineEdit_ticket->clear();
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigShowVotingInfo, this, &rVoteAnchorSingleGift::sltUpdateInfo);
}

bool rVoteAnchorSingleGift::isGiftValid(const stVoteGift& voteGift)
{
    return RGiftListMgr::getInstance()->checkGiftValidForVote(
        voteGift.giftId, RLiveMgr::getInstance()->getServerTime());
}

qint64 rVoteAnchorSingleGift::ticketsPerGift() const
{
    return m_voteGift.ticket;
}

QString rVoteAnchorSingleGift::limitGiftId() const
{
    return m_voteGift.giftId;
}

void rVoteAnchorSingleGift::setVoteGift(const stVoteGift& voteGift)
{
    // Stored first, because ticketsPerGift and limitGiftId read m_voteGift.
    m_voteGift = voteGift;
    showGift(m_voteGift.giftId);
    // Called by hand: a new gift leaves the count text as it was, so the combo box itself would
    // signal no change.
    sltComboBoxNumChanged(comboBox_num->currentText());
    label_rank->setText(rankText(m_voteGift));
    refreshNumList();
}

void rVoteAnchorSingleGift::sltPushButtonSend()
{
    sendAnchorGift(kTag, m_voteGift.optionId, m_voteGift.giftId, countNumber(),
        RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
}

void rVoteAnchorSingleGift::sltUpdateInfo(stVotingInfo votingInfo)
{
    stVoteGift update;
    if (!followVote(votingInfo, "rVoteAnchorSingleGift", &update))
        return;
    // With an empty list, update keeps the gift that followVote left in it; otherwise the first
    // entry alone counts.
    if (!votingInfo.giftTickets.isEmpty()) {
        update.giftId = votingInfo.giftTickets.first().giftId;
        update.ticket = votingInfo.giftTickets.first().ticket;
    }
    setVoteGift(update);
}

void rVoteAnchorSingleGift::closeEvent(QCloseEvent* event)
{
    // Back to one gift, so that the next opening does not start with the old count.
    comboBox_num->setCurrentText(QStringLiteral("1"));
    lineEdit_ticket->clear();
    QDialog::closeEvent(event);
}
