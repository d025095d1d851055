/*
 * Drives the inviter's card from signals of the live manager: one fills and shows it, one sets the
 * outcome, one closes it. startWaiting counts m_waitSeconds down on the wait ticker, and at zero
 * the card announces the no-answer outcome through the manager and receives it back in
 * showOutcome. An outcome prepares a second timer, which runs only once countDownToClose is
 * called. onButton withdraws the invitation and, after no answer, sends it again with the stored
 * title, content and duration.
 */
#include "room/pk/RWaitpkResponse.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RRServerComm.h"
#include "room/pk/RPkAvatar.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/MyMessageBox.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtPromise>

namespace {

// Kept apart from the card's style sheet because the no-answer look replaces the button's own
// sheet, and showWaitingLook has to put this one back.
const char* const kWaitingButton = "#pushButton_cancel{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,"
                                   "y2:0,stop:0 rgba(97,18,255,0.9),stop:1 rgba(230,8,234,0.9));color:#FFFFFF;"
                                   "border-radius:10px;font-size:12px;border:1px solid #FFFFFF;}";

} // namespace

RWaitpkResponse::RWaitpkResponse(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RWaitpkResponse"));
    peltra::shapeToWhatItDraws(this);
    setFixedSize(171, 82);
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:'微软雅黑';}"
        "#label{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,stop:0 #6112FF,stop:1 #E608EA);"
        "border:2px solid qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,stop:0 rgba(159,68,255,255),"
        "stop:1 rgba(239,96,255,255));border-radius:12px;}"
        "#label_name{font-size:12px;color:#FFFFFF;}"
        "#label_time{font-size:12px;color:#FFE13E;}"
        "#label_outText{font-size:11px;color:#FFFFFF;}"
        "#widget_avatarBox{border-radius:32px;border:2px solid rgba(171,93,242,255);}"));
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("label"));
    background->setGeometry(0, 0, 171, 82);
    m_name = new QLabel(QStringLiteral("好友匹配中"), this);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setWordWrap(true);
    m_name->setGeometry(93, 12, 60, 12);
    m_name->setFixedSize(60, 12);
    m_time = new QLabel(QStringLiteral("15s"), this);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setGeometry(113, 34, 21, 12);
    m_time->setFixedSize(21, 12);
    m_button = new QPushButton(QStringLiteral("取消约战"), this);
    m_button->setObjectName(QStringLiteral("pushButton_cancel"));
    m_button->setGeometry(87, 50, 72, 20);
    m_button->setFixedSize(72, 20);
    auto* outcome = new QWidget(this);
    outcome->setObjectName(QStringLiteral("widget_outcome"));
    outcome->setGeometry(84, 45, 80, 20);
    m_outLogo = new QLabel(outcome);
    m_outLogo->setObjectName(QStringLiteral("label_outLogo"));
    m_outLogo->setGeometry(2, 2, 16, 16);
    m_outcome = new QLabel(outcome);
    m_outcome->setObjectName(QStringLiteral("label_outText"));
    m_outcome->setGeometry(20, 4, 44, 12);
    outcome->hide();
    auto* avatarBox = new QWidget(this);
    avatarBox->setObjectName(QStringLiteral("widget_avatarBox"));
    avatarBox->setAttribute(Qt::WA_StyledBackground);
    avatarBox->setGeometry(10, 10, 64, 64);
    m_avatar = new QLabel(avatarBox);
    m_avatar->setObjectName(QStringLiteral("widget_avatar"));
    m_avatar->setGeometry(2, 2, 60, 60);
    // The button stays hidden until initialize shows it, and closeRequest does nothing while it is
    // hidden.
    m_button->hide();
    showWaitingLook();

    m_waitTimer.reset(new peltra::SecondTick(this), &QObject::deleteLater);
    connect(m_waitTimer.data(), &peltra::SecondTick::tick, this, &RWaitpkResponse::sltRunTimer);
    connect(m_button, &QPushButton::clicked, this, &RWaitpkResponse::onButton);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigInitializeWaitResponseWidget, this,
        [this](QString userId, QString, QString itemName, QString punishment, QString time, int wait) {
            initialize(userId, itemName, punishment, time, wait);
        });
    connect(mgr, &RLiveMgr::sigChangeWaitResponseWidget, this, &RWaitpkResponse::showOutcome);
    connect(mgr, &RLiveMgr::sigClosePKSomeWidget, this, &RWaitpkResponse::closeRequest);
}

// Stores what a repeated invitation needs and shows the card, but starts no count. startWaiting
// has to follow, as it also clears m_noAnswer and the previous outcome's look.
void RWaitpkResponse::initialize(const QString& userId, const QString& itemName, const QString& punishment,
    const QString& time, int waitFightDuration)
{
    m_inviteeId = userId;
    m_waitSeconds = waitFightDuration;
    m_title = itemName;
    m_content = punishment;
    // The text becomes seconds, so 10分钟 gives 600. A text other than these three leaves the stored
    // duration alone, which is 300 on a new card.
    if (time == QStringLiteral("5分钟"))
        m_fightDuration = 300;
    else if (time == QStringLiteral("10分钟"))
        m_fightDuration = 600;
    else if (time == QStringLiteral("20分钟"))
        m_fightDuration = 1200;
    pkavatar::loadInto(m_avatar, userId, 60);
    m_name->setText(QStringLiteral("好友匹配中"));
    m_time->setStyleSheet(QStringLiteral("color: #FFC500;"));
    m_time->setText(QString::number(waitFightDuration));
    // A refusal or a match hides the button, so a card used again has to show it here.
    m_button->show();
    show();
}

void RWaitpkResponse::showWaitingLook()
{
    // The parent is the small box that holds both the outcome's logo and its text, so both vanish
    // together.
    m_outcome->parentWidget()->hide();
    m_time->show();
    m_button->setText(QStringLiteral("取消约战"));
    m_button->setStyleSheet(QLatin1String(kWaitingButton));
}

// Needs m_waitSeconds from initialize. With 15 the direct call shows 15s, tick 14 shows 1s, and
// tick 15 reports that nobody answered.
void RWaitpkResponse::startWaiting()
{
    m_waiting = true;
    m_noAnswer = false;
    showWaitingLook();
    sltRunTimer();
    m_waitTimer->start();
}

void RWaitpkResponse::sltRunTimer()
{
    if (m_waitSeconds > 0) {
        m_time->setText(QStringLiteral("%1s").arg(m_waitSeconds));
        --m_waitSeconds;
        return;
    }
    m_waitTimer->stop();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The constructor connects this signal to showOutcome, so type 1 comes back to this card and
    // switches it to the no-answer look.
    emit mgr->sigChangeWaitResponseWidget(1);
    emit mgr->sigShowWaitResponseWidget(2);
}

// Type 1 is no answer, 2 a refusal and 3 a match; other values change nothing. Only type 1 leaves
// the button usable.
void RWaitpkResponse::showOutcome(int type)
{
    if (type == 1) {
        m_time->hide();
        m_name->setText(QStringLiteral("对方无应答"));
        m_button->setText(QStringLiteral("再次发起"));
        m_button->setStyleSheet(QStringLiteral(
            "#pushButton_cancel{background: #FFFFFF; color: #FF38C7;border-radius:10px;font-size:12px;}"));
        // From here on the button invites the same friend again instead of only withdrawing.
        m_noAnswer = true;
        startHideCountdown(5);
    } else if (type == 2 || type == 3) {
        m_button->hide();
        m_time->hide();
        m_outcome->setText(type == 2 ? QStringLiteral("对方拒绝") : QStringLiteral("匹配成功"));
        m_outLogo->setStyleSheet(type == 2 ? QStringLiteral("border-image: url(:/pk_hypp_sb.png);")
                                           : QStringLiteral("border-image: url(:/pk_hypp_cg.png);"));
        m_outcome->parentWidget()->show();
        // A refusal stays readable for five seconds, while a match clears the card after one, both
        // counted from countDownToClose.
        startHideCountdown(type == 2 ? 5 : 1);
    }
}

// Ends the waiting phase and prepares the closing one. The new timer is connected but not started;
// countDownToClose does that.
void RWaitpkResponse::startHideCountdown(int seconds)
{
    m_waitTimer->stop();
    m_waiting = false;
    m_hideSeconds = seconds;
    // Removing the old timer first leaves at most one connected to sltRunTimerToHide, so seconds
    // are not taken off twice. Deleting null is harmless on the first outcome.
    delete m_hideTimer.data();
    m_hideTimer = new QTimer(this);
    connect(m_hideTimer.data(), &QTimer::timeout, this, &RWaitpkResponse::sltRunTimerToHide);
}

// Call it after showOutcome has set the seconds. With 5 it leaves 4 and starts the timer; four
// timeouts bring that to 0 and the fifth closes the card, five seconds in all. With nothing left
// it closes at once.
void RWaitpkResponse::countDownToClose()
{
    if (m_hideSeconds > 0) {
        --m_hideSeconds;
        if (m_hideTimer)
            m_hideTimer->start(1000);
        return;
    }
    closeAfterOutcome();
}

void RWaitpkResponse::sltRunTimerToHide()
{
    if (m_hideSeconds > 0) {
        --m_hideSeconds;
        return;
    }
    closeAfterOutcome();
}

void RWaitpkResponse::closeAfterOutcome()
{
    if (m_hideTimer)
        m_hideTimer->stop();
    emit RLiveMgr::getInstance()->sigReleasePkIcon();
    close();
}

// Halts the count where it stands. m_waiting is not touched, so isWaiting() keeps its answer.
void RWaitpkResponse::stopTimer()
{
    m_waitTimer->stop();
}

void RWaitpkResponse::closeRequest()
{
    // PK switched off or the room left: whatever the card shows, the pending
    // invitation is withdrawn and no new one goes out.
    if (!isVisible() || !m_button->isVisible())
        return;
    // Without the flag onButton returns after the withdrawal and never reaches the new invitation.
    m_noAnswer = false;
    onButton();
}

void RWaitpkResponse::onButton()
{
    m_waitTimer->stop();
    if (m_hideTimer)
        m_hideTimer->stop();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The handlers get their own copy, because initialize may store another friend's id before the
    // server answers.
    const QString invitee = m_inviteeId;
    auto cancel = mgr->cancelInvite(invitee)
                      .then([invitee](const RRServerResponse& reply) {
                          if (reply.state == 1)
                              qInfo() << "cancelInviteFight success" << invitee;
                          else
                              qInfo() << "cancelInviteFight fail1" << getResponseErrorText(reply) << reply.state
                                      << invitee;
                      })
                      .fail([invitee](const RRPromiseError& error) {
                          qInfo() << "cancelInviteFight fail2" << error.getText() << error.getCode() << invitee;
                      });
    // A plain withdrawal releases the icon and closes without waiting for the server. After no
    // answer the card stays open while the new invitation goes out.
    if (!m_noAnswer) {
        emit mgr->sigReleasePkIcon();
        close();
        return;
    }
    // Invite the same friend again once the old invitation is withdrawn.
    const QString title = m_title;
    const QString content = m_content;
    const int duration = m_fightDuration;
    // The card can be destroyed while either request is under way; the guard is then null instead
    // of dangling when the message box receives it.
    QPointer<RWaitpkResponse> guard(this);
    // finally runs whether the withdrawal succeeded or failed, so a failed one does not hold back
    // the new invitation.
    cancel.finally([guard, invitee, title, content, duration] {
        RLiveMgr::getInstance()
            ->inviteFight(invitee, title, content, duration)
            .then([guard, invitee, title, content, duration](const RRServerResponse& reply) {
                if (reply.state == 1) {
                    qInfo() << "inviteFight success" << invitee << title << content << duration;
                    return;
                }
                const QString text = getResponseErrorText(reply);
                qInfo() << "inviteFight fail1" << text << reply.state << invitee << title << content << duration;
                MyMessageBox::showMessage(guard, QStringLiteral("提示"), text, false, QString());
                emit RLiveMgr::getInstance()->sigReleasePkIcon();
            })
            .fail([invitee, title, content, duration](const RRPromiseError& error) {
                qInfo() << "inviteFight fail2" << error.getText() << error.getCode() << invitee << title << content
                        << duration;
            })
            .finally([] { emit RLiveMgr::getInstance()->sigReleasePkIcon(); });
    });
}
