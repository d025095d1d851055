// The forms and replies of the recharge centre's HTTP requests: the signed
// payment order, the order query and the shop link. Pure functions, so the
// window and its tests build the same texts.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUrlQuery>

struct RechargeItemInfo;

namespace payorder {

// The order fields of a package, sorted by name (without "sign"). rechargeType
// 1 is the 琥晶 page, 2 the diamond page; payChannel is "8" (WeChat) or "9"
// (Alipay). The configuration gives appId, product, appVersion, deviceId and userId.
QMap<QString, QString> orderFields(const RechargeItemInfo& payment, int rechargeType, const QString& payChannel);

// "name=value&..." in the fields' order, delimiters inside values percent-encoded.
QString formText(const QMap<QString, QString>& fields);

// 32 lower-case hexadecimal digits: MD5 of the form text followed by the key.
QString sign(const QString& formText, const QString& key);

// The form text with its "sign" pair appended.
QString signedForm(const QMap<QString, QString>& fields, const QString& key);

// The query of the shop link: platformId (the channel), rechargeType (2 for
// the 琥晶 page, 1 for the diamond page) and rechargeValue (the price in yuan).
QUrlQuery thirdLinkQuery(int payType, int rechargeType, int price);

// The text from the first "{" to the last "}" of a reply body; empty when
// there is no such pair.
QByteArray extractJson(const QByteArray& body);

// The body's JSON object; false when the extract is empty or not an object.
bool parseReply(const QByteArray& body, QJsonObject* object);

// True only when "data" is an object whose "payState" is the JSON value true.
bool isPaid(const QJsonObject& reply);

// An address opened in the system browser: only http and https qualify.
bool isWebLink(const QString& text);

} // namespace payorder
