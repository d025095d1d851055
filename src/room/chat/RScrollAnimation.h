#pragma once

#include "room/chat/ScrollBannerInfo.h"

#include <QTimer>
#include <QUrl>
#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class RMarqueeLabel;
namespace kestra {
class FlashView;
}

// The room's scrolling banner: shows one banner at a time from a first-in,
// first-out queue, each for as long as its text needs to scroll through once,
// and hides itself when the queue runs dry.
class RScrollAnimation : public QWidget
{
    Q_OBJECT

public:
    explicit RScrollAnimation(QWidget* parent = nullptr);
    ~RScrollAnimation() override;

    // Queues a banner; starts showing when the queue was empty.
    void addBanner(const ScrollBannerInfo& info);
    // Stops, empties the queue and hides the banner.
    void clearAll();

    int queueSize() const { return m_bannerQueue.size(); }
    // The banners waiting, the one on show first.
    const QVector<ScrollBannerInfo>& queuedBanners() const { return m_bannerQueue; }
    const QTimer& timer() const { return m_timer; }
    // Whether the first banner waits for its pictures to be asked for.
    bool isPrefetching() const { return m_prefetching; }

signals:
    // Aborts every image download started for the banner on show.
    void sigAbortRequest();

private slots:
    void sltStopAnimation();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void play();
    // Shows the first banner once its pictures were asked for.
    void showFirst();
    void resetView();
    void applyLayout(const ScrollBannerInfo& info);
    void downloadAvatar(QUrl url);
    void download(const QUrl& url, QLabel* target, bool asAvatar);

    kestra::FlashView* m_flash = nullptr;
    RMarqueeLabel* m_labelText = nullptr;
    QLabel* m_labelImage = nullptr;
    QLabel* m_labelLogo = nullptr;
    QFrame* m_frameStyle = nullptr;
    QLabel* m_labelHorn = nullptr;
    RMarqueeLabel* m_labelStyleText = nullptr;

    QTimer m_timer;
    QVector<ScrollBannerInfo> m_bannerQueue;
    bool m_prefetching = false;
    // Counts the resets, so a prefetch that settles after its banner was
    // replaced or cleared shows nothing.
    quint64 m_viewSerial = 0;
    int m_avatarWidth = 40;
    int m_avatarHeight = 40;
};
