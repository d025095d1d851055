/*
 * Shows a name and a falling number of seconds on a small badge that lets the mouse through.
 * startBroadcast puts up the text and the animation and starts the ticker; sltStartTimerCount then
 * runs on every tick and either renews the text or, at zero, empties the badge. text() reads the
 * label itself, so it also tells whether an announcement is up.
 */
#include "room/chat/RTalentBroadCast.h"

#include "widgets/OutsideText.h"
#include "widgets/WidgetFlash.h"

#include <QFontMetrics>
#include <QLabel>

RTalentBroadCast::RTalentBroadCast(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RTalentBroadcast"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(260, 55);
    setStyleSheet(QStringLiteral(
        "#label_content\n{\n\tfont-size:11px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(255,255,255,1);\n}"));
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("label_content"));
    m_content->setGeometry(27, 22, 200, 16);
    m_content->setAlignment(Qt::AlignCenter);
    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("webEngineView_bg"));
    m_flash->setGeometry(0, -5, 260, 55);
    m_flash->setMinimumSize(231, 48);
    m_flash->setMaximumSize(260, 55);
    m_flash->raise();
    m_content->raise();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_flash->stopFlash();
    connect(&m_timer, &peltra::SecondTick::tick, this, &RTalentBroadCast::sltStartTimerCount);
}

RTalentBroadCast::~RTalentBroadCast() = default;

QString RTalentBroadCast::text() const
{
    return m_content->text();
}

void RTalentBroadCast::showText()
{
    outsidetext::setPlain(m_content, QStringLiteral("%1将进行才艺表演%2秒").arg(m_nickName).arg(m_secondsLeft));
}

void RTalentBroadCast::startBroadcast(const QString& nickName, int seconds)
{
    m_secondsLeft = seconds;
    // The 11px font comes from the style sheet, so the label is polished before its font is
    // measured; otherwise the name could be cut to the width of another font.
    m_content->ensurePolished();
    m_nickName = QFontMetrics(m_content->font()).elidedText(nickName, Qt::ElideRight, 92, Qt::TextShowMnemonic);
    showText();
    m_flash->playFlash(QStringLiteral("cybydx1"), 0.35f, 0);
    // Uses up the first second at once: with 3 the text reads 3 now, 2 and 1 on the next two
    // ticks, and the third tick clears it.
    sltStartTimerCount();
    m_timer.start();
}

void RTalentBroadCast::sltStartTimerCount()
{
    if (m_secondsLeft >= 1) {
        showText();
        --m_secondsLeft;
        return;
    }
    m_timer.stop();
    m_content->clear();
    m_flash->stopFlash();
}

void RTalentBroadCast::stopBroadcast()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_content->clear();
    m_flash->stopFlash();
}
