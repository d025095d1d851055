/*
 * Rotates two badges through a view one badge wide. showPlayer() places them and starts the switch
 * timer; switchStep() hands over to the slide timer, and slideStep() swaps the roles and hands
 * back, so at most one of these two timers runs. A third timer drives endCheck(), which hides the
 * holder. The decisions rest on whether each badge is hidden, so a badge must be started before
 * showPlayer() is called for it.
 */
#include "activity/rLoveBoxPlayer.h"

#include "activity/rLoveBox.h"
#include "widgets/RWindowDrag.h"

#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int kSwitchMs = 3000;
constexpr int kSlideStepMs = 50;

} // namespace

rLoveBoxPlayer::rLoveBoxPlayer(QWidget* parent)
    : QWidget(parent)
{
    m_switchTimer = new QTimer(this);
    m_slideTimer = new QTimer(this);
    m_endTimer = new QTimer(this);
    connect(m_switchTimer, &QTimer::timeout, this, &rLoveBoxPlayer::switchStep);
    connect(m_slideTimer, &QTimer::timeout, this, &rLoveBoxPlayer::slideStep);
    connect(m_endTimer, &QTimer::timeout, this, &rLoveBoxPlayer::endCheck);
    hide();
}

rLoveBoxPlayer::~rLoveBoxPlayer() = default;

void rLoveBoxPlayer::setPlayers(rLoveBox* first, rLoveBox* second)
{
    m_first = first;
    m_second = second;
    if (m_first) {
        resize(m_first->size());
    }
}

bool rLoveBoxPlayer::isRotating() const
{
    return m_switchTimer->isActive() || m_slideTimer->isActive();
}

void rLoveBoxPlayer::showPlayer(rLoveBox* box)
{
    if (!box || !m_first || !m_second) {
        return;
    }
    // Only a longer countdown than the largest so far shows the holder and restarts the end check:
    // after 29, a badge with 20 changes neither. The timer repeats, so a check that still finds a
    // badge on show is followed by another.
    if (box->remainingSeconds() > m_largest) {
        m_largest = box->remainingSeconds();
        show();
        m_endTimer->start(m_largest * 1000 + 500);
    }
    // isHidden() tells the badge's own state; isVisible() would also depend on its ancestors being
    // on screen.
    const bool firstShown = !m_first->isHidden();
    const bool secondShown = !m_second->isHidden();
    if (!firstShown && !secondShown) {
        return;
    }
    if (firstShown != secondShown) {
        (firstShown ? m_first : m_second)->move(0, 0);
        return;
    }
    // A rotation under way keeps its positions; placing the badges again would make them jump in
    // mid-slide.
    if (isRotating()) {
        return;
    }
    m_current = box;
    m_next = box == m_first ? m_second : m_first;
    m_next->move(m_first->width(), 0);
    m_current->move(0, 0);
    m_slideTimer->stop();
    m_switchTimer->start(kSwitchMs);
}

void rLoveBoxPlayer::switchStep()
{
    const bool firstShown = m_first && !m_first->isHidden();
    const bool secondShown = m_second && !m_second->isHidden();
    // Either badge may have ended during the wait. The one left is then put at the origin and the
    // rotation stops until showPlayer() starts it again.
    if (firstShown && secondShown && m_current && m_next) {
        m_switchTimer->stop();
        m_slideTimer->start(kSlideStepMs);
        return;
    }
    if (firstShown) {
        m_first->move(0, 0);
    } else if (secondShown) {
        m_second->move(0, 0);
    }
    m_switchTimer->stop();
}

void rLoveBoxPlayer::slideStep()
{
    if (!m_current || !m_next) {
        m_slideTimer->stop();
        return;
    }
    const int w = m_current->width();
    // A width of 110 gives 5 pixels per step, so 22 steps bring the current badge to -110 and the
    // next one from 110 to 0. The division needs a width of at least 20 to give any movement.
    const int step = w / 20;
    if (m_current->x() > -w) {
        m_current->move(m_current->x() - step, 0);
        m_next->move(m_next->x() - step, 0);
        return;
    }
    std::swap(m_current, m_next);
    m_slideTimer->stop();
    // After the swap this is the badge that just left on the left side; it goes back to the right
    // edge for its next entry.
    m_next->move(m_next->width(), 0);
    m_switchTimer->start(kSwitchMs);
}

void rLoveBoxPlayer::reset()
{
    m_switchTimer->stop();
    m_slideTimer->stop();
    m_endTimer->stop();
    // Otherwise a shorter countdown later on would not exceed the old maximum and showPlayer()
    // would leave the holder hidden.
    m_largest = 0;
    m_current = nullptr;
    m_next = nullptr;
    hide();
}

void rLoveBoxPlayer::endCheck()
{
    if ((!m_first || m_first->isHidden()) && (!m_second || m_second->isHidden())) {
        hide();
        m_largest = 0;
        m_endTimer->stop();
    }
}

void rLoveBoxPlayer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        // Within the parent: the press point stays under the cursor.
        m_pressOffset = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void rLoveBoxPlayer::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        // The argument is the new top-left corner in the parent: a holder at (100, 50), pressed at
        // (10, 10) and moved to (15, 12), goes to (105, 52). A false result ends the drag until
        // the next press.
        m_pressed = RWindowDrag::follow(this, mapToParent(event->pos() - m_pressOffset));
    }
    QWidget::mouseMoveEvent(event);
}

void rLoveBoxPlayer::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}
