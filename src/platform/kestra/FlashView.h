// The view that plays gift and effect animations (FlashAnimation) over the
// window it sits in.
//
// Load an animation with one of the two reload calls, then play it. The view
// reports through onEvent: FlashViewEventStart when playing starts (from
// inside play), FlashViewEventLoop after each pass through the frames, and
// FlashViewEventFinish when the last pass ends, when the stop frame
// (stopWithIndex) is reached, or when a frame turns out to be unreadable
// (logged). The last frame shown stays on the view until the next reload;
// while the view is hidden and not playing it holds no pixels of it (they are
// read again, from the frame cache or the file, when it shows again).
// Unloading never reports anything.
#pragma once

#include "kestra/FlashAnimation.h"

#include <QImage>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <string>

namespace kestra {

enum FlashViewEvent {
    FlashViewEventStart = 0,
    FlashViewEventLoop = 1,
    FlashViewEventFinish = 2,
};

// What an event is about; valid only while the signal is delivered.
struct FlashViewEventData
{
    std::string name; // the animation
    int frameIndex = 0; // the frame on show
    int loops = 0; // passes completed
    std::string reason; // why playing ended early; empty otherwise
};

class FlashView : public QWidget
{
    Q_OBJECT

public:
    explicit FlashView(QWidget* parent = nullptr);
    ~FlashView() override;

    // Loads the animation called name from folder now (an empty name and
    // folder unload the view and return true). A missing or broken animation
    // is logged with the reason and leaves the view empty. scale sizes the
    // canvas: 1.0 is its own size.
    bool reload(const std::string& name, const std::string& folder, float scale);

    // Prepares the animation, downloading its package (a ZIP archive) from
    // url into folder through the network library's access manager when the
    // folder doesn't hold it yet, and later calls
    // done on this view's thread with whether it is ready to play. A later
    // reload supersedes this one: done is then never called. Nor is it once
    // the view is gone.
    void reload(const std::string& name, const std::string& folder, const std::string& url,
        std::function<void(bool)> done, float scale);

    // Plays the loaded animation; loops is the number of passes, 0 without
    // end. False when nothing, or another animation, is loaded.
    bool play(const std::string& name, int loops);
    // Ends playing on that frame (negative: no stop frame; beyond the last
    // frame: the last frame). Applies to the next play, and to the running one.
    void stopWithIndex(int frameIndex);
    // The picture file of a frame (frames held as raw pixels are written out
    // as a PNG in the temporary folder first); empty when there is none.
    std::string getImageFileName(int frameIndex);
    void setHorizontalMirroring(bool mirror);
    // Stretches the drawing further, horizontally by sx and vertically by sy,
    // on top of the scale given at loading (1.0, 1.0: no stretch). Values of
    // 0 or less count as 1.0. Kept across reloads.
    void setExtraScale(float sx, float sy);
    float extraScaleX() const { return m_extraX; }
    float extraScaleY() const { return m_extraY; }

    bool isPlaying() const { return m_timer.isActive(); }
    bool isLoaded() const { return m_animation.isValid(); }
    QString loadedName() const { return m_animation.name; }
    int currentFrame() const { return m_frameIndex; }
    int frameCount() const { return m_animation.frames.size(); }
    float scale() const { return m_scale; }

    // Whether a package may be downloaded from the address: HTTP or HTTPS on
    // one of the configured resource servers ("ImageResServer",
    // "ResURLServer", "RRResServer"). A package's frames are only drawn.
    static bool isResourceAddress(const QUrl& address);

signals:
    void onEvent(kestra::FlashViewEvent event, kestra::FlashViewEventData* data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void unload();
    bool showFrame(int index, QString* error);
    void tick();
    void finish(const QString& reason);
    void dropHiddenFrame();
    void emitEvent(FlashViewEvent event, const QString& reason = QString());
    void download(const QString& name, const QString& folder, const QString& url, std::function<void(bool)> done,
        float scale, quint64 generation);

    FlashAnimation m_animation;
    QImage m_frame;
    int m_frameIndex = -1;
    int m_loops = 0;
    int m_loopsDone = 0;
    int m_stopIndex = -1;
    float m_scale = 1.0f;
    float m_extraX = 1.0f;
    float m_extraY = 1.0f;
    bool m_mirror = false;
    quint64 m_generation = 0;
    QTimer m_timer;
};

} // namespace kestra

Q_DECLARE_METATYPE(kestra::FlashViewEvent)
Q_DECLARE_METATYPE(kestra::FlashViewEventData*)
