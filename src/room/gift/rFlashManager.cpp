/*
 * Plays queued animations one after another. The entry being played stays at the head of m_queue
 * until finishCurrent removes it, so an empty queue means idle. addFlash calls playNext when idle,
 * and playNext hands the head to m_player or to a custom effect widget. Their finish event, or one
 * of the two timers, leads to finishCurrent and from there to the next entry. stopAll drops
 * everything and emits no sigFinished itself.
 */
#include "room/gift/rFlashManager.h"

#include "room/gift/rCustomAnimationBase.h"
#include "widgets/GlobalNamedHandlers.h"
#include "widgets/InputPassThrough.h"

#include <QDebug>
#include <QDir>
#include <QVBoxLayout>

// Milliseconds. An entry is dropped if no start event comes within 20 seconds, or if no finish
// event comes within 30 seconds of the start, so a longer animation is cut off.
int rFlashManager::startTimeoutMs = 20000;
int rFlashManager::endTimeoutMs = 30000;
const char* const rFlashManager::kFlashFolder = "res/flashext";

rFlashManager::rFlashManager(QWidget* parent)
    : QWidget(parent)
    , m_player(this)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // m_player is a member and also a child of this widget. It is destroyed with the members,
    // before the QWidget base deletes its children, so it isn't deleted twice.
    layout->addWidget(&m_player);

    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(startTimeoutMs);
    connect(&m_startTimer, &QTimer::timeout, this, &rFlashManager::sltStartTimeout);
    m_endTimer.setSingleShot(true);
    m_endTimer.setInterval(endTimeoutMs);
    connect(&m_endTimer, &QTimer::timeout, this, &rFlashManager::sltEndTimeout);

    // An animation is only looked at: made a window of its own (over the
    // live window, for one), it still lets every click and key through.
    peltra::passInputThrough(this);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_player, &AnimationWidget::onEvent, this, &rFlashManager::sltFlashEvent);

    const QString folder = QString::fromLatin1(kFlashFolder);
    // The path is relative, so it depends on the process's working directory.
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
    }
    m_player.hide();
}

rFlashManager::~rFlashManager()
{
    if (m_customWidget) {
        m_customWidget->stopAnimation();
        delete m_customWidget.data();
    }
}

bool rFlashManager::isPlainName(const QString& text)
{
    return !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\')) && !text.contains(QLatin1String(".."));
}

FlashQueueItem rFlashManager::normalizeItem(const FlashQueueItem& item)
{
    FlashQueueItem normal = item;
    // The name and version come from broadcasts and tables; when they make
    // up the folder under the animation folder, an entry whose name or
    // version could reach outside it is not played. A caller that gives its
    // own folder has made it safe itself.
    if (normal.filePath.isEmpty() && (!isPlainName(normal.name) || !isPlainName(normal.id))) {
        qInfo() << "flash name is not plain, skipped:" << normal.name << normal.id << normal.url;
        // With name and customKey both empty, playNext skips the entry once it is queued, and
        // sigFinished is still emitted for it.
        normal.name.clear();
        normal.customKey.clear();
        normal.filePath.clear();
        return normal;
    }
    if (normal.name.contains(QLatin1String(".zip"))) {
        normal.name.remove(QLatin1String(".zip"), Qt::CaseInsensitive);
    }
    if (normal.filePath.isEmpty()) {
        // For example, name "rose.zip" with id "3" gives name "rose" and folder
        // "res/flashext/rose_3".
        normal.filePath = QStringLiteral("%1/%2_%3").arg(QString::fromLatin1(kFlashFolder), normal.name, normal.id);
    }
    return normal;
}

void rFlashManager::addFlash(const FlashQueueItem& item)
{
    const FlashQueueItem normal = normalizeItem(item);
    qInfo() << "添加flash:" << normal.name << normal.filePath << normal.id << normal.url;
    if (m_queue.size() > kMaxQueued) {
        qInfo() << "动画队列太多,无法添加";
        return;
    }
    // Must be read before the append: afterwards the queue is never empty, and playback would not
    // start.
    const bool wasIdle = m_queue.isEmpty();
    m_queue.append(normal);
    if (wasIdle) {
        playNext();
    }
}

void rFlashManager::playNext()
{
    m_player.close();
    m_startTimer.stop();
    m_endTimer.stop();
    if (m_queue.isEmpty()) {
        m_player.stop();
        return;
    }
    // A copy, since finishCurrent can run inside the calls below and remove the head that a
    // reference would point to.
    const FlashQueueItem head = m_queue.first();
    if (!head.customKey.isEmpty()) {
        playCustomItem(head);
    } else if (!head.name.isEmpty()) {
        playFlashItem(head);
    } else {
        qInfo() << "flash name is empty" << head.filePath << head.url;
        finishCurrent();
    }
}

void rFlashManager::playFlashItem(const FlashQueueItem& item)
{
    if (!isVisible()) {
        show();
    }
    qInfo() << "加载flash:" << item.name << item.filePath << item.url;
    m_playArea = item.displayArea;
    emit sigStartPlay();
    m_player.show();
    // Started before play(), so that a start event sent from inside play() can still stop it. The
    // value is read afresh, so a change to startTimeoutMs applies from the next entry.
    m_startTimer.start(startTimeoutMs);
    m_player.play(item.name, item.url, item.filePath, item.scale, item.playCount, item.flag);
}

void rFlashManager::playCustomItem(const FlashQueueItem& item)
{
    if (!isVisible()) {
        show();
    }
    m_playArea = item.displayArea;
    emit sigStartPlay();
    m_player.show();
    m_startTimer.start(startTimeoutMs);
    m_player.hide();

    QObject* object = findGlobalNamedHandler(item.customKey);
    auto* effect = qobject_cast<rCustomAnimationBase*>(object);
    if (effect) {
        releaseCustomWidget(true);
        m_customWidget = effect;
        m_customStopped = false;
        // Connected before setFlashInfo, so a start reported from inside that call is not lost.
        connect(effect, &rCustomAnimationBase::sigAnimationEvent, this, &rFlashManager::sltCustomFlashEvent);
        if (effect->isEmbedded()) {
            effect->setParent(this);
            effect->setGeometry(0, 0, width(), height());
        }
        // setParent hides a widget, so show() has to come after it.
        effect->show();
        effect->setFlashInfo(item);
        return;
    }
    if (object) {
        // The key led to an object that is not an effect; it is discarded and the entry skipped.
        object->deleteLater();
    }
    finishCurrent();
}

void rFlashManager::sltFlashEvent(AnimationEvent event)
{
    if (m_queue.isEmpty()) {
        return;
    }
    const FlashQueueItem& head = m_queue.first();
    if (event == AnimationEvent_Start) {
        qInfo() << "Flash播放开始:" << head.name << head.filePath;
        m_startTimer.stop();
        m_endTimer.start(endTimeoutMs);
        // Passes a copy of the name: a slot may call stopAll, which destroys the head.
        emit sigBegingPlay(QString(head.name));
    } else if (event == AnimationEvent_Finish) {
        qInfo() << "Flash播放结束:" << head.name << head.filePath;
        finishCurrent();
    }
}

void rFlashManager::sltCustomFlashEvent(int event)
{
    if (event == AnimationEvent_Finish && m_customWidget) {
        m_customWidget->stopAnimation();
        // Keeps finishCurrent from stopping the effect a second time.
        m_customStopped = true;
    }
    if (event == AnimationEvent_Start || event == AnimationEvent_Finish) {
        sltFlashEvent(static_cast<AnimationEvent>(event));
    }
}

void rFlashManager::releaseCustomWidget(bool stopFirst)
{
    if (!m_customWidget) {
        return;
    }
    rCustomAnimationBase* effect = m_customWidget.data();
    // Cleared and disconnected before stopAnimation, so an end reported while stopping can't
    // finish another entry.
    m_customWidget.clear();
    disconnect(effect, nullptr, this, nullptr);
    if (stopFirst) {
        effect->stopAnimation();
    }
    effect->hide();
    // Deferred, because this can run inside the effect's own sigAnimationEvent.
    effect->deleteLater();
}

void rFlashManager::finishCurrent()
{
    // The effect of the entry leaving the head goes with it (it was stopped
    // already when it reported its end).
    releaseCustomWidget(!m_customStopped);
    m_customStopped = false;
    if (!m_queue.isEmpty()) {
        const FlashQueueItem& head = m_queue.first();
        qInfo() << "删除flash:" << head.name << head.filePath << head.url;
        m_queue.removeFirst();
    }
    emit sigFinished();
    playNext();
}

void rFlashManager::sltStartTimeout()
{
    if (m_queue.isEmpty()) {
        return;
    }
    const FlashQueueItem& head = m_queue.first();
    qInfo() << "播放flash超时:" << head.name << head.filePath << head.url;
    finishCurrent();
}

void rFlashManager::sltEndTimeout()
{
    if (m_queue.isEmpty()) {
        return;
    }
    const FlashQueueItem& head = m_queue.first();
    qInfo() << "结束flash超时:" << head.name << head.filePath << head.url;
    finishCurrent();
}

void rFlashManager::stopAll()
{
    m_player.close();
    m_startTimer.stop();
    m_endTimer.stop();
    m_player.stop();
    m_queue.clear();
    releaseCustomWidget(true);
    m_customStopped = false;
}
