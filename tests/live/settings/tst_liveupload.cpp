// File transfers of the live manager against loopback servers: the signed
// resource upload, the cover chain, report screenshots, log files, the chat
// record and gift animation downloads.
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "rutility/VideoMovieUtils.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImageWriter>
#include <QJsonArray>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <memory>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::settle;
using peltra::test::TinyHttpServer;
using peltra::test::visibleBoxTexts;
using QtPromise::QPromise;
using VideoMovieUtils::SpriteSheetVo;

namespace {

const QString kToken = QStringLiteral("TOKEN-4f1c9a77e2");

QString md5Upper(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray webpBytes()
{
    QImage picture(4, 3, QImage::Format_RGBA8888);
    picture.fill(QColor(200, 40, 90));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100);
    return writer.write(picture) ? buffer.data() : QByteArray();
}

} // namespace

class TestLiveUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        m_live = RLiveMgr::getInstance();
        m_live->m_tickToken = kToken;
        connect(&m_server.server()->http(), &RLocalHttpServer::sigRequest, this,
            [this](const RLocalHttpRequest& request) { m_http << request; });
    }

    void cleanupTestCase()
    {
        m_server.stop();
        // The token signs uploads but is never written to the log.
        QVERIFY(m_log.lines().filter(kToken).isEmpty());
    }

    void init()
    {
        m_log.clear();
        m_http.clear();
        // Fresh default handlers and upload route (tests replace the route).
        m_server.server()->reset();
        installLocalSettingsCommands(*m_server.server());
        m_live->m_uploadChannelInfos.clear();
    }

    void cleanup()
    {
        closeBoxes();
        QVERIFY2(m_log.lines().filter(kToken).isEmpty(), qPrintable(m_log.lines().join('\n')));
    }

    void uploadAddressIsSigned_data()
    {
        QTest::addColumn<QString>("logoType");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<QString>("encodedPath");
        QTest::newRow("plain") << "rr_img"
                               << "app/rr/a.png"
                               << "app%2Frr%2Fa.png";
        QTest::newRow("space, ampersand, non-ASCII") << "rr img"
                                                     << "app/封面 1&2.png"
                                                     << "app%2F%E5%B0%81%E9%9D%A2%201%262.png";
    }

    void uploadAddressIsSigned()
    {
        QFETCH(QString, logoType);
        QFETCH(QString, filePath);
        QFETCH(QString, encodedPath);
        RGlobalConfig::getInstance()->setConfig(
            QStringLiteral("ResURLServer"), QStringLiteral("http://127.0.0.1:9/old/path"));
        const QUrl url = RLiveMgr::resourceUploadUrl(QStringLiteral("10001"), logoType, filePath, kToken);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ResURLServer"), m_server.server()->httpUrl());
        QCOMPARE(url.path(), QStringLiteral("/resource/upload"));
        QCOMPARE(url.query(QUrl::FullyEncoded),
            QStringLiteral("userId=10001&logoType=%1&filePath=%2&sign=%3")
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(logoType)), encodedPath, md5Upper(filePath + kToken)));
    }

    void coverChain_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("reviewState");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        QTest::newRow("accepted") << QByteArray("0") << 1 << true << QString() << QString();
        QTest::newRow("in review") << QByteArray("0") << 4034 << true << QString()
                                   << QStringLiteral("图片审核中，请稍后，审核并不影响您的开播，请继续\n");
        QTest::newRow("cover in review") << QByteArray("0") << 4042 << true << QString()
                                         << QStringLiteral("封面审核中，审核过程不影响开播");
        QTest::newRow("review refused") << QByteArray("0") << 5 << false << QStringLiteral("封面违规") << QString();
        QTest::newRow("breaks the rules")
            << QByteArray("7") << 1 << false << QStringLiteral("图片涉及违规") << QString();
        QTest::newRow("other answer") << QByteArray("3") << 1 << false << QStringLiteral("上传封面数据失败:3")
                                      << QString();
        QTest::newRow("no number is no acceptance")
            << QByteArray("<html>") << 1 << false << QStringLiteral("上传封面数据失败:<html>") << QString();
    }

    void coverChain()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, reviewState);
        QFETCH(bool, resolved);
        QFETCH(QString, text);
        QFETCH(QString, box);
        m_server.server()->http().on(QStringLiteral("POST"), QStringLiteral("/resource/upload"),
            [answer](const RLocalHttpRequest&) { return RLocalHttpResponse::json(answer); });
        m_server.onReply(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"),
            LocalServerFixture::reply(reviewState,
                LocalServerFixture::message(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl")),
                QStringLiteral("封面违规")));
        m_live->m_bCoverChanged = true;
        const auto outcome = settle(m_live->createLogoUploadInfo(
            8, QStringLiteral("LP10001"), QStringLiteral("LP10001"), QByteArrayLiteral("PNGDATA")));
        QVERIFY(outcome.settled());
        QCOMPARE(outcome.fulfilled, resolved);
        QCOMPARE(m_live->m_bCoverChanged, !resolved);
        if (resolved) {
            QVERIFY(outcome.value);
            const RLocalRequest report = m_server.lastRequest(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"));
            QString newUrl;
            report.message->getString(QStringLiteral("newUrl"), newUrl);
            QCOMPARE(newUrl, m_live->m_coverFilePath);
            QVERIFY(newUrl.startsWith(QLatin1String("app/rr/roomLogo/LP10001/")));
        } else {
            QCOMPARE(outcome.error.getText(), text);
        }
        QCOMPARE(visibleBoxTexts().value(0), box);
        // The upload carried the cover's bytes into the granted slot.
        QCOMPARE(m_http.size(), 1);
        QCOMPARE(m_http.first().body, QByteArrayLiteral("PNGDATA"));
        QCOMPARE(m_http.first().query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded),
            m_live->m_coverFilePath);
        m_live->m_bCoverChanged = false;
    }

    void coverSlotRefusedOrEmpty()
    {
        m_server.onReply(QStringLiteral("ResourceCmd.createLogoUploadInfo"),
            LocalServerFixture::reply(1031, {}, QStringLiteral("上传过于频繁")));
        const auto refused
            = settle(m_live->createLogoUploadInfo(8, QStringLiteral("LP1"), QString(), QByteArrayLiteral("x")));
        QVERIFY(refused.settled());
        QCOMPARE(refused.error.getCode(), 1031);

        m_server.onReply(QStringLiteral("ResourceCmd.createLogoUploadInfo"), LocalServerFixture::reply(1));
        const auto noMessage
            = settle(m_live->createLogoUploadInfo(8, QStringLiteral("LP1"), QString(), QByteArrayLiteral("x")));
        QVERIFY(noMessage.settled());
        QCOMPARE(noMessage.error.getText(), QStringLiteral("上传封面数据空1"));
        QCOMPARE(noMessage.error.getCode(), 0);

        m_server.server()->clearRequests();
        const auto empty = settle(m_live->createLogoUploadInfo(8, QStringLiteral("LP1"), QString(), QByteArray()));
        QVERIFY(empty.fulfilled);
        QVERIFY(!empty.value);
        m_live->m_bCoverChanged = false;
        const auto unchanged = settle(m_live->uploadCover(QStringLiteral("LP1"), QStringLiteral("missing.png")));
        QVERIFY(unchanged.fulfilled);
        QVERIFY(!unchanged.value);
        QVERIFY(m_server.requests(QStringLiteral("ResourceCmd.createLogoUploadInfo")).isEmpty());
    }

    void coverUploadTimeOutSettles()
    {
        QTcpServer silent; // accepts and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        RGlobalConfig::getInstance()->setConfig(
            QStringLiteral("ResURLServer"), QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
        const int saved = RLiveMgr::s_coverUploadTimeoutMs;
        RLiveMgr::s_coverUploadTimeoutMs = 200;
        const auto restore = qScopeGuard([this, saved] {
            RLiveMgr::s_coverUploadTimeoutMs = saved;
            RGlobalConfig::getInstance()->setConfig(QStringLiteral("ResURLServer"), m_server.server()->httpUrl());
        });
        const auto outcome
            = settle(m_live->createLogoUploadInfo(8, QStringLiteral("LP1"), QString(), QByteArrayLiteral("x")));
        QVERIFY(outcome.settled());
        QVERIFY(!outcome.fulfilled);
        QVERIFY2(outcome.error.getText().startsWith(QStringLiteral("上传封面数据失败:")),
            qPrintable(outcome.error.getText()));
    }

    void reportSlotsAndScreenshots()
    {
        bool done = false;
        m_live->createUploadChannel(4, { QStringLiteral("a"), QStringLiteral("b") }).then([&] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(m_live->m_uploadChannelInfos.size(), 2);

        // Two images, one slot: only the first is uploaded.
        const auto second = m_live->m_uploadChannelInfos.at(1);
        m_live->m_uploadChannelInfos.removeLast();
        QString joined;
        m_live->uploadFile({ QByteArrayLiteral("img1"), QByteArrayLiteral("img2") }).then([&](const QString& text) {
            joined = text;
        });
        QTRY_COMPARE(joined, QStringLiteral("0-"));
        QCOMPARE(m_http.size(), 1);
        QCOMPARE(m_http.first().body, QByteArrayLiteral("img1"));

        // Both slots, both images.
        m_live->m_uploadChannelInfos.append(second);
        m_http.clear();
        joined.clear();
        m_live->uploadFile({ QByteArrayLiteral("img1"), QByteArrayLiteral("img2") }).then([&](const QString& text) {
            joined = text;
        });
        QTRY_COMPARE(joined, QStringLiteral("0-0-"));
        QCOMPARE(m_http.size(), 2);

        // A new report starts from its own slots only.
        done = false;
        m_live->createUploadChannel(4, { QStringLiteral("c") }).then([&] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(m_live->m_uploadChannelInfos.size(), 1);
        QVERIFY(m_live->m_uploadChannelInfos.first() != second);
    }

    // A slot reply that cannot be read or is refused rejects the report's
    // upload, each failure logged once under the tag of its kind.
    void uploadChannelFailures_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("code");
        QTest::newRow("no message") << 1 << "打通资源上传通道失败:  ProtoMessage is null, state = 1" << 0;
        QTest::newRow("refused") << 3100 << "createUploadChannel fail 没有空位 3100" << 3100;
    }

    void uploadChannelFailures()
    {
        QFETCH(int, state);
        QFETCH(QString, line);
        QFETCH(int, code);
        m_server.onReply(QStringLiteral("ResourceCmd.createUploadChannel"),
            LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("没有空位")));
        int rejected = -1;
        m_live->createUploadChannel(4, { QStringLiteral("a") })
            .then([&] { rejected = -2; })
            .fail([&](const RRPromiseError& error) { rejected = error.getCode(); });
        QTRY_VERIFY(rejected != -1);
        QCOMPARE(rejected, code);
        QCOMPARE(m_log.lines().filter(line).size(), 1);
        QVERIFY(m_live->m_uploadChannelInfos.isEmpty());
    }

    void imageDataReturnsRawAnswers()
    {
        m_server.server()->http().on(QStringLiteral("POST"), QStringLiteral("/resource/upload"),
            [](const RLocalHttpRequest& request) { return RLocalHttpResponse::json("ok:" + request.body); });
        QVector<QByteArray> answers;
        bool done = false;
        RLiveMgr::uploadImageData({ { QStringLiteral("rr_img"), QStringLiteral("a.png") },
                                      { QStringLiteral("rr_img"), QStringLiteral("b.png") } },
            { QByteArrayLiteral("1"), QByteArrayLiteral("2"), QByteArrayLiteral("3") })
            .then([&](const QVector<QByteArray>& values) {
                answers = values;
                done = true;
            });
        QTRY_VERIFY(done);
        QCOMPARE(answers, (QVector<QByteArray> { "ok:1", "ok:2" }));
    }

    void failedPostRejectsTheJoinedUpload()
    {
        m_server.server()->http().on(QStringLiteral("POST"), QStringLiteral("/resource/upload"),
            [](const RLocalHttpRequest&) { return RLocalHttpResponse::error(500, "down"); });
        m_live->m_uploadChannelInfos = { { QStringLiteral("rr_img"), QStringLiteral("a.png") } };
        bool rejected = false;
        m_live->uploadFile({ QByteArrayLiteral("x") }).fail([&](const RRPromiseError&) { rejected = true; });
        QTRY_VERIFY(rejected);
    }

    void logUploads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pack");
        QTest::addColumn<QString>("remotePath"); // empty: nothing is sent
        QTest::addColumn<QString>("logLine");
        QTest::newRow("IM log") << "log/im.log" << 2 << false << "app/rr/logPC/10001/IM/im.log"
                                << "请求上传日志";
        QTest::newRow("custom, packed") << "log/im.log" << 3 << true << "app/rr/logPC/10001/Custom/im.log.zip"
                                        << "请求上传日志";
        QTest::newRow("file list") << "log/im.log" << 5 << false << "app/rr/logPC/10001/im.log"
                                   << "请求上传日志";
        QTest::newRow("unknown kind") << "log/im.log" << 4 << false << QString() << "上传类型不存在";
        QTest::newRow("empty name") << "" << 2 << false << QString() << "上传日志名为空";
        QTest::newRow("outside the log folder")
            << "Config/GlobalConfig.json" << 3 << false << QString() << "上传日志不在日志目录";
        QTest::newRow("climbing out") << "log/../Config/GlobalConfig.json" << 3 << false << QString()
                                      << "上传日志不在日志目录";
        QTest::newRow("absolute path") << "/etc/hostname" << 3 << true << QString() << "上传日志不在日志目录";
    }

    void logUploads()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(bool, pack);
        QFETCH(QString, remotePath);
        QFETCH(QString, logLine);
        QDir().mkpath(QStringLiteral("log"));
        QFile file(QStringLiteral("log/im.log"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(25000, 'l')); // more than two read blocks
        file.close();
        QFile::remove(QStringLiteral("log/im.log.zip"));

        m_live->uploadLogs(path, kind, pack);
        QVERIFY2(!m_log.lines().filter(logLine).isEmpty(), qPrintable(m_log.lines().join('\n')));
        // A barrier upload that always goes out: anything sent before it has arrived too.
        m_live->uploadLogs(QStringLiteral("log/im.log"), 5, false);
        const auto sentPath = [](const RLocalHttpRequest& request) {
            return request.query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded);
        };
        const QString barrier = QStringLiteral("app/rr/logPC/10001/im.log");
        QTRY_VERIFY(std::any_of(m_http.cbegin(), m_http.cend(), [&](const auto& r) { return sentPath(r) == barrier; }));
        QTRY_COMPARE(m_http.size(), remotePath.isEmpty() ? 1 : 2);
        if (remotePath.isEmpty()) {
            return;
        }
        const auto found
            = std::find_if(m_http.cbegin(), m_http.cend(), [&](const auto& r) { return sentPath(r) == remotePath; });
        QVERIFY(found != m_http.cend());
        const RLocalHttpRequest sent = *found;
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("logoType")), QStringLiteral("rr_img"));
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded), remotePath);
        if (pack) {
            QCOMPARE(sent.body, peltra::test::readFile(QStringLiteral("log/im.log.zip")));
            QVERIFY(sent.body.startsWith("PK"));
        } else {
            QCOMPARE(sent.body, QByteArray(25000, 'l'));
        }
    }

    // The server's log-upload broadcast: the RTC audio dump switch and the
    // list of a folder's files, uploaded as a log of its own.
    void uploadLogBroadcast_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<int>("pcmDump"); // -1: unchanged
        QTest::addColumn<QByteArray>("listing"); // empty: none uploaded
        QTest::addColumn<QString>("logLine");
        QTest::newRow("audio dump on") << 1 << QStringList { "1" } << 1 << QByteArray() << "上传日志类型";
        QTest::newRow("audio dump off") << 1 << QStringList { "0" } << 0 << QByteArray() << "上传日志类型";
        QTest::newRow("audio dump, no params") << 1 << QStringList() << -1 << QByteArray() << "声网控制参数为空";
        QTest::newRow("file list") << 5 << QStringList { "log/listed" } << -1
                                   << QByteArray("log/listed/a.txt\t3\nlog/listed/b.dat\t5\n") << "上传日志类型";
        QTest::newRow("file list, no params") << 5 << QStringList() << -1 << QByteArray() << "上传日志参数为空";
        QTest::newRow("file list of a folder elsewhere")
            << 5 << QStringList { "/etc" } << -1 << QByteArray() << "上传日志目录不在程序目录";
        QTest::newRow("other type") << 7 << QStringList { "1" } << -1 << QByteArray() << "上传日志类型";
    }

    void uploadLogBroadcast()
    {
        QFETCH(int, type);
        QFETCH(QStringList, params);
        QFETCH(int, pcmDump);
        QFETCH(QByteArray, listing);
        QFETCH(QString, logLine);
        QDir().mkpath(QStringLiteral("log/listed"));
        for (const auto& [name, size] : { std::pair { "a.txt", 3 }, std::pair { "b.dat", 5 } }) {
            QFile file(QStringLiteral("log/listed/") + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(size, 'x'));
        }
        QFile::remove(QStringLiteral("log/filename.txt"));
        rrARTCController::getInstance()->enablePcmDump(pcmDump == 1 ? false : true);
        const bool dumpBefore = rrARTCController::getInstance()->isPcmDump();

        const QString name = QStringLiteral("CommonResult.UploadLogBroadcast");
        m_server.broadcast(name,
            *LocalServerFixture::message(name, { { "type", type }, { "params", QJsonArray::fromStringList(params) } }));
        QTRY_VERIFY2(!m_log.lines().filter(logLine).isEmpty(), qPrintable(m_log.lines().join('\n')));
        QVERIFY(!m_log.lines().filter(QStringLiteral("上传日志类型")).isEmpty());
        QCOMPARE(rrARTCController::getInstance()->isPcmDump(), pcmDump == -1 ? dumpBefore : pcmDump == 1);

        // A barrier upload that always goes out: anything sent before it has arrived too.
        m_live->uploadLogs(QStringLiteral("log/listed/a.txt"), 5, false);
        const auto sentPath = [](const RLocalHttpRequest& request) {
            return request.query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded);
        };
        QTRY_VERIFY(std::any_of(m_http.cbegin(), m_http.cend(),
            [&](const auto& r) { return sentPath(r) == QStringLiteral("app/rr/logPC/10001/a.txt"); }));
        const auto found = std::find_if(m_http.cbegin(), m_http.cend(),
            [&](const auto& r) { return sentPath(r) == QStringLiteral("app/rr/logPC/10001/filename.txt"); });
        if (listing.isEmpty()) {
            QVERIFY(found == m_http.cend());
            return;
        }
        QVERIFY(found != m_http.cend());
        QCOMPARE(found->body, listing);
        QCOMPARE(peltra::test::readFile(QStringLiteral("log/filename.txt")), listing);
    }

    void chatRecordForm_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("fake");
        QTest::addColumn<QString>("typeName");
        QTest::newRow("room chat") << 2 << false << 0 << QStringLiteral("PC主播端视频房公聊");
        QTest::newRow("private, locked room") << 3 << true << 0 << QStringLiteral("PC主播端视频房私聊");
        QTest::newRow("friend, fake") << 5 << false << 1 << QStringLiteral("PC主播端好友");
        QTest::newRow("other kind") << 7 << false << 0 << QString();
    }

    void chatRecordForm()
    {
        QFETCH(int, kind);
        QFETCH(bool, locked);
        QFETCH(int, fake);
        QFETCH(QString, typeName);
        const QString text = QStringLiteral("a&b=c 你好+1");
        m_live->uploadChatRecord(text, kind, QStringLiteral("LP10001"), locked, QStringLiteral("10102"), true, fake);
        QTRY_COMPARE(m_http.size(), 1);
        const RLocalHttpRequest sent = m_http.first();
        QCOMPARE(sent.path, QStringLiteral("/burySite/rrMessageRecord"));
        const QUrlQuery form(QString::fromUtf8(sent.body));
        const auto value
            = [&form](const char* key) { return form.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
        QStringList keys;
        for (const auto& item : form.queryItems()) {
            keys << item.first;
        }
        QStringList expectedKeys { "chatTime", "rrId", "nickName", "chatInfo", "roomId", "chatType", "chatTypeName",
            "richLevel", "anchorLevel", "roomStatus", "roomStatusStr", "sign", "receiverId", "filterStatus",
            "anchorId" };
        if (fake) {
            expectedKeys << "fakeSuccessful";
        }
        QCOMPARE(keys, expectedKeys);
        QCOMPARE(value("chatInfo"), text);
        QCOMPARE(value("chatType"), QString::number(kind));
        QCOMPARE(value("chatTypeName"), typeName);
        QCOMPARE(value("roomStatus"), locked ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(value("roomStatusStr"), locked ? QStringLiteral("上锁") : QStringLiteral("正常"));
        QCOMPARE(value("filterStatus"), QStringLiteral("1"));
        QCOMPARE(value("receiverId"), QStringLiteral("10102"));
        const QString salt = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ChatLogSignSalt"));
        QCOMPARE(salt.size(), 16);
        QCOMPARE(value("sign"), md5Upper(QStringLiteral("10001") + text + value("chatTime") + salt));
    }

    void chatRecordSkipsEmptyTextAndMissingServer()
    {
        m_live->uploadChatRecord(QString(), 2, QString(), false, QString(), false, 0);
        RGlobalConfig* config = RGlobalConfig::getInstance();
        const QString server = config->getConfig(QStringLiteral("ChatLogServer"));
        config->setConfig(QStringLiteral("ChatLogServer"), QString());
        m_live->uploadChatRecord(QStringLiteral("x"), 2, QString(), false, QString(), false, 0);
        QVERIFY(m_log.lines().contains(QStringLiteral("CHAT_LOG_SERVER为空")));
        config->setConfig(QStringLiteral("ChatLogServer"), server);
        m_live->uploadChatRecord(QStringLiteral("barrier"), 2, QString(), false, QString(), false, 0);
        QTRY_COMPARE(m_http.size(), 1);
        QVERIFY(m_http.first().body.contains("barrier"));
    }

    void movieDownloadReachesEveryWaiter()
    {
        const QByteArray movie = webpBytes();
        QVERIFY(!movie.isEmpty());
        TinyHttpServer files;
        files.route(QStringLiteral("/gift/rose.WEBP"), 200, movie);
        const QString url = files.url(QStringLiteral("/gift/rose.WEBP")).toString();
        const QString folder = QStringLiteral("res/webp");
        std::vector<std::unique_ptr<SpriteSheetVo>> sheets;
        int calls = 0;
        const auto receive = [&](SpriteSheetVo* sheet) {
            ++calls;
            sheets.emplace_back(sheet);
        };
        m_live->downloadMovieGift(url, folder, false, receive);
        m_live->downloadMovieGift(url, folder, false, receive);
        QTRY_COMPARE(calls, 2);
        QVERIFY(sheets.at(0) && sheets.at(1));
        QVERIFY(sheets.at(0).get() != sheets.at(1).get());
        QCOMPARE(sheets.at(1)->frames.size(), sheets.at(0)->frames.size());
        const QString file = QDir(folder).absoluteFilePath(md5Upper(url) + QStringLiteral(".webp"));
        QCOMPARE(peltra::test::readFile(file), movie);

        // Once the sheet is on disk it is handed over at once, without a download.
        const int requests = files.requests().size();
        m_live->downloadMovieGift(url, folder, false, receive);
        QCOMPARE(calls, 3);
        QVERIFY(sheets.back());
        QCOMPARE(files.requests().size(), requests);
    }

    void movieDownloadErrorWritesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found page") << 404 << QByteArray("<html>not found</html>");
        QTest::newRow("empty answer") << 200 << QByteArray();
    }

    void movieDownloadErrorWritesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TinyHttpServer files;
        const QString path = QStringLiteral("/gift/broken%1.mp4").arg(status);
        files.route(path, status, body);
        const QString url = files.url(path).toString();
        int calls = 0;
        bool gotSheet = true;
        m_live->downloadMovieGift(url, QStringLiteral("res/mp4"), true, [&](SpriteSheetVo* sheet) {
            ++calls;
            gotSheet = sheet != nullptr;
            delete sheet;
        });
        QTRY_COMPARE(calls, 1);
        QVERIFY(!gotSheet);
        QVERIFY(
            !QFile::exists(QDir(QStringLiteral("res/mp4")).absoluteFilePath(md5Upper(url) + QStringLiteral(".mp4"))));
    }

private:
    peltra::test::LogCapture m_log;
    LocalServerFixture m_server;
    RLiveMgr* m_live = nullptr;
    QVector<RLocalHttpRequest> m_http;
};

PELTRA_TEST_MAIN(TestLiveUpload)
#include "tst_liveupload.moc"
