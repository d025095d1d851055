// Answers of the embedded server to recharging: the package lists and the
// exchange of 琥晶 into diamonds (commands), and the payment server's
// endpoints: signed payment orders, their queries and the shop links. Every
// amount is recomputed from the world's "recharge.json"; a paid order or an
// exchange changes the user's wallet and pushes the new balance. A user's
// first and second paid orders also bring the first-recharge notice (its
// level the step made), as it comes only after a recharge.
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWallets.h"
#include "rnetwork/RGlobalConfig.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSharedPointer>
#include <QUrlQuery>

#include <climits>

namespace {

using localreply::failed;
using localreply::field;
using localreply::ok;

// Loads the packages once at install into a RechargeWorld that the command and HTTP handlers
// share. A payment takes two calls: placeOrder checks the form and stores an unpaid order, then
// queryOrder counts the client's queries until the order turns paid and credits the wallet. An
// exchange needs no order and goes straight to RLocalWallets. Orders live in memory, while the
// count of paid orders per user is also handed to RLocalAccountState.
constexpr int kStateBadAmount = 2701;
constexpr int kStateShortOfBeans = 2702;
// The custom amount of the recharge centre stops there (yuan).
constexpr int kMaxCustomYuan = 50000;
// Diamonds or 琥晶 per yuan of a custom amount.
constexpr int kUnitsPerYuan = 100;

// placeOrder fills in the user, type and amounts; afterwards queryOrder changes only polls and
// paid, under the lock. Both amounts can be set whatever the type is, but only the one belonging
// to the type is credited.
struct PayOrder
{
    QString userId;
    int type = 0; // 1 琥晶, 2 diamonds
    double beans = 0; // credited when paid (type 1)
    qint64 diamonds = 0; // credited when paid (type 2)
    int polls = 0;
    bool paid = false;
};

// Held through a QSharedPointer by the handlers and the keep callback, so it outlives the install
// function. The types and paidAfterPolls are set during install and only read later, which is why
// they are read without the lock.
struct RechargeWorld
{
    QJsonObject types; // "recharge.json" types
    int paidAfterPolls = 2;
    // Guards orders, nextOrder and paidOrders. QMutex is not recursive by default, so code holding
    // it must not call anything that takes it again, such as the keep callback.
    QMutex lock;
    QHash<QString, PayOrder> orders;
    quint64 nextOrder = 1;
    QHash<QString, int> paidOrders; // user id -> orders paid while the server runs

    // The package of a page by product id, or an empty object.
    QJsonObject packageOf(int type, const QString& productId) const
    {
        const QJsonArray list = types.value(QString::number(type)).toObject().value(QStringLiteral("list")).toArray();
        for (const QJsonValue& value : list) {
            const QJsonObject package = value.toObject();
            // The id must be a JSON string in the file, since toString gives an empty string for a
            // number. The check for an empty productId keeps such entries from matching a request
            // without an id.
            if (!productId.isEmpty() && package.value(QStringLiteral("productId")).toString() == productId) {
                return package;
            }
        }
        return QJsonObject();
    }

    bool hasPrice(int type, int price) const
    {
        const QJsonArray list = types.value(QString::number(type)).toObject().value(QStringLiteral("list")).toArray();
        for (const QJsonValue& value : list) {
            if (value.toObject().value(QStringLiteral("price")).toInt() == price) {
                return true;
            }
        }
        return false;
    }

    // Diamonds per one 琥晶, taken from the diamond page (type 2). A missing, zero or negative rate
    // becomes 100, so the exchange can divide by the result.
    double exchangeRate() const
    {
        const double rate
            = types.value(QStringLiteral("2")).toObject().value(QStringLiteral("rb_exchange_diamond")).toDouble();
        return rate > 0 ? rate : 100.0;
    }
};

QByteArray jsonBody(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray refusal(int code, const QString& msg)
{
    return jsonBody({ { QStringLiteral("code"), code }, { QStringLiteral("msg"), msg } });
}

// The form's signature: MD5 of everything before "&sign=" followed by the key.
bool signatureHolds(const QByteArray& body, const QString& key)
{
    const int at = body.lastIndexOf("&sign=");
    // Refuses a body without the marker or with nothing before it, and any body while no key is
    // configured.
    if (at <= 0 || key.isEmpty()) {
        return false;
    }
    // The hash covers the raw bytes as sent, still percent-encoded, so this must run on the body
    // before it is parsed. toHex gives lower case, so a signature in upper-case hex does not
    // match.
    const QByteArray expected = QCryptographicHash::hash(body.left(at) + key.toUtf8(), QCryptographicHash::Md5).toHex();
    const QByteArray given = body.mid(at + 6);
    // Equal sizes keep given.at(i) within range in the loop below.
    if (given.size() != expected.size()) {
        return false;
    }
    char difference = 0;
    for (int i = 0; i < expected.size(); ++i) {
        // Collects differing bits over the whole length instead of stopping at the first mismatch,
        // so the time taken does not depend on where the texts differ.
        difference |= char(given.at(i) ^ expected.at(i));
    }
    return difference == 0;
}

// A decimal without sign or other characters, within int range; -1 otherwise.
qint64 plainNumber(const QString& text)
{
    // Twelve digits at most always fit a qint64, so the conversion below cannot overflow.
    if (text.isEmpty() || text.size() > 12) {
        return -1;
    }
    for (const QChar c : text) {
        if (!c.isDigit()) {
            return -1;
        }
    }
    return text.toLongLong();
}

RLocalHttpResponse placeOrder(RLocalServer& server, RechargeWorld& world, const RLocalHttpRequest& request)
{
    if (!signatureHolds(request.body, RGlobalConfig::getInstance()->getAPPKey())) {
        return RLocalHttpResponse::json(refusal(401, QStringLiteral("签名错误")));
    }
    const QUrlQuery form(QString::fromUtf8(request.body));
    const auto value
        = [&form](const char* name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
    const QString userId = value("userId");
    const QString channel = value("payChannel");
    if (userId.isEmpty() || (channel != QLatin1String("8") && channel != QLatin1String("9"))) {
        return RLocalHttpResponse::json(refusal(400, QStringLiteral("参数错误")));
    }
    const QStringList extension = value("extension").split(QLatin1Char('_'));
    const qint64 money = plainNumber(value("money"));
    // The extension has the form type_amount. With any other number of parts the type becomes 0
    // and the amount -1, and the checks below refuse the order.
    const int type = extension.size() == 2 ? extension.at(0).toInt() : 0;
    const qint64 extensionAmount = extension.size() == 2 ? plainNumber(extension.at(1)) : -1;
    // Money comes in hundredths of a yuan and must be whole yuan, so 3000 passes as 30 yuan and
    // 3050 is refused.
    if ((type != 1 && type != 2) || money <= 0 || money % 100 != 0) {
        return RLocalHttpResponse::json(refusal(400, QStringLiteral("金额不符")));
    }
    const qint64 yuan = money / 100;
    // The extension repeats the amount in a unit that depends on the type: for money 3000, 琥晶 need
    // "1_30" and diamonds "2_3000".
    if (extensionAmount != (type == 1 ? yuan : money)) {
        return RLocalHttpResponse::json(refusal(400, QStringLiteral("金额不符")));
    }
    PayOrder order;
    order.userId = userId;
    order.type = type;
    const QString productId = value("productId");
    // Product id "0" marks a custom amount, which has no package to compare with and is held to
    // the upper limit instead. 30 yuan gives 3000 units.
    if (productId == QLatin1String("0")) {
        if (yuan > kMaxCustomYuan) {
            return RLocalHttpResponse::json(refusal(400, QStringLiteral("金额不符")));
        }
        order.beans = double(yuan * kUnitsPerYuan);
        order.diamonds = yuan * kUnitsPerYuan;
    } else {
        const QJsonObject package = world.packageOf(type, productId);
        // The package price is in whole yuan. The credited amounts come from the package, never
        // from the form, so a known product id with another price is refused.
        if (package.isEmpty() || package.value(QStringLiteral("price")).toInt() != yuan) {
            return RLocalHttpResponse::json(refusal(400, QStringLiteral("金额不符")));
        }
        order.beans = package.value(QStringLiteral("blackBean")).toDouble()
            + package.value(QStringLiteral("addBlackBean")).toDouble();
        // The diamond count is read from the package's showTips text. If that is not a plain
        // positive number, the custom rate applies: 30 yuan gives 3000.
        order.diamonds = qint64(package.value(QStringLiteral("showTips")).toString().toLongLong());
        if (order.diamonds <= 0) {
            order.diamonds = yuan * kUnitsPerYuan;
        }
    }
    QString orderId;
    {
        // Taking the number and storing the order under one lock keeps ids unique when orders
        // arrive together. The first id is PO00000001.
        QMutexLocker locker(&world.lock);
        orderId = QStringLiteral("PO%1").arg(world.nextOrder++, 8, 10, QLatin1Char('0'));
        world.orders.insert(orderId, order);
    }
    const QString payData = server.httpUrl() + QStringLiteral("/pay/scan?orderId=") + orderId;
    return RLocalHttpResponse::json(jsonBody({ { QStringLiteral("code"), 200 }, { QStringLiteral("msg"), "success" },
        { QStringLiteral("data"),
            QJsonObject { { QStringLiteral("orderId"), orderId }, { QStringLiteral("payData"), payData } } } }));
}

RLocalHttpResponse queryOrder(RLocalServer& server, RechargeWorld& world, const RLocalHttpRequest& request)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    const QString orderId = form.queryItemValue(QStringLiteral("orderId"), QUrl::FullyDecoded);
    PayOrder order;
    bool creditNow = false;
    int paidStep = 0;
    {
        QMutexLocker locker(&world.lock);
        auto it = world.orders.find(orderId);
        if (orderId.isEmpty() || it == world.orders.end()) {
            return RLocalHttpResponse::json(refusal(404, QStringLiteral("订单不存在")));
        }
        // The count goes up before the comparison: with paidAfterPolls 2, the first two queries
        // answer unpaid and the third turns the order paid. Once paid, the first condition ends
        // the test, so creditNow is set once per order and later queries credit nothing.
        if (!it->paid && ++it->polls > world.paidAfterPolls) {
            it->paid = true;
            creditNow = true;
            // operator[] starts an unknown user at 0, so the first paid order gives step 1.
            paidStep = ++world.paidOrders[it->userId];
        }
        // The copy lets the rest of the function read the order after the lock is released.
        order = *it;
    }
    // Wallet and push calls run outside the lock, so other orders need not wait for them. The
    // credit comes before the reply, so the client that reads payState true already has its
    // balance changed.
    if (creditNow) {
        RLocalWallets* wallets = RLocalWallets::of(server);
        if (order.type == 1) {
            wallets->addBeans(order.userId, order.beans);
        } else {
            wallets->addDiamonds(order.userId, order.diamonds);
        }
        wallets->pushBalance(server, order.userId);
        // Step 1 sends level 1 with isFirst true, step 2 sends level 2 with isFirst false; from
        // the third paid order on there is no notice.
        if (paidStep <= 2) {
            RProtoBufMessage notice;
            notice.make(
                QStringLiteral("BroadcastResult.proto"), QStringLiteral("BroadcastResult.FirstRechargeBroadcast"));
            notice.fromJsonObject(
                { { QStringLiteral("level"), paidStep }, { QStringLiteral("isFirst"), paidStep == 1 } });
            server.pushToUser(order.userId, QStringLiteral("BroadcastResult.FirstRechargeBroadcast"), notice);
        }
    }
    return RLocalHttpResponse::json(jsonBody({ { QStringLiteral("code"), 200 }, { QStringLiteral("msg"), "success" },
        { QStringLiteral("data"),
            QJsonObject { { QStringLiteral("orderId"), orderId }, { QStringLiteral("payState"), order.paid } } } }));
}

RLocalHttpResponse shopLink(RLocalServer& server, const RechargeWorld& world, const RLocalHttpRequest& request)
{
    const QString platform = request.query.queryItemValue(QStringLiteral("platformId"));
    const QString page = request.query.queryItemValue(QStringLiteral("rechargeType"));
    const qint64 price = plainNumber(request.query.queryItemValue(QStringLiteral("rechargeValue")));
    // The shop's page numbers are the other way round: 1 diamonds, 2 琥晶.
    const int type = page == QLatin1String("1") ? 2 : page == QLatin1String("2") ? 1 : 0;
    if ((platform != QLatin1String("1") && platform != QLatin1String("2")) || type == 0 || price <= 0
        || !world.hasPrice(type, int(price))) {
        // This endpoint answers 1 for success and 0 for refusal, unlike the payment endpoints,
        // where success is 200.
        return RLocalHttpResponse::json(refusal(0, QStringLiteral("该档位暂无店铺链接")));
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("shop"), platform);
    query.addQueryItem(QStringLiteral("type"), QString::number(type));
    query.addQueryItem(QStringLiteral("value"), QString::number(price));
    const QString link = server.httpUrl() + QStringLiteral("/h5/recharge/shop.html?") + query.toString();
    return RLocalHttpResponse::json(jsonBody({ { QStringLiteral("code"), 1 }, { QStringLiteral("msg"), "success" },
        { QStringLiteral("data"), QJsonObject { { QStringLiteral("linkInfo"), link } } } }));
}

} // namespace

void installLocalRechargeCommands(RLocalServer& server)
{
    bool found = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("recharge.json"), &found);
    const QJsonObject recharge = found ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
    auto world = QSharedPointer<RechargeWorld>::create();
    world->types = recharge.value(QStringLiteral("types")).toObject();
    // A missing or non-numeric setting gives 2; with 0 the first query already pays the order.
    world->paidAfterPolls = recharge.value(QStringLiteral("paidAfterPolls")).toInt(2);
    const QJsonObject types = world->types;

    // The wallets start from the world's, with what an earlier run kept.
    RLocalWallets* wallets = RLocalWallets::of(server);
    // How many orders each user paid, kept across restarts: the first-recharge
    // notices come once.
    RLocalAccountState* kept = RLocalAccountState::of(server);
    const QJsonObject paid = kept->restored(QStringLiteral("paidOrders")).toObject();
    for (auto it = paid.constBegin(); it != paid.constEnd(); ++it) {
        double count = 0;
        // The range is checked before the cast because converting a double beyond int's range is
        // undefined. Entries that fail are dropped, and that user starts again from no paid
        // orders.
        if (RLocalAccountState::plainNumber(it.value(), &count) && count > 0 && count <= INT_MAX) {
            world->paidOrders.insert(it.key(), int(count));
        }
    }
    // Takes the lock because queryOrder may be raising a count while the counts are being
    // gathered.
    kept->keep(QStringLiteral("paidOrders"), [world] {
        QMutexLocker locker(&world->lock);
        QJsonObject counts;
        for (auto it = world->paidOrders.constBegin(); it != world->paidOrders.constEnd(); ++it) {
            counts.insert(it.key(), it.value());
        }
        return counts;
    });

    server.on(QStringLiteral("RechargeCmd.getRechargeData"), [types](const RLocalRequest& request) {
        qint32 type = 0;
        request.message->getInt32(QStringLiteral("type"), type, 0);
        // An unknown type gets an empty list.
        const QJsonObject data = types.value(QString::number(type)).toObject();
        QJsonObject fields { { QStringLiteral("list"), data.value(QStringLiteral("list")).toArray() } };
        // The rate is passed on only for a page that has one, so the other replies leave the field
        // out.
        if (data.contains(QStringLiteral("rb_exchange_diamond"))) {
            fields.insert(QStringLiteral("rb_exchange_diamond"), data.value(QStringLiteral("rb_exchange_diamond")));
        }
        return localreply::ok(request.command, fields);
    });

    // 琥晶 into diamonds at the diamond page's rate.
    RLocalServer* self = &server;
    server.on(QStringLiteral("RechargeCmd.exchangeDiamond"), [self, world, wallets](const RLocalRequest& request) {
        qint32 diamond = 0;
        request.message->getInt32(QStringLiteral("diamond"), diamond, 0);
        if (diamond <= 0) {
            return failed(kStateBadAmount, QStringLiteral("兑换数量无效"));
        }
        // At a rate of 100, 250 diamonds cost 2.5 琥晶; the price may be a fraction, hence the
        // double.
        const double beans = double(diamond) / world->exchangeRate();
        // Spending comes first and decides the outcome: if it fails, no diamonds are added and no
        // balance is pushed.
        if (!wallets->spendBeans(request.userId, beans)) {
            return failed(kStateShortOfBeans, QStringLiteral("琥晶不足，请先充值"));
        }
        wallets->addDiamonds(request.userId, diamond);
        wallets->pushBalance(*self, request.userId);
        return ok(request.command);
    });

    server.http().on(QStringLiteral("POST"), QStringLiteral("/pay/order"),
        [self, world](const RLocalHttpRequest& request) { return placeOrder(*self, *world, request); });
    server.http().on(QStringLiteral("POST"), QStringLiteral("/pay/queryOrder"),
        [self, world](const RLocalHttpRequest& request) { return queryOrder(*self, *world, request); });
    server.http().on(QStringLiteral("GET"), QStringLiteral("/rechargeLink/rechargeGear"),
        [self, world](const RLocalHttpRequest& request) { return shopLink(*self, *world, request); });
    // What the scanned code opens: a plain page saying the order is being paid.
    server.http().on(QStringLiteral("GET"), QStringLiteral("/pay/scan"), [](const RLocalHttpRequest&) {
        RLocalHttpResponse response;
        response.contentType = QByteArrayLiteral("text/html;charset=UTF-8");
        response.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>支付</title></head>"
                                       "<body><p>订单支付中，请返回客户端查看结果。</p></body></html>")
                            .toUtf8();
        return response;
    });
}
