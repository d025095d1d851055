// The black overlay a video view lays over the picture of a user whose live
// picture is banned; it hides itself when the ban's time is over.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class rBanMask : public QWidget
{
    Q_OBJECT
public:
    explicit rBanMask(QWidget* parent = nullptr);

    // For a non-empty user id and seconds above 0: shows the mask for that
    // long (a second call restarts the time). Otherwise nothing changes.
    void showMask(const QString& userId, int seconds);
    void hideMask();
    QString maskedUserId() const { return m_userId; }
    int remainingMs() const { return m_hideTimer.isActive() ? m_hideTimer.remainingTime() : 0; }

private:
    QTimer m_hideTimer;
    QString m_userId;
};
