/*
 * Joins a decoder, a picture label and a control strip into one player window. Frames and times
 * flow from m_player to the label and the strip, and the strip's play and seek signals flow back
 * to m_player. The strip lies outside the layout, so resizeEvent places it by hand.
 */
#include "live/media/RRPlayer.h"
#include "widgets/WindowPolicy.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

RRPlayer::RRPlayer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RRPlayer"));
    setWindowTitle(QStringLiteral("视频"));
    resize(1280, 720);
    setMinimumSize(1280, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setStyleSheet(QStringLiteral("background:black;"));
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
    peltra::shapeToWhatItDraws(this);
    // Parented after the label was created, so the strip stacks above the picture. Its height must
    // be fixed before resizeEvent uses it.
    m_slider.setParent(this);
    m_slider.setFixedHeight(41);

    // With m_label as context, a frame emitted on another thread is queued to the label's thread,
    // where widgets may be touched.
    connect(&m_player, &FFPlayer::sig_GetOneFrame, m_label, [this](QImage image) { showFrame(image); });
    connect(&m_player, &FFPlayer::sigSetTotalTime, &m_slider, &RPlayerSlider::sltSetTotalTime);
    connect(
        &m_player, &FFPlayer::sigSetCurrentTime, &m_slider, &RPlayerSlider::sltSetCurrentTime, Qt::QueuedConnection);
    // Direct connections run the player's slots inside the emit, so a seek has returned before the
    // play signal that follows it.
    connect(&m_slider, &RPlayerSlider::sigPlay, &m_player, &FFPlayer::sltPlay, Qt::DirectConnection);
    connect(&m_slider, &RPlayerSlider::sigSeek, &m_player, &FFPlayer::sltSeek, Qt::DirectConnection);
}

RRPlayer::~RRPlayer()
{
    // The strip is a member: take it out of the child list before the base
    // class deletes the children.
    m_slider.setParent(nullptr);
}

// An empty URL returns before stopPlay, so whatever is playing goes on.
void RRPlayer::playUrl(const QString& url)
{
    if (url.isEmpty()) {
        qInfo() << "视频地址空";
        return;
    }
    m_player.stopPlay();
    m_player.startPlay(url);
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
}

void RRPlayer::stop()
{
    m_player.stopPlay();
}

void RRPlayer::showFrame(const QImage& image)
{
    if (image.isNull()) {
        m_label->clear();
        return;
    }
    // The width follows the aspect ratio: a 1920 x 1080 frame in a 720 high window becomes 1280 x
    // 720.
    m_label->setPixmap(QPixmap::fromImage(image.scaledToHeight(height(), Qt::SmoothTransformation)));
}

void RRPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Leaves 10 pixels below the strip: at height 720 its top is at 720 - 41 - 10 = 669.
    m_slider.move(0, height() - m_slider.height() - 10);
    m_slider.setFixedWidth(width());
}

void RRPlayer::closeEvent(QCloseEvent* event)
{
    // Closing a widget by default just hides it, so playback has to be stopped explicitly.
    m_player.stopPlay();
    QWidget::closeEvent(event);
}

void RRPlayer::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isFullScreen())
        showNormal();
}

void RRPlayer::mouseDoubleClickEvent(QMouseEvent*)
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}
