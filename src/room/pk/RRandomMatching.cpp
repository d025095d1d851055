#include "room/pk/RRandomMatching.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RRServerComm.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtPromise>

namespace {

constexpr int kNotFoundFightObject = 3063;

} // namespace

RRandomMatching::RRandomMatching(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RRandomMatching"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(195, 82);
    setStyleSheet(QStringLiteral("QWidget{font-family:'微软雅黑';}"
                                 "#frame{background-color:rgba(13,12,26,0.85);border-radius:8px;}"
                                 "#label_name{font-size:12px;color:white;}"
                                 "#label_time{font-size:12px;color:#FFC500;}"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 195, 82);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setGeometry(12, 13, 56, 56);
    icon->setPixmap(QPixmap(QStringLiteral(":/pk_icon.png")).scaled(56, 56, Qt::KeepAspectRatio));
    m_name = new QLabel(QStringLiteral("随机匹配中"), this);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(80, 10, 105, 18);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setGeometry(80, 30, 105, 18);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton_cancel"));
    m_button->setGeometry(80, 52, 100, 22);
    setButtonLook(false);

    m_timer.reset(new QTimer(this), &QObject::deleteLater);
    connect(m_timer.data(), &QTimer::timeout, this, &RRandomMatching::sltRunTimer);
    connect(m_button, &QPushButton::clicked, this, &RRandomMatching::onButton);
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigClosePKSomeWidget, this, [this] {
        if (isVisible())
            onButton();
    });
}

void RRandomMatching::setButtonLook(bool retry)
{
    m_button->setText(retry ? QStringLiteral("再次发起") : QStringLiteral("取消约战"));
    m_button->setStyleSheet(QStringLiteral("#pushButton_cancel{background-color:qlineargradient(spread:pad,x1:0,"
                                           "y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.9),stop:1 rgba(230,8,234,0.9));"
                                           "color:#FFFFFF;border-radius:11px;font-size:12px;}"));
}

void RRandomMatching::setMatchId(const QString& id)
{
    m_matchId = id;
    m_failWait = false;
}

void RRandomMatching::setFailWait(bool failWait)
{
    m_failWait = failWait;
}

void RRandomMatching::startAutoClose(int seconds)
{
    m_noAnswerShown = false;
    m_retryOffered = false;
    m_seconds = seconds;
    sltRunTimer();
    m_timer->start(1000);
}

void RRandomMatching::stopMatching()
{
    m_matchId.clear();
    m_timer->stop();
}

bool RRandomMatching::isMatching() const
{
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
        --m_seconds;
    } else if (!m_noAnswerShown && !m_failWait) {
        m_noAnswerShown = true;
        m_seconds = 5;
        m_time->setText(QStringLiteral("对方无应答"));
    } else if (!m_retryOffered) {
        m_retryOffered = true;
        m_seconds = 15;
        m_name->setText(QStringLiteral("暂未匹配到"));
        m_time->setText(QStringLiteral("15s"));
        setButtonLook(true);
    } else {
        m_timer->stop();
        close();
        qInfo() << "randomMatching no answer";
    }
}

void RRandomMatching::onButton()
{
    m_timer->stop();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (m_failWait) {
        qInfo() << "cancel randomInviteFight failWait";
    } else if (m_retryOffered) {
        mgr->randomInviteFight()
            .then([](const RRServerResponse& reply) {
                RLiveMgr* manager = RLiveMgr::getInstance();
                const QString text = getResponseErrorText(reply);
                if (reply.state == 1) {
                    qInfo() << "randomInviteFight success";
                } else if (reply.state == kNotFoundFightObject) {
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
        const QString id = m_matchId;
        mgr->cancelInvite(id)
            .then([id](const RRServerResponse& reply) {
                if (reply.state == 1)
                    qInfo() << "cancelInviteFight success" << id;
                else
                    qInfo() << "cancelInviteFight fail1" << getResponseErrorText(reply) << reply.state << id;
            })
            .fail([id](const RRPromiseError& error) {
                qInfo() << "cancelInviteFight fail2" << error.getText() << error.getCode() << id;
            });
    }
    emit mgr->sigReleasePkIcon();
    close();
}
