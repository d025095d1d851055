// The vote panel's current-vote page: the room's running vote with its title,
// its form and the viewer's free tickets, the countdown to its planned end,
// one row per option and the number of participants. It renders every vote
// record the signal hub publishes; it never asks for one itself.
#pragma once

#include "room/vote/rVoteAnchorMulipleGift.h"
#include "room/vote/rVoteAnchorSingleGift.h"
#include "room/vote/rVoteCancelEdit.h"
#include "room/vote/rVoteFreeTicket.h"
#include "room/vote/rVoteSelectConfirm.h"
#include "room/vote/rVoteSubjectGift.h"
#include "room/vote/rVotedUserList.h"
#include "room/vote/stVoteGift.h"
#include "widgets/SecondTicker.h"
#include "widgets/stVotingInfo.h"

#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class rVotingItem;

class rVoting : public QWidget
{
    Q_OBJECT
public:
    explicit rVoting(QWidget* parent = nullptr);
    ~rVoting() override;

    bool hasVoting() const { return m_bHasVoting; }
    QString getVoteId() const { return m_voteId; }
    // Forgets the shown vote: no rows, timers stopped, unsent free tickets
    // dropped, its dialogs closed; the labels keep their texts.
    void clearVoting();
    rVoteCancelEdit* cancelEdit() { return &m_cancelEdit; }
    rVotedUserList* votedUserList() { return &m_votedUserList; }
    rVoteSelectConfirm* selectConfirm() { return &m_selectConfirm; }
    rVoteSubjectGift* subjectGift() { return &m_subjectGift; }
    rVoteAnchorSingleGift* anchorSingleGift() { return &m_anchorSingleGift; }
    rVoteAnchorMulipleGift* anchorMulipleGift() { return &m_anchorMulipleGift; }
    rVoteFreeTicket* freeTicket() { return &m_freeTicket; }
    // The vote panel's toasts also show in the free-ticket dialog.
    void showFreeTicketToast(const QString& text);
    bool isRequestingVotedUser() const { return m_bRequestingVotedUser; }
    QPushButton* cancelButton() const { return pushButton_cancel; }
    QPushButton* personButton() const { return pushButton_person; }

    // The free-ticket batch window (shortened by tests).
    static int s_contFreeMs;
    const QVector<rVotingItem*>& votingItems() const { return m_vecVotingItem; }

    // "59:59", "1:00:00": the time left, hours only when there are any.
    static QString remainingText(qint64 remainingSeconds);

signals:
    void sigHasVoting(bool bHasVoting);
    void sigShowToast(const QString& text);
    // Free tickets landed on an option: its row shows "+number".
    void sigShowVoteFree(const QString& voteId, const QString& optionId, int number);

public slots:
    void sltShowVotingInfo(const stVotingInfo& votingInfo);

    void sltPushButtonCancel();
    void sltConfirmCancel();
    void sltVoteSubjectSelect(const stVoteGift& voteSelect);
    void sltVoteSubjectGift(const stVoteGift& voteGift);
    void sltVoteAnchorSingleGift(const stVoteGift& voteGift);
    void sltVoteAnchorMulipleGift(const stVoteGift& voteGift);
    void sltVoteFreeTicket(const QString& optionId, int lessFreeTicket);
    void sltOpenVotedUserList();
    void sltTimerContFree();

private slots:
    void sltTimerVotingTimeout();

private:
    void setupUi();
    void showVotingItem(const stVotingInfo& info, bool rebuild, bool* anyVoted);
    void updateTypeRow(const QString& kind, int mulipleLimit, int lessFreeTicket, qint64 endTime);
    void updateCountdown();
    void updateVotedLabel(const QString& kind, int mulipleLimit, int voteMore);
    void updateCancelButton(bool anyVoted);
    void removeRows();
    // Shows a gift-vote dialog over the vote panel, filled for the option.
    template <typename Dialog> void openGiftDialog(Dialog& dialog, const stVoteGift& voteGift);

    QWidget* widget_main = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label_item = nullptr;
    QWidget* widget_type = nullptr;
    QLabel* label_type = nullptr;
    QWidget* widget_time = nullptr;
    QLabel* label_timeIocn = nullptr;
    QLabel* label_time = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidget = nullptr;
    QLabel* label_result = nullptr;
    QPushButton* pushButton_person = nullptr;
    QPushButton* pushButton_cancel = nullptr;

    bool m_bHasVoting = false;
    QString m_voteId;
    peltra::SecondTick m_timerVoting;
    qint64 m_endTime = 0;
    QVector<rVotingItem*> m_vecVotingItem;
    rVoteCancelEdit m_cancelEdit;
    rVotedUserList m_votedUserList;
    rVoteSelectConfirm m_selectConfirm;
    rVoteSubjectGift m_subjectGift;
    rVoteAnchorSingleGift m_anchorSingleGift;
    rVoteAnchorMulipleGift m_anchorMulipleGift;
    rVoteFreeTicket m_freeTicket;
    bool m_bRequestingVotedUser = false;
    QTimer m_timerContFree;
    QString m_contFreeOptionId;
    int m_contFreeCount = 0;
    int m_contFreeUsed = 0;
    int m_contFreeLess = 0;
};
