/*
 * Runs the countdown overlay of a gift cell, for a free gift that refills or a gift with a send
 * interval. Data arrives through rGiftManager's signals in sltUpdateCooldownGiftInfo, which turns
 * it into an end time; sltTimeoutTimerCount then works out the seconds left from that end time at
 * each tick. At the end a free gift asks for fresh data through the queued sigUpdateLater, while
 * an interval gift announces a zero time to the overlays of the same gift. Interval end times also
 * go into a process-wide map under a mutex, where updateCooldown finds them. setGiftInfo has to
 * come first, because data for another gift id is ignored.
 */
#include "room/gift/RCooldownGift.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>

#include <cmath>

int RCooldownGift::s_tickMs = 1000;
int RCooldownGift::s_zeroRetryMs = 15000;

namespace {

// The end times of the kind-1 locks, by gift id, for the whole process.
QMutex s_lockMutex;
// Entries are replaced by the next lock and removed only by clearLocks. An expired entry may
// therefore remain, and readers have to compare it with the clock.
QMap<QString, QDateTime>& lockEnds()
{
    static QMap<QString, QDateTime> ends;
    return ends;
}

std::function<QDateTime()>& clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}

constexpr int kRetryStepSeconds = 15;

} // namespace

RArcLabel::RArcLabel(QWidget* parent)
    : QLabel(parent)
{ }

// Turns the elapsed share into Qt's sixteenths of a degree, where a full circle is 360 * 16 =
// 5760. With a total of 60 and 45 remaining, the share is 0.25 and the result is -1440, a quarter
// turn clockwise. A remaining time above the total is cut to it, so the span never changes
// direction.
int RArcLabel::spanAngle() const
{
    if (!drawsArc()) {
        return 0;
    }
    const qint64 r = qMin<qint64>(m_remaining, m_total);
    const double share = double(m_total - r) / double(m_total);
    return -int(std::trunc(share * 5760.0 + 0.5));
}

// QLabel's own painting is not called, so the label draws nothing but the arc. The start angle
// 1440 is 90 degrees, the top of the circle.
void RArcLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!drawsArc()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(255, 245, 23, 255));
    pen.setWidth(2);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.drawArc(m_rect, 1440, spanAngle());
}

RCooldownGift::RCooldownGift(CooldownGiftType type, QWidget* parent)
    : QWidget(parent)
    , m_type(type)
{
    qRegisterMetaType<stCooldownGiftData>("stCooldownGiftData");
    qRegisterMetaType<CooldownGiftType>("CooldownGiftType");
    setObjectName(QStringLiteral("RCooldownGift"));
    setFixedSize(86, 60);
    setStyleSheet(
        QStringLiteral("#label_mask\n{\n\tbackground-color: rgba(0, 0, 0, 0.5);\n}\n\n#label_timeCount\n{\n"
                       "\tfont-family: 微软雅黑;\n\tfont-size: 14px;\n\tcolor: #FFFFFF;\n}\n\n#label_count\n{\n"
                       "\tfont-family: 微软雅黑;\n\tfont-size: 10px;\n\tcolor: #FFFFFF;\n}"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bg = new QWidget(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(m_bg);

    // These children overlap, and later siblings lie on top. The mask has to follow the picture to
    // dim it, and the texts and the arc have to follow the mask to stay bright.
    m_gift = new QLabel(m_bg);
    m_gift->setObjectName(QStringLiteral("label_gift"));
    m_gift->setGeometry(0, 0, 86, 60);
    m_gift->setScaledContents(true);
    m_mask = new QLabel(m_bg);
    m_mask->setObjectName(QStringLiteral("label_mask"));
    m_mask->setGeometry(0, 0, 86, 60);
    m_timeCount = new QLabel(m_bg);
    m_timeCount->setObjectName(QStringLiteral("label_timeCount"));
    m_timeCount->setGeometry(0, 17, 86, 20);
    m_timeCount->setAlignment(Qt::AlignCenter);
    m_arc = new RArcLabel(m_bg);
    m_arc->setObjectName(QStringLiteral("label_arc"));
    m_arc->setGeometry(0, 0, 86, 60);
    m_count = new QLabel(m_bg);
    m_count->setObjectName(QStringLiteral("label_count"));
    m_count->setGeometry(55, 45, 31, 20);
    m_count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    m_mask->hide();

    m_timer.setInterval(s_tickMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RCooldownGift::sltTimeoutTimerCount);
    m_zeroRetryTimer.setSingleShot(true);
    connect(&m_zeroRetryTimer, &QTimer::timeout, this, [this] {
        // The time is noted before asking, so that another zero answer waits a full s_zeroRetryMs
        // from this request.
        m_lastEndAsk = now();
        emit sigUpdateLater();
    });
    rGiftManager* gifts = rGiftManager::getInstance();
    connect(gifts, &rGiftManager::sigUpdateCooldownGiftData, this, &RCooldownGift::sltUpdateCooldownGiftData);
    connect(gifts, &rGiftManager::sigStopUpdateCooldownGiftData, this, &RCooldownGift::sltStopUpdateCooldownGiftData);
    connect(gifts, &rGiftManager::sigUpdateCooldownGiftInfo, this, &RCooldownGift::sltUpdateCooldownGiftInfo);
    // Queued, so the emit below is handled only after control returns to the event loop, when the
    // caller has had a chance to set the gift id. It also keeps a countdown's end from calling
    // back into the update code while it is still running.
    connect(this, &RCooldownGift::sigUpdateLater, this, &RCooldownGift::sltUpdateLater, Qt::QueuedConnection);
    emit sigUpdateLater();
}

RCooldownGift::~RCooldownGift()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        qInfo() << "RCooldownGift::~RCooldownGift timer stop";
    }
}

void RCooldownGift::setClock(std::function<QDateTime()> now)
{
    clockFunction() = std::move(now);
}

QDateTime RCooldownGift::now()
{
    const auto& clock = clockFunction();
    return clock ? clock() : QDateTime::currentDateTime();
}

void RCooldownGift::clearLocks()
{
    QMutexLocker locker(&s_lockMutex);
    lockEnds().clear();
}

QString RCooldownGift::timeText() const
{
    return m_timeCount->text();
}

QString RCooldownGift::countText() const
{
    return m_count->text();
}

// isHidden tells whether the mask itself was hidden, so the answer holds even while the overlay's
// parents are not on screen.
bool RCooldownGift::isMaskShown() const
{
    return !m_mask->isHidden();
}

void RCooldownGift::setGiftInfo(const QString& giftId, int interval)
{
    m_giftId = giftId;
    m_interval = interval;
    m_arc->setTotal(interval);
}

void RCooldownGift::setImage(const QString& path, int width, int height, int x, int y)
{
    m_gift->setFixedSize(width, height);
    m_gift->setPixmap(QPixmap(path));
    m_gift->setScaledContents(true);
    m_gift->move(x, y);
    // The picture and the arc label share a parent, and the arc label sits at its origin, so this
    // geometry serves unchanged as the arc's rectangle. The arc receives it with the next
    // setRemaining.
    m_rect = m_gift->geometry();
}

void RCooldownGift::setCellProperty(const char* name, const QVariant& value)
{
    if (QWidget* cell = parentWidget()) {
        cell->setProperty(name, value);
    }
}

void RCooldownGift::stopTimer(const char* logLine)
{
    if (m_timer.isActive()) {
        m_timer.stop();
        qInfo() << logLine;
    }
}

void RCooldownGift::showNoCountdown()
{
    m_remaining = -1;
    m_arc->setRemaining(-1, m_rect);
    m_arc->update();
}

// Does nothing for a free gift, an unknown lock or an expired one. Otherwise it announces the time
// left, and this overlay starts through the same path as for a fresh lock.
void RCooldownGift::updateCooldown()
{
    if (m_type != SendIntervalCooldown) {
        return;
    }
    qint64 leftMs = 0;
    {
        // The lock must be released before the emit below. The signal can run
        // sltUpdateCooldownGiftInfo directly, which takes the same non-recursive mutex and would
        // deadlock.
        QMutexLocker locker(&s_lockMutex);
        const auto it = lockEnds().constFind(m_giftId);
        if (it == lockEnds().constEnd()) {
            return;
        }
        leftMs = now().msecsTo(it.value());
    }
    if (leftMs <= 0) {
        return;
    }
    // Rounded up to whole seconds: 2500 ms becomes 3, and 1 ms becomes 1 and not 0, which would be
    // read as the end of the lock.
    emit rGiftManager::getInstance()->sigUpdateCooldownGiftInfo({ m_giftId, 0, (leftMs + 999) / 1000 });
}

// For an interval gift this starts a lock of the full interval on the overlays with this id. For a
// free gift it requests new data; entering a room first clears the old count and shows the mask
// until an answer comes.
void RCooldownGift::sltUpdateCooldownGiftData(CooldownGiftType type, QString giftId, bool bEnterRoom)
{
    if (type != m_type) {
        return;
    }
    if (m_type == SendIntervalCooldown) {
        if (giftId == m_giftId) {
            emit rGiftManager::getInstance()->sigUpdateCooldownGiftInfo({ m_giftId, 0, m_interval });
        }
        return;
    }
    if (bEnterRoom) {
        stopTimer("RCooldownGift::sltUpdateCooldownGiftData enterRoom timer stop");
        m_timeCount->clear();
        m_count->clear();
        setCellProperty("FreeGiftNum", QString());
        m_mask->show();
        showNoCountdown();
    }
    rGiftManager::getInstance()->updateFreeGiftInfo();
}

// Stops overlays by type alone, whatever the gift id. The mask and texts stay as they are.
void RCooldownGift::sltStopUpdateCooldownGiftData(CooldownGiftType type, QString giftId)
{
    Q_UNUSED(giftId);
    if (type != m_type) {
        return;
    }
    stopTimer("RCooldownGift::sltStopUpdateCooldownGiftData timer stop");
    m_zeroRetryTimer.stop();
}

void RCooldownGift::sltUpdateLater()
{
    if (m_type == FreeGiftCooldown) {
        sltUpdateCooldownGiftData(FreeGiftCooldown, m_giftId, false);
    }
}

// Applies one answer. overTime has two meanings: for a free gift it is the refill moment in server
// milliseconds, for an interval gift the seconds left. Zero means "due now" for the first and
// "unlocked" for the second.
void RCooldownGift::sltUpdateCooldownGiftInfo(stCooldownGiftData data)
{
    if (data.giftId.isEmpty()) {
        qInfo() << "updateCooldownGiftInfo empty";
        return;
    }
    if (data.giftId != m_giftId) {
        return;
    }
    const qint64 serverSeconds = RLiveMgr::getInstance()->getServerTime();
    qInfo() << "RCooldownGift::sltUpdateCooldownGiftData updateCooldownGiftInfo" << data.giftId << data.num
            << data.overTime << serverSeconds << m_type;
    // The timer has to be stopped here, because sltTimeoutTimerCount takes an inactive timer as
    // the start of a new countdown and then resets m_lastRetryStep.
    stopTimer("RCooldownGift::sltUpdateCooldownGiftData updateCooldownGiftInfo timer stop");
    m_zeroRetryTimer.stop();

    const QString countText = QStringLiteral("%1").arg(qMax(data.num, 0));
    if (m_type == FreeGiftCooldown) {
        m_count->setText(countText);
    }
    const bool counts = data.overTime > 0 || (data.overTime == 0 && m_type == FreeGiftCooldown);
    if (!counts) {
        if (m_type == FreeGiftCooldown) {
            // Without a countdown an empty stock is reported as "-1"; while one runs it is "0".
            setCellProperty("FreeGiftNum", data.num > 0 ? countText : QStringLiteral("-1"));
        } else {
            setCellProperty("sendTimeInterval", false);
        }
        m_mask->hide();
        m_timeCount->clear();
        showNoCountdown();
        return;
    }
    const QDateTime current = now();
    if (m_type == FreeGiftCooldown) {
        setCellProperty("FreeGiftNum", data.num > 0 ? countText : QStringLiteral("0"));
        if (data.overTime > 0) {
            // Only the difference between two server times is added to the local clock, so a wrong
            // local clock does not matter. An overTime of 1030000 at server second 1000 gives
            // 30000 ms.
            m_endTime = current.addMSecs(data.overTime - serverSeconds * 1000);
        } else {
            m_endTime = current.addMSecs(1000);
            // A server that keeps answering "refill now" is asked again only
            // every so often, not at the end of each one-second wait.
            if (m_lastEndAsk.isValid() && current < m_lastEndAsk.addMSecs(s_zeroRetryMs)) {
                m_mask->show();
                m_timeCount->clear();
                showNoCountdown();
                m_zeroRetryTimer.start(int(qMax<qint64>(0, current.msecsTo(m_lastEndAsk.addMSecs(s_zeroRetryMs)))));
                return;
            }
        }
    } else {
        setCellProperty("sendTimeInterval", true);
        m_endTime = current.addMSecs(data.overTime * 1000);
        QMutexLocker locker(&s_lockMutex);
        lockEnds().insert(m_giftId, m_endTime);
    }
    sltTimeoutTimerCount();
}

// Serves both as the first step of a countdown and as its tick. The time left comes from the end
// time and not from counting ticks, so late or lost ticks add no error.
void RCooldownGift::sltTimeoutTimerCount()
{
    const QDateTime current = now();
    if (current < m_endTime) {
        const qint64 ms = current.msecsTo(m_endTime);
        const qint64 secs = ms / 1000;
        // Seconds are capped at the interval and mostly rounded up. With an interval of 30, 45000
        // ms shows 30, 28400 ms shows 29 and 500 ms shows 1. In the second just below the full
        // interval they are cut, so 29400 ms shows 29.
        if (secs > m_interval) {
            m_remaining = m_interval;
        } else if (secs < m_interval - 1 && ms % 1000 != 0) {
            m_remaining = secs + 1;
        } else {
            m_remaining = secs;
        }
        m_mask->show();
        m_arc->setRemaining(m_remaining, m_rect);
        m_arc->update();
        m_timeCount->setText(QStringLiteral("%1s").arg(m_remaining));
        if (!m_timer.isActive()) {
            m_timer.start(s_tickMs);
            m_lastRetryStep = m_remaining / kRetryStepSeconds;
            qInfo() << "RCooldownGift::sltTimeoutTimerCount timer start" << m_endTime.toMSecsSinceEpoch()
                    << current.toMSecsSinceEpoch();
        } else {
            const qint64 step = m_remaining / kRetryStepSeconds;
            // A free gift asks again each time the seconds fall into a lower block of 15. Starting
            // from 40 the step is 2, so it asks at 29 (step 1) and at 14 (step 0). For an interval
            // gift sltUpdateLater ignores the signal.
            if (step < m_lastRetryStep) {
                m_lastRetryStep = step;
                qInfo() << "RCooldownGift::sltTimeoutTimerCount retry" << m_endTime.toMSecsSinceEpoch()
                        << current.toMSecsSinceEpoch();
                emit sigUpdateLater();
            }
        }
        return;
    }
    if (m_timer.isActive()) {
        m_timer.stop();
        qInfo() << "RCooldownGift::sltTimeoutTimerCount timer stop" << m_endTime.toMSecsSinceEpoch()
                << current.toMSecsSinceEpoch();
    }
    if (m_type == FreeGiftCooldown) {
        m_mask->show();
        m_remaining = 0;
        m_arc->setRemaining(0, m_rect);
        m_arc->update();
        m_timeCount->clear();
        // Noted for the zero-answer check in sltUpdateCooldownGiftInfo. The mask stays up until
        // the new data arrives.
        m_lastEndAsk = current;
        emit sigUpdateLater();
    } else {
        // The zero time comes back to this overlay's own sltUpdateCooldownGiftInfo, which hides
        // the mask and sets "sendTimeInterval" to false.
        emit rGiftManager::getInstance()->sigUpdateCooldownGiftInfo({ m_giftId, 0, 0 });
    }
}
