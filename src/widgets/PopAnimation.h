// A one-shot overlay: a picture flies from the bottom-right corner to the
// centre, then a burst of small pictures scatters from the centre; the overlay
// deletes itself when the burst has faded.
#pragma once

#include <QMap>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QLabel;
class QParallelAnimationGroup;
class QPropertyAnimation;

class PopAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit PopAnimation(QWidget* parent = nullptr);
    ~PopAnimation() override;

    void setImages(QStringList images);
    void setAnimationSize(QSize size);
    void setTargetWidget(int count);
    void setDuration(int msec);
    void start();

    int launchDuration() const { return m_launchDuration; }
    QList<QLabel*> scatterLabels() const { return m_labelSizes.keys(); }

private slots:
    void sltStartAnimationGroup();
    void sltStartAnimationOpacityEffect();

private:
    QParallelAnimationGroup* m_scatterGroup = nullptr;
    QMap<QLabel*, QSize> m_labelSizes;
    QMap<QPropertyAnimation*, QSize> m_animationSizes;
    int m_imageCount = 0;
    QParallelAnimationGroup* m_launchGroup = nullptr;
    int m_launchDuration = 500;
    int m_scatterDuration = 1000;
    QSize m_scatterArea = QSize(700, 420);
    QStringList m_images = { QStringLiteral(":/Chat/FriendChat/ic_biubiu.png") };
};
