#include "room/chat/RStateRadioMessage.h"

#include "room/chat/RMarqueeLabel.h"

#include <QLabel>
#include <QMutexLocker>
#include <QWindow>
#include <limits>

int RStateRadioMessage::s_maxShowMs = RStateRadioMessage::kMaxShowMs;

RStateRadioMessage::RStateRadioMessage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RStateRadioWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(488, 32);
    setStyleSheet(QStringLiteral(
        "#label\n{\n\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #4443EB,stop:0.5 "
        "#893AFF, stop:1 #E144A7);\n\tborder-radius: 16px;\n}\n\n#label_txt\n{\n\tfont-family: 微软雅黑;\n\tfont-size: "
        "16px;\n\tcolor: #FFFFFF;\n}\n"));
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("widget_container"));
    m_container->setGeometry(0, 0, 488, 32);
    m_text = new RMarqueeLabel(m_container);
    m_text->setObjectName(QStringLiteral("label_txt"));
    m_text->setGeometry(40, 5, 432, 18);
    m_bar = new QLabel(m_container);
    m_bar->setObjectName(QStringLiteral("label"));
    m_bar->setGeometry(0, 0, 488, 32);
    m_image = new QLabel(m_container);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setGeometry(16, 8, 16, 16);
    m_image->setFixedSize(16, 16);
    m_image->setStyleSheet(QStringLiteral("border-image: url(:/statetrumpet.png);"));
    m_bar->raise();
    m_image->raise();
    m_text->raise();

    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_container->hide();
    m_text->clearText();
    m_scrollTimer.setSingleShot(true);
    connect(&m_scrollTimer, &QTimer::timeout, this, &RStateRadioMessage::stopTimer);
    m_stopTimer.setSingleShot(true);
    m_stopTimer.setInterval(s_maxShowMs);
    connect(&m_stopTimer, &QTimer::timeout, this, &RStateRadioMessage::stopTimer);
}

RStateRadioMessage::~RStateRadioMessage() = default;

void RStateRadioMessage::showEvent(QShowEvent* event)
{
    // Before its window is mapped (whatever flags its owner gave it): a window
    // manager that gives the keys to a window that is mapped, or that its
    // program raises (xfwm4), would take them from the live window.
    if (isWindow() && windowHandle()) {
        windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus);
    }
    QWidget::showEvent(event);
}

QString RStateRadioMessage::message() const
{
    QMutexLocker lock(&m_mutex);
    return m_message;
}

void RStateRadioMessage::setMessage(const QString& message, int repeat)
{
    QMutexLocker lock(&m_mutex);
    if (!m_message.isEmpty()) {
        if (!message.isEmpty())
            m_pending.enqueue(qMakePair(message, repeat));
        return;
    }
    m_message = message;
    m_repeat = repeat;
    showMessage();
}

int RStateRadioMessage::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_pending.size();
}

void RStateRadioMessage::setSize(int width, int height)
{
    // A layout pass before the window has its size can ask for less than nothing.
    width = qMax(width, 0);
    height = qMax(height, 0);
    m_text->setFixedSize(qMax(width - 56, 0), qMax(height - 14, 0));
    m_container->setFixedSize(width, height);
    m_bar->setFixedSize(width, height);
    setFixedSize(width, height);
}

void RStateRadioMessage::stopTimer()
{
    m_scrollTimer.stop();
    m_stopTimer.stop();
    m_text->clearText();
    QMutexLocker lock(&m_mutex);
    if (!m_message.isEmpty()) {
        m_message.clear();
        m_repeat = 0;
    }
    if (!m_pending.isEmpty()) {
        const QPair<QString, int> next = m_pending.dequeue();
        m_message = next.first;
        m_repeat = next.second;
    }
    showMessage();
}

void RStateRadioMessage::showMessage()
{
    if (m_message.isEmpty()) {
        m_container->hide();
        // As a window of its own, nothing to show: no window on the screen.
        if (isWindow())
            hide();
        return;
    }
    m_container->show();
    // The passes after the first are drawn in line behind it: the strip does
    // not stand empty while one pass ends and the next begins. A count of 0 or
    // less scrolls until the three-minute limit.
    m_text->setFollowingPasses(m_repeat > 0 ? m_repeat - 1 : -1);
    m_text->setText(m_message);
    const int width = RMarqueeLabel::textSize(m_message).width();
    const qint64 interval = qint64(m_text->stepInterval()) * (qint64(m_repeat) * (width + 61) - 1);
    // A count of 0 or less gives no scroll end: the three-minute limit ends
    // the message.
    if (interval >= 0 && interval <= std::numeric_limits<int>::max())
        m_scrollTimer.start(int(interval));
    m_stopTimer.start(s_maxShowMs);
}
