#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The card that shows one user's profile from the user cache: avatar,
// nickname, account number and slogan.
class RUserInfoPanel : public QWidget
{
    Q_OBJECT

public:
    explicit RUserInfoPanel(const QString& userId, QWidget* parent = nullptr);

    // Fills the card again from the caches.
    void showUser(const QString& userId);
    QString userId() const { return m_userId; }

signals:
    void sigClose(QString userId);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showAvatar(const QString& path);

    QString m_userId;
    QLabel* m_labelLogo = nullptr;
    QLabel* m_labelNickName = nullptr;
    QLabel* m_labelId = nullptr;
    QLabel* m_labelSlogan = nullptr;
    QPushButton* m_buttonClose = nullptr;
};
