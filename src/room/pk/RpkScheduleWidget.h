// The PK battle bar across the bottom of the video area: both anchors, the
// score bar split by their totals, the seconds left of the phase, the kill
// moment, the prop buffs and the after-battle word.
#pragma once

#include "widgets/SecondTicker.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QWidget>

// The members and return types below hold these classes only through pointers, so forward
// declarations are enough here. Code that calls into them has to include their headers itself.
class QLabel;
class RGiveUpPkWidget;
class RPKPropBuff;
class WidgetFlash;

// Two countdowns live side by side, each with its own ticker and its own seconds: the phase with
// m_battleTimer and m_secondsLeft, the kill moment with m_killTimer and m_killSecondsLeft.
class RpkScheduleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RpkScheduleWidget(QWidget* parent = nullptr);
    ~RpkScheduleWidget() override;

    void setFightUsers(int seconds, const QString& myUserId, const QString& myName, const QString& peerUserId,
        const QString& peerName, bool isRandom, bool afterBattle);
    void startFight(int seconds, bool wait);
    void resumeTimer();
    void pauseTimer();
    void stopTimer();
    void startPunishment(int seconds, int kind);
    void notifyPunishmentStarted();
    void setScore(const QString& roomId, int total);
    // Being const, this leaves m_myScore and m_peerScore as they are, so asking does not record
    // the totals passed in.
    bool isScoreIncreased(int myTotal, int peerTotal) const;
    // Stays true when the seconds have run out, because it looks at the flag alone;
    // isPunishmentOver tells the two cases apart.
    bool isPunishment() const { return m_afterBattle; }
    // Needs both conditions: after the battle 12 seconds left gives false and 0 gives true, while
    // during the battle even 0 gives false.
    bool isPunishmentOver() const { return m_afterBattle && m_secondsLeft <= 0; }
    void setKillMoment(bool on, int seconds);
    void playKillMomentFlash();
    void setPropBuff(bool mySide, const QDateTime& endTime, const QString& bufferText);
    void setAvatarFromFile(const QString& myUserId, const QString& peerUserId);
    void resizeBar(int width, int height);

    // What the bar shows, for the window's tests and the layout.
    int secondsLeft() const { return m_secondsLeft; }
    // Reads through the shared pointer without a null check, so the ticker has to exist before
    // this is called.
    bool isTimerRunning() const { return m_battleTimer->isActive(); }
    int myScore() const { return m_myScore; }
    int peerScore() const { return m_peerScore; }
    QString myUserId() const { return m_myUserId; }
    QString peerUserId() const { return m_peerUserId; }
    QString phaseWord() const;
    bool isKillMomentShown() const;
    int killSecondsLeft() const { return m_killSecondsLeft; }
    int myBarWidth() const;
    RPKPropBuff* propBuff(bool mySide) const { return mySide ? m_buffLeft : m_buffRight; }
    // Lends a raw pointer, null when there is no such widget. Ownership stays with m_giveUp, so a
    // caller must neither delete it nor count on it outliving that member.
    RGiveUpPkWidget* giveUpWidget() const { return m_giveUp.data(); }

signals:
    void sigShowFight(bool bPunish);
    void sigClearPunishment();
    void sigSetPunishment(int flag);

public slots:
    void sltRunTimer();
    void sltActionBarTaopao(QString strTaopaoText);
    void sltTimerKillMoment();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showSeconds(int n);
    void layoutScoreBar(int length);
    void refreshPhaseWord();
    void placeKillFlash();
    void setAvatar(bool mySide, const QString& userId, bool download);
    int barLength() const;

    QWidget* m_panel = nullptr;
    QLabel* m_myLogo = nullptr;
    QLabel* m_peerLogo = nullptr;
    QLabel* m_myName = nullptr;
    QLabel* m_peerName = nullptr;
    QLabel* m_myProgress = nullptr;
    QLabel* m_peerProgress = nullptr;
    QLabel* m_myDesc = nullptr;
    QLabel* m_peerDesc = nullptr;
    QLabel* m_myNum = nullptr;
    QLabel* m_peerNum = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_word = nullptr;
    QLabel* m_timeValue = nullptr;
    QLabel* m_killIcon = nullptr;
    QLabel* m_killTime = nullptr;
    WidgetFlash* m_connect = nullptr;
    WidgetFlash* m_flashProgress = nullptr;
    WidgetFlash* m_buffBarLeft = nullptr;
    WidgetFlash* m_buffBarRight = nullptr;
    RPKPropBuff* m_buffLeft = nullptr;
    RPKPropBuff* m_buffRight = nullptr;
    QSharedPointer<peltra::SecondTick> m_battleTimer;
    // Held by value, so it lives exactly as long as the bar, unlike the shared ticker above.
    peltra::SecondTick m_killTimer;
    QSharedPointer<RGiveUpPkWidget> m_giveUp;

    int m_secondsLeft = 0;
    int m_myScore = 0;
    int m_peerScore = 0;
    QString m_myUserId;
    QString m_peerUserId;
    bool m_afterBattle = false;
    bool m_ownDefeat = false;
    bool m_myAvatarSet = false;
    bool m_peerAvatarSet = false;
    bool m_finalTenSent = false;
    int m_killSecondsLeft = 0;
    int m_x0 = 27;
};
