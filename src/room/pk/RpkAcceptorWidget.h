// The invitee's answer dialog for a friend's PK invitation: the inviter, the
// theme and the punishment, the seconds left to answer, accept and refuse.
#pragma once

#include "room/pk/RPkInviteCard.h"

#include <QMetaType>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// One invitation as the small card hands it to the answer dialog.
struct pkAcceptInfo
{
    QString inviterId;
    QString inviterName;
    QString theme;
    QString punishment;
    int seconds = 0;
};
Q_DECLARE_METATYPE(pkAcceptInfo)

class RpkAcceptorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RpkAcceptorWidget(QWidget* parent = nullptr);

    void startCountdown(int seconds);
    void stopCountdown();
    bool isCountingDown() const;
    void setInviteInfo(
        const QString& inviterId, const QString& inviterName, const QString& theme, const QString& punishment);
    QString inviterId() const { return m_inviterId; }

protected slots:
    void sltRunTimer();

private:
    void accept();
    void refuse();

    RPkInviteCard m_card;
    QString m_inviterId;
    QLabel* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QLineEdit* m_theme = nullptr;
    QLineEdit* m_punishment = nullptr;
    QPushButton* m_sure = nullptr;
};
