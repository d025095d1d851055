#include "room/pk/RPKActionBar.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RRServerResponse.h"
#include "rutility/RRPromiseError.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, const char* colour)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(60, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("#%1{background-color:%2;border-radius:12px;font-size:12px;font-family:微软雅黑;color:white;}")
            .arg(name, QLatin1String(colour)));
    return button;
}

} // namespace

RPKActionBar::RPKActionBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKActionBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(200, 28);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    layout->addStretch();
    m_panta = makeButton(this, QStringLiteral("pushButton_panta"), QStringLiteral("盘TA"), "rgba(2, 153, 138, 80%)");
    m_chafang
        = makeButton(this, QStringLiteral("pushButton_chafang"), QStringLiteral("查房"), "rgba(179, 54, 62, 80%)");
    m_taopao = makeButton(this, QStringLiteral("pushButton_taopao"), QStringLiteral("逃跑"), "rgba(93, 62, 255, 0.7)");
    layout->addWidget(m_panta);
    layout->addWidget(m_chafang);
    layout->addWidget(m_taopao);
    connect(m_panta, &QPushButton::clicked, this, &RPKActionBar::sltPushButtonPanta);
    connect(m_chafang, &QPushButton::clicked, this, &RPKActionBar::sltPushButtonChafang);
    connect(m_taopao, &QPushButton::clicked, this, &RPKActionBar::sltPushButtonTaopao);
    resetActions();
}

void RPKActionBar::setFightIds(
    const QString& ourRoomId, const QString& peerRoomId, const QString& peerUserId, const QString& peerName)
{
    m_ourRoomId = ourRoomId;
    m_peerRoomId = peerRoomId;
    m_peerUserId = peerUserId;
    m_peerName = peerName;
}

void RPKActionBar::resetActions()
{
    m_panta->hide();
    m_chafang->hide();
    m_taopao->setText(QStringLiteral("逃跑"));
    m_taopao->show();
    m_ourRoomId.clear();
    m_peerRoomId.clear();
    m_peerUserId.clear();
    m_peerName.clear();
    m_busy = false;
}

QString RPKActionBar::escapeText() const
{
    return m_taopao->text();
}

void RPKActionBar::sltShowFight(bool bPunish)
{
    if (RLiveMgr::getInstance()->m_isInRoom) {
        m_panta->setVisible(!bPunish);
        m_chafang->setVisible(!bPunish);
        m_taopao->hide();
        return;
    }
    m_panta->hide();
    m_chafang->hide();
    m_taopao->show();
}

void RPKActionBar::sltClearPunishment()
{
    m_taopao->setText(QStringLiteral("逃跑"));
}

void RPKActionBar::sltSetPunishment(int flag)
{
    if (flag == 0)
        m_taopao->setText(QStringLiteral("逃跑"));
    else if (flag == 1 || flag == 2)
        m_taopao->setText(QStringLiteral("断开"));
}

void RPKActionBar::sltPushButtonPanta()
{
    if (m_busy || m_ourRoomId.isEmpty())
        return;
    m_busy = true;
    QPointer<RPKActionBar> guard(this);
    RLiveMgr::sendInquire(m_ourRoomId)
        .then([](const RRServerResponse& reply) { qInfo() << "sendInquire" << reply.state; })
        .fail([](const RRPromiseError& error) { qInfo() << "sendInquire fail" << error.getText(); })
        .finally([guard] {
            if (guard)
                guard->m_busy = false;
        });
}

void RPKActionBar::sltPushButtonChafang()
{
    if (m_busy || m_peerRoomId.isEmpty())
        return;
    m_busy = true;
    const QString peerUserId = m_peerUserId;
    QPointer<RPKActionBar> guard(this);
    RLiveMgr::getInstance()
        ->checkFightRoom(m_peerRoomId)
        .then([peerUserId](const RRServerResponse& reply) {
            qInfo() << "checkFightRoom" << reply.state << peerUserId;
            if (reply.state == 1)
                emit RLiveMgr::getInstance()->sigEnterRoomByPanelExt(peerUserId, false);
        })
        .fail([](const RRPromiseError& error) { qInfo() << "checkFightRoom fail" << error.getText(); })
        .finally([guard] {
            if (guard)
                guard->m_busy = false;
        });
}

void RPKActionBar::sltPushButtonTaopao()
{
    qInfo() << "sltPushButtonTaopao";
    emit sigActionBarTaopao(m_taopao->text());
}
