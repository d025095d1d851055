/*
 * Loops a hand icon along a short diagonal without end and lets the animation drive the rest:
 * sltValueChanged gets each new position, tilts the icon and starts a ripple partway. The widget
 * ignores the mouse, so clicks reach what lies under it.
 */
#include "widgets/clickedAnimation.h"

#include "widgets/ImageLabel.h"
#include "widgets/WaterClicked.h"
#include "widgets/WidgetResources.h"

#include <QPropertyAnimation>

clickedAnimation::clickedAnimation(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon = new ImageLabel(this);
    m_icon->resize(60, 60);
    m_icon->setImagePath(QStringLiteral(":/Activity/Activity/icon_sz2.png"));
    m_animation = new QPropertyAnimation(m_icon, "pos", this);
    m_animation->setDuration(800);
    m_animation->setStartValue(QPoint(178, 42));
    m_animation->setEndValue(QPoint(188, 52));
    m_animation->setLoopCount(-1);
    connect(m_animation, &QPropertyAnimation::valueChanged, this, &clickedAnimation::sltValueChanged);
    m_animation->start();
}

clickedAnimation::~clickedAnimation() = default;

void clickedAnimation::sltValueChanged(QVariant value)
{
    const QPoint p = value.toPoint();
    // Both points lie on the diagonal, so one pass of 800 ms can start two ripples, one pixel step
    // apart.
    if (p == QPoint(181, 45) || p == QPoint(182, 46)) {
        showRipple(m_ripplePoint);
    }
    m_icon->setAngle(p.x() <= 183 ? 350 : 10);
}

void clickedAnimation::showRipple(QPoint centre)
{
    auto* ripple = new WaterClicked(this);
    ripple->setCenter(centre);
    ripple->startRipple();
}
