/*
 * Fills and shows a small window with a treasure box's task and progress, then closes it by timer.
 * openTips clears the old content, notes the box id in m_currentBoxId and asks the server; a good
 * reply for that same box goes to showBoxTask, which fills the labels from the local box info and
 * starts the close timer. For the timed box a second timer runs updateElapsedTime, which draws
 * m_taskValue as a clock and advances it. A failed request ends in a toast and never reaches
 * showBoxTask.
 */
#include "room/gift/panel/rChargeBoxTips.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rFirstRechargeBox.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/BagCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/OutsideText.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTime>
#include <QVBoxLayout>

const QString rChargeBoxTips::kTimedBoxId = QStringLiteral("BOX_TASK04");
// The reply limit is read at each openTips, and the two intervals are set again in showBoxTask, so
// a changed value applies from the next showing even on an existing window.
int rChargeBoxTips::s_replyTimeoutMs = 1000;
int rChargeBoxTips::s_closeMs = 5000;
int rChargeBoxTips::s_tickMs = 1000;

namespace {

QLabel* tipLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

rChargeBoxTips::rChargeBoxTips(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rChargeBoxTips"));
    setWindowTitle(QStringLiteral("rChargeBoxTips"));
    resize(302, 100);
    new FramelessShell(this, Qt::Tool, FramelessShell::Translucent);
    // Showing the tips must not take the focus from the page below: losing it
    // hides them.
    setAttribute(Qt::WA_ShowWithoutActivating);

    ui.verticalLayout = new QVBoxLayout(this);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.verticalLayout->setSpacing(0);
    ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui.frame = new QFrame(this);
    ui.frame->setObjectName(QStringLiteral("frame"));
    ui.frame->setFrameShape(QFrame::StyledPanel);
    ui.frame->setFrameShadow(QFrame::Raised);
    ui.frame->setStyleSheet(QStringLiteral("#frame\n{\n\tborder-radius: 6px;\n\tbackground: "
                                           "rgba(0,0,0,0);\n\tborder-image: url(:/gift/gift/charge_box_bg.png);\n}"));
    ui.verticalLayout->addWidget(ui.frame);
    ui.label_name
        = tipLabel(ui.frame, "label_name", QRect(11, 14, 241, 16), QStringLiteral("color: #FFFFFF;\nfont-size: 12px;"));
    QFont bold = ui.label_name->font();
    bold.setBold(true);
    ui.label_name->setFont(bold);
    ui.label_name->setText(QStringLiteral("惊喜礼盒"));
    ui.label_text
        = tipLabel(ui.frame, "label_text", QRect(10, 33, 280, 40), QStringLiteral("font-size: 12px;\ncolor: #FFFFFF;"));
    ui.label_text->setWordWrap(true);
    ui.label_num = tipLabel(ui.frame, "label_num", QRect(10, 75, 261, 14),
        QStringLiteral("font-size: 12px;\ncolor: rgba(253, 235, 42, 1);"));
    ui.label_num->setText(QStringLiteral("【1/10】"));

    // Single shot: one showing gets one close, and showBoxTask starts the countdown afresh.
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(s_closeMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    m_tickTimer.setInterval(s_tickMs);
    connect(&m_tickTimer, &QTimer::timeout, this, &rChargeBoxTips::updateElapsedTime);
    // The signal covers the whole application, so the slot also hears focus changes between
    // widgets unrelated to the tips and must check visibility first.
    connect(qApp, &QApplication::focusChanged, this, &rChargeBoxTips::sltFocusChanged);
}

rChargeBoxTips::~rChargeBoxTips() = default;

// The tick timer has to stop here: left running from the timed box, it would write its clock into
// the count label of the next box.
void rChargeBoxTips::resetTips()
{
    m_taskValue = 0;
    m_tickTimer.stop();
    ui.label_name->clear();
    ui.label_text->clear();
    ui.label_num->clear();
}

void rChargeBoxTips::openTips(const QString& boxId)
{
    if (boxId.isEmpty()) {
        return;
    }
    resetTips();
    m_currentBoxId = boxId;
    const QPointer<rChargeBoxTips> self(this);
    // The handlers run after this call has returned, so they hold their own copy of the id and a
    // guarded pointer; the window may be gone by then.
    const QString id = boxId;
    BagCmd_getBoxTaskNum()
        .timeout(s_replyTimeoutMs)
        .then([self, id](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            // Both throws leave the chain for the first fail handler below, which shows the
            // error's text as a toast.
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw RRPromiseError(QStringLiteral("数据空"), 0);
            }
            // Only the box asked for last is shown: an earlier box's late
            // reply would put its task under the newly selected box.
            if (id != self->m_currentBoxId) {
                qInfo() << "rChargeBoxTips::openTips stale reply for" << id;
                return;
            }
            qint64 value = 0;
            response.message->getInt64(QStringLiteral("data"), value, 0);
            self->showBoxTask(id, value);
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "rChargeBoxTips::openTips RRPromiseError" << error.getText() << error.getCode();
            RLiveMgr::showToast(error.getText());
        })
        .fail([](const QtPromise::QPromiseTimeoutException&) {
            qInfo() << "rChargeBoxTips::openTips timeout" << QStringLiteral("请求超时");
            RLiveMgr::showToast(QStringLiteral("请求超时"));
        })
        .fail([] {
            qInfo() << "rChargeBoxTips::openTips" << QStringLiteral("获取首充宝箱完成数值错误");
            RLiveMgr::showToast(QStringLiteral("获取首充宝箱完成数值错误"));
        });
}

// Needs no request of its own, so it can be called directly with a known value. The value is a
// count for ordinary boxes and seconds for kTimedBoxId.
void rChargeBoxTips::showBoxTask(QString boxId, qint64 value)
{
    const rFirstRechargeBoxInfo box = rFirstRechargeBox::getInstance()->getInfoById(boxId);
    outsidetext::setPlain(ui.label_name, box.title);
    QString description = box.taskDesc;
    // The text becomes rich text once font tags are added, and there a bare newline would collapse
    // into a space.
    description.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    const QStringList values = box.highlightValues.split(QLatin1Char(','));
    // Each value replaces the first marker still left, so they pair up in order: "## days, ##
    // gifts" with "3,10" becomes "3 days, 10 gifts", both numbers highlighted. Surplus values are
    // ignored, and surplus markers stay in the text.
    for (int i = 0; i < values.size(); ++i) {
        const int at = description.indexOf(QStringLiteral("##"));
        if (at < 0) {
            break;
        }
        description.replace(at, 2, QStringLiteral("<font color=#FDEB2A>%1</font>").arg(values.at(i)));
    }
    ui.label_text->setText(description);
    // Without a positive target the progress label is not touched; after openTips it is then
    // empty.
    if (box.targetCount > 0) {
        if (boxId == kTimedBoxId) {
            m_taskValue = value;
            // Drawn once by hand, since the timer's first tick comes only after a full interval.
            updateElapsedTime();
            m_tickTimer.setInterval(s_tickMs);
            m_tickTimer.start();
        } else {
            // Progress past the target is capped: 12 of 10 is shown as 10/10.
            const qint64 shown = qMin<qint64>(value, box.targetCount);
            ui.label_num->setText(
                QStringLiteral("<font color=#FDEB2A>【%1/%2】</font>").arg(shown).arg(box.targetCount));
        }
    }
    // Starting a running timer restarts it, so a box opened while the tips are still up gets the
    // full display time.
    m_closeTimer.setInterval(s_closeMs);
    m_closeTimer.start();
    show();
}

void rChargeBoxTips::updateElapsedTime()
{
    // From one day on the text stays at 24:00:00, because QTime wraps at midnight and would show
    // 86400 seconds as 00:00:00. Below that, 3661 gives 01:01:01.
    QString text = QStringLiteral("24:00:00");
    if (m_taskValue < 86400) {
        text = QTime(0, 0).addSecs(int(m_taskValue)).toString(QStringLiteral("hh:mm:ss"));
    }
    ui.label_num->setText(QStringLiteral("【%1】").arg(text));
    // Advanced after drawing, so the first text is the server's own value and the next tick shows
    // one second more.
    ++m_taskValue;
}

void rChargeBoxTips::sltFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    if (!isVisible()) {
        return;
    }
    // A null widget means the application has lost the focus altogether; that hides the tips as
    // well.
    if (now && now != this && isAncestorOf(now)) {
        return;
    }
    hide();
}
