// What the two room-entry banners share: the entry mutex that guards the
// structure of both queues, and where each banner finds the other one to
// compare queue heads. A banner registers itself when made and leaves when
// destroyed; the live one of each kind is the last one made.
#pragma once

#include "room/effects/stUserEnterInfo.h"

#include <QMutex>
#include <QThread>
#include <QVector>

#include <functional>

class QTimer;
class QWidget;
class WidgetFlash;

class RDynamicCarWidget;
class RDynamicEnterWidget;

namespace entrybanners {

// A record shows for kShowMs, for kBusyShowMs while many wait; a banner
// whose head waits asks again after kRetryMs; the slide ticks every kMoveMs.
// Wealth levels above kMaxLevel look like it.
constexpr int kShowMs = 10000;
constexpr int kBusyShowMs = 1000;
constexpr int kRetryMs = 1000;
constexpr int kMoveMs = 8;
constexpr int kMaxLevel = 170;

// A look by wealth level: up to upTo, the style rule's declarations and the
// animation (none when empty).
struct LevelSkin
{
    int upTo;
    const char* rule;
    const char* flash;
};
// Gives the widget the first skin whose upTo reaches the level (the last one
// above them all) and plays its animation on flash, or stops it.
//
// The widget's parent gets, once, a style sheet holding every skin, each
// under its own value of the widget's property "levelSkin", and a level
// change only sets the property and polishes the widget again. A sheet that
// is parsed anew (a new sheet per entry, or one on the widget itself, which
// polishing parses again) loads its picture again, and each load adds a copy
// of the picture to the shared pixmap cache.
void applyLevelSkin(const LevelSkin* skins, int count, int level, QWidget* widget, WidgetFlash* flash);

QMutex& entryMutex();

void setCarBanner(RDynamicCarWidget* banner);
void setEnterBanner(RDynamicEnterWidget* banner);
// Clears the registration only when it still names this banner.
void forgetCarBanner(RDynamicCarWidget* banner);
void forgetEnterBanner(RDynamicEnterWidget* banner);
RDynamicCarWidget* carBanner();
RDynamicEnterWidget* enterBanner();

// Whether a banner whose head is `own` waits for the other banner's head
// `other`: the other entered earlier, or at the same moment as another user
// and the other banner goes first on such ties. The car banner goes first,
// so of two heads entered at the same moment by two users one always shows.
bool yieldsTo(const stUserEnterInfo& own, const stUserEnterInfo& other, bool ownIsCarBanner);

// Under the entry mutex: true and the head's copy when the queue holds one.
struct QueueView
{
    bool hasHead = false;
    stUserEnterInfo head;
    int length = 0;
};

// What a banner shows next, decided under the entry mutex from its own queue
// and the other banner's view: nothing (its queue is empty), wait (its head
// yields to the other's), or its head. On Show, count is the number of
// entries waiting in both queues.
enum class NextHead { None, Wait, Show };
NextHead nextHead(const QVector<stUserEnterInfo>& ownQueue, const QueueView& other, bool ownIsCarBanner,
    stUserEnterInfo& head, int& count);
// The same, taking the entry mutex and the other registered banner's view.
NextHead takeNextHead(const QVector<stUserEnterInfo>& ownQueue, bool ownIsCarBanner, stUserEnterInfo& head, int& count);

// The queue of one banner. Its structure changes under the entry mutex, as
// the other banner reads it under that mutex; its own mutex is held while the
// banner adds a record or ends a show and picks the next one.
class EntryQueue
{
public:
    QMutex& ownMutex() { return m_mutex; }
    const QVector<stUserEnterInfo>& entries() const { return m_entries; }
    // Call under the entry mutex.
    QueueView view() const;
    // These take the entry mutex. append is true when the queue was empty.
    bool append(const stUserEnterInfo& info);
    void dropHead();
    void clear();
    // The head's user id; false for an empty queue.
    bool headUserId(QString& userId) const;

private:
    QVector<stUserEnterInfo> m_entries;
    QMutex m_mutex;
};

// One log line of a record (with the number of waiting entries when count is
// not negative).
void logEntry(const char* where, const stUserEnterInfo& info, int count = -1);

// The pace of a show while count entries wait in both queues: up to ten, the
// record shows for kShowMs and slides at speed 1; beyond, for kBusyShowMs at
// busySpeed.
void setPace(int count, QTimer& endTimer, int& speed, int busySpeed);

// The show timers of a banner: both precise and single-shot, the end timer
// at showMs ending the show (sltStopMove), the retry timer at retryMs asking
// again (sltStopMoveRetry); the banner's sigEndTimerStart/Stop and
// sigEndTimerStartRetry/StopRetry start and stop them.
void prepareShowTimers(QObject* banner, QTimer& end, QTimer& retry, int showMs, int retryMs);

// The tick source of a banner's slide: a timer that lives in a worker thread
// of its own and runs while the thread runs. Each tick is handed to the
// receiver's thread (the GUI thread), so the worker never touches a widget.
// start() and stop() are called on the receiver's thread.
class MoveTicker
{
public:
    MoveTicker(int intervalMs, QObject* receiver, std::function<void()> tick);
    ~MoveTicker();
    MoveTicker(const MoveTicker&) = delete;
    MoveTicker& operator=(const MoveTicker&) = delete;

    // Starts the worker thread, whose start starts the timer; nothing when it runs.
    void start();
    // Asks the worker thread to end and waits for it; the timer stops in the
    // thread as it finishes. Ticks already handed on may still arrive.
    void stop();
    bool isRunning() const { return m_thread.isRunning(); }
    const QThread* thread() const { return &m_thread; }
    const QTimer* timer() const { return m_timer; }

private:
    QThread m_thread;
    QTimer* m_timer = nullptr; // lives in m_thread; no parent
};

} // namespace entrybanners
