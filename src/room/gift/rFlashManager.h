// An animation queue: plays gift and effect animations one after another,
// each through its Flash or movie player or through a custom effect widget
// made by class name. Guard timers end an entry that never starts or never
// ends, so nothing blocks the queue.
#pragma once

#include "room/gift/AnimationWidget.h"
#include "room/gift/FlashQueueItem.h"

#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

class rCustomAnimationBase;

class rFlashManager : public QWidget
{
    Q_OBJECT
public:
    // Entries beyond this many waiting behind the one in play are dropped.
    static constexpr int kMaxQueued = 100;
    // How long an entry may take to start, and to end once started.
    static int startTimeoutMs;
    static int endTimeoutMs;
    // Where animations without a folder of their own are kept.
    static const char* const kFlashFolder;

    explicit rFlashManager(QWidget* parent = nullptr);
    ~rFlashManager() override;

    // Queues a copy of the entry and starts playing when the queue was empty.
    void addFlash(const FlashQueueItem& item);
    // Stops everything and empties the queue, without a signal.
    void stopAll();
    // The display area of the entry started last.
    int playArea() const { return m_playArea; }

    int queuedCount() const { return m_queue.size(); }
    // The entry in play (an empty entry when idle).
    FlashQueueItem currentItem() const { return m_queue.isEmpty() ? FlashQueueItem() : m_queue.first(); }
    AnimationWidget* player() { return &m_player; }

signals:
    // An entry was handed to its player.
    void sigStartPlay();
    // The player reports that the entry started.
    void sigBegingPlay(QString name);
    // An entry left the head of the queue.
    void sigFinished();

private slots:
    void sltFlashEvent(AnimationEvent event);
    void sltCustomFlashEvent(int event);
    void sltStartTimeout();
    void sltEndTimeout();

private:
    static bool isPlainName(const QString& text);
    static FlashQueueItem normalizeItem(const FlashQueueItem& item);
    // Stops (when asked) and deletes the effect widget in play, if any.
    void releaseCustomWidget(bool stopFirst);
    void playNext();
    void playFlashItem(const FlashQueueItem& item);
    void playCustomItem(const FlashQueueItem& item);
    void finishCurrent();

    AnimationWidget m_player;
    QTimer m_startTimer;
    QTimer m_endTimer;
    QVector<FlashQueueItem> m_queue;
    int m_playArea = 0;
    QPointer<rCustomAnimationBase> m_customWidget;
    bool m_customStopped = false; // it reported its end and was stopped
};
