/*
 * Shows queued room-entry records one at a time as a car animation with texts around it.
 * addUserInfo appends a record and may start the show; toSetValue takes the head, sets the type
 * flags, places the banner, fills the texts and starts either the normal flash or a custom car. A
 * show ends through sltStopMove or, for some cars, when the animation finishes; endCurrentShow
 * then drops the head and calls toSetValue for the next. The head stays in the queue while it is
 * on show, and the widget registers itself with entrybanners so that the noble entry banner can
 * look at that queue.
 */
#include "room/effects/RDynamicCarWidget.h"

#include "rglobal/RNobilityListMgr.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "room/effects/rEnterCarCustom.h"
#include "room/gift/rFlashManager.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rSignalsMgr.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QMutexLocker>
#include <QPointer>

namespace {

using entrybanners::kMaxLevel;
using entrybanners::kMoveMs;
using entrybanners::kRetryMs;
using entrybanners::kShowMs;
// Matches the width given to label_name in the constructor; showNamePlate cuts the nickname to it.
constexpr int kNameWidth = 48;

// The name plate's look by wealth level.
const entrybanners::LevelSkin kPlateSkins[] = {
    { 10, "background-color: rgba(0, 0, 0, 0.5); border-radius: 16px;", "" },
    { 20, "image: url(:/zuojia_bg_11_20.png);", "" },
    { 30, "image: url(:/zuojia_bg_21_30.png);", "" },
    { 40, "image: url(:/zuojia_bg_31_40.png);", "" },
    { 55, "", "cfzjhffw44" },
    { 70, "", "cfhfzjc33" },
    { 110, "", "cfzjhfgw2" },
    { 120, "", "cfzjhf11" },
    { 130, "", "cfdjrcxd02" },
    { 140, "", "cfdjrcxz02" },
    { 150, "", "cfdjrcsz03" },
    { 160, "", "hf_chdj160_duan_enter01" },
    { 170, "", "hf_chdj170_duan_enter01" },
};

} // namespace

RDynamicCarWidget::RDynamicCarWidget(QWidget* parent)
    : QWidget(parent)
    , m_moveTicker(kMoveMs, this, [this] { moveStep(); })
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RDynamicCarWidget"));
    }
    setWindowTitle(QStringLiteral("RDynamicCarWidget"));
    resize(150, 184);
    setStyleSheet(QStringLiteral("#label_name { font-size: 12px; font-family: 微软雅黑; color: #FFE384; }\n"
                                 "#label_come { font-size: 12px; font-family: 微软雅黑; color: #FFFFFF; }"));
    // The banner lies over other room widgets, so clicks pass through to what is beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);

    // Parent of every visible part, so hiding this one widget in hideAll takes the whole banner
    // off the screen.
    m_widgetBg = new QWidget(this);
    m_widgetBg->setObjectName(QStringLiteral("widget_bg"));
    m_widgetBg->setGeometry(0, 0, 150, 184);
    m_widgetBg->setStyleSheet(QStringLiteral("#widget_bg\n{\n\tbackground-color: transparent;\n}"));
    m_flashCar = new WidgetFlash(m_widgetBg);
    m_flashCar->setObjectName(QStringLiteral("webEngineView_flashCar"));
    m_flashCar->setGeometry(0, 0, 150, 150);
    m_widgetInfo = new QWidget(m_widgetBg);
    m_widgetInfo->setObjectName(QStringLiteral("widget_info"));
    m_widgetInfo->setGeometry(0, 150, 147, 32);
    m_flashInfo = new WidgetFlash(m_widgetInfo);
    m_flashInfo->setObjectName(QStringLiteral("webEngineView_flashInfo"));
    m_flashInfo->setGeometry(0, 0, 147, 32);
    m_funLevel = new RFunLevelIcon(m_widgetInfo);
    m_funLevel->setObjectName(QStringLiteral("widget_funlevel"));
    m_funLevel->setGeometry(5, 6, 42, 20);
    m_labelName = new QLabel(QStringLiteral("昵称"), m_widgetInfo);
    m_labelName->setObjectName(QStringLiteral("label_name"));
    m_labelName->setGeometry(49, 7, 48, 17);
    m_labelCome = new QLabel(QStringLiteral("进来了"), m_widgetInfo);
    m_labelCome->setObjectName(QStringLiteral("label_come"));
    m_labelCome->setGeometry(97, 7, 36, 17);
    const QString marqueeStyle = QStringLiteral("color:white;\nfont-family:Microsoft YaHei;\nfont-size:14px;");
    m_widgetCpName = new QWidget(m_widgetBg);
    m_widgetCpName->setObjectName(QStringLiteral("widget_cpName"));
    // A 114 px window onto a 298 px label: a child is clipped to its parent, so moving the label
    // left scrolls the text. The rescue text below works the same way with 122 px.
    m_widgetCpName->setGeometry(138, 58, 114, 34);
    m_labelCpName = new QLabel(QStringLiteral("用户昵称滚动"), m_widgetCpName);
    m_labelCpName->setObjectName(QStringLiteral("label_cpName"));
    m_labelCpName->setGeometry(8, 8, 298, 16);
    m_labelCpName->setStyleSheet(marqueeStyle);
    m_widgetSavePlan = new QWidget(m_widgetBg);
    m_widgetSavePlan->setObjectName(QStringLiteral("widget_savePlan"));
    m_widgetSavePlan->setGeometry(89, 77, 122, 24);
    m_labelSavePlan = new QLabel(m_widgetSavePlan);
    m_labelSavePlan->setObjectName(QStringLiteral("label_savePlan"));
    m_labelSavePlan->setGeometry(0, 0, 298, 16);
    m_labelSavePlan->setStyleSheet(marqueeStyle);

    entrybanners::prepareShowTimers(this, m_endTimer, m_retryTimer, kShowMs, kRetryMs);
    connect(m_flashCar, &kestra::FlashView::onEvent, this,
        [this](kestra::FlashViewEvent event, kestra::FlashViewEventData*) {
            // Reported for each normal car; sltFlashFinished decides by m_bEndOnFlash whether it
            // ends the show.
            if (event == kestra::FlashViewEventFinish) {
                sltFlashFinished();
            }
        });
    m_cpNameTimer = new QTimer(this);
    connect(m_cpNameTimer, &QTimer::timeout, this, &RDynamicCarWidget::sltCpNameTimeout);
    m_savePlanTimer = new QTimer(this);
    connect(m_savePlanTimer, &QTimer::timeout, this, &RDynamicCarWidget::sltSavePlanTimeout);
    hideAll();
    // Registered last, when the child widgets exist and the banner is in its hidden state.
    entrybanners::setCarBanner(this);
}

RDynamicCarWidget::~RDynamicCarWidget()
{
    // The tick stops first, since moveStep uses child widgets that are about to go.
    m_moveTicker.stop();
    entrybanners::forgetCarBanner(this);
}

entrybanners::QueueView RDynamicCarWidget::queueView() const
{
    return m_queue.view();
}

void RDynamicCarWidget::addUserInfo(const stUserEnterInfo& info)
{
    // Held across the append and the start of the show, so toSetValue runs under this lock and
    // must not simply take it again.
    QMutexLocker own(&m_queue.ownMutex());
    // A true result is the cue to show now. Otherwise the record is just logged and waits until an
    // earlier show ends.
    if (m_queue.append(info)) {
        toSetValue();
    } else {
        entrybanners::logEntry("RDynamicCarWidget::addUserInfo", info);
    }
}

void RDynamicCarWidget::hideAll()
{
    // Cleared before the players are stopped: a finish event raised by stopping them is then
    // ignored and does not end the wrong record.
    m_bEndOnFlash = false;
    m_flashCar->stopFlash();
    // Null until the first custom car has been played.
    if (m_customCar) {
        m_customCar->stopAll();
    }
    m_flashInfo->stopFlash();
    m_widgetInfo->hide();
    m_widgetBg->hide();
}

void RDynamicCarWidget::toSetValue()
{
    // The old picture goes first, so that with an empty queue or a waiting head nothing of the
    // last record remains.
    hideAll();
    stUserEnterInfo head;
    int count = 0;
    const entrybanners::NextHead next = entrybanners::takeNextHead(m_queue.entries(), true, head, count);
    if (next == entrybanners::NextHead::None) {
        return;
    }
    // The head keeps its place in the queue; sltStopMoveRetry calls this method again to ask once
    // more.
    if (next == entrybanners::NextHead::Wait) {
        hideAll();
        emit sigEndTimerStartRetry();
        return;
    }
    // Comes before sigEndTimerStart, so that what it sets on the end timer is in place when the
    // timer is to start.
    entrybanners::setPace(count, m_endTimer, m_speed, 2);
    entrybanners::logEntry("RDynamicCarWidget::toSetValue", head, count);
    // placeBanner and showNamePlate read the flags set here, so this call has to come first.
    showCarType(head);
    placeBanner(head);
    // A record without a car still gets its show time, with nothing visible, and is then dropped
    // like the others; without the signal it would hold up the queue.
    if (head.carResource.isEmpty()) {
        hideAll();
        emit sigEndTimerStart();
        return;
    }
    const QString carId = head.carId;
    // The couple text needs both names. A247 cars have the rescue text instead, and the custom
    // cars listed here receive the names as effect parameters.
    if (!head.leftUserName.isEmpty() && !head.rightUserName.isEmpty() && !carId.startsWith(QLatin1String("A247"))
        && !carId.startsWith(QLatin1String("A269")) && carId != QLatin1String("A270Car01")
        && carId != QLatin1String("A268Car01")) {
        m_labelCpName->setText(QStringLiteral("%1和%2的爱情BUS").arg(head.leftUserName, head.rightUserName));
        m_labelCpName->move(50, 0);
        // Measured with the label's own font for sltCpNameTimeout, which works out from it how far
        // to scroll.
        m_cpNameWidth = QFontMetrics(m_labelCpName->font()).horizontalAdvance(m_labelCpName->text());
        m_cpNameTimer->start(35);
    } else {
        m_labelCpName->clear();
    }
    if (carId.startsWith(QLatin1String("A247"))) {
        m_labelSavePlan->setText(
            QStringLiteral("%1骑士冲上云霄成功解救%2天使").arg(head.leftUserName, head.rightUserName));
        m_savePlanWidth = QFontMetrics(m_labelSavePlan->font()).horizontalAdvance(m_labelSavePlan->text());
        m_labelSavePlan->resize(m_savePlanWidth, 16);
        // The window is 122 px wide, so at x 140 the text starts out of sight beyond its right
        // edge.
        m_labelSavePlan->move(140, 0);
        // The scroll starts 4190 ms after this point when the entrant is the anchor, otherwise
        // after 1190 ms. The timer object is the context, so the call is dropped if it has been
        // destroyed.
        QTimer::singleShot(
            head.anchorId == head.userId ? 4190 : 1190, m_savePlanTimer, [this] { m_savePlanTimer->start(50); });
    } else {
        m_labelSavePlan->clear();
    }
    m_widgetBg->show();
    showNamePlate(head);

    const bool exclusive = RNobilityListMgr::getInstance()->isExclusiveCar(carId);
    // These shows end with their animation. For other normal cars the finish event is ignored and
    // the end timer decides.
    if (head.carShowType > 0 || exclusive) {
        m_bEndOnFlash = true;
    }
    if (isCustomCar(carId)) {
        playCustomCar(head);
    } else {
        const QString flashName = head.carFlashName;
        // Runs from the event loop, after the present call and its queue lock are done. The name
        // is copied because head is a local.
        QTimer::singleShot(0, this, [this, flashName] { m_flashCar->playFlash(flashName, 0.5f, 0); });
    }
    emit sigEndTimerStart();
}

// Chooses size and start position: a carShowType above 0 other than 3 decides first, then the
// noble flag, then the plain one. The position holds until the first tick, when moveStep puts the
// banner at its own target.
void RDynamicCarWidget::placeBanner(const stUserEnterInfo& info)
{
    QWidget* parent = parentWidget();
    const int pw = parent ? parent->width() : width();
    const int ph = parent ? parent->height() : height();
    // The plain layout gives the flash 150 of 184 px, which leaves room for the 32 px name plate
    // at y 150; in the larger layouts the flash takes the full height.
    auto sizeAll = [this](int w, int h, int flashH) {
        resize(w, h);
        m_widgetBg->resize(w, h);
        m_flashCar->resize(w, flashH);
    };
    bool sized = false;
    auto plain = [&] {
        // In a parent 1000 px wide, a plain car starts at x 840 (1000 - 150 - 10), one of type 3
        // at x 690.
        const int w = info.carShowType == 3 ? 300 : 150;
        sizeAll(w, 184, 150);
        move(pw - w - 10, 0);
        sized = true;
    };
    if (info.carShowType > 0 && info.carShowType != 3) {
        if (info.carShowType == 2) {
            sizeAll(325, 346, 346);
            // With a parent of 1000 by 700 this gives x 337 and y 177.
            move((pw - 325) / 2, (ph - 346) / 2);
            m_bCentreCar = true;
        } else {
            sizeAll(385, 220, 220);
            move(pw - 385, 0);
        }
        sized = true;
    } else if (m_bShowNoble) {
        if (RNobilityListMgr::getInstance()->isExclusiveCar(info.carId)) {
            sizeAll(385, 220, 220);
            if (info.carId == QLatin1String("YJCXXGZ")) {
                // Only the left 50 px of this car lie inside the parent at first; the flag gives
                // it a target of its own in moveStep.
                move(pw - 50, 0);
                m_bCornerCar = true;
            } else {
                move(pw - 385, 0);
            }
            sized = true;
        } else {
            plain();
        }
    } else if (m_bShowPlain) {
        plain();
    }
    // If neither flag is set and carShowType did not decide, nothing has been placed and no tick
    // is needed.
    if (sized) {
        m_pos = pos();
        m_moveTicker.start();
    }
}

void RDynamicCarWidget::showNamePlate(const stUserEnterInfo& info)
{
    if (m_bStreamShow || m_bShowNoble) {
        m_widgetInfo->hide();
        return;
    }
    m_widgetInfo->show();
    // Levels above kMaxLevel use its badge and plate.
    const int level = qMin(info.funLevel, kMaxLevel);
    m_funLevel->setLevel(level);
    // The font the label paints with (its style sheet's, once polished).
    m_labelName->ensurePolished();
    const QFontMetrics metrics(m_labelName->font());
    const QString name = metrics.elidedText(info.nickName, Qt::ElideRight, kNameWidth, Qt::TextShowMnemonic);
    m_labelName->setText(name);
    int width = metrics.horizontalAdvance(name);
    if (width < 0 || width > kNameWidth) {
        width = kNameWidth;
    }
    // Puts the text directly behind the name: a 30 px name moves it to x 79 (49 + 30), a full 48
    // px one to x 97.
    m_labelCome->move(m_labelName->x() + width, m_labelCome->y());
    entrybanners::applyLevelSkin(kPlateSkins, int(std::size(kPlateSkins)), level, m_widgetInfo, m_flashInfo);
}

// The stream flag is worked out apart from showType. An unknown showType is just logged, and the
// plain and noble flags keep the values of the record before.
void RDynamicCarWidget::showCarType(stUserEnterInfo info)
{
    m_bStreamShow = !info.streamShowFlash.isEmpty() || !info.newStreamShowFlash.isEmpty();
    if (info.showType == 0) {
        m_bShowPlain = true;
        m_bShowNoble = false;
    } else if (info.showType == 1) {
        m_bShowPlain = false;
        m_bShowNoble = true;
    } else {
        qInfo() << "RDynamicCarWidget::showCarType error" << info.showType;
    }
}

void RDynamicCarWidget::moveStep()
{
    QWidget* parent = parentWidget();
    const int pw = parent ? parent->width() : width();
    // The target is worked out afresh on each tick, so the banner follows a change in the parent's
    // width.
    QPoint target(pw - width() - 100, 0);
    if (m_bCornerCar) {
        target = QPoint(pw - width() + 10, -30);
    } else if (m_bCentreCar) {
        target = QPoint(pw - width() - 107, 0);
    }
    m_pos = target;
    move(m_pos);
    if (m_widgetInfo->isVisible()) {
        // On a 150 px banner with offset 0 the 147 px plate lands at x 3.
        m_widgetInfo->move(m_infoOffset + width() - m_widgetInfo->width(), m_widgetInfo->y());
        m_infoOffset -= m_speed;
        if (m_infoOffset < 0) {
            // An offset more than one pixel below zero snaps the plate to the left edge: a speed
            // of 2 takes 0 to -2, so the plate moves to x 0. A speed of 1 gives -1 and leaves it
            // where it is. The offset returns to 0 in both cases.
            if (m_infoOffset < -1) {
                m_widgetInfo->move(0, m_widgetInfo->y());
            }
            m_infoOffset = 0;
        }
    }
}

// Ends the record on show and starts the next. The corner and centre flags are cleared here
// because placeBanner only sets them; left on, they would give the next car the wrong target.
void RDynamicCarWidget::endCurrentShow()
{
    emit sigEndTimerStop();
    m_bCornerCar = false;
    m_bCentreCar = false;
    m_moveTicker.stop();
    QMutexLocker own(&m_queue.ownMutex());
    // The drop must precede toSetValue, which would otherwise show the same record again. Both
    // happen under one lock.
    m_queue.dropHead();
    toSetValue();
}

void RDynamicCarWidget::stopShow()
{
    m_retryTimer.stop();
    m_moveTicker.stop();
    m_endTimer.stop();
    m_queue.clear();
    // With the queue just cleared, this finds no head and merely hides the banner.
    toSetValue();
}

void RDynamicCarWidget::sltStopMove()
{
    endCurrentShow();
}

void RDynamicCarWidget::sltStopMoveRetry()
{
    emit sigEndTimerStopRetry();
    toSetValue();
}

// A269 is matched as a prefix, the other two as whole ids. toSetValue names the same ids when it
// leaves out the couple text, so both places have to change together.
bool RDynamicCarWidget::isCustomCar(const QString& carId)
{
    return carId.startsWith(QLatin1String("A269")) || carId == QLatin1String("A270Car01")
        || carId == QLatin1String("A268Car01");
}

void RDynamicCarWidget::playCustomCar(const stUserEnterInfo& head)
{
    // Made on first use and then kept; m_widgetBg owns it.
    if (!m_customCar) {
        m_customCar = new rFlashManager(m_widgetBg);
        m_customCar->setObjectName(QStringLiteral("flashManager_customCar"));
        connect(m_customCar, &rFlashManager::sigFinished, this, [this] {
            // A finish counts only once nothing is left in the player's queue.
            if (m_customCar->queuedCount() == 0) {
                sltFlashFinished();
            }
        });
    }
    // Takes the size placeBanner has just given the normal flash, and lies above it.
    m_customCar->setGeometry(m_flashCar->geometry());
    m_customCar->raise();
    // Has to come before addFlash, because the item names the effect class by customKey.
    registerEnterCarCustom();
    FlashQueueItem item;
    item.url = head.carResource;
    item.name = head.carFlashName;
    item.id = head.carFlashVersion;
    item.playCount = 1;
    item.displayArea = 0;
    item.scale = 0.5f;
    item.customKey = QString::fromLatin1(rEnterCarCustom::staticMetaObject.className());
    item.params.insert(QStringLiteral("leftName"), head.leftUserName);
    item.params.insert(QStringLiteral("rightName"), head.rightUserName);
    // The car plays to its end, then the show ends with it.
    m_bEndOnFlash = true;
    // The item is copied into the lambda, and the guarded pointer skips the call if the player has
    // gone by the time the event loop gets here.
    QPointer<rFlashManager> queue(m_customCar);
    QTimer::singleShot(0, this, [queue, item] {
        if (queue) {
            queue->addFlash(item);
        }
    });
}

void RDynamicCarWidget::sltFlashFinished()
{
    if (!m_bEndOnFlash) {
        return;
    }
    QString userId;
    if (!m_queue.headUserId(userId)) {
        return;
    }
    // Sent before the head is dropped. The noble entry banner ends its own show on this signal if
    // its head has the same user, so the two finish together.
    emit rSignalsMgr::getInstance()->sigStopCar(userId);
    endCurrentShow();
}

void RDynamicCarWidget::sltCpNameTimeout()
{
    // A 200 px text gives 94 (200 - 114 + 8). The label moves from x 50 to -94 in steps of 2, and
    // its end then stands at 106, 8 px inside the window. A text that fits is not moved.
    const int overflow = m_cpNameWidth - m_widgetCpName->width() + 8;
    if (overflow <= 0) {
        return;
    }
    if (m_labelCpName->x() > -overflow) {
        m_labelCpName->move(m_labelCpName->x() - 2, 0);
    } else {
        m_cpNameTimer->stop();
    }
}

void RDynamicCarWidget::sltSavePlanTimeout()
{
    if (m_labelSavePlan->x() > -m_savePlanWidth) {
        // The step grows with the text, so long and short ones take about the same time: 310 px
        // gives 10 px a tick and 45 ticks from 140 to -310. An empty width still gives 2, so the
        // scroll always ends.
        m_labelSavePlan->move(m_labelSavePlan->x() - (m_savePlanWidth + 120) / 43, 0);
    } else {
        m_savePlanTimer->stop();
    }
}
