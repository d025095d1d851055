/*
 * Puts a movie view and a Flash view into one layout and turns their separate events into a single
 * start and finish signal. play() picks the view by the name's ending, silences and hides the
 * other, and passes the rest on. Owners can wait for the finish event, since a Flash animation
 * that fails to load reports it too.
 */
#include "room/gift/AnimationWidget.h"

#include <QHBoxLayout>
#include <QPointer>

// Both views are members with this widget as parent. They are destroyed before the QWidget base,
// so they are gone from the child list when the base deletes its children.
AnimationWidget::AnimationWidget(QWidget* parent)
    : QWidget(parent)
    , m_mp4View(this)
    , m_flashView(this)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&m_mp4View);
    layout->addWidget(&m_flashView);
    connect(&m_flashView, &kestra::FlashView::onEvent, this, &AnimationWidget::sltFlashEvent);
    connect(&m_mp4View, &MP4View::onEvent, this, &AnimationWidget::sltMP4Event);
}

void AnimationWidget::unloadFlash()
{
    // No callback is given, so this load cannot emit a finish the way the one in play() does.
    m_flashView.reload(std::string(), std::string(), 1.0f);
}

void AnimationWidget::play(QString name, QString url, QString path, float scale, int playCount, bool mirror)
{
    // A movie: an MP4, or an animated WebP, which the Flash view cannot load.
    if (name.endsWith(QLatin1String(".mp4")) || name.endsWith(QLatin1String(".webp"))) {
        unloadFlash();
        m_flashView.hide();
        m_mp4View.play(url, path, scale, playCount);
        m_mp4View.show();
        return;
    }
    // Also makes a movie still being fetched stale, so it cannot start beside the Flash animation.
    m_mp4View.stop();
    m_mp4View.hide();
    // The callback may run after this widget is gone.
    QPointer<AnimationWidget> guard(this);
    const std::string flashName = name.toStdString();
    m_flashView.reload(
        flashName, path.toStdString(), url.toStdString(),
        [guard, flashName, playCount, mirror](bool loaded) {
            if (!guard) {
                return;
            }
            if (loaded) {
                guard->m_flashView.setHorizontalMirroring(mirror);
                if (guard->m_flashView.play(flashName, playCount)) {
                    return;
                }
            }
            emit guard->onEvent(AnimationEvent_Finish);
        },
        scale);
    m_flashView.show();
}

void AnimationWidget::stop()
{
    m_mp4View.stop();
    unloadFlash();
    // play() shows only the inner view, so after a stop the owner has to show this widget again.
    hide();
}

void AnimationWidget::reset()
{
    stop();
}

void AnimationWidget::sltFlashEvent(kestra::FlashViewEvent event, kestra::FlashViewEventData* data)
{
    Q_UNUSED(data);
    if (event == kestra::FlashViewEventStart) {
        emit onEvent(AnimationEvent_Start);
    } else if (event == kestra::FlashViewEventFinish) {
        emit onEvent(AnimationEvent_Finish);
    }
}

void AnimationWidget::sltMP4Event(MP4ViewEvent event)
{
    emit onEvent(event == MP4ViewEvent_Start ? AnimationEvent_Start : AnimationEvent_Finish);
}
