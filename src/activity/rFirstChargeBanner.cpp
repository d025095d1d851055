/*
 * Shows a gift-box picture with a caption and turns a press into a request to open the recharge
 * page. The recharge state lives in rActivityWebResultManager and is read anew by updateBanner()
 * and pageUrl(), so updateBanner() has to be called again after that state changes. m_countdown
 * links the rest: startCountdown() sets it, countdownStep() lowers it on every tick, and
 * mousePressEvent() lets a click through once it is no longer above zero.
 */
#include "activity/rFirstChargeBanner.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// The page table's entry of the first-recharge page.
constexpr int kFirstChargePageDefine = 46;

// The box of each recharge step.
QString bannerPicture(int step)
{
    return step == 2 ? QStringLiteral(":/Activity/Activity/charge_banner2.png")
                     : QStringLiteral(":/Activity/Activity/charge_banner1.png");
}

} // namespace

rFirstChargeBanner::rFirstChargeBanner(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rFirstChargeBanner"));
    setFixedSize(42, 42);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    label_bg = new QLabel(this);
    label_bg->setObjectName(QStringLiteral("label_bg"));
    label_bg->setPixmap(QPixmap(bannerPicture(1)));
    label_bg->setScaledContents(true);
    layout->addWidget(label_bg);
    label_text = new QLabel(label_bg);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setGeometry(3, 28, 37, 14);
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setLineWidth(0);
    label_text->setStyleSheet(
        QStringLiteral("background-color: rgb(254, 59, 145);\ncolor:white;\nborder-radius:6px;\nfont:10px 微软雅黑"));

    connect(&m_timer, &peltra::SecondTick::tick, this, &rFirstChargeBanner::countdownStep);
}

void rFirstChargeBanner::updateBanner()
{
    const EverChargeInfo& info = rActivityWebResultManager::getInstance()->getEverChargeInfo();
    if (!info.bEverCharge) {
        label_bg->setPixmap(QPixmap(bannerPicture(1)));
    } else if (!info.bEverCharge98) {
        label_bg->setPixmap(QPixmap(bannerPicture(2)));
    }
}

void rFirstChargeBanner::startCountdown()
{
    // One more than the first number shown, because countdownStep() runs at once and subtracts
    // before it writes: 11 becomes "10s" immediately, and the tenth tick after that brings 0 and
    // the "领取" caption.
    m_countdown = 11;
    m_timer.start();
    countdownStep();
}

void rFirstChargeBanner::countdownStep()
{
    --m_countdown;
    // Tests for above zero, not for equality, so a count that has gone below 0 still reads as
    // finished.
    label_text->setText(m_countdown > 0 ? QStringLiteral("%1s").arg(m_countdown) : QStringLiteral("领取"));
}

QUrl rFirstChargeBanner::pageUrl() const
{
    const EverChargeInfo& info = rActivityWebResultManager::getInstance()->getEverChargeInfo();
    QUrl url(rH5WebConfigMgr::getInstance()->getURLByDefine(kFirstChargePageDefine));
    // Starts from the query the configured address already has, so its own parameters survive
    // setQuery() below.
    QUrlQuery query(url);
    // The flags are inverted: each parameter says that a step is still open. A user with only the
    // first step made gets isOneYuan=false and is98Yuan=true.
    query.addQueryItem(
        QStringLiteral("isOneYuan"), info.bEverCharge ? QStringLiteral("false") : QStringLiteral("true"));
    query.addQueryItem(
        QStringLiteral("is98Yuan"), info.bEverCharge98 ? QStringLiteral("false") : QStringLiteral("true"));
    url.setQuery(query);
    return url;
}

void rFirstChargeBanner::mousePressEvent(QMouseEvent* event)
{
    // The press is the box's own: the strip around it does not see it.
    event->accept();
    if (m_countdown > 0) {
        return;
    }
    const QUrl url = pageUrl();
    qInfo().noquote() << "open first charge banner" << url.toString();
    emit RLiveMgr::getInstance()->sigOpenBrowser(url.toString(), true, false);
}
