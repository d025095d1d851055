// The friend-list header, sections and container, the fans rows and the fans
// window against the embedded server: clicks of the header, the states of a
// section, the floating header while the list scrolls, what a fans row shows
// and the fans window's paging ten at a time.
#include "../PaintedTexts.h"
#include "home/rMainPanel.h"
#include "im/friends/IMFriendListWidget.h"
#include "im/friends/IMToolBox.h"
#include "im/friends/RFriendFansDelegate.h"
#include "im/friends/rAddFri.h"
#include "im/friends/rFansInfoWidget.h"
#include "im/friends/rIMToolBoxChild.h"
#include "im/friends/rIMToolBoxNoStyle.h"
#include "live/manager/RLiveMgr.h"
#include "records/FriendFansInfo.h"
#include "records/RFriendFansListModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/RListView.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::PaintRecorder;

namespace {

const QString kFansCommand = QStringLiteral("LiveRoomCmd.getLiveFriendList");
const QColor kSloganColour(156, 158, 208, 153);

void pressOn(QWidget* widget, Qt::MouseButton button)
{
    QTest::mousePress(widget, button, Qt::NoModifier, QPoint(30, 10));
    QTest::mouseRelease(widget, button, Qt::NoModifier, QPoint(30, 10));
}

// A fans row painted at the origin of a 365 x 56 row.
void paintFan(PaintRecorder& device, const FriendFansInfo& fan)
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QVariant::fromValue(fan), Qt::DisplayRole);
    RFriendFansDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 365, 56);
    QPainter painter(&device);
    delegate.paint(&painter, option, model.index(0, 0));
}

FriendFansInfo fan(const QString& nickName, const QString& slogan)
{
    FriendFansInfo row;
    row.userId = QStringLiteral("10109");
    row.nickName = nickName;
    row.slogan = slogan;
    row.sex = 2;
    row.age = 21;
    return row;
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name) {
            return window;
        }
    }
    return nullptr;
}

QString lastIdSent(const LocalServerFixture& server)
{
    QString lastId;
    server.lastRequest(kFansCommand).message->getString(QStringLiteral("lastId"), lastId);
    return lastId;
}

} // namespace

class TestImFans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        IMFriendListWidget::s_hideDelayMs = 10;
        m_log.start();
    }

    void cleanupTestCase() { m_server.stop(); }

    void init() { RLiveMgr::getInstance()->getFriendFansListModel()->clearFriendFans(); }

    void cleanup()
    {
        m_server.server()->reset();
        m_log.clear();
    }

    // A header of a section reports a plain click; once it names a section,
    // it reports the section's kind. Only the left button counts.
    void headerClicks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("no section") << -1 << 0 << QStringLiteral("好友");
        QTest::newRow("index 0") << 0 << 1 << QStringLiteral("陌生人");
        QTest::newRow("index 1") << 1 << 2 << QStringLiteral("好友");
        QTest::newRow("index 2") << 2 << 3 << QStringLiteral("亲密好友");
        QTest::newRow("index 3 keeps no kind") << 3 << 0 << QString();
    }

    void headerClicks()
    {
        QFETCH(int, index);
        QFETCH(int, kind);
        QFETCH(QString, title);
        rIMToolBoxChild header;
        header.resize(325, 40);
        if (index >= 0) {
            header.setGroupIndex(index);
        }
        QSignalSpy plain(&header, &rIMToolBoxChild::sigMouseClicked);
        QSignalSpy kinds(&header, &rIMToolBoxChild::sigMouseClickeds);
        pressOn(&header, Qt::RightButton);
        pressOn(&header, Qt::MiddleButton);
        QCOMPARE(plain.count() + kinds.count(), 0);

        pressOn(&header, Qt::LeftButton);
        QCOMPARE(header.text(), title);
        QCOMPARE(header.groupType(), kind);
        auto* arrow = header.findChild<QLabel*>(QStringLiteral("label_image"));
        if (index < 0) {
            QCOMPARE(plain.count(), 1);
            QCOMPARE(kinds.count(), 0);
        } else {
            QCOMPARE(plain.count(), 0);
            QCOMPARE(kinds.count(), 1);
            QCOMPARE(kinds.at(0).at(0).value<E_ChatGroupType>(), static_cast<E_ChatGroupType>(kind));
            QVERIFY(arrow->styleSheet().contains(QStringLiteral(":/mainpanel/mainpanel/ic_dk.png")));
        }
    }

    void redPointKeepsTheTitleInPlace()
    {
        rIMToolBoxChild header;
        header.resize(325, 40);
        header.show();
        auto* title = header.findChild<QLabel*>(QStringLiteral("label_txt"));
        auto* dot = header.findChild<QLabel*>(QStringLiteral("label_redPoint"));
        header.setRedPointVisible(true);
        QApplication::processEvents();
        const QPoint at = title->pos();
        QVERIFY(dot->styleSheet().contains(QStringLiteral("rgba(255, 52, 52, 1)")));
        header.setRedPointVisible(false);
        QApplication::processEvents();
        QVERIFY(dot->styleSheet().contains(QStringLiteral("rgba(255, 52, 52, 0)")));
        QVERIFY(dot->isVisible());
        QCOMPARE(title->pos(), at);
    }

    // An open section shows its rows at 56 pixels each, or its placeholder
    // when it has none; a closed one shows neither whatever arrives.
    void sectionStates()
    {
        rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
        rUserListModel* close = RLiveMgr::getInstance()->getCloseFriendListModel();
        const QVector<QString> before = friends->userList();
        for (const QString& id : before) {
            friends->removeUser(id);
        }
        IMToolBox section;
        section.setGroupType(E_ChatGroup_Friend);
        section.show();
        QCOMPARE(section.title(), QStringLiteral("好友"));
        QVERIFY(!section.isExpanded());
        QVERIFY(!section.listView()->isVisible());
        QVERIFY(!section.placeholder()->isVisible());

        // Open and empty: the picture and its line.
        section.sltMouseClickedIMToolBox();
        QVERIFY(section.isExpanded());
        QVERIFY(section.placeholder()->isVisible());
        QVERIFY(!section.listView()->isVisible());
        QCOMPARE(section.placeholder()->text(), QStringLiteral("你都不主动，怎么会有故事"));

        // The first rows show the list, exactly as tall as its rows.
        for (const char* id : { "30001", "30002", "30003" }) {
            friends->addUser(QLatin1String(id));
        }
        QVERIFY(section.listView()->isVisible());
        QVERIFY(!section.placeholder()->isVisible());
        QCOMPARE(section.listView()->height(), 3 * 56);
        QCOMPARE(section.listView()->verticalScrollBar()->maximum(), 0);

        // The last row leaving brings the placeholder back.
        for (const char* id : { "30001", "30002", "30003" }) {
            friends->removeUser(QLatin1String(id));
        }
        QVERIFY(!section.listView()->isVisible());
        QVERIFY(section.placeholder()->isVisible());

        // Closed: rows only change the height.
        section.sltMouseClickedIMToolBox();
        QVERIFY(!section.isExpanded());
        friends->addUser(QStringLiteral("30004"));
        QVERIFY(!section.listView()->isVisible());
        QVERIFY(!section.placeholder()->isVisible());
        QCOMPARE(section.listView()->height(), 56);
        friends->removeUser(QStringLiteral("30004"));
        for (const QString& id : before) {
            friends->addUser(id);
        }

        IMToolBox closeSection;
        closeSection.setGroupType(E_ChatGroup_CloseFriend);
        QCOMPARE(closeSection.placeholder()->text(), QStringLiteral("暂无亲密好友\n多跟主播互动互动吧"));
        Q_UNUSED(close)
    }

    // Three sections of 300 pixels: the floating header names the last
    // section whose top passed the top of the view; clicking it asks for that
    // section's toggle and goes back to the top, where the header goes away.
    void floatingHeaderFollowsTheScroll()
    {
        IMFriendListWidget list;
        list.resize(325, 200);
        for (int i = 0; i < 3; ++i) {
            auto* section = new QWidget;
            section->setFixedSize(325, 300);
            list.addItem(section);
        }
        list.addStretch();
        // Three sections followed by two stretches.
        QCOMPARE(list.sectionLayout()->count(), 5);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(list.sectionLayout()->itemAt(i)->widget());
        }
        QVERIFY(list.sectionLayout()->itemAt(3)->spacerItem());
        QVERIFY(list.sectionLayout()->itemAt(4)->spacerItem());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        rIMToolBoxChild* floating = list.floatingHeader();
        QScrollBar* bar = list.scrollArea()->verticalScrollBar();
        QVERIFY(!floating->isVisible());

        bar->setValue(1);
        QVERIFY(floating->isVisible());
        QCOMPARE(floating->text(), QStringLiteral("陌生人"));
        // A part of the list, not a window over whatever lies above the list.
        QVERIFY(!floating->isWindow());
        QCOMPARE(floating->mapToGlobal(QPoint(0, 0)), list.mapToGlobal(QPoint(0, 0)));
        bar->setValue(320);
        QCOMPARE(floating->text(), QStringLiteral("好友"));
        bar->setValue(bar->maximum());
        QCOMPARE(floating->text(), QStringLiteral("亲密好友"));
        // It moves with the window it lies in.
        list.move(list.pos() + QPoint(40, 30));
        emit rSignalsMgr::getInstance()->sigIMToolBoxMoveEvent();
        QCOMPARE(floating->mapToGlobal(QPoint(0, 0)), list.mapToGlobal(QPoint(0, 0)));

        QSignalSpy clicked(rSignalsMgr::getInstance(), &rSignalsMgr::sigIMToolBoxClicked);
        QTest::mouseClick(floating, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).value<E_ChatGroupType>(), E_ChatGroup_CloseFriend);
        QCOMPARE(bar->value(), 0);
        QTRY_VERIFY(!floating->isVisible());

        bar->setValue(10);
        QVERIFY(floating->isVisible());
        list.hide();
        QVERIFY(!floating->isVisible());
    }

    // What a fans row writes: the nickname whole, the slogan or its stand-in,
    // cut at 279 pixels; names and slogans are plain text.
    void fansRowTexts_data()
    {
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<QString>("slogan");
        QTest::addColumn<QString>("shownSlogan");
        const QString lazy = RFriendFansDelegate::emptySloganText();
        QTest::newRow("no slogan") << "Ann"
                                   << "" << lazy;
        QTest::newRow("white space only") << "Ann"
                                          << " \t\n " << lazy;
        QTest::newRow("white space inside simplified") << "Ann"
                                                       << " a   b " << QStringLiteral("a b");
        QTest::newRow("markup stays literal") << "<b>Ann</b>"
                                              << "<font color=red>x</font>"
                                              << "<font color=red>x</font>";
        QTest::newRow("long nickname is not cut") << QString(60, QLatin1Char('W')) << "hi"
                                                  << "hi";
        QTest::newRow("long slogan is cut") << "Ann" << QString(200, QLatin1Char('s')) << QString();
    }

    void fansRowTexts()
    {
        QFETCH(QString, nickName);
        QFETCH(QString, slogan);
        QFETCH(QString, shownSlogan);
        PaintRecorder device;
        paintFan(device, fan(nickName, slogan));
        QCOMPARE(device.texts().value(0).text, nickName);
        const QString drawn = device.joined(kSloganColour);
        if (!shownSlogan.isEmpty()) {
            QCOMPARE(drawn, shownSlogan);
            return;
        }
        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(10);
        QVERIFY(drawn.endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(font).horizontalAdvance(drawn) <= 279);
    }

    // The VIP mark shows while the membership lasts and pushes the level
    // badge 33 pixels to the right; level 0 has no badge.
    void vipMarkAndLevelBadge()
    {
        const qint64 now = RLiveMgr::getInstance()->getServerTime() * 1000;
        const auto badges = [](qint64 vip, int level) {
            FriendFansInfo row = fan(QStringLiteral("Ann"), QString());
            row.vip = vip;
            row.funLevel = level;
            PaintRecorder device;
            paintFan(device, row);
            bool vipMark = false;
            for (const QRectF& r : device.pictures()) {
                vipMark = vipMark || r.size() == QSizeF(28, 14);
            }
            const QVector<QRectF> paths = device.paths();
            return qMakePair(vipMark, paths.isEmpty() ? -1.0 : paths.last().x());
        };
        const auto member = badges(now + 3600 * 1000, 12);
        const auto lapsed = badges(now - 1000, 12);
        QVERIFY(member.first);
        QVERIFY(!lapsed.first);
        QVERIFY(lapsed.second > 0);
        QCOMPARE(member.second - lapsed.second, 33.0);
        QCOMPARE(badges(now - 1000, 0).second, -1.0);
    }

    void emptyRowsAreNeitherPaintedNorClicked()
    {
        PaintRecorder device;
        paintFan(device, FriendFansInfo());
        QVERIFY(device.texts().isEmpty());
        QVERIFY(device.pictures().isEmpty());
    }

    // Releasing any button on a row opens the fan's card; a row without a
    // user takes no clicks.
    void releaseOnARowOpensTheCard()
    {
        QStandardItemModel model(2, 1);
        FriendFansInfo row = fan(QStringLiteral("Ann"), QString());
        row.userId = QStringLiteral("10113");
        model.setData(model.index(0, 0), QVariant::fromValue(row), Qt::DisplayRole);
        model.setData(model.index(1, 0), QVariant::fromValue(FriendFansInfo()), Qt::DisplayRole);
        RFriendFansDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 56, 365, 56);
        // A right-button release opens it as a left one does.
        QMouseEvent release(QEvent::MouseButtonRelease, QPoint(200, 80), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QVERIFY(!delegate.editorEvent(&release, &model, option, model.index(1, 0)));
        QVERIFY(!delegate.editorEvent(&release, &model, option, model.index(0, 0)));
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserDetail")));
        QVERIFY(peltra::test::syncWithServer());
        for (const RLocalRequest& request : m_server.requests(QStringLiteral("MyCmd.getUserDetail"))) {
            QString userId;
            request.message->getString(QStringLiteral("userId"), userId);
            QCOMPARE(userId, QStringLiteral("10113"));
        }
    }

    // The window pages ten fans at a time from the last row's key; a request
    // under way blocks further ones; an empty list asks nothing.
    void fansWindowPages()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        RFriendFansListModel* model = live->getFriendFansListModel();
        rFansInfoWidget window;
        window.updateEmptyState();
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_default"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_text"))->text(), QStringLiteral("未找到粉丝数据"));

        // Nothing loaded: the end of the list asks nothing.
        window.sltGetFriendFansInfo(window.listView()->verticalScrollBar()->maximum());
        QVERIFY(m_log.lines().filter(QStringLiteral("getLiveFriendList error: lastId is null")).size() == 1);

        QVERIFY(peltra::test::settle(live->getLiveFriendList(QString(), 10)).fulfilled);
        QCOMPARE(model->rowCount(), 10);
        window.show();
        window.updateEmptyState();
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page"));
        QScrollBar* bar = window.listView()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        const int before = m_server.requests(kFansCommand).size();

        // A slow reply: the request stays under way a while.
        m_server.setReplyDelay(kFansCommand, 1000);
        bar->setValue(bar->maximum());
        QVERIFY(m_server.waitForRequest(kFansCommand, before + 1));
        QCOMPARE(lastIdSent(m_server), model->lastRowId());
        qint32 size = 0;
        m_server.lastRequest(kFansCommand).message->getInt32(QStringLiteral("size"), size, 0);
        QCOMPARE(size, 10);
        QVERIFY(window.isLoading());
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kFansCommand).size(), before + 1);

        QTRY_VERIFY(!window.isLoading());
        QCOMPARE(model->rowCount(), 13);
    }

    // The home window's fans button asks for the first page and shows the
    // fans window with its count; its add-friend button shows the search
    // window, reset each time it opens from hidden.
    void homeButtonsOpenTheWindows()
    {
        rMainPanel::s_trayAvailable = 1;
        bool cached = false;
        rUserInfoManager::getInstance()->requestUserOptList(QStringLiteral("10001"), false).finally([&cached] {
            cached = true;
        });
        QTRY_VERIFY(cached);
        QVERIFY(peltra::test::copyTree(
            qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/ui"), QStringLiteral("ui")));
        std::unique_ptr<rMainPanel> panel(new rMainPanel(nullptr));
        const Ui_rLiveMainPanel& ui = panel->form();
        const int before = m_server.requests(kFansCommand).size();
        QTest::mouseClick(ui.pushButton_fans, Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kFansCommand, before + 1));
        QCOMPARE(lastIdSent(m_server), QString());
        QTRY_VERIFY(
            topLevel(QStringLiteral("rFansUserInfo")) && topLevel(QStringLiteral("rFansUserInfo"))->isVisible());
        QWidget* fans = topLevel(QStringLiteral("rFansUserInfo"));
        QCOMPARE(fans->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget()->objectName(),
            QStringLiteral("page"));
        QCOMPARE(ui.pushButton_fans->toolTip(), QStringLiteral("粉丝数: 10"));
        QTRY_VERIFY(ui.pushButton_fans->isEnabled());

        QTest::mouseClick(ui.radioButton_addFri, Qt::LeftButton);
        QWidget* search = topLevel(QStringLiteral("addFriWidget"));
        QVERIFY(search && search->isVisible());
        auto* edit = search->findChild<QLineEdit*>(QStringLiteral("lineEdit_search"));
        edit->setText(QStringLiteral("abc"));
        QTest::mouseClick(ui.radioButton_addFri, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        search->close();
        QTest::mouseClick(ui.radioButton_addFri, Qt::LeftButton);
        QVERIFY(search->isVisible());
        QVERIFY(edit->text().isEmpty());
        panel.reset();
        QVERIFY(!topLevel(QStringLiteral("rFansUserInfo")));
        QVERIFY(!topLevel(QStringLiteral("addFriWidget")));
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
};

PELTRA_TEST_MAIN(TestImFans)
#include "tst_imfans.moc"
