// Plays one animation at a time: a Flash animation in the Flash view, or a
// movie (".mp4", or an animated ".webp") in the movie view, and reports its
// start and its end.
#pragma once

#include "kestra/FlashView.h"
#include "room/gift/MP4View.h"

#include <QString>
#include <QWidget>

enum AnimationEvent {
    AnimationEvent_Start = 0,
    AnimationEvent_Finish = 1,
};
Q_DECLARE_METATYPE(AnimationEvent)

class AnimationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AnimationWidget(QWidget* parent = nullptr);

    // Shows the view that plays it (not this widget itself). A Flash
    // animation that cannot be loaded or played ends at once with
    // onEvent(AnimationEvent_Finish).
    void play(QString name, QString url, QString path, float scale, int playCount, bool mirror);
    // Stops both views and hides this widget, without an event.
    void stop();
    void reset();

    MP4View* movieView() { return &m_mp4View; }
    kestra::FlashView* flashView() { return &m_flashView; }

signals:
    void onEvent(AnimationEvent event);

private slots:
    void sltFlashEvent(kestra::FlashViewEvent event, kestra::FlashViewEventData* data);
    void sltMP4Event(MP4ViewEvent event);

private:
    void unloadFlash();

    MP4View m_mp4View;
    kestra::FlashView m_flashView;
};
