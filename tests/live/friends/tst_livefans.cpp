// The live manager's fans page, live-over totals and downloads into a folder:
// pages appended in order without repeated users, names decoded, totals kept
// for the live-over dialog, and a download that stays in its folder and writes
// nothing for an error answer.
#include "QtPromise"
#include "live/manager/RLiveMgr.h"
#include "records/RFriendFansListModel.h"
#include "rutility/RRPromiseError.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include <QDir>
#include <QJsonArray>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::TinyHttpServer;

namespace {

// A missing file reads as "<missing>", so a comparison can tell it from a file that exists but is
// empty, and a failure prints which of the two it was.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The cases share one local server and the one manager instance, so both keep state between cases.
// init() empties the fans model before each data row and cleanup() resets the server after it. A
// case that installs no reply of its own depends on the server's built-in world, which has 13 fans
// with "f9" as the paging key of the tenth.
class TestLiveFans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_live = RLiveMgr::getInstance();
    }

    // The model belongs to the manager and outlives the case. Rows left in it would shift the row
    // counts and, because users are not repeated, could swallow entries that the next case expects
    // to be added.
    void init() { m_live->getFriendFansListModel()->clearFriendFans(); }

    // Replies that a case installs, such as the 4001 failure, must not answer the requests of the
    // next case.
    void cleanup() { m_server.server()->reset(); }

    void cleanupTestCase() { m_server.stop(); }

    // With a page size of 10 the 13 fans come as 10, then 3, then none. The row count is checked
    // after each page.
    void fansPageFillsPageByPage()
    {
        RFriendFansListModel* model = m_live->getFriendFansListModel();
        bool done = false;
        // The reply arrives asynchronously. QTRY_VERIFY keeps the event loop running until the
        // handler has set the flag.
        m_live->getLiveFriendList(QString(), 10).then([&] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(model->rowCount(), 10);
        // The next page goes on from the last row's paging key.
        QCOMPARE(model->lastRowId(), QStringLiteral("f9"));
        // Without this reset the flag would still be true from the first page, and the next
        // QTRY_VERIFY would pass before the second reply is in.
        done = false;
        m_live->getLiveFriendList(model->lastRowId(), 10).then([&] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(model->rowCount(), 13); // the world's fans
        QString lastId;
        // Looks at the request as the server received it, so the case shows that the paging key
        // was really sent and not just that more rows turned up.
        m_server.lastRequest(QStringLiteral("LiveRoomCmd.getLiveFriendList"))
            .message->getString(QStringLiteral("lastId"), lastId);
        QCOMPARE(lastId, QStringLiteral("f9"));
        // A page past the end adds nothing.
        done = false;
        // The last row is now the thirteenth fan, so the server has nothing after this key. The
        // empty page must still resolve the promise.
        m_live->getLiveFriendList(model->lastRowId(), 10).then([&] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(model->rowCount(), 13);
    }

    void fansRowsAreReadAndNotRepeated_data()
    {
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<QString>("expectedNick");
        QTest::addColumn<QString>("slogan");
        QTest::addColumn<QString>("expectedSlogan");
        QTest::newRow("plain") << "Ann"
                               << "Ann"
                               << "hi there"
                               << "hi there";
        QTest::newRow("encoded") << "%E5%B0%8F%E9%B1%BC" << QStringLiteral("小鱼") << "a%20b"
                                 << "a b";
        // A percent sign that starts no valid escape has to come through unchanged: "100%" stays
        // "100%" and a lone "%" is neither dropped nor turned into something else.
        QTest::newRow("percent alone") << "100%"
                                       << "100%"
                                       << "%"
                                       << "%";
        // Text that is already plain Chinese stands next to an escape here. Only the %21 turns
        // into "!", and the character before it must survive the decoding. The empty slogan stays
        // empty.
        QTest::newRow("encoded beside text") << QStringLiteral("鱼%21") << QStringLiteral("鱼!") << ""
                                             << "";
    }

    void fansRowsAreReadAndNotRepeated()
    {
        QFETCH(QString, nickName);
        QFETCH(QString, expectedNick);
        QFETCH(QString, slogan);
        QFETCH(QString, expectedSlogan);
        // The numbers all differ (7, 5, 3, 2, 21), so a field read from the wrong key shows up in
        // the comparisons below.
        const QJsonObject entry { { "userId", "10109" }, { "nickName", nickName }, { "slogan", slogan },
            { "headUrl", "image/head/10109.png" }, { "headFrameId", "7" }, { "funLevel", 5 }, { "vip", 3 },
            { "sex", 2 }, { "age", 21 }, { "id", "k1" } };
        // The same user twice in a page, and a sparse entry.
        const QJsonArray list { entry, entry, QJsonObject { { "userId", "10110" } } };
        // Replaces the built-in fans for this command, and so has to be installed before the
        // request goes out.
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveFriendList"),
            LocalServerFixture::reply(
                1, LocalServerFixture::message("LiveRoomCmd.getLiveFriendList", { { "list", list } })));
        bool done = false;
        m_live->getLiveFriendList(QString(), 10).then([&] { done = true; });
        QTRY_VERIFY(done);
        RFriendFansListModel* model = m_live->getFriendFansListModel();
        // Three entries were sent for two users. The second copy of 10109 is dropped by its user
        // id, which leaves 2 rows with 10110 at index 1.
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(model->contains(QStringLiteral("10109")));
        QVERIFY(model->contains(QStringLiteral("10110")));
        const FriendFansInfo row = model->index(0, 0).data(Qt::UserRole).value<FriendFansInfo>();
        QCOMPARE(row.userId, QStringLiteral("10109"));
        QCOMPARE(row.nickName, expectedNick);
        QCOMPARE(row.slogan, expectedSlogan);
        // The reply holds no such field; -1 is what a freshly read row carries.
        QCOMPARE(row.headState, -1);
        QCOMPARE(row.headUrl, QStringLiteral("image/head/10109.png"));
        QCOMPARE(row.headFrameId, QStringLiteral("7"));
        QCOMPARE(row.funLevel, 5);
        // vip is a 64-bit field, and QCOMPARE wants the same type on both sides, hence the cast.
        QCOMPARE(row.vip, qint64(3));
        QCOMPARE(row.sex, 2);
        QCOMPARE(row.age, 21);
        QCOMPARE(row.id, QStringLiteral("k1"));
        // This entry had nothing but a user id. Absent numbers must read as 0 and an absent id as
        // empty, not as values carried over from the row before.
        const FriendFansInfo sparse = model->index(1, 0).data(Qt::UserRole).value<FriendFansInfo>();
        QCOMPARE(sparse.funLevel, 0);
        QCOMPARE(sparse.vip, qint64(0));
        QVERIFY(sparse.id.isEmpty());
    }

    // Ten rows are loaded from the built-in world first, then the same command is made to fail.
    // The failed second page must reject with the server's code and leave those ten rows alone.
    void fansPageFailureKeepsEarlierRows()
    {
        bool done = false;
        m_live->getLiveFriendList(QString(), 10).then([&] { done = true; });
        QTRY_VERIFY(done);
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveFriendList"),
            LocalServerFixture::reply(4001, {}, QStringLiteral("busy")));
        RRPromiseError error;
        bool failed = false;
        // Only a failure handler is attached, so a promise that resolved by mistake would leave
        // the flag false and the wait below would time out. The error is copied out because the
        // reference is good only inside the handler.
        m_live->getLiveFriendList(QStringLiteral("f9"), 10).fail([&](const RRPromiseError& e) {
            error = e;
            failed = true;
        });
        QTRY_VERIFY(failed);
        QCOMPARE(error.getCode(), 4001);
        QCOMPARE(m_live->getFriendFansListModel()->rowCount(), 10);
    }

    // The case presets the totals to 77 and 9 before the call. An expected 9 therefore means that
    // the friend count was left untouched, and an expected 0 that the diamond total was cleared
    // and not filled again.
    void overLiveTotals_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<qint64>("diamonds");
        QTest::addColumn<int>("newFriends");
        QTest::addColumn<bool>("announced");
        // 5000000000 does not fit in 32 bits (the signed limit is 2147483647), so this row fails
        // if the total is narrowed anywhere on its way.
        QTest::newRow("both") << 1 << true << QJsonObject { { "diamondTotal", 5000000000.0 }, { "newFriendCount", 4 } }
                              << qint64(5000000000) << 4 << true;
        QTest::newRow("no friend count") << 1 << true << QJsonObject { { "diamondTotal", 12 } } << qint64(12) << 9
                                         << true;
        // A successful state without a message counts as no answer: nothing is announced and the
        // diamond total stays at 0.
        QTest::newRow("no message") << 1 << false << QJsonObject {} << qint64(0) << 9 << false;
        QTest::newRow("failed") << 4001 << false << QJsonObject {} << qint64(0) << 9 << false;
    }

    void overLiveTotals()
    {
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(QJsonObject, fields);
        QFETCH(qint64, diamonds);
        QFETCH(int, newFriends);
        QFETCH(bool, announced);
        // Marker values that no reply in the table contains, so a value that was cleared, kept or
        // overwritten can be told apart afterwards.
        m_live->m_overLiveDiamondTotal = 77;
        m_live->m_overLiveNewFriendCount = 9;
        RProtoMsgPtr message = LocalServerFixture::message("LiveRoomCmd.getOverLiveTotal");
        // A field is set only when the row has it, which is how "no friend count" sends a message
        // without that field. The double holds 5000000000 exactly, so going through JSON loses
        // nothing.
        if (fields.contains("diamondTotal")) {
            message->setInt64(QStringLiteral("diamondTotal"), qint64(fields.value("diamondTotal").toDouble()));
        }
        if (fields.contains("newFriendCount")) {
            message->setInt32(QStringLiteral("newFriendCount"), fields.value("newFriendCount").toInt());
        }
        m_server.onReply(QStringLiteral("LiveRoomCmd.getOverLiveTotal"),
            LocalServerFixture::reply(state, withMessage ? message : RProtoMsgPtr(), QStringLiteral("x")));
        QSignalSpy finished(m_live, &RLiveMgr::sigGetOverLiveTotalInfoFinished);
        m_live->getOverLiveTotal();
        // The old total of 77 is already gone right after the call, before the request is even
        // awaited. The dialog can't show the previous total while the reply is on its way.
        QCOMPARE(m_live->m_overLiveDiamondTotal, qint64(0));
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getOverLiveTotal")));
        if (announced) {
            QVERIFY(finished.wait());
        } else {
            // One more round trip: the reply has surely been handled by then.
            bool next = false;
            m_live->getLiveFriendList(QString(), 1).then([&] { next = true; });
            QTRY_VERIFY(next);
            QCOMPARE(finished.size(), 0);
        }
        QCOMPARE(m_live->m_overLiveDiamondTotal, diamonds);
        QCOMPARE(m_live->m_overLiveNewFriendCount, newFriends);
    }

    // What counts is the last part of the name, with "/" and "\" both taken as separators:
    // "sub/../../y.png" is stored as y.png and "..\..\z.png" as z.png. A name of just ".." leaves
    // nothing to store under.
    void downloadStaysInsideItsFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored"); // empty: nothing is written
        QTest::newRow("plain") << "a.png"
                               << "a.png";
        QTest::newRow("parent") << "../x.png"
                                << "x.png";
        QTest::newRow("deeper parent") << "sub/../../y.png"
                                       << "y.png";
        QTest::newRow("backslashes") << "..\\..\\z.png"
                                     << "z.png";
        QTest::newRow("absolute") << "/tmp/w.png"
                                  << "w.png";
        QTest::newRow("only dots") << ".."
                                   << "";
    }

    // The target is a subfolder, "inner", of a root made for the row. A name that climbed one
    // level would land in the root, where the check near the end looks for stray files.
    void downloadStaysInsideItsFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        TinyHttpServer http;
        http.route(QStringLiteral("/gift.png"), 200, QByteArray("PNGDATA"));
        // The hash of the name gives the rows separate roots, so a file stored by one row is not
        // counted in another.
        const QString root = QDir::currentPath() + QStringLiteral("/dl-") + QString::number(qHash(name));
        const QString dir = root + QStringLiteral("/inner");
        QNetworkReply* reply = m_live->downloadToDir(name, http.url(QStringLiteral("/gift.png")).toString(), dir);
        QVERIFY(reply);
        // The case does not create this folder itself, so the call has to do it, parents included.
        QVERIFY(QDir(dir).exists());
        // The reply object is deleted when the download is over. Waiting for that makes the folder
        // checks below final, and also shows that the reply is not leaked.
        QSignalSpy gone(reply, &QObject::destroyed);
        QVERIFY(gone.wait());
        // One request is expected for the ".." row too: an unusable name stops the writing, not
        // the request.
        QCOMPARE(http.requests().size(), 1);
        QVERIFY(http.requests().first().headers.contains("user-agent"));
        const QStringList inside = QDir(dir).entryList(QDir::Files);
        QCOMPARE(inside, stored.isEmpty() ? QStringList() : QStringList { stored });
        if (!stored.isEmpty()) {
            QCOMPARE(readAll(dir + QLatin1Char('/') + stored), QByteArray("PNGDATA"));
        }
        // Nothing beside the folder.
        QCOMPARE(QDir(root).entryList(QDir::Files), QStringList());
        // Can fail only in the row that asks for this absolute path, and only if the file there
        // holds the downloaded bytes. A file of the same name left by something else does no harm.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/w.png")) || name != QLatin1String("/tmp/w.png")
            || readAll(QStringLiteral("/tmp/w.png")) != "PNGDATA");
    }

    void failedDownloadWritesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found page") << 404 << QByteArray("<html>not found</html>");
        QTest::newRow("server error page") << 500 << QByteArray("oops");
        // A 200 answer with no bytes is treated like a failure, since storing it would leave an
        // empty file or wipe an existing one.
        QTest::newRow("empty body") << 200 << QByteArray();
    }

    // The same failing address is fetched twice, once to a new name and once over an existing
    // file. The first must not create anything and the second must not touch the old content.
    void failedDownloadWritesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TinyHttpServer http;
        http.route(QStringLiteral("/anim.webp"), status, body);
        const QString dir = QDir::currentPath() + QStringLiteral("/res/webp");
        QDir().mkpath(dir);
        const QString kept = dir + QStringLiteral("/kept.webp");
        {
            // The inner scope closes the file, so "OLD" is on disk before the download to the same
            // name starts.
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("OLD");
        }
        QNetworkReply* fresh = m_live->downloadToDir(
            QStringLiteral("fresh.webp"), http.url(QStringLiteral("/anim.webp")).toString(), dir);
        QNetworkReply* existing = m_live->downloadToDir(
            QStringLiteral("kept.webp"), http.url(QStringLiteral("/anim.webp")).toString(), dir);
        QSignalSpy freshGone(fresh, &QObject::destroyed);
        QSignalSpy existingGone(existing, &QObject::destroyed);
        // Waiting for one reply may also see the other one go. wait() returns only for a new
        // signal, so the count is looked at first; otherwise a reply that is already gone would
        // cost a full time-out and fail.
        QVERIFY(freshGone.count() || freshGone.wait());
        QVERIFY(existingGone.count() || existingGone.wait());
        QVERIFY(!QFile::exists(dir + QStringLiteral("/fresh.webp")));
        QCOMPARE(readAll(kept), QByteArray("OLD"));
    }

private:
    LocalServerFixture m_server;
    // Borrowed from getInstance() and not deleted here.
    RLiveMgr* m_live = nullptr;
};

PELTRA_TEST_MAIN(TestLiveFans)
#include "tst_livefans.moc"
