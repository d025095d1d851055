// The "我要挑战" window: the theme, the loser's punishment and the length of
// a PK challenge to one friend anchor. "发起挑战" passes both texts through
// the server's word filter and then sends the invitation.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

class RChallengeSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RChallengeSetWidget(QWidget* parent = nullptr);

    void setUser(const QString& userId, const QString& userName);
    void sendChallenge();
    void invite(const QString& inviteeId, const QString& title, const QString& punishment, int duration);

    QString inviteeId() const { return m_inviteeId; }
    // The fight length in seconds for a length text of the combo box; 0 for
    // any other text.
    static int durationOf(const QString& lengthText);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_inviteeId;
    bool m_releaseOnClose = true;
    QLabel* m_user = nullptr;
    QLineEdit* m_theme = nullptr;
    QLineEdit* m_punishment = nullptr;
    QComboBox* m_length = nullptr;
};
