/*
 * Shows a still picture through the label's pixmap and a GIF through the one member movie, both
 * painted by the member style. The movie takes its scaled size from resizeEvent and runs only
 * while the label is visible.
 */
#include "widgets/GIFLabel.h"

#include <QImageReader>

GIFLabel::GIFLabel(QWidget* parent)
    : QLabel(parent)
    , m_style(8, nullptr)
{
    setStyle(&m_style);
}

GIFLabel::~GIFLabel()
{
    // The movie stops and leaves the label first, so no frame arrives during teardown.
    m_movie.stop();
    setMovie(nullptr);
    // The style is a member: the label lets go of it before it is destroyed.
    setStyle(nullptr);
}

void GIFLabel::setImage(const QString& filePath)
{
    m_movie.stop();
    // Clearing also detaches the movie, so an unreadable file leaves the label empty.
    clear();
    QImageReader reader(filePath);
    // The content decides, not the suffix: a GIF named "a.png" still plays.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        return;
    }
    if (reader.format() == "gif") {
        setMovie(&m_movie);
        m_movie.setFileName(filePath);
        m_movie.start();
        return;
    }
    setAlignment(Qt::AlignCenter);
    setPixmap(QPixmap(filePath));
}

void GIFLabel::setRadius(int radius)
{
    m_style.setRadius(radius);
}

void GIFLabel::setBorderWidth(int width)
{
    m_style.setBorderWidth(width);
}

void GIFLabel::setBackgroundColor(const QColor& colour)
{
    m_style.setBackgroundColor(colour);
}

void GIFLabel::resizeEvent(QResizeEvent* event)
{
    m_movie.setScaledSize(size());
    QLabel::resizeEvent(event);
}

void GIFLabel::showEvent(QShowEvent* event)
{
    if (m_movie.isValid() && m_movie.state() != QMovie::Running) {
        m_movie.start();
    }
    QLabel::showEvent(event);
}

void GIFLabel::hideEvent(QHideEvent* event)
{
    m_movie.stop();
    QLabel::hideEvent(event);
}
