/*
 * Checks the table managers against copies of the shipped tables, from loading and lookups to
 * damaged files and downloads. Before each test init() rebuilds the table folder, so a test may
 * overwrite or delete files there. The managers come from getInstance() and outlive a single test:
 * rows, versions and configuration values stay until something replaces them, so a test first
 * loads or sets what it is about to check. The download tests start a loopback server, point the
 * resource address at it, set the version a table should have and then compare the requests
 * received with the files on disk.
 */
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include "rglobal/RDataTableMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RGiftLabelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RMedalMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rglobal/RTableResource.h"
#include "rglobal/RUserStampMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rutility/RRPromiseError.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QTcpServer>
#include <QTcpSocket>

using peltra::test::readFile;
using peltra::test::writeFile;
using QtPromise::QPromise;

namespace {

// Relative, so it depends on the working directory of the test run; init() deletes this folder
// with everything in it. File names are appended directly, which is why the trailing slash has to
// stay.
const QString kFolder = QStringLiteral("res/dataTable/");

// With an empty name this yields the folder itself, which init() uses to list the shipped tables.
QString worldTable(const QString& file)
{
    return peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable/") + file;
}

// A loopback HTTP server that answers GET requests from a map of paths to bodies
// (404 for anything else) and remembers the paths asked for.
class TableServer : public QTcpServer
{
public:
    // Keys are paths with a leading slash and without a query, for example
    // "/dataTable/GiftList.json", because the handler cuts the query off before it looks here.
    // Handler and test run in the same thread, so no lock is needed.
    QHash<QString, QByteArray> files;
    // Full targets including the query, in order of arrival. Requests answered with 404 are
    // recorded too, so the size counts every answered request.
    QStringList requests;

    // Without a port argument the system picks a free one, which base() then reads. A failed
    // listen shows only through isListening().
    TableServer() { listen(QHostAddress::LocalHost); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

protected:
    // Overriding this bypasses the pending-connection queue of QTcpServer, so the socket has to be
    // created from the raw handle here. Its parent is the server, which therefore also destroys
    // connections still open when a test ends.
    void incomingConnection(qintptr handle) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Peeking leaves the bytes in the buffer. A head that arrives in pieces is then seen
            // from its start at the next readyRead, whereas reading it here would lose the first
            // piece. The head has to end within these 8192 bytes to be answered.
            const QByteArray head = socket->peek(8192);
            if (!head.contains("\r\n\r\n")) {
                return;
            }
            // Drops the head once it is complete, so a later readyRead on this socket cannot find
            // it again and answer twice.
            socket->readAll();
            // "GET /dataTable/GiftList.json?version=15 HTTP/1.1" split at blanks has the target at
            // index 1. value() gives an empty array where a malformed line has no second part;
            // at() would be out of range.
            const QString target = QString::fromLatin1(head.split(' ').value(1));
            // Cuts at the first question mark: "/dataTable/GiftList.json?version=15" becomes
            // "/dataTable/GiftList.json", the form used as key in files.
            const QString path = target.section(QLatin1Char('?'), 0, 0);
            requests << target;
            const bool found = files.contains(path);
            const QByteArray body = found ? files.value(path) : QByteArray("not found");
            // The length tells the client where the body ends, and "Connection: close" announces
            // the disconnect that follows, so one connection carries one request.
            socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                + QByteArray("Content-Length: ") + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                + body);
            // Closes only after the pending bytes are written, so the body is not cut short.
            socket->disconnectFromHost();
        });
        // The signal comes from the socket itself, so deletion has to wait for the event loop; a
        // direct delete would destroy the object while its own code is still running.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

} // namespace

// Qt Test runs the private slots as tests, calling init() before each one and again before each
// data row. A slot whose name ends in _data only supplies the rows for the slot of the same name.
class TestRGlobal : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // No picture downloads unless a test sets a server: tests stay on loopback.
        RTableResource::setConfigValue(QStringLiteral("ImageResServer"), QString());
        // Leftovers have to go first: QFile::copy() does not overwrite an existing file, so a
        // table damaged by one test would otherwise stay damaged for the next.
        QDir(kFolder).removeRecursively();
        QDir().mkpath(kFolder);
        for (const QString& file : QDir(worldTable(QString())).entryList({ QStringLiteral("*.json") }, QDir::Files)) {
            QFile::copy(worldTable(file), kFolder + file);
        }
    }

    // Ties together the three ways to name a table: enumeration key, number and file name. The
    // number -1 stands for no table throughout, which is also what QMetaEnum returns for an
    // unknown key.
    void enumerationKeys()
    {
        const QMetaObject& mo = EDataTable::staticMetaObject;
        // An unknown enumeration name gives index -1 and from that an invalid QMetaEnum, which the
        // isValid() check catches before its keys are used.
        const QMetaEnum e = mo.enumerator(mo.indexOfEnumerator("EDataTableType"));
        QVERIFY(e.isValid());
        QCOMPARE(e.keysToValue("GiftList"), 24);
        QCOMPARE(e.keysToValue("NoSuchTable"), -1);
        QCOMPARE(RDataTableMgr::getInstance()->getTableFileName(EDataTable::GiftList), QStringLiteral("GiftList.json"));
        QVERIFY(RDataTableMgr::getInstance()->getTableFileName(-1).isEmpty());
        // Every catalogued table has a file in the shipped world.
        for (int type : RDataTableMgr::allTableTypes()) {
            // The table key serves as the message, so a failure says which table lacks its file.
            QVERIFY2(QFile::exists(worldTable(RDataTableMgr::getInstance()->getTableFileName(type))),
                qPrintable(RDataTableMgr::tableKey(type)));
        }
    }

    // The expected values are properties of the shipped tables, such as 170 as the highest level
    // and 10 noble ids. Changing those tables means changing the numbers here as well.
    void loadsTheShippedWorld()
    {
        QVERIFY(RDataTableMgr::getInstance()->loadAllTables());
        QVERIFY(RGiftListMgr::getInstance()->getGiftList().size() >= 30);
        QCOMPARE(RFunLevelMgr::getInstance()->maxLevel(), 170);
        QCOMPARE(RNobilityListMgr::getInstance()->getListNobleId().size(), 10);
        QCOMPARE(RNobilityListMgr::getInstance()->getNobleConsumeInfoById(100).nobleName, QStringLiteral("超新星贵族"));

        // Free gift and its record, through the public configuration.
        const QString freeGift = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_FreeGiftId).configValue;
        // The gift id comes out of one table and must exist in another, so this catches a
        // configuration that names a gift the list lacks.
        QVERIFY(RGiftListMgr::getInstance()->hasGift(freeGift));
        QCOMPARE(RSystemConfigMgr::getInstance()->getInfoById(QStringLiteral("62")).configValue, QStringLiteral("1"));
        QVERIFY(RSystemConfigMgr::getInstance()->isConfigData(QStringLiteral("52")));
        QVERIFY(!RSystemConfigMgr::getInstance()->isConfigData(QStringLiteral("99999")));
        QCOMPARE(RMessageMgr::getInstance()->getMessageTabType(QStringLiteral("3")), 17);
        int suggestions = 0;
        for (const RMessageInfo& m : RMessageMgr::getInstance()->getMessagelist()) {
            // The comparison yields a bool, which adds 1 for a match and 0 otherwise, so the sum
            // counts the matching messages.
            suggestions += m.groupCode == QLatin1String("G9000");
        }
        QVERIFY(suggestions > 0);
        QVERIFY(RGiftLabelMgr::getInstance()->getGiftLabelMap().contains(1));
    }

    void giftLookups()
    {
        // Loads its own table, because the manager may still hold the rows of an earlier test.
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(kFolder + QStringLiteral("GiftList.json")));
        const RGiftListMgr* gifts = RGiftListMgr::getInstance();
        const RGiftInfo rose = gifts->getGiftInfoById(QStringLiteral("A101G01"));
        QCOMPARE(rose.giftName, QStringLiteral("玫瑰"));
        QCOMPARE(rose.price, 1);
        QCOMPARE(gifts->getGiftNameById(QStringLiteral("A101G01")), QStringLiteral("玫瑰"));
        QCOMPARE(gifts->getGiftImagePathById(QStringLiteral("A101G01")), QStringLiteral("res/gift/A101G01_1.png"));

        // An unknown gift: empty texts, zeros, label times and group count -1, no picture.
        const RGiftInfo none = gifts->getGiftInfoById(QStringLiteral("nope"));
        QVERIFY(none.giftName.isEmpty());
        QCOMPARE(none.price, 0);
        // QCOMPARE wants both sides to have the same type, hence the cast of the plain -1.
        QCOMPARE(none.labelStartTime, qint64(-1));
        QCOMPARE(none.labelEndTime, qint64(-1));
        QCOMPARE(none.maxGroupNum, -1);
        QVERIFY(gifts->getGiftImagePathById(QStringLiteral("nope")).isEmpty());
        // An unknown id is refused outright, although a gift without start and end times has no
        // limits in time (see the "open window" row).
        QVERIFY(!gifts->checkGiftValid(QStringLiteral("nope"), 0));
    }

    // Each row pairs one gift row with a fixed "now" and the two expected answers, so the results
    // do not depend on the clock. Voting needs a valid gift and voteEnabled together.
    void giftValidity_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("vote");
        // Start, end and state are absent here and none of them restricts the gift.
        QTest::newRow("open window") << "{\"giftId\":\"X\",\"voteEnabled\":true}" << qint64(1000) << true << true;
        QTest::newRow("before start") << "{\"giftId\":\"X\",\"startTime\":2000}" << qint64(1999) << false << false;
        QTest::newRow("at start") << "{\"giftId\":\"X\",\"startTime\":2000,\"voteEnabled\":true}" << qint64(2000)
                                  << true << true;
        // Both limits are inclusive: with endTime 3000 the gift is valid at 3000 and no longer at
        // 3001, and with startTime 2000 it is valid at 2000 but not at 1999. The vote is false
        // here only because voteEnabled is absent.
        QTest::newRow("at end") << "{\"giftId\":\"X\",\"endTime\":3000}" << qint64(3000) << true << false;
        QTest::newRow("after end") << "{\"giftId\":\"X\",\"endTime\":3000,\"voteEnabled\":true}" << qint64(3001)
                                   << false << false;
        QTest::newRow("withdrawn") << "{\"giftId\":\"X\",\"state\":1,\"voteEnabled\":true}" << qint64(1000) << false
                                   << false;
        // Quoted values count like plain ones: "2000" is a start time, "1" turns voting on, and
        // state "2" leaves the gift valid where state 1 withdraws it.
        QTest::newRow("texts as numbers")
            << "{\"giftId\":\"X\",\"startTime\":\"2000\",\"state\":\"2\",\"voteEnabled\":\"1\"}" << qint64(2500) << true
            << true;
    }

    void giftValidity()
    {
        QFETCH(QString, row);
        QFETCH(qint64, now);
        QFETCH(bool, valid);
        QFETCH(bool, vote);
        // Lies outside kFolder, so init() does not clear it; each row writes its own content
        // before loading.
        const QString path = QStringLiteral("validity.json");
        QVERIFY(
            writeFile(path, QStringLiteral("{\"table\":\"GiftList\",\"version\":1,\"rows\":[%1]}").arg(row).toUtf8()));
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(path));
        QCOMPARE(RGiftListMgr::getInstance()->checkGiftValid(QStringLiteral("X"), now), valid);
        QCOMPARE(RGiftListMgr::getInstance()->checkGiftValidForVote(QStringLiteral("X"), now), vote);
    }

    // Follows the lookups that build addresses and paths from a table row plus a configured
    // server. The base addresses have to be set before the lookups that use them.
    void configAndPageLookups()
    {
        RTableResource::setConfigValue(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.local/"));
        RTableResource::setConfigValue(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(kFolder + QStringLiteral("H5WebConfig.json")));
        // The configured base ends in a slash and the one used for the next lookup does not, yet
        // both results have exactly one slash at the joint.
        QCOMPARE(rH5WebConfigMgr::getInstance()->getURLByDefine(E_H5Web_PkRules),
            QStringLiteral("http://h5.local/h5/pk/rules.html"));
        // The second argument is the name of the configuration key that holds the base address,
        // not an address itself.
        QCOMPARE(rH5WebConfigMgr::getInstance()->getAppURLByDefine(47, QStringLiteral("ImageResServer")),
            QStringLiteral("http://127.0.0.1:9/h5/convention/index.html"));
        // An unknown page gives an empty text instead of the bare server address, so a caller can
        // tell the two apart.
        QVERIFY(rH5WebConfigMgr::getInstance()->getURLByDefine(9999).isEmpty());

        QVERIFY(RImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(
            kFolder + QStringLiteral("ImageFrame.json")));
        const RImageFrameInfo frame = RImageFrameInfoListMgr::getInstance()->getInfoById(2);
        QCOMPARE(frame.frameKind, 2);
        QCOMPARE(frame.flashName, QStringLiteral("head_frame_star"));
        // Compared character by character, so the doubled slash is part of the expected path.
        QCOMPARE(RImageFrameInfoListMgr::getInstance()->getFramePathById(2),
            QStringLiteral("res/logo//frame/2_frame_2.png"));
        QCOMPARE(RImageFrameInfoListMgr::getInstance()->getFrameUrlById(2),
            QStringLiteral("http://127.0.0.1:9/app/images/frame/frame_2.png"));

        QVERIFY(RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(kFolder + QStringLiteral("FunLevel.json")));
        QCOMPARE(RFunLevelMgr::getInstance()->getLevelNameByLevel(23, true), QStringLiteral("男爵3"));
        // Level 175 lies above 170, the highest level loadsTheShippedWorld() expects, and still
        // gets a name.
        QCOMPARE(RFunLevelMgr::getInstance()->getLevelNameByLevel(175, true), QStringLiteral("主宰15"));
        QCOMPARE(RFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(12), QStringLiteral("ui//funlevel/12.png"));
    }

    void versionRoundTrip()
    {
        RDataTableMgr* store = RDataTableMgr::getInstance();
        // The version set here ends up in the picture path: medal 3 with version 41 becomes
        // "3_41.png". Another version therefore means another file name.
        QVERIFY(store->setTableVersion(EDataTable::Medal, 41, true));
        QCOMPARE(store->getTableVersion(EDataTable::Medal), 41);
        QVERIFY(RMedalMgr::getInstance()->loadListTable(kFolder + QStringLiteral("Medal.json")));
        QCOMPARE(RMedalMgr::getInstance()->getMedalImagePathById(QStringLiteral("3")),
            QStringLiteral("res/medal//3_41.png"));

        // -1 is no table: nothing changes.
        QVERIFY(!store->setTableVersion(-1, 77, true));
        QCOMPARE(store->getTableVersion(-1), 0);
        QCOMPARE(store->getTableVersion(EDataTable::Medal), 41);
    }

    // Covers content that is no JSON, JSON of the wrong shape, and a well-formed file meant for
    // another table.
    void corruptTableLoadsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The first 500 bytes of the real table, which leaves its JSON unfinished.
        QTest::newRow("truncated") << readFile(worldTable(QStringLiteral("GiftList.json"))).left(500);
        QTest::newRow("not JSON") << QByteArray("<html>gateway timeout</html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("array") << QByteArray("[1,2,3]");
        QTest::newRow("no rows") << QByteArray("{\"table\":\"GiftList\",\"version\":3}");
        // Valid in itself; only the name in "table" gives it away. Without that check its row
        // would be taken for a gift.
        QTest::newRow("other table") << QByteArray("{\"table\":\"Medal\",\"version\":3,\"rows\":[{\"giftId\":\"A\"}]}");
    }

    void corruptTableLoadsEmpty()
    {
        QFETCH(QByteArray, content);
        RGiftListMgr* gifts = RGiftListMgr::getInstance();
        // Good rows go in first, so that the empty list further down shows that a failed load
        // clears them.
        QVERIFY(gifts->loadGiftListTable(kFolder + QStringLiteral("GiftList.json")));
        QVERIFY(gifts->getGiftList().size() > 0);

        QVERIFY(writeFile(kFolder + QStringLiteral("GiftList.json"), content));
        QVERIFY(!gifts->loadGiftListTable(kFolder + QStringLiteral("GiftList.json")));
        QVERIFY(gifts->getGiftList().isEmpty());
        QVERIFY(!gifts->lastError().isEmpty());
        // Reads the same folder and meets the file broken above: one bad table is enough to turn
        // the overall result to false.
        QVERIFY(!RDataTableMgr::getInstance()->loadAllTables());
        // The other tables still load.
        QVERIFY(RPublicConfigMgr::getInstance()->isLoaded());
    }

    void numbersTooBigForTheirField_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("error"); // empty: the table loads
        // Far beyond any 64-bit integer, and still a number JSON allows.
        const QByteArray digits(113, '9');
        const QString tabType = QStringLiteral("row 1: field \"tabType\" is malformed");
        // Rows are counted from 1 in the message, so the fault in the second object is reported as
        // row 2.
        QTest::newRow("113 digits") << QByteArray(R"([{"msgId":"1"},{"msgId":"2","tabType":)") + digits + "}]"
                                    << QStringLiteral("row 2: field \"tabType\" is malformed");
        QTest::newRow("below any integer") << QByteArray(R"([{"msgId":"1","linkKind":-1e300}])")
                                           << QStringLiteral("row 1: field \"linkKind\" is malformed");
        // 2147483648 is 2^31, one more than a signed 32-bit field can hold.
        QTest::newRow("past a 32-bit field") << QByteArray(R"([{"msgId":"1","tabType":2147483648}])") << tabType;
        QTest::newRow("113 digits as a text")
            << QByteArray(R"([{"msgId":"1","tabType":")") + digits + "\"}]" << tabType;
        // The blanks around the digits do not hide the number: the text is still refused as too
        // big, whereas "abc" below is no number and lets the table load.
        QTest::newRow("past a 32-bit field as a text")
            << QByteArray(R"([{"msgId":"1","tabType":" 3000000000 "}])") << tabType;
        // What the fields can hold, a text that is no number, and a huge number in a text field.
        QTest::newRow("the largest 32-bit number")
            << QByteArray(R"([{"msgId":"1","tabType":2147483647}])") << QString();
        QTest::newRow("the smallest 32-bit number")
            << QByteArray(R"([{"msgId":"1","tabType":"-2147483648"}])") << QString();
        QTest::newRow("no number") << QByteArray(R"([{"msgId":"1","tabType":"abc"}])") << QString();
        // The same 113 digits are accepted for msgId, which is a text field without a numeric
        // range.
        QTest::newRow("a text field") << QByteArray(R"([{"msgId":)") + digits + R"(,"tabType":3}])" << QString();
    }

    // A number its field cannot hold refuses the table with the row and the
    // field named, as other faults of a table file do; the fields take every
    // number they can hold.
    void numbersTooBigForTheirField()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, error);
        RMessageMgr* messages = RMessageMgr::getInstance();
        const QString path = QStringLiteral("numbers.json");
        QVERIFY(writeFile(path, "{\"table\":\"Message\",\"version\":1,\"rows\":" + rows + "}"));
        // An empty error column means the load must succeed, so one comparison covers both kinds
        // of row.
        QCOMPARE(messages->loadMessageListTable(path), error.isEmpty());
        if (error.isEmpty()) {
            // The accepted rows of the data function hold exactly one message each; a new row with
            // more needs a column for the count.
            QCOMPARE(messages->getMessagelist().size(), 1);
            QVERIFY(messages->lastError().isEmpty());
            return;
        }
        QVERIFY(messages->getMessagelist().isEmpty());
        // Only the beginning is compared, so the message may go on with further detail.
        QVERIFY2(messages->lastError().startsWith(error), qPrintable(messages->lastError()));
    }

    void versionTooBigForItsField()
    {
        // The row list is valid and empty, which leaves the version as the only thing to object
        // to.
        const QByteArray text = "{\"table\":\"Message\",\"version\":" + QByteArray(113, '9') + ",\"rows\":[]}";
        QString error;
        int version = -1;
        QVERIFY(!RDataTableBase::parseTableText(EDataTable::Message, text, nullptr, &version, &error));
        // No "row N:" in front, unlike the faults above, because the version belongs to the table
        // as a whole.
        QVERIFY2(error.startsWith(QStringLiteral("field \"version\" is malformed")), qPrintable(error));
    }

    // Keyed tables: a row without a key is skipped; of repeated keys the first row
    // counts where the table keeps an order (noble prices, stamps), the last one
    // elsewhere (noble attributes); a new load forgets the old rows.
    void keyedTablesTakeOneRowPerKey()
    {
        // Wraps rows in the envelope the loaders expect; the key has to match the table that is
        // loaded, or the file is refused.
        const auto table = [](const char* key, const QByteArray& rows) {
            return QByteArray("{\"table\":\"") + key + "\",\"version\":1,\"rows\":" + rows + "}";
        };
        RNobilityListMgr* nobles = RNobilityListMgr::getInstance();
        // Six rows leave two keys. The id 0, the missing id and -2 count as no key, the text "3"
        // counts as the number 3, and the second 5 is dropped, which leaves 5 and 3 in file order.
        QVERIFY(writeFile(kFolder + QStringLiteral("consume.json"),
            table("NobleConsume",
                R"([{"nobleId":5,"nobleName":"a"},{"nobleId":0,"nobleName":"zero"},{"nobleName":"none"},)"
                R"({"nobleId":"3","nobleName":"b"},{"nobleId":5,"nobleName":"c"},{"nobleId":-2}])")));
        QVERIFY(nobles->loadNobleConsumeInfoListTable(kFolder + QStringLiteral("consume.json")));
        QCOMPARE(nobles->getListNobleId(), QList<int>({ 5, 3 }));
        QCOMPARE(nobles->getNobleConsumeInfoById(5).nobleName, QStringLiteral("a"));
        QCOMPARE(nobles->getNobleConsumeInfoById(3).nobleName, QStringLiteral("b"));
        QCOMPARE(nobles->consumeTable()->rowCount(), 2);

        // The text "7" and the number 7 are the same key here, so the third row replaces the first
        // and one row remains.
        QVERIFY(writeFile(kFolder + QStringLiteral("config.json"),
            table("NobleConfig",
                R"([{"nobleId":"7","carId":"c1"},{"nobleId":"","carId":"c3"},{"nobleId":7,"carId":"c2"}])")));
        QVERIFY(nobles->loadNobleConfigInfoListTable(kFolder + QStringLiteral("config.json")));
        QCOMPARE(nobles->getNobleConfigInfoById(QStringLiteral("7")).carId, QStringLiteral("c2"));
        QVERIFY(nobles->isExclusiveCar(QStringLiteral("c2")));
        // c1 went with the replaced row and c3 with the row that had an empty key, so neither may
        // still be known as an exclusive car.
        QVERIFY(!nobles->isExclusiveCar(QStringLiteral("c1")));
        QVERIFY(!nobles->isExclusiveCar(QStringLiteral("c3")));
        QCOMPARE(nobles->configTable()->rowCount(), 1);

        RUserStampMgr* stamps = RUserStampMgr::getInstance();
        QVERIFY(writeFile(kFolder + QStringLiteral("stamps.json"),
            table("UserStamp",
                R"([{"stampId":"s2","stampName":"two"},{"stampId":"s1","stampName":"one"},)"
                R"({"stampId":"s2","stampName":"again"},{"stampName":"no id"}])")));
        QVERIFY(stamps->loadUserStampTable(kFolder + QStringLiteral("stamps.json")));
        // Order follows first appearance, not sorting: s2 stays ahead of s1, and its repeated row
        // changes neither position nor name.
        QCOMPARE(stamps->getStampIds(), QList<QString>({ QStringLiteral("s2"), QStringLiteral("s1") }));
        QCOMPARE(stamps->getStampNameById(QStringLiteral("s2")), QStringLiteral("two"));

        // Loading again starts from nothing.
        QVERIFY(writeFile(kFolder + QStringLiteral("consume.json"), table("NobleConsume", R"([{"nobleId":9}])")));
        QVERIFY(nobles->loadNobleConsumeInfoListTable(kFolder + QStringLiteral("consume.json")));
        QCOMPARE(nobles->getListNobleId(), QList<int>({ 9 }));
        QVERIFY(nobles->getNobleConsumeInfoById(5).nobleName.isEmpty());
    }

    // A missing file has to act like a corrupt one: the load fails and no old medals stay behind
    // in the manager.
    void missingTableFile()
    {
        QFile::remove(kFolder + QStringLiteral("Medal.json"));
        QVERIFY(!RMedalMgr::getInstance()->loadListTable(kFolder + QStringLiteral("Medal.json")));
        QVERIFY(RMedalMgr::getInstance()->getMedalMap().isEmpty());
        QVERIFY(!RDataTableMgr::getInstance()->loadAllTables());
    }

    // Plays both outcomes of an update. setTableVersion() gives the announced version, the file on
    // disk carries its own, and a download happens only when the file is behind.
    void updateDownloadsStaleTables()
    {
        TableServer server;
        QVERIFY(server.isListening());
        RTableResource::setConfigValue(QStringLiteral("ResURLServer"), server.base());
        RDataTableMgr* store = RDataTableMgr::getInstance();

        const QByteArray v15
            = "{\"table\":\"GiftList\",\"version\":15,\"rows\":[{\"giftId\":\"N1\",\"giftName\":\"新礼物\"}]}";
        server.files.insert(QStringLiteral("/dataTable/GiftList.json"), v15);

        // The file on disk has version 14: current while the server announces 14.
        store->setTableVersion(EDataTable::GiftList, 14, true);
        // wait() keeps the event loop running until the promise settles. It has to, since the
        // server answers from this same thread.
        store->updateDataTable(EDataTable::GiftList).wait();
        QVERIFY(server.requests.isEmpty());

        // Announced 15: downloaded, written, and loadable.
        store->setTableVersion(EDataTable::GiftList, 15, true);
        bool done = false;
        // The lambda writes to a local variable by reference, which works because wait() returns
        // only once this promise has settled.
        store->updateDataTable(EDataTable::GiftList).then([&] { done = true; }).wait();
        QVERIFY(done);
        QCOMPARE(server.requests.size(), 1);
        // The announced version travels in the query, so a new version also means a new address.
        QCOMPARE(server.requests.first(), QStringLiteral("/dataTable/GiftList.json?version=15"));
        QCOMPARE(readFile(kFolder + QStringLiteral("GiftList.json")), v15);
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(kFolder + QStringLiteral("GiftList.json")));
        // N1 exists only in the downloaded table, so finding it shows that the new file was read.
        QCOMPARE(RGiftListMgr::getInstance()->getGiftNameById(QStringLiteral("N1")), QStringLiteral("新礼物"));
        QCOMPARE(store->getTableVersion(EDataTable::GiftList), 15);
    }

    // Three ways to fail, each of which has to reject the promise. The old file must survive a
    // download that turns out broken.
    void updateRejectsBadDownloads()
    {
        TableServer server;
        RTableResource::setConfigValue(QStringLiteral("ResURLServer"), server.base());
        RDataTableMgr* store = RDataTableMgr::getInstance();
        const QByteArray before = readFile(kFolder + QStringLiteral("Medal.json"));
        // Makes the copy on disk count as outdated; without this no download would be tried.
        store->setTableVersion(EDataTable::Medal, 99, true);

        // Not found on the server.
        int code = 0;
        store->updateDataTable(EDataTable::Medal).fail([&](const RRPromiseError& e) { code = e.getCode(); }).wait();
        QVERIFY(code != 0);

        // A broken file is refused and the old one stays.
        server.files.insert(
            QStringLiteral("/dataTable/Medal.json"), QByteArray("{\"table\":\"Medal\",\"version\":99,\"ro"));
        // Cleared so that the value checked below can only come from the second attempt.
        code = 0;
        store->updateDataTable(EDataTable::Medal).fail([&](const RRPromiseError& e) { code = e.getCode(); }).wait();
        QCOMPARE(code, -2);
        // Byte for byte the old file, so a download must prove readable before it may replace what
        // is there.
        QCOMPARE(readFile(kFolder + QStringLiteral("Medal.json")), before);

        // An unknown table is rejected at once.
        bool rejected = false;
        store->updateDataTable(-1).fail([&](const RRPromiseError&) { rejected = true; }).wait();
        QVERIFY(rejected);
    }

    void updateAllFetchesMissingFiles()
    {
        TableServer server;
        RTableResource::setConfigValue(QStringLiteral("ResURLServer"), server.base());
        RDataTableMgr* store = RDataTableMgr::getInstance();
        for (int type : RDataTableMgr::allTableTypes()) {
            const QString file = store->getTableFileName(type);
            server.files.insert(QStringLiteral("/dataTable/") + file, readFile(worldTable(file)));
            // Announces exactly the version each shipped file carries. The tables in kFolder are
            // thereby current, and only those removed below need fetching.
            store->setTableVersion(type,
                RDataTableBase::readFileVersion(static_cast<EDataTable::EDataTableType>(type), worldTable(file)), true);
        }
        QFile::remove(kFolder + QStringLiteral("Banner.json"));
        QFile::remove(kFolder + QStringLiteral("FunLevel.json"));

        bool ok = false;
        store->updateAllDataTable().then([&] { ok = true; }).wait();
        QVERIFY(ok);
        // Two files were removed, so two requests are expected; more would mean that current
        // tables are fetched again.
        QCOMPARE(server.requests.size(), 2);
        QVERIFY(store->loadAllTables());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the code moc generates for it has to be
// included below; without it the meta-object is undefined and the slots cannot be found.
PELTRA_TEST_MAIN(TestRGlobal)
#include "tst_rglobal.moc"
