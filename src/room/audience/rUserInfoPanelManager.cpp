/*
 * Keeps one profile card per user id and shows it once the user's details have been requested, or
 * shows a shared notice instead when a cloaked user is asked for with checkCloak.
 * m_mapUserInfoPanel finds the card and m_showOrder lists the ids from the longest unshown to the
 * latest, which decides the card to drop when one closes. An application-wide event filter hides
 * the notice at the next mouse press.
 */
#include "room/audience/rUserInfoPanelManager.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "room/audience/RUserInfoPanel.h"
#include "rutility/RRPromiseError.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/Present.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

rUserInfoPanelManager* rUserInfoPanelManager::getInstance()
{
    // Runs once, at the first call, which has to come after the application object exists, or
    // there is nothing to connect to.
    static rUserInfoPanelManager* instance = [] {
        auto* manager = new rUserInfoPanelManager();
        // The cards and the notice are windows: they go with the application, not after it.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, manager, [manager] {
            manager->closeAll();
            delete manager->m_cloakPopup;
            // The manager and its event filter live on after this, so the pointer is cleared; both
            // the filter and the reply in showUserInfoPanel() test it.
            manager->m_cloakPopup = nullptr;
        });
        return manager;
    }();
    return instance;
}

rUserInfoPanelManager::rUserInfoPanelManager(QObject* parent)
    : QObject(parent)
    , m_cloakPopup(new rCloakPopup())
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
}

rUserInfoPanelManager::~rUserInfoPanelManager()
{
    closeAll();
    delete m_cloakPopup;
}

void rUserInfoPanelManager::showUserInfoPanel(const QString& userId, bool checkCloak, int sourceType)
{
    QPointer<rUserInfoPanelManager> self(this);
    rUserInfoManager::getInstance()
        ->requestUserDetail(userId, true, sourceType)
        .then([self, userId, checkCloak]() {
            // The reply may arrive after the manager is gone; the guarded pointer is then null.
            if (!self) {
                return;
            }
            if (checkCloak) {
                const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
                if (user && user->m_cloak && self->m_cloakPopup) {
                    self->m_cloakPopup->show();
                    return;
                }
            }
            self->openUserInfoPanel(userId);
        })
        .fail([](const RRPromiseError& error) {
            if (!rUserInfoManager::getInstance()->m_bIsSilent) {
                emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
            }
        })
        .fail([]() {});
}

void rUserInfoPanelManager::openUserInfoPanel(const QString& userId)
{
    RUserInfoPanel* card = m_mapUserInfoPanel.value(userId);
    const bool created = !card;
    if (card) {
        card->showUser(userId);
    } else {
        card = new RUserInfoPanel(userId, nullptr);
        m_cleanupHandler.add(card);
        m_mapUserInfoPanel.insert(userId, card);
        connect(card, &RUserInfoPanel::sigClose, this, &rUserInfoPanelManager::sltUserInfoPanelClose);
    }
    // Moves the id to the end, also for a reused card, without listing it twice.
    m_showOrder.removeOne(userId);
    m_showOrder.append(userId);
    RLiveMgr* live = RLiveMgr::getInstance();
    // Only a new card is centred; one that is shown again stays where the user left it.
    if (created && live->m_livePanel && live->m_livePanel->isVisible()) {
        live->centerOnMainWidget(card);
    }
    peltra::present(card);
}

// Drops at most one hidden card per close, the one shown longest ago, and keeps a single card for
// reuse. With A hidden, B visible and C just closed, A goes and C stays.
void rUserInfoPanelManager::sltUserInfoPanelClose(QString)
{
    if (m_mapUserInfoPanel.size() < 2) {
        return;
    }
    for (int i = 0; i < m_showOrder.size();) {
        const QString id = m_showOrder.at(i);
        RUserInfoPanel* card = m_mapUserInfoPanel.value(id);
        // closeAll() empties the map but not this list, so ids without a card are cleared out
        // here.
        if (!card) {
            m_showOrder.removeAt(i);
            continue;
        }
        if (card->isVisible()) {
            ++i;
            continue;
        }
        m_mapUserInfoPanel.remove(id);
        m_cleanupHandler.remove(card);
        // This can run inside the card's own signal, so deletion waits for the event loop.
        card->deleteLater();
        m_showOrder.removeAt(i);
        return;
    }
}

bool rUserInfoPanelManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_cloakPopup) {
        m_cloakPopup->hide();
    }
    return QObject::eventFilter(watched, event);
}

void rUserInfoPanelManager::closeAll()
{
    QMap<QString, RUserInfoPanel*> cards;
    // Emptied before the handler is cleared, so a close signal arriving meanwhile finds fewer than
    // two cards and returns at once.
    m_mapUserInfoPanel.swap(cards);
    m_cleanupHandler.clear();
}
