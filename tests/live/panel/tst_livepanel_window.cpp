// The live window as a window: a close from the window system, what floats
// beside it (skin pictures, the chat's input box, the gift-list page) when it
// is minimised, restored and hidden, Enter in the input box, the clicks the
// window's filter routes, the skin switch, the cover picture, and the small
// reactions connected at construction (volumes on entering the RTC room,
// income, the problem report, the join-group failure, the close-live button
// while holding a mic seat, the grade button, the room banner page).
#include "activity/rRedEnveLopeBox.h"
#include "activity/rRedEnvelopeExplain.h"
#include "app/startup/RStartupHooks.h"
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "live/panel/RLivePanel.h"
#include "live/panel/rLiveGradeButton.h"
#include "rglobal/RPCSkinMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/pk/RPkLevel.h"
#include "rutility/IniSettings.h"
#include "rutility/RLog.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PageItems.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WindowTitles.h"
#include "web/WebConnect.h"
#include "web/rWebLobby.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RSliderWidget.h"
#include "widgets/RTitleFollower.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rToastWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWindow>
#include <QtTest>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::PageItems;
using peltra::test::visibleBoxes;
using peltra::test::writeFile;

namespace {

peltra::test::LogCapture g_log;

// The file the next cover choice picks (empty: the dialog is cancelled).
QString g_chosenFile;
QString chooseFile(QWidget*)
{
    return g_chosenFile;
}

// Writes a table of those rows where the client's tables are kept; its path.
QString writeTable(const QString& name, const QJsonArray& rows)
{
    QDir().mkpath(QStringLiteral("res/dataTable"));
    QFile file(QStringLiteral("res/dataTable/%1_test.json").arg(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(QJsonDocument(QJsonObject { { QStringLiteral("rows"), rows } }).toJson());
    return file.fileName();
}

void loadTable(const QString& name, const QMap<QString, QString>& values)
{
    QJsonArray rows;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        rows.append(
            QJsonObject { { QStringLiteral("configId"), it.key() }, { QStringLiteral("configValue"), it.value() } });
    }
    const QString path = writeTable(name, rows);
    if (name == QLatin1String("SystemConfig")) {
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(path));
    } else {
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(path));
    }
}

void loadPublicTable(const QMap<QString, QString>& values)
{
    loadTable(QStringLiteral("PublicConfig"), values);
}

// The skin table: the picture of each location (version "1").
void loadSkinTable(const QMap<int, QString>& pictures)
{
    QJsonArray rows;
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        rows.append(QJsonObject { { QStringLiteral("location"), it.key() }, { QStringLiteral("imageName"), it.value() },
            { QStringLiteral("version"), QStringLiteral("1") } });
    }
    QVERIFY(RPCSkinMgr::getInstance()->loadListTable(writeTable(QStringLiteral("PCSkin"), rows)));
}

QString shownBoxText()
{
    const QList<MyMessageBox*> boxes = visibleBoxes();
    return boxes.isEmpty() ? QString() : boxes.last()->text();
}

QWidgetList shownWindows()
{
    QWidgetList shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown << widget;
    }
    return shown;
}

QString describe(const QWidgetList& windows)
{
    QStringList names;
    for (const QWidget* window : windows) {
        const QRect g = window->geometry();
        names << QStringLiteral("%1 %2x%3+%4+%5")
                     .arg(QString::fromLatin1(window->metaObject()->className()))
                     .arg(g.width())
                     .arg(g.height())
                     .arg(g.x())
                     .arg(g.y());
    }
    return names.join(QStringLiteral(", "));
}

// Writes a picture of the given size in the given format.
void writePicture(const QString& path, QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path, format));
}

} // namespace

class TestLivePanelWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        // No speaker volume stored: the window starts with 0.
        IniSettings& settings = RLiveMgr::getInstance()->m_settings;
        settings.setValue(LocalServerFixture::kSignedInUser, QStringLiteral("VoiceValue"), QStringLiteral("0"));
        RLivePanel::s_chooseImageFile = &chooseFile;
        const QWidgetList shownBefore = shownWindows();
        m_panel = new RLivePanel(nullptr);
        // The window is made hidden at sign-in: nothing of it floats over the
        // home window before it is first shown (its banner, broadcast strip
        // and animation windows once sat there, unplaced).
        QWidgetList strays;
        for (QWidget* window : shownWindows()) {
            if (!shownBefore.contains(window))
                strays << window;
        }
        QVERIFY2(strays.isEmpty(), qPrintable(describe(strays)));
        settings.remove(LocalServerFixture::kSignedInUser, QStringLiteral("VoiceValue"));
        // The gift-list window is made with its page, so it never shows blank.
        QVERIFY(
            !g_log.lines().filter(QStringLiteral("[CEFLOG] loadUrl")).filter(QStringLiteral("showgiftlist")).isEmpty());
        m_chat = m_panel->ui.widget_liveRoomChat;
        m_input = m_chat->getSendTextEdit();
        m_publicPage = new PageItems(m_chat->getPublicChatWeb());
        m_panel->resize(1400, 860);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    }

    void cleanupTestCase()
    {
        delete m_publicPage;
        delete m_panel;
        m_server.stop();
    }

    void init()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_bLiving = false;
        mgr->m_isInRoom = false;
        mgr->m_liveMode = 0;
        mgr->m_connectMicType = 0;
        if (!m_panel->isVisible() || m_panel->isMinimized()) {
            m_panel->showNormal();
            QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        }
        m_panel->activateWindow();
        m_publicPage->items.clear();
    }

    void cleanup() { closeBoxes(); }

    // The fixed texts and tooltips of the form.
    void formTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        const char* const rows[][3] = { { "pushButton_vip", "", "联系客服" }, { "pushButton_service", "", "联系客服" },
            { "pushButton_min", "", "最小化" }, { "pushButton_max", "", "最大化" }, { "pushButton_close", "", "关闭" },
            { "pushButton_potentialUser", " 潜力用户", "" }, { "label_liveList", "主播麦序", "" },
            { "pushButton_setMic", "控麦", "" }, { "pushButton_unionLiveButton", "排麦", "" },
            { "pushButton_addAnchor", "添加主播", "" }, { "label_system", "音量", "" },
            { "label_microPhone", "麦克风", "" }, { "label_soundCatch", "背景音乐", "" },
            { "pushButton_speed", "测速", "" }, { "pushButton_report", "问题反馈", "" },
            { "pushButton_roomOptions", "设置", "" }, { "label_fans", "", "" }, { "label_setRedPoint", "", "" } };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1])
                                  << QString::fromUtf8(row[2]);
    }
    void formTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QWidget* widget = m_panel->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text(), text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        QCOMPARE(widget->toolTip(), toolTip);
        QCOMPARE(m_panel->windowTitle(), QStringLiteral("直播"));
    }

    // Every window the live window makes (its popups, dialogs and floating
    // windows) is named after what it shows in the task bar and the window
    // switcher, not after its form.
    void windowsAreNamedAfterWhatTheyShow()
    {
        const QStringList unnamed = peltra::test::unnamedWindows();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
        // The official broadcast strip is drawn inside the live window: no
        // window of its own for the desktop to list.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->inherits("RStateRadioMessage"), qPrintable(window->windowTitle()));
    }

    // Extra height goes to the video, the lists and the chat; the rows and
    // cards of fixed height and the pieces placed by position stay put.
    void formGeometryAtTwoSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("narrowest") << QSize(1295, 908);
        QTest::newRow("large") << QSize(1800, 1100);
    }
    void formGeometryAtTwoSizes()
    {
        QFETCH(QSize, size);
        m_panel->resize(size);
        QCoreApplication::processEvents();
        // The form's own widgets (other forms inside the window reuse some names).
        const Ui_RLivePanel& ui = m_panel->ui;
        QCOMPARE(m_panel->width(), size.width());
        QCOMPARE(ui.widget_title->height(), 45);
        QCOMPARE(ui.widget_bottomBar->height(), 45);
        QCOMPARE(ui.widget_liveMasterInfo->height(), 152);
        QCOMPARE(ui.widget_publicShowArea->height(), 340);
        QVERIFY(ui.widget_micList->height() <= 474);
        const int left = ui.widget_left->width();
        const int mid = ui.widget_mid->width();
        const int right = ui.widget_rightArea->width();
        QVERIFY2(left >= 300 && left <= 464, qPrintable(QString::number(left)));
        QVERIFY2(mid >= 600, qPrintable(QString::number(mid)));
        QVERIFY2(right >= 282 && right <= 430, qPrintable(QString::number(right)));
        QCOMPARE(ui.widget_2->pos(), QPoint(104, 0));
        QCOMPARE(ui.widget_potentialUser->pos(), QPoint(183, 23));
        QCOMPARE(ui.label_setRedPoint->geometry(), QRect(54, 0, 6, 6));
        for (QSplitter* splitter : { ui.splitter, ui.splitter_2, ui.splitter_3 })
            QVERIFY2(!splitter->childrenCollapsible(), qPrintable(splitter->objectName()));
        m_panel->resize(1400, 860);
    }

    // A close from the window system (the task bar, Alt+F4) never closes the
    // window itself: the close handling decides, and refuses while live.
    void windowSystemCloseGoesThroughTheCloseHandling()
    {
        RLiveMgr::getInstance()->m_bLiving = true;
        QVERIFY(!m_panel->close());
        QVERIFY(m_panel->isVisible());
        QTRY_COMPARE(shownBoxText(), QStringLiteral("请先退出直播间"));
        closeBoxes();

        RLiveMgr::getInstance()->m_bLiving = false;
        QVERIFY(!m_panel->close());
        QVERIFY(!m_panel->isVisible());
        QVERIFY(!m_input->isVisible());
    }

    // The chat's input box and the skin pictures are parts of the window, no
    // windows of their own: the input lies over the chat's input area, keeps
    // its name and size, and goes along at once when the window moves (and
    // after a resize), with no timer and no call.
    void roomPartsAreOfTheWindow()
    {
        QVERIFY(!m_input->isWindow());
        QCOMPARE(m_input->window(), static_cast<QWidget*>(m_panel));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!m_panel->skinPicture(i)->isWindow());
        QCOMPARE(m_input->objectName(), QStringLiteral("SendTextEdit"));
        auto* place = m_chat->findChild<QTextEdit*>(QStringLiteral("textEdit_editMsg_public"));
        QVERIFY(place);
        const auto overTheInputArea = [&] {
            return m_input->isVisible() && m_input->size() == place->size()
                && m_input->mapToGlobal(QPoint(0, 0)) == place->mapToGlobal(QPoint(0, 0));
        };
        QTRY_VERIFY(overTheInputArea());
        const QRect before = m_panel->geometry();
        const auto back = qScopeGuard([&] { m_panel->setGeometry(before); });
        m_panel->move(before.topLeft() + QPoint(60, 40));
        QVERIFY(overTheInputArea());
        m_panel->resize(before.width() + 100, before.height() + 60);
        QTRY_VERIFY(overTheInputArea());
    }

    // What the host opens from the chat (the room settings, the black-list)
    // stays where it opened when the live window moves, as the desktop keeps an owned window: nothing follows the
    // window by hand.
    void windowsOpenedFromTheChatStayWhenTheWindowMoves()
    {
        RLiveMgr::getInstance()->m_liveMode = 1;
        QWidget* chat = m_panel->ui.widget_liveRoomChat;
        const QPoint start = m_panel->pos();
        const auto back = qScopeGuard([&] { m_panel->move(start); });
        for (const char* name : { "RRoomOptionPanel", "RBlacklistWidget" }) {
            if (qstrcmp(name, "RRoomOptionPanel") == 0)
                m_panel->ui.pushButton_roomOptions->click();
            else
                emit RLiveMgr::getInstance()->sigShowBlackListWidget();
            QWidget* window = chat->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(window, name);
            QTRY_VERIFY(window->isVisible());
            QVERIFY(window->isWindow());
            // (Where it opened, kept inside the screen.)
            const QPoint opened = window->pos();
            m_panel->move(m_panel->pos() + QPoint(50, 30));
            QCoreApplication::processEvents();
            QCOMPARE(window->pos(), opened);
            window->hide();
            m_panel->move(start);
        }
    }

    // The room settings stay open when the live window becomes active again
    // (a desktop may activate it only after the click that opened them); the
    // host's click into the chat input closes them.
    void roomSettingsCloseOnAClickIntoTheInput()
    {
        RLiveMgr::getInstance()->m_liveMode = 1;
        m_panel->ui.pushButton_roomOptions->click();
        QWidget* options = m_panel->ui.widget_liveRoomChat->findChild<QWidget*>(QStringLiteral("RRoomOptionPanel"));
        QVERIFY(options);
        const auto back = qScopeGuard([options] { options->hide(); });
        QTRY_VERIFY(options->isVisible());
        QTRY_VERIFY(m_input->isVisible());
        // What the toolkit sends the window and each of its parts as it
        // becomes the active window.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(m_panel, &activate);
        QVERIFY(options->isVisible());
        QTest::mouseClick(m_input->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!options->isVisible());
    }

    // The window follows the state the window manager reports, never the one
    // it asked for. Right after the host's request to minimise, before any
    // answer (all that a desktop that refuses it ever gives), the room is as
    // it was; the reported minimise closes the search results; restored, the
    // room is whole, and an open gift-list page is over the middle column.
    void roomFollowsTheReportedWindowState()
    {
        QTRY_VERIFY(m_input->isVisible());
        QVERIFY(!(m_panel->reportedWindowState() & Qt::WindowMinimized));
        RRoomShowGiftList* giftList = m_panel->findChild<RRoomShowGiftList*>();
        QVERIFY(giftList);
        giftList->showPanel();
        QVERIFY(giftList->isVisible());
        QSignalSpy hideSearch(RLiveMgr::getInstance(), &RLiveMgr::sigHideSearchResult);

        m_panel->ui.pushButton_min->click();
        QVERIFY(m_panel->windowHandle()->windowStates() & Qt::WindowMinimized); // asked for
        QVERIFY(!(m_panel->reportedWindowState() & Qt::WindowMinimized));
        QVERIFY(!m_panel->isMinimized());
        QVERIFY(m_input->isVisible());
        QVERIFY(giftList->isVisible());
        QVERIFY(m_chat->getPublicChatWeb()->isVisible());
        QCOMPARE(hideSearch.count(), 0);

        // The window manager carries it out.
        QTRY_VERIFY(m_panel->reportedWindowState() & Qt::WindowMinimized);
        QVERIFY(m_panel->isMinimized());
        QCOMPARE(hideSearch.count(), 1);

        m_panel->showNormal();
        QTRY_VERIFY(!(m_panel->reportedWindowState() & Qt::WindowMinimized));
        QVERIFY(m_input->isVisible());
        QVERIFY(giftList->isVisible());
        QWidget* mid = m_panel->ui.widget_mid;
        const QPoint midCentre = mid->mapToGlobal(mid->rect().center());
        QVERIFY((giftList->mapToGlobal(giftList->rect().center()) - midCentre).manhattanLength() <= 2);

        // A gift-list page that was closed stays closed on the next restore.
        giftList->hide();
        m_panel->ui.pushButton_min->click();
        QTRY_VERIFY(m_panel->reportedWindowState() & Qt::WindowMinimized);
        m_panel->showNormal();
        QTRY_VERIFY(!(m_panel->reportedWindowState() & Qt::WindowMinimized));
        QVERIFY(m_input->isVisible());
        QVERIFY(!giftList->isVisible());
    }

    // With a skin the window draws its pictures itself, in a margin it takes
    // around the room: the room stays where it was on the screen, and what
    // lies in it where it was in it; the frame lies around the room (never
    // over it), the top piece is centred on its top edge, and the window's
    // shape takes in what they draw. Maximised, the room fills the window;
    // without the skin the window is the room again.
    void skinIsDrawnInAMarginOfTheWindow()
    {
        if (m_panel->isMaximized() || m_panel->isMinimized()) {
            m_panel->showNormal();
            QTRY_COMPARE(m_panel->reportedWindowState(), Qt::WindowNoState);
        }
        const QRect room = m_panel->geometry();
        QCOMPARE(m_panel->roomRect(), m_panel->rect());
        const QMap<QWidget*, QPoint> parts = placesInTheRoom();
        QVERIFY(parts.size() > 10);

        QImage frame(200, 100, QImage::Format_ARGB32);
        frame.fill(QColor(200, 40, 40));
        QImage top(120, 100, QImage::Format_ARGB32);
        top.fill(Qt::transparent);
        {
            QPainter painter(&top);
            painter.fillRect(QRect(10, 0, 100, 100), QColor(40, 200, 40));
        }
        QDir().mkpath(QStringLiteral("res/skin"));
        QVERIFY(frame.save(QStringLiteral("res/skin/0_1.png")));
        QVERIFY(top.save(QStringLiteral("res/skin/1_1.png")));
        const auto skinOff = qScopeGuard([] {
            loadSkinTable({});
            loadPublicTable({ { "535", "1" } });
        });
        loadSkinTable({ { 0, "skin_frame.png" }, { 1, "skin_top.png" } });
        loadPublicTable({ { "535", "0" } });
        m_panel->updateSkin();

        const QMargins margin(45, 50, 41, 33);
        QTRY_COMPARE(m_panel->geometry(), room.marginsAdded(margin));
        QCOMPARE(m_panel->roomRect(), QRect(QPoint(45, 50), room.size()));
        QCOMPARE(m_panel->ui.widget_title->mapToGlobal(QPoint(0, 0)), room.topLeft());
        QTRY_COMPARE(placesInTheRoom(), parts);
        QLabel* frameLabel = m_panel->skinPicture(0);
        QLabel* topLabel = m_panel->skinPicture(1);
        QVERIFY(frameLabel->isVisible() && topLabel->isVisible());
        QVERIFY(!m_panel->skinPicture(2)->isVisible()); // no picture
        QCOMPARE(frameLabel->geometry(), QRect(0, 26, room.width() + 86, room.height() + 57));
        QVERIFY(!frameLabel->mask().translated(frameLabel->pos()).intersects(m_panel->roomRect()));
        QCOMPARE(topLabel->pos(), QPoint(45 + (room.width() - 120) / 2, 0));
        // The shape: what the pictures draw and the room, not what lies
        // bare in the margin (above the frame, beside the top piece, in the
        // top picture's clear edge).
        const QRegion shape = peltra::shapeOf(m_panel);
        QVERIFY(!shape.isEmpty());
        QVERIFY(shape.contains(m_panel->roomRect()));
        // (What the frame draws as a part of the window: no background of
        // its own.)
        QImage frameDrawn(frameLabel->size(), QImage::Format_ARGB32_Premultiplied);
        frameDrawn.fill(Qt::transparent);
        {
            QPainter painter(&frameDrawn);
            frameLabel->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        int framePoints = 0;
        for (int y = 0; y < frameLabel->height(); y += 9) {
            for (int x = 0; x < frameLabel->width(); x += 9) {
                const QPoint at = frameLabel->pos() + QPoint(x, y);
                if (m_panel->roomRect().contains(at) || topLabel->geometry().contains(at))
                    continue;
                const bool drawn = qAlpha(frameDrawn.pixel(x, y)) >= 128;
                framePoints += drawn ? 1 : 0;
                QVERIFY2(shape.contains(at) == drawn, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
            }
        }
        QVERIFY(framePoints > 20);
        QVERIFY(shape.contains(topLabel->geometry().center()));
        QVERIFY(!shape.contains(QPoint(20, 10)));
        QVERIFY(!shape.contains(topLabel->pos() + QPoint(4, 10)));

        // Maximised (as the window manager reports it): no margin.
        m_panel->showMaximized();
        QTRY_VERIFY(m_panel->reportedWindowState() & Qt::WindowMaximized);
        QTRY_COMPARE(m_panel->roomRect(), m_panel->rect());
        QCOMPARE(topLabel->pos(), QPoint((m_panel->width() - 120) / 2, -50));
        QVERIFY(!frameLabel->mask().translated(frameLabel->pos()).intersects(m_panel->rect()));
        m_panel->showNormal();
        QTRY_COMPARE(m_panel->reportedWindowState(), Qt::WindowNoState);
        QTRY_COMPARE(m_panel->geometry(), room.marginsAdded(margin));
        QCOMPARE(m_panel->roomRect(), QRect(QPoint(45, 50), room.size()));
        QTRY_COMPARE(placesInTheRoom(), parts);

        // The skin switched off: the window is the room again.
        loadPublicTable({ { "535", "1" } });
        QTRY_COMPARE(m_panel->geometry(), room);
        QCOMPARE(m_panel->roomRect(), m_panel->rect());
        QTRY_COMPARE(placesInTheRoom(), parts);
    }

    void enterInTheInputBoxSends_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("sends");
        QTest::newRow("return") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("letter") << int(Qt::Key_A) << false;
    }
    void enterInTheInputBoxSends()
    {
        QFETCH(int, key);
        QFETCH(bool, sends);
        QTRY_VERIFY(m_input->isVisible());
        m_input->setPlainText(QStringLiteral("你好"));
        m_input->moveCursor(QTextCursor::End);
        QPushButton* send = m_chat->getPublicSendButton();
        const bool wasEnabled = send->isEnabled();
        send->setEnabled(true);
        QSignalSpy clicked(send, &QPushButton::clicked);
        QTest::keyClick(m_input, static_cast<Qt::Key>(key));
        QCOMPARE(clicked.count(), sends ? 1 : 0);
        // Enter never becomes a line break; other keys type.
        QVERIFY(!m_input->toPlainText().contains(QLatin1Char('\n')));
        if (!sends)
            QCOMPARE(m_input->toPlainText(), QStringLiteral("你好a"));
        QCoreApplication::processEvents();
        m_input->clear();
        send->setEnabled(wasEnabled);
    }

    // Presses on the watched widgets: the grade button swallows its own and
    // stays open, any other collapses it; the red-envelope explanation
    // closes unless the press was on it or on its box.
    void pressesCollapseTheGradeButton_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("collapses");
        QTest::addColumn<bool>("explanationStays");
        QTest::newRow("grade button") << "grade" << false << true;
        QTest::newRow("red-envelope box") << "box" << true << true;
        QTest::newRow("camera area") << "camera" << true << false;
    }

    // Until a list of rains has come, the rain explanation is hidden: an
    // empty panel over the video would take the host's clicks there.
    void rainExplanationHiddenUntilItsList()
    {
        auto* explanation = m_panel->findChild<rRedEnvelopeExplain*>();
        QVERIFY(explanation);
        QWidget* video = m_panel->ui.widget_cameraContainer;
        QVERIFY(video->isVisible());
        QVERIFY(explanation->findChildren<rExplainItem*>().isEmpty());
        QVERIFY(!explanation->isVisible());
        const QPoint centre = video->rect().center();
        const auto onExplanation = [explanation](QWidget* widget) {
            return widget && (widget == explanation || explanation->isAncestorOf(widget));
        };
        QVERIFY(!onExplanation(video->childAt(centre)));
    }

    // The rain explanation over the video takes the place of its rows and no
    // more, so the video and the buttons beside the rows stay clickable.
    void rainExplanationCoversOnlyItsRows()
    {
        auto* explanation = m_panel->findChild<rRedEnvelopeExplain*>();
        QVERIFY(explanation);
        explanation->requestHongBaoList(3);
        QTRY_VERIFY(explanation->isVisible() && !explanation->findChildren<rExplainItem*>().isEmpty());
        const int rows = explanation->findChildren<rExplainItem*>().size();
        QCOMPARE(explanation->height(), rows * 28);
        QVERIFY2(explanation->width() <= 292, qPrintable(QString::number(explanation->width())));
        explanation->hide();
    }

    void pressesCollapseTheGradeButton()
    {
        QFETCH(QString, target);
        QFETCH(bool, collapses);
        QFETCH(bool, explanationStays);
        auto* grade = m_panel->findChild<rLiveGradeButton*>();
        auto* box = m_panel->findChild<rRedEnveLopeBox*>();
        auto* explanation = m_panel->findChild<rRedEnvelopeExplain*>();
        QVERIFY(grade && box && explanation);
        grade->expand();
        const int expandedWidth = grade->width();
        explanation->show();
        QWidget* widget = target == QLatin1String("grade")
            ? static_cast<QWidget*>(grade)
            : (target == QLatin1String("box") ? static_cast<QWidget*>(box) : m_panel->ui.widget_cameraContainer);
        QSignalSpy hideSearch(RLiveMgr::getInstance(), &RLiveMgr::sigHideSearchResult);
        // The window's filter itself (a delivered press also climbs to the parents).
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        const bool consumed = static_cast<QObject*>(m_panel)->eventFilter(widget, &press);
        QCOMPARE(consumed, !collapses);
        QCOMPARE(hideSearch.count(), 1);
        QCOMPARE(grade->width() != expandedWidth, collapses);
        QCOMPARE(explanation->isVisible(), explanationStays);
        grade->collapse();
        explanation->hide();
    }

    // Public configuration item 535 at 1 switches the skin off.
    void skinSwitch()
    {
        loadPublicTable({ { "535", "1" } });
        QCOMPARE(m_panel->skinPicture(0)->styleSheet(), QStringLiteral("background-color: transparent;"));
        QVERIFY(!m_panel->skinPicture(0)->styleSheet().contains(QLatin1String("border-image")));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!m_panel->skinPicture(i)->isVisible()); // nothing to draw
        }
        loadPublicTable({ { "535", "0" } });
        QVERIFY(m_panel->skinPicture(0)->styleSheet().contains(QLatin1String("border-image: url(")));
        // The frame surrounds the room: 45 left, 24 above, 86 wider, 57 taller.
        const QRect frame = m_panel->skinPicture(0)->geometry();
        const QRect room = m_panel->roomRect();
        QCOMPARE(frame, QRect(room.x() - 45, room.y() - 24, room.width() + 86, room.height() + 57));
    }

    // A reload of the system configuration: the PK rank badge follows item
    // "62" (a disabled badge is left as it is) and the help text item 59.
    void systemConfigurationReload_data()
    {
        QTest::addColumn<QString>("ranks");
        QTest::addColumn<bool>("badgeEnabled");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("shownAfter");
        QTest::newRow("on") << "1" << true << false << true;
        QTest::newRow("on, badge disabled") << "1" << false << false << false;
        QTest::newRow("off") << "0" << true << true << false;
        QTest::newRow("off, badge disabled") << "0" << false << true << false;
        QTest::newRow("missing reads as off") << "" << true << true << false;
    }
    void systemConfigurationReload()
    {
        QFETCH(QString, ranks);
        QFETCH(bool, badgeEnabled);
        QFETCH(bool, shownBefore);
        QFETCH(bool, shownAfter);
        QWidget* badge = m_panel->ui.widget_pkLevel;
        badge->setVisible(shownBefore);
        badge->setEnabled(badgeEnabled);
        QMap<QString, QString> values { { "59", "帮助: 400-000" } };
        if (!ranks.isEmpty())
            values.insert(QStringLiteral("62"), ranks);
        loadTable(QStringLiteral("SystemConfig"), values);
        QCOMPARE(badge->isVisible(), shownAfter);
        QCOMPARE(m_panel->ui.label_help->text(), QStringLiteral("帮助: 400-000"));
        badge->setEnabled(true);
    }

    // The cover picture chosen with a press on the chooser's cover label.
    void coverChoice_data()
    {
        QTest::addColumn<QString>("file"); // written under a temporary folder, "" cancels
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("format"); // "" writes bytes that are no picture
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("taken");
        QTest::newRow("cancelled") << "" << QSize() << ""
                                   << "" << false;
        QTest::newRow("upper-case extension, path kept as chosen") << "Cover.PNG" << QSize(800, 800) << "PNG"
                                                                   << "" << true;
        QTest::newRow("jpeg data behind a png name") << "photo.png" << QSize(900, 1000) << "JPG"
                                                     << "" << true;
        QTest::newRow("one pixel too low") << "low.jpg" << QSize(1000, 799) << "JPG"
                                           << "图片尺寸不符合要求，请重新上传尺寸高于800*800的图片!" << false;
        QTest::newRow("one pixel too narrow") << "narrow.png" << QSize(799, 1000) << "PNG"
                                              << "图片尺寸不符合要求，请重新上传尺寸高于800*800的图片!" << false;
        QTest::newRow("other extension") << "cover.bmp" << QSize(800, 800) << "BMP"
                                         << "请上传符合标准800*800的png或jpg格式图片!" << false;
        QTest::newRow("not a picture") << "broken.png" << QSize() << ""
                                       << "图片数据异常，请检查文件是否正常" << false;
    }
    void coverChoice()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QString, format);
        QFETCH(QString, message);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        g_chosenFile.clear();
        if (!file.isEmpty()) {
            g_chosenFile = dir.filePath(file);
            if (format.isEmpty()) {
                QFile bytes(g_chosenFile);
                QVERIFY(bytes.open(QIODevice::WriteOnly));
                bytes.write("not a picture at all");
            } else {
                writePicture(g_chosenFile, size, format.toLatin1().constData());
            }
        }
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_coverPath = QStringLiteral("previous.png");
        mgr->m_bCoverChanged = false;
        auto* label = m_panel->findChild<QLabel*>(QStringLiteral("label_liveLogo"));
        QVERIFY(label);
        label->setPixmap(QPixmap());

        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);

        QCOMPARE(shownBoxText(), message);
        QCOMPARE(mgr->m_bCoverChanged, taken);
        QCOMPARE(mgr->m_coverPath, taken ? g_chosenFile : QStringLiteral("previous.png"));
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        QCOMPARE(shown.isNull() ? QSize() : shown.size(), taken ? QSize(80, 80) : QSize());
    }

    // The three volumes on entering the RTC room: what the close of the last
    // live kept, with a kept 0 raised to 50.
    void volumesOnEnteringTheRtcRoom_data()
    {
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<QList<int>>("restored");
        QTest::newRow("all zero") << QList<int> { 0, 0, 0 } << QList<int> { 50, 50, 50 };
        QTest::newRow("one zero") << QList<int> { 30, 0, 80 } << QList<int> { 30, 50, 80 };
        QTest::newRow("none zero") << QList<int> { 10, 20, 100 } << QList<int> { 10, 20, 100 };
    }
    void volumesOnEnteringTheRtcRoom()
    {
        QFETCH(QList<int>, kept);
        QFETCH(QList<int>, restored);
        for (int i = 0; i < 3; ++i)
            m_panel->volumeSlider(i)->setValue(kept[i]);
        m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"))->click();
        IniSettings& settings = RLiveMgr::getInstance()->m_settings;
        const QString user = LocalServerFixture::kSignedInUser;
        QCOMPARE(settings.getValue(user, QStringLiteral("MicValue"), QString()), QString::number(kept[1]));
        for (int i = 0; i < 3; ++i)
            m_panel->volumeSlider(i)->setValue(7);
        emit rrARTCController::getInstance()->sigEnterSDKRoomSuc();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m_panel->volumeSlider(i)->value(), restored[i]);
    }

    // Holding a mic seat in a joined room, the close-live button asks to
    // leave the seat first and closes nothing.
    void closeLiveWhileHoldingAMicSeat()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_isInRoom = true;
        mgr->m_connectMicType = 1;
        m_panel->volumeSlider(1)->setValue(33);
        QSignalSpy ask(mgr, &RLiveMgr::sigAskDisconnectMic);
        m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"))->click();
        QCOMPARE(ask.count(), 1);
        // The close would have kept the volumes.
        QVERIFY(mgr->m_settings.getValue(LocalServerFixture::kSignedInUser, QStringLiteral("MicValue"), QString())
            != QStringLiteral("33"));
    }

    void incomeOfTheLiveAnchor_data()
    {
        QTest::addColumn<bool>("liveAnchor");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown"); // "" when nothing is emitted
        QTest::newRow("seven digits") << true << "1234567"
                                      << "1,234,567";
        QTest::newRow("six digits") << true << "123456"
                                    << "123,456";
        QTest::newRow("four digits") << true << "1000"
                                     << "1,000";
        QTest::newRow("three digits") << true << "123"
                                      << "123";
        QTest::newRow("another anchor") << false << "1234567"
                                        << "";
    }
    void incomeOfTheLiveAnchor()
    {
        QFETCH(bool, liveAnchor);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 1; // own room: the live anchor is the signed-in user
        QSignalSpy pop(m_panel, &RLivePanel::sigChangeTodayPop);
        emit mgr->sigUpdateIncome(liveAnchor ? LocalServerFixture::kSignedInUser : QStringLiteral("424242"), value);
        QCOMPARE(pop.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QCOMPARE(pop.first().first().toString(), shown);
    }

    // The problem report sends today's logs where they are written: the
    // helper's log when there is one, then every part of the client's log of
    // the day in order; other days' files and missing files stay out.
    void problemReportUploadsTodaysLogs_data()
    {
        QTest::addColumn<bool>("helperLog");
        QTest::addColumn<QStringList>("parts"); // suffixes of today's files, in the order they were written
        QTest::newRow("one file, no helper log") << false << QStringList { ".log" };
        // Part 10 comes after part 2, although its name sorts before.
        QTest::newRow("three parts and the helper log") << true << QStringList { ".log", "_2.log", "_10.log" };
    }
    void problemReportUploadsTodaysLogs()
    {
        QFETCH(bool, helperLog);
        QFETCH(QStringList, parts);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        QDir folder(rlog::folder());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        for (const QString& file : folder.entryList({ today + QStringLiteral("_*.log") }))
            folder.remove(file);
        QStringList expected;
        const QString helper = QStringLiteral("log/log_helper_%1.txt").arg(today);
        QFile::remove(helper);
        if (helperLog) {
            QVERIFY(writeFile(helper, "helper"));
            expected << helper;
        }
        QVERIFY(writeFile(folder.filePath(yesterday + QStringLiteral(".log")), "old"));
        for (const QString& part : parts) {
            QVERIFY(writeFile(folder.filePath(today + part), "line"));
            expected << QDir::cleanPath(folder.filePath(today + part));
        }
        QCOMPARE(RLivePanel::todayLogFiles(), expected);

        QSignalSpy toast(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        g_log.clear();
        m_panel->ui.pushButton_report->click();
        const QStringList asked = g_log.lines().filter(QStringLiteral("请求上传日志"));
        QCOMPARE(asked.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(asked[i].contains(expected[i]), qPrintable(asked[i]));
        QVERIFY(g_log.lines().filter(QStringLiteral("上传日志不在日志目录")).isEmpty());
        QCOMPARE(toast.count(), 1);
        QCOMPARE(toast.first().first().toString(), QStringLiteral("已自动反馈问题"));
        // The window's own toast shows it, over the middle column, until its
        // time is up.
        rToastWidget* shown = nullptr;
        for (rToastWidget* candidate : m_panel->findChildren<rToastWidget*>()) {
            auto* label = candidate->findChild<QLabel*>(QStringLiteral("label"));
            if (label && label->text() == QStringLiteral("已自动反馈问题"))
                shown = candidate;
        }
        QVERIFY(shown);
        QVERIFY(shown->isVisibleTo(m_panel));
        QWidget* middle = m_panel->ui.widget_mid;
        while (middle->parentWidget() != shown->parentWidget())
            middle = middle->parentWidget();
        const QObjectList stacked = shown->parentWidget()->children();
        QVERIFY(stacked.indexOf(shown) > stacked.indexOf(middle));
        QTRY_VERIFY(!shown->isVisibleTo(m_panel));
    }

    void joinGroupFailureNotice()
    {
        emit RImMgr::getInstance()->sigJoinGroup(0);
        emit RImMgr::getInstance()->sigJoinGroup(6014);
        QCOMPARE(m_publicPage->items.size(), 1);
        QVERIFY(m_publicPage->items.first()
                    .value(QStringLiteral("text"))
                    .toString()
                    .contains(QStringLiteral("加入公聊失败:6014")));
    }

    // Unfolded, the grade strip stays on the anchor's panel, the window at its
    // narrowest as well as wide, the charm badge there or not.
    void gradeStripStaysOnTheAnchorsPanel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("charm");
        QTest::newRow("narrowest") << 0 << true;
        QTest::newRow("narrowest, no charm badge") << 0 << false;
        QTest::newRow("wide") << 1600 << true;
    }

    void gradeStripStaysOnTheAnchorsPanel()
    {
        QFETCH(int, width);
        QFETCH(bool, charm);
        const QSize before = m_panel->size();
        const auto restore = qScopeGuard([this, before] {
            m_panel->ui.widget_level->show();
            m_panel->resize(before);
        });
        m_panel->ui.widget_level->setVisible(charm);
        m_panel->resize(qMax(width, m_panel->minimumWidth()), before.height());
        QWidget* info = m_panel->ui.widget_liveMasterInfo;
        QWidget* slot = m_panel->ui.widget_liveGrade;
        auto* grade = m_panel->findChild<rLiveGradeButton*>();
        // The layout settles, then the window places the button.
        QTRY_VERIFY(info->width() <= m_panel->width());
        QCoreApplication::sendPostedEvents();
        m_panel->locateWidgets();
        grade->expand();
        const QRect panel(info->mapTo(m_panel, QPoint(0, 0)), info->size());
        const QRect strip(grade->mapTo(m_panel, QPoint(0, 0)), grade->size());
        QVERIFY2(panel.contains(strip),
            qPrintable(QStringLiteral("strip %1,%2 %3x%4 on a panel %5,%6 %7x%8")
                           .arg(strip.x())
                           .arg(strip.y())
                           .arg(strip.width())
                           .arg(strip.height())
                           .arg(panel.x())
                           .arg(panel.y())
                           .arg(panel.width())
                           .arg(panel.height())));
        // The grade image stands on its place in the row.
        const QPoint place = slot->mapTo(m_panel, QPoint(0, 0));
        QVERIFY2(qAbs(strip.x() - place.x()) <= 12 && qAbs(strip.y() - place.y()) <= 4,
            qPrintable(QStringLiteral("button at %1,%2, its place %3,%4")
                           .arg(strip.x())
                           .arg(strip.y())
                           .arg(place.x())
                           .arg(place.y())));
        // The amounts still show whole.
        auto* bar = grade->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        grade->setProgress(123456, 234567);
        QVERIFY(bar->fontMetrics().horizontalAdvance(bar->text()) <= bar->width());
        grade->collapse();
    }

    // The grade signal opens the grade strip unless it only resets it.
    void unionGradeExpandsUnlessReset()
    {
        auto* grade = m_panel->findChild<rLiveGradeButton*>();
        grade->collapse();
        const int collapsedWidth = grade->width();
        emit RLiveMgr::getInstance()->sigUpdateUnionGrade(3, true, 10, 100);
        QCOMPARE(grade->width(), collapsedWidth);
        emit RLiveMgr::getInstance()->sigUpdateUnionGrade(3, false, 10, 100);
        QVERIFY(grade->width() > collapsedWidth);
        grade->collapse();
    }

    void bannerPageDomain_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("result");
        QTest::newRow("path kept") << "https://h5.new.cn/"
                                   << "https://act.old.com/banner/index.html?x=1"
                                   << "https://act.new.cn/banner/index.html?x=1";
        QTest::newRow("no path") << "http://h5.new.cn"
                                 << "http://act.old.com"
                                 << "http://act.new.cn";
        QTest::newRow("no dot") << "https://h5.new.cn/"
                                << "about:blank"
                                << "about:blank";
    }
    void bannerPageDomain()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        QFETCH(QString, result);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("H5Server"), server);
        QCOMPARE(RLivePanel::replaceWithH5Domain(address), result);
    }

    // The banner page reloads on every page-table update, but not without a room.
    void bannerPageReloads()
    {
        RGlobalConfig* config = RGlobalConfig::getInstance();
        const QString room = config->getConfig(QStringLiteral("roomId"));
        config->setConfig(QStringLiteral("roomId"), QString());
        g_log.clear();
        emit rH5WebConfigMgr::getInstance()->sigUpdate();
        QCOMPARE(g_log.lines().filter(QStringLiteral("load banner room empty")).size(), 1);
        config->setConfig(QStringLiteral("roomId"), QStringLiteral("20001"));
        emit rH5WebConfigMgr::getInstance()->sigUpdate();
        QCOMPARE(g_log.lines().filter(QStringLiteral("load banner:")).size(), 1);
        config->setConfig(QStringLiteral("roomId"), room);
    }

    // The room's banners at the top of the window pass below the official
    // broadcast strip: neither crosses it while it shows a message.
    void bannersPassBelowTheOfficialStrip()
    {
        m_panel->sltStartOfficialBroadcast(QStringLiteral("官方消息"), 10);
        m_panel->locateWidgets();
        auto* strip = m_panel->findChild<RStateRadioMessage*>();
        QVERIFY(strip);
        const QRect stripArea(strip->mapToGlobal(QPoint(0, 0)), strip->size());
        QVERIFY(stripArea.width() > 0);
        auto* scroll = m_panel->findChild<RScrollAnimation*>();
        auto* move = m_panel->findChild<RMoveAnimation*>();
        QVERIFY(scroll && move);
        const QRect scrollArea(scroll->mapToGlobal(QPoint(0, 0)), scroll->size());
        const QRect moveArea(move->mapToGlobal(QPoint(0, 0)), move->size());
        const auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QVERIFY2(!scrollArea.intersects(stripArea), qPrintable(text(scrollArea) + " / " + text(stripArea)));
        QVERIFY2(!moveArea.intersects(stripArea), qPrintable(text(moveArea) + " / " + text(stripArea)));
        // Both stay on the window.
        const QRect window(m_panel->mapToGlobal(QPoint(0, 0)), m_panel->size());
        QVERIFY(window.contains(scrollArea.topLeft()) && window.contains(moveArea.topLeft()));
    }

    // The title's close button by where the anchor is: on air in the own
    // room it refuses; a viewer in another anchor's room leaves that room
    // (its mic seat first, when one is held) and the window goes, as with the
    // leave button.
    void titleCloseByWhereTheAnchorIs_data()
    {
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<int>("micType");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("askSeat");
        QTest::addColumn<bool>("left");
        QTest::newRow("on air in the own room") << false << 0 << QStringLiteral("请先退出直播间") << 0 << false;
        QTest::newRow("viewer on a mic seat") << true << 1 << QString() << 1 << false;
        QTest::newRow("viewer in another room") << true << 0 << QString() << 0 << true;
    }
    void titleCloseByWhereTheAnchorIs()
    {
        QFETCH(bool, inRoom);
        QFETCH(int, micType);
        QFETCH(QString, box);
        QFETCH(int, askSeat);
        QFETCH(bool, left);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        auto* leaveButton = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
        const auto restore = qScopeGuard([mgr, leaveButton] {
            mgr->m_liveStatus = 0;
            mgr->m_liveMode = 0;
            mgr->m_bLiving = false;
            mgr->m_isInRoom = false;
            RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
            leaveButton->setEnabled(true);
        });
        const QString room
            = inRoom ? QStringLiteral("LP10002") : QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        mgr->m_bLiving = true;
        mgr->m_liveMode = 1;
        mgr->m_liveStatus = 1;
        mgr->m_isInRoom = inRoom;
        mgr->m_connectMicType = micType;
        leaveButton->setEnabled(true);
        const int leaves = m_server.requests(QStringLiteral("RoomCmd.leave")).size();
        QSignalSpy ask(mgr, &RLiveMgr::sigAskDisconnectMic);

        m_panel->ui.pushButton_close->click();

        QCOMPARE(ask.count(), askSeat);
        if (left) {
            QTRY_VERIFY(!m_panel->isVisible());
            QTRY_VERIFY(!mgr->m_bLiving);
            QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.leave")).size(), leaves + 1);
            QCOMPARE(m_server.lastRequest(QStringLiteral("RoomCmd.leave"))
                         .message->toJsonObject()
                         .value("roomId")
                         .toString(),
                room);
            QVERIFY(shownBoxText().isEmpty());
            return;
        }
        QTRY_COMPARE(shownBoxText(), box);
        QVERIFY(m_panel->isVisible());
        QVERIFY(mgr->m_bLiving);
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.leave")).size(), leaves);
    }

    // The window as a user sees it, when a folder for pictures is given.
    void grab()
    {
        const QString folder = qEnvironmentVariable("PELTRA_GRAB_DIR");
        if (folder.isEmpty())
            QSKIP("no PELTRA_GRAB_DIR");
        QTRY_VERIFY(m_input->isVisible());
        QVERIFY(m_panel->grab().save(folder + QStringLiteral("/livepanel_window.png")));
    }

private:
    // Where the room's parts lie in the room: the form's rows and what lies
    // over it by hand, in the window and in its overlays.
    QMap<QWidget*, QPoint> placesInTheRoom() const
    {
        QMap<QWidget*, QPoint> places;
        const QPoint origin = m_panel->roomRect().topLeft();
        QWidgetList parts;
        for (QObject* object : m_panel->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow() || child == m_panel->skinPicture(0) || child == m_panel->skinPicture(1)
                || child == m_panel->skinPicture(2))
                continue;
            if (child->objectName().startsWith(QLatin1String("overlay_"))) {
                for (QWidget* arrival : child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    parts << arrival;
            } else {
                parts << child;
            }
        }
        for (QWidget* part : parts)
            places.insert(part, part->mapTo(m_panel, QPoint(0, 0)) - origin);
        return places;
    }

    LocalServerFixture m_server;
    RLivePanel* m_panel = nullptr;
    RChatList* m_chat = nullptr;
    QTextEdit* m_input = nullptr;
    PageItems* m_publicPage = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelWindow)
#include "tst_livepanel_window.moc"
