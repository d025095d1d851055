// A looping hint that invites a tap: a hand icon that moves back and forth and
// leaves growing ripples.
#pragma once

#include <QPoint>
#include <QVariant>
#include <QWidget>

class ImageLabel;
class QPropertyAnimation;

class clickedAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit clickedAnimation(QWidget* parent = nullptr);
    ~clickedAnimation() override;

    void showRipple(QPoint centre);
    ImageLabel* icon() const { return m_icon; }

private slots:
    void sltValueChanged(QVariant value);

private:
    QPropertyAnimation* m_animation = nullptr;
    QPoint m_ripplePoint = QPoint(186, 60);
    ImageLabel* m_icon = nullptr;
};
