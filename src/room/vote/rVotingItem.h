// One option of the running vote: a bar filled with the option's share of
// all tickets, the option's text and ticket count, the viewer's own
// contribution or a tick for a chosen theme option, and a short "+n" when
// free tickets land on it. A click is turned, by vote kind and the viewer's
// state, into a toast, a confirmation request, a gift request or one free
// ticket, each a signal to the running-vote view.
#pragma once

#include "room/vote/stVoteGift.h"
#include "widgets/stVotingInfo.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

// A running "+n" leaving a row that is refilled with another option: the
// view replays it on the row that shows the option now.
struct stShowFreeCarry
{
    QString voteId;
    QString optionId;
    int number = 0;
    int step = 0;
};

class rVotingItem : public QWidget
{
    Q_OBJECT
public:
    explicit rVotingItem(QWidget* parent = nullptr);
    ~rVotingItem() override;

    // Fills the row. A running "+n" of another option is ended here and
    // written into carry (when given) for the row that shows that option now.
    void setOption(const stVotingInfo& info, const stVoteOption& option, stShowFreeCarry* carry = nullptr);
    QString optionId() const { return m_option.optionId; }
    int shareMille() const { return m_shareMille; }
    QString numberText() const;
    QString contributionText() const;
    bool isTicked() const;
    int showFreeNumber() const { return m_showFreeNumber; }
    int showFreeStep() const { return m_showFreeStep; }
    // The bar's colour for the option's rank: "rgba(...)".
    QString barColour() const;
    QLabel* anchorLogo() const { return label_anchor_logo; }

    // "9999票", "1.00W票", "1.00E票"; with the prefix "贡献..." (a negative
    // count counts as 0).
    static QString formatTicketText(qint64 count, bool prefix);

    // The animation tick (shortened by tests).
    static int s_showFreeStepMs;

signals:
    void sigShowToast(const QString& text);
    void sigVoteSubjectSelect(const stVoteGift& voteSelect);
    void sigVoteSubjectGift(const stVoteGift& voteGift);
    void sigVoteAnchorSingleGift(const stVoteGift& voteGift);
    void sigVoteAnchorMulipleGift(const stVoteGift& voteGift);
    // One free ticket for the option with the viewer's allowance.
    void sigVoteFree(const QString& optionId, int lessFreeTicket);

public slots:
    void sltVote();
    void sltShowVoteFree(const QString& voteId, const QString& optionId, int number);

private slots:
    void sltTimerShowFree();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    stVoteGift giftRecord() const;
    void takeShowFree(const stVotingInfo& info, const stVoteOption& option, stShowFreeCarry* carry);
    // The anchor's round head picture: the cached one, else the default
    // picture until the download arrives.
    void loadAnchorLogo(const QString& anchorId);

    QLabel* label_anchor_logo = nullptr;
    QString m_logoFor; // the anchor whose picture label_anchor_logo holds
    QLabel* label_content = nullptr;
    QLabel* label_ticket = nullptr;
    QLabel* label_myself = nullptr;
    QLabel* label_select = nullptr;
    QLabel* widget_showFree = nullptr;
    QPointer<QGraphicsOpacityEffect> m_opacityEffect;
    QTimer m_timerShowFree;
    int m_showFreeStep = 9;
    int m_showFreeNumber = 0;
    bool m_pressed = false;

    QString m_voteId;
    QString m_typeName;
    int m_mulipleLimit = 0;
    int m_voteMore = 0;
    int m_lessFreeTicket = 0;
    stVoteOption m_option;
    QList<stVoteGiftTicket> m_giftTickets;
    qint64 m_topTicket = 0;
    qint64 m_secondTicket = 0;
    int m_shareMille = 0;
};
