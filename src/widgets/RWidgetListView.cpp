/*
 * Keeps a scrollable column of widgets that follows its newest entry. addWidget either starts
 * m_scrollTimer, which jumps to the end, or, when the user has scrolled up, reports the entry
 * through sigExistNewMessage(false). With m_trackNewMessage set, eventFilter keeps
 * m_userScrolledUp up to date from the wheel and the page keys, and resizeEvent obeys that flag
 * too. The order of m_widgets matches the layout, oldest first, and trimming depends on it.
 */
#include "widgets/RWidgetListView.h"

#include "widgets/SkinStyle.h"
#include "widgets/StyledBackground.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
// How many of the oldest entries go at once when the list is over its maximum.
constexpr int kTrimBatch = 100;
} // namespace

RWidgetListView::RWidgetListView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RWidgetListView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    setStyleSheet(QStringLiteral("#scrollArea, #scrollAreaWidgetContents\n{\n\tborder-style: none;\n"
                                 "\tbackground-color: rgba(255, 255, 255, 0%);\n}"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contents->setGeometry(0, 0, 400, 300);
    m_scrollArea->setWidget(m_contents);
    verticalLayout->addWidget(m_scrollArea);

    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok) {
        m_scrollArea->verticalScrollBar()->setStyleSheet(scrollBar);
        m_scrollArea->horizontalScrollBar()->setStyleSheet(scrollBar);
    }

    m_layout = new QVBoxLayout(m_contents);
    m_layout->setAlignment(Qt::AlignTop);
    m_layout->setSpacing(4);
    m_layout->setContentsMargins(9, 9, 9, 9);

    m_contents->installEventFilter(this);
    m_scrollArea->installEventFilter(this);

    // Starting a running timer restarts it, so a burst of new entries ends in one jump, 100 ms
    // after the last. The delay also lets the layout grow the scroll range first.
    m_scrollTimer.setSingleShot(true);
    m_scrollTimer.setInterval(100);
    connect(&m_scrollTimer, &QTimer::timeout, this,
        [this] { m_scrollArea->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); });
}

RWidgetListView::~RWidgetListView() = default;

void RWidgetListView::addWidget(QWidget* widget)
{
    if (!widget) {
        return;
    }
    m_layout->addWidget(widget, 0, Qt::AlignTop);
    m_cleanupHandler.add(widget);
    m_widgets.append(widget);
    emit sigAddNewWidget();
    // m_scrollPaused holds back only the jump in this method; insertWidgetAtTop, scrollToLastLater
    // and sltShowLastMessage scroll regardless.
    if (m_trackNewMessage && m_userScrolledUp) {
        emit sigExistNewMessage(false);
    } else if (!m_scrollPaused) {
        m_scrollTimer.start();
    }
    // With a maximum of 500, the 501st entry removes the oldest 100 and leaves 401. A maximum of
    // 100 or less turns trimming off, which also ensures that takeFirst never meets an empty list.
    if (m_maxCount > kTrimBatch && m_widgets.size() > m_maxCount) {
        for (int i = 0; i < kTrimBatch; ++i) {
            QWidget* oldest = m_widgets.takeFirst();
            m_layout->removeWidget(oldest);
            // Entries are deleted here, so callers must not hold on to plain pointers to them.
            delete oldest;
        }
    }
}

// Adds an entry as the oldest one, so it is the first to go at the next trim. It emits no signal
// and does not trim by itself.
void RWidgetListView::insertWidgetAtTop(QWidget* widget)
{
    if (!widget) {
        return;
    }
    m_layout->insertWidget(0, widget, 0, Qt::AlignTop);
    m_cleanupHandler.add(widget);
    m_widgets.prepend(widget);
    // The jump to the end comes about 300 ms after the call: 200 here and 100 from the timer.
    QTimer::singleShot(200, this, [this] { m_scrollTimer.start(); });
}

void RWidgetListView::clearWidgets()
{
    m_cleanupHandler.clear();
    m_widgets.clear();
    // Left set, the flag would keep the next addWidget from scrolling while tracking is on.
    m_userScrolledUp = false;
    emit sigExistNewMessage(true);
}

void RWidgetListView::setMaxCount(int maxCount)
{
    m_maxCount = maxCount;
}

void RWidgetListView::setTrackNewMessage(bool track)
{
    m_trackNewMessage = track;
}

void RWidgetListView::setScrollPaused(bool paused)
{
    m_scrollPaused = paused;
}

void RWidgetListView::setScrollBarVisible(bool visible)
{
    m_scrollArea->setVerticalScrollBarPolicy(visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void RWidgetListView::setContentsMargins(int left, int top, int right, int bottom)
{
    // The margins go around the entries inside the scroll area, not around this widget as with the
    // QWidget function of the same name.
    m_layout->setContentsMargins(left, top, right, bottom);
}

void RWidgetListView::scrollToLastLater()
{
    m_scrollTimer.start();
}

void RWidgetListView::sltShowLastMessage()
{
    m_userScrolledUp = false;
    emit sigExistNewMessage(true);
    m_scrollTimer.start();
}

void RWidgetListView::userReachedEnd()
{
    // Unlike sltShowLastMessage, this starts no scroll, since the view is already at the end.
    m_userScrolledUp = false;
    emit sigExistNewMessage(true);
}

bool RWidgetListView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_trackNewMessage) {
        const QScrollBar* bar = m_scrollArea->verticalScrollBar();
        // Read before the scroll area handles the event. With a maximum of 300, a turn down from
        // 280 does not count as reaching the end, but the next one, which finds 300, does.
        const int value = bar->value();
        const int maximum = bar->maximum();
        if (watched == m_contents && event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // A maximum of 0 means that everything fits, so a turn in either direction then counts
            // as being at the end.
            if (delta > 0 && maximum > 0) {
                m_userScrolledUp = true;
            } else if (delta != 0 && (maximum == 0 || (delta < 0 && value == maximum))) {
                userReachedEnd();
            }
        } else if (watched == m_scrollArea && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_PageUp && maximum > 0) {
                m_userScrolledUp = true;
            } else if ((key == Qt::Key_PageUp && maximum == 0)
                || (key == Qt::Key_PageDown && (maximum == 0 || value == maximum))) {
                userReachedEnd();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RWidgetListView::resizeEvent(QResizeEvent* event)
{
    // A new size changes the scroll range, so a view that follows the newest entry has to jump to
    // the end again.
    if (m_trackNewMessage && !m_userScrolledUp) {
        m_scrollTimer.start();
    }
    QWidget::resizeEvent(event);
}

void RWidgetListView::paintEvent(QPaintEvent* event)
{
    peltra::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
