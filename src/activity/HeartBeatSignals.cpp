/*
 * Shows a small notice window for a heart signal: two heads with their names, a button to click,
 * the clicks made against the task's goal, and a countdown. The caller sets the seconds first and
 * then hands over the signal record, which starts the countdown, draws the count and shows the
 * window; further records refresh it without restarting a running countdown. A click on the heart
 * only sends a request, and the count drawn comes from the records. Countdown, close button and
 * finished task all end in close(), whose event stops the timer and reports the signal's id.
 */
#include "activity/HeartBeatSignals.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/IniSettings.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/HeartbeatSignalCmd.h"
#include "widgets/Arrival.h"
#include "widgets/OuterFrame.h"
#include "widgets/OutsideText.h"
#include "widgets/PlacedLabel.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WidgetFlash.h"
#include "widgets/WidgetResources.h"
#include "widgets/WindowPolicy.h"
#include "widgets/clickedAnimation.h"
#include "widgets/rSignalsMgr.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shared by all windows of this class. A delay is read when its timer is started, so a change
// reaches the next start and not a timer already running.
HeartBeatSignals::Timings g_timings;

const char kFirstKey[] = "HeartBeart_First";
// UTF-8 text: read it with QString::fromUtf8.
const char kWhiteText[] = "font-size: 14px;\nfont-family: 微软雅黑;\ncolor: #FFFFFF;";

// The settings group is the configured user id, so each user has a first-time mark of their own in
// the same ini file.
QString userGroup()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QString flashFolder(const QString& name)
{
    return QStringLiteral("%1/flash/heartBeat/%2").arg(QStringLiteral("ui/"), name);
}

// The size is also made the label's minimum and maximum, so neither a long name nor a picture can
// change it.
QLabel* fixedLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    QLabel* result = peltra::styledLabel(parent, name, geometry, style);
    result->setFixedSize(geometry.size());
    return result;
}

} // namespace

void HeartBeatSignals::setTimings(const Timings& timings)
{
    g_timings = timings;
}

HeartBeatSignals::Timings HeartBeatSignals::timings()
{
    return g_timings;
}

HeartBeatSignals::HeartBeatSignals(QWidget* parent)
    : QWidget(parent)
{
    new RWindowDrag(this, [this](const QMouseEvent&) { return !isMaximized(); });
    peltra::initWidgetResources();
    // Has to come before the rest: it sets the size the hint copies and creates the animations and
    // buttons used further down.
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // It comes up by itself for the host to answer and goes with its task's
    // time: inside the main window the host is in, above the room and its
    // animations (shaped to what it draws where it is a window of its own).
    peltra::shapeToWhatItDraws(this);
    peltra::arrive(this, peltra::ArrivalKind::Passing);

    const IniSettings settings { QStringLiteral("Tqsetting.ini") };
    const QString first = settings.getValue(userGroup(), QLatin1String(kFirstKey), QString());
    // A missing entry reads as an empty text and counts as the first time; only "false", in any
    // letter case, turns the hint off.
    m_first = first.compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0;
    if (m_first) {
        // Created after the form, so it lies above it and covers the whole window.
        m_firstHint = new clickedAnimation(this);
        m_firstHint->setObjectName(QStringLiteral("heartBeatFirstHint"));
        m_firstHint->resize(size());
        m_firstHint->show();
    }

    m_haloFlash->playLocalFlash(
        QStringLiteral("app_ghlc_axdz01"), flashFolder(QStringLiteral("app_ghlc_axdz01")), 0.36f, false);

    // The timer is only prepared here; the first signal record starts it.
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(g_timings.tickMs);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, &HeartBeatSignals::sltUpadateTimer);
    connect(m_close, &QPushButton::clicked, this, &HeartBeatSignals::sltClose);
    connect(m_heartBeat, &QPushButton::clicked, this, &HeartBeatSignals::sltUpadteHeartBeat);
}

HeartBeatSignals::~HeartBeatSignals() = default;

void HeartBeatSignals::buildForm()
{
    setObjectName(QStringLiteral("heartBeatSig"));
    setWindowTitle(QStringLiteral("心动信号通知"));
    setFixedSize(322, 192);
    QFrame* frame = addOuterFrame(this);
    frame->setStyleSheet(QStringLiteral("#frame{\n\tborder-image: url(:/Activity/Activity/bg_xdxh.png);\n}"));

    // Children in the order that stacks them bottom to top.
    m_heartFlash = new WidgetFlash(frame);
    m_heartFlash->setObjectName(QStringLiteral("widget_heartBeat"));
    m_heartFlash->setGeometry(103, 12, 114, 98);
    m_haloFlash = new WidgetFlash(frame);
    m_haloFlash->setObjectName(QStringLiteral("widget_halo"));
    m_haloFlash->setGeometry(103, 27, 114, 114);

    m_close = new QPushButton(frame);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(298, 12, 12, 12);
    m_close->setFixedSize(12, 12);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/icon_close.png);"));

    // The white disc is 64 wide with a radius of 32, and the 60 wide head placed 2 further in on
    // both axes leaves a white ring of 2 pixels. The discs are created before their heads so that
    // they stay underneath.
    fixedLabel(frame, "label_frameOne", QRect(26, 50, 64, 64),
        QStringLiteral("#label_frameOne\n{\n\tborder-radius:32px;\n\tbackground-color: rgb(255, 255, 255);\n}"));
    m_userLogo = fixedLabel(frame, "label_userLogo", QRect(28, 52, 60, 60), QString());
    m_userLogo->setCursor(Qt::ArrowCursor);
    fixedLabel(frame, "label_frameTwo", QRect(232, 50, 64, 64),
        QStringLiteral("#label_frameTwo\n{\n\tborder-radius:32px;\n\tbackground-color: rgb(255, 255, 255);\n}"));
    m_userName = fixedLabel(frame, "label_userName", QRect(23, 124, 70, 14), QString::fromUtf8(kWhiteText));
    m_anchorName = fixedLabel(frame, "label_anchorName", QRect(229, 123, 70, 14), QString::fromUtf8(kWhiteText));
    for (QLabel* name : { m_userName, m_anchorName }) {
        // Nicknames come from outside the window; as plain text, any markup in them is shown as
        // typed and not interpreted.
        name->setTextFormat(Qt::PlainText);
    }

    auto* bottom = new QWidget(frame);
    bottom->setObjectName(QStringLiteral("widget_bottom"));
    bottom->setGeometry(0, 150, 322, 22);
    bottom->setFixedSize(322, 22);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottomLayout->setSpacing(0);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    // Two equal expanding spacers, here and at the end of the row, keep the coloured strip centred
    // while its width follows the countdown text.
    bottomLayout->addItem(new QSpacerItem(116, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* signalsBox = new QWidget(bottom);
    signalsBox->setObjectName(QStringLiteral("widget_signals"));
    signalsBox->setFixedHeight(22);
    // Makes the plain widget paint the background of its style sheet; the radius of 11 is half the
    // height of 22, which gives round ends.
    signalsBox->setAttribute(Qt::WA_StyledBackground);
    signalsBox->setStyleSheet(QStringLiteral(
        "#widget_signals\n{\n\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #E608EA, "
        "stop:1 #6112FF);\n\tborder-radius:11px;\n}"));
    auto* signalsLayout = new QHBoxLayout(signalsBox);
    signalsLayout->setObjectName(QStringLiteral("horizontalLayout"));
    signalsLayout->setSpacing(4);
    signalsLayout->setContentsMargins(12, 0, 12, 0);
    auto* title = new QLabel(QStringLiteral("心动信号"), signalsBox);
    title->setObjectName(QStringLiteral("label_title"));
    title->setStyleSheet(QString::fromUtf8(kWhiteText));
    m_num = new QLabel(signalsBox);
    m_num->setObjectName(QStringLiteral("label_num"));
    m_num->setStyleSheet(QString::fromUtf8(kWhiteText));
    signalsLayout->addWidget(title);
    signalsLayout->addWidget(m_num);
    bottomLayout->addWidget(signalsBox);
    bottomLayout->addItem(new QSpacerItem(116, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_anchorLogo = fixedLabel(frame, "label_anchorLogo", QRect(234, 52, 60, 60), QString());

    m_progress = peltra::styledLabel(frame, "label_progress", QRect(148, 51, 24, 20), QString::fromUtf8(kWhiteText));
    m_progress->setFont(QFont(QStringLiteral("微软雅黑")));
    m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Created last, so it lies above the animations and the progress text and receives the clicks;
    // its transparent background lets them show through.
    m_heartBeat = new QPushButton(frame);
    m_heartBeat->setObjectName(QStringLiteral("pushButton_heartBeat"));
    m_heartBeat->setGeometry(113, 22, 94, 78);
    m_heartBeat->setFixedSize(94, 78);
    m_heartBeat->setCursor(Qt::PointingHandCursor);
    m_heartBeat->setStyleSheet(QStringLiteral("border:none;\nbackground:transparent;"));
}

// Call this before setHeartBeatSignalInfo, which counts down from the value held here. A call
// during a countdown replaces the seconds left.
void HeartBeatSignals::setHeartBeatTime(int seconds)
{
    m_remain = seconds;
    m_num->setText(QStringLiteral("%1S").arg(m_remain));
}

void HeartBeatSignals::setHeartBeatSignalInfo(const HeartbeatSignalInfo& info)
{
    // Stored first, because setHeartBeat reads the goal from it and closeEvent reports its id.
    m_info = info;
    // The direct call shows the starting value at once instead of one tick later. With the timer
    // already running it is skipped, so a further record does not take a second off.
    if (!m_timer->isActive()) {
        sltUpadateTimer();
        m_timer->start(g_timings.tickMs);
    }
    setHeartBeat(info.clickNum);

    outsidetext::setElided(m_anchorName, info.anchorNickName);
    outsidetext::setElided(m_userName, info.userNickName);
    loadHeadPicture(info.anchorHeadUrl, m_anchorLogo);
    loadHeadPicture(info.userHeadUrl, m_userLogo);

    show();

    // Reached only when the count equals the goal: with a goal of 3, the record with 3 clicks
    // starts the delays below.
    if (qint64(info.clickNum) == info.finishTaskClickTimes) {
        if (!info.anchorShowEffect) {
            QTimer::singleShot(g_timings.closeDelayMs, Qt::PreciseTimer, this, [this] { close(); });
        }
        qInfo() << "addHeartbeatSignalsInfo : "
                << "777";
        // Started with or without the anchor's effect. It asks for the closing animation through
        // the shared signal object, then closes. The window is the timer's context, so the call is
        // dropped if the window is destroyed first.
        QTimer::singleShot(g_timings.effectDelayMs, Qt::PreciseTimer, this, [this] {
            qInfo() << "addHeartbeatSignalsInfo : "
                    << "888";
            emit rSignalsMgr::getInstance()->sigActivityAnimationStart(QStringLiteral("app_ghlc_axbk01"), false);
            close();
        });
    }
}

// Fetches a head picture through the image manager and puts it on the label when it arrives. An
// empty address, or a picture that fails the checks, leaves the label as it was.
void HeartBeatSignals::loadHeadPicture(const QString& headUrl, QLabel* target)
{
    if (headUrl.isEmpty()) {
        return;
    }
    QString url = headUrl;
    // An address without a scheme is a path on the image server, so the configured server address
    // is put in front.
    if (!url.startsWith(QLatin1String("http"))) {
        url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + url;
    }
    // The file is named after the MD5 of the completed address, so the same picture is always
    // asked for under the same name and any characters in the address are harmless to the path.
    const QString file = QStringLiteral("res/logo/")
        + QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    // The answer may come after the window is gone; the guarded pointers then read as null and the
    // picture is dropped.
    QPointer<HeartBeatSignals> self(this);
    QPointer<QLabel> label(target);
    rUserImageInfoManager::getInstance()->requestImageFile(file, url, true).then([self, label](const QString& path) {
        if (!self || !label || !rrUtility::checkImageSize(path, QSize(256, 256))) {
            return;
        }
        const QPixmap picture(path);
        if (picture.isNull()) {
            return;
        }
        label->setPixmap(generatePixmap(picture, QRect(0, 0, 60, 60), 60, false, 0, Qt::white));
    });
}

// Picks the heart animation and the progress text for a click count. It relies on m_info holding
// the current goal; a negative count changes nothing.
void HeartBeatSignals::setHeartBeat(int clicks)
{
    qInfo() << "setHeartBeat : "
            << "111";
    if (clicks < 0) {
        return;
    }
    // Capped at the goal: 5 clicks with a goal of 3 give level 3, the animation "app_ghlc_ax03"
    // and the text "3/3".
    const int level = int(qMin<qint64>(clicks, m_info.finishTaskClickTimes));
    qInfo() << "setHeartBeat : "
            << "222" << level;
    const QString name = QStringLiteral("app_ghlc_ax0%1").arg(level);
    const QString path = flashFolder(name);
    qInfo() << "setHeartBeat : "
            << "333" << name << path;
    m_heartFlash->playLocalFlash(name, path, 0.36f, false);
    qInfo() << "setHeartBeat : "
            << "444";
    m_progress->setText(QStringLiteral("%1/%2").arg(level).arg(m_info.finishTaskClickTimes));
}

// One step of the countdown, run by the timer and once directly when a record starts it.
void HeartBeatSignals::sltUpadateTimer()
{
    m_num->setText(QStringLiteral("%1S").arg(m_remain));
    // Tested before the decrement, so zero is still shown for a full tick: from 2, the direct call
    // shows 2, the next two ticks show 1 and 0, and the third closes the window.
    if (m_remain < 0) {
        if (m_timer->isActive()) {
            m_timer->stop();
        }
        close();
    }
    --m_remain;
}

// Sends the click to the server and leaves the count alone. Using the button also counts as having
// understood the first-time hint.
void HeartBeatSignals::sltUpadteHeartBeat()
{
    clearFirstHint();
    const QString uniqueId = m_info.uniqueId;
    qInfo() << "HeartbeatSignalCmd_clickHeartbeatSignal request " << uniqueId;
    QPointer<HeartBeatSignals> self(this);
    HeartbeatSignalCmd_clickHeartbeatSignal(uniqueId)
        .then([self](const RRServerResponse& response) {
            // The reply can arrive after the window was destroyed, and nothing may be touched
            // then, hence the guarded pointer in each handler.
            if (!self) {
                return;
            }
            if (response.state == RRServerResponse::kStateSuccess) {
                // Without the anchor's effect the window goes after the short delay, whatever the
                // count has reached; otherwise it stays until the countdown, the close button or
                // the finished task closes it.
                if (!self->m_info.anchorShowEffect) {
                    QTimer::singleShot(
                        g_timings.closeDelayMs, Qt::PreciseTimer, self.data(), [self] { self->close(); });
                }
                return;
            }
            qInfo() << "HeartbeatSignalCmd_clickHeartbeatSignal request fail " << response.state << response.text;
            // A refusal by the server is shown to the user with the server's own text, while the
            // failed requests below are only logged.
            emit RLiveMgr::getInstance()->sigPopupNotify(response.text);
        })
        .fail([self](const RRPromiseError& error) {
            if (self) {
                qInfo() << "HeartbeatSignalCmd_clickHeartbeatSignal request fail " << error.getCode()
                        << error.getText();
            }
        })
        .fail([self]() {
            if (self) {
                qInfo() << "HeartbeatSignalCmd_clickHeartbeatSignal request fail: unknown error";
            }
        });
}

// Ends the first-time hint for this user. The flag makes the settings file be written once per
// window, however often the buttons are clicked.
void HeartBeatSignals::clearFirstHint()
{
    if (!m_first) {
        return;
    }
    m_first = false;
    IniSettings settings { QStringLiteral("Tqsetting.ini") };
    settings.setValue(userGroup(), QLatin1String(kFirstKey), QStringLiteral("false"));
    if (m_firstHint) {
        m_firstHint->close();
    }
}

// Closing by the button dismisses the hint for good. A window closed by its countdown does not
// pass here, so an unanswered hint is shown again in the next window.
void HeartBeatSignals::sltClose()
{
    clearFirstHint();
    close();
}

// Common end of every way of closing.
void HeartBeatSignals::closeEvent(QCloseEvent* event)
{
    if (m_timer->isActive()) {
        // Besides ending the ticks, this lets a later setHeartBeatSignalInfo start a new
        // countdown, since it does so only when the timer is idle.
        m_timer->stop();
    }
    m_heartFlash->stopFlash();
    // The id tells the receiver which signal's window has closed; it is that of the last record
    // set.
    emit sigClose(m_info.uniqueId);
    QWidget::closeEvent(event);
}
