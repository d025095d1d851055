/*
 * Shows a small box with a count and a countdown, and turns clicks on it into an open request.
 * Room updates fill in the state and start the ticking; when the countdown ends, the box is
 * emptied and the manager is asked for the next one. A click waits briefly so that repeated
 * presses make one request, whose answer arrives as a signal and brings up one of two result
 * windows. The box id marks whether a box is currently held, and an empty id lets the next update
 * set the open state.
 */
#include "activity/RocketBoxWidget.h"
#include "widgets/WindowPolicy.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/WidgetFlash.h"

#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>

namespace {

// Slightly longer than a second, so a full countdown of 60 steps takes 61.2 seconds.
constexpr int kTickMs = 1020;
// The highest number of seconds displayed, and the number of steps a longer or shorter wait is
// spread over after a resync.
constexpr unsigned kShownMax = 60;

} // namespace

RocketBoxWidget::RocketBoxWidget(QWidget* parent)
    : QWidget(parent)
{
    m_successWidget.close();
    m_failedWidget.close();
    setObjectName(QStringLiteral("RocketBox"));
    setWindowTitle(QStringLiteral("穿云箭"));
    setStyleSheet(QStringLiteral("\n\tfont-family: 微软雅黑;"));
    setFixedSize(50, 50);
    peltra::shapeToWhatItDraws(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);

    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("webEngineView"));
    m_flash->setGeometry(-3, -5, 50, 50);
    m_labelImage = new QLabel(this);
    m_labelImage->setObjectName(QStringLiteral("labelImage"));
    m_labelImage->setGeometry(0, 0, 42, 42);
    m_labelImage->setPixmap(QPixmap(QStringLiteral(":/Activity/Annual/ic_baoxiang_ydk.png")));
    m_labelImage->setScaledContents(true);
    m_labelNum = new QLabel(QStringLiteral("0"), this);
    m_labelNum->setObjectName(QStringLiteral("labelNum"));
    m_labelNum->setGeometry(32, 0, 16, 16);
    m_labelNum->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);\nfont-weight:400;\nfont-size:9px;\n"
                                             "background-color: rgba(255,52,52,100%);\nborder-radius: 7px;"));
    m_labelNum->setAlignment(Qt::AlignCenter);
    m_labelTime = new QLabel(this);
    m_labelTime->setObjectName(QStringLiteral("labelTime"));
    m_labelTime->setGeometry(6, 30, 30, 16);
    m_labelTime->setStyleSheet(QStringLiteral("\nfont-weight:400;\nfont-size:10px;\ncolor:rgb(255,255,255);\n"
                                              "background:rgba(0,0,0,150);\nborder-radius:8px;\nopacity:0.7;"));
    m_labelTime->setAlignment(Qt::AlignCenter);

    connect(&m_successWidget, &RocketBoxSuccessWidget::sigMoveToPackage, this, &RocketBoxWidget::sigMoveToPackage);
    m_updateTimer.setInterval(kTickMs);
    m_requestTimer.setInterval(kClickGatherMs);
    // Single shot: one burst of clicks leads to one call of sltRequest.
    m_requestTimer.setSingleShot(true);
    connect(&m_updateTimer, &QTimer::timeout, this, &RocketBoxWidget::sltUpdateTime);
    connect(&m_requestTimer, &QTimer::timeout, this, &RocketBoxWidget::sltRequest);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigRocketBoxInfoUpdate, this, &RocketBoxWidget::sltUpdateInfo);
    connect(mgr, &RLiveMgr::sigOpenRocketBox, this, &RocketBoxWidget::sltOpenBox);
    // Comes last because it touches the labels, the animation and both timers, which must exist by
    // then.
    resetBox();
}

RocketBoxWidget::~RocketBoxWidget()
{
    // The animation and labels are child widgets, which QWidget's destructor deletes after this
    // body, so they can still be used here.
    resetBox();
    m_successWidget.close();
    m_failedWidget.close();
}

void RocketBoxWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Starting a running timer restarts it, so the request goes out kClickGatherMs after the
        // last press of a burst.
        m_requestTimer.start();
    }
    event->accept();
}

void RocketBoxWidget::sltRequest()
{
    // An opened box only gets the notice; neither the cloak question nor a request follows.
    if (m_isOpen) {
        qInfo() << "已经打开宝箱" << m_boxId;
        MyMessageBox::showMessage(this, QString(), QStringLiteral("你已打开过咯"), false, QString());
        return;
    }
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (users->isMyCloakOn()) {
        rCloakPopup prompt(nullptr);
        const int answer = prompt.execWithText(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，领取宝箱将自动关闭勇士斗篷，是否继续领取宝箱？"),
            QStringLiteral("领取宝箱"), QString());
        // Cancelling keeps the cloak and leaves the box unopened, so a later click asks again.
        if (answer == QMessageBox::Cancel) {
            return;
        }
        users->updateWarriorCloak(false);
    }
    qInfo() << "请求打开宝箱" << m_boxId;
    RLiveMgr::getInstance()->shareAnnualCeremonyRocketBox(m_boxId);
}

void RocketBoxWidget::sltOpenBox(bool success, RocketBoxOpenInfo info)
{
    // Set for a failed attempt too, so further clicks on this box are answered by the notice in
    // sltRequest.
    m_isOpen = true;
    m_flash->hide();
    m_labelImage->show();
    if (success) {
        // Hiding the other card first keeps an earlier result from staying beside the new one.
        m_failedWidget.hide();
        m_successWidget.setInfo(info);
        m_successWidget.raise();
        m_successWidget.show();
    } else {
        m_successWidget.hide();
        m_failedWidget.raise();
        m_failedWidget.show();
    }
}

void RocketBoxWidget::sltUpdateInfo(ActivityInfo info)
{
    qInfo() << "显示宝箱信息" << info.overTime << info.num << info.isOpen << info.boxId;
    // Only the first update of a held box sets the open state and the id. Later ones refresh just
    // the count and time, so they do not undo what sltOpenBox set, until resetBox clears the id.
    if (m_boxId.isEmpty()) {
        setOpen(info.isOpen);
        m_boxId = info.boxId;
    }
    setBoxNum(info.num);
    setLeftTime(info.overTime);
}

void RocketBoxWidget::setOpen(bool open)
{
    // The animation stands for a closed box and the still picture for an opened one; exactly one
    // of them is made visible.
    m_isOpen = open;
    if (!open) {
        m_flash->playFlash(QStringLiteral("dwbaoxiang2"), 0.3f, 0);
    }
    m_flash->setVisible(!open);
    m_labelImage->setVisible(open);
}

void RocketBoxWidget::setBoxNum(int num)
{
    m_boxNum = num;
    // As unsigned, a negative count becomes very large and shows as "99+". A count of 1 shows the
    // box without a badge, and 100 also reads "99+".
    const unsigned count = static_cast<unsigned>(num);
    m_labelNum->setVisible(count > 1);
    m_labelNum->setText(count > 99 ? QStringLiteral("99+") : QString::number(num));
    if (num == 0) {
        m_updateTimer.stop();
        hide();
    } else {
        // Also restarts a running timer, so each update begins a full tick anew.
        m_updateTimer.start();
        show();
    }
}

void RocketBoxWidget::setLeftTime(int seconds)
{
    const unsigned t = static_cast<unsigned>(seconds);
    // After a countdown has run out, the next wait is spread over the displayed steps instead of
    // being cut to 60. With 90 seconds and 60 steps the tick is 90000 / 60 + 20 = 1520 ms; with 60
    // seconds it equals kTickMs.
    if (m_resync && t > 30) {
        // resetBox leaves 0 here, which would otherwise be the divisor below.
        if (m_leftTime == 0) {
            m_leftTime = static_cast<int>(kShownMax);
        }
        m_updateTimer.setInterval(static_cast<int>(t * 1000 / static_cast<unsigned>(m_leftTime) + 20));
        m_resync = false;
    } else if (t > kShownMax) {
        m_leftTime = static_cast<int>(kShownMax);
    } else {
        m_leftTime = seconds;
        // The label is left alone; if the tick timer is running, its next tick finds 0 and resets
        // the box.
        if (t == 0) {
            return;
        }
    }
    m_labelTime->setText(QStringLiteral("%1S").arg(m_leftTime));
}

void RocketBoxWidget::sltUpdateTime()
{
    if (static_cast<unsigned>(m_leftTime) > kShownMax) {
        m_leftTime = static_cast<int>(kShownMax) - 1;
    } else if (m_leftTime != 0) {
        --m_leftTime;
    }
    // Written before the test for 0, because resetBox clears the label again.
    m_labelTime->setText(QStringLiteral("%1S").arg(m_leftTime));
    if (m_leftTime == 0) {
        resetBox();
        // Has to follow resetBox, which clears this flag. The request comes last, so its answer
        // meets an empty box and takes the new id and open state.
        m_resync = true;
        RLiveMgr::getInstance()->getRoomACRocketBoxInfo();
    }
}

void RocketBoxWidget::resetBox()
{
    // Undoes a tick length stretched or shortened by setLeftTime, so the next box starts from the
    // normal pace.
    m_updateTimer.setInterval(kTickMs);
    m_updateTimer.stop();
    m_requestTimer.stop();
    m_labelTime->clear();
    m_leftTime = 0;
    setBoxNum(0);
    m_isOpen = false;
    // The hidden box plays nothing; the next state with a closed box starts the animation.
    m_flash->stopFlash();
    // Prepares the closed look inside the hidden widget; setOpen chooses again once an update
    // arrives.
    m_flash->show();
    m_labelImage->hide();
    hide();
    m_boxId.clear();
    m_resync = false;
}
