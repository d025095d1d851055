/*
 * Builds a playback strip that turns user input into sigPlay and sigSeek, while two slots bring
 * the duration and position back in. The slider counts from 0 to kScale rather than in
 * milliseconds, and m_totalTime converts between the two, so the handle stays at 0 until a total
 * time is set.
 */
#include "live/media/RPlayerSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

RPlayerSlider::RPlayerSlider(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPlayerSlider"));
    setWindowTitle(QStringLiteral("视频"));
    resize(700, 41);
    // These selectors match the object names given to the two labels below; renaming either label
    // drops its background.
    setStyleSheet(
        QStringLiteral("#label_currenttime, #label_totaltime\n{\n\tbackground-color: rgba(255, 255, 255, 20%);\n}"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_play = new QPushButton(QStringLiteral("暂停"), this);
    m_play->setObjectName(QStringLiteral("pushButton_play"));
    m_play->setMinimumSize(36, 0);
    m_play->setMaximumSize(36, 16777215);
    m_currentTime = new QLabel(QStringLiteral("00:00:00"), this);
    m_currentTime->setObjectName(QStringLiteral("label_currenttime"));
    m_currentTime->setFixedWidth(48);
    m_currentTime->setAlignment(Qt::AlignCenter);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("horizontalSlider_player"));
    m_totalTimeLabel = new QLabel(QStringLiteral("00:00:00"), this);
    m_totalTimeLabel->setObjectName(QStringLiteral("label_totaltime"));
    m_totalTimeLabel->setFixedWidth(48);
    m_totalTimeLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_play);
    layout->addWidget(m_currentTime);
    layout->addWidget(m_slider);
    layout->addWidget(m_totalTimeLabel);

    connect(m_play, &QPushButton::clicked, this, &RPlayerSlider::sltPlayButton);
    connect(m_slider, &QSlider::sliderMoved, this, &RPlayerSlider::sltSliderMoved);
    connect(m_slider, &QSlider::sliderPressed, this, &RPlayerSlider::sltSliderPressed);
    connect(m_slider, &QSlider::sliderReleased, this, &RPlayerSlider::sltSliderReleased);
    // Comes last because reset() uses all four child widgets.
    reset();
}

RPlayerSlider::~RPlayerSlider() = default;

void RPlayerSlider::reset()
{
    m_currentTime->setText(QStringLiteral("--:--"));
    m_totalTimeLabel->setText(QStringLiteral("--:--"));
    m_play->setText(QStringLiteral("暂停"));
    m_slider->setRange(0, kScale);
    m_slider->setValue(0);
    m_totalTime = 0;
    m_pressValue = 0;
}

// Splits whole seconds, dropping the rest: 3725000 ms is 3725 s, giving 1 h, 2 min, 5 s and
// "1:02:05"; 65999 ms gives "01:05". Negative input reads "00:00".
QString RPlayerSlider::formatTime(qlonglong ms)
{
    if (ms < 0)
        ms = 0;
    const qlonglong s = ms / 1000;
    const qlonglong seconds = s % 60;
    const qlonglong minutes = (s / 60) % 60;
    const qlonglong hours = s / 3600;
    QString text;
    if (hours > 0)
        text = QString::number(hours) + QLatin1Char(':');
    if (minutes < 10)
        text += QLatin1Char('0');
    text += QString::number(minutes) + QLatin1Char(':');
    if (seconds < 10)
        text += QLatin1Char('0');
    text += QString::number(seconds);
    return text;
}

void RPlayerSlider::sltSetTotalTime(qlonglong iTime)
{
    m_totalTimeLabel->setText(formatTime(iTime));
    // Clamped so that the zero test in sltSetCurrentTime also covers a negative duration.
    m_totalTime = iTime < 0 ? 0 : iTime;
}

void RPlayerSlider::sltSetCurrentTime(qlonglong iTime)
{
    m_currentTime->setText(formatTime(iTime));
    // Without a duration the division below would be by zero.
    if (m_totalTime == 0) {
        m_slider->setValue(0);
        return;
    }
    // 30000 ms of 120000 ms is 0.25, so the handle goes to 2500. This never seeks, since sigSeek
    // is sent on release alone.
    m_slider->setValue(int(double(qMax<qlonglong>(iTime, 0)) / double(m_totalTime) * kScale));
}

void RPlayerSlider::sltPlayButton()
{
    // The button's text is the play state: it names what the next click does, so "暂停" means
    // playing. The literals here, in reset() and in sltSliderReleased() must stay identical.
    if (m_play->text() == QStringLiteral("暂停")) {
        m_play->setText(QStringLiteral("播放"));
        emit sigPlay(false);
    } else {
        m_play->setText(QStringLiteral("暂停"));
        emit sigPlay(true);
    }
}

void RPlayerSlider::sltSliderPressed()
{
    // Kept so the release can tell a drag from a mere press; playback pauses while the handle is
    // held.
    m_pressValue = m_slider->value();
    emit sigPlay(false);
}

void RPlayerSlider::sltSliderMoved(int pos)
{
    if (m_totalTime <= 0)
        return;
    // Previews the target time without seeking: position 2500 of a 120000 ms total shows "00:30".
    m_currentTime->setText(formatTime(qlonglong(double(m_totalTime) * qBound(0, pos, kScale) / kScale)));
}

void RPlayerSlider::sltSliderReleased()
{
    // The seek goes out before the play signal, so playback resumes from the new position.
    if (m_slider->value() != m_pressValue)
        emit sigSeek(m_slider->value(), kScale);
    emit sigPlay(true);
    m_play->setText(QStringLiteral("暂停"));
}
