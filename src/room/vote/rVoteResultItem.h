// One option row of the vote result popup: the ticket bar in the option's
// rank colour, the option text or the anchor with head image, the medal, the
// tickets and the signed-in user's own tickets.
#pragma once

#include "records/VoteRecordInfo.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class rVoteResultItem : public QWidget
{
    Q_OBJECT
public:
    explicit rVoteResultItem(QWidget* parent = nullptr);

    void setVoteType(int subjectType);
    void setOptionData(const VoteOptionInfo& option, qint64 totalTicket);
    void setTicket(qint64 totalTicket, qint64 optionTicket, int rank);
    void setJoinTicket(qint64 userJoinTicket);
    void loadHeadImage(const QString& userId);

    QString nameText() const;
    QString numberText() const;
    QString myselfText() const;
    bool isMedalShown() const;
    int barValue() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QProgressBar* m_bar = nullptr;
    QLabel* m_logo = nullptr;
    QWidget* m_image = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_myself = nullptr;
    QLabel* m_rank = nullptr;
    int m_numberWidth = 0;
    int m_voteType = 0;
    QString m_userId;
};
