#include "live/panel/RLivePanel.h"

#include "live/manager/RLiveMgr.h"

#include <QPushButton>
#include <QVBoxLayout>

RLivePanel::RLivePanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RLivePanel"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(1280, 800);
    auto* layout = new QVBoxLayout(this);
    auto* leave = new QPushButton(QStringLiteral("退出房间"), this);
    leave->setObjectName(QStringLiteral("pushButton_closeLive"));
    layout->addWidget(leave);
    layout->addStretch();
    connect(leave, &QPushButton::clicked, this, &RLivePanel::sltClose);
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigOpenLiveWidget, this, &QWidget::show);
    RLiveMgr::getInstance()->m_livePanel = this;
}

RLivePanel::~RLivePanel()
{
    if (RLiveMgr::getInstance()->m_livePanel == this) {
        RLiveMgr::getInstance()->m_livePanel = nullptr;
    }
}

void RLivePanel::sltClose()
{
    hide();
}
