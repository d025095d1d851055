// The audience lists' rows and menus: every row delegate paints from the
// caches alone (no request, no file read while painting) and lays out its
// icons as the user's state says; the moderation menu's entries follow the
// relation reply and the room state, and each entry sends its request; the
// channel tree's room rows report clicks and offer "进入频道".
#include "live/manager/RLiveMgr.h"
#include "records/TyrantRankInfo.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/NobleUserInfo.h"
#include "room/audience/RNobilityDelegate.h"
#include "room/audience/RReportUserWidget.h"
#include "room/audience/RTyrantRankDelegate.h"
#include "room/audience/rOnlineListLiveDelegate.h"
#include "room/audience/rOnlineUserMenu.h"
#include "room/audience/rRowPixmapCache.h"
#include "room/audience/rUnionOnlineListDelegate.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/rooms/rUserListModel.h"
#include "service/rooms/rUserTreeModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LiveSession.h"
#include "support/LocalServerFixture.h"
#include "support/PaintCount.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

using peltra::test::intField;
using peltra::test::LocalServerFixture;
using peltra::test::textField;

namespace {

// Paints row delegates into off-screen images and judges them by their pixels, and drives the menu
// and the tree through their handlers against a local server that records requests. The caches and
// RLiveMgr are singletons: tests prepare state by writing into them, and init() resets the live
// session before each case. Pictures are read after a paint, not during it, so a test that needs
// them asks first, waits for sigPicturesRead and then paints. Where no request may be sent, a
// round trip to the server comes before the counts are compared.
const QString kRoom = QStringLiteral("LP10001");
const QString kAction = QStringLiteral("RoomCmd.action");
const QString kRelation = QStringLiteral("LiveRoomCmd.getLiveUserInfo");

// Feeds a made-up detail reply to the user cache and returns the record the cache then holds.
// Tests go on to change that record, for example its medals, and the delegates paint the changed
// values.
QSharedPointer<rUserInfo> cacheUser(const QString& userId, const QJsonObject& fields = QJsonObject())
{
    QJsonObject all = fields;
    all.insert(QStringLiteral("userId"), userId);
    // Without a nickname of its own the user is called "name-" plus the id, so two users differ in
    // their painted names unless a test makes the names equal.
    if (!all.contains(QStringLiteral("nickName"))) {
        all.insert(QStringLiteral("nickName"), QStringLiteral("name-") + userId);
    }
    // The reply carries a numeric vipType even when the caller gave none; it is then 0.
    all.insert(QStringLiteral("vipType"), all.value(QStringLiteral("vipType")).toInt(0));
    rUserInfoManager::getInstance()->updateUserInfo(
        LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"), all).data(), false);
    return rUserInfoManager::getInstance()->getUserInfo(userId);
}

// Adds a row that displays the value, as the room's lists fill their models.
template <typename T> void appendValueRow(QStandardItemModel& model, const T& value)
{
    auto* row = new QStandardItem;
    // The type must be known to Qt's meta-type system, or QVariant::fromValue does not compile.
    // The delegate gets the value back from the display role.
    row->setData(QVariant::fromValue(value), Qt::DisplayRole);
    model.appendRow(row);
}

// Calls the delegate's paint() without a view. The row's rectangle starts at the origin, so pixel
// positions in the image are positions within the row, and the option names no widget.
QImage paintRow(QAbstractItemDelegate& delegate, const QModelIndex& index, const QSize& size,
    QStyle::State extra = QStyle::State_None)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A fresh QImage holds undefined bytes. Starting from full transparency means that a pixel
    // with any alpha was drawn by the delegate, which topIn() relies on.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = QStyle::State_Enabled | extra;
    delegate.paint(&painter, option, index);
    // The painter has to let go of the image before the image is returned.
    painter.end();
    return image;
}

// The first row with a visible pixel between columns x0 and x1; -1 when none.
int topIn(const QImage& image, int x0, int x1)
{
    // Column x1 itself is not looked at, and the faintest antialiased pixel counts as visible.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                return y;
            }
        }
    }
    return -1;
}

// Tells whether some pixel of the area passes the test. QRect's bottom() and right() are the last
// row and column inside it, hence the <= in both loops. The area must lie within the image.
bool anyPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // fromRgba() keeps the alpha, so comparing with an opaque colour such as QColor(0,
            // 200, 0) fails for a half-transparent pixel of the same hue.
            if (test(QColor::fromRgba(image.pixel(x, y)))) {
                return true;
            }
        }
    }
    return false;
}

// Writes a picture of one plain colour and creates its folder first. A relative path counts from
// the working directory. The path is returned so that the call can stand inside a medal() call.
QString writePicture(const QString& path, QColor colour, QSize size = QSize(40, 20))
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

// An empty showUserId makes the medal one that everybody may see; a user id limits it to that
// user.
rrMedalInfo medal(const QString& id, int type, const QString& image, const QString& showUserId = QString())
{
    rrMedalInfo info;
    info.id = id;
    info.type = type;
    info.size = QStringLiteral("30");
    info.showUserId = showUserId;
    info.image = image;
    return info;
}

// Server requests other than the test's own round trips.
int requestCount(const LocalServerFixture& server)
{
    int count = 0;
    for (const RLocalRequest& request : server.server()->requests()) {
        // The comparison adds 1 or 0. Leaving out the sync command lets a test call
        // syncWithServer() between two counts without changing the difference.
        count += request.command != QLatin1String("ServiceTest.sync");
    }
    return count;
}

// Lists the captions the menu itself shows, in menu order. It does not go down into submenus, so
// their entries are missing from the expected lists.
QStringList visibleEntries(QMenu* menu)
{
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (action->isVisible()) {
            entries << action->text();
        }
    }
    return entries;
}

// Searches depth first, and a submenu's own caption is compared before its entries. Unlike
// visibleEntries() it also finds hidden actions. The result is null when no caption matches.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
        if (action->menu()) {
            if (QAction* inner = entry(action->menu(), text)) {
                return inner;
            }
        }
    }
    return nullptr;
}

// Hands a mouse event straight to the delegate, with no view in between. The point and the row's
// rectangle share one coordinate system, so a point outside rowRect is possible and means a press
// beside the row.
void sendMouse(QAbstractItemDelegate& delegate, QEvent::Type type, Qt::MouseButton button, const QPoint& at,
    const QModelIndex& index, const QRect& rowRect)
{
    QMouseEvent event(type, at, at, button, button, Qt::NoModifier);
    QStyleOptionViewItem option;
    option.rect = rowRect;
    // An index gives out its model as const, while editorEvent() wants a changeable one.
    delegate.editorEvent(&event, const_cast<QAbstractItemModel*>(index.model()), option, index);
}

// Answers the next popup menu: clicks its entry of that text, or closes it
// when the text is empty. It polls from a timer, so that it runs inside the
// menu's own event loop.
class PopupAnswer
{
public:
    explicit PopupAnswer(const QString& text)
    {
        // The connection ends with its sender m_timer, a member of this object, so the lambda
        // cannot run after the object is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this, text] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // No popup is open yet, so the timer keeps running and looks again 20 ms later.
            if (!menu) {
                return;
            }
            // Stopped before the menu is touched: the click may run further event loops, and a
            // second tick there would answer another popup.
            m_timer.stop();
            m_seen = true;
            // A text that matches no entry also gives null, and the menu is closed. Otherwise the
            // menu's loop would go on and the test would hang.
            QAction* chosen = text.isEmpty() ? nullptr : entry(menu, text);
            if (chosen) {
                // The position is asked of the popup itself, so the text has to name one of its
                // own entries and not one in a submenu.
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
            } else {
                menu->close();
            }
        });
        m_timer.start(20);
    }
    // Tells that a popup came up, whichever way it was answered. It stays false when none appeared
    // before the object was asked.
    bool seen() const { return m_seen; }

private:
    QTimer m_timer;
    bool m_seen = false;
};

} // namespace

// The cases share one server connection and one set of caches. User ids carry a prefix for their
// case (r-, cloak-, medals-, t-) because a cached record outlasts the case that made it.
class TestAudienceRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.waitForClient());
        // From here on 10001 is the viewer. The menu cases use that id for "anchor=10001" and
        // "host=10001", and the right-press case uses it for the viewer's own row.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
        // Shortens the pause between two looks for a missing file, so that the case that waits for
        // the cache to give up ends soon.
        rRowPixmapCache::missingRetryMs = 30;
    }

    void cleanupTestCase() { m_server.stop(); }

    // Qt Test calls this before each test function and also before each row of a data table, so a
    // row may change the live state freely.
    void init()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        // The live's status stays as the case before left it.
        peltra::test::resetLiveSession(live, { kRoom, false, live->m_liveStatus, 1 });
        live->m_loginRole = 2;
        live->m_roomAnchorId.clear();
        // inviteDuringAPkVideoOnlyExplains() starts a PK video and leaves it running; this ends it
        // before the next case asks for an invitation.
        emit live->sigEndPKVideo();
    }

    // ---- painting from the caches ----

    void rowsPaintFromTheCachesAlone()
    {
        rRowPixmapCache* pictures = rRowPixmapCache::getInstance();
        // A viewer with a medal and an anchor level, a noble viewer whose head
        // picture and frame are on disk, a ranked user with a head picture.
        const QSharedPointer<rUserInfo> viewer
            = cacheUser(QStringLiteral("r-medal"), { { "anchorLevel", 5 }, { "funLevel", 12 } });
        // The medals are put straight on the cached record, which the delegate looks up by user id
        // while painting.
        viewer->m_MedalContent.medals = { medal(
            QStringLiteral("m1"), 4, writePicture(QStringLiteral("res/test/medal-a.png"), QColor(0, 200, 0))) };
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        // The picture is written to the path the image manager names for this user, so the head is
        // on disk before the seat is first painted.
        images->setImageUrl(QStringLiteral("r-noble"), QStringLiteral("http://127.0.0.1:1/h.png"), LoadHeadImage);
        writePicture(images->getImagePath(QStringLiteral("r-noble"), LoadHeadImage), Qt::red, QSize(64, 64));
        const QString rankHead = writePicture(QStringLiteral("res/test/rank-head.png"), Qt::blue, QSize(64, 64));

        rUserListModel members;
        members.addUser(viewer->m_userId);
        QStandardItemModel nobles;
        NobleUserInfo noble;
        noble.userId = QStringLiteral("r-noble");
        noble.nickName = QStringLiteral("贵宾");
        noble.nobleId = 3;
        noble.funLevel = 8;
        appendValueRow(nobles, noble);
        QStandardItemModel ranks;
        TyrantRankInfo rank;
        rank.rank = 4;
        rank.userId = QStringLiteral("r-rank");
        rank.userName = QStringLiteral("豪客");
        rank.headPath = rankHead;
        rank.rankScore = 12345;
        appendValueRow(ranks, rank);

        rOnlineListLiveDelegate live;
        RNobilityDelegate seats;
        RTyrantRankDelegate rankRows;
        // Paints one row of each of the three delegates. The order matters below: 0 is the live
        // list, 1 the noble seat, 2 the rank row.
        const auto paintAll = [&] {
            return QList<QImage> { paintRow(live, members.index(0, 0), QSize(290, 30)),
                paintRow(seats, nobles.index(0, 0), QSize(290, 56)),
                paintRow(rankRows, ranks.index(0, 0), QSize(340, 70)) };
        };
        // Requests still on their way from the set-up must arrive before the count is taken, or
        // they would be blamed on the painting.
        QVERIFY(peltra::test::syncWithServer());
        const int requestsBefore = requestCount(m_server);
        const int readsBefore = pictures->fileReads();
        QSignalSpy read(pictures, &rRowPixmapCache::sigPicturesRead);
        const QList<QImage> first = paintAll();
        QCOMPARE(pictures->fileReads(), readsBefore); // painting itself reads nothing
        // The first paint only asks for the pictures. They are read once the event loop runs
        // again, which happens inside this wait.
        QVERIFY(read.wait());
        const int readsAfterLoad = pictures->fileReads();
        QVERIFY(readsAfterLoad > readsBefore);
        const QList<QImage> second = paintAll();
        QCOMPARE(pictures->fileReads(), readsAfterLoad); // held pictures are not read again

        // The pictures read between the paints now show: the medal, the head pictures.
        QVERIFY(!anyPixel(first.at(0), first.at(0).rect(), [](QColor c) { return c == QColor(0, 200, 0); }));
        // The medal is one plain colour, so scaling leaves pixels of exactly that colour. The same
        // search in the first image has to fail, which shows that the picture came from the read
        // in between.
        QVERIFY(anyPixel(second.at(0), second.at(0).rect(), [](QColor c) { return c == QColor(0, 200, 0); }));
        // The heads are judged by ranges in a small square inside the picture, away from the edge,
        // because scaling and masking may blend the colours a little.
        QVERIFY(anyPixel(second.at(1), QRect(60, 20, 16, 16), [](QColor c) { return c.red() > 200 && c.blue() < 50; }));
        QVERIFY(anyPixel(second.at(2), QRect(55, 26, 20, 20), [](QColor c) { return c.blue() > 200 && c.red() < 50; }));

        // A request sent by the paints would have reached the server by the end of this round
        // trip. The round trip itself is not counted.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(requestCount(m_server), requestsBefore);
    }

    // A noble seat drawn while its head picture is still on its way shows it
    // when the image cache brings it, however long the download took: once
    // the cache has stopped looking for the file, the finished download has
    // the seats' list read it and repaint.
    void seatShowsAHeadPictureThatCameLate()
    {
        rRowPixmapCache* pictures = rRowPixmapCache::getInstance();
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        const QString userId = QStringLiteral("10113");
        images->setImageUrl(userId, QStringLiteral("image/head/10113.png"), LoadHeadImage);
        const QString head = images->getImagePath(userId, LoadHeadImage);
        // A file left behind by an earlier run would be found at once, and the seat would never be
        // drawn without its head.
        QFile::remove(head);
        QStandardItemModel nobles;
        NobleUserInfo noble;
        noble.userId = userId;
        noble.nickName = QStringLiteral("暖糕12");
        noble.nobleId = 1;
        appendValueRow(nobles, noble);
        RNobilityDelegate seats;
        // The view does not own its model or its delegate. Both are declared before it and so are
        // destroyed after it.
        QListView view;
        view.setModel(&nobles);
        view.setItemDelegate(&seats);
        view.resize(300, 80);
        const int reads = pictures->fileReads();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The first read and every later look find nothing, until the cache
        // stops looking.
        int seen = -1;
        QElapsedTimer still;
        // Calls the cache settled when the number of reads has stood still for 20 retry pauses,
        // here 20 * 30 = 600 ms. The start value -1 equals no real count, so the first call always
        // starts the clock.
        const auto settled = [&] {
            if (pictures->fileReads() != seen) {
                seen = pictures->fileReads();
                still.start();
            }
            return still.elapsed() > 20 * rRowPixmapCache::missingRetryMs;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        // One first read plus kMissingRetries later looks: with 3 retries, for instance, the
        // counter would have to rise by at least 4.
        QVERIFY(pictures->fileReads() >= reads + 1 + rRowPixmapCache::kMissingRetries);
        // Size and shape belong to the question: it asks for the round 36 x 36 picture, the same
        // one that is awaited after the download.
        QVERIFY(!pictures->holds(head, QSize(36, 36), rRowPixmapCache::Round));

        peltra::test::PaintCount counter;
        // Installed only after the cache has given up, so that paints from the opening and from
        // the retries do not count as the repaint looked for.
        view.viewport()->installEventFilter(&counter);
        // This brings the real file from the server. Nothing in the test touches the view
        // afterwards, so the read and the repaint must follow from the finished download.
        QVERIFY(peltra::test::settle(images->requestLoadImage(userId, LoadHeadImage, true)).fulfilled);
        QTRY_VERIFY(pictures->holds(head, QSize(36, 36), rRowPixmapCache::Round));
        QTRY_VERIFY(counter.paints > 0);
        view.viewport()->removeEventFilter(&counter);
    }

    void uncachedUsersPaintNothing()
    {
        rUserListModel members;
        members.addUser(QStringLiteral("nobody-cached"));
        rOnlineListLiveDelegate live;
        rUnionOnlineListDelegate tree;
        // The row is painted as selected to show that without a cached user not even the selection
        // background is drawn.
        const QImage row = paintRow(live, members.index(0, 0), QSize(290, 30), QStyle::State_Selected);
        QCOMPARE(topIn(row, 0, row.width()), -1);
        rUserTreeModel channel;
        channel.addUser(QStringLiteral("30001"), QStringLiteral("nobody-cached"));
        const QImage treeRow
            = paintRow(tree, channel.indexOf(QStringLiteral("30001"), QStringLiteral("nobody-cached")), QSize(290, 30));
        QCOMPARE(topIn(treeRow, 0, treeRow.width()), -1);
    }

    // The noble icon sits 5 px lower for levels below 90 (in the channel
    // tree, 2 px lower for levels 4 to 6).
    void nobleIconHeight_data()
    {
        QTest::addColumn<bool>("channelTree");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("offset");
        // The offset is the distance from the row's top to the icon's. Level 5 is the telling one:
        // 5 px in the flat list but 2 px in the tree. Level 100 is at the top in both.
        QTest::newRow("flat list, level 3") << false << 3 << 5;
        QTest::newRow("flat list, level 5") << false << 5 << 5;
        QTest::newRow("flat list, level 100") << false << 100 << 0;
        QTest::newRow("tree, level 3") << true << 3 << 5;
        QTest::newRow("tree, level 5") << true << 5 << 2;
        QTest::newRow("tree, level 100") << true << 100 << 0;
    }

    void nobleIconHeight()
    {
        QFETCH(bool, channelTree);
        QFETCH(int, level);
        QFETCH(int, offset);
        const QString id = QStringLiteral("noble-%1").arg(level);
        // The level is part of the id, so the rows of the table do not share a cached user, and
        // funLevel 0 is the same for both users that are compared.
        cacheUser(id, { { "nobleId", level }, { "funLevel", 0 } });
        const QString plainId = QStringLiteral("noble-none");
        cacheUser(plainId, { { "funLevel", 0 } });
        // The live mode is set to match the list: 2 for the channel tree, 1 for the flat list.
        RLiveMgr::getInstance()->m_liveMode = channelTree ? 2 : 1;
        QImage row;
        QImage plain; // a user without a noble level
        int iconX = 0;
        if (channelTree) {
            rUserTreeModel channel;
            channel.addUser(QStringLiteral("30009"), id);
            channel.addUser(QStringLiteral("30009"), plainId);
            // The job is kept per room and user, so it is set for both users; otherwise a
            // waistcoat could shift one row against the other.
            rRoomInfoManager::getInstance()->getRoomUserInfo(QStringLiteral("30009"), id)->jobId = 77; // no waistcoat
            rRoomInfoManager::getInstance()->getRoomUserInfo(QStringLiteral("30009"), plainId)->jobId = 77;
            rUnionOnlineListDelegate tree;
            row = paintRow(tree, channel.indexOf(QStringLiteral("30009"), id), QSize(290, 30));
            plain = paintRow(tree, channel.indexOf(QStringLiteral("30009"), plainId), QSize(290, 30));
            // The icon's left edge is expected at column 50 in the tree and, below, at column 32
            // in the flat list.
            iconX = 30 + 20;
        } else {
            rUserListModel members;
            members.addUser(id);
            members.addUser(plainId);
            rOnlineListLiveDelegate live;
            row = paintRow(live, members.index(0, 0), QSize(290, 30));
            plain = paintRow(live, members.index(1, 0), QSize(290, 30));
            iconX = 12 + 20;
        }
        const int top = topIn(row, iconX, iconX + 26);
        QVERIFY(top >= 0);
        // Measured from where the picture itself starts to show.
        const QImage icon = QImage(QStringLiteral(":/Noble/noble/noble_icon%1.png").arg(level))
                                .scaled(26, 26, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The picture may have transparent rows at its top. If its first visible pixel is in row
        // 3, level 3 must show one first in row 5 + 3 = 8. The icon is scaled to 26 x 26 here so
        // that both sides are measured at one size.
        QCOMPARE(top, offset + topIn(icon, 0, 26));
        // Without a noble level the name takes that place.
        QVERIFY(topIn(plain, iconX, iconX + 26) != top);
    }

    // A cloaked user shows only "身披勇士斗篷的用户": the same row whatever its
    // noble level, VIP package and medals.
    void cloakedRowsShowOnlyTheCloakText()
    {
        const QSharedPointer<rUserInfo> rich = cacheUser(QStringLiteral("cloak-rich"),
            { { "nobleId", 6 }, { "funLevel", 40 }, { "anchorLevel", 9 }, { "isWarriorCloak", true } });
        // The VIP values are written straight on the record, so that the rich user has everything
        // that could show up in a row.
        rich->m_nVipLevel = 1;
        rich->m_eVipType = 90;
        rich->m_MedalContent.medals = { medal(
            QStringLiteral("m"), 4, writePicture(QStringLiteral("res/test/medal-c.png"), QColor(0, 200, 0))) };
        cacheUser(QStringLiteral("cloak-plain"), { { "funLevel", 0 }, { "isWarriorCloak", true } });
        rUserListModel members;
        members.addUser(QStringLiteral("cloak-rich"));
        members.addUser(QStringLiteral("cloak-plain"));
        rOnlineListLiveDelegate live;
        // Loads the medal before painting. Without it the rows could be equal merely because the
        // picture had not been read yet.
        rRowPixmapCache::getInstance()->pixmap(
            QStringLiteral("res/test/medal-c.png"), QSize(30, 18), rRowPixmapCache::Plain, nullptr);
        QSignalSpy read(rRowPixmapCache::getInstance(), &rRowPixmapCache::sigPicturesRead);
        QVERIFY(read.wait());
        const QImage richRow = paintRow(live, members.index(0, 0), QSize(290, 30));
        // The two nicknames differ as well, since both come from the ids, so equal images also
        // show that the name is hidden.
        QCOMPARE(richRow, paintRow(live, members.index(1, 0), QSize(290, 30)));
        // Two empty rows would be equal too, so something must have been drawn.
        QVERIFY(topIn(richRow, 0, richRow.width()) >= 0);
    }

    // Two medals at most, of type 4, shown to everybody or to this user, whose
    // pictures are on disk: a user with more shows the same row as one with
    // only the two that qualify.
    void atMostTwoQualifyingMedals()
    {
        const QString a = writePicture(QStringLiteral("res/test/medal-1.png"), QColor(200, 0, 0));
        const QString b = writePicture(QStringLiteral("res/test/medal-2.png"), QColor(0, 0, 200));
        const QString c = writePicture(QStringLiteral("res/test/medal-3.png"), QColor(0, 200, 200));
        const QSharedPointer<rUserInfo> many = cacheUser(QStringLiteral("medals-many"), { { "funLevel", 0 } });
        // In order: 1 has another type, 2 qualifies, 3 is for someone else, 4 has no file, 5
        // qualifies, and 6 would qualify but comes third. What remains is 2 and 5, with pictures a
        // and b.
        many->m_MedalContent.medals = { medal(QStringLiteral("1"), 1, c), // another type
            medal(QStringLiteral("2"), 4, a), medal(QStringLiteral("3"), 4, c, QStringLiteral("someone-else")),
            medal(QStringLiteral("4"), 4, QStringLiteral("res/test/missing.png")), medal(QStringLiteral("5"), 4, b),
            medal(QStringLiteral("6"), 4, c) };
        const QSharedPointer<rUserInfo> two = cacheUser(QStringLiteral("medals-two"), { { "funLevel", 0 } });
        two->m_MedalContent.medals = { medal(QStringLiteral("2"), 4, a), medal(QStringLiteral("5"), 4, b) };
        // The default names come from the ids and would differ, and the images with them.
        two->m_strNickName = many->m_strNickName;
        rUserListModel members;
        members.addUser(many->m_userId);
        members.addUser(two->m_userId);
        rOnlineListLiveDelegate live;
        // Every picture is asked for before painting, the missing one included, so that medal 4 is
        // left out for want of a file and not because its read is still to come.
        for (const QString& path : { a, b, c, QStringLiteral("res/test/missing.png") }) {
            rRowPixmapCache::getInstance()->pixmap(path, QSize(30, 18), rRowPixmapCache::Plain, nullptr);
        }
        QSignalSpy read(rRowPixmapCache::getInstance(), &rRowPixmapCache::sigPicturesRead);
        QVERIFY(read.wait());
        const QImage manyRow = paintRow(live, members.index(0, 0), QSize(290, 30));
        QCOMPARE(manyRow, paintRow(live, members.index(1, 0), QSize(290, 30)));
        // Blue belongs to medal 5, so the second place was filled after two unsuitable medals were
        // passed over. The colour of picture c, which medals 1, 3 and 6 share, must not appear.
        QVERIFY(anyPixel(manyRow, manyRow.rect(), [](QColor x) { return x == QColor(0, 0, 200); }));
        QVERIFY(!anyPixel(manyRow, manyRow.rect(), [](QColor x) { return x == QColor(0, 200, 200); }));
    }

    void anonymousRankRowsHaveNoBadge()
    {
        QStandardItemModel ranks;
        // Row 0 is the named user and row 1 the anonymous one. They differ in that flag alone, so
        // a badge missing from row 1 is due to it.
        for (const bool anonymous : { false, true }) {
            TyrantRankInfo rank;
            rank.rank = 5;
            rank.userId = QStringLiteral("anon");
            rank.userName = QStringLiteral("神秘人");
            rank.funLevel = 30;
            rank.isAnonymous = anonymous;
            appendValueRow(ranks, rank);
        }
        RTyrantRankDelegate rows;
        const QImage named = paintRow(rows, ranks.index(0, 0), QSize(340, 70));
        const QImage anonymous = paintRow(rows, ranks.index(1, 0), QSize(340, 70));
        // The badge starts 10 px after the name, at the row's 110 + name width.
        const int badgeFrom = 110
            + QFontMetrics([] {
                  QFont font(QStringLiteral("微软雅黑"));
                  font.setPixelSize(11);
                  return font;
              }())
                  .horizontalAdvance(QStringLiteral("神秘人"));
        // Only the 20 columns from there are searched. The named row proves that the strip is the
        // right one, and the anonymous row must leave it empty.
        QVERIFY(topIn(named, badgeFrom, badgeFrom + 20) >= 0);
        QCOMPARE(topIn(anonymous, badgeFrom, badgeFrom + 20), -1);
    }

    // ---- the moderation menu ----

    void menuEntries_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("room"); // "anchor=...;onair=...;host=...;queue=...;applied=..."
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("entries");

        // The nine entries in menu order. Rows that expect the full menu split this string, and
        // the others write out what is left of it.
        const QString all = QStringLiteral("查看资料|添加好友|设置为场控|私聊|添加标记|邀请连麦|禁言|踢出直播间|举报");
        QTest::newRow("own room, a stranger, defaults") << QJsonObject { { "friend", 2 } } << 1 << false << 2 << ""
                                                        << "t1" << all.split('|');
        // Each field of the reply changes one entry: friend 1 removes "添加好友", forbidTime 600 turns
        // the mute into its lifting, jobId 401 turns "设置为场控" into "取消场控", and isCloseFriend turns
        // the mark into its removal.
        QTest::newRow("own room, muted close friend in field control")
            << QJsonObject { { "friend", 1 }, { "forbidTime", 600 }, { "jobId", 401 }, { "isCloseFriend", true } } << 1
            << false << 2 << ""
            << "t1"
            << QStringList { "查看资料", "取消场控", "私聊", "删除标记", "邀请连麦", "解除禁言", "踢出直播间", "举报" };
        QTest::newRow("own room, friend states 3 and 4 may be added")
            << QJsonObject { { "friend", 4 } } << 1 << false << 2 << ""
            << "t1" << all.split('|');
        // The target t1 is not the anchor a9, so "私聊" is gone. The next row has the same state
        // with a9 as the target and gets it back.
        QTest::newRow("visiting a room: chat only with its anchor")
            << QJsonObject { { "friend", 0 } } << 1 << true << 2 << "anchor=a9"
            << "t1" << QStringList { "查看资料", "举报" };
        QTest::newRow("visiting a room: its anchor") << QJsonObject {} << 1 << true << 2 << "anchor=a9"
                                                     << "a9" << QStringList { "查看资料", "私聊", "举报" };
        // Here the viewer 10001 is the room's anchor, which brings "邀请连麦". The two rows after it
        // keep that state and lose the entry because t1 is already on air or has applied.
        QTest::newRow("channel, the anchor of the room invites, no kick")
            << QJsonObject {} << 2 << false << 2 << "anchor=10001"
            << "t1" << QStringList { "查看资料", "私聊", "添加标记", "邀请连麦", "举报" };
        QTest::newRow("channel, nobody to invite on air")
            << QJsonObject {} << 2 << false << 2 << "anchor=10001;onair=t1"
            << "t1" << QStringList { "查看资料", "私聊", "添加标记", "举报" };
        QTest::newRow("channel, nobody to invite who applied")
            << QJsonObject {} << 2 << false << 2 << "anchor=10001;applied=t1"
            << "t1" << QStringList { "查看资料", "私聊", "添加标记", "举报" };
        // Role 1 together with the viewer's id on the host mic brings mute, kick and invitation,
        // although the room's anchor is somebody else.
        QTest::newRow("channel host on the host mic mutes, kicks and invites")
            << QJsonObject {} << 2 << false << 1 << "anchor=a9;host=10001"
            << "t1" << QStringList { "查看资料", "私聊", "邀请连麦", "禁言", "踢出直播间", "举报" };
        QTest::newRow("channel host: nobody in the mic order")
            << QJsonObject {} << 2 << false << 1 << "anchor=a9;host=10001;queue=t1"
            << "t1" << QStringList { "查看资料", "私聊", "禁言", "踢出直播间", "举报" };
        // Differs from the host's first row in inRoom alone: kick, invitation and chat go, and the
        // mute stays.
        QTest::newRow("channel host in a room: no kick, no invite")
            << QJsonObject {} << 2 << true << 1 << "anchor=a9;host=10001"
            << "t1" << QStringList { "查看资料", "禁言", "举报" };
        QTest::newRow("in a channel room: chat with an on-air anchor")
            << QJsonObject {} << 2 << true << 2 << "anchor=a9;onair=t1"
            << "t1" << QStringList { "查看资料", "私聊", "举报" };
    }

    void menuEntries()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, mode);
        QFETCH(bool, inRoom);
        QFETCH(int, role);
        QFETCH(QString, room);
        QFETCH(QString, target);
        QFETCH(QStringList, entries);
        RLiveMgr* live = RLiveMgr::getInstance();
        live->m_liveMode = mode;
        live->m_isInRoom = inRoom;
        live->m_loginRole = role;
        // Turns the short text into live state. "anchor=a9;host=10001;queue=t1" sets the room's
        // anchor to a9, the host mic to 10001 and the mic order to t1. An empty text leaves what
        // init() set.
        for (const QString& part : room.split(';', Qt::SkipEmptyParts)) {
            const QString key = part.section('=', 0, 0);
            const QString value = part.section('=', 1);
            if (key == QLatin1String("anchor")) {
                live->m_roomAnchorId = value;
            } else if (key == QLatin1String("onair")) {
                live->m_liveAnchorIds = QStringList { value };
            } else if (key == QLatin1String("host")) {
                live->m_micAdminId = value;
            } else if (key == QLatin1String("queue")) {
                live->m_applyLiveAnchorIds = QStringList { value };
            } else if (key == QLatin1String("applied")) {
                stMicInfo applicant;
                applicant.userId = value;
                live->getMicApplyList()->append(applicant);
            }
        }
        rOnlineUserMenu menu;
        // The reply goes straight into the menu, so the entries can be read without a request and
        // without opening the menu.
        menu.configure(target, LocalServerFixture::message(kRelation, reply).data());
        const QStringList shown = visibleEntries(menu.menu());
        QCOMPARE(shown, entries);
    }

    // Each entry sends its request with the target and the current room.
    void menuActions_data()
    {
        QTest::addColumn<QString>("entryText");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("fields");
        QTest::newRow("mute") << "禁言" << kAction << QJsonObject { { "actType", 13 }, { "position", 60 } };
        QTest::newRow("lift the mute") << "解除禁言" << kAction << QJsonObject { { "actType", 14 }, { "position", 0 } };
        // For a kick the position is the ban in minutes: 5, then 24 * 60 = 1440, and -1 for one
        // without end.
        QTest::newRow("kick 5 minutes") << "5分钟内不许进入" << kAction
                                        << QJsonObject { { "actType", 15 }, { "position", 5 } };
        QTest::newRow("kick 24 hours") << "24小时内不许进入" << kAction
                                       << QJsonObject { { "actType", 15 }, { "position", 1440 } };
        QTest::newRow("kick for ever") << "永久不许进入" << kAction
                                       << QJsonObject { { "actType", 15 }, { "position", -1 } };
        // Both directions use the same command, and the job id tells them apart: 401 gives field
        // control and 1000 takes it away.
        QTest::newRow("field control") << "设置为场控"
                                       << "RoomCmd.setRoomMember" << QJsonObject { { "jobId", 401 } };
        QTest::newRow("lift field control") << "取消场控"
                                            << "RoomCmd.setRoomMember" << QJsonObject { { "jobId", 1000 } };
        // Both invitations have actType 8; position 2 asks for video and 1 for voice.
        QTest::newRow("video mic") << "视频连麦" << kAction << QJsonObject { { "actType", 8 }, { "position", 2 } };
        QTest::newRow("voice mic") << "语音连麦" << kAction << QJsonObject { { "actType", 8 }, { "position", 1 } };
        QTest::newRow("add friend") << "添加好友"
                                    << "MyCmd.addFriend" << QJsonObject { { "friendId", "t-act" } };
        QTest::newRow("mark") << "添加标记"
                              << "CloseFriendCmd.AddCloseFriend" << QJsonObject { { "friendId", "t-act" } };
        QTest::newRow("unmark") << "删除标记"
                                << "CloseFriendCmd.DelCloseFriend" << QJsonObject { { "friendId", "t-act" } };
    }

    void menuActions()
    {
        QFETCH(QString, entryText);
        QFETCH(QString, command);
        QFETCH(QJsonObject, fields);
        cacheUser(QStringLiteral("t-act"));
        rOnlineUserMenu menu;
        // The reply is shaped so that the wanted entry exists: a mute that still runs for "解除禁言",
        // job 401 for "取消场控", a close friend for "删除标记". In the other rows these stay neutral and
        // the opposite entry is offered.
        const QJsonObject reply { { "friend", 2 }, { "forbidTime", entryText == "解除禁言" ? 60 : 0 },
            { "jobId", entryText == "取消场控" ? 401 : 30 }, { "isCloseFriend", entryText == "删除标记" } };
        menu.configure(QStringLiteral("t-act"), LocalServerFixture::message(kRelation, reply).data());
        // The kick periods and the two kinds of mic are not among the first-level captions, so the
        // search that goes into submenus is needed.
        QAction* chosen = entry(menu.menu(), entryText);
        QVERIFY(chosen);
        // The rows share the server, and several send the same command. Counting first makes the
        // wait look for this row's own request.
        const int before = m_server.requests(command).size();
        menu.trigger(chosen, QStringLiteral("t-act"));
        QVERIFY(m_server.waitForRequest(command, before + 1));
        const RLocalRequest request = m_server.lastRequest(command);
        // The expected value's JSON type decides how the field is read, so ids are compared as
        // text and numbers as integers. Fields that are not named in the table are not looked at.
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            const QByteArray name = it.key().toUtf8();
            if (it.value().isString()) {
                QCOMPARE(textField(request, name.constData()), it.value().toString());
            } else {
                QCOMPARE(intField(request, name.constData(), 0), it.value().toInt());
            }
        }
        if (command == kAction) {
            QCOMPARE(textField(request, "roomId"), kRoom);
            QCOMPARE(textField(request, "targetId"), QStringLiteral("t-act"));
        }
        if (command == QLatin1String("RoomCmd.setRoomMember")) {
            // The entry now offers the opposite.
            QCOMPARE(chosen->text(),
                entryText == QStringLiteral("设置为场控") ? QStringLiteral("取消场控") : QStringLiteral("设置为场控"));
        }
    }

    void inviteDuringAPkVideoOnlyExplains()
    {
        cacheUser(QStringLiteral("t-pk"));
        rOnlineUserMenu menu;
        // The menu learns of the PK video through this signal, before configure() runs, and the
        // next line checks that it took notice.
        emit RLiveMgr::getInstance()->sigStartPKVideo();
        QVERIFY(rOnlineUserMenu::isPkVideoRunning());
        // No reply at all: the menu is filled with its defaults, and the invitation is still among
        // them.
        menu.configure(QStringLiteral("t-pk"), nullptr);
        const int before = m_server.requests(kAction).size();
        menu.trigger(entry(menu.menu(), QStringLiteral("视频连麦")), QStringLiteral("t-pk"));
        // The round trip gives a wrongly sent invitation time to arrive before the requests are
        // counted.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kAction).size(), before);
        bool shown = false;
        // The notice has no handle the test could ask for, so it is found by its text among the
        // labels of the visible top-level windows. Its window is closed at once so that it does
        // not stay open for later cases.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->findChildren<QLabel*>().size()) {
                for (QLabel* label : widget->findChildren<QLabel*>()) {
                    shown = shown || label->text() == QStringLiteral("当前状态无法邀请连麦");
                }
            }
            if (shown) {
                widget->close();
                break;
            }
        }
        QVERIFY(shown);
    }

    void chatAndReportEntries()
    {
        cacheUser(QStringLiteral("t-chat"), { { "nickName", "聊天对象" } });
        rOnlineUserMenu menu;
        QSignalSpy chat(RLiveMgr::getInstance(), &RLiveMgr::sigBeginPrivateChat);
        // Null stands for a missing reply, and the chat entry is offered all the same.
        menu.configure(QStringLiteral("t-chat"), nullptr);
        menu.trigger(entry(menu.menu(), QStringLiteral("私聊")), QStringLiteral("t-chat"));
        QCOMPARE(chat.count(), 1);
        QCOMPARE(chat.first().at(0).toString(), QStringLiteral("t-chat"));
        QCOMPARE(chat.first().at(1).toBool(), false);

        // The report takes the nickname kept when the menu was asked for.
        m_server.onReply(kRelation, LocalServerFixture::reply(5));
        // The refused reply opens no menu, yet asking for the menu has already stored what the
        // report needs.
        menu.request(QStringLiteral("t-chat"));
        QVERIFY(m_server.waitForRequest(kRelation));
        menu.trigger(entry(menu.menu(), QStringLiteral("举报")), QStringLiteral("t-chat"));
        RReportUserWidget* report = RReportUserWidget::getInstance();
        // The report window is a shared instance that opens some time after the trigger, hence the
        // repeated check. It is hidden again below because it outlives this case.
        QTRY_VERIFY(report->isVisible());
        QCOMPARE(report->reportUserId(), QStringLiteral("t-chat"));
        QCOMPARE(report->reportEntrance(), 23);
        report->hide();
        m_server.server()->reset();
    }

    // The whole road: a right press asks for the relation in the current
    // room and the menu opens with the reply; a refused reply opens nothing.
    void rightPressOpensTheMenuWithTheReply()
    {
        cacheUser(QStringLiteral("t-road"));
        rUserListModel members;
        // Row 0 is the stranger and row 1 the viewer, whose id is the one set in initTestCase().
        members.addUser(QStringLiteral("t-road"));
        members.addUser(QStringLiteral("10001"));
        rOnlineListLiveDelegate live;
        QSignalSpy hide(RLiveMgr::getInstance(), &RLiveMgr::sigHideSearchResult);

        // A forbidTime of 0 means that no mute is running, so the menu offers "禁言", which is the
        // entry clicked below.
        m_server.onReply(
            kRelation, LocalServerFixture::reply(1, LocalServerFixture::message(kRelation, { { "forbidTime", 0 } })));
        // Must exist before the press: the menu opens while one of the waits below runs the event
        // loop, and it blocks there until something answers it.
        PopupAnswer mute(QStringLiteral("禁言"));
        const int before = m_server.requests(kAction).size();
        sendMouse(
            live, QEvent::MouseButtonPress, Qt::RightButton, QPoint(40, 10), members.index(0, 0), QRect(0, 0, 290, 30));
        QCOMPARE(hide.count(), 1);
        QVERIFY(m_server.waitForRequest(kRelation));
        const RLocalRequest asked = m_server.lastRequest(kRelation);
        QCOMPARE(textField(asked, "userId"), QStringLiteral("t-road"));
        QCOMPARE(textField(asked, "roomId"), kRoom);
        QVERIFY(m_server.waitForRequest(kAction, before + 1));
        QVERIFY(mute.seen());
        // Action 13 is the mute, so the click on the entry went all the way to the server.
        QCOMPARE(intField(m_server.lastRequest(kAction), "actType", 0), 13);

        // The viewer's own row: the search result still closes, no menu is asked for.
        const int relations = m_server.requests(kRelation).size();
        // This press adds nothing to the hide count, which is 2 further down: one for the first
        // press and one for the press at (40, 40). The viewer is not cached yet, and y = 10 lies
        // above a row that spans 30 to 59.
        sendMouse(live, QEvent::MouseButtonPress, Qt::RightButton, QPoint(40, 10), members.index(1, 0),
            QRect(0, 30, 290, 30));
        // The own record enters the cache only through the detail request.
        m_server.onReply(QStringLiteral("MyCmd.getUserDetail"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(
                    QStringLiteral("MyCmd.getUserDetail"), { { "userId", "10001" }, { "nickName", "me" } })));
        QVERIFY(
            peltra::test::settle(rUserInfoManager::getInstance()->requestUserDetail(QStringLiteral("10001"), false, 0))
                .fulfilled);
        // Now the viewer is cached and the point is inside the row, so the search result closes.
        // The relation count must still stay as it was.
        sendMouse(live, QEvent::MouseButtonPress, Qt::RightButton, QPoint(40, 40), members.index(1, 0),
            QRect(0, 30, 290, 30));
        QCOMPARE(hide.count(), 2);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kRelation).size(), relations);

        // A refused reply: no menu.
        m_server.onReply(kRelation, LocalServerFixture::reply(7));
        sendMouse(
            live, QEvent::MouseButtonPress, Qt::RightButton, QPoint(40, 10), members.index(0, 0), QRect(0, 0, 290, 30));
        // One more request than before: the press did ask, and it is the refusal that keeps the
        // menu shut.
        QVERIFY(m_server.waitForRequest(kRelation, relations + 1));
        QVERIFY(peltra::test::syncWithServer());
        // The earlier PopupAnswer stopped its timer at the first menu, so it cannot have closed
        // one here unnoticed.
        QVERIFY(!QApplication::activePopupWidget());
        m_server.server()->reset();
    }

    // ---- the channel tree ----

    void roomStateIcon_data()
    {
        QTest::addColumn<bool>("visitor");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("icon");
        // The rows go down an order of precedence: visitor, closed, locked, live, then the rest.
        // Each of the first three also sets conditions further down the order, so a check made in
        // the wrong order gives another icon.
        QTest::newRow("visitor channel whatever else") << true << false << true << true << "wating";
        QTest::newRow("closed, even with a password") << false << false << true << true << "ban";
        QTest::newRow("locked") << false << true << true << true << "lock";
        QTest::newRow("live") << false << true << false << true << "live";
        QTest::newRow("otherwise") << false << true << false << false << "more";
    }

    void roomStateIcon()
    {
        QFETCH(bool, visitor);
        QFETCH(bool, open);
        QFETCH(bool, password);
        QFETCH(bool, live);
        QFETCH(QString, icon);
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(QStringLiteral("30077"));
        // All rows use room 30077, whose record stays in the cache, so each one writes all four
        // fields. Whether the room is live follows from the anchor's head address: an empty one
        // means not live.
        room->applyChannelInfo(*LocalServerFixture::message(QStringLiteral("ChannelCmd.getFunUnionChannelList"),
            { { "vistorChannel", visitor }, { "open", open }, { "needPwd", password },
                { "anchorHeadUrl", live ? QStringLiteral("image/head/10002.png") : QString() } }));
        QCOMPARE(rUnionOnlineListDelegate::roomStateIcon(QStringLiteral("30077")), icon);
    }

    void anOpenRoomRowTurnsRose()
    {
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(QStringLiteral("30078"));
        room->setRoomName(QStringLiteral("星光一厅星光一厅"));
        room->setOnline(12);
        rUserTreeModel channel;
        // An empty user id adds the room's own row without a user under it.
        channel.addUser(QStringLiteral("30078"), QString());
        rUnionOnlineListDelegate tree;
        const QModelIndex row = channel.indexOf(QStringLiteral("30078"), QString());
        // A range rather than one colour, because antialiased text blends with what lies behind
        // it.
        const auto rose = [](QColor c) { return c.red() > 200 && c.green() < 120 && c.blue() > 120; };
        // Leaves out the columns left of 32, so that a coloured icon there cannot pass for the
        // name.
        const QRect name(32, 0, 120, 30);
        QVERIFY(anyPixel(paintRow(tree, row, QSize(290, 30), QStyle::State_Open), name, rose));
        // The closed row is the counter-check: the same name must not be rose without State_Open.
        QVERIFY(!anyPixel(paintRow(tree, row, QSize(290, 30)), name, rose));
    }

    void roomRowClicks()
    {
        rUserTreeModel channel;
        channel.addUser(QStringLiteral("30001"), QStringLiteral("u-tree"));
        // kRoom is the current room, while 30001 is a foreign one with a user below it.
        channel.addUser(kRoom, QString());
        cacheUser(QStringLiteral("u-tree"));
        rUnionOnlineListDelegate tree;
        QSignalSpy icon(&tree, &rUnionOnlineListDelegate::sigIndexIcoClicked);
        QSignalSpy enter(&tree, &rUnionOnlineListDelegate::sigIndexDblClicked);
        const QModelIndex other = channel.indexOf(QStringLiteral("30001"), QString());
        const QModelIndex own = channel.indexOf(kRoom, QString());
        const QModelIndex user = channel.indexOf(QStringLiteral("30001"), QStringLiteral("u-tree"));
        const QRect rowRect(0, 0, 290, 30);

        // Column 20 hits the icon and column 60 the name. A release on the icon reports an icon
        // click, and one on the name reports nothing.
        sendMouse(tree, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(20, 10), other, rowRect);
        QCOMPARE(icon.count(), 1);
        sendMouse(tree, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(60, 10), other, rowRect);
        // A double click on the icon does not enter the room; the same on the name, below, does.
        sendMouse(tree, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(20, 10), other, rowRect);
        QCOMPARE(icon.count(), 1);
        QCOMPARE(enter.count(), 0);
        sendMouse(tree, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(60, 10), other, rowRect);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(enter.last().at(0).toString(), QStringLiteral("30001"));
        // A user's row is no room, so a double click there leaves the count at 1.
        sendMouse(tree, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(60, 10), user, rowRect);
        QCOMPARE(enter.count(), 1);

        // Another room's menu: "进入频道" enters it, closing the menu does nothing.
        {
            PopupAnswer choose(QStringLiteral("进入频道"));
            // The call returns after the menu has been answered, so the result can be checked at
            // once.
            sendMouse(tree, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(60, 10), other, rowRect);
            QVERIFY(choose.seen());
            QCOMPARE(enter.count(), 2);
            QCOMPARE(enter.last().at(0).toString(), QStringLiteral("30001"));
        }
        {
            // The empty text makes the answer close the menu without choosing.
            PopupAnswer close { QString() };
            sendMouse(tree, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(60, 10), other, rowRect);
            QVERIFY(close.seen());
            QCOMPARE(enter.count(), 2);
        }
        // The current room's row has no menu.
        PopupAnswer none { QString() };
        sendMouse(tree, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(60, 10), own, rowRect);
        // Had a menu opened, the call above would have blocked until the timer answered it. As
        // none opens, it returns before the timer has ticked.
        QVERIFY(!none.seen());
        QCOMPARE(enter.count(), 2);
    }

private:
    // One server for all cases. Its record of requests grows from case to case, so tests compare
    // with a count taken beforehand rather than with fixed numbers.
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestAudienceRows)
#include "tst_audiencerows.moc"
