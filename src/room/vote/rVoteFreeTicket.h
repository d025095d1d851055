// Spends free tickets on one option of the running vote: the option with its
// tickets, place and lead or gap, the free tickets left, and buttons that vote
// 1, 10 or 100 of them through the vote panel. It follows every vote record
// the signal hub publishes.
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QString>

class LabelToast;
class QAbstractButton;
class QFrame;
class QLabel;

class rVoteFreeTicket : public QDialog
{
    Q_OBJECT
public:
    explicit rVoteFreeTicket(QWidget* parent = nullptr);

    // Shows the dialog for the option; an empty id is ignored.
    void showForOption(const QString& optionId);
    void refreshFromVotingInfo();
    // Lays the option out, widened to the left by extra when there is no head image.
    void adjustLayout(int extra);
    void showToast(const QString& text);

    QString optionId() const { return m_optionId; }
    // "9999票", "1.2W票", "1.2E票": the shown digit is cut, not rounded.
    static QString ticketText(qint64 tickets);

public slots:
    void sltVoteFreeTicket(QAbstractButton* button);

private:
    QButtonGroup m_ticketGroup;
    QString m_optionId;

    QLabel* label_logo = nullptr;
    QFrame* frame_voted = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_rank = nullptr;
    QLabel* label_tickets = nullptr;
    QLabel* label_behind = nullptr;
    QFrame* frame_notVoted = nullptr;
    QLabel* label_name0 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_free = nullptr;
    LabelToast* label_toast = nullptr;
};
