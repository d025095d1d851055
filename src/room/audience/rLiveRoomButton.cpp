/*
 * Keeps a small tag in step with the room a user is in and offers to follow the user there.
 * setRoomId stores the user, queries at once and starts the timer; each reply replaces m_strRoomId
 * and shows or hides the tag accordingly. A press on the tag reads that same id, asks for
 * confirmation and emits it.
 */
#include "room/audience/rLiveRoomButton.h"

#include "rnetwork/RProtoBufMessage.h"
#include "service/requests/MyCmd.h"
#include "widgets/MyMessageBox.h"
#include "widgets/SkinStyle.h"
#include "widgets/WidgetFlash.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QtPromise>

// Read by the constructor and again by setRoomId, so a change also reaches an existing tag at its
// next setRoomId.
int rLiveRoomButton::s_roomPollMs = 10000;

rLiveRoomButton::rLiveRoomButton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RoomLiveButton"));
    setWindowTitle(QStringLiteral("Form"));
    resize(92, 23);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(QStringLiteral(
        "#frame{background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:1,stop:0 #FF3AB4,stop:1 #FF417A);"
        "border:none;border-top-left-radius:11px;border-bottom-left-radius:11px;"
        "border-top-right-radius:0px;border-bottom-right-radius:0px;}"
        "#label_txt{font:12px \"微软雅黑\";color:#FFFFFF;background:transparent;}"));
    grid->addWidget(m_frame, 0, 0);
    m_text = new QLabel(QStringLiteral("正在房间"), m_frame);
    m_text->setObjectName(QStringLiteral("label_txt"));
    m_text->setGeometry(23, 3, 48, 17);
    m_text->setFixedSize(48, 17);
    m_flash = new WidgetFlash(m_frame);
    m_flash->setObjectName(QStringLiteral("widget_flash"));
    m_flash->setGeometry(6, 4, 16, 16);
    m_flash->setFixedSize(16, 16);

    setCursor(Qt::PointingHandCursor);
    // The tag filters its own events, so eventFilter sees a press before the normal handlers do. A
    // press on the text label counts too, because it is passed up to the tag.
    installEventFilter(this);
    m_flash->playLocalFlash(QStringLiteral("yuanjiaozhibo"),
        QStringLiteral("%1/flash/yuanjiaozhibo").arg(QLatin1String(peltra::skinFolder())), 0.5f, false);
    // Sets the period without starting the timer; until setRoomId is called nothing is polled.
    m_roomStateTimer.setInterval(s_roomPollMs);
    connect(&m_roomStateTimer, &QTimer::timeout, this, &rLiveRoomButton::sltRoomStatusTimer);
}

rLiveRoomButton::~rLiveRoomButton() = default;

void rLiveRoomButton::setRoomId(const QString& userId, int sourceType)
{
    m_strUserId = userId;
    m_nSourceType = sourceType;
    queryRoom();
    m_roomStateTimer.start(s_roomPollMs);
}

void rLiveRoomButton::sltRoomStatusTimer()
{
    // The parent's visibility is tested, not the tag's own: the tag hides itself while the user is
    // in no room, and testing itself would then end the polling for good. A tag without a parent
    // gets just the query made by setRoomId.
    const QWidget* parent = parentWidget();
    if (parent && parent->isVisible()) {
        queryRoom();
    }
}

void rLiveRoomButton::queryRoom()
{
    if (m_strUserId.isEmpty()) {
        return;
    }
    QPointer<rLiveRoomButton> self(this);
    MyCmd_getUserDetail(m_strUserId, true, m_nSourceType)
        .then([self](const RRServerResponse& response) {
            // A failed query keeps the last known room and visibility, whereas a successful reply
            // without details or roomId clears the room and hides the tag.
            if (!self || response.state != 1) {
                return;
            }
            QString roomId;
            if (response.message && response.message->hasField(QStringLiteral("details"))) {
                const RProtoMsgPtr details = response.message->getMutableMessage(QStringLiteral("details"));
                if (details) {
                    details->getString(QStringLiteral("roomId"), roomId, QString());
                }
            }
            self->m_strRoomId = roomId;
            self->setVisible(!roomId.isEmpty());
        })
        .fail([] {});
}

bool rLiveRoomButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || event->type() != QEvent::MouseButtonPress) {
        return QWidget::eventFilter(watched, event);
    }
    if (!m_strRoomId.isEmpty()) {
        QPointer<rLiveRoomButton> self(this);
        const int answer = MyMessageBox::execMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("是否跟随进房？"), QString(), QString());
        // The tag can be destroyed while the message box is open, so it is checked again before
        // its members are used.
        if (self && answer == QDialogButtonBox::Yes) {
            emit self->sigSendRoomState(self->m_strRoomId);
        }
    }
    // The press is consumed even without a room or after a refusal, so it does not reach the
    // widget behind the tag.
    return true;
}
