/*
 * Shows a short text on a dark rounded label and closes itself after toastCloseMs(). showToast
 * sets the text, fits the label's width and shows the widget; the timer then calls close(), and
 * closeEvent clears the text. Unless Qt::WA_DeleteOnClose is set, closing only hides the widget,
 * so the same object serves the next toast.
 */
#include "widgets/rToastWidget.h"

#include "widgets/ToastTiming.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

rToastWidget::rToastWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rToastWidget"));
    setWindowTitle(QStringLiteral("rToastWidget"));
    resize(600, 400);
    setStyleSheet(QStringLiteral("QLabel\n{\n\tcolor:white;\n\tbackground-color: rgba(0, 0, 0, 70%);\n"
                                 "\tborder-radius:12px;\n\tfont: 14px Microsoft YaHei;\n\tpadding:5 10;\n}"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(20, 20, 20, 20);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setLineWidth(0);
    auto* horizontalLayout = new QHBoxLayout(m_frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setText(QStringLiteral("提示"));
    horizontalLayout->addWidget(m_label);
    verticalLayout->addWidget(m_frame);

    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_closeTimer.setInterval(peltra::toastCloseMs());
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    // An explicit hide keeps the toast out of sight when its parent is shown.
    hide();
}

rToastWidget::~rToastWidget() = default;

void rToastWidget::showToast(const QString& text)
{
    // Starting a running timer restarts it, so a second toast gets its full time.
    m_closeTimer.start();
    m_label->setText(text);
    fitWidth();
    show();
}

void rToastWidget::fitWidth()
{
    const QFontMetrics metrics(m_label->font());
    int widest = 0;
    for (const QString& line : m_label->text().split(QLatin1Char('\n'))) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    const QMargins margins = m_label->contentsMargins();
    const int needed = widest + margins.left() + margins.right();
    const int frameWidth = m_frame->width();
    // Takes the width the text needs, but at most the frame's, where the label wraps, and at least
    // 24: in a frame of 560, needing 300 gives 300 and needing 700 gives 560.
    const int width = qMax(24, (frameWidth > 0 && frameWidth < needed) ? frameWidth : needed);
    m_label->setMinimumWidth(width);
}

void rToastWidget::closeEvent(QCloseEvent* event)
{
    m_label->clear();
    QWidget::closeEvent(event);
}

void rToastWidget::showEvent(QShowEvent* event)
{
    // Repeated here because the layout has given the frame its real width by now. While the toast
    // is already visible no show event comes, and the call in showToast does the fitting.
    fitWidth();
    QWidget::showEvent(event);
}
