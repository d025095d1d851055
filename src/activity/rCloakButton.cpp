/*
 * Shows the cloak state as one of two pictures and asks rUserInfoManager to switch it on a click.
 * The click does not touch the picture: that is redrawn from the manager's state when a profile
 * update for the own user arrives. Mouse events also go to MoveWidget, which does the dragging.
 */
#include "activity/rCloakButton.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfoManager.h"

#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// The last switch, shared by every button.
qint64 s_lastToggle = 0;

} // namespace

std::function<qint64()> rCloakButton::s_clock = [] { return QDateTime::currentSecsSinceEpoch(); };

rCloakButton::rCloakButton(QWidget* parent)
    : MoveWidget(parent)
{
    setObjectName(QStringLiteral("rCloakButton"));
    setWindowTitle(QStringLiteral("rCloakButton"));
    resize(87, 94);
    setCursor(Qt::PointingHandCursor);
    m_labelImage = new QLabel(this);
    m_labelImage->setObjectName(QStringLiteral("label_image"));
    m_labelImage->setGeometry(0, 0, 87, 94);
    m_labelImage->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The label lets the clicks through to the button.
    m_labelImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_labelImage->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_button_off.png")));

    rUserInfoManager* users = rUserInfoManager::getInstance();
    // The connections come before onCloakButtonReady(), so a visibility signal sent during that
    // call already reaches the button.
    connect(users, &rUserInfoManager::sigCloakVisible, this, &rCloakButton::setVisible);
    connect(users, &rUserInfoManager::sigUserInfoDataChanged, this, &rCloakButton::onUserInfoDataChanged);
    users->onCloakButtonReady();
    updateCloakImage();
}

rCloakButton::~rCloakButton() = default;

void rCloakButton::resetLastToggle()
{
    s_lastToggle = 0;
}

void rCloakButton::updateCloakImage()
{
    const bool on = rUserInfoManager::getInstance()->isMyCloakOn();
    m_labelImage->setPixmap(QPixmap(on ? QStringLiteral(":/Activity/Activity/annual_button_on.png")
                                       : QStringLiteral(":/Activity/Activity/annual_button_off.png")));
}

void rCloakButton::onUserInfoDataChanged(QString userId, E_DataUpdateType type)
{
    // The empty check keeps an update without an id from matching a user id that is not configured
    // yet.
    if (!userId.isEmpty() && type == DataUpdateProfile
        && userId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
        updateCloakImage();
    }
}

void rCloakButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Global coordinates are needed because the button itself moves in a drag, so its local
        // position under the cursor can stay the same.
        m_pressPos = event->globalPos();
    }
    MoveWidget::mousePressEvent(event);
}

void rCloakButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A click, not the end of a drag; the picture follows once the server
    // has taken the new state.
    if (event->button() == Qt::LeftButton && event->globalPos() == m_pressPos) {
        const qint64 now = s_clock();
        // Times are whole seconds: after a switch at 100, another click at 100 is dropped and one
        // at 101 passes.
        if (now >= s_lastToggle + 1) {
            s_lastToggle = now;
            rUserInfoManager::getInstance()->switchWarriorCloak();
        }
    }
    MoveWidget::mouseReleaseEvent(event);
}
