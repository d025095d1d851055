// The buttons under the PK battle bar: run away or disconnect for the anchor
// of the room, "盘TA" and "查房" for a visitor of a fighting room.
#pragma once

#include <QWidget>

class QPushButton;
class RPKActionPrompt;

class RPKActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit RPKActionBar(QWidget* parent = nullptr);
    ~RPKActionBar() override;

    void setFightIds(
        const QString& ourRoomId, const QString& peerRoomId, const QString& peerUserId, const QString& peerName);
    void resetActions();
    QString ourRoomId() const { return m_ourRoomId; }
    QString peerRoomId() const { return m_peerRoomId; }
    QString peerUserId() const { return m_peerUserId; }
    QString peerName() const { return m_peerName; }
    QString escapeText() const;
    // The three confirmation windows: 0 "盘TA", 1 recharge, 2 room check.
    RPKActionPrompt* prompt(int mode) const;
    // A "盘TA" press is being handled or its request is in flight.
    static bool isPantaBusy();

signals:
    void sigActionBarTaopao(QString strTaopaoText);

public slots:
    void sltShowFight(bool bPunish);
    void sltClearPunishment();
    void sltSetPunishment(int flag);
    void sltPushButtonPanta();
    void sltPromptPanta();
    void sltPromptChongzhi();
    void sltPushButtonChafang();
    void sltPromptChafang();
    void sltPushButtonTaopao();

private:
    void sendPanta();

    QPushButton* m_panta = nullptr;
    QPushButton* m_chafang = nullptr;
    QPushButton* m_taopao = nullptr;
    RPKActionPrompt* m_prompts[3] = {};
    QString m_ourRoomId;
    QString m_peerRoomId;
    QString m_peerUserId;
    QString m_peerName;
};
