/*
 * Counts a prop buff down on a small badge and draws its ring. startBuff works out the seconds
 * left from s_now, picks the pictures by the buff's text and shows the first second at once;
 * m_timer then drives sltTimerSecondTimeout. When the count runs out, the badge clears and hides
 * itself and emits sigPKBuffBarClose, which neither resetBuff nor a refused startBuff does. The
 * ring is painted from m_secondsLeft and m_text through an event filter on m_arc, so a change to
 * either needs an update of m_arc.
 */
#include "room/pk/RPKPropBuff.h"
#include "widgets/WindowPolicy.h"

#include "widgets/WidgetFlash.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

QDateTime (*RPKPropBuff::s_now)() = &QDateTime::currentDateTime;

namespace {

// What a known buff text shows: its arrow picture and its animation.
struct BuffLook
{
    const char* text;
    const char* arrow;
    const char* animation;
    QColor ring;
};

const BuffLook kBuffLooks[] = {
    { "10%", ":/gift/gift/yypk_jiacheng10_arrow.png", "yypkbuff10", QColor(64, 226, 255) },
    { "20%", ":/gift/gift/yypk_jiacheng20_arrow.png", "yypkbuff20", QColor(254, 221, 58) },
};

// The text must match exactly, so "10%" finds its row and "10" gives nullptr.
const BuffLook* lookOf(const QString& text)
{
    for (const BuffLook& look : kBuffLooks) {
        if (text == QLatin1String(look.text))
            return &look;
    }
    return nullptr;
}

} // namespace

RPKPropBuff::RPKPropBuff(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKPropBuff"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    // The badge's place on the battle bar.
    setFixedSize(19, 22);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(background);
    m_arrow = new QLabel(background);
    m_arrow->setObjectName(QStringLiteral("label_arrow"));
    m_arrow->setGeometry(5, 5, 10, 10);
    m_arrow->setScaledContents(true);
    m_arrow->setAlignment(Qt::AlignCenter);
    m_arc = new QWidget(background);
    m_arc->setObjectName(QStringLiteral("widget_arc"));
    m_arc->setGeometry(2, 2, 15, 15);
    m_arc->installEventFilter(this);
    m_percent = new WidgetFlash(background);
    m_percent->setObjectName(QStringLiteral("widget_percent"));
    m_percent->setGeometry(3, 0, 15, 6);
    m_second = new QLabel(QStringLiteral("60s"), background);
    m_second->setObjectName(QStringLiteral("label_second"));
    m_second->setGeometry(0, 12, 19, 10);
    m_second->setAlignment(Qt::AlignCenter);
    connect(&m_timer, &peltra::SecondTick::tick, this, &RPKPropBuff::sltTimerSecondTimeout);
    // Made cleared: visible with the bar, and empty.
    resetBuff();
}

bool RPKPropBuff::startBuff(const QDateTime& endTime, const QString& bufferText)
{
    m_text = bufferText;
    const qint32 secs = endTime.isValid() ? qint32(s_now().secsTo(endTime)) : 0;
    // resetBuff also clears the text stored above, so a refused buff leaves nothing of itself or
    // of the one before it.
    if (!endTime.isValid() || secs <= 0 || bufferText.isEmpty()) {
        resetBuff();
        hide();
        return false;
    }
    m_second->setStyleSheet(QStringLiteral("#label_second { font-size:6px; font-family:微软雅黑; color:#FFFFFF; "
                                           "border-radius:5px; background-color: rgba(0, 0, 0, 0.7); }"));
    const BuffLook* look = lookOf(bufferText);
    // An unknown text still counts down, with no arrow, no animation and a transparent ring.
    if (!look)
        qInfo().noquote() << QStringLiteral("unknown bufferText:%1 propCountDown:%2").arg(bufferText).arg(secs);
    m_arrow->setPixmap(look ? QPixmap(QLatin1String(look->arrow)) : QPixmap());
    if (look) {
        const QString name = QLatin1String(look->animation);
        m_percent->playLocalFlash(name, QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name), 0.26f, 0);
    } else {
        m_percent->stopFlash();
    }
    // With 2 seconds to go, "2s" shows at once, "1s" at the first tick, and the second tick closes
    // the badge.
    m_secondsLeft = secs;
    m_timer.start();
    showSeconds();
    return true;
}

void RPKPropBuff::resetBuff()
{
    m_arrow->setPixmap(QPixmap());
    m_percent->stopFlash();
    m_second->clear();
    m_timer.stop();
    m_secondsLeft = 0;
    m_text.clear();
    m_arc->update();
}

void RPKPropBuff::sltTimerSecondTimeout()
{
    if (m_secondsLeft > 0) {
        showSeconds();
        return;
    }
    resetBuff();
    hide();
    emit rSignalsMgr::getInstance()->sigPKBuffBarClose();
}

// The count drops right after it is shown, so secondsLeft() and the ring are one second ahead of
// the label: while it reads "60s" the ring stands at 59 seconds, or 354 degrees.
void RPKPropBuff::showSeconds()
{
    m_second->setText(QStringLiteral("%1s").arg(m_secondsLeft));
    --m_secondsLeft;
    show();
    m_arc->update();
}

int RPKPropBuff::ringDegrees() const
{
    // Multiplying before dividing keeps the integer result exact: 30 seconds give 180 degrees.
    return qMin(qMax(m_secondsLeft, 0), 60) * 360 / 60;
}

QColor RPKPropBuff::ringColour() const
{
    const BuffLook* look = lookOf(m_text);
    return look ? look->ring : QColor(Qt::transparent);
}

bool RPKPropBuff::eventFilter(QObject* watched, QEvent* event)
{
    // Painting on m_arc is allowed here because its own paint event is being delivered. The
    // painter ends with this block, before the event goes on to the widget.
    if (watched == m_arc && event->type() == QEvent::Paint) {
        QPainter painter(m_arc);
        painter.setRenderHint(QPainter::Antialiasing);
        // Qt counts arcs in sixteenths of a degree, and a negative span runs clockwise.
        painter.setPen(QPen(ringColour(), 1, Qt::SolidLine));
        // From twelve o'clock, clockwise.
        painter.drawArc(m_arc->rect(), 90 * 16, -ringDegrees() * 16);
    }
    return QWidget::eventFilter(watched, event);
}
