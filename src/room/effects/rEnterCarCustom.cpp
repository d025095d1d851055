/*
 * Runs the car animation under two name labels and turns its events into sigAnimationEvent.
 * setFlashInfo starts the animation and a hold timer, after which scrollNames slides both names.
 * The names run on their own timers, independent of the animation's events. stopAnimation ends the
 * effect by deleting the widget, so its caller must not use it afterwards.
 */
#include "room/effects/rEnterCarCustom.h"

#include "widgets/GlobalNamedHandlers.h"

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

const QString kCarNameStyle = QStringLiteral("color:white;font-family:Microsoft YaHei;font-size:11px;");

QLabel* carNameLabel(QWidget* box)
{
    auto* label = new QLabel(box);
    label->setStyleSheet(kCarNameStyle);
    label->setTextFormat(Qt::PlainText); // users' names, never markup
    return label;
}

} // namespace

int rEnterCarCustom::s_nameHoldMs = 1500;
int rEnterCarCustom::s_nameScrollMs = 1500;

// The animation is both a member and a child widget. Members are destroyed before QWidget's
// destructor deletes the remaining children, so it is not deleted twice.
rEnterCarCustom::rEnterCarCustom(QWidget* parent)
    : rCustomAnimationBase(parent)
    , m_animation(this)
{
    m_animation.show();
    m_leftBox = new QWidget(this);
    m_leftBox->setGeometry(28, 125, 102, 20);
    m_rightBox = new QWidget(this);
    m_rightBox->setGeometry(175, 125, 105, 20);
    m_leftNameLabel = carNameLabel(m_leftBox);
    m_rightNameLabel = carNameLabel(m_rightBox);
    connect(&m_animation, &AnimationWidget::onEvent, this, &rEnterCarCustom::sltAnimationOnEvent);
}

rEnterCarCustom::~rEnterCarCustom() = default;

void rEnterCarCustom::setFlashInfo(const FlashQueueItem& item)
{
    m_item = item;
    const QString leftName = item.params.value(QStringLiteral("leftName")).toString();
    const QString rightName = item.params.value(QStringLiteral("rightName")).toString();
    m_animation.setGeometry(0, 0, width(), height());
    m_animation.play(item.name, item.url, item.filePath, item.scale, item.playCount, false);
    // Keeps the animation beneath the boxes with the names, which it would otherwise be free to
    // cover.
    m_animation.lower();
    if (leftName.isEmpty()) {
        return;
    }
    m_leftNameLabel->setText(leftName);
    m_leftNameLabel->adjustSize();
    m_rightNameLabel->setText(rightName);
    m_rightNameLabel->adjustSize();
    // The timers belong to the effect: deleted with it, they never fire on it.
    QTimer::singleShot(s_nameHoldMs, this, &rEnterCarCustom::scrollNames);
}

void rEnterCarCustom::scrollNames()
{
    QList<QPropertyAnimation*> moves;
    for (QLabel* label : { m_leftNameLabel, m_rightNameLabel }) {
        auto* move = new QPropertyAnimation(label, "geometry", this);
        move->setDuration(s_nameScrollMs);
        // Both names jump to x 105, about the right edge of their boxes, and leave on the left. A
        // label 60 wide runs from 105 to -60, 165 pixels in s_nameScrollMs; the box clips what
        // lies outside it.
        move->setStartValue(QRect(105, 0, label->width(), label->height()));
        move->setEndValue(QRect(-label->width(), 0, label->width(), label->height()));
        move->start();
        moves << move;
    }
    QPointer<QPropertyAnimation> left(moves.at(0));
    QPointer<QPropertyAnimation> right(moves.at(1));
    // This timer and the animations run equally long and may finish in either order. Stopping the
    // moves first keeps a last step from overriding the return to the resting place at 0, 0.
    QTimer::singleShot(s_nameScrollMs, this, [this, left, right] {
        for (const QPointer<QPropertyAnimation>& move : { left, right }) {
            if (move) {
                move->stop();
                move->deleteLater();
            }
        }
        m_leftNameLabel->move(0, 0);
        m_rightNameLabel->move(0, 0);
    });
}

void rEnterCarCustom::stopAnimation()
{
    deleteLater();
}

void rEnterCarCustom::sltAnimationOnEvent(AnimationEvent event)
{
    if (event == AnimationEvent_Start) {
        emit sigAnimationEvent(0);
        return;
    }
    // Every event other than the start counts as the end. The code is copied into the delayed
    // call, which is dropped if the effect is deleted within those 100 ms.
    m_animation.stop();
    const int reported = int(event);
    QTimer::singleShot(kEndDelayMs, this, [this, reported] { emit sigAnimationEvent(reported); });
}

QWidget* createEnterCarCustom()
{
    return new rEnterCarCustom(nullptr);
}

void registerEnterCarCustom()
{
    registerGlobalNamedHandler<rEnterCarCustom>();
}
