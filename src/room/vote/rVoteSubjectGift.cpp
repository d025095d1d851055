/*
 * Collects a gift and a count and sends them as a vote for one theme option. setVoteGift stores
 * the vote's gift and fills the form from it; the two overrides then answer from that stored gift.
 * A press on send works out the receiver, refuses with a toast if something is missing, and
 * otherwise posts the vote and turns the answer into a toast.
 */
#include "room/vote/rVoteSubjectGift.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/vote/voteMenu.h"
#include "rutility/RRPromiseError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QtPromise>

namespace {

// The server's answer when the balance does not reach.
constexpr int kStateNoBalance = 2006;

} // namespace

rVoteSubjectGift::rVoteSubjectGift(QWidget* parent)
    : rVoteGiftDialog(QStringLiteral("rVoteSubjectGift"), QSize(258, 302), parent)
{
    QWidget* main = addMain(QRect(8, 42, 242, 204));
    addGiftLabels(main, 242);
    addCountRows(main, 110, 120);
    addSendButton(QRect(64, 260, 130, 31));
}

// Measured against the server's time, so the local clock has no say in whether a gift still
// counts.
bool rVoteSubjectGift::isGiftValid(const stVoteGift& voteGift)
{
    return RGiftListMgr::getInstance()->checkGiftValidForVote(
        voteGift.giftId, RLiveMgr::getInstance()->getServerTime());
}

qint64 rVoteSubjectGift::ticketsPerGift() const
{
    return m_voteGift.ticket;
}

QString rVoteSubjectGift::limitGiftId() const
{
    return m_voteGift.giftId;
}

void rVoteSubjectGift::setVoteGift(const stVoteGift& voteGift)
{
    // Stored before the fields are filled, because ticketsPerGift and limitGiftId read it; set
    // later, they would still answer for the previous gift.
    m_voteGift = voteGift;
    showGift(m_voteGift.giftId);
    comboBox_num->setCurrentText(QStringLiteral("1"));
    lineEdit_ticket->setText(QString::number(m_voteGift.ticket));
    refreshNumList();
}

void rVoteSubjectGift::sltPushButtonSend()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    RGlobalConfig* config = RGlobalConfig::getInstance();
    const QString roomId = config->getConfig(QStringLiteral("roomId"));
    // In a joined room the gift goes to the host on the mic, who may be absent, so the empty
    // receiver has its own text there.
    const bool joinedRoom = live->m_liveMode == 2;
    const QString receiverId = joinedRoom ? live->m_hosterOnMicId : live->getLiveAnchorId();
    const int count = countNumber();
    qInfo() << "subjectGiftVote" << roomId << receiverId << m_voteGift.giftId << count << m_voteGift.optionId
            << joinedRoom;
    // The first condition that holds gives the text, and an empty refusal means the vote may go
    // out.
    QString refusal;
    if (roomId.isEmpty())
        refusal = QStringLiteral("没有房间");
    else if (receiverId.isEmpty())
        refusal = joinedRoom ? QStringLiteral("主持人不在，无法投票") : QStringLiteral("没有主播");
    else if (m_voteGift.giftId.isEmpty())
        refusal = QStringLiteral("礼物无效");
    else if (count <= 0)
        refusal = QStringLiteral("没有数量");
    else if (m_voteGift.optionId.isEmpty())
        refusal = QStringLiteral("选项无效");
    else if (receiverId == config->getConfig(QStringLiteral("userId")))
        refusal = QStringLiteral("不可以送给自己");
    if (!refusal.isEmpty()) {
        emit sigShowToast(refusal);
        return;
    }
    // The dialog can be destroyed before the answer comes; the guarded pointer is then null and
    // the handlers do nothing.
    QPointer<rVoteSubjectGift> self(this);
    live->subjectGiftVote(roomId, receiverId, m_voteGift.giftId, count, m_voteGift.optionId)
        .then([self] {
            if (!self)
                return;
            emit self->sigShowToast(QStringLiteral("投票成功"));
            voteMenu::getInstance()->requestVoteInfo();
        })
        .fail([self](const RRPromiseError& error) {
            if (!self)
                return;
            emit self->sigShowToast(error.getText());
            if (error.getCode() == kStateNoBalance)
                emit self->sigShowPaymentWidget();
        })
        .fail([self] {
            // Reached by errors of other types, since the handler above takes RRPromiseError
            // alone.
            if (self)
                emit self->sigShowToast(QStringLiteral("投票失败"));
        });
}
