// The random-match card: "随机匹配中" with the seconds left, then the
// opponent's silence and the offer to try again; its button withdraws the
// pending match or asks for a new one.
#pragma once

#include "widgets/SecondTicker.h"

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class RRandomNoResponding;

class RRandomMatching : public QWidget
{
    Q_OBJECT
public:
    explicit RRandomMatching(QWidget* parent = nullptr);
    ~RRandomMatching() override;

    void setMatchId(const QString& id);
    void setFailWait(bool failWait);
    // The first call of the random-match reaction: whether the server reported
    // a failed match rather than a named opponent.
    void setSeconds(bool failWait) { setFailWait(failWait); }
    void startAutoClose(int seconds);
    void stopMatching();
    QString matchId() const { return m_matchId; }
    bool isMatching() const;
    // The no-answer question, opened modally when the last phase runs out.
    RRandomNoResponding* noResponding() const { return m_noResponding.data(); }

protected slots:
    void sltRunTimer();

private:
    void onButton();
    void closeRequest();
    void setButtonLook(bool retry);

    QSharedPointer<RRandomNoResponding> m_noResponding;
    QSharedPointer<peltra::SecondTick> m_timer;
    QString m_matchId;
    bool m_failWait = false;
    bool m_noAnswerShown = false;
    bool m_retryOffered = false;
    int m_seconds = 0;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QPushButton* m_button = nullptr;
};
