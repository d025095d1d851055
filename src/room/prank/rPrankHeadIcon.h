// The badge laid over a head image while a voice prank or a sticker runs on
// its user: a mask picture (or a small animation) and the countdown under it.
#pragma once

#include "widgets/SecondTicker.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QWidget>

class WidgetFlash;

class rPrankHeadIcon : public QWidget
{
    Q_OBJECT
public:
    explicit rPrankHeadIcon(QWidget* parent = nullptr);
    ~rPrankHeadIcon() override;

    // Switches to the sticker pictures of the activity variant.
    void setMaskType();
    // Starts or restarts the badge for one user; the rectangle is the head
    // image's, in global coordinates. The caller shows the badge.
    void startCountdown(int prankType, const QString& anchorId, qint64 endTime, const QRect& avatarRect);
    void stopCountdown();

    QString m_anchorId;

    QString maskPath(int prankType) const { return m_maskPaths.value(prankType); }
    QString countdownText() const { return m_labelCountdown.text(); }
    bool isAnimationShown() const;

signals:
    void sigCountDownTimeout();

private slots:
    void sltOnTimeout();

private:
    void arrange();

    peltra::SecondTick m_timer;
    QMap<int, QString> m_maskPaths;
    QLabel m_labelCountdown;
    QLabel m_labelImage;
    qint64 m_endTime = 0;
    int m_prankType = 0;
    QRect m_avatarRect;
    QPointer<WidgetFlash> m_flash;
};
