// The client program, started as a user starts it on an X desktop with a
// window manager, a compositing manager and a system tray, signed in from the
// keyboard and quit from the tray icon's menu: it ends by itself with status
// 0, starts no new instance of itself, and leaves no process behind (its web
// engine's helpers included).
#include "support/ScaledWaits.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <csignal>

namespace {

const QString kAccount = QStringLiteral("13800000001");
const QString kPassword = QStringLiteral("123456");

// A point in the login window's account box (white), from its top left corner.
const QPoint kAccountBox(52 + 180, 258 + 18);

// Runs xdotool (events through the X server's test extension) and gives its
// output, or a null string when it failed. (A search with --sync waits for
// its window: on a loaded two-core machine the tray may take half a minute.)
QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished(1000);
        return QString();
    }
    const QString out = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return out.isNull() ? QStringLiteral("") : out;
}

// The geometry xdotool reports for a window: "Position: x,y" and
// "Geometry: w x h".
QRect windowGeometry(const QString& id)
{
    const QString text = xdotool({ QStringLiteral("getwindowgeometry"), id });
    static const QRegularExpression position(QStringLiteral("Position: (-?\\d+),(-?\\d+)"));
    static const QRegularExpression size(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
    const auto p = position.match(text);
    const auto s = size.match(text);
    if (!p.hasMatch() || !s.hasMatch()) {
        return QRect();
    }
    return QRect(p.captured(1).toInt(), p.captured(2).toInt(), s.captured(1).toInt(), s.captured(2).toInt());
}

// Whether the window is a popup menu, as the toolkit marks a menu's window.
bool isPopupMenu(const QString& id)
{
    QProcess tool;
    tool.start(QStringLiteral("xprop"), { QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE") });
    if (!tool.waitForFinished(5000)) {
        tool.kill();
        tool.waitForFinished(1000);
        return false;
    }
    return tool.readAllStandardOutput().contains("_NET_WM_WINDOW_TYPE_POPUP_MENU");
}

// The shown top-level windows of a process whose name matches.
QStringList shownWindows(qint64 pid, const QString& name = QStringLiteral("."))
{
    const QString out = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
        QString::number(pid), QStringLiteral("--name"), name });
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every process whose working folder is this one: the client and whatever it
// started (the web engine's helper processes inherit its folder).
QMap<qint64, QString> processesIn(const QString& folder)
{
    QMap<qint64, QString> found;
    const QString wanted = QDir(folder).canonicalPath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == QCoreApplication::applicationPid()) {
            continue;
        }
        const QString cwd = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid));
        if (cwd != wanted) {
            continue;
        }
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QString command;
        if (cmdline.open(QIODevice::ReadOnly)) {
            command = QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' ')).trimmed();
        }
        // A process that ended but was not reaped yet is gone for the user.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ")) {
            continue;
        }
        found.insert(pid, command);
    }
    return found;
}

QString describe(const QMap<qint64, QString>& processes)
{
    QStringList lines;
    for (auto it = processes.cbegin(); it != processes.cend(); ++it) {
        lines << QStringLiteral("%1 %2").arg(it.key()).arg(it.value().left(160));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestTrayQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quitFromTheTray();
    void cleanupTestCase();

private:
    QProcess m_client;
    QString m_folder;
};

void TestTrayQuit::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X desktop");
    }
    // The client runs beside its skins, as from its build folder.
    QVERIFY(QFile::link(qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/ui"), QStringLiteral("ui")));
    m_folder = QDir::currentPath();
    QVERIFY2(processesIn(m_folder).isEmpty(), qPrintable(describe(processesIn(m_folder))));
}

// Every desktop condition is waited for with dayWait (QTest::qWaitFor, its
// time-out scaled for the slower sanitizer build), which takes the first time
// it holds: the windows the desktop lists change under a search (a
// window that goes while xdotool looks at it fails the search), and the QTRY_
// macros, which ask again after the wait, could read a different answer.
void TestTrayQuit::quitFromTheTray()
{
    // A system tray on the desktop, where the client puts its icon.
    QVERIFY(!xdotool({ QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--class"), QStringLiteral("trayer") })
                 .isNull());

    m_client.setProgram(qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/peltra"));
    m_client.setProcessChannelMode(QProcess::MergedChannels);
    m_client.setStandardOutputFile(m_folder + QStringLiteral("/client-output.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    m_client.setProcessEnvironment(environment);
    m_client.start();
    QVERIFY(m_client.waitForStarted(30000));
    const qint64 pid = m_client.processId();
    const auto output = [this] {
        QFile file(m_folder + QStringLiteral("/client-output.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().right(6000) : QByteArray();
    };

    // Sign in from the keyboard in the login window.
    // (The login window is the one of its size; the client shows others, such
    // as its tray icon's.)
    QString login;
    const auto findLogin = [&] {
        for (const QString& id : shownWindows(pid)) {
            if (windowGeometry(id).size() == QSize(356, 494)) {
                login = id;
                return true;
            }
        }
        return false;
    };
    QVERIFY2(peltra::test::dayWait(findLogin, 60000), output().constData());
    // Keys go to the window that has the focus, which the window manager
    // gives the new window in its own time: typing before then types into
    // nothing. The user waits for the window to be active, and so does this.
    const auto loginActive = [&] { return xdotool({ QStringLiteral("getactivewindow") }).trimmed() == login; };
    if (!peltra::test::dayWait(loginActive, 5000)) {
        xdotool({ QStringLiteral("windowactivate"), login });
        QVERIFY(peltra::test::dayWait(loginActive, 30000));
    }
    // On its first show the window is dimmed, and takes no keys, while it asks
    // whether there is a new version; the white account box shows when it may
    // be typed in.
    const auto accountBoxWhite = [&] {
        const QRect place = windowGeometry(login);
        const QImage box = QGuiApplication::primaryScreen()
                               ->grabWindow(0, place.x() + kAccountBox.x(), place.y() + kAccountBox.y(), 1, 1)
                               .toImage();
        return !place.isNull() && !box.isNull() && box.pixelColor(0, 0).lightness() > 220;
    };
    QVERIFY(peltra::test::dayWait(accountBoxWhite, 60000));
    const auto type = [](const QString& text) {
        return !xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text }).isNull();
    };
    // The window opens with the account box focused; Tab goes on to the
    // password. (Keys typed right after a click could overtake it: the window
    // manager holds a click on a window until it has raised it, and lets keys
    // through meanwhile.)
    QVERIFY(type(kAccount));
    QVERIFY(!xdotool({ QStringLiteral("key"), QStringLiteral("Tab") }).isNull());
    QVERIFY(type(kPassword));
    QVERIFY(!xdotool({ QStringLiteral("key"), QStringLiteral("Return") }).isNull());

    // The login window goes, the home window comes, and the client's icon
    // shows in the tray.
    QVERIFY2(peltra::test::dayWait(
                 [&] {
                     const QStringList shown = shownWindows(pid);
                     return m_client.state() == QProcess::Running && !shown.isEmpty() && !shown.contains(login);
                 },
                 60000),
        output().constData());
    QString tray;
    QVERIFY(peltra::test::dayWait(
        [&] {
            tray = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                               QStringLiteral("trayer") })
                       .section(QLatin1Char('\n'), 0, 0);
            return !tray.isEmpty();
        },
        30000));
    // The tray grows from its empty width once the icon docks in it.
    QVERIFY2(peltra::test::dayWait([&] { return windowGeometry(tray).width() >= 16; }, 60000),
        qPrintable(xdotool({ QStringLiteral("getwindowgeometry"), tray }) + QString::fromLocal8Bit(output())));

    // Right-click the icon; in its menu, the last entry, "退出".
    const QMap<qint64, QString> running = processesIn(m_folder);
    QVERIFY2(running.contains(pid), qPrintable(describe(running)));
    const QRect trayPlace = windowGeometry(tray);
    QStringList before;
    QVERIFY(peltra::test::dayWait([&] { return !(before = shownWindows(pid)).isEmpty(); }, 10000));
    QVERIFY(!xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(trayPlace.center().x()),
                         QString::number(trayPlace.center().y()), QStringLiteral("click"), QStringLiteral("3") })
                 .isNull());
    // The menu is the popup menu that came (a notice of the world may come
    // just then as well); its last entry is at its foot. The host points at
    // it and clicks, as keys sent at once could meet an entry the pointer
    // already lights (the menu opens under it) or another window.
    QString menu;
    QRect menuPlace;
    QVERIFY(peltra::test::dayWait(
        [&] {
            for (const QString& id : shownWindows(pid)) {
                if (!before.contains(id) && isPopupMenu(id)) {
                    menu = id;
                }
            }
            menuPlace = menu.isEmpty() ? QRect() : windowGeometry(menu);
            return menuPlace.height() >= 40;
        },
        20000));
    const QPoint exitEntry(menuPlace.center().x(), menuPlace.bottom() - 10);
    QVERIFY(!xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(exitEntry.x()),
                         QString::number(exitEntry.y()) })
                 .isNull());
    QVERIFY(!xdotool({ QStringLiteral("click"), QStringLiteral("1") }).isNull());

    // It ends by itself, with status 0.
    QVERIFY2(m_client.waitForFinished(60000),
        qPrintable(QStringLiteral("menu %1 at %2,%3 %4x%5, clicked at %6,%7; shown now: %8\n")
                       .arg(menu)
                       .arg(menuPlace.x())
                       .arg(menuPlace.y())
                       .arg(menuPlace.width())
                       .arg(menuPlace.height())
                       .arg(exitEntry.x())
                       .arg(exitEntry.y())
                       .arg(shownWindows(pid).join(QLatin1Char(' ')))
            + QString::fromLocal8Bit(output())));
    QCOMPARE(m_client.exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_client.exitCode() == 0, output().constData());

    // Nothing of it is left (the purge helper it starts on its way out ends
    // once no client runs here), and nothing starts the client again.
    QElapsedTimer clock;
    clock.start();
    QMap<qint64, QString> left = processesIn(m_folder);
    while (!left.isEmpty() && clock.elapsed() < 30000) {
        for (const QString& command : qAsConst(left)) {
            QVERIFY2(!command.contains(QLatin1String("/peltra")) && !command.contains(QLatin1String("RRestartProcess")),
                qPrintable(describe(left)));
        }
        QTest::qWait(200);
        left = processesIn(m_folder);
    }
    QVERIFY2(left.isEmpty(), qPrintable(describe(left)));
    QVERIFY2(!output().contains("RRestartProcess"), output().constData());
}

void TestTrayQuit::cleanupTestCase()
{
    // Whatever is left goes, so that no test run leaves processes behind.
    if (!m_folder.isEmpty()) {
        const QMap<qint64, QString> left = processesIn(m_folder);
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            ::kill(pid_t(it.key()), SIGKILL);
        }
    }
    if (m_client.state() != QProcess::NotRunning) {
        m_client.kill();
        m_client.waitForFinished(5000);
    }
}

PELTRA_TEST_MAIN(TestTrayQuit)
#include "tst_trayquit.moc"
