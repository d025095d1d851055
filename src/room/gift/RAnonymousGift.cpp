/*
 * Shows the switch for sending gifts anonymously, with its help tip, and passes the user's choice
 * to the server. A left click on the switch reaches eventFilter, which calls
 * requestUpdateAnonymous; on success the new value goes to rGiftManager, and the picture changes
 * when sigAnonymousSend brings a value to sltUpdateAnonymous. Hovering over the help icon starts a
 * one-second timer whose timeout fills, places and shows the tip. Hiding or closing the widget
 * goes through settle, which drops the tip and gives up the busy flag of a request still in
 * flight.
 */
#include "room/gift/RAnonymousGift.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RRServerResponse.h"
#include "room/gift/rGiftManager.h"
#include "service/requests/UserCmd.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const char* const kOnPicture = ":/gift/gift/but_nmsl_on.png";
const char* const kOffPicture = ":/gift/gift/but_nmsl_off.png";

} // namespace

RAnonymousGiftTip::RAnonymousGiftTip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RAnonymousGiftTip"));
    setWindowTitle(QStringLiteral("AnonymousGiftTip"));
    resize(209, 83);
    setStyleSheet(QStringLiteral("#widget_bg\n{\n\tbackground: rgba(0, 0, 0, 0.8);\n\tborder-radius: 7px;\n}"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(bg);
    auto* inner = new QVBoxLayout(bg);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    // The side margins and the fixed label width add up to the window's width: 14 + 180 + 15 =
    // 209. The top and bottom margins are the 29 pixels that setTipText adds to the text height.
    inner->setContentsMargins(14, 15, 15, 14);
    m_text = new QLabel(
        QStringLiteral("匿名送礼仅支持九五至尊贵族、钻石贵族、铂金贵族使用，开启后打赏礼物给主播将神秘人匿名显示"), bg);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setFixedWidth(180);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("font-size: 12px;\nfont-family: 微软雅黑;\ncolor: #FFFFFF;"));
    inner->addWidget(m_text);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
}

QString RAnonymousGiftTip::tipText() const
{
    return m_text->text();
}

// Fits the window's height to the text and keeps its width. An unchanged text returns early, so
// the size from the last call stays.
void RAnonymousGiftTip::setTipText(const QString& text)
{
    if (m_text->text() == text) {
        return;
    }
    m_text->setText(text);
    // The font comes from the style sheet, which Qt applies when the widget is polished. Before
    // the first show that may not have happened, and the text would be measured in the wrong font.
    m_text->ensurePolished();
    const QRect bounds = m_text->fontMetrics().boundingRect(m_text->rect(), Qt::AlignLeft | Qt::TextWordWrap, text);
    // A text measured at 48 pixels gives a window 48 + 29 = 77 pixels high.
    resize(width(), bounds.height() + 29);
}

RAnonymousGift::RAnonymousGift(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RAnonymousGift"));
    setWindowTitle(QStringLiteral("RAnonymousGift"));
    resize(105, 25);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 3, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(bg);
    auto* row = new QHBoxLayout(bg);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_help = new QLabel(bg);
    m_help->setObjectName(QStringLiteral("label_help"));
    m_help->setFixedSize(18, 18);
    m_help->setCursor(Qt::PointingHandCursor);
    m_help->setAlignment(Qt::AlignCenter);
    m_help->setScaledContents(true);
    m_help->setPixmap(QPixmap(QStringLiteral(":/gift/gift/icon_nmsl_wenhao.png")));
    m_switch = new QLabel(bg);
    m_switch->setObjectName(QStringLiteral("label_switch"));
    m_switch->setFixedSize(84, 22);
    m_switch->setCursor(Qt::PointingHandCursor);
    m_switch->setAlignment(Qt::AlignCenter);
    // The off picture matches m_state, which starts as false, until the first sigAnonymousSend
    // arrives.
    m_switch->setPixmap(QPixmap(QLatin1String(kOffPicture)));
    row->addWidget(m_help);
    row->addWidget(m_switch);

    m_busy = false;
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    // A plain QLabel has no signal for clicks or hovering, so both labels send their events
    // through this widget's eventFilter.
    m_help->installEventFilter(this);
    m_switch->installEventFilter(this);
    connect(rGiftManager::getInstance(), &rGiftManager::sigAnonymousSend, this, &RAnonymousGift::sltUpdateAnonymous);
    m_hoverTimer.setInterval(1000);
    m_hoverTimer.setSingleShot(true);
    connect(&m_hoverTimer, &QTimer::timeout, this, &RAnonymousGift::sltTimerHover);
    m_hoverTimer.stop();
    m_tip.close();
    m_busy = false;
}

RAnonymousGift::~RAnonymousGift()
{
    m_hoverTimer.stop();
}

// Reads the stored state from the server and hands it to rGiftManager. Each failure is only logged
// and leaves the shown state as it was. m_busy is not touched, so this may run beside a flip.
void RAnonymousGift::requestAnonymousStatus()
{
    QPointer<RAnonymousGift> self(this);
    UserCmd_getAnonymousStatus().then([self](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        if (response.state != RRServerResponse::kStateSuccess) {
            qInfo() << "请求获取用户匿名送礼状态失败" << response.state << response.text;
            return;
        }
        if (!response.message) {
            qInfo() << "请求获取用户匿名送礼状态失败(空)" << response.state << response.text;
            return;
        }
        if (!response.message->hasField(QStringLiteral("data"))) {
            qInfo() << "请求获取用户匿名送礼状态失败(字段)" << response.state << response.text;
            return;
        }
        bool data = false;
        response.message->getBool(QStringLiteral("data"), data, false);
        qInfo().noquote() << QStringLiteral("请求获取用户匿名送礼状态成功:%1").arg(data ? 1 : 0);
        rGiftManager::getInstance()->setAnonymousState(data);
    });
}

// Asks the server for the opposite of the shown state, one request at a time. m_state is not
// changed here, so a refused request leaves nothing to roll back.
void RAnonymousGift::requestUpdateAnonymous()
{
    if (m_busy) {
        return;
    }
    m_busy = true;
    const bool wanted = !m_state;
    // The number tells this request's end from that of a later one. If request 1 is pending when
    // the widget hides, settle moves the serial to 2 and a new click makes it 3; when request 1
    // ends, 1 differs from 3 and the new request stays busy.
    const int serial = ++m_flipSerial;
    QPointer<RAnonymousGift> self(this);
    UserCmd_updateAnonymous(wanted)
        .then([self, wanted](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            // This runs even if the widget was hidden meanwhile, because the server has already
            // switched and the shared state has to follow. Only the busy flag depends on the
            // serial.
            if (response.state == RRServerResponse::kStateSuccess) {
                qInfo().noquote() << QStringLiteral("请求设置用户匿名送礼状态成功:%1").arg(wanted ? 1 : 0);
                rGiftManager::getInstance()->setAnonymousState(wanted);
                return;
            }
            qInfo().noquote() << QStringLiteral("请求设置用户匿名送礼状态失败:%1").arg(wanted ? 1 : 0) << response.state
                              << response.text;
            emit RLiveMgr::getInstance()->sigShowToast(response.text);
        })
        .finally([self, serial] {
            if (self && serial == self->m_flipSerial) {
                self->m_busy = false;
            }
        });
}

// An empty configured text means no tip at all.
void RAnonymousGift::sltTimerHover()
{
    const QString text = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_AnonymousGiftTip).configValue;
    if (text.isEmpty()) {
        return;
    }
    m_tip.setTipText(text);
    const QPoint corner = m_help->mapToGlobal(QPoint(0, 0));
    // The text must be set first, since the position uses the tip's new height. With the icon at
    // (500, 400) and a tip 83 high, the tip goes to (463, 299), which leaves an 18-pixel gap above
    // the icon.
    m_tip.move(corner.x() - 37, corner.y() - (m_tip.height() + 18));
    m_tip.show();
}

void RAnonymousGift::sltUpdateAnonymous(bool status)
{
    m_state = status;
    m_switch->setPixmap(QPixmap(QLatin1String(status ? kOnPicture : kOffPicture)));
}

bool RAnonymousGift::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_switch && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt keeps sending mouse events to the pressed label after the pointer leaves it, so the
        // position is checked before the release counts as a click.
        if (mouse->button() == Qt::LeftButton && QRect(0, 0, width(), height()).contains(mouse->pos())) {
            requestUpdateAnonymous();
        }
    } else if (watched == m_help) {
        // Leaving before the second is up stops the timer, so a pointer that merely passes over
        // opens nothing.
        if (event->type() == QEvent::Enter) {
            m_hoverTimer.start();
        } else if (event->type() == QEvent::Leave) {
            m_hoverTimer.stop();
            m_tip.close();
        }
    }
    // The events are observed, not swallowed: the base class returns false and the label still
    // handles them.
    return QWidget::eventFilter(watched, event);
}

// Ends everything that belongs to the visible widget. It may run twice for one close, which does
// no harm, since the serial is only compared for equality. The tip is a window without a parent,
// so it would stay on screen if it were not closed here.
void RAnonymousGift::settle()
{
    m_hoverTimer.stop();
    m_tip.close();
    m_busy = false;
    // A request still in flight no longer owns the flag.
    ++m_flipSerial;
}

void RAnonymousGift::closeEvent(QCloseEvent* event)
{
    settle();
    QWidget::closeEvent(event);
}

void RAnonymousGift::hideEvent(QHideEvent* event)
{
    settle();
    QWidget::hideEvent(event);
}
