/*
 * Shows the signed-in user how many seconds of a ban remain. showBanTips filters by user id,
 * stores the seconds and starts the ticker; updateCountdown, run once directly and then on each
 * tick, writes the label and counts down until it hides the notice.
 */
#include "room/settings/rBanTips.h"

#include "rnetwork/RGlobalConfig.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

rBanTips::rBanTips(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rBanTips"));
    setWindowTitle(QStringLiteral("rBanTips"));
    resize(221, 88);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("#frame\n{\nbackground: rgba(0, 0, 0, 0.8);\nborder-radius: 4px;\n}"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame);
    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("label_image"));
    image->setGeometry(16, 20, 30, 30);
    image->setPixmap(QPixmap(QStringLiteral(":/Room/RoomInfo/ico_warn.png")));
    image->setScaledContents(true);
    // showBanTips replaces this text before it shows the notice.
    m_time = new QLabel(QStringLiteral("52s"), frame);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setGeometry(0, 54, 62, 20);
    m_time->setStyleSheet(QStringLiteral("font: 14px \"Microsoft YaHei\";\ncolor: #00DCBD;"));
    m_time->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* text = new QLabel(QStringLiteral("请尽快整改，当前状态用户无法正常观看直播"), frame);
    text->setObjectName(QStringLiteral("label"));
    text->setGeometry(62, 0, 151, 88);
    text->setStyleSheet(QStringLiteral("color: #FFFFFF;\nfont: 14px \"Microsoft YaHei\";"));
    text->setWordWrap(true);

    connect(&m_countdown, &peltra::SecondTick::tick, this, &rBanTips::updateCountdown);
}

void rBanTips::showBanTips(const QString& userId, int seconds)
{
    if (userId != RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
        return;
    m_secondsLeft = seconds;
    if (seconds > 0) {
        m_countdown.start();
        // Called directly so that the label is right before show(), without waiting for the first
        // tick.
        updateCountdown();
        show();
    } else {
        m_countdown.stop();
        hide();
    }
}

// The number is written before it is lowered, so during the countdown secondsLeft() is one less
// than the label. For 3 seconds the direct call shows 3s and leaves 2, two ticks show 2s and 1s,
// and the third tick finds 0, stops the ticker and hides the notice.
void rBanTips::updateCountdown()
{
    if (m_secondsLeft > 0) {
        m_time->setText(QStringLiteral("%1s").arg(m_secondsLeft));
        --m_secondsLeft;
    } else {
        m_countdown.stop();
        hide();
    }
}

QString rBanTips::timeText() const
{
    return m_time->text();
}
