#include "membership/RPayOrder.h"

#include "membership/rPayMentMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/ConfigValue.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QUrl>

namespace payorder {

namespace {

using peltra::config;

} // namespace

QMap<QString, QString> orderFields(const RechargeItemInfo& payment, int rechargeType, const QString& payChannel)
{
    const qint64 fen = qint64(payment.price) * 100;
    const qint64 extensionAmount = rechargeType == 1 ? qint64(payment.price) : fen;
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("appId"), config("appId"));
    fields.insert(QStringLiteral("appName"), QStringLiteral("PC端"));
    fields.insert(QStringLiteral("appPackage"), config("product"));
    fields.insert(QStringLiteral("appVersion"), config("appVersion"));
    fields.insert(QStringLiteral("deviceId"), config("deviceId"));
    fields.insert(QStringLiteral("deviceType"), QStringLiteral("4"));
    fields.insert(QStringLiteral("extension"), QStringLiteral("%1_%2").arg(rechargeType).arg(extensionAmount));
    fields.insert(QStringLiteral("money"), QString::number(fen));
    fields.insert(QStringLiteral("payChannel"), payChannel);
    fields.insert(QStringLiteral("product"), config("product"));
    fields.insert(QStringLiteral("productId"), payment.productId);
    fields.insert(QStringLiteral("productName"), payment.showTips);
    fields.insert(QStringLiteral("userId"), config("userId"));
    return fields;
}

QString formText(const QMap<QString, QString>& fields)
{
    QUrlQuery query;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        // The query encodes the form's delimiters inside a value.
        query.addQueryItem(it.key(), it.value());
    }
    return query.toString(QUrl::PrettyDecoded);
}

QString sign(const QString& formText, const QString& key)
{
    return QString::fromLatin1(QCryptographicHash::hash((formText + key).toUtf8(), QCryptographicHash::Md5).toHex());
}

QString signedForm(const QMap<QString, QString>& fields, const QString& key)
{
    const QString form = formText(fields);
    return form + QStringLiteral("&sign=") + sign(form, key);
}

QUrlQuery thirdLinkQuery(int payType, int rechargeType, int price)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("platformId"), QString::number(payType));
    query.addQueryItem(QStringLiteral("rechargeType"), rechargeType == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("rechargeValue"), QString::number(price));
    return query;
}

QByteArray extractJson(const QByteArray& body)
{
    const int first = body.indexOf('{');
    const int last = body.lastIndexOf('}');
    if (first < 0 || last < first) {
        return QByteArray();
    }
    return body.mid(first, last - first + 1);
}

bool parseReply(const QByteArray& body, QJsonObject* object)
{
    const QByteArray json = extractJson(body);
    if (json.isEmpty()) {
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) {
        return false;
    }
    *object = document.object();
    return true;
}

bool isPaid(const QJsonObject& reply)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject()) {
        return false;
    }
    const QJsonValue state = data.toObject().value(QStringLiteral("payState"));
    return state.isBool() && state.toBool();
}

bool isWebLink(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace payorder
