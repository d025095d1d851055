#include "widgets/RToast.h"

#include "widgets/InputPassThrough.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWindow>

RToast::RToast(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RToast"));
    setWindowTitle(QStringLiteral("RToast"));
    resize(870, 166);
    setStyleSheet(QStringLiteral("#label_toast\n{\n\tfont: 17px;\n\tfont-family: \"微软雅黑\";\n\tcolor: white;\n"
                                 "\tpadding: 20px;\n\tbackground: rgba(0, 0, 0, 180);\n\tborder-radius: 20px;\n}"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->addItem(new QSpacerItem(20, 33, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_toast"));
    m_label->setText(QStringLiteral("提示文本"));
    row->addWidget(m_label);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(row);
    verticalLayout->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Expanding));
    hide();

    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_hideTimer.setSingleShot(true);
    QPointer<RToast> self(this);
    connect(&m_hideTimer, &QTimer::timeout, [self] {
        if (self) {
            self->hide();
        }
    });

    if (parent) {
        setGeometry(0, 0, parent->width(), parent->height());
    }
}

RToast::~RToast() = default;

RToast* RToast::getInstance()
{
    static QPointer<RToast> instance;
    return instanceUntilQuit(instance, [] {
        auto* window = new RToast(nullptr);
        // A tool window of the client's over the window it tells about, which
        // never takes the focus: showing a notice does not close an open
        // popup dialog (and what the user typed in it). It lets every input
        // through, so the window keeper puts it directly above that window:
        // among the client's windows, never over another program's.
        window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        peltra::passInputThrough(window);
        window->m_overWindow = true;
        return window;
    });
}

void RToast::showToast(const QString& text, const int& msec)
{
    if (text.trimmed().isEmpty()) {
        return;
    }
    m_label->setText(text);
    if (!isVisible()) {
        if (m_overWindow) {
            placeOverWindow();
        }
        show();
    }
    m_hideTimer.start(msec);
}

// The window the host is in, else a main window on show.
static QWidget* windowToldAbout()
{
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && peltra::kindOf(window) == peltra::WindowKind::Main) {
            return window;
        }
    }
    return nullptr;
}

void RToast::placeOverWindow()
{
    QWidget* over = windowToldAbout();
    if (over == this) {
        over = nullptr;
    }
    if (over && over->width() >= width() && over->height() >= height()) {
        peltra::putInOverlay(this, over, peltra::OverlayKind::Effects);
        peltra::centreInWindow(this);
        if (m_holder != over) {
            if (m_holder) {
                m_holder->removeEventFilter(this);
            }
            m_holder = over;
            over->installEventFilter(this);
        }
        return;
    }
    placeAsWindow(over);
}

bool RToast::eventFilter(QObject* watched, QEvent* event)
{
    // The window that held it goes (hidden, perhaps to be deleted): the toast
    // ends and is a window of its own again, for the next window to tell of.
    if (watched == m_holder && event->type() == QEvent::Hide && !isWindow()) {
        m_hideTimer.stop();
        hide();
        peltra::takeOutOfOverlay(this);
        m_holder->removeEventFilter(this);
        m_holder = nullptr;
    }
    return QWidget::eventFilter(watched, event);
}

void RToast::placeAsWindow(QWidget* over)
{
    if (!isWindow()) {
        hide();
        peltra::takeOutOfOverlay(this);
    }
    create();
    windowHandle()->setTransientParent(over ? over->windowHandle() : nullptr);
    const QRect area = over ? over->frameGeometry() : screen()->availableGeometry();
    peltra::centreOn(this, area);
}

void RToast::setLabelStyleSheet(const QString& styleSheet)
{
    m_label->setStyleSheet(styleSheet);
}

void RToast::setText(const QString& text)
{
    m_label->setText(text);
}
