/*
 * Plays one stamp show at a time from a repeating timer and chains the queued ones. Call setIcon
 * first, which loads the pictures while idle, then startTimer, which marks the widget busy; the
 * other way round, setIcon would queue its request behind an empty show. When a show's time is up,
 * sltTimeout takes the next request, and loadIcon starts that show once its download has ended.
 */
#include "room/effects/rBarrageHeadIcon.h"

#include "service/images/rUserImageInfoManager.h"
#include "widgets/RImageLabel.h"

#include <QDateTime>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QtPromise>

namespace {

// Where the six icon labels start, left of the overlay.
const QPoint kStampStarts[] = { { -61, 71 }, { -51, 35 }, { -76, 10 }, { -130, 35 }, { -142, 68 }, { -160, 10 } };

} // namespace

rBarrageHeadIcon::rBarrageHeadIcon(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(100, 100);
    setMaximumSize(100, 100);
    m_avatarLabel = new RImageLabel(this);
    m_avatarLabel->move(15, 15);
    m_avatarLabel->resize(70, 70);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &rBarrageHeadIcon::sltTimeout);
    auto* badge = new QWidget(this);
    badge->setStyleSheet(QStringLiteral("border-image:url(:/brand.png);"));
    badge->resize(37, 26);
    badge->move(10, 10);
    layoutStampLabels();
}

rBarrageHeadIcon::~rBarrageHeadIcon() = default;

qint64 rBarrageHeadIcon::now() const
{
    return m_nowMs ? m_nowMs() : QDateTime::currentMSecsSinceEpoch();
}

void rBarrageHeadIcon::layoutStampLabels()
{
    if (m_stampLabels.isEmpty()) {
        for (int i = 0; i < 6; ++i) {
            auto* label = new QLabel(this);
            label->show();
            label->resize(72, 20);
            m_stampLabels.append(label);
        }
    }
    for (int i = 0; i < m_stampLabels.size(); ++i) {
        m_stampLabels.at(i)->move(kStampStarts[i]);
    }
}

void rBarrageHeadIcon::showIconPicture(const QString& path)
{
    const QPixmap picture = QPixmap(path);
    // Scaling a null pixmap makes Qt print a warning, so an empty or unreadable path goes straight
    // to an empty pixmap, which clears the labels.
    const QPixmap scaled = picture.isNull() ? QPixmap() : picture.scaledToHeight(20, Qt::SmoothTransformation);
    for (QLabel* label : qAsConst(m_stampLabels)) {
        label->setPixmap(scaled);
    }
}

void rBarrageHeadIcon::loadIcon(const QString& iconUrl, bool startShow)
{
    // A failed download shows no icon, but the show still runs: a queued
    // stamp never leaves the overlay stuck waiting.
    QPointer<rBarrageHeadIcon> self(this);
    // The download may end after the widget is destroyed, so the callback holds a weak pointer and
    // checks it before touching a member.
    const auto shown = [self, startShow](const QString& path) {
        if (!self) {
            return;
        }
        self->showIconPicture(path);
        if (startShow) {
            self->show();
            self->m_startMs = self->now();
            self->m_timer->start(kTickMs);
        }
        self->layoutStampLabels();
    };
    rUserImageInfoManager::getInstance()->requestTempImage(iconUrl).then(shown).fail([shown] { shown(QString()); });
}

void rBarrageHeadIcon::setIcon(const QString& headUrl, const QString& iconUrl, const QString& userId)
{
    if (!m_idle) {
        m_pending.append({ headUrl, iconUrl, userId });
        return;
    }
    m_avatarLabel->setPixmap(QPixmap());
    m_avatarLabel->loadImage(headUrl, userId);
    loadIcon(iconUrl, false);
}

void rBarrageHeadIcon::startTimer()
{
    if (!m_idle) {
        return;
    }
    layoutStampLabels();
    m_startMs = now();
    m_timer->start(kTickMs);
    m_idle = false;
}

void rBarrageHeadIcon::sltTimeout()
{
    // Time is read from the clock and not counted in ticks, so late ticks do not lengthen the
    // show. About 66 ticks of 45 ms fit into 3000 ms, each moving the icons 4 pixels: one starting
    // at x -61 gets to about 203.
    const qint64 elapsed = now() - m_startMs;
    if (elapsed >= kShowMs) {
        m_timer->stop();
        hide();
        if (m_pending.isEmpty()) {
            m_idle = true;
        } else {
            // m_idle stays false between chained shows, so a stamp arriving during this download
            // is queued too. The timer stays stopped until the callback restarts it, so a slow
            // download takes nothing from the show's time.
            const HeadIconRequest next = m_pending.takeFirst();
            m_avatarLabel->setPixmap(QPixmap());
            m_avatarLabel->loadImage(next.headUrl, next.userId);
            loadIcon(next.iconUrl, true);
        }
    }
    for (QLabel* label : qAsConst(m_stampLabels)) {
        label->move(label->x() + 4, label->y());
    }
}
