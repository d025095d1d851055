// Confirms a choice in a theme vote with single or multiple choice: the
// chosen option's text and tickets; "确认投票" votes for it.
#pragma once

#include "room/vote/stVoteGift.h"
#include "widgets/stVotingInfo.h"

#include <QDialog>

class QLabel;
class QPushButton;

class rVoteSelectConfirm : public QDialog
{
    Q_OBJECT
public:
    explicit rVoteSelectConfirm(QWidget* parent = nullptr);

    void setVoteGift(const stVoteGift& voteGift);
    // A newer record of the running vote: the tickets of the chosen option,
    // or closing when that vote is over.
    void updateVotingInfo(const stVotingInfo& info);
    void updateTicketLabel(qint64 tickets);
    // "0", "9999", "1.00W", "1.23E" (a negative count counts as 0).
    static void formatTicketCount(qint64 count, QString& out);

    QString optionText() const;
    QString ticketText() const;

public slots:
    void sltPushButtonOk();

private:
    stVoteGift m_voteGift;
    QLabel* label_text = nullptr;
    QLabel* label_number = nullptr;
    QPushButton* pushButton_ok = nullptr;
};
