/*
 * Switches PK battles on and off from a picture button and guards the flow with a busy mark.
 * Clicks and menu choices both run through openFight(), which sets m_bDisable, sends the request
 * and reports the result as signals of RLiveMgr. The button listens to those same signals:
 * sigUpdatePkIcon changes the picture and sigReleasePkIcon clears the mark. Other windows can
 * therefore end the flow without knowing the button.
 */
#include "room/pk/RAboutWarPK.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "room/pk/RChoosePkType.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/MyMessageBox.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QtPromise>

namespace {

const char kSettingKey[] = "pkfight_open";

} // namespace

RAboutWarPK::RAboutWarPK(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RAboutWarPK"));
    setWindowTitle(QStringLiteral("Form"));
    resize(92, 62);
    setMinimumSize(80, 0);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("label_PkButton"));
    m_picture->setGeometry(0, 0, 44, 44);
    m_picture->setFixedSize(44, 44);
    m_picture->setScaledContents(true);
    m_picture->setPixmap(QPixmap(QStringLiteral(":/PK_weikaiqi.png")));

    m_menu.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(&m_menu);
    m_menu.setStyleSheet(
        QStringLiteral("QMenu{background-color:rgba(40,39,63,1);border-radius:6px;padding-top:8px;}"
                       "QMenu::item{width:40px;font-family:'PingFangSC-Regular';font-size:12px;color:#FFFFFF;"
                       "padding:1px 22px;margin:2px 1px;}"
                       "QMenu::item:selected{background-color:rgba(255,255,255,25);color:#FFFFFF;}"));
    QAction* on = m_menu.addAction(QStringLiteral("开启"));
    on->setShortcut(QKeySequence());
    QAction* off = m_menu.addAction(QStringLiteral("关闭"));
    off->setShortcut(QKeySequence());
    connect(on, &QAction::triggered, this, [this] { openFight(true); });
    connect(off, &QAction::triggered, this, [this] { openFight(false); });

    // Without a parent the chooser is a top-level window, and the shared pointer, not Qt's parent
    // chain, deletes it.
    m_choosePkType.reset(new RChoosePkType(nullptr));

    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigUpdatePkIcon, this, &RAboutWarPK::updatePkIcon);
    connect(mgr, &RLiveMgr::sigReleasePkIcon, this, [this] { m_bDisable = false; });
}

RAboutWarPK::~RAboutWarPK() = default;

// Starts a switch and returns at once; the outcome arrives in the promise handlers. Switching off
// is let through even while the mark is set, so "关闭" can end a running flow.
void RAboutWarPK::openFight(bool open)
{
    qInfo() << "openFight start" << open << QStringLiteral("m_bDisable:%1").arg(int(m_bDisable));
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (m_bDisable && open) {
        if (m_choosePkType->isVisible()) {
            peltra::centreOnMainScreen(m_choosePkType.data());
            peltra::present(m_choosePkType.data());
        }
        // Tells the other open PK dialogs to come forward as well; no second request is sent.
        emit mgr->sigActivatePKSomeWidget();
        return;
    }
    m_bDisable = true;
    // The PK dialogs close before the request goes out, without waiting for its answer.
    if (!open)
        emit mgr->sigClosePKSomeWidget();
    // The button may be destroyed before the answer comes, so the handlers test this pointer
    // before touching the chooser and otherwise use only the manager.
    QPointer<RAboutWarPK> self(this);
    mgr->setOpenFight(open)
        .then([self, open](const RRServerResponse& response) {
            RLiveMgr* manager = RLiveMgr::getInstance();
            if (response.state == 1) {
                qInfo() << "openFight success" << open;
                if (open && self) {
                    peltra::centreOnMainScreen(self->m_choosePkType.data());
                    self->m_choosePkType->show();
                }
                emit manager->sigUpdatePkIcon(open, true);
                // Only a successful switch-off releases the mark here. After a successful
                // switch-on it stays set while the host goes through the chooser, until some
                // window emits sigReleasePkIcon.
                if (!open)
                    emit manager->sigReleasePkIcon();
                return;
            }
            const QString text = getResponseErrorText(response);
            qInfo() << "openFight fail1" << open << text << response.state;
            // A refused switch-on shows the reason and leaves the picture alone; a refused
            // switch-off shows no box and still turns the picture and the stored setting to off.
            if (open)
                MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false, QString());
            else
                emit manager->sigUpdatePkIcon(false, true);
            emit manager->sigReleasePkIcon();
        })
        .fail([open](const RRPromiseError& error) {
            qInfo() << "openFight fail2" << open << error.getText() << error.getCode();
            RLiveMgr* manager = RLiveMgr::getInstance();
            if (!open)
                emit manager->sigUpdatePkIcon(false, true);
            emit manager->sigReleasePkIcon();
        });
}

void RAboutWarPK::updatePkIcon(bool open, bool writeSetting)
{
    m_open = open;
    m_picture->setPixmap(QPixmap(open ? QStringLiteral(":/PK_yikaiqi.png") : QStringLiteral(":/PK_weikaiqi.png")));
    m_picture->setScaledContents(true);
    // The choice is stored under the user's id, as the text "true" or "false", so accounts on one
    // machine keep separate values. With writeSetting false only the picture and m_open change.
    if (writeSetting) {
        const QString group = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        RLiveMgr::getInstance()->m_settings.setValue(
            group, QLatin1String(kSettingKey), open ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

void RAboutWarPK::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    qInfo() << "pk按钮点击" << m_bDisable;
    // A left click always asks for on, even when PK is already on; switching off is left to the
    // menu.
    openFight(true);
}

void RAboutWarPK::contextMenuEvent(QContextMenuEvent* event)
{
    qInfo() << "pk按钮菜单" << m_bDisable;
    // exec() without a point opens the menu at its present position, so the move has to come
    // first.
    m_menu.move(event->globalPos());
    m_menu.exec();
}
