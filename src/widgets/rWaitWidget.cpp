/*
 * Dims its area and plays an animation while a caller waits inside exec(), and gives up after a
 * time limit. exec() starts a single-shot timer and the movie and then blocks in the dialog's
 * event loop; if the dialog is not closed first, onTimeout() shows the network error and closes
 * it. The limit is one value shared by all overlays.
 */
#include "widgets/rWaitWidget.h"
#include "widgets/WindowPolicy.h"

#include "widgets/MyMessageBox.h"
#include "widgets/WidgetResources.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
int g_waitTimeoutMs = 3000;
}

int rWaitWidget::timeoutMs()
{
    return g_waitTimeoutMs;
}

void rWaitWidget::setTimeoutMs(int msec)
{
    // Read when exec() starts the timer, so an overlay that is already waiting keeps its old
    // limit.
    g_waitTimeoutMs = msec;
}

rWaitWidget::rWaitWidget(QWidget* parent)
    : QDialog(parent)
{
    peltra::initWidgetResources();
    setObjectName(QStringLiteral("waitWidgetClass"));
    setWindowTitle(QStringLiteral("waitWidget"));
    setFixedSize(352, 490);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setGeometry(0, 0, 352, 490);
    m_message->setFixedSize(352, 490);
    QFont font = m_message->font();
    font.setFamily(QStringLiteral("PingFangSC-Regular"));
    m_message->setFont(font);
    m_message->setStyleSheet(QStringLiteral("font-family: PingFangSC-Regular;\nfont-size: 12px;\ncolor: #FFFFFF;\n"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setText(QStringLiteral("\n\n\n\n网络异常，建议稍后重试"));
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("image"));
    m_image->setGeometry(160, 200, 42, 42);
    m_image->setAlignment(Qt::AlignCenter);

    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);

    m_timeoutTimer.setSingleShot(true);
    connect(&m_timeoutTimer, &QTimer::timeout, this, &rWaitWidget::onTimeout);

    m_movie.setFileName(QStringLiteral(":/login_error.gif"));
    m_movie.setScaledSize(QSize(42, 42));
    m_image->setMovie(&m_movie);
}

rWaitWidget::~rWaitWidget()
{
    // m_movie is a member and is destroyed before the child labels, which the QWidget base
    // deletes, so the label lets go of it first.
    m_image->setMovie(nullptr);
}

int rWaitWidget::exec()
{
    m_timedOut = false;
    m_message->hide();
    m_timeoutTimer.start(timeoutMs());
    m_movie.start();
    return QDialog::exec();
}

void rWaitWidget::onTimeout()
{
    m_movie.stop();
    // Set before the message, so that a press reaching the overlay from here on closes it.
    m_timedOut = true;
    MyMessageBox::showMessage(this, QStringLiteral("提示"), QStringLiteral("网络异常，建议稍后重试"), true, QString());
    close();
}

void rWaitWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_timedOut) {
        close();
        return;
    }
    event->ignore();
}

void rWaitWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 175));
}
