/*
 * Lays out a fixed 300 by 276 dialog by hand and keeps the id of the inviter whose invitation it
 * shows. The countdown and both answers are delegated: starting, stopping, ticking, accepting and
 * refusing go straight through to m_card, so the dialog holds no seconds of its own. setInviteInfo
 * has to run before an answer is given, because accept and refuse pass on the id it stored.
 */
#include "room/pk/RpkAcceptorWidget.h"
#include "widgets/WindowPolicy.h"

#include "room/pk/RPkAvatar.h"
#include "widgets/OutsideText.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The order of creation is also the stacking order, since a later sibling lies above an earlier
// one. The frame therefore comes first, as the background, and the cross comes after the title,
// which would otherwise cover it and take its clicks.
RpkAcceptorWidget::RpkAcceptorWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RpkAcceptor"));
    setWindowTitle(QStringLiteral("PK约战"));
    peltra::shapeToWhatItDraws(this);
    setFixedSize(300, 276);
    // These rules find their widgets by object name, so a name set below and its selector here
    // have to change together.
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:'微软雅黑';}"
        "#frame{background-color:#0D0C1A;border-radius:6px;border:1px solid rgba(255,255,255,0.09);}"
        "#label_title{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.15),"
        "stop:1 rgba(230,8,234,0.15));font-size:14px;color:white;}"
        "#pushButton_titleClose{border:none;color:white;font-size:14px;}"
        "#pushButton_pclose{background:transparent;border-radius:14px;border:1px solid #5D3EFF;font-size:12px;"
        "color:white;}"
        "#pushButton_sure{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),"
        "stop:1 rgba(51,180,255,1));border-radius:14px;font-size:12px;color:white;}"
        "#pushButton_sure:disabled{color:rgba(255,255,255,0.5);}"
        "#label_txt,#label_pkContext{font-size:12px;color:white;}"
        "#label_item,#label_context{font-size:12px;color:rgba(255,255,255,0.5);}"
        "QLineEdit{background-color:#1B1A2C;border:none;border-radius:16px;font-size:12px;color:white;"
        "padding-left:14px;}"
        "#label_time{border-radius:13px;border:1px solid rgba(76,238,255,0.5);font-size:12px;color:white;}"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 300, 276);
    auto* title = new QLabel(QStringLiteral("   PK约战"), this);
    title->setObjectName(QStringLiteral("label_title"));
    title->setGeometry(0, 0, 300, 36);
    m_avatar = new QLabel(this);
    m_avatar->setObjectName(QStringLiteral("widget_avatar"));
    m_avatar->setGeometry(15, 52, 40, 40);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("label_txt"));
    // The name is text from another user; as plain text, markup in it appears as characters
    // instead of being rendered.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setGeometry(71, 52, 132, 18);
    auto* prompt = new QLabel(QStringLiteral("邀请你对战，是否应战？"), this);
    prompt->setObjectName(QStringLiteral("label_pkContext"));
    prompt->setGeometry(71, 74, 160, 18);
    m_time = new QLabel(QStringLiteral("15S"), this);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setGeometry(246, 59, 40, 26);
    auto* item = new QLabel(QStringLiteral("对战主题"), this);
    item->setObjectName(QStringLiteral("label_item"));
    item->setGeometry(16, 124, 52, 16);
    m_theme = new QLineEdit(this);
    m_theme->setObjectName(QStringLiteral("lineEdit_item"));
    m_theme->setReadOnly(true);
    m_theme->setGeometry(74, 116, 213, 32);
    auto* context = new QLabel(QStringLiteral("惩罚内容"), this);
    context->setObjectName(QStringLiteral("label_context"));
    context->setGeometry(16, 174, 52, 16);
    m_punishment = new QLineEdit(this);
    m_punishment->setObjectName(QStringLiteral("lineEdit_context"));
    m_punishment->setReadOnly(true);
    m_punishment->setGeometry(74, 166, 213, 32);
    auto* refuseButton = new QPushButton(QStringLiteral("拒绝"), this);
    refuseButton->setObjectName(QStringLiteral("pushButton_pclose"));
    refuseButton->setGeometry(120, 230, 80, 28);
    m_sure = new QPushButton(QStringLiteral("应战"), this);
    m_sure->setObjectName(QStringLiteral("pushButton_sure"));
    m_sure->setGeometry(206, 230, 80, 28);
    auto* titleClose = new QPushButton(QStringLiteral("×"), this);
    titleClose->setObjectName(QStringLiteral("pushButton_titleClose"));
    titleClose->setGeometry(270, 6, 24, 24);

    // setUp is handed the label itself, so m_time has to exist by now. The slot given here leads
    // back to m_card.tick().
    m_card.setUp(this, m_time, &RpkAcceptorWidget::sltRunTimer);
    connect(m_sure, &QPushButton::clicked, this, &RpkAcceptorWidget::accept);
    connect(refuseButton, &QPushButton::clicked, this, &RpkAcceptorWidget::refuse);
    // The cross takes the same path as the refuse button, so dismissing the dialog with it is
    // handled as a refusal.
    connect(titleClose, &QPushButton::clicked, this, &RpkAcceptorWidget::refuse);
}

void RpkAcceptorWidget::startCountdown(int seconds)
{
    m_card.start(seconds);
}

void RpkAcceptorWidget::stopCountdown()
{
    m_card.stop();
}

bool RpkAcceptorWidget::isCountingDown() const
{
    return m_card.isCounting();
}

// Refills the same dialog for another invitation. The countdown is not touched here; it has its
// own call, startCountdown.
void RpkAcceptorWidget::setInviteInfo(
    const QString& inviterId, const QString& inviterName, const QString& theme, const QString& punishment)
{
    outsidetext::setElided(m_name, inviterName);
    m_theme->setText(theme);
    m_punishment->setText(punishment);
    m_inviterId = inviterId;
    // Enabled afresh for each invitation, so that a disabled state left from an earlier one does
    // not carry over.
    m_sure->setEnabled(true);
    pkavatar::loadInto(m_avatar, inviterId, 40);
}

void RpkAcceptorWidget::sltRunTimer()
{
    m_card.tick();
}

void RpkAcceptorWidget::accept()
{
    m_card.accept(m_inviterId, m_sure);
}

void RpkAcceptorWidget::refuse()
{
    m_card.refuse(m_inviterId);
}
