// The voters of the running vote and the tickets each gave ("全部投票用户"),
// laid over the vote panel by the running-vote view.
#pragma once

#include "room/vote/stVoteGift.h"

#include <QDialog>
#include <QObjectCleanupHandler>
#include <QVector>

class QVBoxLayout;

class rVotedUserList : public QDialog
{
    Q_OBJECT
public:
    explicit rVotedUserList(QWidget* parent = nullptr);
    ~rVotedUserList() override;

    // Replaces the rows with the voters, in the order given, and shows the list.
    void setUserList(const QVector<stVoteJoinRankInfo>& users);
    int rowCount() const;

    // "1.2E票", "1.9W票", "9999票": cut, not rounded, to one decimal.
    static QString ticketText(qint64 tickets);

private:
    QObjectCleanupHandler m_rowCleanup;
    QWidget* m_main = nullptr;
    QVBoxLayout* m_layout = nullptr;
};
