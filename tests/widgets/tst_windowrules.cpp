// The client's windows on an X desktop, as the host sees them: each kind of
// window (a dialog the host opens, a modal box, a result that arrives by
// itself, a gift animation layer, a page; over the home window also the
// activity notice after sign-in and the page program's popup, whose pages
// draw after they have loaded) is drawn whole with nothing black
// where it draws nothing, lies above the window it belongs to, keeps its
// place beside a dialog the host has open, lies beneath another program the
// host turned to, and is still right after its owner was minimised and
// restored or moved. The live window's own parts (its chat input, its skin
// pictures) are drawn inside it where they belong after a move and a
// maximise, and a minimise the desktop has not carried out (or refuses)
// leaves its room as it was. The screen is read from the root window's pixels and
// the stacking from the window manager's list, through a connection of the
// test's own; clicks and moves go through the X server.
#include "support/EventCounter.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/ScaledWaits.h"
#include "support/ScreenDisplay.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include "activity/HeartBeatSignals.h"
#include "activity/rActivityRainPopups.h"
#include "activity/rActivityWebResult.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBoxAward.h"
#include "activity/rBonusResult.h"
#include "app/security/RSafeChatModeWidget.h"
#include "app/security/RSecurityNotices.h"
#include "app/security/rPassWordToast.h"
#include "app/security/rSafeModePopup.h"
#include "app/startup/RStartupHooks.h"
#include "home/rMainPanel.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rglobal/RPCSkinMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RChatList.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rFlashManager.h"
#include "room/pk/RPKKillResult.h"
#include "room/pk/RpkResultWidget.h"
#include "room/settings/RMarkWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "room/settings/RSetLiveRoomSpeakSpend.h"
#include "room/vote/rVoteResult.h"
#include "web/RCefProcessManager.h"
#include "web/RCefWidgetOSR.h"
#include "web/rBrowser.h"
#include "web/rGlobalWidgetManager.h"
#include "web/rPageWindow.h"
#include "widgets/Arrival.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h" // markMainWindow
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QBackingStore>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegion>
#include <QScopeGuard>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>
#include <qpa/qplatformbackingstore.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

enum class Kind { Dialog, Box, Arrival, Effect, Page, Notice, ProgramPage };
enum class Check {
    Drawn,
    AboveOwner,
    WithHostDialog,
    OtherProgram,
    MinimiseRestore,
    OwnerMoved,
    Dragged,
    ShapeIgnored
};
enum class LiveCheck { InputAfterMoveAndMaximise, MinimiseNotCarriedOut, SkinAfterMove, RoomSettingsOnOneClick };
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(LiveCheck)

// What arrives by itself over the live window, one class each, as the client
// brings it (the results first: they wait for their close buttons).
enum class Arrives {
    VoteResult, // rVoteResult
    GalaAward, // rAnnualBoxAward
    RedPacketResult, // rBonusResult
    RedPacketResultTigger, // rBonusResultTigger
    RainCard, // rActivityWebResult, the card a page asks for
    WinnersPage, // the rain's winners page (rBrowser)
    FirstRechargePage, // the page a recharge brings (rBrowser)
    SafeChatChooser, // RSafeChatModeWidget: the server limits the chat
    SafeModePopup, // rSafeModePopup: the server puts the account in safe mode
    ConfirmToast, // rPassWordToast: the server asks to confirm
    KillResult, // RPKKillResult: goes by itself
    FightResult, // RpkResultWidget: goes by itself
    HeartBeat, // HeartBeatSignals: goes with its task's time
    CandyResult, // rActivityTextResult: goes after a while
};
enum class Rule { Inside, ResultsArea, BeneathHostDialog, OneAtATime };
Q_DECLARE_METATYPE(Arrives)
Q_DECLARE_METATYPE(Rule)

namespace {

// The X server as another client sees it, and the screen the host sees (on a
// Wayland desktop another X server's, tests/support/ScreenDisplay.h).
class XServer
{
public:
    XServer()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        m_screen = xcb_connect(peltra::test::screenDisplay().constData(), nullptr);
        if (xcb_connection_has_error(m_connection) || xcb_connection_has_error(m_screen)) {
            return;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_screen)).data;
        m_screenRoot = screen->root;
        m_screenSize = QSize(screen->width_in_pixels, screen->height_in_pixels);
        m_stacking = atom("_NET_CLIENT_LIST_STACKING");
    }
    xcb_atom_t atom(const QByteArray& name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, quint16(name.size()), name.constData()), nullptr);
        const xcb_atom_t id = reply ? reply->atom : 0;
        std::free(reply);
        return id;
    }
    ~XServer()
    {
        xcb_disconnect(m_screen);
        xcb_disconnect(m_connection);
    }
    bool usable() const { return m_root != 0 && m_screenRoot != 0 && m_stacking != 0; }

    // The screen's pixels there (the client's screen coordinates), as the
    // root window of the host's screen holds them (what a compositing manager
    // painted, or the windows themselves without one).
    QImage pixels(const QRect& area) const
    {
        const QRect r = area.translated(peltra::test::screenOrigin()) & QRect(QPoint(0, 0), m_screenSize);
        if (r.isEmpty()) {
            return {};
        }
        xcb_get_image_reply_t* reply = xcb_get_image_reply(m_screen,
            xcb_get_image(m_screen, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screenRoot, qint16(r.x()), qint16(r.y()),
                quint16(r.width()), quint16(r.height()), ~0u),
            nullptr);
        if (!reply) {
            return {};
        }
        // Depth 24 in 32 bits a pixel, the server's byte order (Xvfb's).
        const int bytes = xcb_get_image_data_length(reply);
        QImage image;
        if (bytes >= r.width() * r.height() * 4) {
            image
                = QImage(xcb_get_image_data(reply), r.width(), r.height(), r.width() * 4, QImage::Format_RGB32).copy();
        }
        std::free(reply);
        return image;
    }

    // The windows the window manager keeps, bottom first.
    QVector<quint32> stacking() const
    {
        QVector<quint32> windows;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, m_stacking, XCB_ATOM_WINDOW, 0, 4096), nullptr);
        if (reply) {
            const auto* ids = static_cast<const quint32*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
                windows << ids[i];
            }
            std::free(reply);
        }
        return windows;
    }

    // Whether the window manager has minimised it: hidden in its state (a
    // compositing manager may keep a minimised window mapped).
    bool minimised(quint32 window) const
    {
        bool hidden = false;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
        if (reply) {
            const auto* states = static_cast<const quint32*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
                hidden = hidden || states[i] == atom("_NET_WM_STATE_HIDDEN");
            }
            std::free(reply);
        }
        return hidden || !viewable(window);
    }

    // The window it names its owner (WM_TRANSIENT_FOR), 0 for none.
    quint32 transientFor(quint32 window) const
    {
        quint32 owner = 0;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (reply && xcb_get_property_value_length(reply) >= 4) {
            owner = *static_cast<const quint32*>(xcb_get_property_value(reply));
        }
        std::free(reply);
        return owner;
    }

    // The window the window manager has given the keys (_NET_ACTIVE_WINDOW).
    quint32 activeWindow() const
    {
        quint32 active = 0;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (reply && xcb_get_property_value_length(reply) >= 4) {
            active = *static_cast<const quint32*>(xcb_get_property_value(reply));
        }
        std::free(reply);
        return active;
    }

    // Whether the window manager says it keeps that state or takes that
    // request (_NET_SUPPORTED).
    bool supports(const QByteArray& name) const
    {
        bool listed = false;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, m_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 1024), nullptr);
        if (reply) {
            const auto* atoms = static_cast<const quint32*>(xcb_get_property_value(reply));
            const xcb_atom_t wanted = atom(name);
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
                listed = listed || atoms[i] == wanted;
            }
            std::free(reply);
        }
        return listed;
    }

    bool viewable(quint32 window) const
    {
        xcb_get_window_attributes_reply_t* reply
            = xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return shown;
    }

    // Where the window lies on the screen (empty when it is gone).
    QRect placeOf(quint32 window) const
    {
        xcb_get_geometry_reply_t* size
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        QRect place;
        if (size && at) {
            place = QRect(at->dst_x, at->dst_y, size->width, size->height);
        }
        std::free(size);
        std::free(at);
        return place;
    }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_connection_t* m_screen = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_screenRoot = 0;
    QSize m_screenSize;
    xcb_atom_t m_stacking = 0;
};

XServer& xserver()
{
    static XServer server;
    return server;
}

// The native window of the widget's top level as the window manager lists it.
quint32 nativeOf(QWidget* widget)
{
    QWidget* window = widget->window();
    return quint32(window->windowHandle() ? window->windowHandle()->winId() : window->winId());
}

// Its place in the window manager's stacking (bottom 0), -1 when it keeps no
// such window (a child drawn inside its owner, a window it leaves alone).
int levelOf(quint32 window)
{
    return xserver().stacking().indexOf(window);
}

int levelOf(QWidget* widget)
{
    return widget->isWindow() ? levelOf(nativeOf(widget)) : -1;
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What a widget that draws nothing opaque is made of, for a failure to say.
QString partsOf(QWidget* widget)
{
    QStringList parts;
    const auto tell = [](QWidget* part) {
        return QStringLiteral("%1 \"%2\" %3%4%5%6")
            .arg(QLatin1String(part->metaObject()->className()), part->objectName(), describe(part->geometry()),
                part->isVisible() ? QString() : QStringLiteral(" hidden"),
                part->testAttribute(Qt::WA_StyledBackground) ? QStringLiteral(" styled") : QString(),
                part->updatesEnabled() ? QString() : QStringLiteral(" no updates"));
    };
    parts << tell(widget);
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        parts << tell(child);
    }
    return parts.join(QStringLiteral("; "));
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 10 && qAbs(qGreen(a) - qGreen(b)) <= 10 && qAbs(qBlue(a) - qBlue(b)) <= 10;
}

// What lies beneath a window may show through the shadow a compositing window
// manager draws around it: the same colour, each part darkened alike by at
// most half (never black, never another colour; one that draws its shadow
// beneath the whole window shows it darkest where the window's shape cuts it,
// by up to 45 percent).
bool shadowOf(QRgb shown, QRgb beneath)
{
    const int parts[3][2]
        = { { qRed(shown), qRed(beneath) }, { qGreen(shown), qGreen(beneath) }, { qBlue(shown), qBlue(beneath) } };
    double lowest = 1.0;
    double highest = 0.0;
    for (const auto& part : parts) {
        if (part[1] < 24) {
            if (part[0] > part[1] + 10) {
                return false;
            }
            continue;
        }
        const double ratio = double(part[0]) / part[1];
        lowest = qMin(lowest, ratio);
        highest = qMax(highest, ratio);
    }
    return lowest >= 0.5 && highest <= 1.02 && highest - lowest <= 0.08;
}

// What the screen is to show at points across a window: its own pixels where
// it draws them opaque, and what lies below where it draws nothing (outside
// its mask, or clear). Points it draws half see-through are not looked at.
struct Expected
{
    QPoint at;
    QRgb colour;
    bool own;
    // Also right when it shows anything but black (a point where a desktop
    // may show what lies beneath instead of the colour).
    bool orAnythingButBlack = false;
};

bool black(QRgb shown)
{
    return qRed(shown) + qGreen(shown) + qBlue(shown) <= 24;
}

QVector<Expected> expectedAt(QWidget* widget, const QPoint& topLeft, const std::function<QRgb(QPoint)>& below)
{
    QImage own;
    if (widget->isWindow()) {
        own = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    } else {
        // A part of a window draws over it: where it draws nothing the window
        // shows (grab() would fill that with the palette's background).
        own = QImage(widget->size(), QImage::Format_ARGB32_Premultiplied);
        own.fill(Qt::transparent);
        widget->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
        own = own.convertToFormat(QImage::Format_ARGB32);
    }
    const QRegion mask = peltra::shapeOf(widget);
    QVector<Expected> points;
    const int steps = 12;
    for (int fy = 0; fy <= steps; ++fy) {
        for (int fx = 0; fx <= steps; ++fx) {
            const QPoint local(qMin(widget->width() - 1, widget->width() * fx / steps),
                qMin(widget->height() - 1, widget->height() * fy / steps));
            const QPoint global = topLeft + local;
            const QRgb mine = own.pixel(local * own.devicePixelRatio());
            const bool outside = !mask.isEmpty() && !mask.contains(local);
            if (outside || qAlpha(mine) == 0) {
                const QRgb under = below(global);
                if (qAlpha(under) == 255) {
                    points << Expected { global, under, false };
                }
            } else if (qAlpha(mine) == 255) {
                points << Expected { global, mine, true };
            }
        }
    }
    return points;
}

// Empty when the screen shows every point as expected; else what it shows.
QString mismatches(const QVector<Expected>& points)
{
    QRect area;
    int own = 0;
    for (const Expected& point : points) {
        area |= QRect(point.at, QSize(1, 1));
        own += point.own ? 1 : 0;
    }
    if (own == 0) {
        return QStringLiteral("nothing opaque to look at");
    }
    const QImage screen = xserver().pixels(area);
    if (screen.isNull()) {
        return QStringLiteral("the root window could not be read");
    }
    QStringList wrong;
    for (const Expected& point : points) {
        const QRgb shown = screen.pixel(point.at - area.topLeft());
        if (!near(shown, point.colour) && (point.own || !shadowOf(shown, point.colour))
            && !(point.orAnythingButBlack && !black(shown))) {
            wrong << QStringLiteral("%1,%2 %3 for %4%5")
                         .arg(point.at.x())
                         .arg(point.at.y())
                         .arg(QColor(shown).name(), QColor(point.colour).name(),
                             point.own ? QString() : QStringLiteral(" (beneath)"));
        }
    }
    if (wrong.isEmpty()) {
        return {};
    }
    return QStringLiteral("%1 of %2 points wrong: %3")
        .arg(wrong.size())
        .arg(points.size())
        .arg(QStringList(wrong.mid(0, 6)).join(QStringLiteral("; ")));
}

// How many of the window's own points the screen shows at that place.
int ownShown(const QVector<Expected>& points)
{
    QRect area;
    for (const Expected& point : points) {
        area |= QRect(point.at, QSize(1, 1));
    }
    const QImage screen = xserver().pixels(area);
    int shown = 0;
    for (const Expected& point : points) {
        shown += point.own && !screen.isNull() && near(screen.pixel(point.at - area.topLeft()), point.colour) ? 1 : 0;
    }
    return shown;
}

// Asks the client's display about its windows, or has them moved or their
// states changed, as a pager or a window list does.
void xdotool(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// The host's pointer and keys on the screen the host sees.
void hostInput(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(peltra::test::screenEnvironment());
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished();
}

QStringList pointerTo(const QPoint& at)
{
    const QPoint shown = peltra::test::onScreen(at);
    return { QStringLiteral("mousemove"), QString::number(shown.x()), QString::number(shown.y()) };
}

// The host's click there (the client's screen coordinates).
void hostClicksAt(const QPoint& at)
{
    hostInput(pointerTo(at) << QStringLiteral("click") << QStringLiteral("1"));
}

// The host drags a window from that point by the window manager's own move
// (the Super key held, as weston and GNOME's desktops bind it): on a desktop
// whose window manager moves no window at another program's request.
void hostDragsWithTheWindowManager(const QPoint& from, const QPoint& by)
{
    QStringList steps = pointerTo(from);
    steps << QStringLiteral("keydown") << QStringLiteral("super") << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int step = 1; step <= 4; ++step) {
        steps << pointerTo(from + by * step / 4);
    }
    steps << QStringLiteral("mouseup") << QStringLiteral("1") << QStringLiteral("keyup") << QStringLiteral("super");
    hostInput(steps);
}

const QRgb kOwnerColour = qRgb(32, 160, 64);
const QRgb kClockColour = qRgb(192, 128, 0);
const QRgb kNoticeColour = qRgb(48, 96, 192);

// A page that draws one colour over the whole of its view, as a page does
// whose content comes after it has loaded (here: a moment after).
const QByteArray kNoticePage
    = QByteArrayLiteral("<!DOCTYPE html><html style=\"height:100%\"><body style=\"margin:0\"><script>"
                        "setTimeout(function () { document.documentElement.style.background = '#3060c0'; }, 600);"
                        "</script></body></html>");

// Points across a rectangle, all of one colour.
QVector<Expected> pointsAcross(const QRect& place, QRgb colour)
{
    QVector<Expected> points;
    const int steps = 12;
    for (int fy = 0; fy <= steps; ++fy) {
        for (int fx = 0; fx <= steps; ++fx) {
            points << Expected { place.topLeft()
                    + QPoint(qMin(place.width() - 1, place.width() * fx / steps),
                        qMin(place.height() - 1, place.height() * fy / steps)),
                colour, true };
        }
    }
    return points;
}

// The owner's face colour where the owner lies, nothing known elsewhere.
std::function<QRgb(QPoint)> ownerBelow(const QRect& owner)
{
    return [owner](const QPoint& at) { return owner.contains(at) ? kOwnerColour : qRgba(0, 0, 0, 0); };
}

// The window the others belong to, as the client makes it: the live window
// (frameless, in the task bar) or the home window (frameless, rounded),
// each a main window, drawing one colour all over.
std::unique_ptr<QWidget> ownerWindow(bool home)
{
    std::unique_ptr<QWidget> owner(
        new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint));
    if (home) {
        new FramelessShell(owner.get(), Qt::Window, FramelessShell::Translucent);
    }
    // (Its colour by its palette, not a style sheet: in loaded runs a face
    // given its colour by a style sheet, drawn by itself, came out in the
    // window's own grey while its sheet still named the colour; the rows
    // look at what lies over the owner, not at the style sheet's engine.)
    auto* face = new QWidget(owner.get());
    QPalette colours = face->palette();
    colours.setColor(QPalette::Window, QColor(kOwnerColour));
    face->setPalette(colours);
    face->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(owner.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);
    owner->setWindowTitle(home ? QStringLiteral("主页") : QStringLiteral("直播"));
    owner->setGeometry(home ? QRect(200, 100, 1000, 700) : QRect(100, 60, 1100, 820));
    peltra::markMainWindow(owner.get());
    return owner;
}

// The host's dialog, as the room's settings open it: a frameless window of
// its own, centred where the host asked for it.
std::unique_ptr<QWidget> hostDialog(const QPoint& at)
{
    auto* spend = new RSetLiveRoomSpeakSpend();
    std::unique_ptr<QWidget> dialog(spend);
    spend->setSpendNum(5);
    dialog->move(at);
    dialog->show();
    return dialog;
}

// The gift animation layer as the live window has it, playing a frame: a
// rounded card in the middle of a layer that draws nothing else.
std::unique_ptr<QWidget> giftLayer(QWidget* owner, const QPoint& inOwner)
{
    std::unique_ptr<rFlashManager> layer(new rFlashManager(owner));
    layer->hide();
    peltra::putInOverlay(layer.get(), owner, peltra::OverlayKind::Effects);
    layer->player()->hide();
    auto* frame = new QWidget(layer.get());
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("background: #e02080; border-radius: 40px;"));
    frame->setGeometry(100, 80, 240, 160);
    layer->resize(440, 320);
    const QPoint global = owner->mapToGlobal(inOwner);
    layer->move(layer->isWindow() ? global : layer->parentWidget()->mapFromGlobal(global));
    layer->show();
    return layer;
}

// The room's gift list as the live window shows it on a gift: its page,
// drawn inside the client (a view that paints the page's one colour), draws a
// card at its top and nothing below it.
std::unique_ptr<QWidget> giftListPage(QWidget* owner, const QPoint& inOwner)
{
    RRoomShowGiftList::PageViewHook hook;
    hook.create = [](QWidget* parent) {
        auto* view = new QWidget(parent);
        view->setAttribute(Qt::WA_StyledBackground);
        view->setStyleSheet(QStringLiteral("background: #3060c0;"));
        return view;
    };
    hook.loadUrl = [](QWidget*, const QString&) {};
    hook.setWindowFlags = [](QWidget*, int) {};
    RRoomShowGiftList::setPageViewHook(hook);
    auto list = std::make_unique<RRoomShowGiftList>(nullptr);
    list->hide();
    peltra::putInOverlay(list.get(), owner, peltra::OverlayKind::Effects);
    list->loadPage();
    list->setOwner(owner);
    list->showPanel();
    const QPoint global = owner->mapToGlobal(inOwner);
    list->move(list->isWindow() ? global : list->parentWidget()->mapFromGlobal(global));
    list->setPageShape(QJsonObject { { QStringLiteral("rects"),
        QJsonArray { QJsonObject { { QStringLiteral("x"), 0 }, { QStringLiteral("y"), 0 },
            { QStringLiteral("width"), 388 }, { QStringLiteral("height"), 200 } } } } });
    return list;
}

// The message box the client shows over a window, which waits for the host.
QWidget* boxOver(QWidget* owner)
{
    MyMessageBox::showMessage(owner, QStringLiteral("提示"), QStringLiteral("房间设置已保存"), false);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<MyMessageBox*>(window) && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Another program over part of the screen, in one colour all over.
class Clock
{
public:
    explicit Clock(const QRect& place)
    {
        const QString colour = QColor(kClockColour).name();
        m_started = QProcess::startDetached(QStringLiteral("xclock"),
            { QStringLiteral("-geometry"), describe(place), QStringLiteral("-bg"), colour, QStringLiteral("-fg"),
                colour, QStringLiteral("-hd"), colour, QStringLiteral("-hl"), colour },
            QString(), &m_pid);
    }
    ~Clock()
    {
        if (m_pid > 0) {
            QProcess::execute(QStringLiteral("kill"), { QString::number(m_pid) });
        }
    }
    bool started() const { return m_started; }
    quint32 window() const
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(m_pid) });
        search.waitForFinished();
        return search.readAllStandardOutput().split('\n').value(0).trimmed().toUInt();
    }

private:
    qint64 m_pid = 0;
    bool m_started = false;
};

// Points across a rectangle of the clock (a ring clear of its middle).
QVector<Expected> clockPoints(const QRect& place)
{
    QVector<Expected> points;
    for (int f = 1; f <= 9; ++f) {
        const int x = place.x() + place.width() * f / 10;
        const int y = place.y() + place.height() * f / 10;
        points << Expected { QPoint(x, place.y() + 6), kClockColour, true }
               << Expected { QPoint(x, place.bottom() - 6), kClockColour, true }
               << Expected { QPoint(place.x() + 6, y), kClockColour, true }
               << Expected { QPoint(place.right() - 6, y), kClockColour, true };
    }
    return points;
}

// The widget's place on the screen, where the X server has its window: the
// toolkit's own note of it stays where it asked for the window when the
// window manager places the window elsewhere without telling it (weston).
QRect globalRect(QWidget* widget)
{
    QWidget* window = widget->window();
    const QRect placed = xserver().placeOf(nativeOf(window));
    if (placed.isEmpty()) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    return QRect(placed.topLeft() + widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// A point of the widget on the screen.
QPoint globalPoint(QWidget* widget, const QPoint& at)
{
    return globalRect(widget).topLeft() + at;
}

// How many of a window's own points the client's last picture of it (what
// it handed the X server) holds: when the screen shows something else, a
// failure says whether the client or the desktop is behind.
QString inTheClientsPicture(QWidget* window, const QVector<Expected>& points)
{
    QBackingStore* store = window->backingStore();
    const QImage picture = store && store->handle() ? store->handle()->toImage() : QImage();
    if (picture.isNull()) {
        return QStringLiteral("the client keeps no picture of its window");
    }
    const QPoint origin = globalRect(window).topLeft();
    int own = 0;
    int held = 0;
    for (const Expected& point : points) {
        if (point.own) {
            const QPoint at = (point.at - origin) * picture.devicePixelRatio();
            ++own;
            held += picture.valid(at) && near(picture.pixel(at), point.colour) ? 1 : 0;
        }
    }
    return QStringLiteral("the client's picture of its window holds %1 of its %2 own points; the toolkit takes the "
                          "window for %3")
        .arg(held)
        .arg(own)
        .arg(window->windowHandle() && window->windowHandle()->isExposed() ? QStringLiteral("exposed")
                                                                           : QStringLiteral("not exposed"));
}

// The points of one of the live window's parts where it draws opaque, as it
// draws them inside the window (no background of its own, inside its mask),
// at that place on the screen; what lies beneath the rest is not looked at.
QVector<Expected> partPoints(QWidget* part, const QPoint& topLeft, const QRect& leaveOut = QRect())
{
    QImage own(part->size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    {
        QPainter painter(&own);
        part->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const QRegion mask = part->mask();
    QVector<Expected> points;
    for (int y = 0; y < part->height(); y += qMax(1, part->height() / 24)) {
        for (int x = 0; x < part->width(); x += qMax(1, part->width() / 24)) {
            const QPoint local(x, y);
            const QRgb mine = own.pixel(local);
            // (What lies off the screen is not looked at.)
            if (qAlpha(mine) == 255 && (mask.isEmpty() || mask.contains(local)) && !leaveOut.contains(local)
                && QRect(0, 0, 1920, 1080).contains(topLeft + local)) {
                points << Expected { topLeft + local, mine, true };
            }
        }
    }
    return points;
}

// The chat input as the host sees it, clear of its blinking text cursor.
QVector<Expected> inputPoints(QTextEdit* input)
{
    const QRect cursor
        = QRect(input->viewport()->mapTo(input, input->cursorRect().topLeft()), input->cursorRect().size())
              .adjusted(-4, -4, 4, 4);
    return partPoints(input, globalRect(input).topLeft(), cursor);
}

// The skin table and its pictures, as the skin manager downloads them.
bool writeSkin(const QMap<int, QImage>& pictures)
{
    QJsonArray rows;
    QDir().mkpath(QStringLiteral("res/skin"));
    QDir().mkpath(QStringLiteral("res/dataTable"));
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        const QString name = it.key() == 0 ? QStringLiteral("skin_frame.png") : QStringLiteral("skin_top.png");
        rows.append(QJsonObject { { QStringLiteral("location"), it.key() }, { QStringLiteral("imageName"), name },
            { QStringLiteral("version"), QStringLiteral("1") } });
        if (!it.value().save(QStringLiteral("res/skin/%1_1.png").arg(it.key()))) {
            return false;
        }
    }
    const auto table = [](const QString& file, const QJsonArray& rows) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return false;
        }
        out.write(QJsonDocument(QJsonObject { { QStringLiteral("rows"), rows } }).toJson());
        return true;
    };
    const QJsonArray config { QJsonObject { { QStringLiteral("configId"), QStringLiteral("535") },
        { QStringLiteral("configValue"), pictures.isEmpty() ? QStringLiteral("1") : QStringLiteral("0") } } };
    return table(QStringLiteral("res/dataTable/PCSkin_rules.json"), rows)
        && table(QStringLiteral("res/dataTable/PublicConfig_rules.json"), config)
        && RPCSkinMgr::getInstance()->loadListTable(QStringLiteral("res/dataTable/PCSkin_rules.json"))
        && RPublicConfigMgr::getInstance()->loadListTable(QStringLiteral("res/dataTable/PublicConfig_rules.json"));
}

// How long the desktop may take to map, activate or show what the client
// asked for: a compositing window manager starved by a machine whose every
// core is busy has been seen to take over 5 s (mutter).
constexpr int kScreenMs = 10000;

// Counts the pointer's entries into a widget.
class EnterCount : public QObject
{
public:
    explicit EnterCount(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Enter ? 1 : 0;
        return false;
    }
};

// Waits until the screen shows it, for that long: a row that fails reports
// then (Qt Test's own waits try a second, longer time before they fail).
#define SEEN_WITHIN(expr, message, timeout)                                                                            \
    QVERIFY2(peltra::test::dayWait([&] { return bool(expr); }, timeout), message)

// Rows weston's X window manager does not pass, with what it does otherwise
// than the six other desktops; there they are skipped with that reason, and
// everywhere else they hold. It keeps a declared position only for a normal
// window that has no owner; a window with an owner (the notice beside the
// home window) is placed by it, elsewhere than the client placed it.
QString differsOnThisDesktop(const QString& row)
{
    if (qgetenv("PELTRA_DESKTOP") != "weston") {
        return QString();
    }
    if (row.startsWith(QLatin1String("notice over home")) || row.startsWith(QLatin1String("program page over home"))
        || row == QLatin1String("noticeOverHomeLiesBesideIt")) {
        return QStringLiteral("weston places an owned window itself, not where the client declared it");
    }
    return QString();
}

// Whether the window manager tells a client where it has placed or moved its
// window (the configure event the client's conventions ask of it); weston's X
// window manager tells nothing, so there the client's note of the place of a
// window weston placed or moved stays where the client last had it.
bool tellsTheClientItsPlace()
{
    return qgetenv("PELTRA_DESKTOP") != "weston";
}

} // namespace

class TestWindowRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs an X desktop (tests/support/on-desktop.sh)");
        }
        QVERIFY(xserver().usable());
        // What the client sets up at its start for its windows.
        RStartupHooks::install();
        // The page windows the activity hub opens, as the client has them.
        rGlobalWidgetManager::getInstance();
        // The page program's popup gets its page from the program the client runs.
        RCefProcessManager::setProgramName(QStringLiteral(PELTRA_CEFVIEW_PROGRAM));
        m_pages.route(QStringLiteral("/notice.html"), 200, kNoticePage, QByteArrayLiteral("text/html"));
        // (The page popups take their pages from the configured page servers.)
        for (const QString& server : { QStringLiteral("H5Server"), QStringLiteral("H5WebServer") }) {
            RGlobalConfig::getInstance()->setConfig(server, m_pages.url(QStringLiteral("/")).toString());
        }
        // The server's broadcasts reach the client by their names' ids.
        QVERIFY(RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json")));
        // By sign-in the home window's pages have started the web engine: a
        // page popup's page loads in moments.
        QWebEngineView warm;
        QSignalSpy loaded(&warm, &QWebEngineView::loadFinished);
        warm.load(m_pages.url(QStringLiteral("/notice.html")));
        QVERIFY(loaded.wait(peltra::test::scaledMs(30000)));
    }

    void cleanup()
    {
        // What the room's activity brought goes with the room.
        rActivityWebResultManager::getInstance()->closeRoomWindows();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<MyMessageBox*>(window)) {
                window->close();
            }
        }
        // The pages go before their owner, as the client's windows go.
        delete rGlobalWidgetManager::getInstance()->activityCefPopup();
        rActivityWebResultManager::getInstance()->releasePageWindows();
        m_owned.clear();
        QVERIFY(peltra::test::runPosted()); // the closed boxes are deleted
    }

    void rules_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Check>("check");
        QTest::addColumn<bool>("home");
        const QList<QPair<const char*, Kind>> kinds { { "dialog", Kind::Dialog }, { "box", Kind::Box },
            { "arrival", Kind::Arrival }, { "effect", Kind::Effect }, { "page", Kind::Page },
            { "notice", Kind::Notice }, { "program page", Kind::ProgramPage } };
        const QList<QPair<const char*, Check>> checks { { "drawn", Check::Drawn }, { "above owner", Check::AboveOwner },
            { "with a host dialog", Check::WithHostDialog }, { "beneath another program", Check::OtherProgram },
            { "after minimise and restore", Check::MinimiseRestore }, { "after the owner moved", Check::OwnerMoved } };
        // (The notice and the page program's popup come before a live only.)
        for (const auto& kind : kinds.mid(0, 5)) {
            for (const auto& check : checks) {
                QTest::addRow("%s %s", kind.first, check.first) << kind.second << check.second << false;
            }
        }
        // Before a live the home window is the owner. The activity notice
        // after sign-in and the page program's popup are taller than the home
        // window: windows of their own.
        const auto overHome = kinds.mid(0, 3) + kinds.mid(5, 2);
        for (const auto& kind : overHome) {
            for (const auto& check : checks.mid(0, 2)) {
                QTest::addRow("%s over home %s", kind.first, check.first) << kind.second << check.second << true;
            }
        }
        // What the host opens is dragged by its title through the window
        // manager; where a desktop ignores a window's shape, a shaped window
        // shows square in its own colour, never black.
        for (const auto& kind : kinds.mid(0, 2)) {
            QTest::addRow("%s a drag that moves", kind.first) << kind.second << Check::Dragged << false;
            QTest::addRow("%s a shape-ignoring desktop without black", kind.first)
                << kind.second << Check::ShapeIgnored << false;
        }
    }

    void rules()
    {
        if (const QString reason = differsOnThisDesktop(QString::fromLatin1(QTest::currentDataTag()));
            !reason.isEmpty()) {
            QSKIP(qPrintable(reason));
        }
        QFETCH(Kind, kind);
        QFETCH(Check, check);
        QFETCH(bool, home);
        QElapsedTimer clock;
        clock.start();

        m_owned.push_back(ownerWindow(home));
        QWidget* owner = m_owned.back().get();
        owner->show();
        QTRY_VERIFY_WITH_TIMEOUT(xserver().viewable(nativeOf(owner)), peltra::test::scaledMs(kScreenMs));
        SEEN_WITHIN(mismatches(expectedAt(owner, globalPoint(owner, {}), ownerBelow({}))).isEmpty(),
            qPrintable(
                QStringLiteral("owner: ") + mismatches(expectedAt(owner, globalPoint(owner, {}), ownerBelow({})))),
            kScreenMs);
        hostClicksAt(globalPoint(owner, QPoint(30, 30)));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), owner, peltra::test::scaledMs(kScreenMs));

        // A dialog the host has open over the middle of the owner, before
        // what comes by itself arrives.
        const bool comesByItself = kind == Kind::Arrival || kind == Kind::Effect || kind == Kind::Page
            || kind == Kind::Notice || kind == Kind::ProgramPage;
        QWidget* hostOpen = nullptr;
        if (check == Check::WithHostDialog && kind != Kind::Dialog) {
            m_owned.push_back(hostDialog(owner->mapToGlobal(QPoint(380, 240))));
            hostOpen = m_owned.back().get();
            SEEN_WITHIN(mismatches(expectedAt(hostOpen, globalRect(hostOpen).topLeft(), ownerBelow(globalRect(owner))))
                            .isEmpty(),
                "the host's dialog is not drawn", kScreenMs);
        }

        QWidget* window = show(kind, owner);
        QVERIFY(window);
        // (Where the host's dialog lies, what shows beneath is the row's to say.)
        const auto shownWhole = [&](QWidget* w, const QPoint& at) {
            if (kind == Kind::Notice || kind == Kind::ProgramPage) {
                // Its page draws all of it, whatever the window's mask says.
                return mismatches(pointsAcross(QRect(at, w->size()), kNoticeColour));
            }
            const QRect ownerPlace = globalRect(owner);
            const QRect covered = hostOpen ? globalRect(hostOpen) : QRect();
            return mismatches(expectedAt(w, at, [ownerPlace, covered](const QPoint& point) {
                return ownerPlace.contains(point) && !covered.contains(point) ? kOwnerColour : qRgba(0, 0, 0, 0);
            }));
        };
        if (!(hostOpen && comesByItself)) {
            SEEN_WITHIN(shownWhole(window, globalRect(window).topLeft()).isEmpty(),
                qPrintable(QStringLiteral("not drawn whole at %1: %2")
                               .arg(describe(globalRect(window)), shownWhole(window, globalRect(window).topLeft()))),
                kScreenMs);
        }
        if (kind == Kind::Notice) {
            // The notice leaves the keys where the host was typing. (The
            // page program's popup opens at the host's click on a banner or
            // a page, and takes them.)
            QVERIFY2(QApplication::activeWindow() == owner,
                qPrintable(
                    QStringLiteral("the keys went to %1")
                        .arg(QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                          : "no window")));
        }
        const auto stackedAbove = [](QWidget* upper, QWidget* lower) {
            const int up = levelOf(upper);
            return up < 0 || up > levelOf(lower);
        };
        QVERIFY2(stackedAbove(window, owner),
            qPrintable(QStringLiteral("at %1 beneath its owner at %2").arg(levelOf(window)).arg(levelOf(owner))));

        switch (check) {
        case Check::Drawn:
            break;
        case Check::AboveOwner: {
            // The host clicks its owner beside it (where it does not lie: a
            // window manager may place it elsewhere than asked).
            QPoint beside = globalPoint(owner, QPoint(owner->width() - 30, owner->height() - 30));
            for (const QPoint& corner : { QPoint(owner->width() - 30, owner->height() - 30),
                     QPoint(30, owner->height() - 30), QPoint(owner->width() - 30, 30), QPoint(30, 30) }) {
                if (!globalRect(window).adjusted(-40, -40, 40, 40).contains(globalPoint(owner, corner))) {
                    beside = globalPoint(owner, corner);
                    break;
                }
            }
            hostClicksAt(beside);
            SEEN_WITHIN(shownWhole(window, globalRect(window).topLeft()).isEmpty() && stackedAbove(window, owner),
                qPrintable(QStringLiteral("after a click on the owner (%1 at %2, owner at %3): %4")
                               .arg(describe(globalRect(window)))
                               .arg(levelOf(window))
                               .arg(levelOf(owner))
                               .arg(shownWhole(window, globalRect(window).topLeft()))),
                kScreenMs);
            break;
        }
        case Check::WithHostDialog: {
            if (kind == Kind::Dialog) {
                // A second dialog the host opens over the first covers it.
                m_owned.push_back(hostDialog(globalRect(window).topLeft() + QPoint(60, 40)));
                hostOpen = m_owned.back().get();
            }
            QWidget* upper = comesByItself || kind == Kind::Dialog ? hostOpen : window;
            QWidget* lower = upper == hostOpen ? window : hostOpen;
            const auto below = [&](const QPoint&) { return qRgba(0, 0, 0, 0); };
            SEEN_WITHIN(mismatches(expectedAt(upper, globalRect(upper).topLeft(), below)).isEmpty()
                    && stackedAbove(upper, lower),
                qPrintable(QStringLiteral("%1 (at %2) is not whole over %3 (at %4): %5")
                               .arg(upper->metaObject()->className())
                               .arg(levelOf(upper))
                               .arg(lower->metaObject()->className())
                               .arg(levelOf(lower))
                               .arg(mismatches(expectedAt(upper, globalRect(upper).topLeft(), below)))),
                kScreenMs);
            break;
        }
        case Check::OtherProgram: {
            const QPoint wanted = globalRect(window).center() - QPoint(100, 100);
            Clock program(QRect(wanted, QSize(200, 200)));
            QVERIFY(program.started());
            QTRY_VERIFY_WITH_TIMEOUT(program.window() != 0, peltra::test::scaledMs(30000));
            // (Where the window manager put it, inside its frame; one that
            // placed it elsewhere is asked to move it over the window.)
            if (!globalRect(window).intersects(xserver().placeOf(program.window()))) {
                xdotool({ QStringLiteral("windowmove"), QString::number(program.window()), QString::number(wanted.x()),
                    QString::number(wanted.y()) });
            }
            SEEN_WITHIN(globalRect(window).intersects(xserver().placeOf(program.window())),
                qPrintable(QStringLiteral("the clock lies at %1").arg(describe(xserver().placeOf(program.window())))),
                kScreenMs);
            const QRect place = xserver().placeOf(program.window());
            // The host turns to it, as a pager does; asked again while the
            // window manager has not put it over the client's windows.
            QElapsedTimer asked;
            const auto activate = [&] {
                xdotool({ QStringLiteral("windowactivate"), QString::number(program.window()) });
                asked.start();
            };
            activate();
            const bool turned = QTest::qWaitFor(
                [&] {
                    if (mismatches(clockPoints(place)).isEmpty()) {
                        return true;
                    }
                    if (asked.elapsed() > 2000) {
                        activate();
                    }
                    return false;
                },
                peltra::test::scaledMs(kScreenMs));
            QVERIFY2(turned,
                qPrintable(QStringLiteral("the client lies over the other program (clock at %1, %2 at %3): %4")
                               .arg(levelOf(program.window()))
                               .arg(window->metaObject()->className())
                               .arg(levelOf(window))
                               .arg(mismatches(clockPoints(place)))));
            const int level = levelOf(window);
            QVERIFY2(level < 0 || level < levelOf(program.window()),
                qPrintable(
                    QStringLiteral("listed at %1 over the clock at %2").arg(level).arg(levelOf(program.window()))));
            break;
        }
        case Check::MinimiseRestore: {
            const QPoint at = globalRect(window).topLeft();
            const QVector<Expected> points = expectedAt(window, at, ownerBelow(globalRect(owner)));
            // The host asks again as long as the owner stays (a window manager
            // busy mapping the box may pass over one request). A window
            // manager that keeps no hidden state minimises no window (weston's
            // for its X windows): the request is refused, and everything
            // stays as it was, which the restore below checks.
            const bool minimises = xserver().supports("_NET_WM_STATE_HIDDEN");
            QElapsedTimer asked;
            asked.start();
            xdotool({ QStringLiteral("windowminimize"), QString::number(nativeOf(owner)) });
            SEEN_WITHIN(!minimises || xserver().minimised(nativeOf(owner))
                    || (asked.elapsed() > 1500 &&
                        [&] {
                            xdotool({ QStringLiteral("windowminimize"), QString::number(nativeOf(owner)) });
                            asked.restart();
                            return false;
                        }()),
                "xserver().minimised(nativeOf(owner))", kScreenMs);
            if (comesByItself && minimises) {
                SEEN_WITHIN(ownShown(points) == 0,
                    qPrintable(QStringLiteral("still on the screen with its owner minimised: %1 points")
                                   .arg(ownShown(points))),
                    kScreenMs);
            }
            xdotool({ QStringLiteral("windowactivate"), QString::number(nativeOf(owner)) });
            SEEN_WITHIN(!xserver().minimised(nativeOf(owner)), "!xserver().minimised(nativeOf(owner))", kScreenMs);
            SEEN_WITHIN(mismatches(points).isEmpty() && stackedAbove(window, owner),
                qPrintable(QStringLiteral("after its owner came back (at %1, owner at %2): %3")
                               .arg(levelOf(window))
                               .arg(levelOf(owner))
                               .arg(mismatches(points))),
                kScreenMs);
            break;
        }
        case Check::OwnerMoved: {
            const QRect before = globalRect(window);
            const QPoint offset = before.topLeft() - globalPoint(owner, {});
            const QPoint to = globalPoint(owner, {}) + QPoint(120, 80);
            xdotool({ QStringLiteral("windowmove"), QString::number(nativeOf(owner)), QString::number(to.x()),
                QString::number(to.y()) });
            const QRect ownerNow(to, owner->size());
            if (!xserver().supports("_NET_MOVERESIZE_WINDOW")
                && !peltra::test::dayWait([&] { return globalPoint(owner, {}) == to; }, 2000)) {
                // A window manager that moves no window at another program's
                // request (weston's): the host drags the owner by a corner
                // the window leaves free.
                QPoint from;
                for (const QPoint& corner : { QPoint(owner->width() - 30, owner->height() - 30),
                         QPoint(30, owner->height() - 30), QPoint(owner->width() - 30, 30), QPoint(30, 30) }) {
                    if (from.isNull() && !before.contains(globalPoint(owner, corner))) {
                        from = globalPoint(owner, corner);
                    }
                }
                hostDragsWithTheWindowManager(from, to - globalPoint(owner, {}));
            }
            SEEN_WITHIN(globalPoint(owner, {}) == to,
                qPrintable(QStringLiteral("the owner lies at %1, not at %2")
                               .arg(describe(globalRect(owner)), describe(ownerNow))),
                kScreenMs);
            // What comes by itself goes along; what the host opened stays.
            const QPoint at = comesByItself ? to + offset : before.topLeft();
            const QVector<Expected> points = expectedAt(window, at, ownerBelow(ownerNow));
            // Where it lay before, the owner now shows (no part left behind).
            QVector<Expected> left;
            if (comesByItself) {
                for (const Expected& point : expectedAt(window, before.topLeft(), ownerBelow({}))) {
                    if (!QRect(at, before.size()).contains(point.at) && ownerNow.contains(point.at)) {
                        left << Expected { point.at, kOwnerColour, true };
                    }
                }
            }
            SEEN_WITHIN(mismatches(points).isEmpty() && stackedAbove(window, owner),
                qPrintable(
                    QStringLiteral("after its owner moved to %1: %2").arg(describe(ownerNow), mismatches(points))),
                kScreenMs);
            if (!left.isEmpty()) {
                SEEN_WITHIN(mismatches(left).isEmpty(),
                    qPrintable(QStringLiteral("left behind where it lay: %1").arg(mismatches(left))), kScreenMs);
            }
            break;
        }
        case Check::Dragged:
            dragByTheTitle(window);
            break;
        case Check::ShapeIgnored: {
            const QRegion shape = peltra::shapeOf(window);
            QVERIFY2(!shape.isEmpty(), "the window carries no shape");
            const QColor fill = peltra::shapeFillOf(window);
            QVERIFY(fill.isValid() && fill.alpha() == 255);
            // As a desktop that ignores the shape shows it: the whole rectangle.
            window->windowHandle()->setMask(QRegion());
            // Outside its shape the screen shows the fill (under a shadow the
            // window draws there, a shade of it), or, where the desktop keeps
            // what the shape cut clear (a window with an alpha channel inside
            // a frame of the window manager's), what lies beneath: never
            // black. Inside, what it draws.
            QVector<Expected> outside;
            const QRect place = globalRect(window);
            for (const Expected& point : pointsAcross(place, fill.rgb())) {
                if (!shape.contains(point.at - place.topLeft())) {
                    outside << Expected { point.at, point.colour, false, true };
                }
            }
            QVERIFY(!outside.isEmpty());
            for (const Expected& point : expectedAt(window, place.topLeft(), ownerBelow({}))) {
                if (point.own && shape.contains(point.at - place.topLeft())) {
                    outside << point;
                }
            }
            SEEN_WITHIN(mismatches(outside).isEmpty(),
                qPrintable(QStringLiteral("outside its shape (fill %1): %2").arg(fill.name(), mismatches(outside))),
                kScreenMs);
            peltra::shapeToWhatItDraws(window);
            break;
        }
        }
        qInfo().noquote() << QStringLiteral("row took %1 ms").arg(clock.elapsed());
    }

    // A window the host opens without an owner of its own, while the host is
    // in a dialog over the live window, belongs to the live window: its
    // native window names it, never the dialog.
    void theFallbackOwnerIsTheMainWindow()
    {
        m_owned.push_back(ownerWindow(false));
        QWidget* owner = m_owned.back().get();
        owner->show();
        QTRY_VERIFY_WITH_TIMEOUT(xserver().viewable(nativeOf(owner)), peltra::test::scaledMs(kScreenMs));
        m_owned.push_back(hostDialog(owner->mapToGlobal(QPoint(380, 240))));
        QWidget* dialog = m_owned.back().get();
        QTRY_VERIFY_WITH_TIMEOUT(xserver().viewable(nativeOf(dialog)), peltra::test::scaledMs(kScreenMs));
        hostClicksAt(globalPoint(dialog, QPoint(20, dialog->height() - 20)));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), dialog, peltra::test::scaledMs(kScreenMs));
        m_owned.push_back(std::make_unique<RSetLiveRoomSpeakSpend>());
        QWidget* opened = m_owned.back().get();
        opened->show();
        QTRY_VERIFY_WITH_TIMEOUT(xserver().viewable(nativeOf(opened)), peltra::test::scaledMs(kScreenMs));
        QCOMPARE(xserver().transientFor(nativeOf(opened)), nativeOf(owner));
    }

    // The home window takes the keys when the pointer enters it only where
    // it slides down from the top edge: passing over it beside the live
    // window leaves the keys where the host types.
    void theHomeWindowLeavesTheKeysOnEnter()
    {
        auto* home = new rMainPanel(nullptr);
        m_owned.push_back(std::unique_ptr<QWidget>(home));
        home->move(1300, 200);
        home->show();
        QTRY_VERIFY_WITH_TIMEOUT(xserver().viewable(nativeOf(home)), peltra::test::scaledMs(kScreenMs));
        m_owned.push_back(ownerWindow(false));
        QWidget* live = m_owned.back().get();
        live->show();
        QTRY_VERIFY_WITH_TIMEOUT(xserver().viewable(nativeOf(live)), peltra::test::scaledMs(kScreenMs));
        // The host clicks once the window manager has taken the window in (it
        // lists it among its windows; one that lists none, as weston's, is
        // given the same time by the wait for the map above).
        SEEN_WITHIN(levelOf(live) >= 0 || xserver().stacking().isEmpty(),
            "the window manager does not list the live window", kScreenMs);
        QPoint clicked = globalPoint(live, QPoint(30, 30));
        peltra::test::EventCounter presses(QEvent::MouseButtonPress);
        hostClicksAt(clicked);
        // A loaded desktop can let a click on a window it has just taken in go
        // nowhere (mutter: neither the window nor the keys had it; weston: the
        // window was still moving from where it first showed it to its
        // place): the host whose click did nothing clicks again, where the
        // window is now.
        if (!QTest::qWaitFor([&] { return presses.count() > 0 || QApplication::activeWindow() == live; },
                peltra::test::scaledMs(3000))) {
            const QPoint before = clicked;
            clicked = globalPoint(live, QPoint(30, 30));
            qInfo("the click on the live window at %d,%d went nowhere: the host clicks again at %d,%d", before.x(),
                before.y(), clicked.x(), clicked.y());
            hostClicksAt(clicked);
        }
        // (The toolkit may hear of the keys before the window manager names
        // the active window: both first, so that a late naming is no take.)
        const auto whose = [&](const QWidget* window) {
            return window == live ? QStringLiteral("the live window")
                : window == home  ? QStringLiteral("the home window")
                : window          ? QString::fromLatin1(window->metaObject()->className())
                                  : QStringLiteral("none of the client's");
        };
        SEEN_WITHIN(QApplication::activeWindow() == live && xserver().activeWindow() == nativeOf(live),
            qPrintable(
                QStringLiteral("clicked at %1,%2 (the live window at %3, the toolkit's note %4; the press went to: "
                               "%5): the keys in %6, the window manager's active window %7")
                    .arg(clicked.x())
                    .arg(clicked.y())
                    .arg(describe(globalRect(live)), describe(live->geometry()),
                        presses.count() ? presses.takers().join(QStringLiteral(", ")) : QStringLiteral("none"),
                        whose(QApplication::activeWindow()),
                        xserver().activeWindow() == nativeOf(live)       ? QStringLiteral("the live window")
                            : xserver().activeWindow() == nativeOf(home) ? QStringLiteral("the home window")
                                                                         : QStringLiteral("another"))),
            kScreenMs);
        EnterCount entered(home);
        hostInput(pointerTo(globalRect(home).center()));
        QTRY_VERIFY_WITH_TIMEOUT(entered.count > 0, peltra::test::scaledMs(kScreenMs));
        // (The keys would have gone within moments.)
        const bool taken = QTest::qWaitFor(
            [&] { return QApplication::activeWindow() != live || xserver().activeWindow() != nativeOf(live); },
            peltra::test::scaledMs(1500));
        QVERIFY2(!taken,
            qPrintable(
                QStringLiteral("the keys went to %1 (the window manager's active window: %2)")
                    .arg(QApplication::activeWindow() == live ? "the live window"
                            : QApplication::activeWindow()    ? QApplication::activeWindow()->metaObject()->className()
                                                              : "no window of the client")
                    .arg(xserver().activeWindow() == nativeOf(live)      ? QStringLiteral("the live window")
                            : xserver().activeWindow() == nativeOf(home) ? QStringLiteral("the home window")
                                                                         : QStringLiteral("another"))));
    }

    // Each class that arrives by itself over the live window is drawn inside
    // it (no window of its own, whole, above the room); a result lies inside
    // the results area (the middle, clear of the chat column, the title row
    // and the bottom bar); whatever arrives lies beneath a dialog the host
    // has open; three results that arrive together show one at a time, the
    // last on top, the next when it is closed by its own close button. The
    // notice after sign-in, larger than the home window, lies beside it and
    // waits while a dialog of the host's lies where it would show.
    void arrivals_data()
    {
        QTest::addColumn<Arrives>("what");
        QTest::addColumn<Rule>("rule");
        const QList<QPair<const char*, Arrives>> results { { "vote result", Arrives::VoteResult },
            { "gala award", Arrives::GalaAward }, { "red packet result", Arrives::RedPacketResult },
            { "red packet result, second skin", Arrives::RedPacketResultTigger }, { "rain card", Arrives::RainCard },
            { "winners page", Arrives::WinnersPage }, { "first-recharge page", Arrives::FirstRechargePage },
            { "chat safe-mode chooser", Arrives::SafeChatChooser }, { "safe-mode popup", Arrives::SafeModePopup },
            { "confirm toast", Arrives::ConfirmToast } };
        const QList<QPair<const char*, Arrives>> passing { { "kill result", Arrives::KillResult },
            { "fight result", Arrives::FightResult }, { "heartbeat signal", Arrives::HeartBeat },
            { "candy rain result", Arrives::CandyResult } };
        const QList<QPair<const char*, Rule>> rules { { "drawn inside its main window", Rule::Inside },
            { "inside the results area", Rule::ResultsArea },
            { "beneath a dialog the host has open", Rule::BeneathHostDialog },
            { "one at a time when three arrive together", Rule::OneAtATime } };
        for (const auto& what : results) {
            for (const auto& rule : rules) {
                QTest::addRow("%s %s", what.first, rule.first) << what.second << rule.second;
            }
        }
        for (const auto& what : passing) {
            for (const auto& rule : { rules.at(0), rules.at(2) }) {
                QTest::addRow("%s %s", what.first, rule.first) << what.second << rule.second;
            }
        }
    }

    void arrivals()
    {
        if (const QString reason = differsOnThisDesktop(QString::fromLatin1(QTest::currentDataTag()));
            !reason.isEmpty()) {
            QSKIP(qPrintable(reason));
        }
        QFETCH(Arrives, what);
        QFETCH(Rule, rule);
        // The live window: its results in the middle, between the columns at
        // its sides (the chat column on the right) and below its title row.
        m_owned.push_back(ownerWindow(false));
        QWidget* live = m_owned.back().get();
        peltra::markLiveWindow(live);
        auto* middle = new QWidget(live);
        middle->setGeometry(kResultsArea);
        peltra::setResultsArea(live, middle);
        live->show();
        QTRY_VERIFY_WITH_TIMEOUT(xserver().viewable(nativeOf(live)), peltra::test::scaledMs(kScreenMs));
        hostClicksAt(globalPoint(live, QPoint(30, 30)));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), live, peltra::test::scaledMs(kScreenMs));

        QWidget* hostOpen = nullptr;
        if (rule == Rule::BeneathHostDialog) {
            // Over the results area's corner: part of what arrives lies
            // beneath it, part beside it.
            m_owned.push_back(hostDialog(live->mapToGlobal(QPoint(150, 100))));
            hostOpen = m_owned.back().get();
            SEEN_WITHIN(mismatches(expectedAt(hostOpen, globalRect(hostOpen).topLeft(), ownerBelow(live->geometry())))
                            .isEmpty(),
                "the host's dialog is not drawn", kScreenMs);
        }
        QList<QPointer<QWidget>> earlier;
        if (rule == Rule::OneAtATime) {
            // Two results before it, still open.
            for (int i = 0; i < 2; ++i) {
                earlier << arriving(what == Arrives::RedPacketResult ? Arrives::GalaAward : Arrives::RedPacketResult);
                QVERIFY(earlier.last());
            }
        }
        QPointer<QWidget> arrival = arriving(what);
        QVERIFY2(arrival, "it did not arrive");
        QVERIFY2(!arrival->isWindow(), "a window of its own");
        QCOMPARE(peltra::overlayWindowOf(arrival), live);
        // Where the host's dialog lies (its frame and shadow), the dialog shows.
        // (A window manager that draws the frame itself draws its shadow up
        // to 32 px out.)
        // (Where the X server has it: a window manager may place a dialog
        // with an owner itself, elsewhere than the client asked.)
        const QRect covered = hostOpen ? globalRect(hostOpen).adjusted(-40, -40, 40, 40) : QRect();
        const auto drawnWhole = [&](QWidget* widget) {
            const QRect ownerPlace = globalRect(live);
            QVector<Expected> points = isPage(widget)
                ? pointsAcross(globalRect(widget), kNoticeColour)
                : expectedAt(widget, globalRect(widget).topLeft(), [ownerPlace](const QPoint& at) {
                      return ownerPlace.contains(at) ? kOwnerColour : qRgba(0, 0, 0, 0);
                  });
            const auto ownOf = [](const QVector<Expected>& of) {
                return std::count_if(of.begin(), of.end(), [](const Expected& point) { return point.own; });
            };
            const auto ownBefore = ownOf(points);
            points.erase(std::remove_if(points.begin(), points.end(),
                             [&covered](const Expected& point) { return covered.contains(point.at); }),
                points.end());
            if (ownBefore > 0 && ownOf(points) == 0) {
                // All it draws lies beneath the host's dialog (a window
                // manager that places the dialog itself may put it there):
                // nothing beside it to look at.
                return QString();
            }
            const QString wrong = mismatches(points);
            if (wrong.isEmpty() || points.isEmpty() || isPage(widget)) {
                return wrong;
            }
            return wrong == QLatin1String("nothing opaque to look at")
                ? wrong + QStringLiteral(" (it is: %1)").arg(partsOf(widget))
                : wrong + QStringLiteral(" (%1)").arg(inTheClientsPicture(live, points));
        };
        switch (rule) {
        case Rule::Inside:
            QVERIFY2(globalRect(live).contains(globalRect(arrival)),
                qPrintable(QStringLiteral("at %1, outside the live window").arg(describe(globalRect(arrival)))));
            SEEN_WITHIN(drawnWhole(arrival).isEmpty(),
                qPrintable(QStringLiteral("not drawn whole at %1: %2")
                               .arg(describe(globalRect(arrival)), drawnWhole(arrival))),
                kScreenMs);
            break;
        case Rule::ResultsArea: {
            const QRect area(globalPoint(live, kResultsArea.topLeft()), kResultsArea.size());
            QVERIFY2(area.contains(globalRect(arrival)),
                qPrintable(QStringLiteral("at %1, outside the results area %2")
                               .arg(describe(globalRect(arrival)), describe(area))));
            SEEN_WITHIN(drawnWhole(arrival).isEmpty(),
                qPrintable(QStringLiteral("not drawn whole at %1: %2")
                               .arg(describe(globalRect(arrival)), drawnWhole(arrival))),
                kScreenMs);
            break;
        }
        case Rule::BeneathHostDialog: {
            // The host's dialog stays whole over it, above the live window
            // (where the window manager lists no stacking, as weston's does
            // not, the screen alone shows it).
            const auto nothingBelow = [](const QPoint&) { return qRgba(0, 0, 0, 0); };
            SEEN_WITHIN(mismatches(expectedAt(hostOpen, globalRect(hostOpen).topLeft(), nothingBelow)).isEmpty()
                    && (levelOf(hostOpen) < 0 || levelOf(hostOpen) > levelOf(live)),
                qPrintable(QStringLiteral("the host's dialog (at %1, the live window at %2): %3")
                               .arg(levelOf(hostOpen))
                               .arg(levelOf(live))
                               .arg(mismatches(expectedAt(hostOpen, globalRect(hostOpen).topLeft(), nothingBelow)))),
                kScreenMs);
            SEEN_WITHIN(drawnWhole(arrival).isEmpty(),
                qPrintable(
                    QStringLiteral("not drawn whole at %1 beside the dialog at %2: %3")
                        .arg(describe(globalRect(arrival)), describe(globalRect(hostOpen)), drawnWhole(arrival))),
                kScreenMs);
            break;
        }
        case Rule::OneAtATime: {
            QList<QPointer<QWidget>> open = earlier;
            open << arrival;
            while (!open.isEmpty()) {
                QWidget* top = open.last();
                for (const QPointer<QWidget>& other : qAsConst(open)) {
                    QVERIFY2(other == top ? other->isVisible() : peltra::waitsBeneath(other),
                        qPrintable(QStringLiteral("%1 %2").arg(other->metaObject()->className(),
                            other == top ? QStringLiteral("not shown") : QStringLiteral("shown beside the top"))));
                }
                SEEN_WITHIN(drawnWhole(top).isEmpty(),
                    qPrintable(QStringLiteral("%1 on top not drawn whole: %2")
                                   .arg(top->metaObject()->className(), drawnWhole(top))),
                    kScreenMs);
                // What lay beneath shows nowhere around it.
                for (const QPointer<QWidget>& other : qAsConst(open)) {
                    if (other == top) {
                        continue;
                    }
                    const auto shownAround = [&] {
                        QString wrong;
                        for (const QRect& part : QRegion(globalRect(other)).subtracted(globalRect(top))) {
                            wrong += mismatches(pointsAcross(part, kOwnerColour));
                        }
                        return wrong;
                    };
                    SEEN_WITHIN(shownAround().isEmpty(),
                        qPrintable(QStringLiteral("%1 shows beneath the top: %2")
                                       .arg(other->metaObject()->className(), shownAround())),
                        kScreenMs);
                }
                peltra::test::EventCounter presses({ QEvent::MouseButtonPress, QEvent::MouseButtonDblClick });
                closeByItsButton(top);
                SEEN_WITHIN(!top || top->isHidden(),
                    qPrintable(QStringLiteral("the top did not close (the presses went to: %1)")
                                   .arg(presses.count() == 0 ? QStringLiteral("no widget of the client")
                                                             : presses.takers().join(QStringLiteral(" < ")))),
                    kScreenMs);
                open.removeLast();
            }
            break;
        }
        }
    }

    void noticeOverHomeLiesBesideIt()
    {
        if (const QString reason = differsOnThisDesktop(QStringLiteral("noticeOverHomeLiesBesideIt"));
            !reason.isEmpty()) {
            QSKIP(qPrintable(reason));
        }
        m_owned.push_back(ownerWindow(true));
        QWidget* home = m_owned.back().get();
        home->show();
        QTRY_VERIFY_WITH_TIMEOUT(xserver().viewable(nativeOf(home)), peltra::test::scaledMs(kScreenMs));
        hostClicksAt(globalPoint(home, QPoint(30, 30)));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), home, peltra::test::scaledMs(kScreenMs));
        // The host has a dialog open where the notice would show.
        const QPoint beside = home->frameGeometry().topRight() + QPoint(40, 100);
        m_owned.push_back(hostDialog(beside));
        QWidget* dialog = m_owned.back().get();
        QWidget* notice = show(Kind::Notice, home, false);
        QVERIFY(notice);
        QVERIFY(notice->isWindow());
        QCOMPARE(peltra::ownerWindowOf(notice), home);
        QVERIFY2(peltra::waitsBeneath(notice), "shown over the host's dialog");
        SEEN_WITHIN(mismatches(expectedAt(dialog, globalRect(dialog).topLeft(),
                                   [](const QPoint&) { return qRgba(0, 0, 0, 0); }))
                        .isEmpty(),
            "the host's dialog is not drawn whole", kScreenMs);
        // The dialog closed, it shows beside the home window, inside the
        // screen, the home window uncovered, the keys where they were.
        dialog->close();
        SEEN_WITHIN(notice->isVisible(), "the notice did not show", kScreenMs);
        SEEN_WITHIN(!xserver().placeOf(nativeOf(notice)).intersects(home->frameGeometry())
                && QRect(0, 0, 1920, 1080).contains(xserver().placeOf(nativeOf(notice))),
            qPrintable(QStringLiteral("at %1 over the home window at %2")
                           .arg(describe(xserver().placeOf(nativeOf(notice))), describe(home->frameGeometry()))),
            kScreenMs);
        SEEN_WITHIN(mismatches(pointsAcross(globalRect(notice), kNoticeColour)).isEmpty()
                && mismatches(expectedAt(home, home->pos(), ownerBelow({}))).isEmpty(),
            qPrintable(QStringLiteral("the notice: %1; the home window: %2")
                           .arg(mismatches(pointsAcross(globalRect(notice), kNoticeColour)),
                               mismatches(expectedAt(home, home->pos(), ownerBelow({}))))),
            kScreenMs);
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
    }

    // The live window itself, as the client makes it: its chat input and
    // its skin pictures are parts of it.
    void liveWindow_data()
    {
        QTest::addColumn<LiveCheck>("check");
        QTest::newRow("live window: the input inside it after a move and a maximise")
            << LiveCheck::InputAfterMoveAndMaximise;
        QTest::newRow("live window: a minimise not carried out leaves the room") << LiveCheck::MinimiseNotCarriedOut;
        QTest::newRow("live window: the skin in place around it after a move") << LiveCheck::SkinAfterMove;
        QTest::newRow("live window: the room settings open on one click from another window and stay")
            << LiveCheck::RoomSettingsOnOneClick;
    }

    void liveWindow()
    {
        QFETCH(LiveCheck, check);
        QElapsedTimer clock;
        clock.start();
        RLivePanel* live = livePanel();
        QVERIFY(live);
        RChatList* chat = live->ui.widget_liveRoomChat;
        QTextEdit* input = chat->getSendTextEdit();
        auto* place = chat->findChild<QWidget*>(QStringLiteral("textEdit_editMsg_public"));
        QVERIFY(place);
        // Over the chat's input area, drawn there as a part of the window.
        const auto inputInPlace = [&] {
            return !input->isWindow() && input->isVisible() && globalRect(input) == globalRect(place)
                && xserver().placeOf(nativeOf(live)).contains(globalRect(input));
        };
        const auto inputDrawn
            = [&] { return inputInPlace() ? mismatches(inputPoints(input)) : QStringLiteral("not in place"); };
        SEEN_WITHIN(inputDrawn().isEmpty(), qPrintable(QStringLiteral("the chat input: ") + inputDrawn()), kScreenMs);
        // The window manager moves the live window (on a desktop whose window
        // manager moves no window at another program's request, the host
        // drags it by the video, where the room draws nothing of its own).
        const auto moveBy = [&](const QPoint& by) {
            const QPoint from = globalPoint(live, {});
            const QPoint to = from + by;
            xdotool({ QStringLiteral("windowmove"), QString::number(nativeOf(live)), QString::number(to.x()),
                QString::number(to.y()) });
            if (!xserver().supports("_NET_MOVERESIZE_WINDOW")
                && !peltra::test::dayWait([&] { return globalPoint(live, {}) == to; }, 2000)) {
                QWidget* video = live->ui.widget_cameraContainer;
                hostDragsWithTheWindowManager(globalPoint(video, video->rect().center()), by);
            }
            return to;
        };

        switch (check) {
        case LiveCheck::InputAfterMoveAndMaximise: {
            const QPoint to = moveBy(QPoint(120, 70));
            SEEN_WITHIN(globalPoint(live, {}) == to,
                qPrintable(QStringLiteral("the live window lies at %1").arg(describe(globalRect(live)))), kScreenMs);
            SEEN_WITHIN(inputDrawn().isEmpty(),
                qPrintable(QStringLiteral("after the move to %1: %2").arg(describe(globalRect(live)), inputDrawn())),
                kScreenMs);
            // The host's maximise button, and again to restore (a desktop that
            // keeps no maximised state leaves the window as it is).
            QPushButton* maximise = live->ui.pushButton_max;
            const bool maximises = xserver().supports("_NET_WM_STATE_MAXIMIZED_VERT");
            hostClicksAt(globalPoint(maximise, maximise->rect().center()));
            SEEN_WITHIN(!maximises || (live->reportedWindowState() & Qt::WindowMaximized), "not maximised", kScreenMs);
            SEEN_WITHIN(inputDrawn().isEmpty(),
                qPrintable(QStringLiteral("maximised at %1: %2").arg(describe(globalRect(live)), inputDrawn())),
                kScreenMs);
            hostClicksAt(globalPoint(maximise, maximise->rect().center()));
            SEEN_WITHIN(!(live->reportedWindowState() & Qt::WindowMaximized), "still maximised", kScreenMs);
            SEEN_WITHIN(inputDrawn().isEmpty(),
                qPrintable(QStringLiteral("restored at %1: %2").arg(describe(globalRect(live)), inputDrawn())),
                kScreenMs);
            break;
        }
        case LiveCheck::MinimiseNotCarriedOut: {
            QWidget* chatPage = chat->findChild<QWidget*>(QStringLiteral("chat_web_public"));
            QVERIFY(chatPage);
            const auto roomShown = [&] {
                return !live->isMinimized() && input->isVisible() && chat->isVisible() && chatPage->isVisible();
            };
            QVERIFY(roomShown());
            // The host's minimise, as the title row's button asks for it.
            // Before the window manager answers (all that a desktop that
            // refuses it ever gives), nothing of the room has changed.
            live->ui.pushButton_min->click();
            QVERIFY(live->windowHandle()->windowStates() & Qt::WindowMinimized);
            QVERIFY(roomShown());
            QVERIFY(!(live->reportedWindowState() & Qt::WindowMinimized));
            // Then the desktop minimises it (and the host brings it back), or
            // refuses (one that keeps no hidden state, weston's for its X
            // windows): either way the room is whole on the screen after.
            if (xserver().supports("_NET_WM_STATE_HIDDEN")) {
                SEEN_WITHIN(xserver().minimised(nativeOf(live)), "xserver().minimised(nativeOf(live))", kScreenMs);
                SEEN_WITHIN(
                    live->reportedWindowState() & Qt::WindowMinimized, "the minimise was not reported", kScreenMs);
                xdotool({ QStringLiteral("windowactivate"), QString::number(nativeOf(live)) });
                SEEN_WITHIN(!xserver().minimised(nativeOf(live)), "!xserver().minimised(nativeOf(live))", kScreenMs);
            } else {
                QVERIFY2(!peltra::test::dayWait([&] { return !roomShown(); }, 2000), "the room went");
            }
            SEEN_WITHIN(roomShown() && inputDrawn().isEmpty(),
                qPrintable(QStringLiteral("the room after the minimise (%1 minimised): %2")
                               .arg(live->isMinimized() ? "" : "not")
                               .arg(inputDrawn())),
                kScreenMs);
            break;
        }
        case LiveCheck::RoomSettingsOnOneClick: {
            // The host comes from another window of the client and clicks
            // 房间设置: the desktop may activate the live window only after
            // the click has opened them.
            m_owned.push_back(hostDialog(globalRect(live).topLeft() + QPoint(200, 200)));
            QWidget* dialog = m_owned.back().get();
            SEEN_WITHIN(xserver().viewable(nativeOf(dialog)), "the host's dialog is not shown", kScreenMs);
            hostClicksAt(globalPoint(dialog, QPoint(dialog->width() / 2, 12)));
            SEEN_WITHIN(QApplication::activeWindow() == dialog, "the host's dialog has not the keys", kScreenMs);
            RLiveMgr* mgr = RLiveMgr::getInstance();
            const int mode = mgr->m_liveMode;
            const auto back = qScopeGuard([mgr, mode, live] {
                mgr->m_liveMode = mode;
                if (auto* options = live->findChild<RRoomOptionPanel*>()) {
                    options->hide();
                }
            });
            mgr->m_liveMode = 1;
            QPushButton* button = live->ui.pushButton_roomOptions;
            QVERIFY(button->isVisible());
            hostClicksAt(globalPoint(button, button->rect().center()));
            auto* options = live->findChild<RRoomOptionPanel*>();
            QVERIFY(options);
            const auto shown = [&] { return options->isVisible() && xserver().viewable(nativeOf(options)); };
            SEEN_WITHIN(shown() && QApplication::activeWindow() != dialog, "the room settings did not open", kScreenMs);
            QVERIFY2(!peltra::test::dayWait([&] { return !shown(); }, 2000), "the room settings went again");
            break;
        }
        case LiveCheck::SkinAfterMove: {
            QImage frame(200, 100, QImage::Format_ARGB32);
            frame.fill(qRgb(200, 40, 40));
            QImage top(120, 100, QImage::Format_ARGB32);
            top.fill(qRgb(40, 200, 40));
            const auto skinOff = qScopeGuard([live] {
                writeSkin({});
                live->updateSkin();
            });
            QVERIFY(writeSkin({ { 0, frame }, { 1, top } }));
            live->updateSkin();
            QLabel* frameLabel = live->skinPicture(0);
            QLabel* topLabel = live->skinPicture(1);
            QVERIFY(frameLabel->isVisible() && topLabel->isVisible());
            QVERIFY(!frameLabel->isWindow() && !topLabel->isWindow());
            const auto skinPoints = [&] {
                return partPoints(frameLabel, globalRect(frameLabel).topLeft())
                    + partPoints(topLabel, globalRect(topLabel).topLeft());
            };
            QVERIFY(skinPoints().size() > 20);
            SEEN_WITHIN(mismatches(skinPoints()).isEmpty(),
                qPrintable(
                    QStringLiteral("the skin around %1: %2").arg(describe(globalRect(live)), mismatches(skinPoints()))),
                kScreenMs);
            const QVector<Expected> before = skinPoints();
            const QPoint to = moveBy(QPoint(120, 70));
            SEEN_WITHIN(globalPoint(live, {}) == to,
                qPrintable(QStringLiteral("the live window lies at %1").arg(describe(globalRect(live)))), kScreenMs);
            SEEN_WITHIN(mismatches(skinPoints()).isEmpty() && inputDrawn().isEmpty(),
                qPrintable(QStringLiteral("after the move to %1: skin %2; input %3")
                               .arg(describe(globalRect(live)), mismatches(skinPoints()), inputDrawn())),
                kScreenMs);
            // Nothing of it is left where it lay.
            QVector<Expected> left;
            const QRect now = xserver().placeOf(nativeOf(live));
            for (const Expected& point : before) {
                if (!now.contains(point.at)) {
                    left << point;
                }
            }
            QVERIFY(!left.isEmpty());
            SEEN_WITHIN(ownShown(left) == 0,
                qPrintable(
                    QStringLiteral("%1 of %2 points of the skin left behind").arg(ownShown(left)).arg(left.size())),
                kScreenMs);
            break;
        }
        }
        // The screen as the host sees it, when a folder for pictures is given.
        const QString folder = qEnvironmentVariable("PELTRA_GRAB_DIR");
        if (!folder.isEmpty()) {
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '_');
            QVERIFY(xserver().pixels(QRect(0, 0, 1920, 1080)).save(folder + QStringLiteral("/rules_%1.png").arg(name)));
        }
        qInfo().noquote() << QStringLiteral("row took %1 ms").arg(clock.elapsed());
    }

    void cleanupTestCase()
    {
        delete m_live;
        m_server.stop();
    }

private:
    // The results area of the live window the arrivals rows use.
    static constexpr QRect kResultsArea { 300, 45, 560, 730 };

    static bool isPage(const QWidget* widget) { return qobject_cast<const rPageWindow*>(widget) != nullptr; }

    // One of that class, arrived as the client brings it, once it shows.
    QWidget* arriving(Arrives what)
    {
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        const auto message = [](const char* name) {
            auto notice = RProtoMsgPtr::create();
            notice->make(QStringLiteral("ActivityResult.proto"), QLatin1String(name));
            return notice;
        };
        QWidget* arrived = nullptr;
        switch (what) {
        case Arrives::VoteResult: {
            auto* result = new rVoteResult(nullptr);
            m_owned.push_back(std::unique_ptr<QWidget>(result));
            result->clearHistory();
            arrived = result;
            break;
        }
        case Arrives::GalaAward: {
            auto* award = new rAnnualBoxAward(nullptr);
            m_owned.push_back(std::unique_ptr<QWidget>(award));
            award->setAwardInfo(message("RedPacketRainResult.RoomRedPacketRainResultNotice"));
            arrived = award;
            break;
        }
        case Arrives::RedPacketResult: {
            auto* result = new rBonusResult(nullptr);
            m_owned.push_back(std::unique_ptr<QWidget>(result));
            result->setResult(message("RedPacketResult.RedPacketNotice"));
            arrived = result;
            break;
        }
        case Arrives::RedPacketResultTigger: {
            auto* result = new rBonusResultTigger(nullptr);
            m_owned.push_back(std::unique_ptr<QWidget>(result));
            result->setResult(message("RedPacketResult.RedPacketNotice"));
            arrived = result;
            break;
        }
        case Arrives::RainCard:
            hub->showActivityWidget(1);
            arrived = hub->webResult(1);
            break;
        case Arrives::WinnersPage: {
            hub->openActivityWeb(m_pages.url(QStringLiteral("/notice.html")).toString(), true, true);
            for (QWidget* widget : QApplication::allWidgets()) {
                if (qobject_cast<rBrowser*>(widget) && widget != hub->arrivedPage() && widget != hub->activityBrowser()
                    && !m_pagesSeen.contains(widget)) {
                    arrived = widget;
                }
            }
            m_pagesSeen << arrived;
            break;
        }
        case Arrives::FirstRechargePage:
            hub->nextPageArrivesByItself();
            emit RLiveMgr::getInstance()->sigOpenBrowser(
                m_pages.url(QStringLiteral("/notice.html")).toString(), true, false);
            arrived = hub->arrivedPage();
            break;
        case Arrives::SafeChatChooser:
            arrived = RSafeChatModeWidget::getInstance(); // listens from here on
            emit rSignalsMgr::getInstance()->sigSafeChatMode();
            break;
        case Arrives::SafeModePopup:
            RSecurityNotices::getInstance()->showSafeModePopup(peltra::test::LocalServerFixture::message(
                QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast"), { { "content", "账号异常" } }));
            arrived = RSecurityNotices::getInstance()->safeModePopup();
            break;
        case Arrives::ConfirmToast:
            RSecurityNotices::getInstance()->onShowConfirmWindows(peltra::test::LocalServerFixture::message(
                QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast"),
                { { "title", "温馨提示" }, { "content", "请确认" }, { "confirmBtn", "好" }, { "cancelBtn", "取消" } }));
            arrived = RSecurityNotices::getInstance()->confirmToast();
            break;
        case Arrives::KillResult: {
            auto* kill = new RPKKillResult(nullptr);
            m_owned.push_back(std::unique_ptr<QWidget>(kill));
            kill->toSetType(0, {}, 8888);
            kill->showUnlessMinimized();
            arrived = kill;
            break;
        }
        case Arrives::FightResult: {
            auto* fight = new RpkResultWidget(nullptr);
            m_owned.push_back(std::unique_ptr<QWidget>(fight));
            fight->fillResult(0, {});
            fight->show();
            arrived = fight;
            break;
        }
        case Arrives::HeartBeat: {
            HeartbeatSignalInfo info;
            info.uniqueId = QStringLiteral("rules-%1").arg(++m_heartBeats);
            info.userNickName = QStringLiteral("路过的鲸鱼");
            info.anchorNickName = QStringLiteral("主播");
            info.finishTaskClickTimes = 10;
            info.remainSecond = 600;
            info.receiveTime = QDateTime::currentSecsSinceEpoch();
            hub->addHeartbeatSignalsInfo(info);
            arrived = hub->heartBeatWidget();
            break;
        }
        case Arrives::CandyResult:
            hub->showActivityWidget(3);
            arrived = hub->textResult();
            break;
        }
        if (!arrived) {
            return nullptr;
        }
        QPointer<QWidget> guard(arrived);
        // Results and pages show once their record or page came.
        const bool shown
            = QTest::qWaitFor([guard] { return guard && guard->isVisible(); }, peltra::test::scaledMs(30000));
        return shown ? guard.data() : nullptr;
    }

    // Closes a result as the host does: a click on its own close button
    // (a page the host closes from its page).
    static void closeByItsButton(QWidget* result)
    {
        for (const char* name : { "pushButton_close", "pushButton" }) {
            auto* button = result->findChild<QPushButton*>(QLatin1String(name));
            if (button && button->isVisible()) {
                // (Where the X server has the window: the toolkit's note of it
                // can lag behind a window manager that frames it.)
                hostClicksAt(globalRect(button).center());
                // The pointer goes to the client's screen's far corner, where
                // its picture lies off the screen: a compositor that draws the
                // pointer into its output would otherwise show it over the
                // result beneath (one whose output is a window on a larger
                // screen keeps drawing it where it left that window).
                hostInput(pointerTo(QGuiApplication::primaryScreen()->geometry().bottomRight()));
                return;
            }
        }
        result->close();
    }

private:
    // The live window, made once as the client makes it, normal and where a
    // row starts from, with the host in it.
    RLivePanel* livePanel()
    {
        if (!m_live) {
            if (!m_server.start()) {
                return nullptr;
            }
            RGlobalConfig* config = RGlobalConfig::getInstance();
            config->setConfig(QStringLiteral("userId"), peltra::test::LocalServerFixture::kSignedInUser);
            config->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
            m_live = new RLivePanel(nullptr);
            m_live->hide();
        }
        if (m_live->isMinimized() || m_live->isMaximized()) {
            m_live->showNormal();
        }
        m_live->setGeometry(100, 60, 1400, 860);
        m_live->show();
        // (Where the window manager put it: one may place windows itself.)
        if (!QTest::qWaitForWindowExposed(m_live, peltra::test::scaledMs(10000))
            || !peltra::test::dayWait([this] { return xserver().viewable(nativeOf(m_live)); }, kScreenMs)) {
            return nullptr;
        }
        hostClicksAt(globalPoint(m_live, QPoint(m_live->width() / 2, 20)));
        if (!peltra::test::dayWait([this] { return QApplication::activeWindow() == m_live; }, kScreenMs)) {
            return nullptr;
        }
        // The pointer goes out of the way (a compositor of a Wayland desktop
        // draws it into the screen the rows read).
        hostInput(pointerTo(QPoint(1910, 1070)));
        return m_live;
    }

    // The host presses on the window's title, moves the pointer and lets go:
    // the window manager carries the window with the pointer, or, where it
    // refuses the move, the window stays where it was.
    void dragByTheTitle(QWidget* window)
    {
        auto* drag = window->findChild<RWindowDrag*>();
        QVERIFY(drag);
        QSignalSpy asked(drag, &RWindowDrag::systemMoveAsked);
        // (Where the X server has it: a window manager may place a window
        // with an owner elsewhere than the client asked, unbeknown to it.)
        const QPoint before = globalRect(window).topLeft();
        const QPoint grip = globalRect(window).topLeft() + QPoint(window->width() / 3, 14);
        const auto pointTo = [](const QPoint& at) { hostInput(pointerTo(at)); };
        pointTo(grip);
        peltra::test::EventCounter pressed(QEvent::MouseButtonPress);
        peltra::test::EventCounter moved(QEvent::MouseMove);
        hostInput({ QStringLiteral("mousedown"), QStringLiteral("1") });
        // Past the drag distance the client hands the move over.
        QPoint at = grip;
        const bool handed = QTest::qWaitFor(
            [&] {
                at += QPoint(3, 2);
                pointTo(at);
                return asked.count() > 0;
            },
            peltra::test::scaledMs(5000));
        if (!handed) {
            hostInput({ QStringLiteral("mouseup"), QStringLiteral("1") });
            QFAIL(qPrintable(QStringLiteral("the drag was not handed to the window manager (pressed at %1,%2 on %3, "
                                            "the X server has it at %4; the press went to: %5; moves: %6)")
                                 .arg(grip.x())
                                 .arg(grip.y())
                                 .arg(describe(window->geometry()), describe(xserver().placeOf(nativeOf(window))),
                                     pressed.takers().join(QStringLiteral(", ")))
                                 .arg(moved.count())));
        }
        const bool started = asked.at(0).at(0).toBool();
        const QPoint held = at;
        const QPoint travel(160, 90);
        // The window manager follows the pointer from where it took the move
        // (the X server shows where it has the window meanwhile).
        const QPoint wanted = before + travel;
        int step = 0;
        const bool followed = QTest::qWaitFor(
            [&] {
                // (Once there, a pixel to and fro: a window manager that took
                // the move late follows the next motion.)
                ++step;
                pointTo(held + travel * qMin(step, 16) / 16 + QPoint(step > 16 ? step % 2 : 0, 0));
                // (A desktop may hold a window a little at another's edge.)
                const QPoint shown = xserver().placeOf(nativeOf(window)).topLeft();
                return step >= 16 && qAbs(shown.x() - wanted.x()) <= 20 && qAbs(shown.y() - wanted.y()) <= 20;
            },
            peltra::test::scaledMs(kScreenMs));
        hostInput({ QStringLiteral("mouseup"), QStringLiteral("1") });
        if (!started) {
            qInfo("the window manager refused the move");
            QTest::qWait(peltra::test::scaledMs(500));
            QCOMPARE(globalRect(window).topLeft(), before);
            return;
        }
        QVERIFY2(followed,
            qPrintable(
                QStringLiteral("moved from %1,%2 to %3 (the X server: %4) for %5,%6, the pointer from %7,%8 to %9")
                    .arg(before.x())
                    .arg(before.y())
                    .arg(describe(window->geometry()), describe(xserver().placeOf(nativeOf(window))))
                    .arg(wanted.x())
                    .arg(wanted.y())
                    .arg(held.x())
                    .arg(held.y())
                    .arg(QStringLiteral("%1,%2").arg(QCursor::pos().x()).arg(QCursor::pos().y()))));
        // Once let go, the client has it where the X server does (a window
        // manager may tell it only at the end of the move).
        if (tellsTheClientItsPlace()) {
            QTRY_COMPARE_WITH_TIMEOUT(window->geometry().topLeft(), xserver().placeOf(nativeOf(window)).topLeft(),
                peltra::test::scaledMs(kScreenMs));
        }
    }

    // The window of that kind, shown over the owner as the client shows it
    // (the notice: once it came, shown or waiting, unless it must show).
    QWidget* show(Kind kind, QWidget* owner, bool mustShow = true)
    {
        switch (kind) {
        case Kind::Dialog: {
            // The room's decoration window the host opens from the room
            // settings: frameless, rounded, a window of its own.
            m_owned.push_back(std::make_unique<RMarkWidget>());
            QWidget* marks = m_owned.back().get();
            marks->move(owner->mapToGlobal(QPoint(300, 200)));
            marks->show();
            return marks;
        }
        case Kind::Box:
            return boxOver(owner);
        case Kind::Arrival: {
            // The vote's result over the live window: it asks for the vote's
            // history and shows itself once answered (here: no server).
            auto* result = new rVoteResult(owner);
            m_owned.push_back(std::unique_ptr<QWidget>(result));
            result->clearHistory();
            if (!QTest::qWaitFor([result] { return result->isVisible(); }, peltra::test::scaledMs(10000))) {
                return nullptr;
            }
            return result;
        }
        case Kind::Effect:
            m_owned.push_back(giftLayer(owner, QPoint(300, 200)));
            return m_owned.back().get();
        case Kind::Page:
            m_owned.push_back(giftListPage(owner, QPoint(300, 200)));
            return m_owned.back().get();
        case Kind::Notice: {
            // As after sign-in: the server's activity notice arrives, in a
            // page popup with its toast over the page.
            const QString name = QStringLiteral("ActivityResult.PopupBox");
            auto box = RProtoMsgPtr::create();
            box->make(QStringLiteral("ActivityResult.proto"), name);
            box->setString(QStringLiteral("url"), QStringLiteral("notice.html"));
            emit RWsComm::getInstance()->sigRecvBroadCast(RProtoKeyMgr::getInstance()->id(name), box);
            rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
            QWidget* notice = nullptr;
            const bool shown = QTest::qWaitFor(
                [&notice, hub, mustShow] {
                    for (QWidget* popup : { hub->arrivedPage(), hub->activityBrowser() }) {
                        if (popup && (popup->isVisible() || (!mustShow && peltra::waitsBeneath(popup)))) {
                            notice = popup;
                        }
                    }
                    return notice != nullptr;
                },
                peltra::test::scaledMs(30000));
            if (!shown) {
                return nullptr;
            }
            // Its toast shows (again) while the page is still drawing.
            auto* popup = qobject_cast<rPageWindow*>(notice);
            if (!popup) {
                return nullptr;
            }
            popup->showToast(QStringLiteral("活动进行中"));
            return notice;
        }
        case Kind::ProgramPage: {
            // The page program's popup, opened by itself.
            rGlobalWidgetManager::getInstance()->openActivityCefPage(
                m_pages.url(QStringLiteral("/notice.html")).toString());
            RCefWidgetOSR* notice = rGlobalWidgetManager::getInstance()->activityCefPopup();
            const bool pageDrawn = QTest::qWaitFor(
                [notice] {
                    const QImage frame = notice ? notice->lastFrame() : QImage();
                    return !frame.isNull() && frame.pixel(frame.width() / 2, frame.height() - 1) == kNoticeColour;
                },
                peltra::test::scaledMs(30000));
            return pageDrawn ? notice : nullptr;
        }
        }
        return nullptr;
    }

    // Every window of the row, the owner first: the others go before it.
    struct Owned : std::vector<std::unique_ptr<QWidget>>
    {
        ~Owned() { clear(); }
        void clear()
        {
            while (!empty()) {
                pop_back();
            }
        }
    };
    Owned m_owned;
    peltra::test::TinyHttpServer m_pages;
    QList<QPointer<QWidget>> m_pagesSeen;
    int m_heartBeats = 0;
    peltra::test::LocalServerFixture m_server;
    QPointer<RLivePanel> m_live;
};

PELTRA_TEST_MAIN(TestWindowRules)
#include "tst_windowrules.moc"
