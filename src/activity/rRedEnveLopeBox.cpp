/*
 * Shows how many envelope rains are left and the seconds to the next one. Two rSignalsMgr signals
 * deliver the record; their slots store the page path and then either close the box or pass the
 * numbers to updateRainInfo(), which starts the tick. From there sltUpdateTime() counts by itself,
 * dropping one rain at each zero until none is left or a new record corrects it. Presses arrive
 * through the event filter and become one of two signals: the one for the icon is handled here,
 * the one for the animation is left to listeners.
 */
#include "activity/rRedEnveLopeBox.h"

#include "activity/rActivityWebResultManager.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rSignalsMgr.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

constexpr int kRainSeconds = 60;

} // namespace

rRedEnveLopeBox::rRedEnveLopeBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("redEnvelopeBox"));
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("font-family: 微软雅黑;"));
    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("webEngineView"));
    m_flash->setGeometry(0, 0, 54, 58);
    m_flash->setCursor(Qt::PointingHandCursor);
    m_labelIcon = new QLabel(this);
    m_labelIcon->setObjectName(QStringLiteral("label_Icon"));
    m_labelIcon->setGeometry(5, 5, 42, 42);
    m_labelNum = new QLabel(QStringLiteral("0"), this);
    m_labelNum->setObjectName(QStringLiteral("label_redEnvelopeNum"));
    m_labelNum->setGeometry(37, 0, 16, 16);
    m_labelNum->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);\nfont-size:9px;\n"
                                             "background-color: rgba(255,52,52,100%);\nborder-radius: 7px;"));
    m_labelNum->setAlignment(Qt::AlignCenter);
    m_labelTimer = new QLabel(this);
    m_labelTimer->setObjectName(QStringLiteral("label_timerNum"));
    m_labelTimer->setGeometry(11, 41, 30, 16);
    m_labelTimer->setStyleSheet(QStringLiteral("font-size:10px;\ncolor:rgb(255,255,255);\n"
                                               "background:rgba(0,0,0,150);\nborder-radius:8px;\nopacity:0.7;"));
    m_labelTimer->setAlignment(Qt::AlignCenter);
    // The two children receive the presses themselves, so the box has to watch them to see a
    // press.
    m_flash->installEventFilter(this);
    m_labelIcon->installEventFilter(this);
    setFixedSize(60, 60);
    resetBox();
    m_flash->hide();
    hide();
    connect(&m_timer, &peltra::SecondTick::tick, this, &rRedEnveLopeBox::sltUpdateTime);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestHongBaoRainInfoUpdate, this,
        &rRedEnveLopeBox::sltRequestHongBaoRainInfoUpdate);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestActivityRainInfoUpdate, this,
        &rRedEnveLopeBox::sltActivityRainInfoUpdate);
    connect(this, &rRedEnveLopeBox::sigIconMouseClicked, this, &rRedEnveLopeBox::sltIconMouseClicked);
}

rRedEnveLopeBox::~rRedEnveLopeBox() = default;

void rRedEnveLopeBox::closeBox()
{
    resetBox();
    m_flash->hide();
    hide();
}

// Stops the tick and clears the counts, but leaves visibility to the callers and keeps the page
// path and the icon.
void rRedEnveLopeBox::resetBox()
{
    m_timer.stop();
    m_redEnvelopeNum = 0;
    m_timerNum = 0;
    m_labelTimer->setText(QStringLiteral("%1S").arg(0));
    m_labelNum->clear();
}

void rRedEnveLopeBox::setRedEnvelopeNum(int num)
{
    // A single rain needs no number, so the badge appears from 2 upwards.
    if (num < 2) {
        m_labelNum->hide();
        return;
    }
    m_labelNum->setText(QString::number(num));
    m_labelNum->show();
}

void rRedEnveLopeBox::setTimerNum(int seconds)
{
    m_timerNum = seconds;
    m_labelTimer->setText(QStringLiteral("%1S").arg(seconds));
}

void rRedEnveLopeBox::updateRainInfo(int num, int leftMs)
{
    // Whole seconds, rounded down: 59999 ms shows as 59S.
    setTimerNum(leftMs / 1000);
    m_redEnvelopeNum = num;
    setRedEnvelopeNum(num);
    // A record that arrives during the count replaces the numbers without restarting the tick.
    if (!m_timer.isActive()) {
        m_timer.start();
    }
    if (!isVisible()) {
        m_flash->show();
        show();
    }
}

void rRedEnveLopeBox::sltRequestHongBaoRainInfoUpdate(ActivityInfo info)
{
    m_h5Url = info.currentRainH5Url;
    if (info.num < 1) {
        closeBox();
        return;
    }
    updateRainInfo(info.num, static_cast<int>(info.leftTime));
    m_flash->playFlash(QStringLiteral("bxll_fjjb"), 0.3f, 0);
}

void rRedEnveLopeBox::sltActivityRainInfoUpdate(ActivityInfo info)
{
    m_h5Url = info.currentRainH5Url;
    if (info.num < 1) {
        closeBox();
        return;
    }
    updateRainInfo(info.num, static_cast<int>(info.leftTime));
    // Without an icon name the label keeps the picture it has, if any.
    if (info.pcRainIcon.isEmpty()) {
        return;
    }
    QString url = QStringLiteral("pc/activityRainSkin/") + info.pcRainIcon;
    if (!url.startsWith(QLatin1String("http"))) {
        url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + url;
    }
    // The picture arrives later, when the box may already have been destroyed; the guarded pointer
    // lets the callback notice that.
    QPointer<rRedEnveLopeBox> self(this);
    rUserImageInfoManager::getInstance()->requestTempImage(url).then([self](const QString& path) {
        if (!self) {
            return;
        }
        const QPixmap icon(path);
        // A path that yields no picture leaves the earlier icon in place.
        if (!icon.isNull()) {
            // Fitted into the 42 by 42 label without distortion: an 84 by 42 picture becomes 42 by
            // 21.
            self->m_labelIcon->setPixmap(
                icon.scaled(self->m_labelIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    });
}

void rRedEnveLopeBox::sltUpdateTime()
{
    // Limits the count to one round before the second is taken off: a record with 90 s first shows
    // 90S, and the next tick shows 59S.
    m_timerNum = qMin(m_timerNum, kRainSeconds);
    if (m_timerNum > 0) {
        --m_timerNum;
    }
    m_labelTimer->setText(QStringLiteral("%1S").arg(m_timerNum));
    if (m_timerNum == 0) {
        // Prepares the next round while the caption still reads 0S; the following tick shows 59S.
        // With two rains and 1 s left, this tick leaves one rain and hides the badge, and 60 ticks
        // later the box resets and hides.
        m_timerNum = kRainSeconds;
        --m_redEnvelopeNum;
        if (m_redEnvelopeNum <= 0) {
            // Also returns m_timerNum, just set to a full round, to 0 and stops the tick.
            resetBox();
            hide();
        } else {
            setRedEnvelopeNum(m_redEnvelopeNum);
        }
    }
}

void rRedEnveLopeBox::sltIconMouseClicked()
{
    if (m_h5Url.isEmpty()) {
        return;
    }
    const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + m_h5Url;
    stBrowserPageInfo page;
    page.url = url;
    page.isHalf = true;
    page.isToastVisble = true;
    rActivityWebResultManager::getInstance()->openBrowserPage(page);
}

bool rRedEnveLopeBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_flash) {
            emit sigMouseClicked();
            return true;
        }
        if (watched == m_labelIcon) {
            // The icon's place lies over the middle of the animation: until
            // an activity rain has put its icon there, a press on it is a
            // press on the animation.
            const QPixmap* icon = m_labelIcon->pixmap();
            // Both tests are needed: the pointer is null while the label has no picture, and a
            // pixmap that is set can still be empty.
            if (icon && !icon->isNull()) {
                emit sigIconMouseClicked();
            } else {
                emit sigMouseClicked();
            }
            // Ends the press here, so the child that was pressed does not handle it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
