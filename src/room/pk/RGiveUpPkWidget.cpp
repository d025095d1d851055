#include "room/pk/RGiveUpPkWidget.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

RGiveUpPkWidget::RGiveUpPkWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RGiveUpPkWidget"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(300, 170);
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:'微软雅黑';}"
        "#frame{background-color:#0D0C1A;border-radius:6px;border:1px solid rgba(255,255,255,0.09);}"
        "#label_txt{font-size:14px;color:white;}"
        "#pushButton_cancel{background:transparent;border-radius:14px;border:1px solid #5D3EFF;font-size:12px;"
        "color:white;}"
        "#pushButton_sure{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),"
        "stop:1 rgba(51,180,255,1));border-radius:14px;font-size:12px;color:white;}"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 300, 170);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_txt"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setGeometry(10, 30, 280, 60);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    cancel->setGeometry(50, 118, 90, 28);
    auto* sure = new QPushButton(QStringLiteral("确定"), this);
    sure->setObjectName(QStringLiteral("pushButton_sure"));
    sure->setGeometry(160, 118, 90, 28);
    connect(cancel, &QPushButton::clicked, this, &RGiveUpPkWidget::sltClose);
    connect(sure, &QPushButton::clicked, this, &RGiveUpPkWidget::sltSure);
    setMode(0);
}

void RGiveUpPkWidget::setMode(int mode)
{
    switch (mode) {
    case 0:
        m_text->setText(QStringLiteral("若是现在逃跑，则是对方\n胜利，真的要逃跑吗？"));
        m_disconnect = false;
        break;
    case 1:
        m_text->setText(QStringLiteral("现在是惩罚时间，是否确认断开？"));
        m_disconnect = true;
        break;
    case 2:
        m_text->setText(QStringLiteral("现在是惩罚时间，是否确认逃跑？"));
        m_disconnect = false;
        break;
    default:
        return;
    }
    m_mode = mode;
}

QString RGiveUpPkWidget::text() const
{
    return m_text->text();
}

void RGiveUpPkWidget::sltClose()
{
    close();
}

void RGiveUpPkWidget::sltSure()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const bool disconnect = m_disconnect;
    QPointer<RGiveUpPkWidget> guard(this);
    auto after = [guard, disconnect] {
        if (!disconnect) {
            if (guard)
                emit guard->sigClosepk();
            RLiveMgr* mgr = RLiveMgr::getInstance();
            emit mgr->sigSetPanelStatusInClosePk();
            emit mgr->sigReleasePkIcon();
        }
    };
    RLiveMgr::getInstance()
        ->exitFight(roomId, true)
        .then([after] {
            qInfo() << "退出pk成功";
            after();
        })
        .fail([after] {
            qInfo() << "退出pk失败";
            after();
        });
    close();
}
