/*
 * Lets two banners take turns by entry time while each keeps its own EntryQueue. A record comes in
 * through append; a banner then calls takeNextHead, which locks the entry mutex, fetches the other
 * queue's view through the registered pointers and lets nextHead decide. A head stays in its queue
 * until dropHead or clear, and the other banner goes on comparing itself with it. Around that,
 * setPace and the show timers fix how long a record stays, MoveTicker paces the slide from a
 * worker thread, and applyLevelSkin sets the look.
 */
#include "room/effects/RoomEntryBanners.h"

#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "widgets/WidgetFlash.h"

#include <QDebug>
#include <QMutexLocker>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace entrybanners {

namespace {

// Borrowed pointers: nothing here deletes a banner, so a banner must be forgotten before it is
// gone, or takeNextHead would call into a dead widget.
RDynamicCarWidget* g_car = nullptr;
RDynamicEnterWidget* g_enter = nullptr;

} // namespace

// The mutex is not recursive: code that holds it must not call append, dropHead, clear, headUserId
// or takeNextHead, which lock it again and would deadlock.
QMutex& entryMutex()
{
    static QMutex mutex;
    return mutex;
}

void setCarBanner(RDynamicCarWidget* banner)
{
    g_car = banner;
}

void setEnterBanner(RDynamicEnterWidget* banner)
{
    g_enter = banner;
}

void forgetCarBanner(RDynamicCarWidget* banner)
{
    // When a newer banner has registered before the older one is destroyed, the older one's late
    // call finds another pointer here and leaves it alone.
    if (g_car == banner) {
        g_car = nullptr;
    }
}

void forgetEnterBanner(RDynamicEnterWidget* banner)
{
    if (g_enter == banner) {
        g_enter = nullptr;
    }
}

RDynamicCarWidget* carBanner()
{
    return g_car;
}

RDynamicEnterWidget* enterBanner()
{
    return g_enter;
}

// Call this once per banner, as a second call would double the connections. Signals and slots are
// matched by name at run time: renaming one in a banner still compiles but leaves its timer
// unconnected.
void prepareShowTimers(QObject* banner, QTimer& end, QTimer& retry, int showMs, int retryMs)
{
    for (QTimer* timer : { &end, &retry }) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
    }
    end.setInterval(showMs);
    retry.setInterval(retryMs);
    QObject::connect(&end, SIGNAL(timeout()), banner, SLOT(sltStopMove()));
    QObject::connect(&retry, SIGNAL(timeout()), banner, SLOT(sltStopMoveRetry()));
    QObject::connect(banner, SIGNAL(sigEndTimerStart()), &end, SLOT(start()));
    QObject::connect(banner, SIGNAL(sigEndTimerStop()), &end, SLOT(stop()));
    QObject::connect(banner, SIGNAL(sigEndTimerStartRetry()), &retry, SLOT(start()));
    QObject::connect(banner, SIGNAL(sigEndTimerStopRetry()), &retry, SLOT(stop()));
}

bool yieldsTo(const stUserEnterInfo& own, const stUserEnterInfo& other, bool ownIsCarBanner)
{
    if (other.enterTime < own.enterTime) {
        return true;
    }
    // On a tie between two users the car banner gets false and shows, while the enter banner gets
    // true and waits. The same user at the same moment in both queues falls through to false on
    // both sides, so neither banner waits.
    if (other.enterTime == own.enterTime && other.userId != own.userId) {
        return !ownIsCarBanner;
    }
    return false;
}

NextHead nextHead(const QVector<stUserEnterInfo>& ownQueue, const QueueView& other, bool ownIsCarBanner,
    stUserEnterInfo& head, int& count)
{
    if (ownQueue.isEmpty()) {
        return NextHead::None;
    }
    // The head is copied out even when the answer is Wait; on None neither output is written. With
    // 3 own entries and 2 in the other queue, Show gives a count of 5.
    head = ownQueue.first();
    count = 0;
    if (other.hasHead) {
        if (yieldsTo(head, other.head, ownIsCarBanner)) {
            return NextHead::Wait;
        }
        count = other.length;
    }
    count += ownQueue.size();
    return NextHead::Show;
}

NextHead takeNextHead(const QVector<stUserEnterInfo>& ownQueue, bool ownIsCarBanner, stUserEnterInfo& head, int& count)
{
    // Held across both the fetching of the other view and the comparison, so neither head changes
    // in between. queueView runs under this lock and must not take it itself.
    QMutexLocker entry(&entryMutex());
    QueueView other;
    if (ownIsCarBanner) {
        if (RDynamicEnterWidget* banner = enterBanner()) {
            other = banner->queueView();
        }
    } else if (RDynamicCarWidget* banner = carBanner()) {
        other = banner->queueView();
    }
    return nextHead(ownQueue, other, ownIsCarBanner, head, count);
}

QueueView EntryQueue::view() const
{
    QueueView view;
    view.length = m_entries.size();
    if (!m_entries.isEmpty()) {
        view.hasHead = true;
        view.head = m_entries.first();
    }
    return view;
}

bool EntryQueue::append(const stUserEnterInfo& info)
{
    QMutexLocker entry(&entryMutex());
    const bool wasEmpty = m_entries.isEmpty();
    m_entries.append(info);
    return wasEmpty;
}

void EntryQueue::dropHead()
{
    QMutexLocker entry(&entryMutex());
    if (!m_entries.isEmpty()) {
        m_entries.removeFirst();
    }
}

void EntryQueue::clear()
{
    QMutexLocker entry(&entryMutex());
    m_entries.clear();
}

bool EntryQueue::headUserId(QString& userId) const
{
    QMutexLocker entry(&entryMutex());
    if (m_entries.isEmpty()) {
        return false;
    }
    userId = m_entries.first().userId;
    return true;
}

void logEntry(const char* where, const stUserEnterInfo& info, int count)
{
    // QDebug writes its text when it is destroyed, so one named object keeps the record and the
    // optional count on the same line.
    QDebug line = qInfo();
    line << where << info.enterTime << info.showType << info.userId << info.nickName << info.headPath << info.carId
         << info.carResource << info.identity << info.funLevel << info.guardType << info.fansClubName << info.nobleId;
    if (count >= 0) {
        line << count;
    }
}

void setPace(int count, QTimer& endTimer, int& speed, int busySpeed)
{
    constexpr int kBusyCount = 10;
    if (count <= kBusyCount) {
        endTimer.setInterval(kShowMs);
        speed = 1;
    } else {
        endTimer.setInterval(kBusyShowMs);
        speed = busySpeed;
    }
}

// The selector matches the object name widget_info, which the styled widget must bear. The rule is
// filled in last, so a percent sign in it is not taken for a placeholder.
static QString levelSkinSheet(const LevelSkin* skins, int count)
{
    QString sheet;
    for (int i = 0; i < count; ++i) {
        sheet += QStringLiteral("#%1[levelSkin=\"%2\"] { %3 }\n")
                     .arg(QLatin1String("widget_info"))
                     .arg(i)
                     .arg(QString::fromUtf8(skins[i].rule));
    }
    return sheet;
}

void applyLevelSkin(const LevelSkin* skins, int count, int level, QWidget* widget, WidgetFlash* flash)
{
    // With skins up to 10, 20 and 30, level 20 picks index 1 and level 99 keeps the default, index
    // 2. The table must ascend by upTo because the first match wins. An empty table gives -1 and
    // leaves the widget and its animation untouched.
    int chosen = count - 1;
    for (int i = 0; i < count; ++i) {
        if (level <= skins[i].upTo) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return;
    // The property also records that the parent has its sheet: while it is unset the sheet is
    // still to be added, so no other code may set it first.
    const QVariant current = widget->property("levelSkin");
    if (!current.isValid() || current.toInt() != chosen) {
        widget->setProperty("levelSkin", chosen);
        // The sheet lives on the parent: polishing the widget again drops the
        // widget's own sheet and parses it anew, which loads the pictures
        // anew, while the parent's parsed sheet stays and keeps the pictures
        // its rules loaded once.
        QWidget* holder = widget->parentWidget() ? widget->parentWidget() : widget;
        if (!current.isValid()) {
            const QString own = holder->styleSheet();
            holder->setStyleSheet(
                own.isEmpty() ? levelSkinSheet(skins, count) : own + QLatin1Char('\n') + levelSkinSheet(skins, count));
        } else {
            // A changed property is read again when the widget is polished
            // again.
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
        widget->update();
    }
    const LevelSkin& skin = skins[chosen];
    if (*skin.flash) {
        flash->playFlash(QString::fromLatin1(skin.flash), 0.33f, 0);
    } else {
        flash->stopFlash();
    }
}

MoveTicker::MoveTicker(int intervalMs, QObject* receiver, std::function<void()> tick)
    : m_timer(new QTimer)
{
    m_thread.setObjectName(QStringLiteral("entry banner ticks"));
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(intervalMs);
    // The timer is started and stopped only inside the worker thread: by the
    // thread's start and by its end, both emitted there.
    m_timer->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::started, m_timer, qOverload<>(&QTimer::start), Qt::DirectConnection);
    QObject::connect(&m_thread, &QThread::finished, m_timer, &QTimer::stop, Qt::DirectConnection);
    // The receiver lives on another thread than the timer: each tick is queued.
    QObject::connect(m_timer, &QTimer::timeout, receiver, std::move(tick), Qt::QueuedConnection);
}

MoveTicker::~MoveTicker()
{
    // Waiting here matters: the timer may be deleted from this thread only once its own thread no
    // longer runs.
    stop();
    // The thread has ended: nothing runs in it any more.
    delete m_timer;
}

void MoveTicker::start()
{
    if (!m_thread.isRunning()) {
        m_thread.start();
    }
}

void MoveTicker::stop()
{
    m_thread.quit();
    m_thread.wait();
}

} // namespace entrybanners
