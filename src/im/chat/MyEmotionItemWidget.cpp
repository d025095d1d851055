/*
 * Shows a sticker as a still first frame and plays it while the pointer is inside the label; the
 * hover handlers and the constructor share one movie.
 */
#include "im/chat/MyEmotionItemWidget.h"

#include <QMovie>

MyEmotionItemWidget::MyEmotionItemWidget(const QString& path, const QSize& size, QWidget* parent)
    : QLabel(parent)
    , m_movie(new QMovie(path))
{
    setAlignment(Qt::AlignCenter);
    setContentsMargins(3, 3, 3, 3);
    m_movie->setScaledSize(size);
    setMovie(m_movie);
    // Starting and stopping at once makes the movie load its first frame, so a picture shows
    // before the first hover.
    m_movie->start();
    m_movie->stop();
    setStyleSheet(QStringLiteral("QLabel:hover{ border: 1px solid rgb(111, 156, 207); background: rgba(255, 255, 255, "
                                 "200); }"));
}

MyEmotionItemWidget::~MyEmotionItemWidget()
{
    // QLabel does not own its movie, and this one has no parent.
    delete m_movie;
}

void MyEmotionItemWidget::enterEvent(QEvent* event)
{
    m_movie->start();
    // Moves the picture one pixel right and up; the margins still add up to 6 each way, so its
    // room stays the same.
    setContentsMargins(4, 2, 2, 4);
    QLabel::enterEvent(event);
}

void MyEmotionItemWidget::leaveEvent(QEvent* event)
{
    m_movie->jumpToFrame(0);
    m_movie->stop();
    setContentsMargins(3, 3, 3, 3);
    QLabel::leaveEvent(event);
}
