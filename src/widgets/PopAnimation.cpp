/*
 * Runs a two-stage overlay effect on a pair of animation groups. setAnimationSize() fills the
 * launch group with the first picture's flight and fade, and setTargetWidget() fills the scatter
 * group with one movement per small picture. The end of the first group starts the second, and the
 * end of the second closes the widget, which then deletes itself. Setup reads the stored values at
 * once, so call setImages() before setTargetWidget(), setDuration() before setAnimationSize(), and
 * start() last.
 */
#include "widgets/PopAnimation.h"
#include "widgets/WindowPolicy.h"

#include "widgets/WidgetResources.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QVariantAnimation>

PopAnimation::PopAnimation(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    setWindowFlags(Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    m_scatterGroup = new QParallelAnimationGroup(this);
    m_launchGroup = new QParallelAnimationGroup(this);
    connect(m_scatterGroup, &QParallelAnimationGroup::finished, this, &QWidget::close);
    connect(m_launchGroup, &QParallelAnimationGroup::finished, this, &PopAnimation::sltStartAnimationGroup);
}

PopAnimation::~PopAnimation() = default;

void PopAnimation::setImages(QStringList images)
{
    m_images = images;
}

// The value reaches the flight through a later setAnimationSize() call, and survives there when
// the new size is narrower than the scatter area. Zero and negative values are ignored.
void PopAnimation::setDuration(int msec)
{
    if (msec > 0) {
        m_launchDuration = msec;
    }
}

void PopAnimation::setAnimationSize(QSize size)
{
    // Integer division counts whole scatter widths: 1400 gives 2 * 500 = 1000 ms, 1399 gives 500
    // ms, and a width under 700 gives 0, which keeps the current duration.
    const int d = int(size.width() / m_scatterArea.width() * 500.0);
    if (d > 0) {
        m_launchDuration = d;
    }
    resize(size);

    // Nothing here shows this label, so it must be created before the overlay is shown in order to
    // appear with it.
    auto* launched = new QLabel(this);
    launched->resize(68, 68);
    launched->setStyleSheet(QStringLiteral("border-image: url(:/Chat/FriendChat/ic_biubiu.png);"));
    const QPoint from(width() - 68, height() - 68);
    launched->move(from);
    auto* flight = new QPropertyAnimation(launched, "pos", m_launchGroup);
    flight->setDuration(m_launchDuration);
    flight->setStartValue(from);
    flight->setEndValue(QPoint((width() - 68) / 2, (height() - 68) / 2));
    auto* effect = new QGraphicsOpacityEffect(launched);
    effect->setOpacity(1);
    launched->setGraphicsEffect(effect);
    auto* fade = new QVariantAnimation(m_launchGroup);
    fade->setDuration(m_launchDuration);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QVariantAnimation::valueChanged, effect,
        [effect](const QVariant& value) { effect->setOpacity(value.toDouble()); });
    m_launchGroup->addAnimation(flight);
    m_launchGroup->addAnimation(fade);
    // The constructor connected this signal first, so the burst is started before the launched
    // picture closes.
    connect(m_launchGroup, &QParallelAnimationGroup::finished, launched, &QWidget::close);
}

// Call it once per overlay: the second loop covers all labels made so far, so another call would
// animate the earlier ones twice. The image list must not be empty.
void PopAnimation::setTargetWidget(int count)
{
    m_imageCount = count;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        // With a count of 5, 5 / 2 = 2 labels are small and 3 are large.
        const QSize size = i < count / 2 ? QSize(28, 28) : QSize(68, 68);
        label->resize(size);
        label->move((width() - size.width()) / 2, (height() - size.height()) / 2);
        const QString image = m_images.at(QRandomGenerator::global()->bounded(m_images.size()));
        label->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(image));
        // Without an explicit hide, showing the overlay would reveal the pictures before the
        // burst.
        label->hide();
        m_labelSizes.insert(label, size);
    }
    for (auto it = m_labelSizes.constBegin(); it != m_labelSizes.constEnd(); ++it) {
        auto* animation = new QPropertyAnimation(it.key(), "geometry", m_scatterGroup);
        animation->setDuration(m_scatterDuration);
        animation->setEasingCurve(QEasingCurve::OutCurve);
        m_scatterGroup->addAnimation(animation);
        m_animationSizes.insert(animation, it.value());
    }
}

void PopAnimation::start()
{
    if (m_launchGroup) {
        m_launchGroup->start();
    }
}

void PopAnimation::sltStartAnimationGroup()
{
    for (QLabel* label : m_labelSizes.keys()) {
        label->show();
    }
    auto* random = QRandomGenerator::global();
    for (auto it = m_animationSizes.constBegin(); it != m_animationSizes.constEnd(); ++it) {
        const QSize size = it.value();
        QRect startRect(QPoint(0, 0), size);
        startRect.moveCenter(rect().center());
        // The offset moves the top-left corner, so the picture's size comes off first: a 68-pixel
        // picture gets offsets 0 to 631 and stays inside the 700. The floor of 1 keeps the random
        // range from being empty.
        const int spanX = qMax(1, m_scatterArea.width() - size.width());
        const int spanY = qMax(1, m_scatterArea.height() - size.height());
        const int x = (width() - m_scatterArea.width()) / 2 + int(random->bounded(spanX));
        const int y = (height() - m_scatterArea.height()) / 2 + int(random->bounded(spanY));
        it.key()->setStartValue(startRect);
        it.key()->setEndValue(QRect(QPoint(x, y), size));
    }
    sltStartAnimationOpacityEffect();
    m_scatterGroup->start();
}

// The effect sits on the overlay itself, so one fade covers all pictures: full opacity for the
// first 800 of 1000 ms, then down to zero.
void PopAnimation::sltStartAnimationOpacityEffect()
{
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1);
    setGraphicsEffect(effect);
    auto* fade = new QVariantAnimation(m_scatterGroup);
    fade->setDuration(m_scatterDuration);
    fade->setKeyValueAt(0, 1.0);
    fade->setKeyValueAt(0.8, 1.0);
    fade->setKeyValueAt(1, 0.0);
    connect(fade, &QVariantAnimation::valueChanged, effect,
        [effect](const QVariant& value) { effect->setOpacity(value.toDouble()); });
    m_scatterGroup->addAnimation(fade);
}
