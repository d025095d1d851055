#include "rnetwork/RLocalClientInterceptor.h"
#include "rnetwork/RLocalClientToken.h"
#include "support/RawHttpServer.h"
#include "support/TestMain.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

#include <algorithm>

using namespace peltra::test;

namespace {

// Origins the table registers as the process's own servers.
const QString kOwn = QStringLiteral("http://127.0.0.1:43101");
const QString kOwnOther = QStringLiteral("http://127.0.0.1:43102");

// Token header of the requests that reached a server, by path ("" when absent).
QMap<QString, QByteArray> tokensByPath(const RawHttpServer& server)
{
    QMap<QString, QByteArray> tokens;
    for (const RawHttpServer::Request& request : server.requests()) {
        tokens.insert(QString::fromLatin1(request.path), request.headers.value(rlocalclient::headerName().toLower()));
    }
    return tokens;
}

} // namespace

class TestRLocalClientToken : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pageRequests_data();
    void pageRequests();
    void handoverLine_data();
    void handoverLine();
    void webPagesOfOtherOriginsLoadWithoutTheToken();
};

void TestRLocalClientToken::initTestCase()
{
    rlocalclient::addOwnOrigin(QUrl(kOwn));
    rlocalclient::addOwnOrigin(QUrl(kOwnOther));
}

void TestRLocalClientToken::cleanupTestCase()
{
    rlocalclient::removeOwnOrigin(QUrl(kOwn));
    rlocalclient::removeOwnOrigin(QUrl(kOwnOther));
}

void TestRLocalClientToken::pageRequests_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("firstParty");
    QTest::addColumn<QString>("initiator");
    QTest::addColumn<bool>("topDocument");
    QTest::addColumn<bool>("carries");

    const QString own = kOwn + QStringLiteral("/page/index.html");
    const QString foreign = QStringLiteral("https://pages.example/index.html");
    const QString foreignOrigin = QStringLiteral("https://pages.example");
    const QString asset = kOwn + QStringLiteral("/res/a.png");

    QTest::newRow("own page, its picture") << asset << own << kOwn << false << true;
    QTest::newRow("own page, loaded by the program") << own << own << QString() << true << true;
    QTest::newRow("own page, link to its own next page") << own << own << kOwn << true << true;
    QTest::newRow("own page, another own server") << kOwnOther + QStringLiteral("/x") << own << kOwn << false << true;
    QTest::newRow("foreign page, picture of the own server") << asset << foreign << foreignOrigin << false << false;
    QTest::newRow("foreign page, navigates to an own page") << own << foreign << foreignOrigin << true << false;
    QTest::newRow("foreign frame in an own page") << asset << own << foreignOrigin << false << false;
    QTest::newRow("own frame in a foreign page") << asset << foreign << kOwn << false << false;
    QTest::newRow("foreign initiator claims an own top load") << own << own << foreignOrigin << true << false;
    QTest::newRow("no first party") << asset << QString() << kOwn << false << false;
    QTest::newRow("no first party, top load") << own << QString() << QString() << true << false;
    QTest::newRow("opaque document in an own page") << asset << own << QString() << false << false;
    QTest::newRow("own page, request elsewhere") << foreign << own << kOwn << false << false;
    QTest::newRow("own page, loopback port of no own server")
        << QStringLiteral("http://127.0.0.1:43199/x") << own << kOwn << false << false;
    QTest::newRow("first party on the own host, other port")
        << asset << QStringLiteral("http://127.0.0.1:43199/index.html") << kOwn << false << false;
    QTest::newRow("first party by another scheme")
        << asset << QStringLiteral("https://127.0.0.1:43101/index.html") << kOwn << false << false;
    QTest::newRow("first party a data page")
        << asset << QStringLiteral("data:text/html,hi") << QString() << false << false;
}

void TestRLocalClientToken::pageRequests()
{
    QFETCH(QString, request);
    QFETCH(QString, firstParty);
    QFETCH(QString, initiator);
    QFETCH(bool, topDocument);
    QFETCH(bool, carries);
    QCOMPARE(rlocalclient::isOwnPageRequest(QUrl(request), QUrl(firstParty), QUrl(initiator), topDocument), carries);
}

void TestRLocalClientToken::handoverLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QString>("origin");

    QTest::newRow("token and an origin") << QByteArray("tok http://127.0.0.1:43177") << QByteArray("tok")
                                         << QStringLiteral("http://127.0.0.1:43177");
    QTest::newRow("with its line end") << QByteArray("tok http://127.0.0.1:43178\n") << QByteArray("tok")
                                       << QStringLiteral("http://127.0.0.1:43178");
    QTest::newRow("token alone") << QByteArray("tok") << QByteArray() << QString();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QString();
    QTest::newRow("no token") << QByteArray(" http://127.0.0.1:43179") << QByteArray() << QString();
    QTest::newRow("origin of another host")
        << QByteArray("tok https://pages.example:443") << QByteArray("tok") << QString();
    // What the client hands over is taken back whole by the other side.
    QTest::newRow("the client's own line") << rlocalclient::handoverLine() << rlocalclient::token() << kOwnOther;
}

void TestRLocalClientToken::handoverLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, token);
    QFETCH(QString, origin);
    const bool wasOwn = !origin.isEmpty() && rlocalclient::isOwnOrigin(QUrl(origin + QStringLiteral("/x")));
    QCOMPARE(rlocalclient::takeHandoverLine(line), token);
    if (!origin.isEmpty()) {
        QVERIFY(rlocalclient::isOwnOrigin(QUrl(origin + QStringLiteral("/x"))));
        if (!wasOwn) {
            rlocalclient::removeOwnOrigin(QUrl(origin));
        }
    }
    QVERIFY(!rlocalclient::isOwnOrigin(QUrl(QStringLiteral("https://pages.example:443/x"))));
}

// A page of the own server and a page of another origin, in one web-engine
// profile with the interceptor, both load from the own server: only the own
// page's loads carry the token, not the other origin's page, nor its frame
// inside the own page.
void TestRLocalClientToken::webPagesOfOtherOriginsLoadWithoutTheToken()
{
    RawHttpServer own;
    RawHttpServer foreign; // another program's server on this machine
    rlocalclient::addOwnOrigin(own.url(QString()));
    QVERIFY(!rlocalclient::isOwnOrigin(foreign.url(QStringLiteral("/x"))));

    auto loads = [&own](const QString& tag) {
        return QStringLiteral("<img src=\"%1\"><script>fetch(\"%2\");</script>")
            .arg(own.url(QStringLiteral("/%1-img.png").arg(tag)).toString(),
                own.url(QStringLiteral("/%1-fetch").arg(tag)).toString());
    };
    const QByteArray html("text/html; charset=utf-8");
    foreign.route("/foreign.html",
        QStringLiteral("<!DOCTYPE html><html><body>%1</body></html>").arg(loads(QStringLiteral("f"))).toUtf8(), html);
    foreign.route("/framed.html",
        QStringLiteral("<!DOCTYPE html><html><body>%1</body></html>").arg(loads(QStringLiteral("x"))).toUtf8(), html);
    own.route("/own.html",
        QStringLiteral("<!DOCTYPE html><html><body>%1<iframe src=\"%2\"></iframe></body></html>")
            .arg(loads(QStringLiteral("o")), foreign.url(QStringLiteral("/framed.html")).toString())
            .toUtf8(),
        html);
    for (const char* path : { "/f-img.png", "/f-fetch", "/o-img.png", "/o-fetch", "/x-img.png", "/x-fetch" }) {
        own.route(path, "x", "text/plain");
    }

    QWebEngineProfile profile;
    RLocalClientInterceptor::installOn(&profile);
    {
        QWebEnginePage page(&profile);
        page.load(foreign.url(QStringLiteral("/foreign.html")));
        QTRY_VERIFY_WITH_TIMEOUT(tokensByPath(own).contains(QStringLiteral("/f-img.png"))
                && tokensByPath(own).contains(QStringLiteral("/f-fetch")),
            30000);
        page.load(own.url(QStringLiteral("/own.html")));
        const QStringList ownPaths { QStringLiteral("/own.html"), QStringLiteral("/o-img.png"),
            QStringLiteral("/o-fetch"), QStringLiteral("/x-img.png"), QStringLiteral("/x-fetch") };
        const auto allArrived = [&] {
            const QMap<QString, QByteArray> tokens = tokensByPath(own);
            return std::all_of(
                ownPaths.begin(), ownPaths.end(), [&tokens](const QString& path) { return tokens.contains(path); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(allArrived(), 30000);
    }
    const QMap<QString, QByteArray> tokens = tokensByPath(own);
    const QByteArray token = rlocalclient::token();
    QCOMPARE(tokens.value(QStringLiteral("/o-img.png")), token);
    QCOMPARE(tokens.value(QStringLiteral("/o-fetch")), token);
    for (const QString& path : { QStringLiteral("/f-img.png"), QStringLiteral("/f-fetch"), QStringLiteral("/x-img.png"),
             QStringLiteral("/x-fetch") }) {
        QVERIFY2(tokens.value(path).isEmpty(), qPrintable(path));
    }
    // Nothing the own server's pages load goes with the token to the other origin.
    for (const RawHttpServer::Request& request : foreign.requests()) {
        QVERIFY2(!request.headers.contains(rlocalclient::headerName().toLower()), request.path.constData());
    }
    rlocalclient::removeOwnOrigin(own.url(QString()));
}

PELTRA_TEST_MAIN(TestRLocalClientToken)
#include "tst_rlocalclienttoken.moc"
