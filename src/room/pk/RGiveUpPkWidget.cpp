/*
 * Asks for confirmation before a fight or its punishment time is left, then sends exitFight for
 * the configured room. setMode picks the question and with it what follows the confirmation, so it
 * belongs before showing the window. Confirming closes the window at once; the follow-up runs when
 * the reply arrives and is the same for success and failure, so a failed request does not leave
 * the PK panel waiting.
 */
#include "room/pk/RGiveUpPkWidget.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/FramelessShell.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

RGiveUpPkWidget::RGiveUpPkWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RGiveUpPkWidget"));
    setWindowTitle(QStringLiteral("提示"));
    // The rounded white panel needs the corners outside it left clear; only
    // the title band above the question drags the window.
    auto* shell = new FramelessShell(this, Qt::Tool, FramelessShell::Translucent);
    shell->dragBy(QRect(0, 1, QWIDGETSIZE_MAX, 47));
    setFixedSize(247, 158);
    setStyleSheet(QStringLiteral(
        "#frame{background-color:#FFFFFF;border-radius:6px;}"
        "#label_txt{font-size:12px;font-family:'微软雅黑';color:#000000;}"
        "#pushButton_close{background-color:rgba(237,239,242,1);border-radius:16px;font-size:12px;"
        "font-family:'微软雅黑';color:#000000;}"
        "#pushButton_sure{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(204,56,255,1),"
        "stop:1 rgba(22,147,255,1));border-radius:16px;font-size:12px;font-family:'微软雅黑';color:#FFFFFF;}"
        "#pushButton_title_close{border-image:url(:/ic_gb_black_18px.png);}"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(0, 0, 247, 158);
    m_text = new QLabel(frame);
    m_text->setObjectName(QStringLiteral("label_txt"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setGeometry(15, 48, 218, 40);
    auto* cancel = new QPushButton(QStringLiteral("取消"), frame);
    cancel->setObjectName(QStringLiteral("pushButton_close"));
    cancel->setGeometry(20, 106, 94, 32);
    cancel->setFixedSize(94, 32);
    cancel->setCursor(Qt::PointingHandCursor);
    auto* sure = new QPushButton(QStringLiteral("确定"), frame);
    sure->setObjectName(QStringLiteral("pushButton_sure"));
    sure->setGeometry(133, 106, 94, 32);
    sure->setFixedSize(94, 32);
    sure->setCursor(Qt::PointingHandCursor);
    auto* cross = new QPushButton(frame);
    cross->setObjectName(QStringLiteral("pushButton_title_close"));
    cross->setGeometry(217, 12, 18, 18);
    connect(cancel, &QPushButton::clicked, this, &RGiveUpPkWidget::sltClose);
    connect(cross, &QPushButton::clicked, this, &RGiveUpPkWidget::sltClose);
    connect(sure, &QPushButton::clicked, this, &RGiveUpPkWidget::sltSure);
    // Gives the label a question from the start, for a caller that shows the window without
    // choosing a mode.
    setMode(0);
}

// Sets text, m_disconnect and m_mode together. An unknown mode returns before any of them changes:
// setMode(1) followed by setMode(7) stays a disconnect in mode 1. Modes 1 and 2 both belong to the
// punishment time, but only 1 sets m_disconnect.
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
    // Copied for the reply handler, so a setMode call made while the request is pending does not
    // change what this confirmation does.
    const bool disconnect = m_disconnect;
    QPointer<RGiveUpPkWidget> guard(this);
    // In mode 1 this does nothing after the request. In modes 0 and 2 it emits sigClosepk if the
    // dialog still exists, and the manager's two signals in any case, so the panel is reset even
    // when the dialog has been destroyed meanwhile.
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
    // Runs before either handler, since promise handlers are called later from the event loop.
    close();
}
