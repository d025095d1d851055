/*
 * Queues shouts and draws the first of them as a skinned strip. addHorn ranks and inserts a shout,
 * checkNextHorn then decides whether the one on screen leaves at once or only gets a new time
 * limit, and showFirstHorn draws the first record if it has no show time yet. The timer leads to
 * the same place: sltTimeoutShow drops the first record and shows the next, or hides the strip
 * when none is left. Both paths share m_hornList, where a valid showTime marks the record at index
 * 0 as the one on screen.
 */
#include "room/effects/RHornChat.h"

#include "live/manager/RLiveMgr.h"
#include "room/chat/RMarqueeLabel.h"
#include "room/settings/stEnterRoom.h"
#include "widgets/OutsideText.h"
#include "widgets/RImageLabelNormal.h"

#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>

#include <climits>

namespace {

constexpr int kAloneMs = 30000;
constexpr int kGiveWayMs = 3000;
// The widest a shouter's name runs in the strip.
constexpr int kHornNameWidth = 150;

// frameStyle and colour each hold one %1, which showHorn fills with the background path and the
// escaped shout. The pointers refer to string literals, so a skin can be returned by value.
struct HornSkin
{
    const char* frameStyle;
    const char* background;
    const char* icon;
    QPoint iconPos;
    const char* colour;
};

// The kind is what a record carries as giftId. An empty or unlisted kind falls through to the last
// skin.
HornSkin skinOf(const QString& kind)
{
    if (kind == QLatin1String("ConfessionsHorn")) {
        return { "#frame{ border-image: url(%1); }", ":/Activity/Activity/horn_bg2.png",
            ":/Activity/Activity/horn2.png", QPoint(10, 10), "<font color=#FFFB4F>%1</font>" };
    }
    if (kind == QLatin1String("BirthdayHorn")) {
        return { "#frame{ background:url(%1) no-repeat;background-position:center;}",
            ":/Activity/Activity/horn_bg3.png", ":/Activity/Activity/horn3.png", QPoint(10, 4),
            "<font color=#FFFB4F>%1</font>" };
    }
    if (kind == QLatin1String("SDTXHorn")) {
        return { "#frame{border-image: url(%1);}", ":/Activity/Activity/horn_bg4.png", ":/Activity/Activity/horn4.png",
            QPoint(10, 4), "<font color=#FFFB4F>%1</font>" };
    }
    if (kind == QLatin1String("LoveDeclarationHorn")) {
        return { "#frame{ border-image: url(%1); }", ":/Activity/Activity/horn_bg5.png",
            ":/Activity/Activity/horn5.png", QPoint(10, 4), "<font color=#FFF>%1</font>" };
    }
    return { "#frame{ border-image: url(%1); }", ":/Activity/Activity/horn_bg1.png", ":/Activity/Activity/horn1.png",
        QPoint(10, 10), "<font color=#E2AB48>%1</font>" };
}

} // namespace

RHornChat::RHornChat(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RHornChat"));
    resize(244, 64);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";"));

    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    // The #frame selectors in the skins match this object name; with another name the strip would
    // lose its background.
    m_frame->setObjectName(QStringLiteral("frame"));
    // The strip's picture is all its look: a skin that sets a background
    // rather than a border image would otherwise get the style's light panel
    // frame drawn round it.
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setStyleSheet(QStringLiteral("#frame{border-image:url(:/Activity/Annual/jcpc.png);}"));
    m_gridLayout->addWidget(m_frame, 0, 0);

    m_label = new RImageLabelNormal(m_frame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(10, 10, 40, 40);
    m_label->setFixedSize(40, 40);
    m_label->setPixmap(QPixmap(QStringLiteral(":/Activity/Annual/horn.png")));
    m_label->setScaledContents(true);
    m_label->setAlignment(Qt::AlignCenter);

    m_labelText = new RMarqueeLabel(m_frame);
    m_labelText->setObjectName(QStringLiteral("labelText"));
    m_labelText->setGeometry(54, 20, 166, 23);
    m_labelText->setStyleSheet(
        QStringLiteral("font-family:\"微软雅黑\";font-size:13px;color:qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 rgba(226,171,72,1), stop:1 rgba(255,229,175,1));"));
    m_labelText->setText(QStringLiteral("XXXXX:我最爱你"));

    // Single shot, because restartTimer works out a new length for each stay.
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &RHornChat::sltTimeoutShow);
}

RHornChat::~RHornChat() = default;

// Ranks by position in the list: an empty kind gives 0, SDTXHorn 1 and LoveDeclarationHorn 2. For
// an unlisted kind indexOf gives -1, which is raised to 0, so BirthdayHorn ranks with the plain
// shout despite having its own skin.
int RHornChat::hornPriority(const QString& kind)
{
    static const QStringList kinds { QString(), QStringLiteral("SDTXHorn"), QStringLiteral("LoveDeclarationHorn") };
    return qMax(0, kinds.indexOf(kind));
}

void RHornChat::addHorn(HornInfo info)
{
    HornQueueItem item;
    item.userId = info.userId;
    item.nickName = info.nickName;
    item.content = info.content;
    item.roomId = info.roomId;
    item.giftId = info.giftId;
    item.priority = hornPriority(info.giftId);

    if (m_hornList.isEmpty() || item.priority == 0) {
        m_hornList.append(item);
    } else {
        // Index 0 is passed over because that shout is on screen. Behind it priorities never rise,
        // and equal ones keep their order of arrival. With priorities 0, 2, 1, 0 queued, a new 1
        // passes the 2 and the 1 and goes in at index 3.
        int at = 1;
        while (at < m_hornList.size() && m_hornList.at(at).priority >= item.priority) {
            ++at;
        }
        m_hornList.insert(qMin(at, m_hornList.size()), item);
    }
    // This order is needed: checkNextHorn may remove the shown record, and showFirstHorn then
    // draws the new first one. If nothing was removed, showFirstHorn leaves the shown record
    // alone.
    checkNextHorn();
    showFirstHorn();
}

void RHornChat::checkNextHorn()
{
    if (m_hornList.size() < 2 || !m_hornList.first().showTime.isValid()) {
        return;
    }
    const qint64 shown = m_hornList.first().showTime.msecsTo(now());
    // After 3000 ms an equal or higher next record takes over at once, while a lower one leaves
    // the running timer as it is. Before that only the timer is set again.
    if (shown > kGiveWayMs) {
        if (!isNextLower()) {
            m_hornList.removeFirst(); // the horn on screen gives way
        }
    } else {
        restartTimer();
    }
}

bool RHornChat::isNextLower() const
{
    return m_hornList.size() >= 2 && m_hornList.at(1).priority < m_hornList.at(0).priority;
}

void RHornChat::showFirstHorn()
{
    if (m_hornList.isEmpty()) {
        hide();
        return;
    }
    if (m_hornList.first().showTime.isValid()) {
        return;
    }
    // Set before showHorn, because restartTimer measures the stay from this time.
    m_hornList.first().showTime = now();
    showHorn(m_hornList.first());
}

void RHornChat::showHorn(const HornQueueItem& item)
{
    // Nickname and content are the shouter's own texts: both go in as text,
    // the nickname cut to a width so that the shout itself comes in sight.
    m_labelText->ensurePolished();
    // The polished font has the 13 px size of the style sheet, so the cut is measured in the size
    // that is drawn.
    const QString name = outsidetext::elided(item.nickName, m_labelText->font(), kHornNameWidth);
    const QString text = outsidetext::escaped(name) + QStringLiteral(": ") + outsidetext::escaped(item.content);
    const HornSkin skin = skinOf(item.giftId);
    // This is the only arg call on the shout, so a %1 typed by the shouter stays as typed.
    const QString wrapped = QString::fromUtf8(skin.colour).arg(text);

    m_label->clear();
    m_frame->setStyleSheet(QString::fromUtf8(skin.frameStyle).arg(QLatin1String(skin.background)));
    m_label->setPixmap(QPixmap(QLatin1String(skin.icon)));
    m_label->move(skin.iconPos);
    m_labelText->clearText();
    m_labelText->setText(wrapped);
    m_roomId = item.roomId;
    restartTimer();
}

void RHornChat::restartTimer()
{
    int interval = kAloneMs;
    if (m_hornList.size() >= 2 && !isNextLower()) {
        // A shout shown for 1000 ms with an equal one waiting gets 2000 ms more. The limit of
        // INT_MAX keeps the cast in range if the clock was set far back.
        const qint64 left = kGiveWayMs - m_hornList.first().showTime.msecsTo(now());
        interval = left <= 0 ? kGiveWayMs : int(qMin<qint64>(left, INT_MAX));
    }
    m_showTimer.start(interval);
}

void RHornChat::sltTimeoutShow()
{
    if (!m_hornList.isEmpty()) {
        m_hornList.removeFirst();
    }
    if (m_hornList.isEmpty()) {
        hide();
        return;
    }
    showFirstHorn();
}

QString RHornChat::shownText() const
{
    return m_labelText->text();
}

void RHornChat::mousePressEvent(QMouseEvent* event)
{
    // Other buttons end here: the event is neither ignored nor given to the base class, so it does
    // not go on to the parent.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    stEnterRoom request;
    request.roomId = m_roomId;
    request.bConfirmSwitch = true;
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(request);
}
