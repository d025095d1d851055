// Votes for an anchor in a vote with several gifts ("主播多礼"): lists the
// vote's gifts still valid for voting, the user picks one and a count, and
// the gift goes to that anchor.
#pragma once

#include "room/vote/rVoteGiftDialog.h"
#include "widgets/stVotingInfo.h"

#include <QButtonGroup>
#include <QList>
#include <QMap>
#include <QObjectCleanupHandler>

class QScrollArea;
class QVBoxLayout;

class rVoteAnchorMulipleGift : public rVoteGiftDialog
{
    Q_OBJECT
public:
    explicit rVoteAnchorMulipleGift(QWidget* parent = nullptr);
    ~rVoteAnchorMulipleGift() override;

    void setVoteGift(const stVoteGift& voteGift);
    void refreshGiftList(bool changed);
    void clearGiftList();
    void sendOneGift(const QString& anchorId, const QString& giftId, int count, const QString& roomId);

    const QList<QWidget*>& giftRows() const { return m_giftWidgets; }
    const QMap<QString, int>& selectedGifts() const { return m_selectedGifts; }

protected slots:
    void sltPushButtonSend() override;
    void sltUpdateInfo(stVotingInfo votingInfo);

protected:
    void closeEvent(QCloseEvent* event) override;
    qint64 ticketsPerGift() const override;
    QString limitGiftId() const override;

private:
    void selectGift(const QString& giftId, int ticket, bool checked);

    QScrollArea* scrollArea_gift = nullptr;
    QWidget* scrollAreaWidgetContents_gift = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QList<QWidget*> m_giftWidgets;
    QObjectCleanupHandler m_rowCleanup;
    QMap<QString, int> m_selectedGifts;
    QButtonGroup m_giftGroup;
};
