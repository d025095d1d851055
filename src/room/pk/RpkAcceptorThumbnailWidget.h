// The small card with which a friend's PK invitation first reaches the
// invitee: avatar, name, seconds left, accept and refuse; a click on the
// avatar asks for the full answer dialog.
#pragma once

#include "room/pk/RpkAcceptorWidget.h"

#include <QWidget>

class QLabel;
class QPushButton;

class RpkAcceptorThumbnailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RpkAcceptorThumbnailWidget(QWidget* parent = nullptr);

    void startCountdown(int seconds);
    void stopCountdown();
    bool isCountingDown() const;
    void setInviteInfo(
        const QString& inviterId, const QString& inviterName, const QString& theme, const QString& punishment);

signals:
    void sigShowAcceptorInfo(pkAcceptInfo info);

protected slots:
    void sltRunTimer();

private:
    RPkInviteCard m_card;
    pkAcceptInfo m_info;
    QLabel* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QPushButton* m_sure = nullptr;
};
