// The result bar of one option of an ended vote: the option's share of all
// tickets as a filled bar coloured by its place, its text on the left and
// its ticket number on the right, with a medal before the number for the
// winner.
#pragma once

#include "records/VoteRecordInfo.h"

#include <QWidget>

class QLabel;

class rVoteData : public QWidget
{
    Q_OBJECT
public:
    explicit rVoteData(QWidget* parent = nullptr);

    void setOption(const VoteOptionInfo& option, qint64 totalTicket);
    // The filled share in per mille (0 when nobody voted).
    int shareMille() const { return m_shareMille; }
    // The winner's medal: the first place with tickets.
    bool hasMedal() const { return m_medal; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_content = nullptr;
    QLabel* m_ticket = nullptr;
    int m_shareMille = 0;
    int m_rank = 0;
    bool m_medal = false;
};
