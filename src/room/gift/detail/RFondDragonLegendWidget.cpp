/*
 * Shows how far the user's recharging has come towards unlocking a gift, or how to extend it once
 * unlocked, with a countdown. openLuckyBag only sends a request; the strip is filled and shown by
 * applyReply when a good reply arrives. applyReply keeps the reply in m_info, which the countdown
 * caption and the detail button read later. Its status picks the wording, the layout and the
 * duration to count down. When the window loses activation the countdown stops, and only another
 * reply starts it again.
 */
#include "room/gift/detail/RFondDragonLegendWidget.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "service/requests/BagCmd.h"
#include "widgets/PlacedLabel.h"
#include "widgets/RImageLabelNormal.h"
#include "widgets/rCountdownTime.h"
#include "widgets/rSignalsMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

const QString kLegendFont = QStringLiteral("font-family:\"Microsoft YaHei Ui\";");

} // namespace

RFondDragonLegendWidget::RFondDragonLegendWidget(QWidget* parent)
    : rLuckyBagBase(parent)
{
    setObjectName(QStringLiteral("RFondDragonLegendWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(359, 56);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    bg->setStyleSheet(QStringLiteral("#widget_bg{image: url(:/Activity/Activity/lwmb_bg.png);}"));
    layout->addWidget(bg);

    const QString white9 = QStringLiteral("color:#FFFFFF;font-size:9px;");
    // The texts given to the labels here are samples; applyReply replaces them before it shows the
    // strip.
    m_desc = peltra::placedLabel(bg, "label_desc", QRect(92, 8, 158, 11), QStringLiteral("充值解锁：累计充值15000元"),
        white9 + QStringLiteral("font-weight:600;") + kLegendFont);
    m_desc->setWordWrap(true);
    m_progress
        = peltra::placedLabel(bg, "label_progress", QRect(90, 36, 158, 12), QStringLiteral("20%"), progressStyle(0.5));
    m_progress->setAlignment(Qt::AlignCenter);
    m_icon = new RImageLabelNormal(bg);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(21, 7, 38, 38);
    m_icon->setFixedSize(38, 38);
    // Wider than the form's 92 px: the caption with a day count must fit.
    m_countdownLabel = peltra::placedLabel(bg, "label_countdown", QRect(252, 37, 106, 12),
        QStringLiteral("解锁效期:17天12:25:56"), white9 + QStringLiteral("font-weight:400;") + kLegendFont);
    m_desc2 = peltra::placedLabel(bg, "label_desc_2", QRect(90, 20, 158, 11),
        QStringLiteral("已充值10000元，差5000元可解锁"), white9 + QStringLiteral("font-weight:400;") + kLegendFont);
    m_desc2->setWordWrap(true);
    // A transparent button over the whole 359 x 56 strip, so a click anywhere on it opens the
    // detail page.
    m_detail = new QPushButton(bg);
    m_detail->setObjectName(QStringLiteral("pushButton_detail"));
    m_detail->setGeometry(0, 0, 359, 56);
    m_detail->setStyleSheet(QStringLiteral("border:0;background:transparent;"));
    // Must be made after m_detail: later siblings lie on top, and in the other order the full-size
    // detail button would take the clicks meant for this one.
    m_charge = new QPushButton(bg);
    m_charge->setObjectName(QStringLiteral("pushButton_charge"));
    m_charge->setGeometry(270, 12, 65, 21);
    m_charge->setStyleSheet(QStringLiteral("border-image:url(:/Activity/Activity/charge_rightNow.png);"));

    setWindowFlags(Qt::Dialog | Qt::SubWindow | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(this);
    connect(m_charge, &QPushButton::clicked, this, &RFondDragonLegendWidget::sltChargeBtnClicked);
    connect(m_detail, &QPushButton::clicked, this, &RFondDragonLegendWidget::sltDetailBtnClicked);
    m_countdown = new rCountdownTime(this);
    connect(m_countdown, &rCountdownTime::sigLeftTimeSec, this, &RFondDragonLegendWidget::sltCountdownLeft);
    connect(m_countdown, &rCountdownTime::sigFinished, this, &RFondDragonLegendWidget::sltCountdownFinished);
    connect(this, &rLuckyBagBase::sigWindowDeactive, this, &RFondDragonLegendWidget::sltWindowDeactive);
}

RFondDragonLegendWidget::~RFondDragonLegendWidget() = default;

// Matches these three ids exactly, letter case included.
bool RFondDragonLegendWidget::hasGift(const QString& giftId)
{
    return giftId == QLatin1String("A285G01") || giftId == QLatin1String("A285G02")
        || giftId == QLatin1String("A285G03");
}

void RFondDragonLegendWidget::reset()
{ }

void RFondDragonLegendWidget::openLuckyBag(const QString& giftId)
{
    // Clears the previous gift's data at once, so its status and page address are not used while
    // the new request is under way.
    m_info = stFondDragonInfo();
    const QPointer<RFondDragonLegendWidget> self(this);
    BagCmd_getHuntGiftInfo(giftId).then([self](const RRServerResponse& response) {
        // The strip may be gone when the reply comes, hence the guarded pointer. A state other
        // than 1 or a missing message is dropped, and this call then does not show the strip.
        if (!self || response.state != 1 || !response.message) {
            return;
        }
        const RProtoMsgPtr& m = response.message;
        stFondDragonInfo info;
        m->getString(QStringLiteral("giftId"), info.giftId, QString());
        m->getString(QStringLiteral("giftName"), info.giftName, QString());
        m->getInt32(QStringLiteral("currentNum"), info.currentNum, 0);
        m->getInt32(QStringLiteral("diffNum"), info.diffNum, 0);
        m->getInt32(QStringLiteral("completeNum"), info.completeNum, 0);
        m->getInt64(QStringLiteral("unlockDuration"), info.unlockDuration, 0);
        m->getInt32(QStringLiteral("renewalAmount"), info.renewalAmount, 0);
        m->getInt32(QStringLiteral("extendDays"), info.extendDays, 0);
        m->getInt32(QStringLiteral("useDuration"), info.useDuration, 0);
        m->getString(QStringLiteral("bgImg"), info.bgImg, QString());
        m->getInt32(QStringLiteral("status"), info.status, 0);
        m->getString(QStringLiteral("h5Url"), info.h5Url, QString());
        self->applyReply(info);
    });
}

// Draws the bar as a gradient with a nearly hard edge: the fill colour ends at ratio and the dark
// colour starts 0.001 later. For 10000 of 15000 the stops are 0.666667 and 0.667667.
QString RFondDragonLegendWidget::progressStyle(double ratio)
{
    // Nothing to reach (or no sensible share): an empty bar, never a
    // non-finite stop the style parser would reject.
    if (!std::isfinite(ratio) || ratio < 0) {
        ratio = 0;
    }
    return QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FF8D01, "
                          "stop:%1 #FFDA58, stop:%2 #2E3B44, stop:1 #2E3B44);border-radius:6px;border:1px solid "
                          "rgba(255,255,255,1);font-size: 9px;font-weight: 600;color: #FFFFFF;font-family:"
                          "\"Microsoft YaHei Ui\";")
        .arg(ratio, 0, 'g', 6)
        .arg(ratio + 0.001, 0, 'g', 6);
}

void RFondDragonLegendWidget::applyReply(const stFondDragonInfo& info)
{
    // Stored first because sltCountdownLeft, called further down, picks its caption from
    // m_info.status.
    m_info = info;
    // Without an image address the icon keeps the picture it had.
    if (!info.bgImg.isEmpty()) {
        m_icon->loadImage(info.bgImg, info.giftId, Qt::IgnoreAspectRatio);
    }
    // Status 2 is the unlocked gift: the text tells how to extend it. There is no bar, so the two
    // lines move down to 13 and 30 to fill its space.
    if (info.status == 2) {
        m_desc->move(m_desc->x(), 13);
        m_desc->setText(
            QStringLiteral("续期条件：单笔充值%1元（续%2天）").arg(info.renewalAmount).arg(info.extendDays));
        m_desc2->move(m_desc2->x(), 30);
        m_desc2->setText(QStringLiteral("寻龙礼物使用效期，累计不超过30天"));
        m_progress->hide();
    } else {
        // The widget is reused between gifts, so the positions have to be put back after a reply
        // with status 2 may have moved them.
        m_desc->move(m_desc->x(), 8);
        m_desc->setText(QStringLiteral("充值解锁：累计充值%1元").arg(info.completeNum));
        m_desc2->move(m_desc2->x(), 20);
        m_desc2->setText(QStringLiteral("已充值%1元，差%2元可解锁").arg(info.currentNum).arg(info.diffNum));
        // The cast comes before the division, as two integers would give 0 for every unfinished
        // share. A target of 0 counts as no progress instead of being divided by.
        const double ratio = info.completeNum > 0 ? double(info.currentNum) / info.completeNum : 0.0;
        m_progress->setStyleSheet(progressStyle(ratio));
        // The percentage is cut off, not rounded: 10000 of 15000 shows 66%.
        m_progress->setText(QStringLiteral("%1%").arg(qint64(std::max(0.0, ratio) * 100)));
        m_progress->show();
    }
    // Status 0 has no running period, so a countdown left from an earlier reply is stopped as well
    // as hidden.
    if (info.status == 0) {
        m_countdownLabel->hide();
        m_countdown->stop();
    } else {
        m_countdownLabel->show();
        // Status 1 counts down the time left to unlock; the other non-zero values count down the
        // time of use. Both are in seconds, while the timer is started in milliseconds.
        const qint64 seconds = info.status == 1 ? info.unlockDuration : qint64(info.useDuration);
        m_countdown->start(seconds * 1000);
        // Fills the caption at once, without waiting for the timer's first signal. The value is
        // clamped because the slot takes an int: a negative duration shows as zero and a huge one
        // does not overflow.
        sltCountdownLeft(int(qBound<qint64>(0, seconds, std::numeric_limits<int>::max())));
    }
    // Tells listeners whether the gift is locked, which is true for each status but 2. The id
    // comes from the reply, not from the openLuckyBag argument.
    emit rSignalsMgr::getInstance()->sigFondDragonLockStatus(info.giftId, info.status != 2);
    show();
}

// Splits seconds into days and a clock time, each padded to two digits. For 1513556: 17 days
// (1468800) leave 44756, which is 12 hours; past the 420 full hours remain 1556 seconds, which is
// 25 minutes and 56 seconds, giving "17天12:25:56".
QString RFondDragonLegendWidget::formatLeftTime(qint64 s)
{
    const qint64 days = s / 86400;
    const qint64 hours = (s - days * 86400) / 3600;
    const qint64 minutes = (s - (s / 3600) * 3600) / 60;
    const qint64 seconds = (s - (s / 3600) * 3600) % 60;
    const QLatin1Char zero('0');
    return QStringLiteral("%1天%2:%3:%4")
        .arg(days, 2, 10, zero)
        .arg(hours, 2, 10, zero)
        .arg(minutes, 2, 10, zero)
        .arg(seconds, 2, 10, zero);
}

void RFondDragonLegendWidget::sltCountdownLeft(int sec)
{
    // Status 2 words the time as the period of use, other values as the period for unlocking.
    const QString caption = m_info.status == 2 ? QStringLiteral("使用效期:%1") : QStringLiteral("解锁效期:%1");
    m_countdownLabel->setText(caption.arg(formatLeftTime(sec)));
}

void RFondDragonLegendWidget::sltCountdownFinished()
{ }

void RFondDragonLegendWidget::sltWindowDeactive()
{
    m_countdown->stop();
}

void RFondDragonLegendWidget::sltChargeBtnClicked()
{
    rPayment::getInstance().showPayment(2);
}

void RFondDragonLegendWidget::sltDetailBtnClicked()
{
    QString url = m_info.h5Url;
    // A relative h5Url gets the configured web server in front; one that begins with "http" is
    // opened as the reply gave it.
    if (!url.startsWith(QLatin1String("http"))) {
        url.prepend(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    }
    emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
}
