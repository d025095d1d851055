/*
 * Drives the client's own windows with simulated mouse and keyboard input. Both test slots sign in
 * and open a live; one then goes on to a PK, the other leaves the room and logs out. Widgets are
 * reached through the singletons and by object name, and fixed waits give the client time to react
 * between steps. The steps that return false have already recorded a failure, so the slots chain
 * them with || and go no further. A PK window that does not appear gives a warning instead of a
 * failure.
 */
#include "app/startup/RTestPK.h"

#include "app/login/RLoginWidget.h"
#include "app/startup/RLauncher.h"
#include "home/rMainPanel.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/ROpenLiveOptions.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/pk/RAboutWarPK.h"
#include "room/pk/RChallengeSetWidget.h"
#include "room/pk/RChooseFriWidget.h"
#include "room/pk/RChoosePkType.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

int RTestPK::clickWaitMs = 5000;
int RTestPK::loginWaitMs = 30000;

namespace {

QString setting(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QString::fromLatin1(key));
}

} // namespace

void RTestPK::click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    // qWait keeps processing events, so a window opened by the click can show before the caller
    // looks for it.
    QTest::qWait(clickWaitMs);
}

bool RTestPK::login(const QString& account, const QString& password)
{
    RLoginWidget* widget = RLauncher::getInstance()->m_loginWidget;
    if (!widget) {
        // qFail only records the failure and comes back, so the return is needed to leave the
        // function.
        QTest::qFail("test login widget null", __FILE__, __LINE__);
        return false;
    }
    // The spy records only what is emitted after its construction, so it has to exist before the
    // button is clicked.
    QSignalSpy spy(widget, SIGNAL(sigLoginFinished(bool)));
    auto* box = widget->findChild<QComboBox*>(QStringLiteral("comboBox_userName"));
    auto* pwd = widget->findChild<QLineEdit*>(QStringLiteral("lineEdit_password"));
    auto* button = widget->findChild<QPushButton*>(QStringLiteral("pushButton_login"));
    // Typed keys add to the text already there, so both fields are emptied first.
    box->clearEditText();
    QTest::keyClicks(box->lineEdit(), account);
    pwd->clear();
    QTest::keyClicks(pwd, password);
    QTest::mouseClick(button, Qt::LeftButton);
    // The full time is spent even when the login finishes sooner.
    QTest::qWait(loginWaitMs);
    // Exactly one signal carrying true passes; no signal within the wait, a second one, or false
    // fails.
    if (spy.count() != 1 || !spy.at(0).at(0).toBool()) {
        QTest::qFail("test login fail", __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool RTestPK::checkLivePanel()
{
    QWidget* panel = RLiveMgr::getInstance()->m_livePanel;
    if (!panel) {
        QTest::qFail("test livePanel widget null", __FILE__, __LINE__);
        return false;
    }
    if (!panel->isVisible()) {
        QTest::qFail("test livePanel no show", __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool RTestPK::openLive()
{
    // The cast gives null both for an unset panel and for one of another type, so one check covers
    // both.
    auto* home = qobject_cast<rMainPanel*>(RLiveMgr::getInstance()->m_mainPanel);
    if (!home) {
        QTest::qFail("test audiencePanel widget null", __FILE__, __LINE__);
        return false;
    }
    click(home->findChild<QWidget*>(QStringLiteral("pushButton_playLive")));
    if (!checkLivePanel()) {
        return false;
    }
    QWidget* panel = RLiveMgr::getInstance()->m_livePanel;
    QWidget* options = panel->findChild<ROpenLiveOptions*>();
    if (!options || !options->isVisible()) {
        QTest::qFail("test openLiveOptions no show", __FILE__, __LINE__);
        return false;
    }
    auto* cameras = options->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
    // Index 1 is selected below, which needs at least two entries; a box holding only entry 0
    // counts as having no camera.
    if (!cameras || cameras->count() < 2) {
        QTest::qFail("test openLiveOptions no camera", __FILE__, __LINE__);
        return false;
    }
    cameras->setCurrentIndex(1);
    QTest::qWait(clickWaitMs);
    if (auto* check = options->findChild<QPushButton*>(QStringLiteral("pushButton_openLive"))) {
        click(check);
    }
    return true;
}

void RTestPK::startPk()
{
    if (!checkLivePanel()) {
        return;
    }
    // The type chooser is a window of its own, reached through the button.
    auto* panel = qobject_cast<RLivePanel*>(RLiveMgr::getInstance()->m_livePanel);
    // A null panel is carried on as a null pk and then a null chooser, so all these cases end in
    // the one warning below.
    RAboutWarPK* pk = panel ? panel->aboutWarPk() : nullptr;
    if (pk) {
        click(pk);
    }
    RChoosePkType* chooser = pk ? pk->choosePkType() : nullptr;
    if (!chooser || !chooser->isVisible()) {
        QWARN("stop test by no pkType");
        m_stopped = true;
        return;
    }
    if (auto* friends = chooser->findChild<QPushButton*>(QStringLiteral("pushButton_friPk"))) {
        click(friends);
    }
    RChooseFriWidget* friendPanel = chooser->friendChooser();
    if (!friendPanel || !friendPanel->isVisible()) {
        QWARN("stop test by no friWidget");
        m_stopped = true;
        return;
    }
    if (QListView* list = friendPanel->listView()) {
        // Item views take mouse input on their viewport, so the click goes there; the point is
        // fixed, 294 pixels right and 22 down from the viewport's corner.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(294, 22));
    }
    QTest::qWait(clickWaitMs);
    RChallengeSetWidget* challenge = friendPanel->challengeSet();
    if (!challenge || !challenge->isVisible()) {
        QWARN("stop test by no ChallengeSet");
        m_stopped = true;
        return;
    }
    const QList<QLineEdit*> fields { challenge->findChild<QLineEdit*>(QStringLiteral("lineEdit_item")),
        challenge->findChild<QLineEdit*>(QStringLiteral("lineEdit_punishment")) };
    // Both fields get the same text, "1"; the wait runs even for a field that was not found.
    for (QLineEdit* field : fields) {
        if (field) {
            QTest::keyClicks(field, QStringLiteral("1"));
        }
        QTest::qWait(clickWaitMs);
    }
    if (auto* sure = challenge->findChild<QPushButton*>(QStringLiteral("pushButton_sure"))) {
        click(sure);
    }
}

void RTestPK::logout()
{
    QMenu* menu = RLiveMgr::getInstance()->trayMenu();
    // The size is tested before at(1), which requires that the index exists.
    if (!menu || menu->actions().size() < 2 || !menu->actions().at(1)) {
        QTest::qFail("test logout menu 2nd null", __FILE__, __LINE__);
        return;
    }
    // Triggering the action runs it without opening the menu on screen.
    menu->actions().at(1)->trigger();
}

void RTestPK::testPKSrc()
{
    if (!login(setting("TestPkAccountSrc"), setting("TestPkPassword")) || !openLive()) {
        return;
    }
    startPk();
}

void RTestPK::testPKRec()
{
    // openLive() clicks and waits again after its own panel check, so the panel is checked once
    // more before it is used below.
    if (!login(setting("TestPkAccountRec"), setting("TestPkPassword")) || !openLive() || !checkLivePanel()) {
        return;
    }
    QWidget* panel = RLiveMgr::getInstance()->m_livePanel;
    if (auto* leave = panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"))) {
        click(leave);
    }
    logout();
}
