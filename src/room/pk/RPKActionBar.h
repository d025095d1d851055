// The buttons under the PK battle bar: run away or disconnect for the anchor
// of the room, "盘TA" and "查房" for a visitor of a fighting room.
#pragma once

#include <QWidget>

class QPushButton;

class RPKActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit RPKActionBar(QWidget* parent = nullptr);

    void setFightIds(
        const QString& ourRoomId, const QString& peerRoomId, const QString& peerUserId, const QString& peerName);
    void resetActions();
    QString ourRoomId() const { return m_ourRoomId; }
    QString peerRoomId() const { return m_peerRoomId; }
    QString peerUserId() const { return m_peerUserId; }
    QString peerName() const { return m_peerName; }
    QString escapeText() const;

signals:
    void sigActionBarTaopao(QString strTaopaoText);

public slots:
    void sltShowFight(bool bPunish);
    void sltClearPunishment();
    void sltSetPunishment(int flag);
    void sltPushButtonPanta();
    void sltPushButtonChafang();
    void sltPushButtonTaopao();

private:
    QPushButton* m_panta = nullptr;
    QPushButton* m_chafang = nullptr;
    QPushButton* m_taopao = nullptr;
    QString m_ourRoomId;
    QString m_peerRoomId;
    QString m_peerUserId;
    QString m_peerName;
    bool m_busy = false;
};
