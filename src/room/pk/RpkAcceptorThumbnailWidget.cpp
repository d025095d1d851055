/*
 * Shows an incoming PK challenge as a small card with the inviter's picture and name, the seconds
 * left and buttons to accept or refuse. setInviteInfo stores the invitation, while the countdown
 * and both answers are handed to m_card. Clicking the picture emits the invitation with the
 * seconds still left and hides the card. Setting the invitation neither shows the card nor starts
 * the count.
 */
#include "room/pk/RpkAcceptorThumbnailWidget.h"
#include "widgets/WindowPolicy.h"

#include "room/pk/RPkAvatar.h"
#include "widgets/OutsideText.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

RpkAcceptorThumbnailWidget::RpkAcceptorThumbnailWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RpkAcceptorThumbnailWidget"));
    peltra::shapeToWhatItDraws(this);
    setFixedSize(195, 82);
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:'微软雅黑';}"
        "#frame{background-color:rgba(13,12,26,0.85);border-radius:8px;}"
        "#pushButton_showInfo{background:transparent;border:2px solid #FF38C7;border-radius:30px;}"
        "#label_name,#label_context{font-size:11px;color:white;}"
        "#label_time{font-size:12px;color:rgba(255,197,0,1);}"
        "#pushButton_pclose{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.09),"
        "stop:1 rgba(230,8,234,0.09));border-radius:10px;border:1px solid white;font-size:12px;color:white;}"
        "#pushButton_sure{background:white;border-radius:10px;font-size:12px;color:rgba(255,56,199,1);}"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 195, 82);
    m_avatar = new QLabel(this);
    m_avatar->setObjectName(QStringLiteral("widget_avatar"));
    m_avatar->setGeometry(14, 14, 56, 56);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("label_name"));
    // The name comes from another user; as plain text, markup in it is shown literally instead of
    // being rendered.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setGeometry(87, 10, 96, 16);
    auto* context = new QLabel(QStringLiteral("向你发起挑战"), this);
    context->setObjectName(QStringLiteral("label_context"));
    context->setGeometry(87, 28, 70, 16);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setGeometry(155, 28, 30, 16);
    auto* refuse = new QPushButton(QStringLiteral("拒绝"), this);
    refuse->setObjectName(QStringLiteral("pushButton_pclose"));
    refuse->setGeometry(87, 50, 46, 20);
    m_sure = new QPushButton(QStringLiteral("应战"), this);
    m_sure->setObjectName(QStringLiteral("pushButton_sure"));
    m_sure->setGeometry(137, 50, 46, 20);
    // Lies over the avatar, transparent but for its ring, and takes the clicks. Its 60 pixels less
    // a 2 pixel border on each side leave exactly the 56 of the picture at 14,14.
    auto* showInfo = new QPushButton(this);
    showInfo->setObjectName(QStringLiteral("pushButton_showInfo"));
    showInfo->setGeometry(12, 12, 60, 60);
    showInfo->setCursor(Qt::PointingHandCursor);

    // The helper gets the time label and this class's slot; the slot does nothing but pass the
    // tick back to it.
    m_card.setUp(this, m_time, &RpkAcceptorThumbnailWidget::sltRunTimer);
    connect(showInfo, &QPushButton::clicked, this, [this] {
        // The seconds go into a copy, so the stored invitation is not altered by a look at the
        // details.
        pkAcceptInfo info = m_info;
        info.seconds = m_card.secondsLeft();
        emit sigShowAcceptorInfo(info);
        // The answer dialog takes over; the count goes on unseen.
        hide();
    });
    // The inviter's id is read at the click, so the answer goes to the invitation set last.
    connect(m_sure, &QPushButton::clicked, this, [this] { m_card.accept(m_info.inviterId, m_sure); });
    connect(refuse, &QPushButton::clicked, this, [this] { m_card.refuse(m_info.inviterId); });
}

void RpkAcceptorThumbnailWidget::startCountdown(int seconds)
{
    m_card.start(seconds);
}

void RpkAcceptorThumbnailWidget::stopCountdown()
{
    m_card.stop();
}

bool RpkAcceptorThumbnailWidget::isCountingDown() const
{
    return m_card.isCounting();
}

void RpkAcceptorThumbnailWidget::setInviteInfo(
    const QString& inviterId, const QString& inviterName, const QString& theme, const QString& punishment)
{
    outsidetext::setElided(m_name, inviterName);
    m_info.inviterId = inviterId;
    m_info.inviterName = inviterName;
    m_info.theme = theme;
    m_info.punishment = punishment;
    // The button is also handed to m_card.accept, so it is enabled afresh here for each new
    // invitation, whatever state the last one left it in.
    m_sure->setEnabled(true);
    pkavatar::loadInto(m_avatar, inviterId, 56);
}

void RpkAcceptorThumbnailWidget::sltRunTimer()
{
    m_card.tick();
}
