/*
 * Runs the random-match card through three phases on one ticker: the wait with its seconds, a
 * short no-answer notice, then an offer to try again. sltRunTimer picks the phase from m_seconds,
 * m_noAnswerShown, m_retryOffered and m_failWait, and startAutoClose resets the count and the two
 * phase flags. onButton reads the flags too, to decide between withdrawing the match and asking
 * for a new one. When the offer runs out as well, the card closes and the no-answer question
 * opens.
 */
#include "room/pk/RRandomMatching.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RRServerComm.h"
#include "room/pk/RRandomNoResponding.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtPromise>

RRandomMatching::RRandomMatching(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RRandomMatching"));
    peltra::shapeToWhatItDraws(this);
    setFixedSize(195, 82);
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:'微软雅黑';}"
        "#label{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,stop:0 #6112FF,stop:1 #E608EA);"
        "border:2px solid qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,stop:0 rgba(159,68,255,255),"
        "stop:1 rgba(239,96,255,255));border-radius:12px;}"
        "#label_name{font-size:12px;color:#FFFFFF;}"
        "#label_time{font-size:12px;color:#FFE13E;}"
        "#label_logo{border-image:url(:/pk_sjpp_logo.png);}"));
    // Created before its siblings, so the texts, the button and the logo stack above it.
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("label"));
    background->setGeometry(0, 0, 195, 82);
    background->setFixedSize(195, 82);
    m_name = new QLabel(QStringLiteral("随机匹配中"), this);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setGeometry(93, 12, 60, 12);
    m_name->setFixedSize(60, 12);
    m_button = new QPushButton(QStringLiteral("取消匹配"), this);
    m_button->setObjectName(QStringLiteral("pushButton_cancel"));
    m_button->setGeometry(87, 50, 72, 20);
    m_button->setFixedSize(72, 20);
    m_button->setStyleSheet(
        QStringLiteral("#pushButton_cancel{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,"
                       "stop:0 rgba(97,18,255,0.9),stop:1 rgba(230,8,234,0.9));border-radius:10px;font-size:12px;"
                       "color:#FFFFFF;border:1px solid #FFFFFF;}"));
    m_time = new QLabel(QStringLiteral("30s"), this);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setGeometry(82, 31, 91, 12);
    m_time->setFixedSize(91, 12);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label_logo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setGeometry(12, 11, 60, 60);
    logo->raise();

    // Created without a parent, the question belongs to the shared pointer alone; the raw pointer
    // from noResponding() is good only while the card lives.
    m_noResponding.reset(new RRandomNoResponding(nullptr));
    m_timer.reset(new peltra::SecondTick(this), &QObject::deleteLater);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigShowRandomNoRespondingWidget, this, [this] { m_noResponding->exec(); });
    connect(m_timer.data(), &peltra::SecondTick::tick, this, &RRandomMatching::sltRunTimer);
    connect(m_button, &QPushButton::clicked, this, &RRandomMatching::onButton);
    connect(mgr, &RLiveMgr::sigClosePKSomeWidget, this, &RRandomMatching::closeRequest);
}

RRandomMatching::~RRandomMatching() = default;

void RRandomMatching::setButtonLook(bool retry)
{
    // Both looks keep the button's shape; only the colours and the text change.
    static const QString shape
        = QStringLiteral("#pushButton_cancel{border-radius:10px;font-size:12px;border:1px solid #FFFFFF;}");
    if (retry) {
        m_button->setText(QStringLiteral("再次发起"));
        m_button->setStyleSheet(shape + QStringLiteral("#pushButton_cancel{background: #FFFFFF; color: #FF38C7;}"));
    } else {
        m_button->setText(QStringLiteral("取消约战"));
        m_button->setStyleSheet(shape
            + QStringLiteral("#pushButton_cancel{background-color:qlineargradient(spread:pad,x1:0, y1:0, x2:1, "
                             "y2:0, stop:0 rgba(97, 18, 255, 0.9), stop:1 rgba(230, 8, 234, 0.9)); color: #FFFFFF;}"));
    }
}

void RRandomMatching::setMatchId(const QString& id)
{
    m_matchId = id;
    // A new id drops the failed-match flag, so setFailWait(true) has to come after setMatchId to
    // last.
    m_failWait = false;
}

void RRandomMatching::setFailWait(bool failWait)
{
    m_failWait = failWait;
}

// Starts a fresh round. With 30 and no failed match, the direct call shows 30s, tick 29 shows 1s,
// tick 30 brings the no-answer text, tick 36 the offer at 15s, and tick 52 closes the card.
void RRandomMatching::startAutoClose(int seconds)
{
    m_noAnswerShown = false;
    m_retryOffered = false;
    m_seconds = seconds;
    // The direct call fills the card at once instead of after the first tick; it relies on the
    // flags and m_seconds set just above.
    sltRunTimer();
    m_timer->start();
}

// Forgets the opponent and halts the phases where they stand; the card itself stays open.
void RRandomMatching::stopMatching()
{
    m_matchId.clear();
    m_timer->stop();
}

bool RRandomMatching::isMatching() const
{
    // The ticker also runs through the notice and the offer, so this does not mean that the first
    // wait is still on.
    return m_timer->isActive();
}

void RRandomMatching::sltRunTimer()
{
    const int seconds = m_seconds;
    if (seconds > 0 && !m_noAnswerShown) {
        m_name->setText(QStringLiteral("随机匹配中"));
        m_time->setText(QStringLiteral("%1s").arg(seconds));
        setButtonLook(false);
        --m_seconds;
    } else if (seconds > 0 && m_retryOffered) {
        m_name->setText(QStringLiteral("暂未匹配到"));
        m_time->setText(QStringLiteral("%1s").arg(seconds));
        --m_seconds;
    } else if (seconds > 0 && !m_failWait) {
        m_name->setText(QStringLiteral("随机匹配中"));
        --m_seconds;
    } else if (seconds > 0) {
        // Reached only if the failed-match flag is set while the no-answer notice is up: the count
        // goes on and the labels stay as they are.
        --m_seconds;
    } else if (!m_noAnswerShown && !m_failWait) {
        m_noAnswerShown = true;
        // Five ticks bring this down to 0 and the sixth makes the offer.
        m_seconds = 5;
        m_time->setText(QStringLiteral("对方无应答"));
    } else if (!m_retryOffered) {
        m_retryOffered = true;
        m_seconds = 15;
        m_name->setText(QStringLiteral("暂未匹配到"));
        m_time->setText(QStringLiteral("15s"));
        setButtonLook(true);
    } else {
        // The ticker stops and the card closes first, because exec() holds this call in its own
        // event loop until the question is closed.
        m_timer->stop();
        close();
        m_noResponding->exec();
    }
}

void RRandomMatching::closeRequest()
{
    // PK switched off or the room left: the pending match is withdrawn, and
    // the card never starts a new one, whatever its button offers.
    if (!isVisible())
        return;
    // With this flag down onButton cannot reach randomInviteFight; it either withdraws the match
    // or, after a failed one, only logs.
    m_retryOffered = false;
    onButton();
}

// Stops the phases, sends at most one request and closes the card without waiting for the answer.
void RRandomMatching::onButton()
{
    m_timer->stop();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (m_failWait) {
        qInfo() << "cancel randomInviteFight failWait";
    } else if (m_retryOffered) {
        // The handlers capture nothing of the card, since it may be gone by the time the server
        // answers.
        mgr->randomInviteFight()
            .then([](const RRServerResponse& reply) {
                RLiveMgr* manager = RLiveMgr::getInstance();
                const QString text = getResponseErrorText(reply);
                if (reply.state == 1) {
                    qInfo() << "randomInviteFight success";
                } else if (reply.state == RLiveMgr::kNoFightObject) {
                    // Finding no opponent is only logged; the other refusals also pass their text
                    // on and release the PK icon.
                    qInfo() << "randomInviteFight fail1 NotFoundFightObject" << text << reply.state;
                } else {
                    qInfo() << "randomInviteFight fail1" << text << reply.state;
                    emit manager->sigAskMsgToConnetMic(text);
                    emit manager->sigReleasePkIcon();
                }
            })
            .fail([](const RRPromiseError& error) {
                qInfo() << "randomInviteFight fail2" << error.getText() << error.getCode();
                emit RLiveMgr::getInstance()->sigReleasePkIcon();
            });
    } else {
        // The logs name the card's opponent as it is when the answer comes.
        QPointer<RRandomMatching> self(this);
        // The guarded pointer turns null when the card is destroyed, and the log then gets an
        // empty id.
        auto current = [self] { return self ? self->m_matchId : QString(); };
        mgr->cancelInvite(m_matchId)
            .then([current](const RRServerResponse& reply) {
                if (reply.state == 1)
                    qInfo() << "cancelRandomInviteFight success" << current();
                else
                    qInfo() << "cancelRandomInviteFight fail1" << getResponseErrorText(reply) << reply.state
                            << current();
            })
            .fail([current](const RRPromiseError& error) {
                qInfo() << "cancelRandomInviteFight fail2" << error.getText() << error.getCode() << current();
            });
    }
    // Emitted right away in all three cases, so a retry that fails later emits it once more from
    // its handler.
    emit mgr->sigReleasePkIcon();
    close();
}
