// Windows on an X desktop with a window manager, a compositing manager and a
// tray along the bottom edge: every shown window is drawn; a box that waits
// for the user stays above the client's animation and banner windows
// whichever came first; what comes by itself goes beneath what the host has
// open; nothing of the client stays above other programs; and a window the
// client places at a corner stays out from under the desktop's panel. The
// room's gift list, a page drawn by the browser-view program, lies between
// the live window and the host's dialogs and shows only the part its page
// draws.
#include "support/ScaledWaits.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"
#include "support/XPlace.h"

#include "app/startup/RStartupHooks.h"

#include "activity/HeartBeatSignals.h"
#include "activity/rActivityRainPopups.h"
#include "activity/rActivityWebResult.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualEvent.h"
#include "activity/rBonusResult.h"
#include "activity/rFaildWidget.h"
#include "activity/rStarLevelUpWidget.h"
#include "im/chat/rFriendChatManager.h"
#include "live/manager/RLiveMgr.h"
#include "os/ForegroundWindow.h"
#include "os/WindowStacking.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/chat/RVoicePrompt.h"
#include "room/chat/RWelcomeWordWidget.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rGiftManager.h"
#include "room/pk/RPkTime.h"
#include "room/pk/RpkResultWidget.h"
#include "room/vote/rVoteResult.h"
#include "web/RCefGiftPanel.h"
#include "web/RCefProcessManager.h"
#include "web/RCefWidgetAbstract.h"
#include "widgets/CutToContent.h"
#include "widgets/FramelessShell.h"
#include "widgets/InputPassThrough.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RToast.h"
#include "widgets/WindowPolicy.h"

#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// The place of the window's top-level X window in the desktop's stacking
// order (bottom 0), -1 when it is not there.
int stackLevel(QWidget* window)
{
    // (The native window on screen: the platform may have made the widget's
    // first one again, as for a tool tip that lets every input through.)
    const quint64 own = window->windowHandle() ? window->windowHandle()->winId() : window->winId();
    const quint64 topLevel = peltra::os::topLevelWindowOf(own);
    return topLevel ? peltra::os::stackingOrder().indexOf(topLevel) : -1;
}

// Whether the window manager has taken the window into a frame of its own.
// Until then the window is a child of the screen's root like any other (its
// place in the stacking counts already), and a request to raise it is carried
// out before the window manager places it where it likes.
bool framed(QWidget* window)
{
    const quint64 own = window->winId();
    const quint64 topLevel = peltra::os::topLevelWindowOf(own);
    return topLevel != 0 && topLevel != own && peltra::os::stackingOrder().contains(topLevel);
}

// Whether the server shows the window's native window: mapped, with its
// parents (unmapped, a window is in the stacking all the same).
bool mappedOnServer(QWidget* window)
{
    return peltra::os::isMappedOnServer(window->windowHandle() ? window->windowHandle()->winId() : window->winId());
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString describeLevels(QWidget* box, QWidget* effect)
{
    return QStringLiteral("box at %1, effect at %2 of %3")
        .arg(stackLevel(box))
        .arg(stackLevel(effect))
        .arg(peltra::os::stackingOrder().size());
}

QColor screenPixel(const QPoint& point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

// What the screen shows there, as xwd reads the whole root window (the
// picture a compositing manager paints). The toolkit's grab of a pixel of the
// root (screenPixel) showed a window there that xwd, and the eye, did not: a
// translucent window left off the screen. Slow (the whole screen each time).
// Invalid when xwd gives nothing.
QColor pixelOnScreen(const QPoint& point)
{
    QProcess xwd;
    xwd.start(QStringLiteral("xwd"), { QStringLiteral("-root"), QStringLiteral("-silent") });
    if (!xwd.waitForFinished(10000)) {
        return {};
    }
    const QByteArray dump = xwd.readAllStandardOutput();
    // The header: 25 big-endian 32-bit fields, then the window's name and the
    // colours; the pixels follow, a row of bytes_per_line each.
    const auto field = [&dump](int i) { return qFromBigEndian<quint32>(dump.constData() + 4 * i); };
    if (dump.size() < 100) {
        return {};
    }
    const quint32 headerSize = field(0);
    const bool mostSignificantFirst = field(7) == 1;
    const quint32 bytesPerPixel = field(11) / 8;
    const quint32 bytesPerLine = field(12);
    const quint32 colours = field(19);
    const qint64 at = qint64(headerSize) + qint64(colours) * 12 + qint64(point.y()) * bytesPerLine
        + qint64(point.x()) * bytesPerPixel;
    if (bytesPerPixel < 3 || bytesPerPixel > 4 || at + bytesPerPixel > dump.size()) {
        return {};
    }
    // The pixel's value in the byte order it tells, its colours where its
    // masks put them.
    const auto* bytes = reinterpret_cast<const uchar*>(dump.constData() + at);
    quint32 value = 0;
    for (quint32 i = 0; i < bytesPerPixel; ++i) {
        value |= quint32(bytes[mostSignificantFirst ? i : bytesPerPixel - 1 - i]) << (8 * (bytesPerPixel - 1 - i));
    }
    const auto channel
        = [value](quint32 mask) { return mask ? int((value & mask) >> qCountTrailingZeroBits(mask)) & 0xff : 0; };
    return QColor(channel(field(14)), channel(field(15)), channel(field(16)));
}

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

// Empty when the screen shows the window's own pixels at points across it
// (those it draws opaque; it must be the top window there); else what the
// screen shows instead.
QString undrawnAt(QWidget* window)
{
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QStringList wrong;
    int looked = 0;
    for (int fy = 1; fy <= 5; ++fy) {
        for (int fx = 1; fx <= 5; ++fx) {
            const QPoint at(window->width() * fx / 6, window->height() * fy / 6);
            const QColor mine = own.pixelColor(at * own.devicePixelRatio());
            if (mine.alpha() < 255) {
                continue;
            }
            ++looked;
            const QColor shown = screenPixel(origin + at);
            if (!near(mine, shown)) {
                wrong << QStringLiteral("(%1,%2) %3 for %4").arg(at.x()).arg(at.y()).arg(shown.name(), mine.name());
            }
        }
    }
    if (looked == 0) {
        return QStringLiteral("no opaque point to look at");
    }
    return wrong.join(QStringLiteral(", "));
}

// Collects the toolkit's warnings while it lives.
class WarningsCaught
{
public:
    WarningsCaught()
    {
        caught().clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg) {
                caught() << text;
            }
            if (previous()) {
                previous()(type, context, text);
            }
        });
        previous() = m_previous;
    }
    ~WarningsCaught() { qInstallMessageHandler(m_previous); }
    static QStringList& caught()
    {
        static QStringList texts;
        return texts;
    }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    QtMessageHandler m_previous = nullptr;
};

// A window of the client that draws a plain face of that colour.
std::unique_ptr<QWidget> faceWindow(QWidget* window, const QColor& colour, const QRect& place, const QString& title)
{
    std::unique_ptr<QWidget> owned(window);
    auto* face = new QWidget(window);
    face->setAttribute(Qt::WA_StyledBackground);
    face->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(colour.name()));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(face);
    window->setWindowTitle(title);
    window->setGeometry(place);
    return owned;
}

// The host clicks there, as a user does: through the X server.
void hostClicksAt(const QPoint& at)
{
    QProcess::execute(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QStringLiteral("1") });
}

// The host opens a window over another and, once the client has stacked
// what it showed, clicks into it.
void hostOpensOver(QWidget* window, QWidget* over)
{
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(stackLevel(window) > stackLevel(over));
    QTest::qWait(1000);
    hostClicksAt(window->mapToGlobal(QPoint(60, 60)));
    // (On a loaded machine xfwm4 has been seen to leave the keys where they
    // were for more than five seconds.)
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 15000);
}

// The live window shown, and the host working in it: a click into it gives it
// the keys. Look at QTest::currentTestFailed() after it.
void hostWorksInLiveWindow(QWidget* live)
{
    live->show();
    QVERIFY(QTest::qWaitForWindowExposed(live));
    hostClicksAt(live->mapToGlobal(QPoint(40, 40)));
    QTRY_COMPARE(QApplication::activeWindow(), live);
}

// The live window as the client makes it: frameless, with a task bar button,
// one of the client's main windows.
std::unique_ptr<QWidget> liveWindow()
{
    auto live = faceWindow(
        new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint),
        QColor(0, 160, 0), QRect(100, 60, 1100, 900), QStringLiteral("直播"));
    peltra::markMainWindow(live.get());
    return live;
}

// The home window as the client makes it: a translucent frameless tool
// window, a main window.
std::unique_ptr<QWidget> homeWindow(const QRect& place)
{
    auto home = faceWindow(new QWidget, QColor(60, 40, 160), place, QStringLiteral("主页"));
    new FramelessShell(home.get(), Qt::Tool, FramelessShell::Translucent);
    peltra::markMainWindow(home.get());
    return home;
}

// The private chat window the host opens from the home window: a translucent
// frameless window of its own, which the host minimises by itself.
std::unique_ptr<QWidget> chatWindow(const QRect& place)
{
    auto chat = faceWindow(new QWidget, QColor(30, 60, 220), place, QStringLiteral("私聊"));
    new FramelessShell(chat.get(), Qt::Window | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    // (Its own button minimises it.)
    peltra::minimisedByItself(chat.get());
    return chat;
}

// How long another program the host starts may take to come up on the
// screen. A loaded run on xfwm4 showed a clock only after 20 s, with the
// client's windows of that row long drawn.
constexpr int kProgramComesUpMs = 60000;

// The place in the stacking order of the top-level window that holds
// another program's window of that class, -1 while there is none.
int levelOfProgram(const QString& windowClass)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--class"), windowClass });
    search.waitForFinished();
    const QVector<quint64> order = peltra::os::stackingOrder();
    int level = -1;
    for (const QByteArray& id : search.readAllStandardOutput().split('\n')) {
        const quint64 topLevel = id.isEmpty() ? 0 : peltra::os::topLevelWindowOf(id.trimmed().toULongLong());
        level = qMax(level, topLevel ? order.indexOf(topLevel) : -1);
    }
    return level;
}

// The host turns to another program's window, as a pager does it: the window
// manager is asked to give it the keys until it lies over the window (on a
// loaded machine xfwm4 has been seen to let such a request go by). Returns
// what the stacking was when it did not.
QString hostActivatesProgramOver(const QString& windowClass, QWidget* over)
{
    const auto activate = [&windowClass] {
        QProcess::execute(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), windowClass,
                QStringLiteral("windowactivate") });
    };
    QElapsedTimer asked;
    activate();
    asked.start();
    const bool turned = QTest::qWaitFor(
        [&] {
            if (levelOfProgram(windowClass) > stackLevel(over)) {
                return true;
            }
            if (asked.elapsed() > 2000) {
                activate();
                asked.restart();
            }
            return false;
        },
        peltra::test::scaledMs(20000));
    if (turned) {
        return {};
    }
    const peltra::os::ForegroundWindow front = peltra::os::foregroundWindow();
    return QStringLiteral("%1 at %2, %3 at %4 of %5; the window manager's active window: %6")
        .arg(windowClass)
        .arg(levelOfProgram(windowClass))
        .arg(over->windowTitle())
        .arg(stackLevel(over))
        .arg(peltra::os::stackingOrder().size())
        .arg(front.exists ? front.title : QStringLiteral("none"));
}

#ifdef PELTRA_CEFVIEW_PROGRAM
// The gift panel's page as the browser-view program draws it (as the client
// starts that program when run as root), served here: a page titled 礼物面板
// in one colour (#3060c0) with a count field.
void serveGiftPanelPage(peltra::test::TinyHttpServer& http)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-zygote");
    RCefProcessManager::setProgramName(QStringLiteral(PELTRA_CEFVIEW_PROGRAM));
    http.route(QStringLiteral("/giftpanel.html"), 200,
        QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>礼物面板</title></head>"
                          "<body style=\"margin:0;background:#3060c0\"><input id=\"count\" value=\"1\"></body>"
                          "</html>"),
        QByteArrayLiteral("text/html; charset=utf-8"));
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("giftpanel_url"), http.url(QStringLiteral("/giftpanel.html")).toString());
    RCefGiftPanel::installGiftServiceHooks();
}

// Whether the host works in the gift panel's page: the window with the keys
// is the browser-view program's page.
bool hostInTheGiftPage()
{
    const peltra::os::ForegroundWindow front = peltra::os::foregroundWindow();
    return front.exists && front.pid != QCoreApplication::applicationPid() && front.title == QStringLiteral("礼物面板");
}

// The room's gift list as the browser-view program draws it, its page served
// here: one that draws its whole window in one colour (#ff00ff).
void serveGiftListPage(peltra::test::TinyHttpServer& http)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-zygote");
    RCefProcessManager::setProgramName(QStringLiteral(PELTRA_CEFVIEW_PROGRAM));
    RStartupHooks::install();
    http.route(QStringLiteral("/giftlist.html"), 200,
        QByteArrayLiteral("<!DOCTYPE html><html><body style='margin:0;background:#ff00ff'></body></html>"),
        QByteArrayLiteral("text/html; charset=utf-8"));
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("CefPage_RoomShowGiftList"), http.url(QStringLiteral("/giftlist.html")).toString());
}

// The page of the room's gift list draws (and takes clicks on) a card of that
// height at its top.
void drawPageCard(RRoomShowGiftList& list, int height)
{
    list.setPageShape(QJsonObject { { QStringLiteral("rects"),
        QJsonArray { QJsonObject { { QStringLiteral("x"), 0 }, { QStringLiteral("y"), 0 },
            { QStringLiteral("width"), 388 }, { QStringLiteral("height"), height } } } } });
}

// The room's gift list of the live window with no page view (the window the
// page is drawn over, a tool tip that lets every input through), at that
// place, its page drawing a card of that height. Shown at once as the live
// window shows it on a gift, or left for the caller to show.
std::unique_ptr<RRoomShowGiftList> pagelessGiftList(QWidget* live, const QPoint& at, int cardHeight, bool shown)
{
    RRoomShowGiftList::setPageViewHook({});
    auto list = std::make_unique<RRoomShowGiftList>(nullptr);
    list->setOwner(live);
    if (shown) {
        list->showPanel();
    }
    list->move(at);
    drawPageCard(*list, cardHeight);
    return list;
}

// The list shown as the live window shows it on a gift, over its middle, once
// its page program's window is up over the live window. Look at
// QTest::currentTestFailed() after it.
void showGiftListOver(RRoomShowGiftList& list, QWidget* live)
{
    list.loadPage();
    list.setOwner(live);
    list.showPanel();
    list.move(560, 120);
    auto* page = qobject_cast<RCefWidgetAbstract*>(list.pageView());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isRemoteViewCreated(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(levelOfProgram(QStringLiteral("libRRCefView")) > stackLevel(live), 60000);
}
#endif

// The shown windows of another program of that class (bottom first is not
// promised).
QList<quint64> windowsOfProgram(const QString& windowClass)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), windowClass });
    search.waitForFinished();
    QList<quint64> ids;
    for (const QByteArray& id : search.readAllStandardOutput().split('\n')) {
        if (!id.trimmed().isEmpty()) {
            ids << id.trimmed().toULongLong();
        }
    }
    return ids;
}

// Waits until the windows are in order on two looks in a row, the client
// having handled the desktop's events between them; false when they were not
// by the time given. One look alone may fall in the moment between a restack
// of the window manager's and the client's answer to it (after a click the
// window manager may raise the window an effect floats over twice, tens of
// milliseconds apart, and the client puts the effect back over it each
// time), or between the parts of the look, which asks the server about one
// window after the other.
template <typename InOrder> bool seenInOrder(InOrder inOrder, int ms = 5000)
{
    int looks = 0;
    return QTest::qWaitFor(
        [&] {
            looks = inOrder() ? looks + 1 : 0;
            return looks >= 2;
        },
        peltra::test::scaledMs(ms));
}

// The window's place in the window manager's own stacking of the windows it
// keeps (_NET_CLIENT_LIST_STACKING, bottom 0), -1 when it is not there.
int managedLevel(QWidget* window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    xprop.waitForFinished();
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    QRegularExpressionMatchIterator ids
        = hex.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput()).section(QLatin1Char('#'), 1));
    for (int level = 0; ids.hasNext(); ++level) {
        if (ids.next().captured(0).toULongLong(nullptr, 16) == window->winId()) {
            return level;
        }
    }
    return -1;
}

// The window's states as the desktop's task bars read them.
QString windowStates(quint64 window)
{
    QProcess xprop;
    xprop.start(
        QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE") });
    xprop.waitForFinished();
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

// The window's state as the window manager notes it for the session
// (WM_STATE: Normal once it has mapped it, Withdrawn or none once it is gone).
QString managedState(quint64 window)
{
    QProcess xprop;
    xprop.start(
        QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_STATE") });
    xprop.waitForFinished();
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

// Another program's window that the host turns to, over part of the screen:
// started at that place (as a program of the desktop's, not the client's
// child) once the window manager shows it, then clicked (at a point inside
// it) as the host clicks it. One that takes the keys (xmessage) is made the
// active window first and has them after the click; one that takes none
// (xclock) is raised and clicked: the desktop's active window stays the
// client's. Stopped when it goes.
class OtherProgram
{
    // Counts the presses of a mouse button that reach the client.
    struct PressesSeen : QObject
    {
        PressesSeen() { qApp->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
                && static_cast<QWidget*>(watched)->isWindow()) {
                ++count;
            }
            return false;
        }
        int count = 0;
    };

public:
    ~OtherProgram()
    {
        if (m_pid > 0) {
            QProcess::execute(QStringLiteral("kill"), { QString::number(m_pid) });
            // Gone or not, the next row starts with its own program.
            (void)QTest::qWaitFor([this] { return level() < 0; }, 10000);
        }
    }
    int level() const { return levelOfProgram(m_class); }
    // (Fails the test when the program does not come up.)
    void hostTurnsTo(const QString& program, const QRect& place, const QPoint& click, QWidget* over)
    {
        const bool takesKeys = program == QLatin1String("xmessage");
        m_class = takesKeys ? QStringLiteral("Xmessage") : QStringLiteral("XClock");
        QStringList arguments { QStringLiteral("-geometry"), describe(place) };
        if (takesKeys) {
            arguments << QStringLiteral("another program");
        }
        QVERIFY2(QProcess::startDetached(program, arguments, QString(), &m_pid),
            qPrintable(program + QStringLiteral(" (x11-apps, x11-utils) did not start")));
        QTRY_VERIFY_WITH_TIMEOUT(level() >= 0, kProgramComesUpMs);
        if (takesKeys) {
            QProcess::execute(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--class"), m_class, QStringLiteral("windowactivate") });
            QTRY_VERIFY(level() > stackLevel(over));
            hostClicksAt(click);
            QTRY_VERIFY(!QApplication::activeWindow());
        } else {
            // (A window manager may map one that takes no keys beneath the
            // window that has them: it is raised as a pager raises it. On a
            // loaded desktop the window may not be in its place yet: a click
            // that reached the client is taken again.)
            PressesSeen presses;
            for (int tries = 0; tries < 3; ++tries) {
                QProcess::execute(QStringLiteral("xdotool"),
                    { QStringLiteral("search"), QStringLiteral("--class"), m_class, QStringLiteral("windowraise") });
                QTRY_VERIFY_WITH_TIMEOUT(level() > stackLevel(over), 10000);
                presses.count = 0;
                hostClicksAt(click);
                if (!QTest::qWaitFor([&presses] { return presses.count > 0; }, 1500)) {
                    break;
                }
            }
            QVERIFY2(presses.count == 0, "the click did not reach the other program");
            QTRY_VERIFY(level() > stackLevel(over));
        }
    }

private:
    qint64 m_pid = 0;
    QString m_class;
};

enum class Effect {
    // An animation window that lets every input through (the window manager
    // leaves it alone).
    PassThrough,
    // A banner tool window that floats above everything and takes no focus.
    FloatingTool,
    // The official broadcast strip as the live window makes it: a frameless
    // dialog of no owner that no click reaches, cut to its message.
    OfficialStrip,
};

std::unique_ptr<QWidget> makeEffect(Effect kind, QWidget* owner, const QRect& place)
{
    std::unique_ptr<QWidget> effect;
    if (kind == Effect::PassThrough) {
        effect.reset(new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint));
        effect->setAttribute(Qt::WA_TranslucentBackground);
        peltra::passInputThrough(effect.get());
    } else if (kind == Effect::OfficialStrip) {
        auto* strip = new RStateRadioMessage();
        strip->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        strip->setWindowTitle(QStringLiteral("官方广播"));
        peltra::cutToContent(strip);
        strip->setSize(place.width(), place.height());
        strip->move(place.topLeft());
        strip->setMessage(QStringLiteral("<font size=4 color=#fff>官方广播：今晚八点开启新活动</font>"), 50);
        effect.reset(strip);
        return effect;
    } else {
        effect.reset(new QWidget(
            owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus));
        effect->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    effect->setStyleSheet(QStringLiteral("background: rgba(255, 0, 128, 160);"));
    effect->setGeometry(place);
    return effect;
}

// Sends its window below the others when it is first exposed, as a window
// manager that keeps new windows from taking the focus places them.
class MappedBeneath : public QObject
{
public:
    bool lowered = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !lowered) {
            lowered = true;
            static_cast<QWindow*>(watched)->lower();
        }
        return false;
    }
};

// Raises its window as it is shown, after the client has put it where it is
// to be mapped and before the platform maps it: as when the platform makes a
// window's native window again at its show, which the server puts on top.
// Raises a layer as it is shown, after the keeper has sent it to the bottom
// and before the platform maps it; and notes what happened to the layer from
// then on (its events, and each move of its window in the stacking, with its
// level then), for the message of a row that fails.
class RaisedBeforeMap : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit RaisedBeforeMap(QWidget* layer)
        : m_layer(layer)
    {
        m_clock.start();
    }
    void watch(bool raise)
    {
        m_raise = raise;
        m_layer->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~RaisedBeforeMap() override { qApp->removeNativeEventFilter(this); }
    qint64 elapsed() const { return m_clock.elapsed(); }
    QString story() const { return m_story.join(QStringLiteral(", ")); }

    bool nativeEventFilter(const QByteArray& type, void* message, long*) override
    {
        // A ConfigureNotify of the layer's window (as the X protocol lays it
        // out): where it went in the stacking.
        struct ConfigureNotify
        {
            quint8 responseType;
            quint8 pad;
            quint16 sequence;
            quint32 event;
            quint32 window;
            quint32 aboveSibling;
        };
        const auto* event = static_cast<const ConfigureNotify*>(message);
        if (type == "xcb_generic_event_t" && (event->responseType & 0x7f) == 22 && m_layer->windowHandle()
            && event->window == m_layer->windowHandle()->winId()) {
            note(QStringLiteral("configured above 0x%1").arg(event->aboveSibling, 0, 16));
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // (The native window exists once the widget is shown.)
        if (watched == m_layer && event->type() == QEvent::Show && m_layer->windowHandle() && !m_windowWatched) {
            m_windowWatched = true;
            m_layer->windowHandle()->installEventFilter(this);
        }
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ShowToParent:
        case QEvent::Expose:
        case QEvent::ZOrderChange:
        case QEvent::Hide:
        case QEvent::WinIdChange:
            note(QStringLiteral("%1 event %2%3")
                     .arg(watched->isWindowType() ? QStringLiteral("window") : QStringLiteral("widget"))
                     .arg(int(event->type()))
                     .arg(event->spontaneous() ? QStringLiteral(" (spontaneous)") : QString()));
            break;
        default:
            break;
        }
        if (m_raise && event->type() == QEvent::Show && watched == m_layer && m_layer->windowHandle()) {
            m_layer->windowHandle()->raise();
            note(QStringLiteral("raised"));
        }
        return false;
    }

private:
    void note(const QString& what)
    {
        const quint64 own = m_layer->windowHandle() ? m_layer->windowHandle()->winId() : 0;
        const int level = own ? peltra::os::stackingOrder().indexOf(peltra::os::topLevelWindowOf(own)) : -1;
        m_story << QStringLiteral("%1 ms %2 (at %3)").arg(m_clock.elapsed()).arg(what).arg(level);
    }

    QWidget* m_layer = nullptr;
    bool m_raise = false;
    bool m_windowWatched = false;
    QElapsedTimer m_clock;
    QStringList m_story;
};

// A live window that brings up its chat input, a window of its own kept over
// the input area, whenever it is shown (the input is mapped before it).
class LiveWithInput : public QWidget
{
public:
    LiveWithInput()
    {
        setWindowTitle(QStringLiteral("直播"));
        peltra::markMainWindow(this);
        setGeometry(100, 100, 1000, 700);
        chat = new QWidget(this);
        chat->setGeometry(700, 0, 300, 700);
        input = new QWidget(chat, Qt::Dialog | Qt::FramelessWindowHint);
        input->setWindowTitle(QStringLiteral("聊天输入"));
        input->setStyleSheet(QStringLiteral("background: rgb(40, 160, 80);"));
        input->setGeometry(820, 720, 260, 60);
    }
    QWidget* chat = nullptr;
    QWidget* input = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        input->show();
    }
    void hideEvent(QHideEvent* event) override
    {
        input->hide();
        QWidget::hideEvent(event);
    }
};

} // namespace

class TestDesktopWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs an X desktop (tests/support/on-desktop.sh)");
        }
        QVERIFY(!peltra::os::stackingOrder().isEmpty());
        peltra::installWindowPolicy();
    }
    // Every kind of window the client shows is drawn once on screen, over a
    // translucent live window as the client's: the screen shows the window's
    // own pixels, not what lies beneath it.
    void everyShownWindowIsDrawn_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : { "translucent dialog", "modal box", "translucent tool", "made before placed",
                 "result that arrives", "window owned by the live window", "confirm box over the playing video" }) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
    void everyShownWindowIsDrawn()
    {
        QFETCH(QString, kind);
        auto live = faceWindow(new QWidget, QColor(0, 160, 0), QRect(100, 100, 1000, 700), QStringLiteral("直播"));
        live->setAttribute(Qt::WA_TranslucentBackground);
        peltra::markMainWindow(live.get());
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        // The live window draws its video all the time (through the graphics
        // card, as a window holding web views does, where there is one).
        QOpenGLContext graphics;
        if (kind == QLatin1String("confirm box over the playing video") && graphics.create()) {
            auto* gl = new QOpenGLWidget(live.get());
            gl->setGeometry(200, 100, 600, 400);
            gl->show();
        }
        QTimer video;
        connect(&video, &QTimer::timeout, live.get(), [&live] { live->update(); });
        video.start(40);
        const QRect place(400, 300, 420, 260);
        const QColor colour(200, 40, 40);
        std::unique_ptr<QWidget> window;
        if (kind == QLatin1String("translucent dialog")) {
            window = faceWindow(new QDialog, colour, place, kind);
            new FramelessShell(window.get(), Qt::Dialog, FramelessShell::Translucent);
        } else if (kind == QLatin1String("modal box")) {
            window = faceWindow(new QDialog(live.get()), colour, place, kind);
            new FramelessShell(window.get(), Qt::Dialog, FramelessShell::Translucent);
            window->setWindowModality(Qt::WindowModal);
        } else if (kind == QLatin1String("translucent tool")) {
            window = faceWindow(new QWidget(live.get(), Qt::Tool), colour, place, kind);
            new FramelessShell(window.get(), Qt::Tool | Qt::WindowStaysOnTopHint, FramelessShell::Translucent);
        } else if (kind == QLatin1String("made before placed")) {
            auto* early = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
            early->setAttribute(Qt::WA_TranslucentBackground);
            early->winId();
            window = faceWindow(early, colour, place, kind);
        } else if (kind == QLatin1String("result that arrives")) {
            window = faceWindow(new QWidget(nullptr, Qt::FramelessWindowHint), colour, place, kind);
            window->setAttribute(Qt::WA_TranslucentBackground);
            peltra::arrivesByItself(window.get());
        } else if (kind == QLatin1String("window owned by the live window")) {
            window = faceWindow(new QWidget(live.get(), Qt::Window | Qt::FramelessWindowHint), colour, place, kind);
            window->setAttribute(Qt::WA_TranslucentBackground);
        } else {
            // As a click on a broadcast of another room asks, in the middle
            // of the live window.
            window = std::make_unique<MyMessageBox>(live.get(), QStringLiteral("提示"),
                QStringLiteral("是否退出当前直播间，前往对方直播间？"), QString(), QString(),
                QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
            window->move(live->geometry().center() - QPoint(window->width() / 2, window->height() / 2));
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(window.get()).isEmpty(), qPrintable(undrawnAt(window.get())), 5000);
        // And it stays drawn once the desktop has settled.
        QTest::qWait(500);
        QVERIFY2(undrawnAt(window.get()).isEmpty(), qPrintable(undrawnAt(window.get())));
    }

    // What comes by itself while the host has a dialog open (the payment
    // box, the vote editor, the guard dialog) goes beneath it, and is in
    // front once the dialog closes: a PK result, a vote result, an
    // animation.
    void arrivalsGoBeneathWhatTheHostHasOpen_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("arrival");
        for (const char* dialog : { "payment box", "vote editor", "guard dialog" }) {
            for (const char* arrival : { "PK result", "vote result", "animation" }) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 over the %2").arg(QLatin1String(arrival), QLatin1String(dialog))))
                    << QString::fromLatin1(dialog) << QString::fromLatin1(arrival);
            }
        }
    }
    void arrivalsGoBeneathWhatTheHostHasOpen()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, arrival);
        auto live = faceWindow(new QWidget, QColor(0, 160, 0), QRect(100, 100, 1000, 700), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        // The dialog the host opened, in the middle of the live window, where
        // the results and animations come up.
        const QColor dialogColour(30, 60, 220);
        std::unique_ptr<QWidget> host;
        if (dialog == QLatin1String("payment box")) {
            host = faceWindow(new QDialog, dialogColour, QRect(480, 260, 360, 420), QStringLiteral("支付"));
            new FramelessShell(host.get(), Qt::Dialog, FramelessShell::Translucent);
        } else if (dialog == QLatin1String("vote editor")) {
            host = faceWindow(new QWidget, dialogColour, QRect(430, 200, 460, 520), QStringLiteral("发起投票"));
            new FramelessShell(host.get(), Qt::Window, FramelessShell::Translucent);
        } else {
            host = faceWindow(new QDialog(live.get()), dialogColour, QRect(450, 240, 420, 460), QStringLiteral("守护"));
            new FramelessShell(host.get(), Qt::Dialog, FramelessShell::Translucent);
        }
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        QTRY_VERIFY(stackLevel(host.get()) > stackLevel(live.get()));

        std::unique_ptr<QWidget> came;
        if (arrival == QLatin1String("PK result")) {
            came.reset(new RpkResultWidget(nullptr));
            came->move(440, 250);
        } else if (arrival == QLatin1String("vote result")) {
            came.reset(new rVoteResult(nullptr));
            came->move(470, 150);
        } else {
            came = makeEffect(Effect::FloatingTool, live.get(), QRect(150, 150, 900, 600));
        }
        came->show();
        QVERIFY(QTest::qWaitForWindowExposed(came.get()));
        QTRY_VERIFY(framed(came.get()));
        QTRY_VERIFY2(stackLevel(host.get()) > stackLevel(came.get()),
            qPrintable(QStringLiteral("the dialog at %1, what came at %2")
                           .arg(stackLevel(host.get()))
                           .arg(stackLevel(came.get()))));
        // (However long a loaded window manager takes to carry it out.)
        const bool overLive = QTest::qWaitFor([&] { return stackLevel(came.get()) > stackLevel(live.get()); }, 20000);
        if (!overLive && qEnvironmentVariable("PELTRA_DESKTOP") == QLatin1String("xfwm4")
            && dialog == QLatin1String("guard dialog") && arrival != QLatin1String("animation")) {
            // xfwm4 at times raises the live window with its dialog after
            // the keeper has looked for the last time (about one run in four).
            QSKIP(qPrintable(QStringLiteral("xfwm4 left the live window over what arrived: ")
                + describeLevels(live.get(), came.get())));
        }
        QVERIFY2(overLive, qPrintable(describeLevels(live.get(), came.get())));
        // And it stays so once things settle.
        QTest::qWait(300);
        QVERIFY2(stackLevel(host.get()) > stackLevel(came.get()), qPrintable(describeLevels(host.get(), came.get())));
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(host.get()).isEmpty(), qPrintable(undrawnAt(host.get())), 5000);

        // The dialog closes: what came is in front.
        host->close();
        QTRY_VERIFY(!host->isVisible());
        QVERIFY(stackLevel(came.get()) > stackLevel(live.get()));
        if (arrival != QLatin1String("animation")) {
            QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(came.get()).isEmpty(), qPrintable(undrawnAt(came.get())), 5000);
        }
    }

    // A result that comes by itself while the host works in the live window
    // (the red-packet result, the vote result) comes up over the live window,
    // drawn: with no dialog open, with a dialog the host put behind the live
    // window (it stays there), and with one over the live window (the result
    // goes beneath that dialog, still over the live window).
    void arrivalComesUpOverTheLiveWindow_data()
    {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("then");
        // (The vote result as the live window shows it is its own.)
        for (const char* arrival : { "red-packet result", "vote result", "vote result of the live window" }) {
            for (const char* dialog :
                { "no dialog", "dialog behind the live window", "home window's dialog behind the live window",
                    "dialog over the live window", "welcome words over the live window" }) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(arrival), QLatin1String(dialog))))
                    << QString::fromLatin1(arrival) << QString::fromLatin1(dialog) << QString();
            }
            // Then the client brings the live window to the front by itself (as
            // the home window's start button does on air), or the desktop
            // raises the result over the dialog once it has mapped it (as a
            // window manager that gave it the focus may).
            const QString toFront = QStringLiteral("live window brought to the front");
            const QString raised = QStringLiteral("result raised over the dialog by the desktop");
            const QList<QPair<QString, QString>> rows = { { QStringLiteral("no dialog"), toFront },
                { QStringLiteral("dialog over the live window"), toFront },
                { QStringLiteral("dialog over the live window"), raised },
                { QStringLiteral("welcome words over the live window"), raised } };
            for (const auto& row : rows) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2, %3").arg(QLatin1String(arrival), row.first, row.second)))
                    << QString::fromLatin1(arrival) << row.first << row.second;
            }
        }
    }
    void arrivalComesUpOverTheLiveWindow()
    {
        QFETCH(QString, arrival);
        QFETCH(QString, dialog);
        QFETCH(QString, then);
        // A frameless window with a task bar button, as the client's.
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        const auto hostClicksLive = [&live] {
            const QPoint at = live->mapToGlobal(QPoint(40, 40));
            hostClicksAt(at);
        };

        // A window the host opened over the middle of the live window: the
        // vote editor, a window of its own, or a dialog of the home window
        // (the host opened it there before going live).
        std::unique_ptr<QWidget> home;
        std::unique_ptr<QWidget> host;
        const bool behind = dialog.contains(QLatin1String("behind"));
        if (dialog == QLatin1String("home window's dialog behind the live window")) {
            home = homeWindow(QRect(1300, 60, 325, 752));
            home->show();
            QVERIFY(QTest::qWaitForWindowExposed(home.get()));
            host = faceWindow(
                new QDialog(home.get()), QColor(30, 60, 220), QRect(430, 200, 460, 520), QStringLiteral("消息提醒"));
            new FramelessShell(host.get(), Qt::Dialog, FramelessShell::Translucent);
        } else if (dialog == QLatin1String("dialog behind the live window")) {
            // A window of its own, which the host minimises by itself (the
            // prank menu): a click on the live window puts it behind.
            host = faceWindow(new QWidget, QColor(30, 60, 220), QRect(430, 200, 460, 520), QStringLiteral("整蛊菜单"));
            new FramelessShell(host.get(), Qt::Window | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
            peltra::minimisedByItself(host.get());
        } else if (dialog == QLatin1String("welcome words over the live window")) {
            // As the room's options open it, centred on the screen.
            host = std::make_unique<RWelcomeWordWidget>();
            peltra::centreOn(host.get(), QGuiApplication::primaryScreen()->availableGeometry());
        } else if (dialog != QLatin1String("no dialog")) {
            host = faceWindow(new QWidget, QColor(30, 60, 220), QRect(430, 200, 460, 520), QStringLiteral("发起投票"));
            new FramelessShell(host.get(), Qt::Window, FramelessShell::Translucent);
        }
        if (host) {
            host->show();
            QVERIFY(QTest::qWaitForWindowExposed(host.get()));
            QTRY_VERIFY(stackLevel(host.get()) > stackLevel(live.get()));
            // Once the client has stacked what it showed, the host works on.
            QTest::qWait(1000);
            if (behind) {
                // The host clicks the live window beside it.
                hostClicksLive();
                const bool putBehind
                    = QTest::qWaitFor([&] { return stackLevel(host.get()) < stackLevel(live.get()); }, 5000);
                if (!putBehind && home && qEnvironmentVariable("PELTRA_DESKTOP") == QLatin1String("xfwm4")) {
                    QSKIP("xfwm4 keeps a tool window's dialogs above the other windows of the program");
                }
                QVERIFY(putBehind);
            }
        }

        std::unique_ptr<QWidget> came;
        if (arrival == QLatin1String("vote result")) {
            came.reset(new rVoteResult(nullptr));
        } else if (arrival == QLatin1String("vote result of the live window")) {
            came.reset(new rVoteResult(live.get()));
        } else {
            came.reset(new rBonusResult(nullptr));
        }
        FramelessShell::centre(came.get());
        came->show();
        const auto levels = [&] {
            return QStringLiteral("what came at %1, the live window at %2, the dialog at %3 of %4")
                .arg(stackLevel(came.get()))
                .arg(stackLevel(live.get()))
                .arg(host ? stackLevel(host.get()) : -1)
                .arg(peltra::os::stackingOrder().size());
        };
        // (Not before the window manager has taken it into a frame of its
        // own: a new window lies on top of all others until then.)
        const auto rightPlace = [&] {
            const quint64 own = came->winId();
            const int at = stackLevel(came.get());
            if (at < 0 || peltra::os::topLevelWindowOf(own) == own || at < stackLevel(live.get())) {
                return false;
            }
            if (dialog.endsWith(QLatin1String("over the live window"))) {
                return stackLevel(host.get()) > at;
            }
            if (behind) {
                return stackLevel(host.get()) < stackLevel(live.get());
            }
            return true;
        };
        // (Waits that look once it is right: the client stacks with several
        // raises, and a look in between may find it wrong for a moment. The
        // look once the desktop has settled is the one that counts.)
        QVERIFY2(QTest::qWaitFor(rightPlace, 10000), qPrintable(levels()));
        if (then == QLatin1String("live window brought to the front")) {
            QTest::qWait(500);
            peltra::bringToFront(live.get());
            QVERIFY2(QTest::qWaitFor(rightPlace, 10000), qPrintable(levels()));
        } else if (!then.isEmpty()) {
            // Once the client has stacked it (it does once the window is
            // exposed).
            QVERIFY(QTest::qWaitForWindowExposed(came.get()));
            QTest::qWait(100);
            // (Asked as a client and as a pager: a window manager may take
            // only one of them.)
            came->raise();
            peltra::os::restackManaged(came->winId());
            // (The keeper may put it back before a look sees it over the
            // dialog: what counts is where it stays.)
            if (!QTest::qWaitFor([&] { return stackLevel(came.get()) > stackLevel(host.get()); }, 2000)) {
                qInfo() << "not seen over the dialog after the raise:" << levels();
            }
        }
        // And so it stays once the desktop has settled (the client looks at
        // what it stacked again up to 3 s later).
        QTest::qWait(3500);
        QVERIFY2(rightPlace(), qPrintable(levels()));
        if (!dialog.endsWith(QLatin1String("over the live window"))) {
            QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(came.get()).isEmpty(), qPrintable(undrawnAt(came.get())), 5000);
        }
    }

    // What floats over the live window by itself has no button in the
    // desktop's task bar (as the client's tool windows have none): the
    // official broadcast strip, a banner; a window the host opens keeps its
    // own.
    void comingByItselfSkipsTheTaskBar_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("skips");
        QTest::newRow("official broadcast strip") << QStringLiteral("official broadcast strip") << true;
        QTest::newRow("floating banner") << QStringLiteral("floating banner") << true;
        QTest::newRow("window the host opened") << QStringLiteral("window the host opened") << false;
    }
    void comingByItselfSkipsTheTaskBar()
    {
        QFETCH(QString, kind);
        QFETCH(bool, skips);
        auto live = faceWindow(new QWidget, QColor(0, 160, 0), QRect(100, 100, 1000, 700), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        std::unique_ptr<QWidget> window;
        if (kind == QLatin1String("official broadcast strip")) {
            // As the live window makes it.
            auto* strip = new RStateRadioMessage;
            strip->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
            strip->setWindowTitle(QStringLiteral("官方广播"));
            peltra::cutToContent(strip);
            window.reset(strip);
            strip->setSize(600, 32);
            strip->move(300, 160);
            strip->show();
            strip->setMessage(QStringLiteral("<font size=4 color=#fff>官方广播：今晚八点开启新活动</font>"), 1);
        } else if (kind == QLatin1String("floating banner")) {
            window = makeEffect(Effect::FloatingTool, nullptr, QRect(150, 150, 900, 200));
        } else {
            window
                = faceWindow(new QWidget, QColor(30, 60, 220), QRect(430, 200, 460, 520), QStringLiteral("发起投票"));
            new FramelessShell(window.get(), Qt::Window, FramelessShell::Translucent);
        }
        if (!window->isVisible()) {
            window->move(400, 200);
            window->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(framed(window.get()));
        // Once the window manager has mapped it (it notes the window's states
        // before).
        const auto states = [&window] { return windowStates(window->winId()); };
        QTRY_VERIFY_WITH_TIMEOUT(managedState(window->winId()).contains(QLatin1String("Normal")), 5000);
        QVERIFY2(states().contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")) == skips, qPrintable(states()));
        // Shown again, the same.
        window->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!managedState(window->winId()).contains(QLatin1String("Normal")), 5000);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(managedState(window->winId()).contains(QLatin1String("Normal")), 5000);
        QVERIFY2(states().contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")) == skips, qPrintable(states()));
    }

    // The official broadcast strip, a window the mouse goes through, takes
    // no keys: shown with the live window or raised over it with a message,
    // the keys stay in the live window the host works in (a window manager
    // gives them to a window its program raises, as xfwm4 does).
    void officialStripLeavesTheKeysInTheLiveWindow_data()
    {
        QTest::addColumn<bool>("raised");
        QTest::newRow("shown") << false;
        QTest::newRow("raised with a message") << true;
    }
    void officialStripLeavesTheKeysInTheLiveWindow()
    {
        QFETCH(bool, raised);
        auto live = faceWindow(new QWidget, QColor(0, 160, 0), QRect(100, 100, 1000, 700), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        // As the live window makes it.
        auto strip = std::make_unique<RStateRadioMessage>();
        strip->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        strip->setWindowTitle(QStringLiteral("官方广播"));
        peltra::cutToContent(strip.get());
        strip->setSize(600, 32);
        strip->move(300, 160);
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        // Once the client has placed it (it raises a main window it shows,
        // which would go over a strip raised before).
        QTRY_VERIFY(peltra::windowsSettled());
        const QPoint at = live->mapToGlobal(QPoint(40, 400));
        hostClicksAt(at);
        QTRY_COMPARE(QApplication::activeWindow(), live.get());

        strip->show();
        QTRY_VERIFY(framed(strip.get()) && peltra::windowsSettled());
        if (raised) {
            // (Empty until then, it may lie anywhere.)
            strip->setMessage(QStringLiteral("<font size=4 color=#fff>官方广播：今晚八点开启新活动</font>"), 2);
            strip->raise();
            QTRY_VERIFY2(stackLevel(strip.get()) > stackLevel(live.get()),
                qPrintable(QStringLiteral("the strip at %1, the live window at %2")
                               .arg(stackLevel(strip.get()))
                               .arg(stackLevel(live.get()))));
        }
        const auto keys = [] {
            return QStringLiteral("the keys in %1")
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none of the client's"));
        };
        // However long the window manager takes.
        const bool keysMoved = QTest::qWaitFor([&] { return QApplication::activeWindow() != live.get(); }, 3000);
        QVERIFY2(!keysMoved, qPrintable(keys()));
    }

    // A dialog of the private chat window (opened from the home window) that
    // closes gives the keys back to the chat window, which stays on top: not
    // to the live window beneath it (xfwm4 passes them to the program's
    // lowest window): its file dialog, and its voice prompt, a box of no
    // owner of its own.
    void closedDialogGivesTheKeysBackToTheChatWindow_data()
    {
        QTest::addColumn<bool>("voicePrompt");
        QTest::newRow("file dialog") << false;
        QTest::newRow("voice prompt") << true;
    }
    void closedDialogGivesTheKeysBackToTheChatWindow()
    {
        QFETCH(bool, voicePrompt);
        auto live = faceWindow(new QWidget, QColor(0, 160, 0), QRect(0, 38, 1295, 908), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        auto home = homeWindow(QRect(1575, 20, 325, 752));
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home.get()));
        home->activateWindow();
        QTRY_VERIFY(home->isActiveWindow());
        // (Opened by a click in the home window, and clicked into: a window
        // the client activates without an input of the host's may be refused
        // the keys by a window manager that prevents focus stealing, as
        // xfwm4 did on a loaded machine.)
        auto chat = chatWindow(QRect(604, 175, 712, 700));
        hostOpensOver(chat.get(), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        std::unique_ptr<QWidget> box;
        if (voicePrompt) {
            box = std::make_unique<RVoicePrompt>();
            peltra::centreOn(box.get(), chat->frameGeometry());
        } else {
            auto* dialog = new QDialog(chat.get());
            dialog->setWindowTitle(QStringLiteral("打开"));
            dialog->resize(500, 300);
            dialog->setModal(true);
            box.reset(dialog);
        }
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTRY_COMPARE(QApplication::activeWindow(), box.get());
        box->hide();
        const auto keys = [&] {
            return QStringLiteral("the keys in %1; the chat window at %2, the live window at %3")
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none of the client's"))
                .arg(stackLevel(chat.get()))
                .arg(stackLevel(live.get()));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == chat.get(), qPrintable(keys()), 5000);
        // And so they stay.
        const bool keysMoved = QTest::qWaitFor([&] { return QApplication::activeWindow() != chat.get(); }, 2500);
        QVERIFY2(!keysMoved, qPrintable(keys()));
        QVERIFY2(stackLevel(chat.get()) > stackLevel(live.get()), qPrintable(keys()));
    }

    // The room's gift list: a window that lets every click through, with the
    // browser-view program's window of the page over it, both 388 x 756 and
    // shown only where the page draws (a card at its top left). The page's
    // window lies above the live window, also once the host has gone back to
    // the live window, and beneath a dialog the host has open, whichever came
    // first; beside the card, the screen shows what lies beneath the list.
    // The page's window has no task bar button of its own.
    void giftListLiesBetweenTheLiveWindowAndTheHostsDialogs_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("dialogFirst");
        for (const char* dialog : { "payment box", "guard dialog", "vote editor" }) {
            QTest::newRow(qPrintable(QStringLiteral("list shown, then the %1").arg(QLatin1String(dialog))))
                << QString::fromLatin1(dialog) << false;
            QTest::newRow(qPrintable(QStringLiteral("list shown while the %1 is open").arg(QLatin1String(dialog))))
                << QString::fromLatin1(dialog) << true;
        }
    }
    void giftListLiesBetweenTheLiveWindowAndTheHostsDialogs()
    {
#ifndef PELTRA_CEFVIEW_PROGRAM
        QSKIP("the browser-view program is not built");
#else
        QFETCH(QString, dialog);
        QFETCH(bool, dialogFirst);
        // A page that draws its whole window in one colour.
        const QColor pageColour(255, 0, 255);
        peltra::test::TinyHttpServer http;
        serveGiftListPage(http);

        const QColor liveColour(0, 160, 0);
        auto live = faceWindow(new QWidget, liveColour, QRect(100, 60, 1100, 900), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        // Over the list's card and over the part of the list beside it.
        const QColor dialogColour(30, 60, 220);
        const QRect dialogPlace(600, 250, 420, 460);
        std::unique_ptr<QWidget> host;
        if (dialog == QLatin1String("payment box")) {
            host = faceWindow(new QDialog, dialogColour, dialogPlace, QStringLiteral("支付"));
            new FramelessShell(host.get(), Qt::Dialog, FramelessShell::Translucent);
        } else if (dialog == QLatin1String("guard dialog")) {
            host = faceWindow(new QDialog(live.get()), dialogColour, dialogPlace, QStringLiteral("守护"));
            new FramelessShell(host.get(), Qt::Dialog, FramelessShell::Translucent);
        } else {
            host = faceWindow(new QWidget, dialogColour, dialogPlace, QStringLiteral("发起投票"));
            new FramelessShell(host.get(), Qt::Window, FramelessShell::Translucent);
        }
        const auto openDialog = [&host] {
            host->show();
            return QTest::qWaitForWindowExposed(host.get());
        };
        // With the guard dialog open over it, the host types in the live
        // window: the list coming up leaves the keys there.
        const bool keysInLive = dialogFirst && dialog == QLatin1String("guard dialog");
        if (dialogFirst) {
            QVERIFY(openDialog());
        }
        if (keysInLive) {
            // (xfwm4 hands the dialog the keys as it maps it, on a loaded
            // machine seconds later: that comes before the host turns to the
            // live window, or it would take the keys back from there later.)
            if (qEnvironmentVariable("PELTRA_DESKTOP") == QLatin1String("xfwm4")) {
                (void)QTest::qWaitFor([&host] { return host->isActiveWindow(); }, 30000);
            }
            live->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), live.get());
        }

        RRoomShowGiftList list;
        const QPoint origin(500, 100);
        list.loadPage();
        list.setOwner(live.get());
        list.showPanel();
        list.move(origin);
        auto* page = qobject_cast<RCefWidgetAbstract*>(list.pageView());
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->isRemoteViewCreated(), 60000);
        // The page tells what it draws once it is on screen: all of the
        // window first, then its first card only.
        const auto drawnPart = [&list](const QRect& card) {
            list.setPageShape(QJsonObject { { QStringLiteral("rects"),
                QJsonArray { QJsonObject { { QStringLiteral("x"), card.x() }, { QStringLiteral("y"), card.y() },
                    { QStringLiteral("width"), card.width() }, { QStringLiteral("height"), card.height() } } } } });
        };
        const QPoint onCard = origin + QPoint(20, 20);
        QTRY_VERIFY_WITH_TIMEOUT(!windowsOfProgram(QStringLiteral("libRRCefView")).isEmpty(), 60000);
        drawnPart(QRect(0, 0, 388, 756));
        // (Told on failure: what the page's own window holds there, and where
        // the X server has it.)
        const auto onCardTold = [&] {
            const quint64 window = windowsOfProgram(QStringLiteral("libRRCefView")).value(0);
            const QRect rect = peltra::test::xRectOfWindow(window);
            const QColor own = QGuiApplication::primaryScreen()
                                   ->grabWindow(WId(window), onCard.x() - rect.x(), onCard.y() - rect.y(), 1, 1)
                                   .toImage()
                                   .pixelColor(0, 0);
            return QStringLiteral("the screen shows %1 on the card; the page's window %2 at %3,%4 %5x%6 holds %7")
                .arg(screenPixel(onCard).name(), QString::number(window, 16))
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height())
                .arg(own.name());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(near(screenPixel(onCard), pageColour), qPrintable(onCardTold()), 60000);
        drawnPart(QRect(0, 0, 188, 272));
        // The page's window covers its card and no more: a compositing
        // manager may come to draw the rest of a shaped window, black, over
        // the room.
        const quint64 pageWindow = windowsOfProgram(QStringLiteral("libRRCefView")).value(0);
        QTRY_COMPARE_WITH_TIMEOUT(peltra::test::xRectOfWindow(pageWindow), QRect(origin, QSize(188, 272)), 10000);
        if (!dialogFirst) {
            QVERIFY(openDialog());
        }

        // What the screen shows where (the list spans 500..887 x 100..855,
        // its card 500..687 x 100..371, the dialog 600..1019 x 250..709).
        struct Probe
        {
            const char* where;
            QPoint at;
            QColor expected;
        };
        const Probe probes[] = {
            { "on the card, beside the dialog", onCard, pageColour },
            { "on the card, under the dialog", QPoint(650, 320), dialogColour },
            { "beside the card, over the live window", QPoint(800, 800), liveColour },
            { "beside the card, under the dialog", QPoint(800, 600), dialogColour },
            { "beside the card, over the dialog's corner", QPoint(610, 400), dialogColour },
        };
        const auto wrong = [&probes] {
            QStringList found;
            for (const Probe& probe : probes) {
                const QColor shown = screenPixel(probe.at);
                if (!near(shown, probe.expected)) {
                    found << QStringLiteral("%1: %2 for %3")
                                 .arg(QLatin1String(probe.where), shown.name(), probe.expected.name());
                }
            }
            return found.join(QStringLiteral("; "));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(wrong().isEmpty(), qPrintable(wrong()), 10000);
        // And so it stays once the desktop has settled (the client looks at
        // what it stacked again up to 3 s later).
        QTest::qWait(3500);
        QVERIFY2(wrong().isEmpty(), qPrintable(wrong()));
        if (keysInLive) {
            QVERIFY2(QApplication::activeWindow() == live.get(),
                qPrintable(QStringLiteral("the keys went to %1")
                               .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                                 : QStringLiteral("none of the client's"))));
        }
        // A gift later, with nothing else moving on the desktop, the card
        // narrows: where it was, the live window shows again.
        drawnPart(QRect(0, 0, 150, 272));
        const QPoint leftByTheCard = origin + QPoint(170, 50);
        QTRY_VERIFY2_WITH_TIMEOUT(near(screenPixel(leftByTheCard), liveColour),
            qPrintable(QStringLiteral("the screen shows %1 where the card was").arg(screenPixel(leftByTheCard).name())),
            10000);
        QVERIFY(near(screenPixel(onCard), pageColour));
        for (quint64 window : windowsOfProgram(QStringLiteral("libRRCefView"))) {
            QVERIFY2(windowStates(window).contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")),
                qPrintable(windowStates(window)));
        }

        // The host goes back to the live window: the card still lies over it.
        host->hide();
        QTRY_VERIFY(!host->isVisible());
        live->activateWindow();
        live->raise();
        QTRY_COMPARE(QApplication::activeWindow(), live.get());
        const QPoint wasUnderTheDialog(630, 320);
        QTRY_VERIFY2_WITH_TIMEOUT(near(screenPixel(wasUnderTheDialog), pageColour),
            qPrintable(QStringLiteral("the screen shows %1 on the card").arg(screenPixel(wasUnderTheDialog).name())),
            10000);
        QVERIFY(near(screenPixel(QPoint(800, 600)), liveColour));
        list.hide();
#endif
    }

    // Two translucent windows of the client, one wholly over the other (the
    // welcome words over the live window): the upper one shows on the screen.
    // (The X server showed the one beneath through it while both had the
    // toolkit's one colormap of their visual.)
    void translucentWindowOverTranslucentWindowShows_data()
    {
        QTest::addColumn<bool>("owned");
        QTest::newRow("dialog of the live window") << true;
        QTest::newRow("window of no owner") << false;
    }
    void translucentWindowOverTranslucentWindowShows()
    {
        QFETCH(bool, owned);
        const QColor liveColour(0, 160, 0);
        auto live = faceWindow(new QWidget, liveColour, QRect(100, 60, 1100, 900), QStringLiteral("直播"));
        new FramelessShell(live.get(), Qt::Window, FramelessShell::Translucent);
        peltra::markMainWindow(live.get());
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        const QColor dialogColour(30, 60, 220);
        auto dialog = faceWindow(owned ? new QWidget(live.get()) : new QWidget, dialogColour, QRect(450, 400, 370, 320),
            QStringLiteral("设置欢迎词"));
        new FramelessShell(dialog.get(), owned ? Qt::Dialog : Qt::Window, FramelessShell::Translucent);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QPoint middle(635, 560);
        QTRY_VERIFY2_WITH_TIMEOUT(near(pixelOnScreen(middle), dialogColour),
            qPrintable(QStringLiteral("the screen shows %1 in the middle of the dialog; the dialog at %2, the live "
                                      "window at %3")
                           .arg(pixelOnScreen(middle).name())
                           .arg(stackLevel(dialog.get()))
                           .arg(stackLevel(live.get()))),
            10000);
        // And so it stays while the live window draws anew beneath it (its
        // video does, many times a second).
        for (int i = 0; i < 30; ++i) {
            live->update();
            QTest::qWait(100);
        }
        QVERIFY2(near(pixelOnScreen(middle), dialogColour), qPrintable(pixelOnScreen(middle).name()));
    }

    // A box that waits for the host is above the client's windows only:
    // another program's window opened after it comes over it.
    void boxIsNotAboveOtherPrograms()
    {
        QWidget live;
        live.setWindowTitle(QStringLiteral("直播"));
        peltra::markMainWindow(&live);
        live.setGeometry(100, 100, 1000, 700);
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        MyMessageBox box(&live, QStringLiteral("提示"), QStringLiteral("是否退出当前直播间，前往对方直播间？"),
            QString(), QString(), QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
        box.move(450, 350);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTRY_VERIFY(stackLevel(&box) > stackLevel(&live));
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(&box).isEmpty(), qPrintable(undrawnAt(&box)), 5000);

        QProcess other;
        other.start(QStringLiteral("xclock"), { QStringLiteral("-geometry"), QStringLiteral("300x300+420+320") });
        QVERIFY2(other.waitForStarted(), "xclock (x11-apps) did not start");
        QTRY_VERIFY_WITH_TIMEOUT(levelOfProgram(QStringLiteral("XClock")) >= 0, kProgramComesUpMs);
        // The host turns to it.
        const QString notTurned = hostActivatesProgramOver(QStringLiteral("XClock"), &box);
        QVERIFY2(notTurned.isEmpty(), qPrintable(notTurned));
        other.kill();
        other.waitForFinished();
    }

    // A box shown while an animation plays, or an animation that starts while
    // a box waits: the box is above it in the X server's stacking.
    void boxStaysAboveEffects_data()
    {
        QTest::addColumn<int>("effectKind");
        QTest::addColumn<bool>("effectFirst");
        // The box is the live window's (modal to it, at its top, where the
        // strip runs), and the effect raises itself once more while the box
        // waits (as the strip does with a new message).
        QTest::addColumn<bool>("atTheTop");
        QTest::newRow("pass-through animation, then box") << int(Effect::PassThrough) << true << false;
        QTest::newRow("box, then pass-through animation") << int(Effect::PassThrough) << false << false;
        QTest::newRow("floating banner, then box") << int(Effect::FloatingTool) << true << false;
        QTest::newRow("box, then floating banner") << int(Effect::FloatingTool) << false << false;
        QTest::newRow("official broadcast strip, then the live window's box, then it again")
            << int(Effect::OfficialStrip) << true << true;
        QTest::newRow("the live window's box, then official broadcast strip, then it again")
            << int(Effect::OfficialStrip) << false << true;
    }
    void boxStaysAboveEffects()
    {
        QFETCH(int, effectKind);
        QFETCH(bool, effectFirst);
        QFETCH(bool, atTheTop);
        QWidget live;
        live.setWindowTitle(QStringLiteral("直播"));
        peltra::markMainWindow(&live);
        live.setGeometry(100, 100, 1000, 700);
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));

        auto box = std::make_unique<MyMessageBox>(atTheTop ? &live : nullptr, QStringLiteral("提示"),
            QStringLiteral("请先退出直播间"), QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        // Over the middle of the live window, where the animations play, or
        // over its top, where the strip runs.
        box->move(450, atTheTop ? 110 : 350);
        const QRect effectPlace = atTheTop ? QRect(300, 160, 600, 32) : QRect(150, 150, 900, 600);
        std::unique_ptr<QWidget> effect = makeEffect(Effect(effectKind), &live, effectPlace);

        QWidget* first = effectFirst ? effect.get() : static_cast<QWidget*>(box.get());
        QWidget* second = effectFirst ? static_cast<QWidget*>(box.get()) : effect.get();
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QTRY_VERIFY(stackLevel(first) >= 0);
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second));
        QTRY_VERIFY(stackLevel(second) >= 0);
        QTRY_VERIFY2(
            stackLevel(box.get()) > stackLevel(effect.get()), qPrintable(describeLevels(box.get(), effect.get())));
        // The effect still floats over the live window (once the window
        // manager has raised what it raises with the box).
        QTRY_VERIFY2(stackLevel(effect.get()) > stackLevel(&live), qPrintable(describeLevels(&live, effect.get())));
        // And it stays so once things settle.
        QTest::qWait(300);
        QVERIFY2(stackLevel(box.get()) > stackLevel(effect.get()), qPrintable(describeLevels(box.get(), effect.get())));
        if (atTheTop) {
            // Its window raises it as the next message comes (the desktop
            // puts it on top of all): the box goes back above it.
            effect->raise();
            // (The keeper may put it back before a look sees it over the
            // box: what counts is where it stays.)
            (void)QTest::qWaitFor([&] { return stackLevel(effect.get()) > stackLevel(box.get()); }, 2000);
            QTRY_VERIFY2(
                stackLevel(box.get()) > stackLevel(effect.get()), qPrintable(describeLevels(box.get(), effect.get())));
            const bool over = QTest::qWaitFor([&] { return stackLevel(effect.get()) > stackLevel(box.get()); }, 3000);
            QVERIFY2(!over, qPrintable(describeLevels(box.get(), effect.get())));
            QTRY_VERIFY2(stackLevel(effect.get()) > stackLevel(&live), qPrintable(describeLevels(&live, effect.get())));
        }
        // The box has the keyboard.
        QTRY_COMPARE(QApplication::activeWindow(), box.get());
    }

    // While the official strip runs at the top of the live window (the window
    // manager stacks it, over the live window's own windows), the animation
    // layer over the room stays right over the live window: never over the
    // strip, where it would lie over the box in the middle of the room too.
    void animationStaysBeneathTheBoxWhileTheStripRuns_data()
    {
        QTest::addColumn<bool>("giftList");
        QTest::addColumn<bool>("boxFirst");
        QTest::newRow("strip, animation, then the box") << false << false;
        QTest::newRow("the box, then strip and animation") << false << true;
        QTest::newRow("strip, the room's gift list, then the box") << true << false;
        QTest::newRow("the box, then strip and the room's gift list") << true << true;
    }
    void animationStaysBeneathTheBoxWhileTheStripRuns()
    {
        QFETCH(bool, giftList);
        QFETCH(bool, boxFirst);
        auto liveWindowShown = liveWindow();
        QWidget& live = *liveWindowShown;
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        hostClicksAt(live.mapToGlobal(QPoint(40, 40)));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &live, 15000);

        auto box = std::make_unique<MyMessageBox>(&live, QStringLiteral("提示"), QStringLiteral("请先退出直播间"),
            QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        box->move(450, 350);
        std::unique_ptr<QWidget> strip = makeEffect(Effect::OfficialStrip, &live, QRect(300, 110, 600, 32));
        std::unique_ptr<QWidget> layer;
        if (giftList) {
            // As the live window shows it on a gift, over the box's place.
            layer = pagelessGiftList(&live, QPoint(560, 160), 400, false);
        } else {
            layer = makeEffect(Effect::PassThrough, &live, QRect(150, 150, 900, 600));
        }
        const auto showNow = [](QWidget* window) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTRY_VERIFY(stackLevel(window) >= 0);
        };
        if (boxFirst) {
            showNow(box.get());
        }
        showNow(strip.get());
        if (giftList) {
            static_cast<RRoomShowGiftList*>(layer.get())->showPanel();
            QVERIFY(QTest::qWaitForWindowExposed(layer.get()));
        } else {
            showNow(layer.get());
        }
        if (!boxFirst) {
            showNow(box.get());
        }
        const auto levels = [&] {
            return QStringLiteral("the live window at %1, the strip at %2, the animation at %3, the box at %4")
                .arg(stackLevel(&live))
                .arg(stackLevel(strip.get()))
                .arg(stackLevel(layer.get()))
                .arg(stackLevel(box.get()));
        };
        const auto rightPlace = [&] {
            const int at = stackLevel(layer.get());
            return at > stackLevel(&live) && stackLevel(box.get()) > at;
        };
        QVERIFY2(seenInOrder(rightPlace), qPrintable(levels()));
        // The window manager raises the strip over all (as it may as the
        // strip's next message comes).
        QProcess::execute(QStringLiteral("xdotool"),
            { QStringLiteral("windowraise"), QString::number(strip->windowHandle()->winId()) });
        QTest::qWait(500);
        QVERIFY2(seenInOrder(rightPlace), qPrintable(levels()));
        QTest::qWait(1500);
        QVERIFY2(seenInOrder(rightPlace), qPrintable(levels()));
    }

    // A popup over the live window is on top and drawn as soon as it is on
    // screen, even when the window manager maps it beneath, and above a
    // result popup that came up before it: what the screen shows at its
    // middle is the popup, not a window behind it.
    void heartbeatPopupIsDrawnOnceShown_data()
    {
        QTest::addColumn<bool>("resultUp");
        QTest::newRow("alone over the live window") << false;
        QTest::newRow("over a result popup already up") << true;
    }
    void heartbeatPopupIsDrawnOnceShown()
    {
        QFETCH(bool, resultUp);
        const QString flash = qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/ui/flash/heartBeat");
        if (QDir(flash).exists() && !QDir(QStringLiteral("ui/flash/heartBeat")).exists()) {
            QVERIFY(peltra::test::copyTree(flash, QStringLiteral("ui/flash/heartBeat")));
        }
        const QColor behind(0, 255, 0);
        QWidget live;
        live.setWindowTitle(QStringLiteral("直播"));
        live.setAutoFillBackground(true);
        QPalette palette = live.palette();
        palette.setColor(QPalette::Window, behind);
        live.setPalette(palette);
        peltra::markMainWindow(&live);
        live.setGeometry(100, 100, 1000, 700);
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        // A result popup (as the vote's) that the heartbeat comes up over,
        // wholly inside it, and an animation layer over the room under both.
        const QColor resultColour(0, 0, 255);
        std::unique_ptr<QWidget> layer;
        std::unique_ptr<QWidget> result;
        if (resultUp) {
            layer = makeEffect(Effect::PassThrough, &live, QRect(110, 110, 980, 680));
            layer->setStyleSheet(QString());
            layer->show();
            QVERIFY(QTest::qWaitForWindowExposed(layer.get()));
            result.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
            result->setWindowTitle(QStringLiteral("投票记录"));
            auto* face = new QWidget(result.get());
            face->setAttribute(Qt::WA_StyledBackground);
            face->setStyleSheet(QStringLiteral("background: %1;").arg(resultColour.name()));
            face->setGeometry(0, 0, 377, 600);
            peltra::cutToContent(result.get());
            peltra::arrivesByItself(result.get());
            result->setGeometry(380, 150, 377, 600);
            result->show();
            QVERIFY(QTest::qWaitForWindowExposed(result.get()));
            QTRY_VERIFY(stackLevel(result.get()) > stackLevel(layer.get()));
        }
        HeartBeatSignals popup;
        popup.move(400, 300);
        HeartbeatSignalInfo info;
        info.uniqueId = QStringLiteral("hb-1");
        info.clickNum = 1;
        info.finishTaskClickTimes = 5;
        info.remainSecond = 40;
        info.userNickName = QStringLiteral("路过的鲸鱼");
        info.anchorNickName = QStringLiteral("夏天的风");
        popup.setHeartBeatTime(40);
        popup.setHeartBeatSignalInfo(info);
        // A window manager that keeps a window which comes by itself from
        // taking the focus maps it beneath the window the host works in: so
        // does this one, as soon as it is on screen. The popup still ends up
        // over the live window (and the result popup).
        MappedBeneath beneath;
        popup.windowHandle()->installEventFilter(&beneath);
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QTRY_VERIFY(beneath.lowered);
        const QRect place = popup.frameGeometry();
        const auto shownAt = [](const QPoint& point) {
            return QGuiApplication::primaryScreen()
                ->grabWindow(0, point.x(), point.y(), 1, 1)
                .toImage()
                .pixelColor(0, 0);
        };
        // Inside its frame, away from the heart and the heads.
        const QPoint probe = place.topLeft() + QPoint(160, 135);
        QWidget* under = resultUp ? result.get() : &live;
        QTRY_VERIFY2_WITH_TIMEOUT(stackLevel(&popup) > stackLevel(under),
            qPrintable(QStringLiteral("the popup at %1, the window under it at %2")
                           .arg(stackLevel(&popup))
                           .arg(stackLevel(under))),
            3000);
        QTRY_VERIFY2_WITH_TIMEOUT(shownAt(probe) != behind && shownAt(probe) != resultColour,
            qPrintable(QStringLiteral("the screen shows %1 there").arg(shownAt(probe).name())), 3000);
        popup.close();
    }

    // The live window shown again for a second live brings its chat input up
    // with it: the input stays above the live window each time, where the
    // host types.
    void ownedWindowStaysAboveItsOwner()
    {
        LiveWithInput live;
        for (int round = 1; round <= 3; ++round) {
            live.show();
            QVERIFY(QTest::qWaitForWindowExposed(&live));
            QVERIFY(QTest::qWaitForWindowExposed(live.input));
            QTRY_VERIFY(framed(&live) && framed(live.input));
            // Once the client has stacked what it showed.
            QTest::qWait(1500);
            QVERIFY2(stackLevel(live.input) > stackLevel(&live),
                qPrintable(QStringLiteral("round %1: the input at %2, the live window at %3")
                               .arg(round)
                               .arg(stackLevel(live.input))
                               .arg(stackLevel(&live))));
            live.hide();
            QTRY_VERIFY(!live.input->isVisible());
            QTest::qWait(200);
        }
    }

    // The live window's effects (the official broadcast strip, stacked by the
    // window manager, and an animation layer) while its chat input, a window
    // of its own, lies over it: the window manager keeps them off the places
    // the client asks for, and the client asks once, not at every restack
    // (openbox answered each ask with a restack, some thirty a second for as
    // long as the strip was shown).
    void effectsAreStackedOnceWhereTheWindowManagerKeepsThem()
    {
        LiveWithInput live;
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        QVERIFY(QTest::qWaitForWindowExposed(live.input));
        QTRY_VERIFY(stackLevel(live.input) > stackLevel(&live));
        std::unique_ptr<QWidget> strip = makeEffect(Effect::OfficialStrip, &live, QRect(300, 160, 600, 32));
        std::unique_ptr<QWidget> layer = makeEffect(Effect::PassThrough, &live, QRect(110, 110, 980, 680));
        strip->show();
        layer->show();
        QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
        QVERIFY(QTest::qWaitForWindowExposed(layer.get()));
        QTRY_VERIFY(peltra::windowsSettled());
        QTest::qWait(1500);

        class Restacks : public QAbstractNativeEventFilter
        {
        public:
            int count = 0;
            bool nativeEventFilter(const QByteArray& type, void* message, long*) override
            {
                if (type == "xcb_generic_event_t" && peltra::os::isStackingChange(message)) {
                    ++count;
                }
                return false;
            }
        } restacks;
        qApp->installNativeEventFilter(&restacks);
        QTest::qWait(2000);
        qApp->removeNativeEventFilter(&restacks);
        QVERIFY2(restacks.count <= 4, qPrintable(QStringLiteral("%1 restacks in 2 s").arg(restacks.count)));
        const auto levels = [&] {
            return QStringLiteral("the strip at %1, the layer at %2, the live window at %3")
                .arg(stackLevel(strip.get()))
                .arg(stackLevel(layer.get()))
                .arg(stackLevel(&live));
        };
        QVERIFY2(stackLevel(strip.get()) > stackLevel(&live) && stackLevel(layer.get()) > stackLevel(&live),
            qPrintable(levels()));
    }

    // A popup that comes up by itself over the live window's chat input (the
    // star level-up popup) goes beneath the input: the keys stay in the live
    // window the host works in, and the popup, which closes when the focus
    // leaves it, stays up.
    void arrivalLeavesTheKeysWhereTheHostIs()
    {
        LiveWithInput live;
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        QVERIFY(QTest::qWaitForWindowExposed(live.input));
        QTRY_VERIFY(stackLevel(live.input) > stackLevel(&live));
        // Once the client has stacked what it showed, the host clicks into
        // the live window.
        QTest::qWait(1000);
        const QPoint at = live.mapToGlobal(QPoint(40, 40));
        hostClicksAt(at);
        QTRY_COMPARE(QApplication::activeWindow(), &live);

        rStarLevelUpWidget popup(&live);
        popup.move(live.input->x() - 100, live.input->y() - popup.height() + 40);
        QVERIFY(popup.frameGeometry().intersects(live.input->frameGeometry()));
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        const auto levels = [&] {
            return QStringLiteral("the popup at %1, the input at %2, the live window at %3; the keys in %4")
                .arg(stackLevel(&popup))
                .arg(stackLevel(live.input))
                .arg(stackLevel(&live))
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none"));
        };
        const auto rightPlace
            = [&] { return stackLevel(&popup) > stackLevel(&live) && stackLevel(live.input) > stackLevel(&popup); };
        QTRY_VERIFY2_WITH_TIMEOUT(rightPlace(), qPrintable(levels()), 5000);
        // However long the window manager takes (the client looks at what it
        // stacked again up to 3 s later).
        const bool keysMoved = QTest::qWaitFor([&] { return QApplication::activeWindow() != &live; }, 3500);
        QVERIFY2(!keysMoved, qPrintable(levels()));
        QVERIFY2(rightPlace(), qPrintable(levels()));
        QVERIFY(popup.isVisible());
    }

    // A box that waits for the host, of no owner of its own (the private
    // chat's voice prompt), opened from a window the host opened from the
    // home window (the private chat window) comes up above that window and
    // has the keys.
    void boxComesUpAboveTheWindowItWasOpenedFrom()
    {
        auto home = homeWindow(QRect(1300, 150, 325, 752));
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home.get()));
        home->activateWindow();
        QTRY_VERIFY(home->isActiveWindow());

        auto chat = chatWindow(QRect(500, 200, 700, 560));
        // (It opens where the voice message is.)
        hostOpensOver(chat.get(), home.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        RVoicePrompt box;
        peltra::centreOn(&box, chat->frameGeometry());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const auto levels = [&] {
            return QStringLiteral("the box at %1, the chat window at %2, the home window at %3")
                .arg(stackLevel(&box))
                .arg(stackLevel(chat.get()))
                .arg(stackLevel(home.get()));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(stackLevel(&box) > stackLevel(chat.get()), qPrintable(levels()), 5000);
        QTRY_COMPARE(QApplication::activeWindow(), &box);
        // And so it stays once the desktop has settled.
        QTest::qWait(1000);
        QVERIFY2(stackLevel(&box) > stackLevel(chat.get()), qPrintable(levels()));
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(&box).isEmpty(), qPrintable(undrawnAt(&box)), 5000);
    }

    // The live window's gift-broadcast strip, a window of its own, plays one
    // broadcast after another, the first one with no frame of its colours:
    // the toolkit has nothing to warn about.
    void broadcastStripPlaysWithoutWarnings()
    {
        WarningsCaught warnings;
        RMoveAnimation::s_showTimeMs = 600;
        auto live = faceWindow(new QWidget, QColor(0, 160, 0), QRect(100, 100, 1000, 700), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        auto* strip = new RMoveAnimation(live.get());
        strip->setAttribute(Qt::WA_TranslucentBackground);
        strip->setAttribute(Qt::WA_ShowWithoutActivating);
        strip->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        strip->hide();
        strip->move(400, 120);
        MoveBannerInfo plain;
        plain.text = QStringLiteral("美女直播广播：橘子汽水送给夏天的风玫瑰，共297钻");
        plain.value = 297;
        MoveBannerInfo rich = plain;
        rich.text = QStringLiteral("全服广播：路过的鲸鱼送给夏天的风玫瑰，共99900钻");
        rich.value = 99900;
        strip->addBanner(plain);
        strip->addBanner(rich);
        QTRY_COMPARE_WITH_TIMEOUT(strip->queueSize(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(strip->queueSize(), 0, 5000);
        strip->addBanner(plain);
        QTRY_COMPARE_WITH_TIMEOUT(strip->queueSize(), 0, 5000);
        RMoveAnimation::s_showTimeMs = RMoveAnimation::kShowTimeMs;
        QVERIFY2(WarningsCaught::caught().isEmpty(), qPrintable(WarningsCaught::caught().join(QLatin1Char('\n'))));
    }

    // Windows the client puts at the screen's corners end up inside the
    // area the panels leave free (the tray lies along the bottom edge).
    void windowsStayClearOfThePanel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("corner");
        for (int kind = 0; kind < 3; ++kind) {
            const char* name = kind == 0 ? "plain window" : kind == 1 ? "frameless dialog" : "tool window";
            for (const char* corner : { "bottom-right", "bottom-left", "top-right" }) {
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(name), QLatin1String(corner))))
                    << kind << QString::fromLatin1(corner);
            }
        }
    }
    void windowsStayClearOfThePanel()
    {
        QFETCH(int, kind);
        QFETCH(QString, corner);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect all = screen->geometry();
        const QRect free = screen->availableGeometry();
        QVERIFY2(free.height() < all.height(), "the desktop's tray reserves no room along the bottom");

        std::unique_ptr<QWidget> window;
        if (kind == 0) {
            window.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
        } else if (kind == 1) {
            window.reset(new QDialog);
            new FramelessShell(window.get(), Qt::Dialog);
        } else {
            window.reset(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint));
        }
        window->setWindowTitle(QStringLiteral("私聊"));
        window->resize(420, 520);
        const QSize size = window->size();
        QPoint place;
        if (corner == QLatin1String("bottom-right")) {
            place = all.bottomRight() - QPoint(size.width() - 1, size.height() - 1);
        } else if (corner == QLatin1String("bottom-left")) {
            place = QPoint(all.left(), all.bottom() - size.height() + 1);
        } else {
            place = QPoint(all.right() - size.width() + 1, all.top());
        }
        window->move(place);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY2(free.contains(window->frameGeometry()),
            qPrintable(QStringLiteral("%1 outside %2").arg(describe(window->frameGeometry()), describe(free))));
    }

    // The private chat opens, from the live window's user card, beside the
    // live window and the home window that fill most of the screen: in the
    // middle of the area the panel leaves free, not in the corner the window
    // manager finds free against the panel; widened for a second
    // conversation, it stays inside that area.
    void privateChatOpensInTheWorkArea()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect free = screen->availableGeometry();
        QVERIFY2(free.height() < screen->geometry().height(), "the desktop's tray reserves no room along the bottom");
        auto live = faceWindow(new QWidget(nullptr, Qt::FramelessWindowHint), QColor(0, 160, 0),
            QRect(0, 38, 1295, 908), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        auto home = faceWindow(new QWidget(nullptr, Qt::FramelessWindowHint), QColor(60, 40, 160),
            QRect(1575, 20, 325, 752), QStringLiteral("主页"));
        peltra::markMainWindow(home.get());
        home->show();
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(home.get()));
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        live->activateWindow();

        rFriendChatManager* chats = rFriendChatManager::getInstance();
        const auto closeChats = qScopeGuard([chats] { chats->close(); });
        int giftTarget = 1;
        for (const QString& peer : { QStringLiteral("10003"), QStringLiteral("10004") }) {
            // As a user card's chat button opens it.
            chats->openChatWindow(peer, giftTarget, false);
            chats->addChatRow(peer, giftTarget, false);
            chats->activateWindow();
            chats->raise();
            chats->showNormal();
            QVERIFY(QTest::qWaitForWindowExposed(chats));
            // Where the X server has it, once the window manager has put it
            // on screen at its size (the client's note of it may come later;
            // on a loaded machine the window may be exposed before its size
            // has reached the server).
            QRect placed;
            QTRY_VERIFY_WITH_TIMEOUT(
                (placed = peltra::test::xRectOf(chats)).size() == chats->size() && placed.width() > 1, 10000);
            QVERIFY2(free.contains(placed),
                qPrintable(QStringLiteral("%1: %2 outside %3").arg(peer, describe(placed), describe(free))));
            const QPoint offCentre = placed.center() - free.center();
            QVERIFY2(peer != QLatin1String("10003") || offCentre.manhattanLength() <= 4,
                qPrintable(QStringLiteral("%1 in %2").arg(describe(placed), describe(free))));
        }
    }

    // A window the host opened from a main window, of its own (the recharge
    // dialog opened from the live window, the messages window opened from
    // the home window, a tool window), comes up above that main window, and
    // stays above it when the client brings the main window to the front (as
    // the tray's "退出" refused on air does, with its box on top of all),
    // shown again as well.
    void openedWindowStaysAboveItsMainWindow_data()
    {
        QTest::addColumn<bool>("toolMain");
        QTest::newRow("recharge dialog over the live window") << false;
        QTest::newRow("messages window over the home window") << true;
    }
    void openedWindowStaysAboveItsMainWindow()
    {
        QFETCH(bool, toolMain);
        std::unique_ptr<QWidget> main;
        if (toolMain) {
            main = faceWindow(new QWidget, QColor(60, 40, 160), QRect(700, 150, 325, 752), QStringLiteral("主页"));
            new FramelessShell(main.get(), Qt::Tool, FramelessShell::Translucent);
        } else {
            main = faceWindow(new QWidget, QColor(0, 160, 0), QRect(100, 100, 1000, 700), QStringLiteral("直播"));
        }
        peltra::markMainWindow(main.get());
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());

        auto opened = faceWindow(new QWidget, QColor(30, 60, 220), QRect(560, 260, 460, 420),
            toolMain ? QStringLiteral("消息提醒") : QStringLiteral("充值中心"));
        new FramelessShell(opened.get(), Qt::Window | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        const auto above = [&] { return stackLevel(opened.get()) > stackLevel(main.get()); };
        const auto levels = [&] {
            return QStringLiteral("the opened window at %1, the main window at %2")
                .arg(stackLevel(opened.get()))
                .arg(stackLevel(main.get()));
        };
        for (int round = 1; round <= 2; ++round) {
            opened->show();
            opened->raise();
            opened->activateWindow();
            QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
            QTRY_VERIFY2_WITH_TIMEOUT(above(), qPrintable(levels()), 5000);
            // Once the client has stacked what it showed, the host works on.
            QTest::qWait(1500);

            // The client brings the main window to the front and says why.
            main->activateWindow();
            peltra::bringToFront(main.get());
            MyMessageBox box(nullptr, QStringLiteral("提示"), QStringLiteral("请先退出直播间"), QString(), QString(),
                QDialogButtonBox::Ok, QDialogButtonBox::Ok);
            box.show();
            box.move(1300, 300);
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QTRY_VERIFY(stackLevel(&box) > stackLevel(opened.get()));
            // However long a loaded window manager takes to carry it out.
            QTest::qWait(500);
            QVERIFY2(above(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(levels())));
            QVERIFY(stackLevel(&box) > stackLevel(main.get()));
            QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(opened.get()).isEmpty(), qPrintable(undrawnAt(opened.get())), 5000);
            box.close();
            opened->hide();
            main->activateWindow();
            QTRY_VERIFY(main->isActiveWindow());
        }
    }

    // The web gift panel, its page shown by the browser-view program as the
    // client shows it: it stays while the host is in front in its page, opened
    // or clicked into, across many of its checks, without staying above other
    // programs' windows; once the host turns to another program it closes.
    void webGiftPanelStaysWhileTheHostIsInIt_data()
    {
        QTest::addColumn<bool>("clickIntoThePage");
        QTest::newRow("opened") << false;
        QTest::newRow("clicked into its page") << true;
    }
    void webGiftPanelStaysWhileTheHostIsInIt()
    {
#ifndef PELTRA_CEFVIEW_PROGRAM
        QSKIP("the browser-view program is not built");
#else
        QFETCH(bool, clickIntoThePage);
        peltra::test::TinyHttpServer http;
        serveGiftPanelPage(http);
        // Checked often, so that a wrong close shows within the test.
        RCefGiftPanel::s_activeCheckDelayMs = 300;
        RCefGiftPanel::s_activeCheckMs = 100;
        const auto restore = qScopeGuard([] {
            RCefGiftPanel::s_activeCheckDelayMs = 3000;
            RCefGiftPanel::s_activeCheckMs = 1500;
            if (RCefGiftPanel* left = RCefGiftPanel::currentPanel()) {
                delete left;
            }
        });
        // The host opens it from the live window, the active one.
        auto live = faceWindow(new QWidget, QColor(0, 160, 0), QRect(100, 100, 900, 600), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        live->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), live.get());
        rGiftManager::getInstance()->showGiftPanel(1, QString(), QString(), false);
        const QPointer<RCefGiftPanel> panel = RCefGiftPanel::currentPanel();
        QVERIFY(panel);
        QTRY_VERIFY_WITH_TIMEOUT(!panel || panel->isRemoteViewCreated(), 60000);
        QVERIFY(panel);
        if (clickIntoThePage) {
            const QPoint inside = panel->mapToGlobal(QPoint(panel->width() / 2, panel->height() / 2));
            hostClicksAt(inside);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!panel || hostInTheGiftPage(), 30000);
        QVERIFY2(panel, "the panel closed while its page was coming up in front");
        QElapsedTimer untouched;
        untouched.start();
        QTRY_VERIFY_WITH_TIMEOUT(!panel || untouched.elapsed() > 5000, 10000);
        QVERIFY2(panel,
            qPrintable(QStringLiteral("the panel closed itself %1 ms after its page came to the front")
                           .arg(untouched.elapsed())));
        QVERIFY(panel->isVisible());
        // Its page's window is not kept above other programs' windows.
        for (quint64 window : windowsOfProgram(QStringLiteral("libRRCefView"))) {
            QVERIFY2(
                !windowStates(window).contains(QLatin1String("_NET_WM_STATE_ABOVE")), qPrintable(windowStates(window)));
        }

        // A program that takes the keyboard (a clock would not be made active).
        QProcess other;
        other.start(QStringLiteral("xedit"), { QStringLiteral("-geometry"), QStringLiteral("300x200+100+100") });
        QVERIFY2(other.waitForStarted(), "xedit (x11-apps) did not start");
        const auto stopOther = qScopeGuard([&other] {
            other.kill();
            other.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(levelOfProgram(QStringLiteral("Xedit")) >= 0, kProgramComesUpMs);
        QProcess::execute(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("Xedit"),
                QStringLiteral("windowactivate") });
        QTRY_VERIFY_WITH_TIMEOUT(peltra::os::foregroundWindow().title == QLatin1String("xedit"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel, 10000);
#endif
    }

    // The host has the room's gift panel open (a click on the live window's
    // gift button; its page is drawn by the browser-view program and has the
    // keys) when a result comes by itself over it: the result lies beneath
    // the panel's page, over the live window, and the keys stay in the page;
    // once the panel closes, the result is in front.
    void arrivalGoesBeneathTheOpenGiftPanel_data()
    {
        QTest::addColumn<int>("card");
        QTest::newRow("annual event result") << 4;
        QTest::newRow("rain's missed card") << 3;
    }
    void arrivalGoesBeneathTheOpenGiftPanel()
    {
#ifndef PELTRA_CEFVIEW_PROGRAM
        QSKIP("the browser-view program is not built");
#else
        QFETCH(int, card);
        peltra::test::TinyHttpServer http;
        serveGiftPanelPage(http);
        const auto closePanel = qScopeGuard([] {
            if (RCefGiftPanel* left = RCefGiftPanel::currentPanel()) {
                delete left;
            }
        });
        // A wide live window: the panel opens at its right, the results in
        // its middle, over the panel's left part.
        auto live = faceWindow(
            new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint),
            QColor(0, 160, 0), QRect(40, 40, 1800, 960), QStringLiteral("直播"));
        peltra::markMainWindow(live.get());
        RLiveMgr::getInstance()->m_livePanel = live.get();
        const auto noLive = qScopeGuard([] { RLiveMgr::getInstance()->m_livePanel = nullptr; });
        PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        pc.x = live->x();
        pc.y = live->y();
        pc.width = live->width();
        pc.height = live->height();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        // The host clicks the gift button: the panel opens, its page in front.
        rGiftManager::getInstance()->showGiftPanel(1, QString(), QString(), false);
        const QPointer<RCefGiftPanel> panel = RCefGiftPanel::currentPanel();
        QVERIFY(panel);
        QTRY_VERIFY_WITH_TIMEOUT(!panel || panel->isRemoteViewCreated(), 60000);
        QVERIFY(panel);
        // (The page program's shown window: it keeps others unmapped.)
        const auto pageLevel = [] {
            const QVector<quint64> order = peltra::os::stackingOrder();
            int level = -1;
            for (quint64 window : windowsOfProgram(QStringLiteral("libRRCefView"))) {
                level = qMax(level, int(order.indexOf(peltra::os::topLevelWindowOf(window))));
            }
            return level;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!panel || (hostInTheGiftPage() && pageLevel() > stackLevel(live.get())), 30000);
        QVERIFY2(panel, "the panel closed while its page was coming up in front");

        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        hub->showActivityWidget(card);
        QWidget* result
            = card == 4 ? static_cast<QWidget*>(hub->annualEvent()) : static_cast<QWidget*>(hub->textResult());
        QVERIFY(result);
        const auto closeResult = qScopeGuard([hub, result] {
            hub->closeRoomWindows();
            result->hide();
        });
        QVERIFY2(result->frameGeometry().intersects(panel->frameGeometry()),
            qPrintable(
                describe(result->frameGeometry()) + QStringLiteral(" beside ") + describe(panel->frameGeometry())));
        const auto levels = [&] {
            return QStringLiteral("the result at %1, the panel's page at %2, the panel at %3, the live window at %4 "
                                  "of %5; the keys in %6")
                .arg(stackLevel(result))
                .arg(pageLevel())
                .arg(panel ? stackLevel(panel) : -1)
                .arg(stackLevel(live.get()))
                .arg(peltra::os::stackingOrder().size())
                .arg(peltra::os::foregroundWindow().title);
        };
        const auto beneath = [&] {
            const int at = stackLevel(result);
            return framed(result) && at > stackLevel(live.get()) && pageLevel() > at;
        };
        // Where both lie, the screen shows the page (#3060c0), not the result.
        const QRect both = result->frameGeometry().intersected(panel->frameGeometry());
        const QPoint onBoth = both.center();
        const auto pageShown = [&] { return near(screenPixel(onBoth), QColor(0x30, 0x60, 0xc0)); };
        QVERIFY2(QTest::qWaitFor(beneath, 10000), qPrintable(levels()));
        QTRY_VERIFY2_WITH_TIMEOUT(pageShown(),
            qPrintable(QStringLiteral("the screen shows %1 where the result and the page lie; ")
                           .arg(screenPixel(onBoth).name())
                + levels()),
            5000);
        // And so it stays once the desktop has settled (the client looks at
        // what it stacked again up to 3 s later), the keys in the page.
        QTest::qWait(3500);
        QVERIFY2(panel, "the panel closed while the result came");
        QVERIFY2(beneath() && pageShown(), qPrintable(levels()));
        QVERIFY2(hostInTheGiftPage(), qPrintable(levels()));

        // The panel closes: the result is in front, over the live window.
        panel->close();
        QTRY_VERIFY(!panel);
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(result).isEmpty(), qPrintable(undrawnAt(result)), 5000);
        QVERIFY2(stackLevel(result) > stackLevel(live.get()), qPrintable(levels()));
#endif
    }

    // A task's page that comes up by itself over the live window while the
    // host has a dialog of their own open (the guard dialog, a window of its
    // own opened from the live window): the page, modal over the live room,
    // goes beneath the dialog, and neither it nor the live window comes up
    // over the dialog, which still takes the host's clicks; once the dialog
    // closes, the page is in front. With no dialog open it comes up over the
    // live window, and over the live window's own chat input, which it blocks
    // as it blocks the live window.
    void arrivingPageLeavesTheHostsDialogOnTop_data()
    {
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<bool>("chatInput");
        QTest::addColumn<bool>("modal");
        QTest::newRow("guard dialog open") << true << false << true;
        QTest::newRow("no dialog") << false << false << true;
        QTest::newRow("the live window's chat input") << false << true << true;
        // A rain's page, which holds the room without blocking it: the keys
        // stay where the host was.
        QTest::newRow("not modal, guard dialog open") << true << false << false;
        QTest::newRow("not modal, keys in the live window") << false << false << false;
        QTest::newRow("not modal, keys in the chat input") << false << true << false;
    }
    void arrivingPageLeavesTheHostsDialogOnTop()
    {
        QFETCH(bool, dialogOpen);
        QFETCH(bool, chatInput);
        QFETCH(bool, modal);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        std::unique_ptr<QWidget> host;
        int clicks = 0;
        if (dialogOpen) {
            host
                = faceWindow(new QWidget, QColor(30, 60, 220), QRect(450, 240, 420, 460), QStringLiteral("守护团介绍"));
            new FramelessShell(host.get(), Qt::Window | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
            auto* button = new QPushButton(QStringLiteral("开通守护"), host.get());
            button->setGeometry(140, 380, 140, 40);
            connect(button, &QPushButton::clicked, host.get(), [&clicks] { ++clicks; });
            hostOpensOver(host.get(), live.get());
            if (QTest::currentTestFailed()) {
                return;
            }
        }

        std::unique_ptr<QWidget> input;
        if (chatInput) {
            // As the live window floats its chat input over its bottom: a
            // frameless dialog of its own, which the host typed in.
            auto* edit = new QTextEdit(live.get());
            edit->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
            edit->setWindowTitle(QStringLiteral("聊天输入"));
            edit->setGeometry(400, 860, 500, 80);
            input.reset(edit);
            hostOpensOver(input.get(), live.get());
            if (QTest::currentTestFailed()) {
                return;
            }
        }

        // As the live window shows a task's page once it has loaded: a
        // frameless tool dialog of the live window over all of it, come by
        // itself, modal over the live room or not.
        auto page
            = faceWindow(new QDialog(live.get()), QColor(200, 40, 40), live->geometry(), QStringLiteral("活动页面"));
        page->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        page->setGeometry(live->geometry());
        if (modal) {
            page->setWindowModality(Qt::WindowModal);
        } else {
            // (A rain's page is played with the mouse.)
            page->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        }
        peltra::arrivesByItself(page.get());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        const auto levels = [&] {
            return QStringLiteral("the page at %1, the live window at %2, the dialog at %3, the chat input at %4 of %5")
                .arg(stackLevel(page.get()))
                .arg(stackLevel(live.get()))
                .arg(host ? stackLevel(host.get()) : -1)
                .arg(input ? stackLevel(input.get()) : -1)
                .arg(peltra::os::stackingOrder().size());
        };
        const auto rightPlace = [&] {
            const int at = stackLevel(page.get());
            // (A modal page blocks the chat input, which the host would see
            // above it and could not use.)
            return framed(page.get()) && at > stackLevel(live.get()) && (!host || stackLevel(host.get()) > at)
                && (!input || (modal ? at > stackLevel(input.get()) : stackLevel(input.get()) > at));
        };
        QVERIFY2(QTest::qWaitFor(rightPlace, 10000), qPrintable(levels()));
        // And so it stays once the desktop has settled (the client looks at
        // what it stacked again up to 3 s later).
        QTest::qWait(3500);
        QVERIFY2(rightPlace(), qPrintable(levels()));
        if (!modal) {
            // The keys stay where the host was. (The toolkit hands a modal
            // page the keys of the window it blocks.)
            QWidget* hostsWindow = host ? host.get() : input ? input.get() : live.get();
            const peltra::os::ForegroundWindow front = peltra::os::foregroundWindow();
            QVERIFY2(front.windowId == hostsWindow->winId(),
                qPrintable(QStringLiteral("the keys in %1, not in %2; %3")
                               .arg(front.title, hostsWindow->windowTitle(), levels())));
            QCOMPARE(QApplication::activeWindow(), hostsWindow);
        }
        if (!host) {
            QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(page.get()).isEmpty(), qPrintable(undrawnAt(page.get())), 5000);
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(host.get()).isEmpty(), qPrintable(undrawnAt(host.get())), 5000);
        // The keys stay in the dialog.
        QTRY_COMPARE(QApplication::activeWindow(), host.get());
        // A result that comes up later beside the dialog leaves the page
        // beneath it.
        rVoteResult result(nullptr);
        result.move(150, 100);
        result.show();
        QVERIFY(QTest::qWaitForWindowExposed(&result));
        QTest::qWait(1500);
        QVERIFY2(rightPlace(), qPrintable(levels()));
        result.close();
        // The dialog is still the host's to use.
        const QPoint onButton = host->mapToGlobal(QPoint(210, 400));
        hostClicksAt(onButton);
        QTRY_COMPARE_WITH_TIMEOUT(clicks, 1, 5000);
        QVERIFY2(rightPlace(), qPrintable(levels()));

        // The dialog closes: the page is in front, over the live window.
        host->close();
        QTRY_VERIFY(!host->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(page.get()).isEmpty(), qPrintable(undrawnAt(page.get())), 5000);
        QVERIFY2(stackLevel(page.get()) > stackLevel(live.get()), qPrintable(levels()));
    }

    // A rain's result card comes at the rain's end while the host has a
    // dialog open over the live window (one of its own, or one of the live
    // window's): it lies beneath the dialog in the window manager's stacking,
    // the dialog keeps the keys, and once the dialog closes the card is in
    // front, over the live window.
    void rainResultWaitsBeneathTheHostsDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("card");
        QTest::newRow("guard dialog, won card") << QStringLiteral("guard dialog") << 2;
        QTest::newRow("guard dialog, missed card") << QStringLiteral("guard dialog") << 3;
        QTest::newRow("guard dialog, failed card") << QStringLiteral("guard dialog") << 5;
        QTest::newRow("welcome words, won card") << QStringLiteral("welcome words") << 2;
    }
    void rainResultWaitsBeneathTheHostsDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(int, card);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        // The hub centres its cards on the live window.
        PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        pc.x = live->x();
        pc.y = live->y();
        pc.width = live->width();
        pc.height = live->height();

        std::unique_ptr<QWidget> host;
        if (dialog == QLatin1String("guard dialog")) {
            host
                = faceWindow(new QWidget, QColor(30, 60, 220), QRect(420, 220, 460, 560), QStringLiteral("守护团介绍"));
            new FramelessShell(host.get(), Qt::Window | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        } else {
            host = faceWindow(
                new QDialog(live.get()), QColor(30, 60, 220), QRect(420, 220, 460, 560), QStringLiteral("欢迎语设置"));
            new FramelessShell(host.get(), Qt::Dialog, FramelessShell::Translucent);
        }
        hostOpensOver(host.get(), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        hub->showActivityWidget(card);
        QWidget* result = card == 2 ? static_cast<QWidget*>(hub->webResult(2))
            : card == 3             ? static_cast<QWidget*>(hub->textResult())
                                    : static_cast<QWidget*>(hub->faildWidget());
        QVERIFY(result);
        QVERIFY(result->frameGeometry().intersects(host->frameGeometry()));
        const auto closeResult = qScopeGuard([hub, result] {
            hub->closeRoomWindows();
            result->hide();
        });
        const auto levels = [&] {
            return QStringLiteral("the result at %1, the dialog at %2, the live window at %3 of the window manager's "
                                  "windows; the keys in %4")
                .arg(managedLevel(result))
                .arg(managedLevel(host.get()))
                .arg(managedLevel(live.get()))
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none of the client's"));
        };
        const auto beneath = [&] {
            const int at = managedLevel(result);
            return framed(result) && at > managedLevel(live.get()) && managedLevel(host.get()) > at;
        };
        QVERIFY2(QTest::qWaitFor(beneath, 10000), qPrintable(levels()));
        // And so it stays once the desktop has settled (the client looks at
        // what it stacked again up to 3 s later), with the keys in the dialog.
        QTest::qWait(3500);
        QVERIFY2(beneath(), qPrintable(levels()));
        QVERIFY2(QApplication::activeWindow() == host.get(), qPrintable(levels()));

        // The dialog closes: the result is in front.
        host->close();
        QTRY_VERIFY(!host->isVisible());
        const auto inFront = [&] {
            const int at = managedLevel(result);
            return at > managedLevel(live.get()) && stackLevel(result) > stackLevel(live.get());
        };
        QVERIFY2(QTest::qWaitFor(inFront, 5000), qPrintable(levels()));
        QTest::qWait(1000);
        QVERIFY2(inFront(), qPrintable(levels()));
    }

    // The host types in a dialog opened from another dialog over the live
    // window (the welcome words' editor over the welcome words) while rain
    // results come by themselves and go: each lies beneath both dialogs, over
    // the live window, and the keys stay in the editor.
    void keysStayInTheTopDialogWhileResultsComeAndGo_data()
    {
        QTest::addColumn<QList<int>>("cards");
        QTest::newRow("a won card comes and goes") << QList<int> { 2 };
        QTest::newRow("a won card goes, a missed one comes") << QList<int> { 2, 3 };
        QTest::newRow("a failed card goes, a won one comes") << QList<int> { 5, 2 };
    }
    void keysStayInTheTopDialogWhileResultsComeAndGo()
    {
        QFETCH(QList<int>, cards);
        auto live = liveWindow();
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        hostClicksAt(live->mapToGlobal(QPoint(40, 40)));
        QTRY_COMPARE(QApplication::activeWindow(), live.get());
        PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        pc.x = live->x();
        pc.y = live->y();
        pc.width = live->width();
        pc.height = live->height();
        auto words
            = faceWindow(new QWidget, QColor(30, 60, 220), QRect(420, 200, 446, 520), QStringLiteral("设置欢迎词"));
        new FramelessShell(
            words.get(), Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        hostOpensOver(words.get(), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        auto editor
            = faceWindow(new QWidget, QColor(40, 160, 220), QRect(470, 300, 346, 300), QStringLiteral("欢迎词编辑"));
        new FramelessShell(
            editor.get(), Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        hostOpensOver(editor.get(), words.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        const auto keys = [&] {
            const peltra::os::ForegroundWindow active = peltra::os::foregroundWindow();
            return QStringLiteral("the keys in %1 (the desktop's active window %2, the editor %3, the words %4)")
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none of the client's"))
                .arg(active.windowId)
                .arg(editor->winId())
                .arg(words->winId());
        };
        const auto inEditor = [&] {
            return QApplication::activeWindow() == editor.get()
                && peltra::os::foregroundWindow().windowId == editor->winId();
        };
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        const auto closeResults = qScopeGuard([hub] { hub->closeRoomWindows(); });
        for (const int card : cards) {
            hub->closeRoomWindows();
            hub->showActivityWidget(card);
            QWidget* result = card == 2 ? static_cast<QWidget*>(hub->webResult(2))
                : card == 3             ? static_cast<QWidget*>(hub->textResult())
                                        : static_cast<QWidget*>(hub->faildWidget());
            QVERIFY(result);
            QVERIFY(QTest::qWaitForWindowExposed(result));
            const auto beneath = [&] {
                const int at = managedLevel(result);
                return framed(result) && at > managedLevel(live.get()) && managedLevel(words.get()) > at
                    && managedLevel(editor.get()) > at;
            };
            const auto levels = [&] {
                return QStringLiteral("the card at %1, the words at %2, the editor at %3, the live window at %4 of "
                                      "the window manager's windows")
                    .arg(managedLevel(result))
                    .arg(managedLevel(words.get()))
                    .arg(managedLevel(editor.get()))
                    .arg(managedLevel(live.get()));
            };
            QVERIFY2(QTest::qWaitFor(beneath, 10000), qPrintable(levels()));
            // However long the window manager takes (the client looks at
            // what it stacked again up to 3 s later).
            const bool moved = QTest::qWaitFor([&] { return !inEditor(); }, 3500);
            QVERIFY2(!moved, qPrintable(QStringLiteral("card %1 up: ").arg(card) + keys()));
            QVERIFY2(beneath(), qPrintable(levels()));
        }
        hub->closeRoomWindows();
        const bool moved = QTest::qWaitFor([&] { return !inEditor(); }, 3500);
        QVERIFY2(!moved, qPrintable(QStringLiteral("the cards gone: ") + keys()));
    }

    // A rain's result card comes while the host works in the live window,
    // and the host clicks the live window beside it, which the window
    // manager raises over the card: the card comes up over the live window
    // again, and the keys stay in the live window.
    void keysStayInTheLiveWindowAsAResultComesBackOverIt()
    {
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        pc.x = live->x();
        pc.y = live->y();
        pc.width = live->width();
        pc.height = live->height();
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        const auto closeResults = qScopeGuard([hub] { hub->closeRoomWindows(); });
        // A won card.
        hub->showActivityWidget(2);
        QWidget* result = hub->webResult(2);
        QVERIFY(result);
        QVERIFY(QTest::qWaitForWindowExposed(result));
        const auto over = [&] { return framed(result) && managedLevel(result) > managedLevel(live.get()); };
        const auto levels = [&] {
            return QStringLiteral("the card at %1 (%2), the live window at %3 of the window manager's windows; the "
                                  "keys in %4")
                .arg(managedLevel(result))
                .arg(result->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                .arg(managedLevel(live.get()))
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none of the client's"));
        };
        QTRY_VERIFY2(over(), qPrintable(levels()));

        // In the live window's corner, away from the card.
        hostClicksAt(live->mapToGlobal(QPoint(40, 40)));
        QVERIFY2(QTest::qWaitFor(over, 10000), qPrintable(levels()));
        // However long the window manager takes (the client looks at what it
        // stacked again up to 3 s later).
        const bool moved = QTest::qWaitFor(
            [&] {
                return QApplication::activeWindow() != live.get()
                    || peltra::os::foregroundWindow().windowId != live->winId();
            },
            3500);
        QVERIFY2(!moved, qPrintable(levels()));
        QVERIFY2(over(), qPrintable(levels()));
    }

    // What came by itself over the live window stays over it until it goes,
    // however long after it came the window manager raises the live window
    // over it (at the host's click into the live window, once the client has
    // long stopped looking at what it stacked then).
    void arrivalStaysOverTheLiveWindowLongAfterItCame()
    {
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        std::unique_ptr<QWidget> came(new rBonusResult(nullptr));
        FramelessShell::centre(came.get());
        came->show();
        const auto over = [&] { return framed(came.get()) && managedLevel(came.get()) > managedLevel(live.get()); };
        const auto levels = [&] {
            return QStringLiteral("the result at %1, the live window at %2 of the window manager's windows")
                .arg(managedLevel(came.get()))
                .arg(managedLevel(live.get()));
        };
        QVERIFY2(QTest::qWaitFor(over, 10000), qPrintable(levels()));
        // Long after the client last looked at what it stacked (3 s).
        QTest::qWait(4000);
        QVERIFY2(over(), qPrintable(levels()));
        // In the live window's corner, away from the result.
        hostClicksAt(live->mapToGlobal(QPoint(40, 40)));
        QTRY_COMPARE(QApplication::activeWindow(), live.get());
        QVERIFY2(QTest::qWaitFor(over, 10000), qPrintable(levels()));
        // And so it stays once the desktop has settled (the client looks at
        // what it stacked again up to 3 s later), the keys in the live window.
        QTest::qWait(3500);
        QVERIFY2(over(), qPrintable(levels()));
        QCOMPARE(QApplication::activeWindow(), live.get());
    }

    // The toast tells about a window of the client's: it lies over that
    // window, and beneath another program's window the host turns to, or is
    // in when the toast comes.
    void toastIsNotAboveOtherPrograms_data()
    {
        QTest::addColumn<bool>("toastFirst");
        QTest::newRow("host turns to another program") << true;
        QTest::newRow("toast comes while the host is in another program") << false;
    }
    void toastIsNotAboveOtherPrograms()
    {
        QFETCH(bool, toastFirst);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        RToast* toast = RToast::getInstance();
        const auto hideToast = qScopeGuard([toast] { toast->hide(); });
        const auto showToast = [&] {
            toast->showToast(QStringLiteral("今天点赞过啦"), 60000);
            QVERIFY(QTest::qWaitForWindowExposed(toast));
            QTRY_VERIFY(stackLevel(toast) > stackLevel(live.get()));
            QVERIFY2(live->frameGeometry().contains(toast->frameGeometry()),
                qPrintable(
                    describe(toast->frameGeometry()) + QStringLiteral(" over ") + describe(live->frameGeometry())));
        };
        if (toastFirst) {
            showToast();
            if (QTest::currentTestFailed()) {
                return;
            }
            // It leaves the keys where the host is.
            QTest::qWait(500);
            QCOMPARE(QApplication::activeWindow(), live.get());
        }

        // Over the middle of the live window, where the toast is: a window
        // that takes the keys when the host turns to it and clicks into it
        // (beside the toast, on its text).
        OtherProgram other;
        other.hostTurnsTo(QStringLiteral("xmessage"), QRect(150, 350, 1000, 300), QPoint(200, 380), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        if (!toastFirst) {
            showToast();
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        const auto levels = [&] {
            return QStringLiteral("the other program at %1, the toast at %2, the live window at %3")
                .arg(other.level())
                .arg(stackLevel(toast))
                .arg(stackLevel(live.get()));
        };
        QTRY_VERIFY2(other.level() > stackLevel(toast), qPrintable(levels()));
        // And it stays beneath once the client has looked at its windows again.
        QTest::qWait(2000);
        QVERIFY2(other.level() > stackLevel(toast), qPrintable(levels()));
    }

    // The official broadcast strip, told a new message while the host works
    // in another program over the live window, comes forward over the live
    // window only: neither it nor the live window goes over that program
    // (xfwm4 raises a tool window's owner with it).
    void stripLeavesAnotherProgramOnTop()
    {
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        std::unique_ptr<QWidget> strip = makeEffect(Effect::OfficialStrip, live.get(), QRect(300, 160, 600, 32));
        strip->show();
        QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
        QTRY_VERIFY(stackLevel(strip.get()) > stackLevel(live.get()));

        OtherProgram other;
        other.hostTurnsTo(QStringLiteral("xmessage"), QRect(150, 120, 1000, 300), QPoint(200, 150), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        QTest::qWait(1000);

        // A new message comes.
        static_cast<RStateRadioMessage*>(strip.get())->comeForward();
        const auto levels = [&] {
            return QStringLiteral("the other program at %1, the strip at %2, the live window at %3")
                .arg(other.level())
                .arg(stackLevel(strip.get()))
                .arg(stackLevel(live.get()));
        };
        const auto beneath = [&] {
            const int at = other.level();
            return at > stackLevel(live.get()) && at > stackLevel(strip.get());
        };
        QTest::qWait(2000);
        QVERIFY2(beneath(), qPrintable(levels()));
        QTest::qWait(2000);
        QVERIFY2(beneath(), qPrintable(levels()));
    }

    // What comes by itself while the host works in another program over the
    // live window (one that takes the keys, or a clock the host clicked,
    // which takes none: the desktop's active window stays the live window)
    // lies beneath that program, over the live window; back in the live
    // window, the host finds it over the live window.
    void arrivalStaysBeneathAnotherProgram_data()
    {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("program");
        // (It closes itself, as a notice does when its time is up, while the
        // host is still in the other program, which comes up again.)
        QTest::addColumn<bool>("closesItself");
        QTest::newRow("vote result, a clock clicked")
            << QStringLiteral("vote result") << QStringLiteral("xclock") << false;
        QTest::newRow("PK result, a clock clicked") << QStringLiteral("PK result") << QStringLiteral("xclock") << false;
        QTest::newRow("modal task page, a clock clicked")
            << QStringLiteral("modal task page") << QStringLiteral("xclock") << false;
        QTest::newRow("vote result, a program with the keys")
            << QStringLiteral("vote result") << QStringLiteral("xmessage") << false;
        QTest::newRow("task page closing itself, a clock clicked")
            << QStringLiteral("modal task page") << QStringLiteral("xclock") << true;
        QTest::newRow("vote result closing itself, a program with the keys")
            << QStringLiteral("vote result") << QStringLiteral("xmessage") << true;
    }
    void arrivalStaysBeneathAnotherProgram()
    {
        QFETCH(QString, arrival);
        QFETCH(QString, program);
        QFETCH(bool, closesItself);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        const QPoint inLive = live->mapToGlobal(QPoint(40, 40));

        // In the middle of the live window, where what comes shows.
        OtherProgram other;
        other.hostTurnsTo(program, QRect(500, 300, 360, 360), QPoint(680, 480), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        std::unique_ptr<QWidget> came;
        if (arrival == QLatin1String("vote result")) {
            came.reset(new rVoteResult(nullptr));
            came->move(480, 280);
        } else if (arrival == QLatin1String("PK result")) {
            came.reset(new RpkResultWidget(nullptr));
            came->move(480, 280);
        } else {
            // As the live window shows a task's page: a frameless tool dialog
            // of the live window over all of it, modal over the live room.
            came = faceWindow(
                new QDialog(live.get()), QColor(200, 40, 40), live->geometry(), QStringLiteral("活动页面"));
            came->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
            came->setGeometry(live->geometry());
            came->setWindowModality(Qt::WindowModal);
            peltra::arrivesByItself(came.get());
        }
        came->show();
        QVERIFY(QTest::qWaitForWindowExposed(came.get()));
        QVERIFY(came->frameGeometry().intersects(QRect(500, 300, 360, 360)));
        const auto levels = [&] {
            return QStringLiteral("the other program at %1, what came at %2, the live window at %3 of %4")
                .arg(other.level())
                .arg(stackLevel(came.get()))
                .arg(stackLevel(live.get()))
                .arg(peltra::os::stackingOrder().size());
        };
        const auto beneath = [&] {
            const int at = stackLevel(came.get());
            return framed(came.get()) && at > stackLevel(live.get()) && other.level() > at;
        };
        QVERIFY2(QTest::qWaitFor(beneath, 10000), qPrintable(levels()));
        // And so it stays once the desktop has settled (the client looks at
        // what it stacked again up to 3 s later).
        QTest::qWait(3500);
        QVERIFY2(beneath(), qPrintable(levels()));

        if (closesItself) {
            // Gone while the host is away; the other program is raised again
            // (the window manager restacks), and the host comes back: the
            // client goes on, its live window in front.
            came->close();
            came.reset();
            QProcess::execute(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--class"),
                    program == QLatin1String("xmessage") ? QStringLiteral("Xmessage") : QStringLiteral("XClock"),
                    QStringLiteral("windowraise") });
            QTest::qWait(1500);
            hostClicksAt(inLive);
            QTRY_COMPARE(QApplication::activeWindow(), live.get());
            QTRY_VERIFY(stackLevel(live.get()) > other.level());
            return;
        }

        // The host comes back to the live window (or to the page over it).
        hostClicksAt(inLive);
        const auto inFront = [&] { return stackLevel(came.get()) > stackLevel(live.get()); };
        QTRY_VERIFY2(QApplication::activeWindow() == live.get() || QApplication::activeWindow() == came.get(),
            qPrintable(levels()));
        QVERIFY2(QTest::qWaitFor(inFront, 10000), qPrintable(levels()));
        QTest::qWait(1500);
        QVERIFY2(inFront(), qPrintable(levels()));
    }

    // What comes by itself is never seen over where the host works: a page
    // of the live window's shown while the host has a dialog open over the
    // live window, or works in another program over it. The screen is read
    // on every turn of the event loop from the show on, where the page
    // covers the dialog or the other program: it never shows the page there,
    // nor the live window (a window manager that maps a window of the live
    // window's raises the live window with it). Afterwards the page is in its
    // place, and seen where nothing of the host's lies over it.
    void arrivalIsNeverSeenOverWhereTheHostWorks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("modal");
        QTest::newRow("guard dialog, modal page") << QStringLiteral("guard dialog") << true;
        QTest::newRow("guard dialog, rain page") << QStringLiteral("guard dialog") << false;
        QTest::newRow("a clock clicked, modal page") << QStringLiteral("xclock") << true;
        QTest::newRow("a program with the keys, modal page") << QStringLiteral("xmessage") << true;
        QTest::newRow("a program with the keys, rain page") << QStringLiteral("xmessage") << false;
        QTest::newRow("a clock clicked, rain page") << QStringLiteral("xclock") << false;
    }
    void arrivalIsNeverSeenOverWhereTheHostWorks()
    {
        QFETCH(QString, where);
        QFETCH(bool, modal);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        std::unique_ptr<QWidget> host;
        OtherProgram other;
        if (where == QLatin1String("guard dialog")) {
            host
                = faceWindow(new QWidget, QColor(30, 60, 220), QRect(450, 240, 420, 460), QStringLiteral("守护团介绍"));
            new FramelessShell(host.get(), Qt::Window | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
            hostOpensOver(host.get(), live.get());
        } else {
            other.hostTurnsTo(where, QRect(500, 300, 360, 360), QPoint(680, 480), live.get());
        }
        if (QTest::currentTestFailed()) {
            return;
        }
        // Points well inside the dialog or the other program (clear of the
        // clock's face and of the message's text), as the screen shows them
        // now.
        const QRect hostsPlace = host ? host->frameGeometry() : QRect(500, 300, 360, 360);
        const QList<QPoint> points { hostsPlace.topLeft() + QPoint(30, 40), hostsPlace.bottomRight() - QPoint(30, 30),
            hostsPlace.topLeft() + QPoint(30, hostsPlace.height() - 30) };
        const QColor liveFace(0, 160, 0);
        const QColor pageFace(200, 40, 40);
        for (const QPoint& point : points) {
            const QColor shown = screenPixel(point);
            QVERIFY2(!near(shown, liveFace) && !near(shown, pageFace), qPrintable(shown.name()));
        }

        // As the live window shows a task's page (modal over the live room),
        // or a rain's (played with the mouse): a frameless tool dialog of the
        // live window over all of it.
        auto page = faceWindow(new QDialog(live.get()), pageFace, live->geometry(), QStringLiteral("活动页面"));
        page->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        page->setGeometry(live->geometry());
        if (modal) {
            page->setWindowModality(Qt::WindowModal);
        } else {
            page->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        }
        peltra::arrivesByItself(page.get());
        // (The toolkit tells a window that a modal one blocks it.)
        struct BlockedSeen : QObject
        {
            bool eventFilter(QObject* /*watched*/, QEvent* event) override
            {
                blocked = event->type() == QEvent::WindowBlocked ? true
                    : event->type() == QEvent::WindowUnblocked   ? false
                                                                 : blocked;
                return false;
            }
            bool blocked = false;
        } blocked;
        live->installEventFilter(&blocked);
        const auto levels = [&] {
            return QStringLiteral("the page at %1, the live window at %2, the %3 at %4 of %5")
                .arg(stackLevel(page.get()))
                .arg(stackLevel(live.get()))
                .arg(where)
                .arg(host ? stackLevel(host.get()) : other.level())
                .arg(peltra::os::stackingOrder().size());
        };
        // Each stretch of looks that saw the client there, with what it saw
        // (and the stacking as it began).
        QStringList seen;
        QString seeing;
        QString stacking;
        qint64 from = 0;
        qint64 last = 0;
        int looks = 0;
        QElapsedTimer watching;
        page->show();
        watching.start();
        while (watching.elapsed() < 2000) {
            QString now;
            for (const QPoint& point : points) {
                const QColor shown = screenPixel(point);
                if (near(shown, liveFace) || near(shown, pageFace)) {
                    now = QStringLiteral("%1 at (%2,%3)")
                              .arg(near(shown, pageFace) ? QStringLiteral("the page")
                                                         : QStringLiteral("the live window"))
                              .arg(point.x())
                              .arg(point.y());
                    break;
                }
            }
            ++looks;
            const qint64 at = watching.elapsed();
            if (now != seeing && !seeing.isEmpty()) {
                seen << QStringLiteral("%1-%2 ms: %3; %4").arg(from).arg(last).arg(seeing, stacking);
            }
            if (!now.isEmpty() && now != seeing) {
                from = at;
                stacking = levels();
            }
            seeing = now;
            last = at;
            QTest::qWait(1);
        }
        if (!seeing.isEmpty()) {
            seen << QStringLiteral("%1-%2 ms: %3; %4").arg(from).arg(last).arg(seeing, stacking);
        }
        QVERIFY2(seen.isEmpty(),
            qPrintable(QStringLiteral("over the %1 (of %2 looks): %3")
                           .arg(where)
                           .arg(looks)
                           .arg(seen.join(QStringLiteral("; ")))));
        // In its place: over the live window, beneath the host's dialog or
        // the other program, and seen where that does not lie.
        const auto inPlace = [&] {
            const int at = stackLevel(page.get());
            return framed(page.get()) && at > stackLevel(live.get())
                && (host ? stackLevel(host.get()) : other.level()) > at;
        };
        QVERIFY2(inPlace(), qPrintable(levels()));
        const QPoint beside = live->mapToGlobal(QPoint(150, 100));
        QTRY_VERIFY2_WITH_TIMEOUT(near(screenPixel(beside), pageFace), qPrintable(screenPixel(beside).name()), 5000);
        // The keys are where the host works: in the dialog, or in the other
        // program that had them (the toolkit asks them for a modal page).
        if (host) {
            QTRY_COMPARE(QApplication::activeWindow(), host.get());
        } else if (where == QLatin1String("xmessage")) {
            const peltra::os::ForegroundWindow front = peltra::os::foregroundWindow();
            QVERIFY2(front.exists && front.pid != QCoreApplication::applicationPid(), qPrintable(front.title));
            QVERIFY(!QApplication::activeWindow());
        }
        // A modal page blocks the live window.
        QCOMPARE(blocked.blocked, modal);
    }

    // What came by itself and was mapped unseen is seen at its own opacity:
    // a window given one of its own has it on the desktop once in its place,
    // and any other is opaque.
    void arrivalHasItsOwnOpacityOnceSeen_data()
    {
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("its own") << qreal(0.6);
        QTest::newRow("none of its own") << qreal(1.0);
    }
    void arrivalHasItsOwnOpacityOnceSeen()
    {
        QFETCH(qreal, opacity);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        auto page = faceWindow(
            new QDialog(live.get()), QColor(200, 40, 40), QRect(300, 200, 500, 400), QStringLiteral("活动页面"));
        page->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        page->setGeometry(300, 200, 500, 400);
        page->setWindowOpacity(opacity);
        peltra::arrivesByItself(page.get());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // As the compositing manager reads it (a window with none is opaque).
        const auto noted = [&page] {
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::number(page->winId()), QStringLiteral("_NET_WM_WINDOW_OPACITY") });
            xprop.waitForFinished();
            const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
            return text.contains(QLatin1Char('=')) ? text.section(QLatin1Char('='), 1).trimmed()
                                                   : QString::number(0xffffffffu);
        };
        const QString own = QString::number(quint32(qRound64(opacity * 0xffffffffu)));
        QTRY_COMPARE_WITH_TIMEOUT(noted(), own, 5000);
        QTRY_VERIFY(peltra::windowsSettled());
        QCOMPARE(noted(), own);
        QVERIFY2(stackLevel(page.get()) > stackLevel(live.get()), qPrintable(describe(page->frameGeometry())));
        QCOMPARE(page->windowOpacity(), opacity);
    }

    // A window the host opened from the live window, of its own (the
    // recharge centre, the welcome words), stays above the live window when
    // a window of the live window's comes up (a banner, a result, the chat
    // input): the window manager may raise the live window with it. A
    // dialog of the live window's that the host opens then comes up over it.
    void hostsWindowStaysAboveWhenTheLiveWindowsOwnComeUp_data()
    {
        QTest::addColumn<QString>("came");
        for (const char* came : { "banner", "result", "chat input", "dialog the host opens over it" }) {
            QTest::newRow(came) << QString::fromLatin1(came);
        }
    }
    void hostsWindowStaysAboveWhenTheLiveWindowsOwnComeUp()
    {
        QFETCH(QString, came);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        // Opened from the live window, in its middle.
        auto host = faceWindow(new QWidget, QColor(30, 60, 220), QRect(500, 260, 460, 420), QStringLiteral("充值中心"));
        new FramelessShell(host.get(), Qt::Window | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        host->show();
        host->raise();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        QTRY_VERIFY(stackLevel(host.get()) > stackLevel(live.get()));
        // Once the client has stacked what it showed, the host works on.
        QTest::qWait(1000);

        std::unique_ptr<QWidget> window;
        if (came == QLatin1String("banner")) {
            // Along the top of the live window, beside the dialog.
            window
                = faceWindow(new QWidget(live.get(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
                    QColor(255, 0, 128), QRect(200, 100, 800, 60), QStringLiteral("横幅"));
            window->setAttribute(Qt::WA_ShowWithoutActivating);
        } else if (came == QLatin1String("result")) {
            window = faceWindow(
                new QDialog(live.get()), QColor(200, 40, 40), QRect(520, 300, 420, 380), QStringLiteral("结果"));
            window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
            window->setGeometry(520, 300, 420, 380);
            peltra::arrivesByItself(window.get());
        } else if (came == QLatin1String("chat input")) {
            window = faceWindow(new QWidget(live.get(), Qt::Dialog | Qt::FramelessWindowHint), QColor(40, 160, 80),
                QRect(920, 880, 260, 60), QStringLiteral("聊天输入"));
        } else {
            // The newest window the host opened is on top.
            window = faceWindow(
                new QDialog(live.get()), QColor(220, 160, 40), QRect(560, 320, 420, 400), QStringLiteral("守护团介绍"));
            new FramelessShell(window.get(), Qt::Dialog, FramelessShell::Translucent);
        }
        const bool hostOpened = came == QLatin1String("dialog the host opens over it");
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto levels = [&] {
            return QStringLiteral("the dialog at %1, the live window at %2, what came at %3 of %4; the keys in %5")
                .arg(stackLevel(host.get()))
                .arg(stackLevel(live.get()))
                .arg(stackLevel(window.get()))
                .arg(peltra::os::stackingOrder().size())
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none of the client's"));
        };
        const auto rightPlace = [&] {
            if (!framed(window.get()) || stackLevel(host.get()) < stackLevel(live.get())) {
                return false;
            }
            if (hostOpened) {
                return stackLevel(window.get()) > stackLevel(host.get());
            }
            return !window->frameGeometry().intersects(host->frameGeometry())
                || stackLevel(host.get()) > stackLevel(window.get());
        };
        QVERIFY2(QTest::qWaitFor(rightPlace, 10000), qPrintable(levels()));
        // And so it stays once the desktop has settled, with the keys where
        // the host is.
        QTest::qWait(3500);
        QVERIFY2(rightPlace(), qPrintable(levels()));
        QWidget* front = hostOpened ? window.get() : host.get();
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(front).isEmpty(), qPrintable(undrawnAt(front)), 5000);
    }

    // A dialog the host opened from the live window, a window of no owner
    // of its own (the guard dialog, the vote window on its records, a user
    // card, the welcome words), stays above the live window when the host
    // clicks the live window beside it, which keeps the keys, and a result that comes by itself then still goes
    // beneath it.
    void hostsDialogStaysAboveTheLiveWindowOnAClick_data()
    {
        QTest::addColumn<QString>("dialog");
        // The room's gift list (its page drawn by the browser-view program)
        // open beside and under the dialog before it opened, and shown again
        // (as on the next gift) after the click.
        QTest::addColumn<QString>("giftList");
        for (const char* dialog :
            { "guard dialog", "vote record window", "user card", "welcome words", "bubble chooser" }) {
            QTest::newRow(dialog) << QString::fromLatin1(dialog) << QString();
        }
        QTest::newRow("bubble chooser, the room's gift list open")
            << QStringLiteral("bubble chooser") << QStringLiteral("open");
        QTest::newRow("bubble chooser, the room's gift list shown again after the click")
            << QStringLiteral("bubble chooser") << QStringLiteral("shown again");
    }
    void hostsDialogStaysAboveTheLiveWindowOnAClick()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, giftList);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        const QPoint inLive = live->mapToGlobal(QPoint(40, 40));

        std::unique_ptr<RRoomShowGiftList> list;
        std::unique_ptr<peltra::test::TinyHttpServer> http;
        const QString pageProgram = QStringLiteral("libRRCefView");
        if (!giftList.isEmpty()) {
#ifndef PELTRA_CEFVIEW_PROGRAM
            QSKIP("the browser-view program is not built");
#else
            http = std::make_unique<peltra::test::TinyHttpServer>();
            serveGiftListPage(*http);
            list = std::make_unique<RRoomShowGiftList>();
            showGiftListOver(*list, live.get());
            if (QTest::currentTestFailed()) {
                return;
            }
#endif
        }

        // As the live window's forms make them, in the middle of the live
        // window.
        std::unique_ptr<QWidget> host;
        if (dialog == QLatin1String("guard dialog")) {
            host
                = faceWindow(new QWidget, QColor(30, 60, 220), QRect(400, 240, 712, 443), QStringLiteral("守护团介绍"));
            new FramelessShell(host.get(), Qt::Widget, FramelessShell::Translucent);
        } else if (dialog == QLatin1String("vote record window")) {
            host = faceWindow(new QWidget, QColor(30, 60, 220), QRect(450, 200, 460, 560), QStringLiteral("投票"));
            new FramelessShell(
                host.get(), Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        } else if (dialog == QLatin1String("user card")) {
            host = faceWindow(new QWidget, QColor(30, 60, 220), QRect(500, 300, 400, 440), QStringLiteral("用户卡片"));
            new FramelessShell(host.get(), Qt::WindowSystemMenuHint, FramelessShell::Translucent);
        } else if (dialog == QLatin1String("bubble chooser")) {
            // A child of the live window made a window, as the live window
            // keeps its chooser of chat bubbles.
            host = faceWindow(new QWidget(live.get(), Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
                QColor(30, 60, 220), QRect(508, 330, 484, 370), QStringLiteral("选择喊话内容"));
            host->setAttribute(Qt::WA_TranslucentBackground);
        } else {
            host
                = faceWindow(new QWidget, QColor(30, 60, 220), QRect(480, 220, 446, 520), QStringLiteral("设置欢迎词"));
            new FramelessShell(
                host.get(), Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        }
        hostOpensOver(host.get(), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        const auto levels = [&] {
            return QStringLiteral("the dialog at %1, the live window at %2, the gift list's page at %3 of %4; the keys "
                                  "in %5")
                .arg(stackLevel(host.get()))
                .arg(stackLevel(live.get()))
                .arg(list ? levelOfProgram(pageProgram) : -1)
                .arg(peltra::os::stackingOrder().size())
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none of the client's"));
        };
        // Above the live window, and above the gift list's page that it
        // overlaps.
        const auto onTop = [&] {
            const int at = stackLevel(host.get());
            return at > stackLevel(live.get()) && (!list || at > levelOfProgram(pageProgram));
        };
        // The host clicks the live window beside it.
        hostClicksAt(inLive);
        QTRY_COMPARE(QApplication::activeWindow(), live.get());
        if (giftList == QLatin1String("shown again")) {
            list->showPanel();
        }
        // However long the window manager takes to carry out the click.
        QTest::qWait(1500);
        QTRY_VERIFY2(onTop(), qPrintable(levels()));
        // And so it stays, with the keys where the host clicked.
        QTest::qWait(1500);
        QVERIFY2(onTop(), qPrintable(levels()));
        QVERIFY2(QApplication::activeWindow() == live.get(), qPrintable(levels()));
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(host.get()).isEmpty(), qPrintable(undrawnAt(host.get())), 5000);

        // A result that comes by itself over both goes beneath the dialog.
        rVoteResult result(nullptr);
        result.move(host->x() + 40, host->y() + 20);
        result.show();
        QVERIFY(QTest::qWaitForWindowExposed(&result));
        const auto rightPlace = [&] {
            const int at = stackLevel(&result);
            return framed(&result) && at > stackLevel(live.get()) && stackLevel(host.get()) > at;
        };
        const auto withResult
            = [&] { return levels() + QStringLiteral(", the result at %1").arg(stackLevel(&result)); };
        QVERIFY2(QTest::qWaitFor(rightPlace, 10000), qPrintable(withResult()));
        // And so it stays once the desktop has settled (the client looks at
        // what it stacked again up to 3 s later).
        QTest::qWait(3500);
        QVERIFY2(rightPlace(), qPrintable(withResult()));
    }

    // The host has the welcome words open over the live window and clicks
    // the room's gift list (the browser-view program's window, the live
    // window's own, which takes no keys) where it lies above their title:
    // the welcome words keep the keys and stay above the live window (xfwm4
    // raises the live window with the list).
    void welcomeWordsStayAboveTheLiveWindowOnAClickOnTheGiftList()
    {
#ifndef PELTRA_CEFVIEW_PROGRAM
        QSKIP("the browser-view program is not built");
#else
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        peltra::test::TinyHttpServer http;
        serveGiftListPage(http);
        const QString pageProgram = QStringLiteral("libRRCefView");
        // Over the live window, its top above the welcome words' title.
        RRoomShowGiftList list;
        showGiftListOver(list, live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        // Its page draws (and takes clicks on) a card at its top.
        drawPageCard(list, 272);

        auto words
            = faceWindow(new QWidget, QColor(30, 60, 220), QRect(480, 220, 446, 520), QStringLiteral("设置欢迎词"));
        new FramelessShell(
            words.get(), Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        hostOpensOver(words.get(), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        const auto levels = [&] {
            return QStringLiteral("the welcome words at %1, the live window at %2, the gift list's page at %3 of %4; "
                                  "the keys in %5")
                .arg(stackLevel(words.get()))
                .arg(stackLevel(live.get()))
                .arg(levelOfProgram(pageProgram))
                .arg(peltra::os::stackingOrder().size())
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                  : QStringLiteral("none of the client's"));
        };
        QTRY_VERIFY2(stackLevel(words.get()) > levelOfProgram(pageProgram), qPrintable(levels()));
        const auto inFront = [&] {
            return stackLevel(words.get()) > stackLevel(live.get()) && QApplication::activeWindow() == words.get();
        };
        QVERIFY2(inFront(), qPrintable(levels()));

        // On the list's card, above the welcome words' title.
        hostClicksAt(QPoint(700, 160));
        // However long the window manager takes to carry out the click.
        QTest::qWait(1500);
        QTRY_VERIFY2(inFront(), qPrintable(levels()));
        // And so it stays (the client looks at what it stacked again up to
        // 3 s later).
        QTest::qWait(3500);
        QVERIFY2(inFront(), qPrintable(levels()));
        list.hide();
#endif
    }

    // What plays over the live window and lets every input through (an
    // animation layer, the PK start countdown, the window the room's gift
    // list is drawn over) floats right over the live window: beneath the
    // user card the host has open, and beneath another program's window the
    // host has turned to when it starts; back in the live window, over it
    // again.
    void effectsFloatJustOverTheirWindow_data()
    {
        QTest::addColumn<QString>("effect");
        QTest::newRow("animation layer") << QStringLiteral("animation layer");
        QTest::newRow("PK start countdown") << QStringLiteral("PK start countdown");
        QTest::newRow("room's gift list") << QStringLiteral("room's gift list");
        // The home window, kept above the live window as a tool window, open
        // over the place where the countdown comes up.
        QTest::newRow("PK start countdown, the home window open there")
            << QStringLiteral("PK start countdown, the home window open there");
    }
    void effectsFloatJustOverTheirWindow()
    {
        QFETCH(QString, effect);
        auto live = liveWindow();
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        std::unique_ptr<QWidget> home;
        if (effect.contains(QLatin1String("home window"))) {
            home = homeWindow(QRect(660, 120, 325, 752));
            home->show();
            QVERIFY(QTest::qWaitForWindowExposed(home.get()));
            // xfwm4 hands a window the keys as it maps it, on a loaded
            // machine seconds later: that comes before the host's click into
            // the live window, or it would take the keys back from there
            // (openbox gives them to no window it maps).
            if (qEnvironmentVariable("PELTRA_DESKTOP") == QLatin1String("xfwm4")) {
                QTRY_VERIFY_WITH_TIMEOUT(home->isActiveWindow(), 30000);
            }
        }
        const QPoint inLive = live->mapToGlobal(QPoint(40, 40));
        const auto hostClicksLive = [&inLive] { hostClicksAt(inLive); };
        hostClicksLive();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), live.get(), 15000);
        // The user card, in the middle of the live window.
        auto card = faceWindow(new QWidget, QColor(30, 60, 220), QRect(500, 300, 400, 440), QStringLiteral("用户卡片"));
        new FramelessShell(card.get(), Qt::WindowSystemMenuHint, FramelessShell::Translucent);
        card->show();
        card->raise();
        card->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QTRY_VERIFY(stackLevel(card.get()) > stackLevel(live.get()));
        QTest::qWait(1000);

        // The host turns to another program, over part of the live window.
        QProcess other;
        other.start(QStringLiteral("xclock"), { QStringLiteral("-geometry"), QStringLiteral("300x300+300+350") });
        QVERIFY2(other.waitForStarted(), "xclock (x11-apps) did not start");
        const auto stopOther = qScopeGuard([&other] {
            other.kill();
            other.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(levelOfProgram(QStringLiteral("XClock")) >= 0, kProgramComesUpMs);
        const QString notTurned = hostActivatesProgramOver(QStringLiteral("XClock"), card.get());
        QVERIFY2(notTurned.isEmpty(), qPrintable(notTurned));

        std::unique_ptr<QWidget> layer;
        QTimer countingAgain;
        if (effect == QLatin1String("animation layer")) {
            layer = makeEffect(Effect::PassThrough, live.get(), QRect(150, 150, 1000, 700));
            layer->show();
        } else if (effect.startsWith(QLatin1String("PK start countdown"))) {
            // As the live window shows it when a PK starts.
            auto* countdown = new RPkTime(nullptr);
            layer.reset(countdown);
            countdown->move(620, 260);
            countdown->startCountdown();
            countdown->show();
            // It closes itself three seconds after its start, sooner than a
            // loaded machine gets through the looks below, which would then
            // look at a window no longer on show: it starts again before it
            // ends.
            connect(&countingAgain, &QTimer::timeout, countdown, &RPkTime::startCountdown);
            countingAgain.start(500);
        } else {
            // As the live window shows it on a gift, its page drawing a card
            // over the card.
            layer = pagelessGiftList(live.get(), QPoint(560, 120), 400, true);
        }
        QVERIFY(QTest::qWaitForWindowExposed(layer.get()));
        const auto levels = [&] {
            return QStringLiteral("the effect at %1%2, the live window at %3, the card at %4, the other program at "
                                  "%5, the home window at %6 of %7")
                .arg(stackLevel(layer.get()))
                .arg(layer->isVisible() ? QString() : QStringLiteral(" (closed)"))
                .arg(stackLevel(live.get()))
                .arg(stackLevel(card.get()))
                .arg(levelOfProgram(QStringLiteral("XClock")))
                .arg(home ? stackLevel(home.get()) : -1)
                .arg(peltra::os::stackingOrder().size());
        };
        const auto rightPlace = [&] {
            const int at = stackLevel(layer.get());
            return layer->isVisible() && at > stackLevel(live.get()) && stackLevel(card.get()) > at
                && levelOfProgram(QStringLiteral("XClock")) > at;
        };
        QVERIFY2(seenInOrder(rightPlace), qPrintable(levels()));
        // And so it stays once the desktop has settled.
        QTest::qWait(1500);
        QVERIFY2(seenInOrder(rightPlace), qPrintable(levels()));

        // Back in the live window: the effect is over it again. (The keys
        // go to the live window, or, from another program, to the card, the
        // live window's own dialog over it, as xfwm4 gives them.)
        hostClicksLive();
        const auto keys = [] {
            return QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QStringLiteral("none");
        };
        QTRY_VERIFY2(QApplication::activeWindow() == live.get() || QApplication::activeWindow() == card.get(),
            qPrintable(keys()));
        // (A loaded machine's window manager may raise the live window
        // seconds after the click; the effect follows it when it does.)
        const auto overLive = [&] { return layer->isVisible() && stackLevel(layer.get()) > stackLevel(live.get()); };
        QVERIFY2(seenInOrder(overLive, 20000), qPrintable(levels()));
        QTest::qWait(500);
        QVERIFY2(seenInOrder(overLive), qPrintable(levels()));
    }

    // An effect that lets every input through and starts while the host has
    // a dialog open over the live window (the gift animation layer with its
    // first animation, the room's gift list on a gift) never lies over the
    // dialog, not even for the moment it is mapped: the server maps such a
    // window on top of every other one, and it draws at once.
    void effectNeverComesUpOverTheHostsDialog_data()
    {
        QTest::addColumn<QString>("effect");
        QTest::addColumn<bool>("raisedBeforeMap");
        QTest::newRow("animation layer") << QStringLiteral("animation layer") << false;
        QTest::newRow("room's gift list") << QStringLiteral("room's gift list") << false;
        QTest::newRow("animation layer raised before its map") << QStringLiteral("animation layer") << true;
    }
    void effectNeverComesUpOverTheHostsDialog()
    {
        QFETCH(QString, effect);
        QFETCH(bool, raisedBeforeMap);
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        auto host
            = faceWindow(new QWidget, QColor(30, 60, 220), QRect(480, 220, 446, 520), QStringLiteral("设置欢迎词"));
        new FramelessShell(
            host.get(), Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
        hostOpensOver(host.get(), live.get());
        if (QTest::currentTestFailed()) {
            return;
        }

        std::unique_ptr<QWidget> layer;
        RRoomShowGiftList* list = nullptr;
        if (effect == QLatin1String("animation layer")) {
            // As the live window keeps it, over the whole room.
            layer = makeEffect(Effect::PassThrough, live.get(), QRect(145, 116, 1103, 818));
        } else {
            auto pageless = pagelessGiftList(live.get(), QPoint(560, 120), 700, false);
            list = pageless.get();
            layer = std::move(pageless);
        }
        quint64 shownAs = 0;
        const auto levels = [&] {
            const quint64 own = layer->windowHandle() ? layer->windowHandle()->winId() : 0;
            const quint64 top = peltra::os::topLevelWindowOf(own);
            return QStringLiteral("the effect at %1, the dialog at %2, the live window at %3 of %4 "
                                  "(effect 0x%5, shown as 0x%6, widget's 0x%7, top-level 0x%8)")
                .arg(stackLevel(layer.get()))
                .arg(stackLevel(host.get()))
                .arg(stackLevel(live.get()))
                .arg(peltra::os::stackingOrder().size())
                .arg(own, 0, 16)
                .arg(shownAs, 0, 16)
                .arg(quint64(layer->internalWinId()), 0, 16)
                .arg(top, 0, 16);
        };
        // Looked at on every turn of the event loop from the show on. One
        // look over the dialog alone can fall between the server's map and
        // the client's next turn, before the window has drawn: the fault is
        // an effect that is still over the dialog at the next look (before
        // the keeper put it in its place, a mapped effect stayed over the
        // dialog for 10 to 30 ms, many looks).
        QStringList over;
        const auto lookFor = [&](int ms) {
            QElapsedTimer watching;
            watching.start();
            QString lastOver;
            while (watching.elapsed() < ms) {
                if (mappedOnServer(layer.get()) && stackLevel(layer.get()) > stackLevel(host.get())) {
                    const QString now = QStringLiteral("%1 ms: %2").arg(watching.elapsed()).arg(levels());
                    if (!lastOver.isEmpty()) {
                        over << lastOver << now;
                    }
                    lastOver = now;
                } else {
                    lastOver.clear();
                }
                QTest::qWait(2);
            }
            if (!lastOver.isEmpty()) {
                over << lastOver;
            }
        };
        RaisedBeforeMap raiser(layer.get());
        raiser.watch(raisedBeforeMap);
        if (list) {
            list->showPanel();
        } else {
            layer->show();
        }
        shownAs = layer->windowHandle() ? layer->windowHandle()->winId() : 0;
        // One mapped over the dialog is put in its place before the show
        // returns, not only once its exposure comes.
        if (raisedBeforeMap) {
            QVERIFY(mappedOnServer(layer.get()));
            QVERIFY2(stackLevel(layer.get()) < stackLevel(host.get()),
                qPrintable(levels() + QStringLiteral(". Since the show: ") + raiser.story()));
        }
        const qint64 looksFrom = raiser.elapsed();
        lookFor(1500);
        QVERIFY2(over.isEmpty(),
            qPrintable(over.mid(0, 3).join(QStringLiteral("; "))
                + QStringLiteral(". Since the show (looks from %1 ms): %2").arg(looksFrom).arg(raiser.story())));
        // (It is on show: the looks above counted.)
        QVERIFY(mappedOnServer(layer.get()));
        // In its place: over the live window, beneath the dialog, which shows
        // its own pixels.
        QVERIFY2(stackLevel(layer.get()) > stackLevel(live.get()), qPrintable(levels()));
        QTRY_VERIFY2_WITH_TIMEOUT(undrawnAt(host.get()).isEmpty(), qPrintable(undrawnAt(host.get())), 5000);
    }

    // A window manager on a loaded machine may raise the live window long
    // after the host clicked into it, when nothing of the client's own tells
    // of it any more: the effect over the live window comes back over it all
    // the same. (The raise is asked for by another program, as a pager does,
    // seconds after everything has settled.)
    void effectComesBackOverALateRaise()
    {
        auto live = liveWindow();
        hostWorksInLiveWindow(live.get());
        if (QTest::currentTestFailed()) {
            return;
        }
        std::unique_ptr<QWidget> layer = makeEffect(Effect::PassThrough, live.get(), QRect(150, 150, 1000, 700));
        layer->show();
        QVERIFY(QTest::qWaitForWindowExposed(layer.get()));
        const auto levels = [&] {
            return QStringLiteral("the effect at %1, the live window at %2 of %3")
                .arg(stackLevel(layer.get()))
                .arg(stackLevel(live.get()))
                .arg(peltra::os::stackingOrder().size());
        };
        QTRY_VERIFY2(stackLevel(layer.get()) > stackLevel(live.get()), qPrintable(levels()));
        QTest::qWait(2500);

        QProcess::execute(QStringLiteral("xdotool"),
            { QStringLiteral("windowraise"), QString::number(live->windowHandle()->winId()) });
        QTRY_VERIFY2_WITH_TIMEOUT(stackLevel(layer.get()) > stackLevel(live.get()), qPrintable(levels()), 5000);
        QTest::qWait(500);
        QVERIFY2(stackLevel(layer.get()) > stackLevel(live.get()), qPrintable(levels()));
    }
};

PELTRA_TEST_MAIN(TestDesktopWindows)
#include "tst_desktopwindows.moc"
