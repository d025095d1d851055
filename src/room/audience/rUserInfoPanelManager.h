#pragma once

#include <QMap>
#include <QObject>
#include <QObjectCleanupHandler>
#include <QString>
#include <QStringList>

class RUserInfoPanel;
class rCloakPopup;

// The one owner of the user cards: one card per user id, opened after the
// user's record was refreshed from the server, reused while it exists. An
// earlier hidden card is deleted whenever a card is closed while two or more
// exist. Inside the live room a user who wears the warrior cloak gets the
// cloak notice instead of a card; any mouse press hides the notice.
class rUserInfoPanelManager : public QObject
{
    Q_OBJECT

public:
    static rUserInfoPanelManager* getInstance();
    ~rUserInfoPanelManager() override;

    void showUserInfoPanel(const QString& userId, bool checkCloak, int sourceType);
    void openUserInfoPanel(const QString& userId);
    void closeAll();

    RUserInfoPanel* panel(const QString& userId) const { return m_mapUserInfoPanel.value(userId); }
    int panelCount() const { return m_mapUserInfoPanel.size(); }
    rCloakPopup* cloakPopup() const { return m_cloakPopup; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltUserInfoPanelClose(QString userId);

private:
    explicit rUserInfoPanelManager(QObject* parent = nullptr);

    QMap<QString, RUserInfoPanel*> m_mapUserInfoPanel;
    QObjectCleanupHandler m_cleanupHandler;
    QStringList m_showOrder;
    rCloakPopup* m_cloakPopup = nullptr;
};
