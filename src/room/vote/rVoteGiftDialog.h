// What the three gift-vote dialogs share: the vote's option, the count box
// with its offered counts, the ticket line, the rank line, the dialog's own
// toast, and sending a gift to an anchor as a vote. Each dialog adds how many
// tickets one gift counts for and which gift limits the counts offered.
#pragma once

#include "room/vote/stVoteGift.h"

#include <QDialog>
#include <QList>
#include <QString>

class LabelToast;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class rVoteGiftDialog : public QDialog
{
    Q_OBJECT
public:
    const stVoteGift& voteGift() const { return m_voteGift; }

    // "暂列第1，领先1.00W票", "暂列第3，落后第1名1.00W票"; empty below rank 1.
    static QString rankText(const stVoteGift& voteGift);
    // "9999", "1.00W", "1.00E" (a negative count counts as 0).
    static QString formatTicketCount(qint64 count);

    // Offers the counts up to the deciding gift's largest group count; the
    // box then shows "1".
    void refreshNumList();

signals:
    void sigShowToast(QString text);
    void sigShowPaymentWidget();

protected slots:
    void sltComboBoxNumChanged(QString text);
    virtual void sltPushButtonSend() = 0;
    void sltShowToast(QString text);
    void sltShowPaymentWidget();

protected:
    rVoteGiftDialog(const QString& objectName, const QSize& size, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Tickets one gift of the current choice counts for.
    virtual qint64 ticketsPerGift() const = 0;
    // The gift whose largest group count limits the counts offered; empty: none.
    virtual QString limitGiftId() const = 0;

    // The light inner panel of the form, at the given place in the frame.
    QWidget* addMain(const QRect& place);
    // "赠送数量" with the count box and "贡献票数" with the ticket line, two
    // rows from y on, inside the inner panel.
    void addCountRows(QWidget* main, int y, int fieldWidth);
    QLabel* addRankLabel(QWidget* main, const QRect& place, Qt::Alignment alignment);
    QLabel* addHelpLabel(QWidget* main, const QRect& place);
    // The gift's picture and "name（price蓝钻）" above the count rows.
    void addGiftLabels(QWidget* main, int width);
    void addSendButton(const QRect& place);
    void showGift(const QString& giftId);

    // One gift vote for an anchor: an ordinary gift goes as count groups of
    // one, a bag gift as count pieces; other kinds send nothing. The tag names
    // the dialog in the log.
    void sendAnchorGift(
        const char* tag, const QString& anchorId, const QString& giftId, int count, const QString& roomId);

    // The count the box shows, read as a number (0 when it is none).
    int countNumber() const;

    // A published vote record for an open anchor dialog: closes it when the
    // record is of another vote; otherwise the option's new standing, or
    // false when the record does not list the option. The caller adds the
    // gift members and calls its setVoteGift.
    bool followVote(const stVotingInfo& votingInfo, const char* className, stVoteGift* update);

    stVoteGift m_voteGift;
    LabelToast* m_toast = nullptr;
    QList<int> m_giftNums;

    QWidget* frame_bg = nullptr;
    QComboBox* comboBox_num = nullptr;
    QLineEdit* lineEdit_ticket = nullptr;
    QLabel* label_rank = nullptr;
    QLabel* label_gift = nullptr;
    QLabel* label_desc = nullptr;
    QPushButton* pushButton_send = nullptr;

private:
    void centreItems();
};
