// Recharge orders: the signed order form, reply reading, the order state
// machine of the recharge centre against the local payment server (pending,
// time-out, QR code, polling, paid), refused replies, the shop link, the
// exchange of 琥晶 into diamonds and the agreement dialog.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalWallets.h"
#include "membership/RPayOrder.h"
#include "membership/rPayMentMgr.h"
#include "membership/rPayment.h"
#include "membership/rPaymentProtocol.h"
#include "membership/rPaymentSuccess.h"
#include "membership/rQRCode.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebEngineView>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::visibleBoxWith;

namespace {

const QString kTestKey = QStringLiteral("order-test-key");

class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

template <typename T> T* child(const char* name)
{
    QWidget* frame = rPayment::getInstance().findChild<QWidget*>(QStringLiteral("frame"), Qt::FindDirectChildrenOnly);
    return frame ? frame->findChild<T*>(QLatin1String(name)) : nullptr;
}

QList<QRadioButton*> packageButtons()
{
    QList<QRadioButton*> buttons;
    QGridLayout* grid = child<QGridLayout>("gridLayout");
    for (int i = 0; grid && i < grid->count(); ++i) {
        if (auto* button = qobject_cast<QRadioButton*>(grid->itemAt(i)->widget())) {
            buttons << button;
        }
    }
    return buttons;
}

QPushButton* confirmButton()
{
    return child<QPushButton>("pushButtonConfirm");
}

rQRCode* qrPopup()
{
    return rPayment::getInstance().findChild<rQRCode*>();
}

rPaymentSuccess* successPopup()
{
    return rPayment::getInstance().findChild<rPaymentSuccess*>();
}

void closeMessageBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("MyMessageBox")) {
            widget->close();
        }
    }
}

QMap<QString, QString> formOf(const QString& text)
{
    QMap<QString, QString> fields;
    const QUrlQuery query(text);
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        fields.insert(item.first, item.second);
    }
    return fields;
}

QByteArray postForm(const QString& path, const QByteArray& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(RGlobalConfig::getInstance()->getConfig(QStringLiteral("QRCodeServer")) + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = manager.post(request, body);
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(5000);
    const QByteArray answer = reply->readAll();
    delete reply;
    return answer;
}

} // namespace

class TestPayOrders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        restartServer();
        QVERIFY(peltra::test::settle(rPayMentMgr::getInstance()->requestPaymentData()).fulfilled);
        RLiveMgr::getInstance(); // takes the balance pushes
        for (const char* scheme : { "http", "https", "file", "weixin" }) {
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
        }
        rPayment::getInstance().setOrderTimings(5000, 50);
    }

    void cleanupTestCase()
    {
        for (const char* scheme : { "http", "https", "file", "weixin" }) {
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        }
        rPayment::getInstance().close();
        m_server.stop();
        m_log.stop();
    }

    void init()
    {
        m_log.clear();
        m_urls.opened.clear();
        closeMessageBoxes();
        rPayment::getInstance().setOrderTimings(5000, 50);
        // Each test's confirm is a new one, however soon after the last test's.
        confirmButton()->setProperty("tick", QVariant());
    }

    void cleanup()
    {
        rPayment::getInstance().close();
        closeMessageBoxes();
        // Nothing the recharge centre logged may hold the key.
        for (const QString& line : m_log.lines()) {
            QVERIFY2(!line.contains(kTestKey), qPrintable(line));
        }
    }

    // ---- the form ----

    void orderForm_data()
    {
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("showTips");
        QTest::addColumn<int>("rechargeType");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("extension");

        QTest::newRow("diamonds on WeChat") << 6 << "diamond-6"
                                            << "600" << 2 << "8"
                                            << "600"
                                            << "2_600";
        QTest::newRow("琥晶 on Alipay") << 6 << "bean-6"
                                        << "600" << 1 << "9"
                                        << "600"
                                        << "1_6";
        QTest::newRow("custom amount") << 88 << "0"
                                       << "自定义" << 2 << "8"
                                       << "8800"
                                       << "2_8800";
        QTest::newRow("custom 琥晶 amount") << 50000 << "0"
                                            << "自定义" << 1 << "9"
                                            << "5000000"
                                            << "1_50000";
    }

    void orderForm()
    {
        QFETCH(int, price);
        QFETCH(QString, productId);
        QFETCH(QString, showTips);
        QFETCH(int, rechargeType);
        QFETCH(QString, channel);
        QFETCH(QString, money);
        QFETCH(QString, extension);
        RechargeItemInfo payment;
        payment.price = price;
        payment.productId = productId;
        payment.showTips = showTips;
        const QMap<QString, QString> fields = payorder::orderFields(payment, rechargeType, channel);
        const QString form = payorder::signedForm(fields, kTestKey);

        QStringList names;
        for (const QString& pair : form.split(QLatin1Char('&'))) {
            names << pair.section(QLatin1Char('='), 0, 0);
        }
        QCOMPARE(names,
            QStringList({ "appId", "appName", "appPackage", "appVersion", "deviceId", "deviceType", "extension",
                "money", "payChannel", "product", "productId", "productName", "userId", "sign" }));
        const QMap<QString, QString> sent = formOf(form);
        QCOMPARE(sent.value("money"), money);
        QCOMPARE(sent.value("extension"), extension);
        QCOMPARE(sent.value("payChannel"), channel);
        QCOMPARE(sent.value("productId"), productId);
        QCOMPARE(sent.value("productName"), showTips);
        QCOMPARE(sent.value("deviceType"), QStringLiteral("4"));
        QCOMPARE(sent.value("appName"), QStringLiteral("PC端"));
        QCOMPARE(sent.value("appId"), QStringLiteral("peltra-local"));
        QCOMPARE(sent.value("userId"), LocalServerFixture::kSignedInUser);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(sent.value("sign")).hasMatch());
        QVERIFY(!form.contains(kTestKey));

        // Another key, or another value, gives another signature.
        const QString bare = payorder::formText(fields);
        QVERIFY(payorder::sign(bare, kTestKey) != payorder::sign(bare, kTestKey + QLatin1Char('x')));
        payment.price += 1;
        QVERIFY(payorder::sign(payorder::formText(payorder::orderFields(payment, rechargeType, channel)), kTestKey)
            != sent.value("sign"));
    }

    // The digest of the form text followed by the key, and values holding the
    // form's delimiters kept inside their field.
    void signatureOfAKnownForm()
    {
        const QMap<QString, QString> fields { { "a", "1" }, { "b", "x&y" } };
        QCOMPARE(payorder::formText(fields), QStringLiteral("a=1&b=x%26y"));
        QCOMPARE(payorder::sign(payorder::formText(fields), QStringLiteral("test-key")),
            QStringLiteral("72246b5f7dcd6424301b15fefe0cca79"));
        QCOMPARE(formOf(payorder::formText(fields)).value("b"), QStringLiteral("x&y"));
    }

    void shopLinkQuery()
    {
        QCOMPARE(payorder::thirdLinkQuery(rPayment::E_TaoBao, 2, 30).toString(),
            QStringLiteral("platformId=2&rechargeType=1&rechargeValue=30"));
        QCOMPARE(payorder::thirdLinkQuery(rPayment::E_JingDong, 1, 6).toString(),
            QStringLiteral("platformId=1&rechargeType=2&rechargeValue=6"));
    }

    void replyReading_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isObject");
        QTest::addColumn<bool>("paid");

        QTest::newRow("text around") << QByteArray("callback({\"data\":{\"payState\":true}});") << true << true;
        QTest::newRow("no braces") << QByteArray("payState=true") << false << false;
        QTest::newRow("braces reversed") << QByteArray("} {") << false << false;
        QTest::newRow("not json") << QByteArray("{payState:true}") << false << false;
        QTest::newRow("state as text") << QByteArray("{\"data\":{\"payState\":\"true\"}}") << true << false;
        QTest::newRow("state as number") << QByteArray("{\"data\":{\"payState\":1}}") << true << false;
        QTest::newRow("state false") << QByteArray("{\"code\":200,\"data\":{\"payState\":false}}") << true << false;
        QTest::newRow("data not an object") << QByteArray("{\"data\":[true]}") << true << false;
        QTest::newRow("paid whatever the code")
            << QByteArray("{\"code\":500,\"data\":{\"payState\":true}}") << true << true;
    }

    void replyReading()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, isObject);
        QFETCH(bool, paid);
        QJsonObject reply;
        QCOMPARE(payorder::parseReply(body, &reply), isObject);
        QCOMPARE(isObject && payorder::isPaid(reply), paid);
    }

    void webLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://shop.example/item?id=1" << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/h5/recharge/shop.html" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("no host") << "http://" << false;
    }

    void webLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        QCOMPARE(payorder::isWebLink(link), opened);
    }

    // ---- the local payment server ----

    // A form whose signature does not hold, or whose amount is not the
    // package's, is refused without an order; a sound one gets an order.
    void paymentServerChecksFormAndAmount_data()
    {
        QTest::addColumn<QString>("productId");
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");

        QTest::newRow("sound") << "diamond-6" << 6 << kTestKey << 200;
        QTest::newRow("custom") << "0" << 88 << kTestKey << 200;
        QTest::newRow("wrong key") << "diamond-6" << 6 << QStringLiteral("guess") << 401;
        QTest::newRow("price not the package's") << "diamond-6" << 1 << kTestKey << 400;
        QTest::newRow("unknown package") << "diamond-7" << 7 << kTestKey << 400;
        QTest::newRow("custom above the limit") << "0" << 50001 << kTestKey << 400;
    }

    void paymentServerChecksFormAndAmount()
    {
        QFETCH(QString, productId);
        QFETCH(int, price);
        QFETCH(QString, key);
        QFETCH(int, code);
        RechargeItemInfo payment;
        payment.productId = productId;
        payment.price = price;
        payment.showTips = QStringLiteral("600");
        const QString form = payorder::signedForm(payorder::orderFields(payment, 2, QStringLiteral("8")), key);
        const QJsonObject reply = QJsonDocument::fromJson(postForm("pay/order", form.toUtf8())).object();
        QCOMPARE(reply.value("code").toInt(), code);
        QCOMPARE(reply.value("data").isObject(), code == 200);
        if (code == 200) {
            QVERIFY(!reply.value("data").toObject().value("orderId").toString().isEmpty());
        }
    }

    void paymentServerRefusesBadBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("json") << QByteArray("{\"money\":600}");
        QTest::newRow("sign only") << QByteArray("sign=00");
    }

    void paymentServerRefusesBadBodies()
    {
        QFETCH(QByteArray, body);
        const QJsonObject reply = QJsonDocument::fromJson(postForm("pay/order", body)).object();
        QVERIFY(reply.value("code").toInt() != 200);
        QVERIFY(!reply.contains("data"));
    }

    // ---- the recharge centre ----

    // No answer within the order time-out: the order is aborted and the
    // window is idle again, with no QR code.
    void orderTimesOut()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("QRCodeServer"));
        RGlobalConfig::getInstance()->setConfig(
            QStringLiteral("QRCodeServer"), QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
        rPayment& payment = rPayment::getInstance();
        payment.setOrderTimings(300, 50);
        openOnWeChat(2);
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QVERIFY(payment.isOrderPending());
        QVERIFY(!confirmButton()->isEnabled());
        QTRY_VERIFY(!payment.isOrderPending());
        QTRY_VERIFY(confirmButton()->isEnabled());
        QVERIFY(!qrPopup()->isVisible());
        QVERIFY(!payment.isPolling());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("QRCodeServer"), server);
    }

    // A WeChat order shows the QR code of the pay link, polls the order and,
    // once the server marks it paid, shows the success popup; the server's
    // balance push reaches the client.
    void qrOrderIsPolledUntilPaid()
    {
        rPayment& payment = rPayment::getInstance();
        const qint64 serverBefore = RLocalWallets::of(*m_server.server())->diamonds(LocalServerFixture::kSignedInUser);
        openOnWeChat(2);
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(qrPopup()->isVisible());
        QVERIFY(payment.orderId().startsWith(QLatin1String("PO")));
        QVERIFY(payment.isPolling());
        QVERIFY(confirmButton()->isEnabled());
        QTRY_VERIFY(successPopup()->isVisible());
        QVERIFY(!qrPopup()->isVisible());
        QVERIFY(!payment.isPolling());
        QCOMPARE(
            RLocalWallets::of(*m_server.server())->diamonds(LocalServerFixture::kSignedInUser), serverBefore + 600);
        QTRY_COMPARE(rUserInfoManager::getInstance()->getDiamondCount(), serverBefore + 600);
        QVERIFY(!m_log.lines().filter(QStringLiteral("Payment==>Request QRCode:")).isEmpty());
        QVERIFY(!m_log.lines().filter(QStringLiteral("Payment: order success")).isEmpty());
    }

    // "payState" as text is not paid: the polling goes on.
    void paidStateAsTextKeepsPolling()
    {
        m_server.server()->http().on(
            QStringLiteral("POST"), QStringLiteral("/pay/queryOrder"), [](const RLocalHttpRequest&) {
                return RLocalHttpResponse::json(QByteArrayLiteral("{\"code\":200,\"data\":{\"payState\":\"true\"}}"));
            });
        QSignalSpy queries(&m_server.server()->http(), &RLocalHttpServer::sigRequest);
        openOnWeChat(2);
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(qrPopup()->isVisible());
        QTRY_VERIFY(countPath(queries, "/pay/queryOrder") >= 3);
        QVERIFY(rPayment::getInstance().isPolling());
        QVERIFY(!successPopup()->isVisible());
        rPayment::getInstance().close();
        QVERIFY(!rPayment::getInstance().isPolling());
        restartServer(); // the server's own handlers again
        rPayment::getInstance().setOrderTimings(5000, 50);
    }

    // An order reply without an order id or pay data is a failed order: the
    // message, no QR code, nothing polled. Without "data" the same message.
    void emptyOrderReplyIsAFailure_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty order id") << QByteArray(
            "{\"code\":200,\"msg\":\"ok\",\"data\":{\"orderId\":\"\",\"payData\":\"weixin://x\"}}");
        QTest::newRow("empty pay data") << QByteArray(
            "{\"code\":200,\"msg\":\"ok\",\"data\":{\"orderId\":\"PO1\",\"payData\":\"\"}}");
        QTest::newRow("no data") << QByteArray("{\"code\":200,\"msg\":\"ok\"}");
        QTest::newRow("wrong types") << QByteArray(
            "{\"code\":200,\"msg\":\"ok\",\"data\":{\"orderId\":7,\"payData\":[]}}");
    }

    void emptyOrderReplyIsAFailure()
    {
        QFETCH(QByteArray, reply);
        m_server.server()->http().on(QStringLiteral("POST"), QStringLiteral("/pay/order"),
            [reply](const RLocalHttpRequest&) { return RLocalHttpResponse::json(reply); });
        QSignalSpy requests(&m_server.server()->http(), &RLocalHttpServer::sigRequest);
        openOnWeChat(2);
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(visibleBoxWith(QStringLiteral("支付请求失败:200ok")));
        QVERIFY(!qrPopup()->isVisible());
        QVERIFY(!rPayment::getInstance().isPolling());
        QVERIFY(confirmButton()->isEnabled());
        QVERIFY(peltra::test::runPosted());
        QCOMPARE(countPath(requests, "/pay/queryOrder"), 0);
        restartServer();
    }

    // An Alipay reply whose pay data is a page is written to a private
    // temporary file and opened; nothing is polled.
    void alipayPageOpensAPrivateFile()
    {
        const QByteArray page = "<form action='https://pay.example/'><input name='a'></form>";
        m_server.server()->http().on(
            QStringLiteral("POST"), QStringLiteral("/pay/order"), [page](const RLocalHttpRequest&) {
                return RLocalHttpResponse::json(QJsonDocument(
                    QJsonObject { { "code", 200 },
                        { "data", QJsonObject { { "orderId", "PO9" }, { "payData", QString::fromUtf8(page) } } } })
                                                    .toJson());
            });
        rPayment::getInstance().showPayment(2);
        child<QRadioButton>("radioButtonAliPay")->setChecked(true);
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(m_urls.opened.size(), 1);
        const QUrl opened = m_urls.opened.first();
        QVERIFY(opened.isLocalFile());
        QVERIFY(opened.toLocalFile().endsWith(QLatin1String(".html")));
        QVERIFY(!opened.toLocalFile().startsWith(QDir::currentPath()));
        QFile file(opened.toLocalFile());
        QCOMPARE(
            int(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), page);
        QVERIFY(!rPayment::getInstance().isPolling());
        QVERIFY(!qrPopup()->isVisible());
        QVERIFY(!QFile::exists(QStringLiteral("pay.html")));
        restartServer();
    }

    // The shop link of the checked package opens in the browser; a link that
    // is not a web address is not opened, a refusal shows the server's text.
    void shopLink_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("notice");
        QTest::newRow("local server") << QByteArray() << true << QString();
        QTest::newRow("file link") << QByteArray("{\"code\":1,\"data\":{\"linkInfo\":\"file:///etc/passwd\"}}") << false
                                   << QString();
        QTest::newRow("code 1 without link") << QByteArray("{\"code\":1,\"data\":{}}") << false << QString();
        QTest::newRow("refused") << QByteArray("{\"code\":0,\"msg\":\"暂无链接\"}") << false << "暂无链接";
    }

    void shopLink()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, opened);
        QFETCH(QString, notice);
        if (!reply.isEmpty()) {
            m_server.server()->http().on(QStringLiteral("GET"), QStringLiteral("/rechargeLink/rechargeGear"),
                [reply](const RLocalHttpRequest&) { return RLocalHttpResponse::json(reply); });
        }
        QSignalSpy requests(&m_server.server()->http(), &RLocalHttpServer::sigRequest);
        QSignalSpy notices(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"),
                QJsonArray { QJsonObject { { "configId", "310" }, { "configValue", "1" } } })));
        rPayment::getInstance().showPayment(2);
        child<QRadioButton>("radioButtonTaoBao")->setChecked(true);
        packageButtons().at(1)->click(); // 30 yuan
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(countPath(requests, "/rechargeLink/rechargeGear") == 1);
        QString query;
        for (const QList<QVariant>& arguments : requests) {
            const auto request = arguments.first().value<RLocalHttpRequest>();
            if (request.path == QLatin1String("/rechargeLink/rechargeGear")) {
                query = request.query.toString();
            }
        }
        QCOMPARE(query, QStringLiteral("platformId=2&rechargeType=1&rechargeValue=30"));
        if (opened) {
            QTRY_COMPARE(m_urls.opened.size(), 1);
            QCOMPARE(m_urls.opened.first().scheme(), QStringLiteral("http"));
            QVERIFY(m_urls.opened.first().path().endsWith(QLatin1String("/h5/recharge/shop.html")));
        } else if (!notice.isEmpty()) {
            QTRY_COMPARE(notices.size(), 1);
            QCOMPARE(notices.first().first().toString(), notice);
        } else {
            QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("Payment==>Response third:")).isEmpty());
            QCOMPARE(m_urls.opened.size(), 0);
        }
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(peltra::test::writeTable(
            QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"), QJsonArray())));
        restartServer();
    }

    // Two clicks within a second are one confirmation.
    void secondConfirmWithinASecondIsIgnored()
    {
        QSignalSpy requests(&m_server.server()->http(), &RLocalHttpServer::sigRequest);
        rPayment::getInstance().setOrderTimings(5000, 60000);
        openOnWeChat(2);
        confirmButton()->setEnabled(true);
        rPayment::getInstance().sltConfirm();
        rPayment::getInstance().sltConfirm();
        QTRY_VERIFY(qrPopup()->isVisible());
        QVERIFY(peltra::test::runPosted());
        QCOMPARE(countPath(requests, "/pay/order"), 1);
    }

    // An unchecked agreement stops the order with the message.
    void uncheckedAgreementStops()
    {
        QSignalSpy requests(&m_server.server()->http(), &RLocalHttpServer::sigRequest);
        openOnWeChat(2);
        child<QCheckBox>("checkBoxAgree")->setChecked(false);
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts().join(QString()).contains(QStringLiteral("充值服务协议")));
        QCOMPARE(countPath(requests, "/pay/order"), 0);
        QVERIFY(confirmButton()->isEnabled());
    }

    // ---- the exchange ----

    // The 琥晶 balance must reach the amount; the request carries the price
    // times the page's rate (100 when the page has none).
    void exchange_data()
    {
        QTest::addColumn<double>("beans");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("diamond"); // 0: nothing sent

        QTest::newRow("balance equal to the amount") << 6.0 << 100.0 << 600;
        QTest::newRow("one unit short") << 5.9 << 100.0 << 0;
        QTest::newRow("the page's own rate") << 100.0 << 12.5 << 75;
        QTest::newRow("no rate on the page") << 100.0 << 0.0 << 600;
    }

    void exchange()
    {
        QFETCH(double, beans);
        QFETCH(double, rate);
        QFETCH(int, diamond);
        m_server.on(QStringLiteral("RechargeCmd.getRechargeData"), [rate](const RLocalRequest& request) {
            QJsonObject fields { { "list",
                QJsonArray { QJsonObject {
                    { "id", "d6" }, { "productId", "diamond-6" }, { "price", 6 }, { "showTips", "600" } } } } };
            if (rate > 0) {
                fields.insert("rb_exchange_diamond", rate);
            }
            return LocalServerFixture::reply(1, LocalServerFixture::message(request.command, fields));
        });
        QVERIFY(peltra::test::settle(rPayMentMgr::getInstance()->requestPaymentData()).fulfilled);
        rUserInfoManager::getInstance()->setBlackBeanCount(beans);
        QSignalSpy notices(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
        m_server.server()->clearRequests();
        rPayment::getInstance().showPayment(2);
        child<QRadioButton>("radioButtonCoin")->setChecked(true);
        peltra::test::answerNextModal(QStringLiteral("是"));
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        if (diamond == 0) {
            QTRY_COMPARE(notices.size(), 1);
            QCOMPARE(notices.first().first().toString(), QStringLiteral("琥晶不足，请先充值"));
            QVERIFY(m_server.requests(QStringLiteral("RechargeCmd.exchangeDiamond")).isEmpty());
        } else {
            QVERIFY(m_server.waitForRequest(QStringLiteral("RechargeCmd.exchangeDiamond")));
            qint32 sent = 0;
            m_server.lastRequest(QStringLiteral("RechargeCmd.exchangeDiamond"))
                .message->getInt32(QStringLiteral("diamond"), sent);
            QCOMPARE(sent, diamond);
            QTRY_COMPARE(notices.size(), 1);
            QCOMPARE(notices.first().first().toString(), QStringLiteral("充值成功"));
            QVERIFY(!rPayment::getInstance().isVisible());
        }
        restartServer();
        QVERIFY(peltra::test::settle(rPayMentMgr::getInstance()->requestPaymentData()).fulfilled);
    }

    // The server takes the 琥晶 off the wallet and refuses a short one.
    void exchangeOnTheServer()
    {
        RLocalWallets* wallets = RLocalWallets::of(*m_server.server());
        const QString user = LocalServerFixture::kSignedInUser;
        const double beans = wallets->beans(user);
        const qint64 diamonds = wallets->diamonds(user);
        rUserInfoManager::getInstance()->setBlackBeanCount(beans);
        QSignalSpy notices(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
        rPayment::getInstance().showPayment(2);
        child<QRadioButton>("radioButtonCoin")->setChecked(true);
        peltra::test::answerNextModal(QStringLiteral("是"));
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(wallets->beans(user), beans - 6);
        QCOMPARE(wallets->diamonds(user), diamonds + 600);
        QTRY_COMPARE(rUserInfoManager::getInstance()->getDiamondCount(), diamonds + 600);
    }

    // ---- the agreement ----

    void agreementDialog()
    {
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/H5WebConfig.json"), QStringLiteral("H5WebConfig"),
                QJsonArray { QJsonObject { { "defineId", "25" }, { "pageName", "page_25" },
                    { "url", "h5/recharge/agreement.html" }, { "serverKey", "" } } })));
        rPayment::getInstance().showPayment(2);
        child<QCheckBox>("checkBoxAgree")->setChecked(false);
        child<QLabel>("labelAgree")->linkActivated(QStringLiteral("1"));
        auto* protocol = rPayment::getInstance().findChild<rPaymentProtocol*>();
        QVERIFY(protocol);
        QTRY_VERIFY(protocol->isVisible());
        auto* view = protocol->findChild<QWebEngineView*>(QStringLiteral("webEngineView"));
        QVERIFY(view);
        QVERIFY(view->url().path().endsWith(QLatin1String("/h5/recharge/agreement.html")));
        QVERIFY(!view->url().query().isEmpty());
        auto* confirm = protocol->findChild<QPushButton*>(QStringLiteral("pushButtonConfirm"));
        QVERIFY(!confirm->isEnabled());
        protocol->findChild<QCheckBox*>(QStringLiteral("checkBoxAgree"))->setChecked(true);
        QVERIFY(confirm->isEnabled());
        QPointer<rPaymentProtocol> guard(protocol);
        confirm->click();
        QTRY_VERIFY(!guard);
        QVERIFY(child<QCheckBox>("checkBoxAgree")->isChecked());

        // Closed without confirming, the box stays as it was.
        child<QCheckBox>("checkBoxAgree")->setChecked(false);
        child<QLabel>("labelAgree")->linkActivated(QStringLiteral("1"));
        guard = rPayment::getInstance().findChild<rPaymentProtocol*>();
        QVERIFY(guard);
        guard->findChild<QPushButton*>(QStringLiteral("pushButtonClose"))->click();
        QTRY_VERIFY(!guard);
        QVERIFY(!child<QCheckBox>("checkBoxAgree")->isChecked());
    }

private:
    // A fresh server with its own handlers and wallets; the configuration as
    // the tests want it (starting reloads it from the file).
    void restartServer()
    {
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("APPKey"), kTestKey);
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("appVersion"), QStringLiteral("1.0.0"));
        config->setConfig(QStringLiteral("deviceId"), QStringLiteral("device-1"));
    }

    void openOnWeChat(int page)
    {
        rPayment::getInstance().showPayment(page);
        child<QRadioButton>("radioButtonWeChatPay")->setChecked(true);
        QVERIFY(!packageButtons().isEmpty());
        packageButtons().first()->click();
    }

    static int countPath(const QSignalSpy& spy, const char* path)
    {
        int count = 0;
        for (const QList<QVariant>& arguments : spy) {
            if (arguments.first().value<RLocalHttpRequest>().path == QLatin1String(path)) {
                ++count;
            }
        }
        return count;
    }

    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    UrlCatcher m_urls;
};

PELTRA_TEST_MAIN(TestPayOrders)
#include "tst_payorders.moc"
