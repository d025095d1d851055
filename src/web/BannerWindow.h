// The live room's strip of activity banners: the first-recharge box first,
// then the picture and page banners of the banner table for the strip's
// place, shown one at a time and rotated every four seconds. Banners outside
// their time window are skipped. A click opens the banner's page through the
// activity hub and reports the click; a red badge shows the server's tip
// count of the banner on screen.
#pragma once

#include "activity/rFirstChargeBanner.h"
#include "rnetwork/RProtoBufMessage.h"

#include <QMap>
#include <QObjectCleanupHandler>
#include <QSharedPointer>
#include <QSize>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// One banner of the strip, in display order.
struct BannerItem
{
    int id = 0; // 0 for the first-recharge banner
    qint64 startTime = 0; // server time, ms
    qint64 endTime = 0; // -1: no window
    int isWeb = 0;
    QString pageUrl;
    int clickable = 0; // 1: a click opens link
    QString link;
    QWidget* content = nullptr; // may be null
    QSharedPointer<QPushButton> indicator; // the banner's switch button
    bool visible = false; // may be shown now
    bool isHalf = false;
    int isCefOpen = 0;
};

class BannerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BannerWindow(QWidget* parent = nullptr);
    ~BannerWindow() override;

    // Rebuilds the strip for a place, shows the current banner, asks for the
    // tip counts when refreshTips is set and starts the rotation.
    void updateBanners(int place, bool refreshTips);
    // A tip-count broadcast ("id", "tipNum").
    void updateBannerTip(RProtoMsgPtr message);

    // The place of a banner-table type: 1 → 2, 2 and 3 → 1, others → 3.
    static int placeOfType(int type);

    const QVector<BannerItem>& items() const { return m_items; }
    int currentIndex() const { return m_currentIndex; }
    int dotCount() const { return m_dotCount; }
    int dotScroll() const { return m_dotScroll; }
    bool isRotating() const { return m_timer.isActive(); }
    // The address a page banner loads: its page with the user and room.
    static QString pageAddress(const QString& pageUrl);

    static int s_rotationMs; // 4000; shortened by tests

public slots:
    void onImageChangeTimeout();
    void onImageSwitchButtonClicked(int buttonId);
    void onSwitchNextBanner();
    void onSwitchPreBanner();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuildBanners(bool refreshFirst);
    void addFirstChargeBanner(bool refreshFirst);
    QSharedPointer<QPushButton> makeSwitchButton(int index);
    void showCurrentBanner(bool backward);
    void requestBannerTips();
    void refreshTipBadge();
    void updateDotCount();
    void setArrowsHovered(bool hovered);
    void trackBannerClick(const BannerItem& item);
    void rebuildAndShow();

    int m_dotCount = 0;
    QTimer m_timer;
    int m_currentIndex = 0;
    QSize m_indicatorSize { 6, 12 };
    QVector<BannerItem> m_items;
    int m_place = 0;
    QHBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_switchLayout = nullptr;
    rFirstChargeBanner m_firstCharge;
    QObjectCleanupHandler m_cleanup;
    QMap<int, int> m_tipCounts;
    QLabel* m_tipBadge = nullptr;
    QPushButton* m_leftArrow = nullptr;
    QPushButton* m_rightArrow = nullptr;
    bool m_arrowsOnHoverOnly = true;
    int m_dotScroll = 0;
};
