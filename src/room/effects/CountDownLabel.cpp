/*
 * Shows the time an item has left as a small coloured badge that counts itself down. The
 * constructor starts a timer and runs sltCountDown at once; that slot writes the text from
 * remainText and lowers the count. When the count runs out, the slot stops the timer and asks
 * rGiftManager to reload the bag.
 */
#include "room/effects/CountDownLabel.h"

#include "room/gift/rGiftManager.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

int CountDownLabel::s_tickMs = CountDownLabel::kTickMs;

CountDownLabel::CountDownLabel(qint64 remainSeconds, int status, QWidget* parent)
    : QWidget(parent)
    , m_remainSeconds(remainSeconds)
{
    setObjectName(QStringLiteral("CountDownLabel"));
    resize(70, 16);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_CountDownLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral(
        "QLabel{background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #0097F5, stop:1 #0773FF);"
        "border-radius: 6px; padding-left: 3px; padding-right: 3px; padding-top: -2px; color: #FFFFFF;"
        "font: 8px \"微软雅黑\";}"
        "QLabel[status=\"1\"]{background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FF0BD7, "
        "stop:1 #FF005D);}"));
    layout->addWidget(m_label);
    // Status 1 selects the pink gradient. It is set before the label is first shown, as a style
    // sheet does not follow later property changes by itself.
    m_label->setProperty("status", status);

    m_countTimer.setInterval(s_tickMs);
    connect(&m_countTimer, &QTimer::timeout, this, &CountDownLabel::sltCountDown);
    m_countTimer.start();
    // Fills the text without waiting for a tick. The timer is already running, so an item with no
    // time left stops it right here.
    sltCountDown();
}

CountDownLabel::~CountDownLabel() = default;

// Shows the two largest units and drops the rest: 3725 gives 1时2分, 93784 gives 1天2时, and 59 gives
// 不足1分钟.
QString CountDownLabel::remainText(qint64 seconds)
{
    if (seconds <= 0)
        return QStringLiteral("不足1分钟");
    const qint64 days = seconds / 86400;
    const qint64 hours = (seconds - days * 86400) / 3600;
    const qint64 minutes = (seconds - days * 86400 - hours * 3600) / 60;
    if (days == 0 && hours == 0 && minutes == 0)
        return QStringLiteral("不足1分钟");
    if (days == 0 && hours == 0)
        return QStringLiteral("%1分").arg(minutes);
    if (days == 0)
        return QStringLiteral("%1时%2分").arg(hours).arg(minutes);
    // A full day of 86400 seconds reads 24时0分, not 1天0时.
    if (days == 1 && hours == 0)
        return QStringLiteral("%1时%2分").arg(24).arg(0);
    return QStringLiteral("%1天%2时").arg(days).arg(hours);
}

QString CountDownLabel::text() const
{
    return m_label->text();
}

void CountDownLabel::sltCountDown()
{
    if (m_remainSeconds > 0) {
        m_label->setText(remainText(m_remainSeconds));
        adjustSize();
        // The count follows the calls, not the clock, so it depends on the timer interval. From 5
        // it shows 5, 3 and 1, then -1 takes the end branch.
        m_remainSeconds -= 2;
        return;
    }
    // The item has run out: one reload of the bag is enough, the gift cells
    // rebuild from it. Nothing changes on later ticks, so the ticking ends.
    m_countTimer.stop();
    m_label->setText(remainText(0));
    adjustSize();
    if (!m_reloadAsked) {
        m_reloadAsked = true;
        rGiftManager::getInstance()->updateBagGoodsInfo();
    }
}
