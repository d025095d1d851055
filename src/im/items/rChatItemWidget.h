// One entry of the chat manager's column of open conversations: the peer's
// round head image, name and newest message, with the unread counter, or the
// close button while the mouse is over the row. It redraws itself when the
// peer's record or the conversation changes.
#pragma once

#include "service/users/E_DataUpdateType.h"

#include <QWidget>

class QLabel;
class QPushButton;

class rChatItemWidget : public QWidget
{
    Q_OBJECT

public:
    rChatItemWidget(const QString& userId, bool isPotentialUser, QWidget* parent = nullptr);
    ~rChatItemWidget() override;

    // Asks for the peer's chat details, then redraws (a change of kind 2 is ignored).
    void onUserInfoChanged(const QString& userId, E_DataUpdateType type);
    // Name, counter, preview and head image from the caches.
    void updateInfo(const QString& userId, int type, bool isPotentialUser);

    QString userId() const { return m_userId; }

signals:
    void sigDeleteItem(QString userId);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* m_labelLogo = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelContent = nullptr;
    QPushButton* m_pushButtonClose = nullptr;
    QPushButton* m_pushButtonRemain = nullptr;

    QString m_userId;
    bool m_isPotentialUser = false;
    int m_sourceType = 2;
};
