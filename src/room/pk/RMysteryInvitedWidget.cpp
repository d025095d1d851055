#include "room/pk/RMysteryInvitedWidget.h"

#include "live/manager/RLiveMgr.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtPromise>

RMysteryInvitedWidget::RMysteryInvitedWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RMysteryInvitedWidget"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(240, 150);
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:'微软雅黑';}"
        "#frame{background-color:#0D0C1A;border-radius:6px;border:1px solid rgba(255,255,255,0.09);}"
        "#label_title{font-size:14px;color:white;}"
        "#label_time{border-radius:13px;border:1px solid rgba(76,238,255,0.5);font-size:12px;color:white;}"
        "#pushButton_pclose{background:transparent;border-radius:14px;border:1px solid #5D3EFF;font-size:12px;"
        "color:white;}"
        "#pushButton_sure{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),"
        "stop:1 rgba(51,180,255,1));border-radius:14px;font-size:12px;color:white;}"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 240, 150);
    auto* title = new QLabel(QStringLiteral("神秘主播向你发起随机PK"), this);
    title->setObjectName(QStringLiteral("label_title"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(10, 24, 220, 24);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setGeometry(100, 58, 40, 26);
    auto* refuse = new QPushButton(QStringLiteral("拒绝"), this);
    refuse->setObjectName(QStringLiteral("pushButton_pclose"));
    refuse->setGeometry(30, 104, 80, 28);
    m_sure = new QPushButton(QStringLiteral("应战"), this);
    m_sure->setObjectName(QStringLiteral("pushButton_sure"));
    m_sure->setGeometry(130, 104, 80, 28);

    m_timer.reset(new QTimer(this), &QObject::deleteLater);
    connect(m_timer.data(), &QTimer::timeout, this, &RMysteryInvitedWidget::sltRunTimer);
    connect(m_sure, &QPushButton::clicked, this, [this] {
        m_sure->setEnabled(false);
        m_timer->stop();
        const QString id = m_inviterId;
        RLiveMgr::getInstance()->agreeInvite(id).then([id] { qInfo() << "接受随机PK成功" << id; }).fail([id] {
            qInfo() << "接受随机PK失败" << id;
        });
        close();
    });
    connect(refuse, &QPushButton::clicked, this, [this] {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->refuseInvite(m_inviterId).fail([] {});
        emit mgr->sigReleasePkIcon();
        m_timer->stop();
        close();
    });
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigClosePKSomeWidget, this, [this] {
        m_timer->stop();
        close();
    });
}

void RMysteryInvitedWidget::startCountdown(int seconds)
{
    m_seconds = seconds;
    const bool counting = seconds > 0;
    sltRunTimer();
    if (counting)
        m_timer->start(1000);
}

void RMysteryInvitedWidget::stopCountdown()
{
    m_timer->stop();
}

bool RMysteryInvitedWidget::isCountingDown() const
{
    return m_timer->isActive();
}

void RMysteryInvitedWidget::setInviterId(const QString& inviterId)
{
    m_inviterId = inviterId;
    m_sure->setEnabled(true);
}

void RMysteryInvitedWidget::sltRunTimer()
{
    if (m_seconds > 0) {
        m_time->setText(QStringLiteral("%1S").arg(m_seconds));
        --m_seconds;
        return;
    }
    m_timer->stop();
    m_time->setText(QStringLiteral("0S"));
    close();
}
