#include "home/rMainPanel.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RAnchorMic.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

rMainPanel::rMainPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rMainPanel"));
    setWindowTitle(QStringLiteral("Peltra"));
    resize(960, 640);
    auto* layout = new QVBoxLayout(this);
    auto* account = new QLabel(this);
    account->setObjectName(QStringLiteral("label_userId"));
    account->setTextFormat(Qt::PlainText);
    account->setText(QStringLiteral("Tq号：%1").arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))));
    layout->addWidget(account);
    m_startLive = new QPushButton(QStringLiteral("立即开播"), this);
    m_startLive->setObjectName(QStringLiteral("pushButton_startLive"));
    layout->addWidget(m_startLive);
    auto* conMic = new QPushButton(QStringLiteral("连麦"), this);
    conMic->setObjectName(QStringLiteral("radioButton_conMic"));
    layout->addWidget(conMic);
    layout->addStretch();
    connect(m_startLive, &QPushButton::clicked, this, &rMainPanel::sltStartLive);
    m_anchorMic = new RAnchorMic(nullptr);
    connect(conMic, &QPushButton::clicked, this, &rMainPanel::sltRadioButtonConMic);

    RLiveMgr::getInstance()->m_mainPanel = this;
    // The balances every gift and payment window shows come from here on.
    rUserInfoManager::getInstance()->requestWallet();
}

rMainPanel::~rMainPanel()
{
    delete m_anchorMic;
    if (RLiveMgr::getInstance()->m_mainPanel == this) {
        RLiveMgr::getInstance()->m_mainPanel = nullptr;
    }
}

void rMainPanel::sltStartLive()
{
    qInfo().noquote() << "立即开播操作";
    emit RLiveMgr::getInstance()->sigOpenLiveWidget();
}

void rMainPanel::sltRadioButtonConMic()
{
    if (!m_anchorMic->isVisible()) {
        m_anchorMic->reset();
        m_anchorMic->show();
    } else if (m_anchorMic->isMinimized()) {
        m_anchorMic->showNormal();
    }
    m_anchorMic->activateWindow();
}
