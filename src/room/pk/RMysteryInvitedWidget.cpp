/*
 * Lays out the card for a mystery anchor's challenge and leaves countdown and answers to m_card.
 * The constructor gives m_card the time label and the slot for its ticks; the countdown methods
 * just forward to it. This class keeps the inviter's id, which accept and refuse pass on, so
 * setInviterId has to be called before the user can answer.
 */
#include "room/pk/RMysteryInvitedWidget.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

RMysteryInvitedWidget::RMysteryInvitedWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RMysteryInvited"));
    setWindowTitle(QStringLiteral("神秘人发起约战"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Leaves the corners outside the frame's 12 pixel radius clear; otherwise the window would
    // show as a full rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(188, 82);
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:'微软雅黑';}"
        "#frame{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #6112FF,stop:1 #E608EA);border-radius:12px;"
        "border:2px solid qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(159,68,255,1),stop:1 rgba(239,96,255,1));}"
        "#label_logo{border-image:url(:/pk_smr_logo.png);}"
        "#label_txt{font-size:12px;color:white;}"
        "#label_time{font-size:12px;color:rgba(255,197,0,1);}"
        "#pushButton_pclose{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.9),"
        "stop:1 rgba(230,8,234,0.9));border-radius:10px;font-size:12px;color:white;}"
        "#pushButton_sure{background:white;border-radius:10px;font-size:12px;color:rgba(255,56,199,1);}"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(0, 0, 188, 82);
    frame->setFixedSize(188, 82);
    auto* logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("label_logo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setGeometry(12, 11, 60, 60);
    auto* prompt = new QLabel(QStringLiteral("神秘人发起约战"), frame);
    prompt->setObjectName(QStringLiteral("label_txt"));
    prompt->setWordWrap(true);
    prompt->setGeometry(91, 12, 84, 12);
    prompt->setMinimumSize(84, 12);
    m_time = new QLabel(QStringLiteral("15S"), frame);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setAlignment(Qt::AlignCenter);
    // At least 21 wide, centred where the form puts it: "15S" needs a little
    // more in the fonts of this system.
    m_time->setGeometry(118, 34, 31, 12);
    m_time->setMinimumWidth(21);
    auto* refuse = new QPushButton(QStringLiteral("拒绝"), frame);
    refuse->setObjectName(QStringLiteral("pushButton_pclose"));
    // The buttons share one line: 85 + 46 = 131 leaves a gap of 4 before the second at 135, which
    // ends at 181, inside the 188 wide card.
    refuse->setGeometry(85, 50, 46, 20);
    refuse->setFixedSize(46, 20);
    m_sure = new QPushButton(QStringLiteral("应战"), frame);
    m_sure->setObjectName(QStringLiteral("pushButton_sure"));
    m_sure->setGeometry(135, 50, 46, 20);
    m_sure->setFixedSize(46, 20);

    // Comes after m_time is created, because the pointer is passed by value and would still be
    // null earlier.
    m_card.setUp(this, m_time, &RMysteryInvitedWidget::sltRunTimer);
    // Both lambdas read m_inviterId at the click, not when connected, so one card can serve one
    // inviter after another.
    connect(m_sure, &QPushButton::clicked, this, [this] { m_card.accept(m_inviterId, m_sure); });
    connect(refuse, &QPushButton::clicked, this, [this] { m_card.refuse(m_inviterId); });
}

// Leaves the inviter's id as it is; a new challenger also needs setInviterId, or the answer would
// go to the previous one.
void RMysteryInvitedWidget::startCountdown(int seconds)
{
    m_card.start(seconds);
}

void RMysteryInvitedWidget::stopCountdown()
{
    m_card.stop();
}

bool RMysteryInvitedWidget::isCountingDown() const
{
    return m_card.isCounting();
}

// Enables the accept button again, so that a card reused for a new inviter can be accepted even if
// the button was disabled for the last one.
void RMysteryInvitedWidget::setInviterId(const QString& inviterId)
{
    m_inviterId = inviterId;
    m_sure->setEnabled(true);
}

// The slot given to m_card.setUp in the constructor; each call passes one tick on to the card.
void RMysteryInvitedWidget::sltRunTimer()
{
    m_card.tick();
}
