/*
 * Draws the progress bar of a running PK: two score bars that meet at a moving seam, with names,
 * pictures, a countdown and animations around them. setFightUsers resets it for a new pair,
 * startFight or resumeTimer sets the seconds running, setScore moves the seam, and startPunishment
 * turns the same bar and timer over to the phase after the battle. The kill moment has its own
 * timer and labels, which take the place of the normal ones while it lasts. m_afterBattle and
 * m_killTime's hidden state are the switches the other methods consult, so they have to be set
 * before the methods that read them are called.
 */
#include "room/pk/RpkScheduleWidget.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/pk/RGiveUpPkWidget.h"
#include "room/pk/RPKPropBuff.h"
#include "room/pk/RPkAvatar.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/OutsideText.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rSignalsMgr.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QtPromise>

namespace {

// The least width in pixels that a side keeps when the scores differ, even with a score of 0.
constexpr int kMinSide = 21;

QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& style = QString())
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // Without a style of its own a label keeps just the panel's QLabel rule, which gives it the
    // font family and white text.
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

QString scheduleFlashFolder(const QString& name)
{
    return QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name);
}

} // namespace

RpkScheduleWidget::RpkScheduleWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RpkScheduleWidget"));
    setWindowTitle(QStringLiteral("PK进度窗口"));
    peltra::shapeToWhatItDraws(this);
    setMinimumSize(680, 63);
    resize(680, 63);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("widget"));
    m_panel->setGeometry(0, 0, 680, 63);
    m_panel->setStyleSheet(QStringLiteral("#widget{background-color:rgba(13,12,26,0.75);border-radius:8px;}"
                                          "QLabel{font-family:'微软雅黑';color:white;}"));
    const QString twelve = QStringLiteral("font-size:12px;");
    m_peerProgress = makeLabel(m_panel, QStringLiteral("label_peerProgress"), QRect(341, 25, 314, 24),
        QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #05FBFF,stop:1 #005BFD);"));
    m_myProgress = makeLabel(m_panel, QStringLiteral("label_myProgress"), QRect(27, 25, 314, 24),
        QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #DE0AFF,stop:1 #FF15F5);"));
    m_peerDesc = makeLabel(m_panel, QStringLiteral("label_peerDesc"), QRect(595, 30, 28, 14), twelve);
    m_peerDesc->setText(QStringLiteral("对方"));
    m_peerDesc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_myDesc = makeLabel(m_panel, QStringLiteral("label_myDesc"), QRect(58, 30, 28, 14), twelve);
    m_myDesc->setText(QStringLiteral("我方"));
    m_peerNum = makeLabel(m_panel, QStringLiteral("label_peerNum"), QRect(438, 30, 151, 14), twelve);
    m_peerNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_myNum = makeLabel(m_panel, QStringLiteral("label_myNum"), QRect(94, 30, 151, 14), twelve);
    m_peerName = makeLabel(m_panel, QStringLiteral("label_peerName"), QRect(458, 4, 184, 16), twelve);
    m_peerName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_peerName->setTextFormat(Qt::PlainText);
    m_myName = makeLabel(m_panel, QStringLiteral("label_myName"), QRect(43, 4, 184, 16), twelve);
    m_myName->setTextFormat(Qt::PlainText);
    m_myName->setIndent(15);
    m_connect = new WidgetFlash(m_panel);
    m_connect->setObjectName(QStringLiteral("widget_connect"));
    // Starting at y -113 with a height of 300 puts the middle of the animation at 37, which is
    // also the middle of the score bars (25 plus half of 24). The panel clips whatever reaches
    // beyond it.
    m_connect->setGeometry(200, -113, 300, 300);
    // The animation covers a large part of the panel, so mouse events have to pass through it.
    m_connect->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_flashProgress = new WidgetFlash(m_panel);
    m_flashProgress->setObjectName(QStringLiteral("widget_flash_progress"));
    m_flashProgress->setGeometry(5, 20, 671, 42);
    m_flashProgress->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_buffBarLeft = new WidgetFlash(m_panel);
    m_buffBarLeft->setObjectName(QStringLiteral("widget_buffbarleft"));
    m_buffBarLeft->setGeometry(27, 25, 314, 24);
    m_buffBarLeft->hide();
    m_buffBarRight = new WidgetFlash(m_panel);
    m_buffBarRight->setObjectName(QStringLiteral("widget_buffbarright"));
    m_buffBarRight->setGeometry(341, 25, 314, 24);
    m_buffBarRight->hide();
    m_buffLeft = new RPKPropBuff(m_panel);
    m_buffLeft->setObjectName(QStringLiteral("widget_buffleft"));
    m_buffLeft->move(200, 1);
    m_buffRight = new RPKPropBuff(m_panel);
    m_buffRight->setObjectName(QStringLiteral("widget_buffright"));
    m_buffRight->move(461, 1);
    m_time = makeLabel(m_panel, QStringLiteral("label_time"), QRect(296, 3, 108, 20),
        QStringLiteral("background-color:rgba(0,0,0,0.5);border-radius:10px;"));
    m_timeValue = makeLabel(m_panel, QStringLiteral("label_timeValue"), QRect(337, 2, 44, 20),
        QStringLiteral("font-size:16px;font-weight:bold;"));
    m_timeValue->setAlignment(Qt::AlignCenter);
    m_type = makeLabel(m_panel, QStringLiteral("label_type"), QRect(299, 1, 34, 22),
        QStringLiteral("font-size:14px;font-weight:bold;color:#FFC247;"));
    m_type->setText(QStringLiteral("PK"));
    m_type->setAlignment(Qt::AlignCenter);
    m_killTime = makeLabel(m_panel, QStringLiteral("label_kill_time"), QRect(337, 2, 44, 20),
        QStringLiteral("font-size:16px;font-weight:bold;color:rgb(31,226,165);"));
    m_killTime->setAlignment(Qt::AlignCenter);
    m_killIcon = makeLabel(m_panel, QStringLiteral("label_kill_icon"), QRect(299, 2, 34, 20),
        QStringLiteral("font-size:12px;color:rgb(31,226,165);"));
    m_killIcon->setText(QStringLiteral("斩杀"));
    m_word = makeLabel(
        m_panel, QStringLiteral("label"), QRect(306, 2, 40, 20), QStringLiteral("font-size:16px;color:white;"));
    m_myLogo = makeLabel(m_panel, QStringLiteral("label_greenLogo"), QRect(8, 16, 42, 42),
        QStringLiteral("border-radius:21px;border:2px solid #FF00EF;"));
    m_peerLogo = makeLabel(m_panel, QStringLiteral("label_redLogo"), QRect(630, 16, 42, 42),
        QStringLiteral("border-radius:21px;border:2px solid #02BBFE;"));
    m_myLogo->setAlignment(Qt::AlignCenter);
    m_peerLogo->setAlignment(Qt::AlignCenter);
    // The word, the kill labels and the usual type and time share the same spot in the middle, so
    // the bar starts with just the usual pair showing.
    m_word->hide();
    m_killIcon->hide();
    m_killTime->hide();
    m_myNum->setText(QStringLiteral("0"));
    m_peerNum->setText(QStringLiteral("0"));

    m_battleTimer.reset(new peltra::SecondTick(this), &QObject::deleteLater);
    connect(m_battleTimer.data(), &peltra::SecondTick::tick, this, &RpkScheduleWidget::sltRunTimer);
    connect(&m_killTimer, &peltra::SecondTick::tick, this, &RpkScheduleWidget::sltTimerKillMoment);
    // The dialog has no parent, so this pointer is what owns it. deleteLater puts the deletion off
    // to the event loop, which matters if the bar goes away while the dialog is still handling a
    // signal.
    m_giveUp.reset(new RGiveUpPkWidget(nullptr), &QObject::deleteLater);
    // Confirmed giving up: the other PK widgets are told first, then the clock stops and the bar
    // closes. Having this as the context object ends the connection together with the bar, even if
    // the dialog lives a little longer.
    connect(m_giveUp.data(), &RGiveUpPkWidget::sigClosepk, this, [this] {
        emit RLiveMgr::getInstance()->sigClosepkAllWidget();
        m_battleTimer->stop();
        close();
    });
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigPKBuffBarClose, this, [this] {
        m_buffBarLeft->stopFlash();
        m_buffBarRight->stopFlash();
        m_buffBarLeft->hide();
        m_buffBarRight->hide();
    });
}

RpkScheduleWidget::~RpkScheduleWidget() = default;

// Measures the parent when there is one, not the bar itself. resizeBar works from the width it is
// given, so the two agree when that width is the parent's.
int RpkScheduleWidget::barLength() const
{
    const int width = parentWidget() ? parentWidget()->width() : m_panel->width();
    return width - 2 * m_x0;
}

// The flag for a side goes up only when a cached file was drawn. After an unreadable file, or when
// the picture is left to loadInto, it stays false, and setAvatarFromFile will try that side again.
void RpkScheduleWidget::setAvatar(bool mySide, const QString& userId, bool download)
{
    QLabel* label = mySide ? m_myLogo : m_peerLogo;
    bool& set = mySide ? m_myAvatarSet : m_peerAvatarSet;
    const QString path = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
    if (QFileInfo::exists(path)) {
        // 38 is the 42 pixel label less its 2 pixel border on both sides.
        const QPixmap picture = pkavatar::roundPicture(path, 38);
        if (picture.isNull()) {
            qInfo() << (mySide ? "我方图片不存在" : "对方图片不存在") << path;
            return;
        }
        qInfo() << (mySide ? "我方图片" : "对方图片") << path;
        label->setPixmap(picture);
        set = true;
        return;
    }
    if (!download || userId.isEmpty())
        return;
    pkavatar::loadInto(label, userId, 38);
}

// Resets the bar for a new pair but does not start the clock; that is left to startFight,
// resumeTimer or startPunishment.
void RpkScheduleWidget::setFightUsers(int seconds, const QString& myUserId, const QString& myName,
    const QString& peerUserId, const QString& peerName, bool isRandom, bool afterBattle)
{
    Q_UNUSED(isRandom)
    emit sigShowFight(afterBattle);
    m_type->show();
    outsidetext::setElided(m_myName, myName);
    outsidetext::setElided(m_peerName, peerName);
    m_myAvatarSet = false;
    m_peerAvatarSet = false;
    setAvatar(true, myUserId, true);
    setAvatar(false, peerUserId, true);
    m_word->hide();
    m_word->clear();
    emit sigClearPunishment();
    // Has to be set before setKillMoment, which reads it to decide whether to show the type label.
    m_afterBattle = afterBattle;
    m_ownDefeat = false;
    setKillMoment(false, 0);
    m_myUserId = myUserId;
    m_peerUserId = peerUserId;
    m_myScore = 0;
    m_peerScore = 0;
    m_myNum->setText(QStringLiteral("0"));
    m_peerNum->setText(QStringLiteral("0"));
    // The scores were zeroed just above, so this puts the seam in the middle.
    layoutScoreBar(barLength());
    if (afterBattle)
        refreshPhaseWord();
    showSeconds(seconds);
    m_connect->playFlash(QStringLiteral("djsg11"), 1.0f, 0);
}

void RpkScheduleWidget::showSeconds(int n)
{
    m_secondsLeft = qMax(n, 0);
    m_timeValue->setText(QString::number(m_secondsLeft));
}

// With wait set, the seconds are shown but the timer is not started; resumeTimer can start it
// later.
void RpkScheduleWidget::startFight(int seconds, bool wait)
{
    m_type->show();
    m_word->hide();
    m_word->clear();
    emit sigClearPunishment();
    m_afterBattle = false;
    m_ownDefeat = false;
    showSeconds(seconds);
    if (!wait) {
        m_finalTenSent = false;
        m_battleTimer->start();
    }
}

// Runs one tick at once, so a bar paused at 30 shows 29 immediately. Since the flag is cleared
// first, resuming inside the last ten seconds announces them again.
void RpkScheduleWidget::resumeTimer()
{
    m_finalTenSent = false;
    sltRunTimer();
    m_battleTimer->start();
}

void RpkScheduleWidget::pauseTimer()
{
    if (m_battleTimer->isActive())
        m_battleTimer->stop();
}

// Ends a running countdown early by letting the last tick happen: 1 becomes 0, which is below the
// range that sends the ten-second signal. A paused or stopped countdown keeps the number it shows.
void RpkScheduleWidget::stopTimer()
{
    if (!m_battleTimer->isActive())
        return;
    m_battleTimer->stop();
    m_secondsLeft = 1;
    sltRunTimer();
}

void RpkScheduleWidget::sltRunTimer()
{
    if (m_secondsLeft > 0) {
        const int n = m_secondsLeft - 1;
        // A range with a flag, rather than a test for exactly 10, also catches a fight that starts
        // late: startFight(6) announces at its first tick, with n = 5. The signal is held back
        // during the kill moment; if that ends with 7 seconds left, the next tick sends it.
        if (n >= 1 && n <= 10 && !m_finalTenSent && !m_afterBattle && m_killTime->isHidden()) {
            emit rSignalsMgr::getInstance()->sigFinallyTenS();
            m_finalTenSent = true;
        }
        showSeconds(n);
        return;
    }
    showSeconds(0);
    // Reached one tick after 0 was shown: from 3 the ticks show 2, 1 and 0, and the fourth stops
    // the timer.
    m_battleTimer->stop();
}

void RpkScheduleWidget::refreshPhaseWord()
{
    m_word->setText(m_myScore == m_peerScore ? QStringLiteral("表演") : QStringLiteral("惩罚"));
}

// isHidden() tells whether the label itself was hidden, so the answer does not depend on the bar's
// window being on screen.
QString RpkScheduleWidget::phaseWord() const
{
    return m_word->isHidden() ? QString() : m_word->text();
}

// Kind 0 is the own side's defeat, which sltActionBarTaopao later uses to choose the dialog's
// mode. A kind outside 0 to 2 takes its word from the scores and sends no sigSetPunishment.
// m_afterBattle goes up first, so that setKillMoment leaves the type label hidden and the tick
// sends no ten-second signal.
void RpkScheduleWidget::startPunishment(int seconds, int kind)
{
    m_type->hide();
    m_word->show();
    m_afterBattle = true;
    switch (kind) {
    case 0:
        m_word->setText(QStringLiteral("惩罚"));
        m_ownDefeat = true;
        emit sigSetPunishment(0);
        break;
    case 1:
        m_word->setText(QStringLiteral("表演"));
        emit sigSetPunishment(1);
        break;
    case 2:
        m_word->setText(QStringLiteral("惩罚"));
        emit sigSetPunishment(2);
        break;
    default:
        refreshPhaseWord();
        break;
    }
    setKillMoment(false, 0);
    m_secondsLeft = qMax(seconds, 0);
    // The first second is taken at once: a phase of 60 seconds starts by showing 59.
    sltRunTimer();
    m_battleTimer->start();
}

void RpkScheduleWidget::notifyPunishmentStarted()
{
    emit sigShowFight(true);
}

// Takes the new total, not an increment. A room id other than the configured own room is counted
// as the peer's.
void RpkScheduleWidget::setScore(const QString& roomId, int total)
{
    if (roomId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"))) {
        m_myScore = total;
        m_myNum->setText(QString::number(total));
    } else {
        m_peerScore = total;
        m_peerNum->setText(QString::number(total));
    }
    layoutScoreBar(barLength());
    if (m_afterBattle)
        refreshPhaseWord();
}

// Compares with the totals stored so far, so it has to be asked before setScore overwrites them.
bool RpkScheduleWidget::isScoreIncreased(int myTotal, int peerTotal) const
{
    return myTotal > m_myScore || peerTotal > m_peerScore;
}

// Splits the length by score after setting aside 21 pixels for each side. With length 600 and
// scores 300 to 100, 0.75 * 558 is 418 after truncation, plus 21 makes 439, and the peer gets the
// remaining 161. The equality test comes first, so 0 to 0 gives two halves and never reaches the
// division.
void RpkScheduleWidget::layoutScoreBar(int length)
{
    int w = 0;
    if (m_myScore == m_peerScore)
        w = length / 2;
    else if (m_myScore == 0)
        w = kMinSide;
    else if (m_peerScore == 0)
        w = length - kMinSide;
    else
        w = static_cast<int>(double(m_myScore) / (double(m_myScore) + double(m_peerScore)) * (length - 2 * kMinSide))
            + kMinSide;
    m_myProgress->setFixedWidth(qMax(w, 0));
    m_peerProgress->setFixedWidth(qMax(length - w, 0));
    // The own bar is not moved here and stays at x 27 from the constructor, so m_x0 has to be the
    // same for the two bars to meet.
    m_peerProgress->move(m_x0 + w, m_peerProgress->y());
    m_connect->move(m_x0 + w - m_connect->width() / 2, m_connect->y());
    // Each buff animation covers the outer 85 percent of its bar and leaves the part next to the
    // seam free. For bars of 439 and 161 the widths are 373 and 136, and the right one starts at
    // 27 + 439 + 24 = 490.
    m_buffBarLeft->setFixedWidth(static_cast<int>(m_myProgress->width() * 0.85));
    m_buffBarRight->setFixedWidth(static_cast<int>(m_peerProgress->width() * 0.85));
    m_buffBarRight->move(m_buffBarLeft->x() + m_myProgress->width() + static_cast<int>(m_peerProgress->width() * 0.15),
        m_buffBarRight->y());
}

int RpkScheduleWidget::myBarWidth() const
{
    return m_myProgress->width();
}

bool RpkScheduleWidget::isKillMomentShown() const
{
    return !m_killTime->isHidden();
}

// Swaps the usual labels for the kill countdown and back. The battle clock is not stopped; its
// number goes on changing in the hidden label and is current when it returns.
void RpkScheduleWidget::setKillMoment(bool on, int seconds)
{
    if (on) {
        m_killIcon->show();
        m_killTime->show();
        m_type->hide();
        m_timeValue->hide();
        m_killSecondsLeft = qMax(seconds, 0);
        // Called directly so that the full number shows at once: 10 appears now, and the first
        // timer tick shows 9.
        sltTimerKillMoment();
        m_killTimer.start();
        m_connect->playLocalFlash(
            QStringLiteral("zsskjdtbd022x"), scheduleFlashFolder(QStringLiteral("zsskjdtbd022x")), 1.0f, 0);
        m_flashProgress->playLocalFlash(
            QStringLiteral("pczsskjdthy02"), scheduleFlashFolder(QStringLiteral("pczsskjdthy02")), 1.0f, 0);
        // Follows the showing of m_killTime, because its hidden state decides where the animation
        // goes.
        placeKillFlash();
        return;
    }
    m_killIcon->hide();
    m_killTime->hide();
    m_killTimer.stop();
    m_timeValue->show();
    if (!m_afterBattle)
        m_type->show();
    if (m_connect->isVisible())
        m_connect->playFlash(QStringLiteral("djsg11"), 1.0f, 0);
    m_flashProgress->stopFlash();
}

void RpkScheduleWidget::sltTimerKillMoment()
{
    // 0 is still shown for a tick; the next one finds -1 and stops. The label stays at 0 until
    // setKillMoment(false) removes it.
    if (m_killSecondsLeft < 0) {
        m_killTimer.stop();
        return;
    }
    m_killTime->setText(QString::number(m_killSecondsLeft));
    --m_killSecondsLeft;
}

void RpkScheduleWidget::playKillMomentFlash()
{
    m_flashProgress->playLocalFlash(
        QStringLiteral("pczsskjdthy01"), scheduleFlashFolder(QStringLiteral("pczsskjdthy01")), 1.0f, 0);
    placeKillFlash();
}

// Stretches the animation over the leading side's bar during the kill countdown, with a tie going
// to the own side, and over nearly the whole panel otherwise. A 680 pixel panel gives 623 * 671 /
// 645 = 648, a scale of about 0.966 and x = 23. It reads the current bar widths, so layoutScoreBar
// has to run before it.
void RpkScheduleWidget::placeKillFlash()
{
    int width = 0;
    int x = 0;
    if (m_killTime->isHidden()) {
        width = (m_panel->width() - 57) * 671 / 645;
    } else if (m_myScore >= m_peerScore) {
        width = m_myProgress->width() * 671 / 645;
    } else {
        width = m_peerProgress->width() * 671 / 645;
    }
    const float s = width / 671.0f;
    if (m_killTime->isHidden())
        x = static_cast<int>(23 - (s * 15 - 15));
    else if (m_myScore >= m_peerScore)
        x = static_cast<int>(23 - (s * 15 - 15)) - 7;
    else
        x = static_cast<int>(m_myProgress->width() + 23 - (s * 15 - 15)) - 7;
    m_flashProgress->setExtraScale(s, 1.0f);
    m_flashProgress->setGeometry(x, 14, qMax(width, 0), 48);
}

// If the badge does not take the buff, the bars are left alone. Otherwise both are cleared first,
// so that one side's bar animation plays at a time.
void RpkScheduleWidget::setPropBuff(bool mySide, const QDateTime& endTime, const QString& bufferText)
{
    RPKPropBuff* badge = mySide ? m_buffLeft : m_buffRight;
    if (!badge->startBuff(endTime, bufferText))
        return;
    for (WidgetFlash* bar : { m_buffBarLeft, m_buffBarRight }) {
        bar->stopFlash();
        bar->hide();
    }
    const QString name = mySide ? QStringLiteral("arrow_1v1pzpk_01") : QStringLiteral("arrow_1v1rrpz_02");
    WidgetFlash* bar = mySide ? m_buffBarLeft : m_buffBarRight;
    bar->show();
    bar->playLocalFlash(name, scheduleFlashFolder(name), 1.0f, 0);
    layoutScoreBar(barLength());
}

void RpkScheduleWidget::setAvatarFromFile(const QString& myUserId, const QString& peerUserId)
{
    if (!m_myAvatarSet)
        setAvatar(true, myUserId, true);
    if (!m_peerAvatarSet)
        setAvatar(false, peerUserId, true);
}

// Moves the middle and the peer's half; the own labels keep their places from the left edge. The
// peer's logo, caption and number are placed in that order, since each takes its x from the one
// before.
void RpkScheduleWidget::resizeBar(int width, int height)
{
    resize(width, height);
    m_panel->resize(width, height);
    layoutScoreBar(width - 2 * m_x0);
    m_peerLogo->move(width - m_peerLogo->width() / 2 - m_x0, m_peerLogo->y());
    m_peerDesc->move(m_peerLogo->x() - m_peerDesc->width() - 5, m_peerDesc->y());
    m_peerNum->move(m_peerDesc->x() - m_peerNum->width() - 8, m_peerNum->y());
    m_peerName->move(width - m_peerName->width() - m_x0 - 10, m_peerName->y());
    m_time->move((width - m_time->width()) / 2, m_time->y());
    m_word->move(m_time->x() + 13, m_word->y());
    m_timeValue->move(m_time->x() + 56, m_timeValue->y());
    m_killTime->move(m_timeValue->pos());
    m_type->move(m_time->x() + 13, m_type->y());
    m_killIcon->move(m_time->x() + 11, m_killIcon->y());
    m_buffRight->move(width - 219, m_buffRight->y());
    // Last, because it needs the new panel and bar widths.
    placeKillFlash();
}

// The action is recognised by the exact button text, and other texts do nothing. Mode 1 is for 断开;
// 逃跑 gives 2 after an own defeat and 0 otherwise.
void RpkScheduleWidget::sltActionBarTaopao(QString strTaopaoText)
{
    if (strTaopaoText == QStringLiteral("逃跑"))
        m_giveUp->setMode(m_ownDefeat ? 2 : 0);
    else if (strTaopaoText == QStringLiteral("断开"))
        m_giveUp->setMode(1);
    else
        return;
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    // The screen's origin is added because the parentless dialog is placed in desktop coordinates.
    // On a 1920 wide screen that begins at x 1920, a 300 wide dialog goes to 1920 + 810 = 2730.
    m_giveUp->move(
        screen.x + (screen.width - m_giveUp->width()) / 2, screen.y + (screen.height - m_giveUp->height()) / 2);
    peltra::present(m_giveUp.data());
}

void RpkScheduleWidget::closeEvent(QCloseEvent* event)
{
    m_connect->stopFlash();
    m_killTimer.stop();
    // The props' countdowns belong to the fight that closes.
    m_buffLeft->resetBuff();
    m_buffRight->resetBuff();
    m_myUserId.clear();
    m_peerUserId.clear();
    QWidget::closeEvent(event);
}
