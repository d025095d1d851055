/*
 * Builds a list of banner items from the banner manager's rows, with the first-charge widget at
 * index 0, and shows the item at m_currentIndex. The timer, the arrows and the switch buttons
 * change that index and then call showCurrentBanner, which checks the time windows again and steps
 * past items that may not be shown. A rebuild replaces items, labels, page views and switch
 * buttons together; updateBanners starts one, as do signals from the banner and activity managers.
 * Tip counts are kept apart from the items, by banner id, and so outlast a rebuild.
 */
#include "web/BannerWindow.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RBannerMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/requests/ActivityCmd.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QtPromise>

#include <algorithm>
#include <cmath>

// Read in the constructor only, so a change affects windows created afterwards.
int BannerWindow::s_rotationMs = 4000;

namespace {

const char kLeftArrowStyle[]
    = "QPushButton{background: rgba(0,0,0,0); image: url(:/Room/RoomInfo/ic_left_nor.png);}"
      "QPushButton:hover{background: rgba(0,0,0,0); image: url(:/Room/RoomInfo/ic_left_hover.png);}";
const char kRightArrowStyle[]
    = "QPushButton{background: rgba(0,0,0,0); image: url(:/Room/RoomInfo/ic_right_nor.png);}"
      "QPushButton:hover{background: rgba(0,0,0,0); image: url(:/Room/RoomInfo/ic_right_hover.png);}";

using peltra::config;

} // namespace

BannerWindow::BannerWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_timer.setInterval(s_rotationMs);
    connect(&m_timer, &QTimer::timeout, this, &BannerWindow::onImageChangeTimeout);
    // The window filters its own events, which is how eventFilter gets to see Enter and Leave.
    installEventFilter(this);
    setMouseTracking(true);

    m_leftArrow = new QPushButton(this);
    m_leftArrow->setObjectName(QStringLiteral("pushButton_left"));
    m_rightArrow = new QPushButton(this);
    m_rightArrow->setObjectName(QStringLiteral("pushButton_right"));
    for (QPushButton* arrow : { m_leftArrow, m_rightArrow }) {
        arrow->setFixedSize(15, 32);
        arrow->setCursor(Qt::PointingHandCursor);
        arrow->setVisible(!m_arrowsOnHoverOnly);
    }
    m_leftArrow->setStyleSheet(QLatin1String(kLeftArrowStyle));
    m_rightArrow->setStyleSheet(QLatin1String(kRightArrowStyle));
    connect(m_leftArrow, &QPushButton::clicked, this, &BannerWindow::onSwitchPreBanner);
    connect(m_rightArrow, &QPushButton::clicked, this, &BannerWindow::onSwitchNextBanner);

    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_switchLayout = new QHBoxLayout();
    m_mainLayout->addStretch();
    m_mainLayout->addWidget(m_leftArrow, 1);
    m_mainLayout->addLayout(m_switchLayout, 4);
    m_mainLayout->addWidget(m_rightArrow, 1);

    m_tipBadge = new QLabel(this);
    m_tipBadge->setObjectName(QStringLiteral("label_tip"));
    // Placed by hand and in no layout, so it can lie over the banner. The 7px radius makes the 14
    // by 14 label a circle.
    m_tipBadge->setGeometry(35, 0, 14, 14);
    m_tipBadge->setAlignment(Qt::AlignHCenter);
    m_tipBadge->setStyleSheet(
        QStringLiteral("background-color: #FF2040; border-radius:7px; color:white; font: 9px Microsoft YaHei;"));
    m_tipBadge->hide();

    connect(RBannerMgr::getInstance(), &RBannerMgr::sigDownloadImages, this, &BannerWindow::rebuildAndShow);
    connect(rActivityWebResultManager::getInstance(), &rActivityWebResultManager::sigEverChargeChange, this,
        &BannerWindow::rebuildAndShow);

    // This is a member, not a heap child. It is destroyed before the QWidget base deletes its
    // children and takes itself off the parent then, so it is not deleted twice.
    m_firstCharge.setParent(this);
    m_firstCharge.hide();
}

BannerWindow::~BannerWindow()
{
    // The banners' labels and views go before the switch buttons they sit next to.
    m_cleanup.clear();
    m_items.clear();
}

int BannerWindow::placeOfType(int type)
{
    switch (type) {
    case 1:
        return 2;
    case 2:
    case 3:
        return 1;
    default:
        return 3;
    }
}

QString BannerWindow::pageAddress(const QString& pageUrl)
{
    // The address may already have a query: "page?x=1" is continued with "&userId=", plain "page"
    // with "?userId=".
    const bool hasQuery = pageUrl.indexOf(QLatin1Char('?'), 1) >= 0;
    return pageUrl + (hasQuery ? QLatin1Char('&') : QLatin1Char('?'))
        + QStringLiteral("userId=%1&roomId=%2").arg(config("userId"), config("roomId"));
}

// Answers a changed banner table or charge state. It keeps the current index and asks for no tip
// counts, unlike updateBanners with refreshTips set.
void BannerWindow::rebuildAndShow()
{
    rebuildBanners(false);
    showCurrentBanner(false);
    update();
    m_timer.start();
}

void BannerWindow::updateBanners(int place, bool refreshTips)
{
    m_place = place;
    // With refreshTips set, the rebuild also goes back to the first-charge item and starts its
    // countdown; otherwise the current index is kept.
    rebuildBanners(refreshTips);
    showCurrentBanner(false);
    if (refreshTips) {
        requestBannerTips();
    }
    update();
    // Starting a running timer restarts its interval, so the banner just shown gets its full time.
    m_timer.start();
}

QSharedPointer<QPushButton> BannerWindow::makeSwitchButton(int index)
{
    QSharedPointer<QPushButton> button(new QPushButton(this));
    button->setCheckable(true);
    button->setFixedSize(4, 4);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/banner_1.png); border: none;}"
                                         "QPushButton:checked{border-image: url(:/banner_2.png);}"));
    // The index is captured by value, so a button fits its item only until the next rebuild. The
    // caller must append the item at exactly this index.
    connect(button.data(), &QPushButton::clicked, this, [this, index] { onImageSwitchButtonClicked(index); });
    m_switchLayout->addWidget(button.data());
    return button;
}

void BannerWindow::rebuildBanners(bool refreshFirst)
{
    // takeAt gives up the layout entry but leaves the widget alive. Taking the parent away leaves
    // the shared pointer in m_items as the button's owner. The stretch entries have no widget and
    // are just deleted.
    while (QLayoutItem* entry = m_switchLayout->takeAt(0)) {
        if (QWidget* widget = entry->widget()) {
            widget->setParent(nullptr);
        }
        delete entry;
    }
    // Deletes the labels and page views. m_items still holds raw pointers to them, so it must be
    // emptied before anything reads it.
    m_cleanup.clear();
    m_items.clear();

    m_switchLayout->addStretch();
    // Added before the table's rows, so this item is at index 0 after each rebuild.
    addFirstChargeBanner(refreshFirst);

    const int contentHeight = height() - m_indicatorSize.height();
    RBannerMgr* banners = RBannerMgr::getInstance();
    const QVector<RBannerInfo> rows = banners->getList();
    for (const RBannerInfo& row : rows) {
        if (placeOfType(row.type) != m_place || (row.platform != 1 && row.platform != 3)) {
            continue;
        }
        BannerItem item;
        item.id = row.id;
        item.startTime = row.startTime;
        item.endTime = row.endTime;
        item.isHalf = row.half != 0;
        item.isCefOpen = row.cefOpen;
        // The size before the append is the index this item is about to get.
        item.indicator = makeSwitchButton(m_items.size());
        // Types 1 and 2 become pictures and type 3 a page. Other types keep a null content, which
        // showCurrentBanner has to check for.
        if (row.type == 1 || row.type == 2) {
            auto* label = new QLabel(this);
            label->setAlignment(Qt::AlignCenter);
            const QPixmap picture(banners->getBannerImagePathById(row.id));
            // The height left can be zero or less while the window is still very small; the label
            // then stays empty. Otherwise the width follows from the picture's proportions.
            if (!picture.isNull() && contentHeight > 0) {
                label->setPixmap(picture.scaledToHeight(contentHeight, Qt::SmoothTransformation));
            }
            label->hide();
            m_cleanup.add(label);
            item.content = label;
        } else if (row.type == 3) {
            auto* view = new QWebEngineView(this);
            view->setEnabled(false); // clicks reach the strip
            view->page()->setBackgroundColor(Qt::transparent);
            // The style belongs to the loaded document, so it is set again after each load. With
            // the view as context, the connection ends when a rebuild deletes the view.
            connect(view, &QWebEngineView::loadFinished, view, [view](bool) {
                view->page()->runJavaScript(QStringLiteral("document.body.style.overflow='hidden';"));
            });
            view->hide();
            m_cleanup.add(view);
            item.content = view;
            item.isWeb = 1;
            // Only stored here; showCurrentBanner adds the user and room and loads the page.
            item.pageUrl = row.pageUrl;
        }
        // Other jump kinds keep clickable at 0, and a click on them brings up a notice instead of
        // a page.
        if (row.jumpKind == 1 || row.jumpKind == 5) {
            item.clickable = 1;
            item.link = row.link;
        }
        m_items.append(item);
    }

    updateDotCount();
    m_switchLayout->addStretch();
    m_switchLayout->setContentsMargins(4, 4, 4, 4);
}

void BannerWindow::addFirstChargeBanner(bool refreshFirst)
{
    const EverChargeInfo& charge = rActivityWebResultManager::getInstance()->getEverChargeInfo();
    BannerItem item;
    // Shown until both charge flags are set. The end time of -1 below exempts the item from the
    // time check, so this value holds until the next rebuild.
    item.visible = !(charge.bEverCharge && charge.bEverCharge98);
    m_firstCharge.updateBanner();
    item.indicator = makeSwitchButton(m_items.size());
    item.id = 0;
    item.startTime = 0;
    item.endTime = -1;
    // Points at the member, which must not go into m_cleanup: the next rebuild would delete it.
    item.content = &m_firstCharge;
    m_items.append(item);
    if (refreshFirst) {
        m_currentIndex = 0;
        m_firstCharge.startCountdown();
    }
}

void BannerWindow::showCurrentBanner(bool backward)
{
    if (m_items.isEmpty()) {
        return;
    }
    const qint64 now = RLiveMgr::getInstance()->getServerTimeMs();
    for (BannerItem& item : m_items) {
        if (item.endTime != -1) {
            // Both ends belong to the window: with 1000 to 2000 the banner may be shown at 2000
            // but not at 2001.
            item.visible = item.startTime <= now && now <= item.endTime;
        }
        if (item.content) {
            item.content->hide();
        }
        if (item.indicator) {
            item.indicator->hide();
            item.indicator->setChecked(false);
        }
        if (item.isWeb && item.content) {
            // All page banners are handled, not just the current one, so a page can load before
            // its turn. Comparing addresses avoids a reload on each rotation, while a changed user
            // or room does load the page anew.
            const QUrl address(pageAddress(item.pageUrl));
            auto* view = qobject_cast<QWebEngineView*>(item.content);
            if (view && view->url() != address) {
                view->load(address);
            }
        }
    }
    const int count = m_items.size();
    // A rebuild can leave fewer items than before. This call then selects nothing, and the modulo
    // in onImageChangeTimeout brings the index back into range.
    if (m_currentIndex >= count) {
        return;
    }
    // Looks at each item at most once, so a list with nothing to show ends the loop with the index
    // back where it began. With three items, index 0 and only item 2 visible, forward goes 0, 1, 2
    // and backward goes 0, 2.
    for (int attempt = 0; attempt < count; ++attempt) {
        BannerItem& item = m_items[m_currentIndex];
        if (item.visible) {
            if (item.indicator) {
                item.indicator->setChecked(true);
            }
            if (item.content) {
                // The arrows are 15 wide each, so a window 230 wide leaves 200 for the content,
                // placed at x = 15.
                const int contentWidth = width() - m_rightArrow->width() - m_leftArrow->width();
                const int contentHeight = height() - m_indicatorSize.height();
                item.content->resize(contentWidth, contentHeight);
                item.content->move((width() - item.content->width()) / 2, 0);
                item.content->show();
            }
            break;
        }
        if (backward) {
            m_currentIndex = m_currentIndex == 0 ? count - 1 : m_currentIndex - 1;
        } else {
            m_currentIndex = (m_currentIndex + 1) % count;
        }
    }
    if (count == 1 && m_items.first().indicator) {
        m_items.first().indicator->hide();
    }
    // The search above may have moved the index, so the badge is looked up last.
    refreshTipBadge();
}

void BannerWindow::onImageChangeTimeout()
{
    if (m_items.isEmpty()) {
        return;
    }
    m_currentIndex = (m_currentIndex + 1) % m_items.size();
    showCurrentBanner(false);
    update();
    updateDotCount();
}

void BannerWindow::onImageSwitchButtonClicked(int buttonId)
{
    // Stopping and restarting gives the chosen banner a whole interval before the rotation moves
    // on.
    m_timer.stop();
    m_currentIndex = buttonId;
    showCurrentBanner(false);
    update();
    m_timer.start();
}

void BannerWindow::onSwitchNextBanner()
{
    if (m_items.isEmpty()) {
        return;
    }
    m_timer.stop();
    m_currentIndex = (m_currentIndex + 1) % m_items.size();
    showCurrentBanner(false);
    update();
    m_timer.start();
}

void BannerWindow::onSwitchPreBanner()
{
    if (m_items.isEmpty()) {
        return;
    }
    m_timer.stop();
    // With four items, index 0 gives 4 - 1 = 3 and index 2 gives 2 - 1 = 1.
    m_currentIndex = (m_currentIndex == 0 ? m_items.size() : m_currentIndex) - 1;
    // Hidden items must be skipped backward here; a forward search would return to the banner
    // being left.
    showCurrentBanner(true);
    update();
    m_timer.start();
}

void BannerWindow::setArrowsHovered(bool hovered)
{
    m_leftArrow->setVisible(hovered);
    m_rightArrow->setVisible(hovered);
}

bool BannerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        setArrowsHovered(!m_arrowsOnHoverOnly || event->type() == QEvent::Enter);
        // Returning true ends the handling here, so Enter and Leave do not reach the window's own
        // event handlers.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BannerWindow::updateDotCount()
{
    m_dotCount = RBannerMgr::getInstance()->getList().size();
}

void BannerWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int left = static_cast<int>(std::floor(width() * 0.2));
    const int right = static_cast<int>(std::floor(width() * 0.8));
    const int y = height() - 3;
    const int n = m_dotCount;
    // Distance between the first and last dot centres, which are 10 apart. At width 300 the band
    // runs from 60 to 240; five dots span 40 and start at 60 + (180 - 40) / 2 = 130. Thirty dots
    // span 290, which is 110 too many, so they start at the left edge and are shifted by the
    // scroll value.
    const int span = 10 * n - 10;
    const int overflow = std::max(0, span - (right - left));
    const int firstX = overflow == 0 ? left + ((right - left) - span) / 2 : left - m_dotScroll;
    m_dotScroll = std::clamp(m_dotScroll, 0, overflow);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const int x = firstX + 10 * i;
        // A dot is dropped once its centre lies more than one radius outside the band.
        if (x < left - 3 || x > right + 3) {
            continue;
        }
        painter.setBrush(i == m_currentIndex ? QColor(255, 255, 255) : QColor(255, 255, 255, 128));
        painter.drawEllipse(QPoint(x, y), 3, 3);
    }
}

void BannerWindow::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta < 0) {
        const int limit = std::max(0, 15 * m_dotCount - static_cast<int>(std::floor(width() * 0.5)) - 15);
        m_dotScroll = std::min(m_dotScroll + 20, limit);
    } else if (delta > 0) {
        m_dotScroll = std::max(m_dotScroll - 20, 0);
    }
    update();
    // Accepted even without vertical movement, so the event is not passed on to the parent widget.
    event->accept();
}

void BannerWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->pos();
    // Only the area between the arrows and above the bottom 12 pixels counts as the banner.
    const bool inContent
        = p.x() > m_leftArrow->width() && p.x() < m_rightArrow->x() && p.y() < height() - m_indicatorSize.height();
    if (!inContent || m_currentIndex < 0 || m_currentIndex >= m_items.size() || !m_items.at(m_currentIndex).visible) {
        return;
    }
    // A copy, since the calls below may lead to a rebuild that replaces m_items; the delayed
    // report needs its own copy too.
    const BannerItem item = m_items.at(m_currentIndex);
    if (item.clickable == 0) {
        m_timer.stop();
        emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("该活动不支持电脑操作，请去APP参与活动"));
        m_timer.start();
    } else if (!item.link.isEmpty()) {
        stBrowserPageInfo info;
        info.url = item.link;
        info.isHalf = item.isHalf;
        info.isToastVisble = false;
        info.isCefOpen = item.isCefOpen != 0;
        rActivityWebResultManager::getInstance()->openBrowserPage(info);
    }
    // The first-charge item has id 0 and is not reported. The report runs from the event loop
    // after this handler returns, and is dropped if the window is destroyed first.
    if (item.id > 0) {
        QTimer::singleShot(0, this, [this, item] { trackBannerClick(item); });
    }
}

void BannerWindow::trackBannerClick(const BannerItem& item)
{
    RHttpComm::getInstance()
        ->addBannerTrack(QStringLiteral("143"), QString::number(item.id),
            QStringLiteral("win %1").arg(rrUtility::getWindowsVersion()))
        .then([](const QByteArray& reply) {
            qInfo().noquote() << QStringLiteral("视频房小banner上报成功。") + QString::fromUtf8(reply);
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << QStringLiteral("视频房小banner上报失败。 code: ") << error.getCode()
                              << QStringLiteral(" text: ") << error.getText();
        });
}

void BannerWindow::requestBannerTips()
{
    // The reply may come after the window is destroyed; the pointer is null by then and the
    // handler returns.
    QPointer<BannerWindow> self(this);
    ActivityCmd_getActivityBannerTip()
        .then([self](const RRServerResponse& response) {
            if (response.state != 1 || !self) {
                return;
            }
            // A successful reply replaces the whole map, so banners it does not list lose their
            // count, whereas updateBannerTip changes a single entry.
            self->m_tipCounts.clear();
            if (response.message) {
                for (const RProtoMsgPtr& row : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                    qint32 id = 0;
                    qint32 tipNum = 0;
                    row->getInt32(QStringLiteral("id"), id, 0);
                    row->getInt32(QStringLiteral("tipNum"), tipNum, 0);
                    self->m_tipCounts.insert(id, tipNum);
                }
            }
            self->refreshTipBadge();
        })
        .fail([] {
            // A failed request leaves the tip counts as they are.
        });
}

void BannerWindow::updateBannerTip(RProtoMsgPtr message)
{
    if (!message) {
        return;
    }
    qint32 id = 0;
    qint32 tipNum = 0;
    message->getInt32(QStringLiteral("id"), id, 0);
    message->getInt32(QStringLiteral("tipNum"), tipNum, 0);
    m_tipCounts.insert(id, tipNum);
    refreshTipBadge();
}

void BannerWindow::refreshTipBadge()
{
    m_tipBadge->clear();
    // An index out of range falls back to id 0, the key the first-charge item uses.
    const int id = m_currentIndex >= 0 && m_currentIndex < m_items.size() ? m_items.at(m_currentIndex).id : 0;
    const int count = m_tipCounts.value(id, 0);
    if (count > 0) {
        m_tipBadge->setText(QString::number(count));
        // Labels and views made by a rebuild are stacked above older siblings and would cover the
        // badge.
        m_tipBadge->raise();
        m_tipBadge->show();
    } else {
        m_tipBadge->hide();
    }
}
