// The anchor's home window against the local server: the start-up requests,
// the filled window, tabs, hiding to the tray and the tray exit, dragging and
// docking, the message text, the badge rows, the slogan flow, the red points
// of the messages page and the potential-user tab.
#include "activity/rCloakButton.h"
#include "home/RHomeHooks.h"
#include "home/rMainPanel.h"
#include "im/chat/rFriendChatManager.h"
#include "im/chat/rFriendChatWidget.h"
#include "im/friends/IMToolBox.h"
#include "im/friends/rIMToolBoxChild.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RPotentialUserModel.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/settings/stEnterRoom.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LinkColour.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswer.h"
#include "support/PaintCount.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "support/WindowTitles.h"
#include "widgets/QMyButton.h"
#include "widgets/QMyLabel.h"
#include "widgets/RListView.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rComboBox.h"
#include "widgets/rSignalsMgr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtPromise>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <unistd.h>

using peltra::test::intField;
using peltra::test::LocalServerFixture;

namespace {

const QString kOwnId = QStringLiteral("10001");
const QString kListCommand = QStringLiteral("PotentialUserCmd.getList");
const QString kLastNewMsg = QStringLiteral("MessageCmd.getLastNewMsg");

peltra::test::LogCapture g_log;

QString worldTable(const QString& name)
{
    return peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable/") + name;
}

template <typename T = QWidget> T* child(QWidget* parent, const QString& name)
{
    return parent->findChild<T*>(name);
}

RPotentialUserModel* potentialModel()
{
    return RLiveMgr::getInstance()->getPotentialUserModel();
}

RRServerResponse potentialPage(const QString& prefix, int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        rows.append(
            QJsonObject { { "userId", prefix + QString::number(i) }, { "nickName", QStringLiteral("萌新%1").arg(i) },
                { "rechargeTime", 1700000000000.0 }, { "money", 5000 * (i + 1) } });
    }
    return LocalServerFixture::reply(1, LocalServerFixture::message(kListCommand, { { "list", rows } }));
}

RRServerResponse emptyNewest()
{
    return LocalServerFixture::reply(
        1, LocalServerFixture::message(kLastNewMsg, { { "list", QJsonArray() }, { "newNum", QJsonArray { 0 } } }));
}

bool boolField(const RLocalRequest& request, const char* name)
{
    bool value = false;
    request.message->getBool(QLatin1String(name), value, false);
    return value;
}

// The names of the process's threads ("[name][name]...").
std::string threadNames()
{
    std::string names;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* task = readdir(tasks)) {
            if (task->d_name[0] == '.') {
                continue;
            }
            const std::string path = std::string("/proc/self/task/") + task->d_name + "/comm";
            if (FILE* comm = std::fopen(path.c_str(), "r")) {
                char name[64] = {};
                if (std::fgets(name, sizeof name, comm)) {
                    names += '[';
                    names.append(name, std::strcspn(name, "\n"));
                    names += ']';
                }
                std::fclose(comm);
            }
        }
        closedir(tasks);
    }
    return names;
}

// The names of the process's threads, printed as the process exits (after
// exitApplication has done its steps, before static objects are destroyed).
// Plain system calls: nothing here may depend on what the exit tears down.
// A thread that a wait has seen finish may still be on its way out of the
// system for a moment (on a loaded machine): it is given up to a second.
void printThreadsAtExit()
{
    std::string names = threadNames();
    for (int tries = 0; tries < 100; ++tries) {
        bool leaving = false;
        for (const char* ours : { "[RLocalServer]", "[SimulatedRtcEng", "[rTidyMgr]", "[entry banner" }) {
            leaving = leaving || names.find(ours) != std::string::npos;
        }
        if (!leaving) {
            break;
        }
        usleep(10 * 1000); // no event loop to wait on: the process is ending
        names = threadNames();
    }
    std::printf("THREADS AT EXIT: %s\n", names.c_str());
    std::fflush(stdout);
}

// Sends a mouse event with the left button held to the window.
void sendMouse(QWidget* window, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, window->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

} // namespace

// Closes the shown window that says the text; false when none does.
bool closeOpenMessage(const QString& text)
{
    bool told = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        for (QLabel* label : widget->findChildren<QLabel*>()) {
            if (widget->isVisible() && label->text() == text) {
                told = true;
                widget->close();
            }
        }
    }
    return told;
}

class TestHomeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwnId);
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(worldTable(QStringLiteral("Message.json"))));
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(worldTable(QStringLiteral("SystemConfig.json"))));
        QVERIFY(RImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(
            worldTable(QStringLiteral("ImageFrame.json"))));
        QVERIFY(RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(worldTable(QStringLiteral("FunLevel.json"))));
        bool cached = false;
        rUserInfoManager::getInstance()->requestUserOptList(kOwnId, false).finally([&cached] { cached = true; });
        QTRY_VERIFY(cached);
        QVERIFY(rUserInfoManager::getInstance()->getUserInfo(kOwnId));
        rMainPanel::s_trayAvailable = 1;
        // The skin folder the client finds beside itself (level pictures, style sheets).
        QVERIFY(peltra::test::copyTree(
            qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/ui"), QStringLiteral("ui")));
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        g_log.clear();
        // The world's answer schedules the home pushes; the tests push their own.
        m_server.onReply(QStringLiteral("PotentialUserCmd.getHideFlag"),
            LocalServerFixture::reply(
                1, LocalServerFixture::message(QStringLiteral("PotentialUserCmd.getHideFlag"), { { "data", false } })));
    }

    void cleanup()
    {
        m_panel.reset();
        RHomeHooks::setHooks({});
        RLiveMgr::getInstance()->m_bLiving = false;
        m_server.server()->reset();
    }

    // The constructor's requests, in the order the window's areas set up.
    void startupRequestsInOrder()
    {
        m_panel.reset(new rMainPanel(nullptr));
        QVERIFY(m_server.waitForRequest(QStringLiteral("PotentialUserCmd.getHideFlag")));
        const QList<QPair<QString, int>> expected {
            { QStringLiteral("LiveRoomCmd.getAnchorFightInfo"), -1 },
            { QStringLiteral("BagCmd.getWallet"), -1 },
            { QStringLiteral("FriendCmd.getCloseFriendPageList"), -1 },
            { QStringLiteral("FriendCmd.getFriendPageList"), -1 },
            { kLastNewMsg, 17 },
            { kLastNewMsg, 19 },
            { kLastNewMsg, 16 },
            { kLastNewMsg, 2 },
            { kLastNewMsg, 18 },
            { QStringLiteral("PotentialUserCmd.getHidePotentialFlag"), -1 },
            { QStringLiteral("PotentialUserCmd.getHideFlag"), -1 },
        };
        quint64 previous = 0;
        int previewIndex = 0;
        for (const auto& step : expected) {
            const QList<RLocalRequest> sent = m_server.requests(step.first);
            QVERIFY2(!sent.isEmpty(), qPrintable(step.first));
            const RLocalRequest request = step.second < 0 ? sent.first() : sent.value(previewIndex++);
            if (step.second >= 0) {
                QCOMPARE(
                    request.message->getRepeatedInt32(QStringLiteral("tabTypes")), QVector<qint32> { step.second });
            }
            QVERIFY2(request.seq > previous, qPrintable(step.first));
            previous = request.seq;
        }
        QCOMPARE(m_server.requests(kListCommand).size(), 0);
        // The window sits at the top right of the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(m_panel->x(), screen.right() + 1 - m_panel->width() - 20);
        QCOMPARE(m_panel->y(), screen.top() + 20);
        QVERIFY(m_panel->isVisible());
    }

    // After sign-in the window is full: profile with frame and badges, message
    // previews with red points; grabbed to a PNG, with no picture missing.
    void filledWindowLooksComplete()
    {
        m_panel.reset(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = m_panel->form();
        QTRY_COMPARE(ui.label_nickName->text(), QStringLiteral("夏天的风"));
        QCOMPARE(ui.label_slogan->text(), QStringLiteral("每晚八点不见不散"));
        QCOMPARE(ui.pushButton_fans->toolTip(), QStringLiteral("粉丝数: 2680"));
        // Noble, wealth, charm, anchor and platform level, two marks and an
        // activity medal: two rows of badges.
        QTRY_COMPARE(ui.widget_bg->height(), 2 * 23 + 92);
        QTRY_VERIFY(!ui.sysMsg.content->text().isEmpty());
        QTRY_VERIFY(ui.friMsg.content->text().endsWith(QStringLiteral("加你为好友")));
        QTRY_VERIFY(ui.label_msgPoint->isVisibleTo(m_panel.get()));
        QVERIFY(ui.subscribe.content->text().contains(QStringLiteral("<a href = \"进入直播间\">")));
        {
            // The link is drawn in the message window's link colour, never in
            // the default pure blue.
            const QString problem = peltra::test::linkColourProblem(ui.subscribe.content->grab().toImage());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QTRY_COMPARE(ui.potential.content->text(), QStringLiteral("今日新增 3 位潜力萌新，去打个招呼吧"));
        QVERIFY(ui.radioButton_PotentialUser->isVisibleTo(m_panel.get()));
        // The task bar and the window switcher show the program's name.
        QCOMPARE(m_panel->windowTitle(), QStringLiteral("Peltra"));

        const QString out = QDir::current().absoluteFilePath(QStringLiteral("home-window.png"));
        QVERIFY(m_panel->grab().save(out));
        const QString copy = qEnvironmentVariable("PELTRA_SCREENSHOT_DIR");
        if (!copy.isEmpty()) {
            QDir().mkpath(copy);
            m_panel->grab().save(copy + QStringLiteral("/home-window.png"));
            ui.radioButton_msg->setChecked(true);
            m_panel->grab().save(copy + QStringLiteral("/home-messages.png"));
            ui.radioButton_PotentialUser->setChecked(true);
            QTRY_VERIFY(potentialModel()->rowCount() > 0);
            QTRY_VERIFY(ui.listView->isVisible());
            m_panel->grab().save(copy + QStringLiteral("/home-potential.png"));
        }
        // Medal pictures come from the server on first use; every other picture is there.
        for (const QString& line : g_log.lines()) {
            const bool medal = line.contains(QStringLiteral("勋章"));
            QVERIFY2(!line.contains(QStringLiteral("Could not parse")) && !line.contains(QStringLiteral("Cannot open"))
                    && !(line.contains(QStringLiteral("不存在")) && !medal)
                    && !line.contains(QStringLiteral("勋章图片保存失败"))
                    && !line.contains(QStringLiteral("勋章图片下载失败")),
                qPrintable(line));
        }
    }

    void tabsSwitchPagesAndIndicators_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("indicator");
        QTest::newRow("messages") << "radioButton_msg"
                                  << "page_msg"
                                  << "label_msg";
        QTest::newRow("potential users") << "radioButton_PotentialUser"
                                         << "page_PotentialUser"
                                         << "label_PotentialUser";
        QTest::newRow("contacts") << "radioButton_fri"
                                  << "page_fri"
                                  << "label_fri";
    }

    void tabsSwitchPagesAndIndicators()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, indicator);
        m_panel.reset(new rMainPanel(nullptr));
        if (button == QLatin1String("radioButton_fri")) {
            child<QRadioButton>(m_panel.get(), QStringLiteral("radioButton_msg"))->setChecked(true);
        }
        child<QRadioButton>(m_panel.get(), button)->setChecked(true);
        QCOMPARE(m_panel->form().stackedWidget->currentWidget()->objectName(), page);
        for (const char* name : { "label_fri", "label_msg", "label_PotentialUser" }) {
            const bool selected = indicator == QLatin1String(name);
            QCOMPARE(child<QLabel>(m_panel.get(), QLatin1String(name))->styleSheet().contains(QLatin1String("#6112FF")),
                selected);
        }
    }

    // Close and minimise hide the window; the tray brings it back. Without a
    // tray minimise minimises it instead (close ends the client: see
    // trayThatComesLater).
    void hideAndShowThroughTheTray()
    {
        m_panel.reset(new rMainPanel(nullptr));
        for (const char* name : { "pushButton_close", "pushButton_min" }) {
            QVERIFY(m_panel->isVisible());
            child<QAbstractButton>(m_panel.get(), QLatin1String(name))->click();
            QVERIFY(m_panel->isHidden());
            for (auto reason :
                { QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick }) {
                QMetaObject::invokeMethod(
                    m_panel.get(), "sltTrayActivated", Q_ARG(QSystemTrayIcon::ActivationReason, reason));
                QVERIFY(m_panel->isHidden());
            }
            QMetaObject::invokeMethod(
                m_panel.get(), "sltTrayActivated", Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Trigger));
            QVERIFY(m_panel->isVisible());
        }
        // The tray menu's first action opens the window too.
        child<QAbstractButton>(m_panel.get(), QStringLiteral("pushButton_close"))->click();
        const QList<QAction*> actions = RLiveMgr::getInstance()->trayMenu()->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("打开主窗口"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("退出"));
        actions.at(0)->trigger();
        QVERIFY(m_panel->isVisible());

        rMainPanel::s_trayAvailable = 0;
        child<QAbstractButton>(m_panel.get(), QStringLiteral("pushButton_min"))->click();
        rMainPanel::s_trayAvailable = 1;
        QVERIFY(m_panel->isMinimized());
        QVERIFY(!m_panel->isHidden());
    }

    // A window it owns without being its parent (the potential-user library)
    // goes to the tray with it and comes back with it; a window of its own
    // stays.
    void windowsItOwnsGoToTheTrayWithIt()
    {
        m_panel.reset(new rMainPanel(nullptr));
        m_panel->show();
        QWidget library(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        peltra::setOwnerWindow(&library, m_panel.get());
        QWidget chat(nullptr, Qt::Window | Qt::FramelessWindowHint);
        peltra::minimisedByItself(&chat);
        for (QWidget* window : { &library, &chat }) {
            window->resize(200, 150);
            window->show();
        }
        child<QAbstractButton>(m_panel.get(), QStringLiteral("pushButton_close"))->click();
        QVERIFY(m_panel->isHidden());
        QVERIFY(library.isHidden());
        QVERIFY(chat.isVisible());
        QMetaObject::invokeMethod(
            m_panel.get(), "sltTrayActivated", Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Trigger));
        QVERIFY(m_panel->isVisible());
        QVERIFY(library.isVisible());
    }

    // The home window and the windows it makes are named after what they
    // show (the task bar and the window switcher show it).
    void windowsAreNamedAfterWhatTheyShow()
    {
        m_panel.reset(new rMainPanel(nullptr));
        const QStringList unnamed = peltra::test::unnamedWindows();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
    }

    // The official broadcast strip lies over the top of the pages: on each
    // tab it covers nothing of the page (a row's title under a scrolling
    // broadcast could not be read).
    void officialStripCoversNoPageContent_data() { tabsSwitchPagesAndIndicators_data(); }

    void officialStripCoversNoPageContent()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        m_panel.reset(new rMainPanel(nullptr));
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        emit RLiveMgr::getInstance()->sigStartOfficialBroadcast(
            QStringLiteral("今晚 20:00 新人主播扶持计划开启，快来开播吧"), 1);
        auto* strip = m_panel->findChild<RStateRadioMessage*>();
        QVERIFY(strip);
        QTRY_VERIFY(strip->isVisible());
        if (button == QLatin1String("radioButton_fri")) {
            child<QRadioButton>(m_panel.get(), QStringLiteral("radioButton_msg"))->setChecked(true);
        }
        child<QRadioButton>(m_panel.get(), button)->setChecked(true);
        QWidget* shown = m_panel->form().stackedWidget->currentWidget();
        QCOMPARE(shown->objectName(), page);
        QTRY_VERIFY(shown->layout() && shown->layout()->geometry().isValid());
        const auto inWindow = [this](const QWidget* widget) {
            return QRect(widget->mapTo(m_panel.get(), QPoint(0, 0)), widget->size());
        };
        const QRect stripPlace = inWindow(strip);
        int checked = 0;
        for (int i = 0; i < shown->layout()->count(); ++i) {
            const QWidget* part = shown->layout()->itemAt(i)->widget();
            if (part && part->isVisible()) {
                ++checked;
                QVERIFY2(!stripPlace.intersects(inWindow(part)), qPrintable(part->objectName()));
            }
        }
        QVERIFY(checked > 1);
    }

    // The cloak switch, once announced, covers neither the start button nor
    // any other control of the window's top, and stays inside the window.
    void cloakSwitchLeavesTheStartButtonFree()
    {
        m_panel.reset(new rMainPanel(nullptr));
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        auto* cloak = m_panel->findChild<rCloakButton*>();
        QVERIFY(cloak);
        cloak->show();
        const auto inWindow = [this](const QWidget* widget) {
            return QRect(widget->mapTo(m_panel.get(), QPoint(0, 0)), widget->size());
        };
        const QRect switchPlace = inWindow(cloak);
        QVERIFY(m_panel->rect().contains(switchPlace));
        const Ui_rLiveMainPanel& form = m_panel->form();
        for (const QWidget* control : std::initializer_list<const QWidget*> {
                 form.pushButton_playLive, form.widget_listButton, form.widget_bg, form.widget_buttonGroup }) {
            QVERIFY2(!switchPlace.intersects(inWindow(control)), qPrintable(control->objectName()));
        }
    }

    // A desktop whose tray comes after the start (or goes): the icon follows
    // the tray, and close hides the window only while the icon is there to
    // bring it back; otherwise close ends the client as the tray's exit does,
    // with its check: on air it only says so (the quit itself is a row of
    // trayExitEndsTheProcess).
    void trayThatComesLater()
    {
        const int watchMs = rMainPanel::s_trayWatchMs;
        rMainPanel::s_trayWatchMs = 20;
        rMainPanel::s_trayAvailable = 0;
        m_panel.reset(new rMainPanel(nullptr));
        rMainPanel::s_trayWatchMs = watchMs;
        QSystemTrayIcon* tray = RLiveMgr::getInstance()->findChild<QSystemTrayIcon*>();
        QVERIFY(tray);
        QVERIFY(!tray->isVisible());
        auto* close = child<QAbstractButton>(m_panel.get(), QStringLiteral("pushButton_close"));
        bool loggedOut = false;
        RHomeHooks::Hooks hooks;
        hooks.logout = [&loggedOut] {
            loggedOut = true;
            return QtPromise::resolve();
        };
        RHomeHooks::setHooks(hooks);
        const auto closeOnAir = [&] {
            RLiveMgr::getInstance()->m_bLiving = true;
            close->click();
            RLiveMgr::getInstance()->m_bLiving = false;
            QVERIFY(closeOpenMessage(QStringLiteral("请先退出直播间")));
            QVERIFY(peltra::test::runPosted());
            QVERIFY(!loggedOut);
            QVERIFY(m_panel->isVisible());
            QVERIFY(!m_panel->isMinimized());
        };
        closeOnAir();

        rMainPanel::s_trayAvailable = 1;
        QTRY_VERIFY(tray->isVisible());
        close->click();
        QVERIFY(m_panel->isHidden());
        QMetaObject::invokeMethod(
            m_panel.get(), "sltTrayActivated", Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Trigger));
        QVERIFY(m_panel->isVisible());

        // The tray went away: the icon goes, and close ends the client again.
        rMainPanel::s_trayAvailable = 0;
        QTRY_VERIFY(!tray->isVisible());
        closeOnAir();
        rMainPanel::s_trayAvailable = 1;
    }

    void trayExitIsRefusedDuringALive()
    {
        m_panel.reset(new rMainPanel(nullptr));
        bool loggedOut = false;
        RHomeHooks::Hooks hooks;
        hooks.logout = [&loggedOut] {
            loggedOut = true;
            return QtPromise::resolve();
        };
        RHomeHooks::setHooks(hooks);
        QSignalSpy front(RLiveMgr::getInstance(), &RLiveMgr::sigShowVlivePanel);
        RLiveMgr::getInstance()->m_bLiving = true;
        RLiveMgr::getInstance()->trayMenu()->actions().at(1)->trigger();
        QCOMPARE(front.size(), 1);
        bool told = false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            for (QLabel* label : widget->findChildren<QLabel*>()) {
                if (widget->isVisible() && label->text() == QStringLiteral("请先退出直播间")) {
                    told = true;
                    widget->close();
                }
            }
        }
        QVERIFY(told);
        QVERIFY(peltra::test::runPosted());
        QVERIFY(!loggedOut);
        QVERIFY(m_panel->isVisible());
    }

    // The exit runs in a child process: it ends the process with status 0
    // once the logout settles or its time-out passes, from the tray's menu
    // or from the close button of a desktop without a tray.
    void trayExitEndsTheProcess_data()
    {
        QTest::addColumn<QString>("logout");
        QTest::newRow("logout answers") << "answers";
        QTest::newRow("logout never answers") << "silent";
        QTest::newRow("close without a tray") << "close";
    }

    void trayExitEndsTheProcess()
    {
        QFETCH(QString, logout);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PELTRA_HOME_EXIT_CHILD"), logout);
        // The child ends through exit(), as the client does, and keeps what it
        // holds (the application and its screen): no leak check at its end.
        if (env.contains(QStringLiteral("ASAN_OPTIONS"))) {
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        }
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("exitChild") });
        QVERIFY(child.waitForFinished(30000));
        const QByteArray output = child.readAll();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("已完成注销流程，退出"), output.constData());
        QVERIFY2(!output.contains("CHILD STILL RUNNING"), output.constData());
        // No thread of ours outlives the exit's steps: the test's local
        // server, the RTC engine, the table tidy-up and the banner ticks have
        // all ended before the process tears its static objects down.
        const int at = output.indexOf("THREADS AT EXIT:");
        QVERIFY2(at >= 0, output.constData());
        const QByteArray threads = output.mid(at, output.indexOf('\n', at) - at);
        for (const char* ours : { "[RLocalServer]", "[SimulatedRtcEng", "[rTidyMgr]", "[entry banner" }) {
            QVERIFY2(!threads.contains(ours), threads.constData());
        }
    }

    // Run only as the child of trayExitEndsTheProcess.
    void exitChild()
    {
        const QString mode = qEnvironmentVariable("PELTRA_HOME_EXIT_CHILD");
        if (mode.isEmpty()) {
            QSKIP("runs as a child process only");
        }
        rMainPanel::s_logoutTimeoutMs = 300;
        RHomeHooks::Hooks hooks;
        hooks.logout = [mode] {
            if (mode != QLatin1String("silent")) {
                return QtPromise::resolve();
            }
            return QtPromise::QPromise<void>(
                [](const QtPromise::QPromiseResolve<void>&, const QtPromise::QPromiseReject<void>&) {});
        };
        RHomeHooks::setHooks(hooks);
        m_panel.reset(new rMainPanel(nullptr));
        std::atexit(printThreadsAtExit);
        if (mode == QLatin1String("close")) {
            rMainPanel::s_trayAvailable = 0;
            child<QAbstractButton>(m_panel.get(), QStringLiteral("pushButton_close"))->click();
        } else {
            RLiveMgr::getInstance()->trayMenu()->actions().at(1)->trigger();
        }
        // The exit ends the process while this waits.
        (void)QTest::qWaitFor([] { return false; }, 25000);
        qWarning("CHILD STILL RUNNING");
    }

    void dragStartsOnlyInTheTopBand_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("drags");
        QTest::newRow("inside the band") << 50 << int(Qt::LeftButton) << true;
        QTest::newRow("just inside") << 117 << int(Qt::LeftButton) << true;
        QTest::newRow("at 118") << 118 << int(Qt::LeftButton) << false;
        QTest::newRow("at 0") << 0 << int(Qt::LeftButton) << false;
        QTest::newRow("right button") << 50 << int(Qt::RightButton) << false;
    }

    // A drag in the band goes to the window manager (refused here: the
    // window stays where it is); elsewhere nothing asks for it.
    void dragStartsOnlyInTheTopBand()
    {
        QFETCH(int, y);
        QFETCH(int, button);
        QFETCH(bool, drags);
        m_panel.reset(new rMainPanel(nullptr));
        m_panel->move(200, 100);
        const QPoint start = m_panel->pos();
        auto* drag = m_panel->findChild<RWindowDrag*>();
        QVERIFY(drag);
        QSignalSpy asked(drag, &RWindowDrag::systemMoveAsked);
        sendMouse(m_panel.get(), QEvent::MouseButtonPress, QPoint(150, y), Qt::MouseButton(button));
        const QPoint to(150 - 30, y + 20);
        QMouseEvent move(QEvent::MouseMove, to, m_panel->mapToGlobal(QPoint(150, y)) + QPoint(-30, 20), Qt::NoButton,
            Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(m_panel.get(), &move);
        sendMouse(m_panel.get(), QEvent::MouseButtonRelease, to, Qt::MouseButton(button));
        QCOMPARE(asked.count(), drags ? 1 : 0);
        QCOMPARE(m_panel->pos(), start);
    }

    // Entering the window takes the keys only where it slides down from the
    // top edge; passing over it otherwise leaves them where the host types.
    void takesTheKeysOnEnteringOnlyWhenDocked_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("takes");
        QTest::newRow("docked above the edge") << -200 << true;
        QTest::newRow("below the edge") << 30 << false;
    }

    void takesTheKeysOnEnteringOnlyWhenDocked()
    {
        QFETCH(int, top);
        QFETCH(bool, takes);
        m_panel.reset(new rMainPanel(nullptr));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        m_panel->move(100, screen.top() + top);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        QWidget typing;
        typing.setGeometry(900, 300, 300, 200);
        typing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&typing));
        typing.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &typing);
        QEnterEvent enter(QPointF(10, 1), QPointF(10, 1), m_panel->mapToGlobal(QPoint(10, 1)));
        QApplication::sendEvent(m_panel.get(), &enter);
        if (takes) {
            QCOMPARE(m_panel->y(), screen.top() - 2);
            QTRY_COMPARE(QApplication::activeWindow(), m_panel.get());
        } else {
            QCOMPARE(m_panel->y(), screen.top() + top);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::activeWindow(), &typing);
        }
    }

    void docksAtTheTopEdge_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("menuOpen");
        QTest::addColumn<bool>("docks");
        QTest::newRow("above the edge") << -40 << false << true;
        QTest::newRow("exactly at the edge") << 0 << false << false;
        QTest::newRow("below the edge") << 30 << false << false;
        QTest::newRow("context menu open") << -40 << true << false;
    }

    void docksAtTheTopEdge()
    {
        QFETCH(int, top);
        QFETCH(bool, menuOpen);
        QFETCH(bool, docks);
        m_panel.reset(new rMainPanel(nullptr));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        m_panel->move(100, screen.top() + top);
        emit rSignalsMgr::getInstance()->sigQMenuVisible(menuOpen);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_panel.get(), &leave);
        emit rSignalsMgr::getInstance()->sigQMenuVisible(false);
        if (!docks) {
            QCOMPARE(m_panel->y(), screen.top() + top);
            return;
        }
        QCOMPARE(m_panel->y(), screen.top() - m_panel->height() + 2);
        QCOMPARE(m_panel->x(), 100);
        // Touching the 2-pixel strip brings it down.
        QEnterEvent enter(QPointF(10, 1), QPointF(10, 1), QPointF(110, 1));
        QApplication::sendEvent(m_panel.get(), &enter);
        QCOMPARE(m_panel->y(), screen.top() - 2);
    }

    void doubleClickOnContactsRefreshesBothLists()
    {
        // An earlier test's refresh may still be under way on a busy machine:
        // the new window's own fetches would then be skipped.
        QTRY_VERIFY(RLiveMgr::getInstance()->m_canUpdateCloseFriendList);
        QTRY_VERIFY(RLiveMgr::getInstance()->m_canUpdateFriendList);
        m_panel.reset(new rMainPanel(nullptr));
        // The window's own first fetches end first: one under way would take
        // the refresh's place.
        QVERIFY(m_server.waitForRequest(QStringLiteral("FriendCmd.getCloseFriendPageList")));
        QTRY_VERIFY(RLiveMgr::getInstance()->m_canUpdateCloseFriendList);
        QTRY_VERIFY(RLiveMgr::getInstance()->m_canUpdateFriendList);
        const int closeBefore = m_server.requests(QStringLiteral("FriendCmd.getCloseFriendPageList")).size();
        QRadioButton* contacts = m_panel->form().radioButton_fri;
        QMouseEvent click(QEvent::MouseButtonDblClick, QPoint(5, 5), contacts->mapToGlobal(QPoint(5, 5)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(contacts, &click);
        QVERIFY(m_server.waitForRequest(QStringLiteral("FriendCmd.getCloseFriendPageList"), closeBefore + 1));
    }

    // A double click on a friend's row opens the chat with the friend.
    void doubleClickOnAFriendOpensTheChat()
    {
        m_panel.reset(new rMainPanel(nullptr));
        m_panel->show();
        rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
        const QString peer = QStringLiteral("10101");
        QTRY_VERIFY(friends->contains(peer));
        IMToolBox* box = m_panel->section(2);
        QVERIFY(box);
        RListView* list = box->listView();
        // The sections start closed: the anchor opens the friends first.
        if (!list->isVisible()) {
            QTest::mouseClick(box->findChild<rIMToolBoxChild*>(), Qt::LeftButton);
        }
        QTRY_VERIFY(list->isVisible());
        const QModelIndex row = friends->indexOfUser(peer);
        QVERIFY(row.isValid());
        const QPoint centre = list->visualRect(row).center();
        // A double click is a click and a second press (the test library
        // sends a widget only the second).
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY_WITH_TIMEOUT(rFriendChatManager::getInstance()->chatWindow(peer), 10000);
        QTRY_VERIFY(rFriendChatManager::getInstance()->chatWindow(peer)->isVisible());
        rFriendChatManager::getInstance()->chatWindow(peer)->window()->close();
    }

    // The contacts page shows strangers, friends and close friends from top
    // to bottom, each over the live manager's model of its kind.
    void friendSectionsReadTopToBottom()
    {
        m_panel.reset(new rMainPanel(nullptr));
        RLiveMgr* live = RLiveMgr::getInstance();
        const QList<QPair<QString, QAbstractItemModel*>> expected {
            { QStringLiteral("陌生人"), live->getStrangerListModel() },
            { QStringLiteral("好友"), live->getFriendListModel() },
            { QStringLiteral("亲密好友"), live->getCloseFriendListModel() },
        };
        int lastY = -1;
        for (int type = 1; type <= 3; ++type) {
            IMToolBox* box = m_panel->section(type);
            QVERIFY(box);
            QCOMPARE(box->groupType(), type);
            QCOMPARE(box->title(), expected.at(type - 1).first);
            QCOMPARE(box->listView()->model(), expected.at(type - 1).second);
            const int y = box->mapTo(m_panel.get(), QPoint(0, 0)).y();
            QVERIFY2(y > lastY, qPrintable(box->title()));
            lastY = y;
        }
        QVERIFY(!m_panel->section(0));
        QVERIFY(!m_panel->section(4));
    }

    // A press in one section's list leaves the selection only there; the
    // hub's header click toggles only the section of its kind.
    void sectionSelectionAndHeaderClick_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("hubKind");
        QTest::newRow("strangers") << 1 << 1;
        QTest::newRow("friends") << 2 << 2;
        QTest::newRow("close friends") << 3 << 3;
        QTest::newRow("hub kind 0 toggles nothing") << 2 << 0;
        QTest::newRow("hub kind 4 toggles nothing") << 1 << 4;
    }

    void sectionSelectionAndHeaderClick()
    {
        QFETCH(int, pressed);
        QFETCH(int, hubKind);
        RLiveMgr* live = RLiveMgr::getInstance();
        const QString ids[] = { QStringLiteral("30001"), QStringLiteral("30002"), QStringLiteral("30003") };
        rUserListModel* models[]
            = { live->getStrangerListModel(), live->getFriendListModel(), live->getCloseFriendListModel() };
        m_panel.reset(new rMainPanel(nullptr));
        QVERIFY(peltra::test::runPosted());
        for (int i = 0; i < 3; ++i) {
            if (!models[i]->contains(ids[i])) {
                models[i]->addUser(ids[i]);
            }
        }
        for (int type = 1; type <= 3; ++type) {
            RListView* view = m_panel->section(type)->listView();
            view->setCurrentIndex(static_cast<rUserListModel*>(view->model())->indexOfUser(ids[type - 1]));
            QVERIFY(view->selectionModel()->hasSelection());
        }
        RListView* target = m_panel->section(pressed)->listView();
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), target->viewport()->mapToGlobal(QPoint(5, 5)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &press);
        for (int type = 1; type <= 3; ++type) {
            QCOMPARE(m_panel->section(type)->listView()->selectionModel()->hasSelection(), type == pressed);
        }

        bool before[4] = {};
        for (int type = 1; type <= 3; ++type) {
            before[type] = m_panel->section(type)->isExpanded();
        }
        emit rSignalsMgr::getInstance()->sigIMToolBoxClicked(static_cast<E_ChatGroupType>(hubKind));
        for (int type = 1; type <= 3; ++type) {
            QCOMPARE(m_panel->section(type)->isExpanded(), type == hubKind ? !before[type] : before[type]);
            QCOMPARE(m_panel->section(type)->listView()->isVisibleTo(m_panel->section(type)),
                m_panel->section(type)->isExpanded());
        }
        for (int i = 0; i < 3; ++i) {
            models[i]->removeUser(ids[i]);
        }
    }

    void formatMessageText_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("product 1 only, once of each kind") << "#1#和#2#，再见#1#" << QStringList() << "PZ和#2#，再见PZ";
        QTest::newRow("product 2") << "充值#2#" << QStringList() << "充值琥晶";
        QTest::newRow("product 3") << "来#3#玩" << QStringList() << "来蓁屿玩";
        QTest::newRow("arguments in their places")
            << "{2}送给{1}一个{2}" << QStringList { "甲", "乙" } << "乙送给甲一个乙";
        QTest::newRow("percent argument decoded") << "你好{1}" << QStringList { "%E5%B0%8F" } << "你好小";
        QTest::newRow("argument without percent unchanged") << "你好{1}" << QStringList { "a+b" } << "你好a+b";
        QTest::newRow("no numbered placeholders") << "欢迎#1#" << QStringList { "x" } << "欢迎PZ";
        // The previews show plain text: markup in an argument is kept as typed.
        QTest::newRow("markup argument as typed")
            << "{1}来了" << QStringList { "<b>鱼</b>&amp;" } << "<b>鱼</b>&amp;来了";
        QTest::newRow("unknown id") << QString() << QStringList { "x" } << QString();
    }

    void formatMessageText()
    {
        QFETCH(QString, templateText);
        QFETCH(QStringList, params);
        QFETCH(QString, expected);
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("res/dataTable/MessageFormat.json"));
        QJsonArray rows;
        if (!templateText.isNull()) {
            rows.append(QJsonObject { { "msgId", "t1" }, { "tabType", 16 }, { "templateText", templateText } });
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject { { "table", "Message" }, { "version", 1 }, { "rows", rows } }).toJson());
        file.close();
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(path));
        QCOMPARE(rMainPanel::formatMessageText(QStringLiteral("t1"), params), expected);
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(worldTable(QStringLiteral("Message.json"))));
    }

    void badgeRowsAndHeaderHeight_data()
    {
        QTest::addColumn<QVector<int>>("widths");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("userInfo");
        QTest::newRow("no badges") << QVector<int>() << 1 << 118 << 84;
        QTest::newRow("one row") << QVector<int> { 26, 20, 20, 20 } << 1 << 118 << 84;
        QTest::newRow("100, 100 and 20 wrap") << QVector<int> { 100, 100, 20 } << 2 << 138 << 104;
        QTest::newRow("exactly fits") << QVector<int> { 108, 108 } << 1 << 118 << 84;
        QTest::newRow("three rows") << QVector<int> { 200, 200, 200 } << 3 << 161 << 127;
        QTest::newRow("too wide stops the count") << QVector<int> { 200, 221, 200, 200 } << 1 << 118 << 84;
        QTest::newRow("zero-width mark") << QVector<int> { 0, 216 } << 1 << 118 << 84;
    }

    void badgeRowsAndHeaderHeight()
    {
        QFETCH(QVector<int>, widths);
        QFETCH(int, rows);
        QFETCH(int, header);
        QFETCH(int, userInfo);
        QCOMPARE(rMainPanel::badgeRowCount(widths), rows);
        QCOMPARE(rMainPanel::headerHeightForRows(rows), header);
        QCOMPARE(rMainPanel::userInfoHeightForRows(rows), userInfo);
    }

    // Another user's change leaves the header alone; an empty slogan asks for one.
    void profileFollowsOnlyTheSignedInUser()
    {
        m_panel.reset(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = m_panel->form();
        QTRY_COMPARE(ui.label_nickName->text(), QStringLiteral("夏天的风"));
        QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getUserInfo(kOwnId);
        const QString slogan = me->m_strSlogan;
        m_panel->updateUserInfo(QStringLiteral("10003"));
        QCOMPARE(ui.label_slogan->text(), slogan);
        me->m_strSlogan.clear();
        m_panel->updateUserInfo(kOwnId);
        QCOMPARE(ui.label_slogan->text(), QStringLiteral("单击此处输入个性签名"));
        me->m_strSlogan = QString(60, QChar(0x5B57));
        m_panel->updateUserInfo(kOwnId);
        QVERIFY(ui.label_slogan->text().endsWith(QChar(0x2026)));
        QCOMPARE(ui.label_slogan->toolTip(), me->m_strSlogan);
        me->m_strSlogan = slogan;
        m_panel->updateUserInfo(kOwnId);
    }

    void sloganFlow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("toast");
        QTest::newRow("unchanged") << QString() << true << false << false << QString();
        QTest::newRow("refused word") << "加微信聊" << true << true << false << QString();
        QTest::newRow("no profile card") << "新的签名" << false << true << false << "没有资料卡";
        QTest::newRow("card confirmed") << "新的签名" << true << true << true << "需要后台审核";
    }

    void sloganFlow()
    {
        QFETCH(QString, text);
        QFETCH(bool, card);
        QFETCH(bool, checked);
        QFETCH(bool, saved);
        QFETCH(QString, toast);
        m_server.on(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"), [](const RLocalRequest& request) {
            QString content;
            request.message->getString(QStringLiteral("checkContent"), &content);
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"),
                    { { "data", content.contains(QStringLiteral("微信")) } }));
        });
        m_panel.reset(new rMainPanel(nullptr));
        QTRY_COMPARE(m_panel->form().label_nickName->text(), QStringLiteral("夏天的风"));
        rUserInfoManager::getInstance()->getUserInfo(kOwnId)->setProperty("hasProfileCard", card);
        const QString before = m_panel->form().label_slogan->text();

        QMetaObject::invokeMethod(m_panel.get(), "sltEditorSlogan");
        QLineEdit* editor = m_panel->sloganEditor();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), before);
        if (!text.isEmpty()) {
            editor->setText(text);
        }
        if (saved) {
            peltra::test::answerNextModal(QStringLiteral("是"));
        }
        QTest::keyClick(m_panel.get(), Qt::Key_Return);
        QVERIFY(editor->isHidden());
        if (!checked) {
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(m_server.requests(QStringLiteral("SensitiveWordCmd.checkSensitiveWord")).size(), 0);
            return;
        }
        QVERIFY(m_server.waitForRequest(QStringLiteral("SensitiveWordCmd.checkSensitiveWord")));
        auto* toastLabel = child<QLabel>(m_panel.get(), QStringLiteral("m_toast"));
        if (saved) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.setSlogan")));
            QString sent;
            m_server.lastRequest(QStringLiteral("MyCmd.setSlogan")).message->getString(QStringLiteral("slogan"), &sent);
            QCOMPARE(sent, text);
            QVERIFY(peltra::test::lastModalAnswered());
        }
        if (!toast.isEmpty()) {
            QTRY_COMPARE(toastLabel->text(), toast);
        } else {
            // A refused slogan leaves the old one.
            QTRY_COMPARE(m_panel->form().label_slogan->text(), before);
        }
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.setSlogan")).isEmpty(), !saved);
    }

    // The fans-club button opens one panel inside the window, and every press
    // asks the server again for the club's state.
    void fansClubButtonOpensOnePanel()
    {
        m_panel.reset(new rMainPanel(nullptr));
        QAbstractButton* button = m_panel->form().pushButton_createFans;
        QVERIFY(!m_panel->findChild<QWidget*>(QStringLiteral("rCreateFans")));
        const QString status = QStringLiteral("FansClubCmd.getFansClubStatus");
        for (int press = 1; press <= 2; ++press) {
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(m_server.waitForRequest(status, press));
            const QList<QWidget*> panels = m_panel->findChildren<QWidget*>(QStringLiteral("rCreateFans"));
            QCOMPARE(panels.size(), 1);
            QCOMPARE(panels.first()->parentWidget(), m_panel.get());
            QVERIFY(!panels.first()->isWindow());
            QTRY_VERIFY(panels.first()->isVisibleTo(m_panel.get()));
            panels.first()->hide();
        }
    }

    // Previews with news light their row and the tab's point; opening a
    // window clears only its own point.
    void previewsLightAndOpeningClears()
    {
        m_panel.reset(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = m_panel->form();
        // The rows' points are seen on the messages page.
        ui.radioButton_msg->setChecked(true);
        QCOMPARE(ui.stackedWidget->currentWidget(), ui.page_msg);
        for (int tab : { 2, 16, 17, 18, 19 }) {
            QTRY_VERIFY2(m_panel->redPoint(tab), qPrintable(QString::number(tab)));
        }
        QVERIFY(ui.sysMsg.point->isVisibleTo(m_panel.get()));
        emit rSignalsMgr::getInstance()->sigToShowSystemMessagesWidget();
        QVERIFY(!m_panel->redPoint(16));
        QVERIFY(ui.sysMsg.point->isHidden());
        QVERIFY(ui.nobleMsg.point->isVisibleTo(m_panel.get()));
        QVERIFY(ui.label_msgPoint->isVisibleTo(m_panel.get()));
        for (auto signal : { &rSignalsMgr::sigToShowMessageWarnWidget, &rSignalsMgr::sigToShowNobleMessagesWidget,
                 &rSignalsMgr::sigToShowSubscribeMessagesWidget }) {
            emit(rSignalsMgr::getInstance()->*signal)();
        }
        QVERIFY(ui.label_msgPoint->isVisibleTo(m_panel.get())); // the live assistant still has news
    }

    // Opening a tab's window from its row tells the server it was read: the
    // next home window (a sign-in again, a restart) lights no point for it.
    void openedTabStaysReadInTheNextWindow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("key");
        QTest::newRow("friend requests") << 2 << "friMsg";
        QTest::newRow("live assistant") << 19 << "LiveAssistant";
        QTest::newRow("system") << 16 << "sysMsg";
        QTest::newRow("noble") << 17 << "nobleMsg";
        QTest::newRow("subscription") << 18 << "subscribe";
    }

    void openedTabStaysReadInTheNextWindow()
    {
        QFETCH(int, tab);
        QFETCH(QString, key);
        // A world of its own: what this case reads stays out of the others.
        m_server.stop();
        QVERIFY(m_server.start());
        init();
        m_panel.reset(new rMainPanel(nullptr));
        m_panel->form().radioButton_msg->setChecked(true);
        QLabel* point = child<QLabel>(m_panel.get(), QStringLiteral("label_%1IconPoint").arg(key));
        QVERIFY(point);
        QTRY_VERIFY(point->isVisibleTo(m_panel.get()));
        QMyButton* button = child<QMyButton>(m_panel.get(),
            tab == 18 ? QStringLiteral("pushButton_subscribeService") : QStringLiteral("pushButton_%1").arg(key));
        QVERIFY(button);
        const int listed = m_server.requests(QStringLiteral("MessageCmd.getMsgList")).size();
        QTest::mouseDClick(button, Qt::LeftButton);
        QTRY_VERIFY(!m_panel->redPoint(tab));
        QVERIFY(point->isHidden());
        QCOMPARE(m_server.requests(QStringLiteral("MessageCmd.getMsgList")).size(), listed + 1);
        QTRY_VERIFY(button->isEnabled());

        const int asked = m_server.requests(kLastNewMsg).size();
        m_panel.reset(new rMainPanel(nullptr));
        m_panel->form().radioButton_msg->setChecked(true);
        QVERIFY(m_server.waitForRequest(kLastNewMsg, asked + 5));
        // The other tabs keep their news.
        for (int other : { 2, 16, 17, 18, 19 }) {
            if (other != tab) {
                QTRY_VERIFY2(m_panel->redPoint(other), qPrintable(QString::number(other)));
            }
        }
        // The friend request's sender is looked up before its point may light.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QVERIFY(!m_panel->redPoint(tab));
        QVERIFY(child<QLabel>(m_panel.get(), QStringLiteral("label_%1IconPoint").arg(key))->isHidden());
    }

    // A friend request's preview answered once its home window is gone (the
    // host signed out and in again) lights nothing in the new window.
    void lateAnswerStaysWithItsWindow()
    {
        const QString optList = QStringLiteral("MyCmd.getUserOptList");
        const auto askedForOthers = [&] {
            int count = 0;
            for (const RLocalRequest& request : m_server.requests(optList)) {
                const QJsonArray ids = request.message->toJsonObject().value(QStringLiteral("userIds")).toArray();
                count += ids.contains(kOwnId) ? 0 : 1;
            }
            return count;
        };
        const int before = askedForOthers();
        m_server.setReplyDelay(optList, 1500);
        m_panel.reset(new rMainPanel(nullptr));
        // The world's previews hold a friend request: its sender is looked up.
        QTRY_VERIFY(askedForOthers() > before);
        m_server.onReply(kLastNewMsg, emptyNewest());
        m_panel.reset(new rMainPanel(nullptr));
        QVERIFY(peltra::test::syncWithServer());
        // The late answer has come, and what it started has been asked.
        QVERIFY(peltra::test::waitForReplies());
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(!m_panel->redPoint(2));
        QVERIFY(m_panel->form().label_msgPoint->isHidden());
    }

    // A single click on the link of the subscription row, where it is drawn,
    // asks for the programme's room; the row's own double click is not needed.
    void subscriptionLinkTakesOneClick()
    {
        m_panel.reset(new rMainPanel(nullptr));
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        Ui_rLiveMainPanel& ui = const_cast<Ui_rLiveMainPanel&>(m_panel->form());
        ui.radioButton_msg->setChecked(true);
        QLabel* label = ui.subscribe.content;
        QTRY_VERIFY(label->text().contains(QStringLiteral("<a href")));
        QTRY_VERIFY(label->isVisible());
        const QImage drawn = label->grab().toImage();
        QPoint link;
        for (int x = drawn.width() - 1; x >= 0 && link.isNull(); --x) {
            for (int y = 0; y < drawn.height(); ++y) {
                if (drawn.pixelColor(x, y) == QColor(0x59, 0x98, 0xFF)) {
                    link = QPoint(x, y) / drawn.devicePixelRatio();
                    break;
                }
            }
        }
        QVERIFY2(!link.isNull(), "the link is not drawn");
        // Through the window, as the pointer would: whatever lies over the
        // label gets the click first.
        QWidget* window = m_panel->window();
        const QPoint at = label->mapTo(window, link - QPoint(2, 0));
        QSignalSpy entered(RLiveMgr::getInstance(), &RLiveMgr::sigEnterRoomByPanel);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(m_server.waitForRequest(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId")));
        // The programme of the newest subscription message of the world.
        qint32 configId = 0;
        m_server.requests(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId"))
            .first()
            .message->getInt32(QStringLiteral("configId"), configId, 0);
        QCOMPARE(configId, 3001);
        QTRY_COMPARE(entered.size(), 1);
        QCOMPARE(entered.first().first().value<stEnterRoom>().roomId, QStringLiteral("LP10002"));
    }

    void pushedMessagesLightTheirTab_data()
    {
        QTest::addColumn<QString>("msgId");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("content");
        QTest::newRow("system") << "2" << 16 << "label_sysMsgContent";
        QTest::newRow("noble") << "3" << 17 << "label_nobleMsgContent";
        QTest::newRow("subscription") << "5" << 18 << "label_subscribeContent";
        QTest::newRow("live assistant") << "6" << 19 << "label_LiveAssistantContent";
        QTest::newRow("friend request keeps its text") << "7" << 2 << "";
        QTest::newRow("no tab of this page") << "8" << 0 << "";
    }

    void pushedMessagesLightTheirTab()
    {
        QFETCH(QString, msgId);
        QFETCH(int, tab);
        QFETCH(QString, content);
        m_server.onReply(kLastNewMsg, emptyNewest());
        m_panel.reset(new rMainPanel(nullptr));
        QVERIFY(m_server.waitForRequest(kLastNewMsg, 5));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_panel->form().label_msgPoint->isHidden());
        m_server.broadcast(QStringLiteral("MessageResult.NewMessageBroadcast"),
            *LocalServerFixture::message(QStringLiteral("MessageResult.NewMessageBroadcast"),
                { { "msgId", msgId }, { "msgParams", QJsonArray { "星河主播", "2026-12-20" } } }));
        if (tab == 0) {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QVERIFY(m_panel->form().label_msgPoint->isHidden());
            return;
        }
        QTRY_VERIFY(m_panel->redPoint(tab));
        QVERIFY(m_panel->form().label_msgPoint->isVisibleTo(m_panel.get()));
        if (!content.isEmpty()) {
            QVERIFY(!child<QLabel>(m_panel.get(), content)->text().isEmpty());
        } else {
            QVERIFY(m_panel->form().friMsg.content->text().isEmpty());
        }
    }

    // The friend request push puts the name in as text, never as markup.
    void friendRequestPushShowsTheNameAsText()
    {
        m_server.onReply(kLastNewMsg, emptyNewest());
        m_panel.reset(new rMainPanel(nullptr));
        emit RLiveMgr::getInstance()->sigToChangeFriMessagePonit(QStringLiteral("<b>林猫</b>"));
        QLabel* content = m_panel->form().friMsg.content;
        QCOMPARE(content->text(), QStringLiteral("<b>林猫</b>加你为好友"));
        QCOMPARE(content->textFormat(), Qt::PlainText);
        QVERIFY(m_panel->redPoint(2));
    }

    // The potential-user tab: the today list on first show only, the order
    // choice, a stale page dropped, no second first page after a reset.
    void potentialTabRequestsToday()
    {
        m_panel.reset(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = m_panel->form();
        QVERIFY(m_server.waitForRequest(QStringLiteral("PotentialUserCmd.getHideFlag")));
        ui.radioButton_PotentialUser->setChecked(true);
        QVERIFY(m_server.waitForRequest(kListCommand));
        RLocalRequest sent = m_server.lastRequest(kListCommand);
        QCOMPARE(intField(sent, "type"), 1);
        QCOMPARE(intField(sent, "index"), 0);
        QCOMPARE(boolField(sent, "order"), false);
        QTRY_VERIFY(ui.listView->isVisibleTo(m_panel.get()));
        QVERIFY(ui.comboBox->isHidden()); // no order choice for today

        ui.radioButton_fri->setChecked(true);
        ui.radioButton_PotentialUser->setChecked(true);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kListCommand).size(), 1);

        ui.radioButton_sevenDaysAgo->setChecked(true);
        QVERIFY(m_server.waitForRequest(kListCommand, 2));
        QCOMPARE(intField(m_server.lastRequest(kListCommand), "type"), 3);
        ui.comboBox->setCurrentIndex(1);
        QVERIFY(m_server.waitForRequest(kListCommand, 3));
        sent = m_server.lastRequest(kListCommand);
        QCOMPARE(intField(sent, "type"), 3);
        QCOMPARE(boolField(sent, "order"), true);
        QTRY_VERIFY(ui.comboBox->isVisible());

        // A day button while "正序" is shown sends one request, in "倒序".
        ui.radioButton_threeDaysAgo->setChecked(true);
        QVERIFY(m_server.waitForRequest(kListCommand, 4));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kListCommand).size(), 4);
        QCOMPARE(boolField(m_server.lastRequest(kListCommand), "order"), false);
        QCOMPARE(ui.comboBox->currentText(), QStringLiteral("倒序"));
    }

    // A head picture that arrives after its row was drawn is painted: the
    // list repaints when the picture is there.
    void potentialHeadsRepaintWhenTheyArrive()
    {
        m_panel.reset(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = m_panel->form();
        m_panel->show();
        ui.radioButton_PotentialUser->setChecked(true);
        QTRY_VERIFY(ui.listView->isVisible());
        peltra::test::PaintCount counter;
        QVERIFY(peltra::test::runPosted()); // paints already asked for go first
        ui.listView->viewport()->installEventFilter(&counter);
        emit rUserImageInfoManager::getInstance()->sigDownLoadImageFinsh(
            QStringLiteral("10103"), QStringLiteral("head.png"), LoadHeadImage);
        QTRY_VERIFY(counter.paints > 0);
        ui.listView->viewport()->removeEventFilter(&counter);
    }

    void potentialEmptyFirstPageShowsTheEmptyState()
    {
        m_server.onReply(kListCommand, potentialPage(QStringLiteral("u"), 0));
        m_panel.reset(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = m_panel->form();
        ui.radioButton_PotentialUser->setChecked(true);
        QTRY_VERIFY(ui.widget_noStyle->isVisibleTo(m_panel.get()));
        QVERIFY(ui.listView->isHidden());
        QVERIFY(ui.comboBox->isHidden());
    }

    void potentialStalePageIsDropped()
    {
        m_server.on(kListCommand, [](const RLocalRequest& request) {
            return potentialPage(QStringLiteral("t%1-").arg(intField(request, "type")), 3);
        });
        m_server.setReplyDelay(kListCommand, 300);
        m_panel.reset(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = m_panel->form();
        ui.radioButton_PotentialUser->setChecked(true);
        QVERIFY(m_server.waitForRequest(kListCommand));
        ui.radioButton_sevenDaysAgo->setChecked(true);
        QVERIFY(m_server.waitForRequest(kListCommand, 2));
        QTRY_COMPARE(potentialModel()->rowCount(), 3);
        QVERIFY(peltra::test::waitForReplies());
        QCOMPARE(potentialModel()->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY(potentialModel()
                        ->data(potentialModel()->index(row), Qt::DisplayRole)
                        .value<PotentialUserInfo>()
                        .userId.startsWith(QStringLiteral("t3-")));
        }
    }

    void potentialPagingAndNoSecondFirstPage()
    {
        m_server.on(kListCommand, [](const RLocalRequest& request) {
            return potentialPage(QStringLiteral("i%1-").arg(intField(request, "index")), 20);
        });
        m_panel.reset(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = m_panel->form();
        ui.radioButton_PotentialUser->setChecked(true);
        QTRY_COMPARE(potentialModel()->rowCount(), 20);
        QTRY_VERIFY(ui.listView->isVisible());
        QScrollBar* bar = ui.listView->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        bar->setValue(bar->maximum()); // a second scroll while the page runs
        QVERIFY(m_server.waitForRequest(kListCommand, 2));
        QCOMPARE(intField(m_server.lastRequest(kListCommand), "index"), 20);
        QTRY_COMPARE(potentialModel()->rowCount(), 40);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kListCommand).size(), 2);

        // Another day range: the list resets, and that reset asks for no page.
        ui.radioButton_threeDaysAgo->setChecked(true);
        QVERIFY(m_server.waitForRequest(kListCommand, 3));
        QTRY_COMPARE(potentialModel()->rowCount(), 20);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kListCommand).size(), 3);
        QCOMPARE(intField(m_server.lastRequest(kListCommand), "index"), 0);
    }

    void potentialSwitchHidesTheTab()
    {
        m_panel.reset(new rMainPanel(nullptr));
        QVERIFY(m_server.waitForRequest(QStringLiteral("PotentialUserCmd.getHideFlag")));
        QRadioButton* tab = m_panel->form().radioButton_PotentialUser;
        QTRY_VERIFY(tab->isVisibleTo(m_panel.get()));
        m_server.broadcast(QStringLiteral("CommonResult.CommonBroadcast"),
            *LocalServerFixture::message(QStringLiteral("CommonResult.CommonBroadcast"),
                { { "type", 40008 }, { "params", QJsonArray { "TRUE" } } }));
        QTRY_VERIFY(tab->isHidden());
        QVERIFY(m_panel->form().label_PotentialUser->isHidden());
        m_server.broadcast(QStringLiteral("CommonResult.CommonBroadcast"),
            *LocalServerFixture::message(QStringLiteral("CommonResult.CommonBroadcast"),
                { { "type", 40008 }, { "params", QJsonArray { "false" } } }));
        QTRY_VERIFY(tab->isVisibleTo(m_panel.get()));
    }

private:
    LocalServerFixture m_server;
    std::unique_ptr<rMainPanel> m_panel;
};

PELTRA_TEST_MAIN(TestHomeWindow)
#include "tst_homewindow.moc"
