/*
 * Runs a panel with two modes: setLeadValue shows the current gap against the value needed, and
 * setKillCountdown adds a countdown that is driven by m_keepTimer. Both store the new values,
 * redraw the texts, let playOpening choose an animation, emit sigSetPkWarn and only then show the
 * panel. That order matters, because playOpening takes a hidden panel as a sign that the panel is
 * just opening. The sword animation reads the stored mode and values when it starts, so these have
 * to be set first. Closing stops the timer and the animations and puts the mode and the stored
 * values back to their initial state.
 */
#include "room/pk/RPKKillInfo.h"
#include "widgets/WindowPolicy.h"

#include "room/gift/rFlashManager.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rSignalsMgr.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

QString localFolder(const QString& name)
{
    return QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name);
}

// The integer division leaves tenths of the unit and cuts the rest off, so values are not rounded
// up: 19999 / 1000 is 19, printed as "1.90" and chopped to "1.9W".
QString shortened(qint64 value, qint64 divisor, QChar unit)
{
    QString text = QString::asprintf("%.2f", static_cast<double>(value / divisor) / 10.0);
    text.chop(1);
    return text + unit;
}

} // namespace

RPKKillInfo::RPKKillInfo(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKKillInfo"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    setFixedSize(480, 240);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    bg->setGeometry(124, 82, 232, 141);
    auto* info = new QWidget(this);
    info->setObjectName(QStringLiteral("widget_info"));
    info->setGeometry(160, 150, 160, 45);
    m_value = new QLabel(info);
    m_value->setObjectName(QStringLiteral("label_value"));
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setTextFormat(Qt::RichText);
    m_value->setGeometry(0, 0, 160, 26);
    // Sample texts: setKillCountdown and setLeadValue both replace them before they call show().
    m_value->setText(QStringLiteral("领先 <span style=\"font-size:16px; color:#ffc247;\">9989</span> /9999"));
    m_desc = new QLabel(info);
    m_desc->setObjectName(QStringLiteral("label_desc"));
    m_desc->setAlignment(Qt::AlignCenter);
    m_desc->setGeometry(0, 33, 160, 12);
    m_desc->setText(QStringLiteral("领先9999可激活斩杀"));
    // Has the same rectangle as m_value and is created after it, so the animation plays over the
    // number.
    m_flashValue = new WidgetFlash(info);
    m_flashValue->setObjectName(QStringLiteral("widget_flash_value"));
    m_flashValue->setGeometry(0, 0, 160, 26);
    m_flashSword = new WidgetFlash(this);
    m_flashSword->setObjectName(QStringLiteral("widget_flash_sword"));
    m_flashSword->setGeometry(198, 73, 84, 84);
    m_flashStart = new rFlashManager(this);
    m_flashStart->setObjectName(QStringLiteral("widget_flash_start"));
    m_flashStart->setGeometry(0, 0, 480, 240);
    setStyleSheet(QStringLiteral("#widget_bg{border-image:url(:/live_zhansha_bg.png);}"
                                 "#label_value{border-image:url(:/live_zhansha_lingxian.png);font-size:12px;"
                                 "font-family:微软雅黑;color:rgb(255,255,255);}"
                                 "#label_desc{font-size:12px;font-family:微软雅黑;color:white;}"));
    // When the opening animation reports its end, the sword follows. sltFlashSword looks at the
    // mode at that moment, so a mode change during the opening is respected.
    connect(m_flashStart, &rFlashManager::sigFinished, this, &RPKKillInfo::sltFlashSword);
    connect(&m_keepTimer, &peltra::SecondTick::tick, this, &RPKKillInfo::sltTimerKeepKillMoment);
}

// Negative input counts as 0. The divisor is a tenth of the unit, which gives one decimal:
// 99999999 becomes "9999.9W" and 100000000 becomes "1.0E".
QString RPKKillInfo::formatValue(qint64 value)
{
    if (value < 0)
        value = 0;
    if (value < 10000)
        return QString::number(value);
    if (value < 100000000)
        return shortened(value, 1000, QLatin1Char('W'));
    return shortened(value, 10000000, QLatin1Char('E'));
}

// Compares before overwriting and reports whether either side moved. The stored pair starts at 0:0
// and returns to it on close, so a first call with 0:0 counts as unchanged.
bool RPKKillInfo::storeValues(int ownValue, int otherValue)
{
    const bool changed = ownValue != m_lastOwn || otherValue != m_lastOther;
    m_lastOwn = ownValue;
    m_lastOther = otherValue;
    return changed;
}

// A tie counts as ahead, with a gap of 0. For 300 against 1000 and a lead value of 5000 the text
// is "落后 700 /5000".
void RPKKillInfo::showValue(int leadValue, int ownValue, int otherValue)
{
    const bool ahead = ownValue >= otherValue;
    m_value->setStyleSheet(
        QStringLiteral("#label_value { border-image: url(%1); font-size: 12px; font-family: "
                       "微软雅黑; color: rgb(255, 255, 255); }")
            .arg(ahead ? QStringLiteral(":/live_zhansha_lingxian.png") : QStringLiteral(":/live_zhansha_luohou.png")));
    // Widened to 64 bits before subtracting, so the gap cannot overflow int.
    const qint64 gap = ahead ? qint64(ownValue) - otherValue : qint64(otherValue) - ownValue;
    m_value->setText(ahead ? QStringLiteral("领先 <span style=\"font-size:16px; color:#ffc247;\">%1</span> /%2")
                                 .arg(formatValue(gap), formatValue(leadValue))
                           : QStringLiteral("落后 <span style=\"font-size:16px; color:#7bcfff;\">%1</span> /%2")
                                 .arg(formatValue(gap), formatValue(leadValue)));
}

// A hidden panel queues the opening animation, and the sword waits for its end. When restoring,
// the opening is skipped and the sword starts at once. On a visible panel the sword restarts only
// if the values changed, so repeated identical updates do not disturb it.
void RPKKillInfo::playOpening(bool changed, bool restoring)
{
    if (!isVisible() && !restoring) {
        FlashQueueItem item;
        item.name = QStringLiteral("zsskkqdx013x");
        item.filePath = localFolder(item.name);
        item.playCount = 1;
        item.displayArea = 0;
        item.scale = 0.5f;
        m_flashStart->addFlash(item);
    } else if (changed || restoring) {
        sltFlashSword();
    }
}

void RPKKillInfo::showDesc()
{
    m_desc->setText(m_behind ? QStringLiteral("%1s后即被对手斩杀").arg(m_seconds)
                             : QStringLiteral("保持%1s即可斩杀对手").arg(m_seconds));
}

// Starts or restarts the countdown. The first number is written here, not by the timer: with 3
// seconds the panel shows 3 at once, m_seconds drops to 2, and the ticks show 2, 1 and 0. Negative
// input is treated as 0.
void RPKKillInfo::setKillCountdown(int leadValue, int ownValue, int otherValue, int seconds, bool restoring)
{
    seconds = qMax(seconds, 0);
    m_leadMode = false;
    const bool changed = storeValues(ownValue, otherValue);
    // Has to be set before showDesc, which picks its sentence by it.
    m_behind = ownValue < otherValue;
    showValue(leadValue, ownValue, otherValue);
    m_flashValue->playLocalFlash(QStringLiteral("pczssksg012x"), localFolder(QStringLiteral("pczssksg012x")), 0.5f, 0);
    m_seconds = seconds;
    showDesc();
    --m_seconds;
    m_keepTimer.start();
    playOpening(changed, restoring);
    emit rSignalsMgr::getInstance()->sigSetPkWarn(false, ownValue < otherValue);
    show();
    raise(); // over the battle bar it overlaps
}

void RPKKillInfo::setLeadValue(int leadValue, int ownValue, int otherValue, bool restoring)
{
    m_leadMode = true;
    const bool changed = storeValues(ownValue, otherValue);
    // A tick still to come would overwrite the lead text with a countdown sentence.
    m_keepTimer.stop();
    showValue(leadValue, ownValue, otherValue);
    m_desc->setText(QStringLiteral("领先%1可激活斩杀").arg(formatValue(leadValue)));
    m_flashValue->stopFlash();
    playOpening(changed, restoring);
    emit rSignalsMgr::getInstance()->sigSetPkWarn(true, false);
    show();
    raise(); // over the battle bar it overlaps
}

void RPKKillInfo::sltTimerKeepKillMoment()
{
    // 0 is still displayed, which takes m_seconds to -1; the tick after that stops the timer and
    // leaves the last text standing.
    if (m_seconds < 0) {
        m_keepTimer.stop();
        return;
    }
    showDesc();
    --m_seconds;
}

// The countdown uses one animation for both sides. In lead mode the choice depends on who is
// ahead, with a tie counted as ahead, as in showValue.
void RPKKillInfo::sltFlashSword()
{
    QString name = QStringLiteral("zsskdjdx013x");
    if (m_leadMode)
        name = m_lastOwn >= m_lastOther ? QStringLiteral("zssklflx013x") : QStringLiteral("zsskhflx013x");
    m_flashSword->playLocalFlash(name, localFolder(name), 0.5f, 0);
}

QString RPKKillInfo::valueText() const
{
    return m_value->text();
}

QString RPKKillInfo::descText() const
{
    return m_desc->text();
}

// Runs on close(), not on a plain hide(). It emits the same sigSetPkWarn values as lead mode,
// which withdraws a warning raised by a countdown.
void RPKKillInfo::closeEvent(QCloseEvent* event)
{
    m_keepTimer.stop();
    m_flashValue->stopFlash();
    m_flashSword->stopFlash();
    m_flashStart->stopAll();
    m_leadMode = true;
    m_lastOwn = 0;
    m_lastOther = 0;
    emit rSignalsMgr::getInstance()->sigSetPkWarn(true, false);
    QWidget::closeEvent(event);
}
