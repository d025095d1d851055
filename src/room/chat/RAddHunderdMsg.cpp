/*
 * Fetches a room's history over HTTP and replays it as JSON lines through a single signal.
 * parseJson sends each item by its type to the chat or the gift builder, and the chat builder
 * first offers the message to the prank builder, which may claim it. A builder emits at most one
 * object per item, marked insertHead, with pictures looked up by id in the manager singletons. The
 * only state kept between calls is the room id of the latest request, which filters late replies.
 */
#include "room/chat/RAddHunderdMsg.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RMedalMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/prank/NewPrankInfo.h"
#include "service/ConfigValue.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <QUrl>
#include <QUrlQuery>
#include <QtDebug>

#include <limits>

using namespace QtPromise;

namespace {

const QString kMentionFormat = QStringLiteral("<font color = #FF0000 >%1</font>");
const QString kMedalDigitPath = QStringLiteral("rn/images/wrh/cjtx/sz_%1@3x.png");

using peltra::config;

// The source value unchanged; null when the key is missing.
QJsonValue copied(const QJsonObject& obj, const QString& key)
{
    // Inserting an undefined value into a QJsonObject removes the key instead of storing it, so a
    // missing field is turned into null to keep its key in the line.
    const QJsonValue value = obj.value(key);
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

// A number converted to int (truncated, clamped to the int range); 0 otherwise.
int asInt(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return 0;
    }
    const double d = value.toDouble();
    // Only NaN differs from itself. It is caught here, and the range is checked below, because
    // converting NaN or an out-of-range double to int is undefined behaviour.
    if (d != d) {
        return 0;
    }
    if (d >= double(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (d <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return int(d);
}

// The value read as a string (a number reads as empty) as a decimal int; 0 when that fails.
int numericString(const QJsonValue& value)
{
    return value.toString().toInt();
}

// The part of a logo address the image server serves: what follows the host
// of an "http..." address, or the whole text.
QString iconPathOf(const QString& iconUrl)
{
    if (!iconUrl.startsWith(QLatin1String("http"))) {
        return iconUrl;
    }
    const int slash = iconUrl.indexOf(QLatin1Char('/'), 8);
    return slash < 0 ? iconUrl : iconUrl.mid(slash + 1);
}

} // namespace

RAddHunderdMsg* RAddHunderdMsg::getInstance()
{
    // Created on the first call and never deleted, so the object lives until the process ends.
    static RAddHunderdMsg* instance = new RAddHunderdMsg();
    return instance;
}

void RAddHunderdMsg::getHunderdMsg(const QString& roomId)
{
    // Stored before the request goes out, so that replies still on their way for an earlier room
    // no longer match.
    m_roomId = roomId;
    // The room id is encoded as one query value, so it can never add or change
    // query items.
    QUrl url(config("receptionServer") + QStringLiteral("/reception/getMessage"), QUrl::TolerantMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("roomId"), QString::fromLatin1(QUrl::toPercentEncoding(roomId)));
    url.setQuery(query);
    qInfo().noquote() << "RAddHunderdMsg::getHunderdMsg" << QStringLiteral("url = ") + url.toString();

    // The handler keeps its own copy to compare with the member. If room 1 and then room 2 are
    // asked for, the reply for room 1 finds m_roomId set to 2 and is dropped.
    const QString requested = roomId;
    // A failed request ends in the empty fail handler: no line is emitted and the caller is not
    // told.
    RHttpComm::getInstance()
        ->get(url)
        .then(this,
            [this, requested](const QByteArray& body) {
                if (requested == m_roomId) {
                    parseJson(body);
                }
            })
        .fail([]() {});
}

void RAddHunderdMsg::parseJson(const QByteArray& reply)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo().noquote() << "RAddHunderdMsg::parseJson" << QStringLiteral("error: ") << int(error.error)
                          << error.errorString();
        return;
    }
    // Valid JSON of the wrong shape, here or in the data check below, ends the call without a log
    // line; only a parse error is logged.
    if (!document.isObject()) {
        return;
    }
    const QJsonValue data = document.object().value(QLatin1String("data"));
    if (!data.isArray()) {
        return;
    }
    const QJsonArray items = data.toArray();
    // An empty array starts the index at -1, so the loop body does not run.
    for (int i = items.size() - 1; i >= 0; --i) {
        const QJsonObject item = items.at(i).toObject();
        // A missing or non-numeric type reads as -1 and matches neither branch below, so such an
        // item is skipped.
        const int type = getJsonInt(item, QStringLiteral("type"));
        const QJsonValue content = item.value(QLatin1String("content"));
        // The content has to be a JSON object already; a string that contains JSON is skipped, not
        // parsed.
        if (!content.isObject()) {
            continue;
        }
        if (type == 1) {
            insertChatInfoToWebPublic(content.toObject());
        } else if (type == 2) {
            insertGiftInfoToWebPublic(content.toObject());
        }
    }
}

void RAddHunderdMsg::insertChatInfoToWebPublic(const QJsonObject& content)
{
    // Two levels are read here: msgContent holds the text and the sender's data, while the
    // renderMedal and medal fields further down come from the outer content object.
    const QJsonValue msgValue = content.value(QLatin1String("msgContent"));
    if (!msgValue.isObject()) {
        qInfo().noquote() << "RAddHunderdMsg::insertChatInfoToWebPublic"
                          << "contentObj is not object";
        return;
    }
    const QJsonObject msg = msgValue.toObject();
    // The text is escaped once, here, before markMentions adds its font tags. Escaping it again
    // later would turn those tags into visible text.
    const QString escaped = getJsonString(msg, QStringLiteral("desc")).toHtmlEscaped();
    if (escaped.isEmpty()) {
        qInfo().noquote() << "RAddHunderdMsg::insertChatInfoToWebPublic"
                          << "descText is empty";
        return;
    }
    // This check comes before the prank test, so a prank message without a data object is dropped
    // as well.
    const QJsonValue dataValue = msg.value(QLatin1String("data"));
    if (!dataValue.isObject()) {
        qInfo().noquote() << "RAddHunderdMsg::insertChatInfoToWebPublic"
                          << "msgContent_object is not object";
        return;
    }
    // The prank builder gets the unescaped message because it looks for its markers in the raw
    // text. True means it has already emitted an object, and going on would add a second line for
    // the same message.
    if (insertPrankInfoToWebPublic(msg)) {
        return;
    }
    const QJsonObject data = dataValue.toObject();
    const QString selfId = config("userId");
    const QString imageServer = config("ImageResServer");

    QJsonObject line;
    line.insert(QStringLiteral("type"), 10);
    line.insert(QStringLiteral("isError"), true);
    line.insert(QStringLiteral("insertHead"), true);
    const QString userId = getJsonString(data, QStringLiteral("userId"));
    line.insert(QStringLiteral("userId"), userId);
    line.insert(QStringLiteral("userName"), copied(data, QStringLiteral("author")));
    // The host of the original address is replaced by the image server. The two parts are joined
    // as they are, with no slash added between them.
    line.insert(
        QStringLiteral("logoUrl"), imageServer + iconPathOf(getJsonString(data, QStringLiteral("thirdIconurl"))));
    // headFrameId, like nobleId below, is read as a string of digits: "12" gives 12, while a
    // missing field or a bare number gives 0.
    line.insert(QStringLiteral("headFrameUrl"),
        RImageFrameInfoListMgr::getInstance()->getFrameUrlById(
            numericString(data.value(QLatin1String("headFrameId")))));
    line.insert(QStringLiteral("jobId"), copied(data, QStringLiteral("jobId")));
    line.insert(QStringLiteral("sex"), copied(data, QStringLiteral("sex")));
    line.insert(QStringLiteral("nobleLevel"), numericString(data.value(QLatin1String("nobleId"))));
    // funLevel wins over level. The test is for the key, not the value, so a funLevel that is
    // present but null stays null and level is not used. With neither key the line carries null
    // and the tooltip is built for level 0.
    QJsonValue funLevel(QJsonValue::Null);
    if (data.contains(QLatin1String("funLevel"))) {
        funLevel = data.value(QLatin1String("funLevel"));
    } else if (data.contains(QLatin1String("level"))) {
        funLevel = data.value(QLatin1String("level"));
    }
    line.insert(QStringLiteral("funLevel"), funLevel);
    const bool senderIsSelf = userId == selfId;
    line.insert(QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(asInt(funLevel), senderIsSelf));
    line.insert(QStringLiteral("fansGuardName"), copied(data, QStringLiteral("fansGroupName")));
    line.insert(QStringLiteral("fansGuardLevel"), copied(data, QStringLiteral("buyFansMaxDay")));
    // Taken from the live mode at the moment the reply is parsed, not from the message.
    line.insert(QStringLiteral("isUnion"), RLiveMgr::getInstance()->m_liveMode == 2);
    // A missing viplv reads as -1 and so counts as no VIP.
    line.insert(QStringLiteral("isVip"), getJsonInt(data, QStringLiteral("viplv")) > 0);
    // Unlike the copied fields, which become null, vipType is left out of the line when the server
    // did not send it.
    if (data.contains(QLatin1String("vipType"))) {
        line.insert(QStringLiteral("vipType"), asInt(data.value(QLatin1String("vipType"))));
    }
    // The picture is looked up only for a string holding a number above 0; other values give an
    // empty bubbleUrl. The bubbleId field still passes on the value as it was received.
    const QString bubbleId = getJsonString(data, QStringLiteral("chatBubbleId"));
    line.insert(QStringLiteral("bubbleUrl"),
        bubbleId.toInt() > 0 ? RBubbleConfigMgr::getInstance()->getImageUrlById(bubbleId) : QString());
    line.insert(QStringLiteral("bubbleId"), copied(data, QStringLiteral("chatBubbleId")));
    line.insert(QStringLiteral("stampName"), copied(data, QStringLiteral("stampName")));

    // medalList is inserted in each chat line, as an empty array when there are no medals.
    QJsonArray medals;
    const QJsonValue medalIds = data.value(QLatin1String("activityMedalIdList"));
    if (medalIds.isArray()) {
        for (const QJsonValue& value : medalIds.toArray()) {
            if (!value.isObject()) {
                continue;
            }
            const QJsonObject element = value.toObject();
            QJsonObject medal;
            // Only these four fields of a medal are passed on; the picture address is looked up
            // from the id, which has to be a string.
            for (const char* key : { "id", "type", "showUserId", "size" }) {
                medal.insert(QLatin1String(key), copied(element, QLatin1String(key)));
            }
            medal.insert(QStringLiteral("url"),
                RMedalMgr::getInstance()->getMedalImageUrlById(getJsonString(element, QStringLiteral("id"))));
            medals.append(medal);
        }
        // The stamp icon is looked at only when the medal list is an array. It then becomes one
        // more medal of type 4, and the stampName inserted earlier is overwritten with an empty
        // string, so this has to run after that insert.
        const QString stampIcon = data.value(QLatin1String("stampIcon")).toString();
        if (!stampIcon.isEmpty()) {
            line.insert(QStringLiteral("stampName"), QString());
            medals.append(QJsonObject { { QStringLiteral("id"), 0 }, { QStringLiteral("type"), 4 },
                { QStringLiteral("showUserId"), QString() }, { QStringLiteral("size"), 60 },
                { QStringLiteral("url"), imageServer + stampIcon } });
        }
    }
    line.insert(QStringLiteral("medalList"), medals);
    for (const char* key : { "vipIDColor", "vipIDGradientColors" }) {
        line.insert(QLatin1String(key), copied(data, QLatin1String(key)));
    }
    line.insert(QStringLiteral("cuteId"), copied(data, QStringLiteral("cuteNumber")));
    for (const char* key : { "cuteType", "vipIDBg", "vipIDBgWidth", "hasOutShowCard", "vipIDBgFontColor" }) {
        line.insert(QLatin1String(key), copied(data, QLatin1String(key)));
    }

    // A message without extAt gives an empty object here, for which the text comes back unchanged
    // and isAt stays false.
    bool isAt = false;
    const QString text
        = markMentions(escaped, data.value(QLatin1String("extAt")).toObject(), senderIsSelf, selfId, &isAt);
    line.insert(QStringLiteral("isAt"), isAt);
    line.insert(QStringLiteral("text"), text);

    line.insert(QStringLiteral("renderMedal"), copied(content, QStringLiteral("renderMedal")));
    // A missing or null renderMedal reads as 0, so the line then carries renderMedal but none of
    // the medal fields below.
    if (asInt(content.value(QLatin1String("renderMedal"))) >= 2) {
        for (const char* key : { "medalLevel", "medalName", "isCustomMedal" }) {
            line.insert(QLatin1String(key), copied(content, QLatin1String(key)));
        }
        // The source key differs from the target key: medalIcon is filled from medalIconNew and
        // medalBg from medalBgNew.
        line.insert(QStringLiteral("medalIcon"), copied(content, QStringLiteral("medalIconNew")));
        line.insert(QStringLiteral("medalBg"), copied(content, QStringLiteral("medalBgNew")));
        // Only the JSON value true passes this comparison; the number 1 or the text "true" does
        // not.
        if (content.value(QLatin1String("isCustomMedal")) == QJsonValue(true)) {
            QString icon = content.value(QLatin1String("customMedalIcon")).toString();
            // A full address is kept, while a relative path gets the image server in front.
            if (!icon.startsWith(QLatin1String("http"))) {
                icon.prepend(imageServer);
            }
            line.insert(QStringLiteral("customMedalIcon"), icon);
            // The level is drawn as digit pictures: "7" sets only gePic, to sz_7, while "37" sets
            // shiPic to sz_3 (37 / 10) and gePic to sz_7 (37 - 30). A level that is not a string
            // of digits counts as 0 and gives sz_0.
            const int level = numericString(content.value(QLatin1String("medalLevel")));
            if (level < 10) {
                line.insert(QStringLiteral("gePic"), imageServer + kMedalDigitPath.arg(level));
            } else {
                line.insert(QStringLiteral("shiPic"), imageServer + kMedalDigitPath.arg(level / 10));
                line.insert(QStringLiteral("gePic"), imageServer + kMedalDigitPath.arg(level - 10 * (level / 10)));
            }
        }
    }
    emit sigInsertWebPublic(line);
}

QString RAddHunderdMsg::markMentions(
    const QString& escapedText, const QJsonObject& extAt, bool senderIsSelf, const QString& selfId, bool* isAt)
{
    *isAt = false;
    if (extAt.isEmpty()) {
        return escapedText;
    }
    const QJsonArray atIds = extAt.value(QLatin1String("atIds")).toArray();
    const QJsonArray atNames = extAt.value(QLatin1String("atNames")).toArray();
    // The names are escaped like the text, so that they are found as the
    // text shows them and put into the tag as text, never as markup.
    QStringList names;
    // The two arrays are parallel: the name at i belongs to the id at i. The walk ends with the
    // shorter one, so an id without a name slot is not looked at.
    for (int i = 0; i < atIds.size() && i < atNames.size(); ++i) {
        const QString id = atIds.at(i).toString();
        const QString name = atNames.at(i).toString().toHtmlEscaped();
        // An empty name has to stay out: it would match at each position with length 0, so the
        // scan below would never advance. One entry per name is enough because the scan wraps each
        // place where it occurs.
        if ((senderIsSelf || id == selfId) && !name.isEmpty() && !names.contains(name)) {
            names.append(name);
        }
        // Set even if the name was empty or a duplicate, since isAt depends on the id alone.
        if (id == selfId) {
            *isAt = true;
        }
    }
    if (names.isEmpty()) {
        return escapedText;
    }
    // One pass over the escaped text: at each place the longest name found
    // there is wrapped; an entity of the text is never split.
    const QStringList tag = kMentionFormat.split(QStringLiteral("%1"));
    QString text;
    int pos = 0;
    while (pos < escapedText.size()) {
        // With the names "Al" and "Al B" and the text "Al B hi", both match at position 0. The
        // longer one wins, is wrapped, and the position moves on by 4. The scan reads only the
        // source text, so a name inside a finished tag is not wrapped a second time.
        const QStringRef rest = escapedText.midRef(pos);
        int found = -1;
        for (int k = 0; k < names.size(); ++k) {
            if (rest.startsWith(names.at(k)) && (found < 0 || names.at(k).size() > names.at(found).size())) {
                found = k;
            }
        }
        if (found >= 0) {
            text += tag.value(0) + names.at(found) + tag.value(1);
            pos += names.at(found).size();
            continue;
        }
        int length = 1;
        // In escaped text an ampersand starts an entity, which is copied in one step. For "a&lt;b"
        // and the name "lt", the four characters from position 1 are taken together and the scan
        // goes on at 5; stepping by one would find the name at 2 and break the entity.
        if (escapedText.at(pos) == QLatin1Char('&')) {
            const int semicolon = escapedText.indexOf(QLatin1Char(';'), pos);
            if (semicolon > pos) {
                length = semicolon - pos + 1;
            }
        }
        text += escapedText.midRef(pos, length);
        pos += length;
    }
    return text;
}

bool RAddHunderdMsg::insertPrankInfoToWebPublic(const QJsonObject& msgContent)
{
    if (msgContent.isEmpty()) {
        return false;
    }
    const QString text = msgContent.value(QLatin1String("desc")).toString();
    const QJsonObject data = msgContent.value(QLatin1String("data")).toObject();
    int type = 0;
    // The item marker is tested first, so a text with both markers becomes type 24.
    if (text.contains(kPrankItemMarker)) {
        type = 24;
    } else if (text.contains(kPrankMenuMarker)) {
        // Only the room's anchor announcing the own menu; the same text from
        // anyone else is an ordinary chat line.
        const RLiveMgr* live = RLiveMgr::getInstance();
        // An empty sender is ruled out before the comparison because it would equal an anchor id
        // that is itself empty.
        const QString sender = data.value(QLatin1String("userId")).toString();
        const bool roomAnchor
            = !sender.isEmpty() && (sender == live->getLiveAnchorId() || sender == live->m_roomAnchorId);
        // What follows the first marker, without outer spaces, has to be exactly the sender's id.
        // With " 42 " behind the marker the message passes only if userId is "42". Returning false
        // lets the chat builder go on and emit an ordinary line.
        const QString menuOf = text.mid(text.indexOf(kPrankMenuMarker) + kPrankMenuMarker.size()).trimmed();
        if (!roomAnchor || menuOf != sender) {
            return false;
        }
        type = 23;
    } else {
        return false;
    }
    const QJsonValue userId = copied(data, QStringLiteral("userId"));
    // The string test keeps a missing userId, which is null here, from counting as the user's own
    // when the configured id is empty.
    const bool self = userId.isString() && userId.toString() == config("userId");
    QJsonObject prank;
    prank.insert(QStringLiteral("type"), type);
    prank.insert(QStringLiteral("insertHead"), true);
    prank.insert(QStringLiteral("userId"), userId);
    prank.insert(QStringLiteral("userName"), copied(data, QStringLiteral("author")));
    // Here the level comes from the level key alone; the funLevel key that the chat line prefers
    // is not read.
    prank.insert(QStringLiteral("funLevel"), copied(data, QStringLiteral("level")));
    prank.insert(
        QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(asInt(data.value(QLatin1String("level"))), self));
    prank.insert(QStringLiteral("charmLevel"), copied(data, QStringLiteral("charmLevel")));
    prank.insert(QStringLiteral("charmLevelTooltip"),
        RCharmLevel::toolTipText(asInt(data.value(QLatin1String("charmLevel"))), self));
    // remove changes the string in place and takes out each occurrence of the marker, so it works
    // on a copy. A menu notice, type 23, carries no content field.
    if (type == 24) {
        prank.insert(QStringLiteral("content"), QString(text).remove(kPrankItemMarker));
    }
    emit sigInsertWebPublic(prank);
    return true;
}

void RAddHunderdMsg::insertGiftInfoToWebPublic(const QJsonObject& content)
{
    // Nothing is rejected in this builder: a missing field becomes an empty string or null, and a
    // gift line is emitted in each case.
    const QString selfId = config("userId");
    QJsonObject gift;
    gift.insert(QStringLiteral("type"), 2);
    gift.insert(QStringLiteral("insertHead"), true);

    const QString fromUserId = getJsonString(content, QStringLiteral("fromUserId"));
    const bool fromSelf = fromUserId == selfId;
    QJsonObject fromInfo;
    fromInfo.insert(QStringLiteral("userId"), fromUserId);
    // The signed-in user is shown as "you" instead of by nickname, for the sender here and for the
    // receiver below.
    fromInfo.insert(QStringLiteral("nickName"),
        fromSelf ? QStringLiteral("你") : getJsonString(content, QStringLiteral("fromNickName")));
    fromInfo.insert(QStringLiteral("funLevel"), copied(content, QStringLiteral("fromFunlevel")));
    fromInfo.insert(QStringLiteral("funLevelTooltip"),
        RFunLevelIcon::toolTipText(asInt(content.value(QLatin1String("fromFunlevel"))), fromSelf));
    gift.insert(QStringLiteral("fromInfo"), fromInfo);

    // toInfo is one object, not a list: each receiver writes the same keys, so the values of the
    // last object in the array remain. Without receivers it stays empty.
    QJsonObject toInfo;
    const QJsonValue receivers = content.value(QLatin1String("receiverInfos"));
    if (receivers.isArray()) {
        for (const QJsonValue& value : receivers.toArray()) {
            if (!value.isObject()) {
                continue;
            }
            const QJsonObject receiver = value.toObject();
            const QString toUserId = getJsonString(receiver, QStringLiteral("toUserId"));
            toInfo.insert(QStringLiteral("userId"), toUserId);
            toInfo.insert(QStringLiteral("nickName"),
                toUserId == selfId ? QStringLiteral("你") : getJsonString(receiver, QStringLiteral("toNickName")));
            // The receiver's level and the cloak are read from the gift message itself, not from
            // the receiver entry.
            toInfo.insert(QStringLiteral("funLevel"), copied(content, QStringLiteral("toFunlevel")));
            toInfo.insert(QStringLiteral("cloak"), copied(content, QStringLiteral("warriorCloak")));
        }
    }
    gift.insert(QStringLiteral("toInfo"), toInfo);

    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    // Gift ids have to be strings; a numeric or missing giftId or luckyGiftId is looked up as an
    // empty id.
    gift.insert(
        QStringLiteral("giftUrl"), gifts->getGiftImageUrlById(getJsonString(content, QStringLiteral("giftId"))));
    for (const char* key : { "giftNum", "groupNum", "giftCombo" }) {
        gift.insert(QLatin1String(key), copied(content, QLatin1String(key)));
    }
    gift.insert(QStringLiteral("luckyGiftUrl"),
        gifts->getGiftImageUrlById(getJsonString(content, QStringLiteral("luckyGiftId"))));
    gift.insert(QStringLiteral("sendAllMic"), copied(content, QStringLiteral("sendAllMic")));
    emit sigInsertWebPublic(gift);
}

int RAddHunderdMsg::getJsonInt(const QJsonObject& obj, const QString& key)
{
    const QJsonValue value = obj.value(key);
    // The -1 lets callers tell a missing or non-numeric field from a real 0. Fractions are cut, so
    // 3.9 gives 3.
    return value.isDouble() ? asInt(value) : -1;
}

QString RAddHunderdMsg::getJsonString(const QJsonObject& obj, const QString& key)
{
    const QJsonValue value = obj.value(key);
    return value.isString() ? value.toString() : QString();
}

QJsonObject RAddHunderdMsg::QStringToJson(const QString& text)
{
    QJsonParseError error;
    // The parser takes UTF-8 bytes, hence the conversion. A text such as "[1]" parses but is no
    // object and gives an empty object too, so the result alone does not tell a failure from "{}".
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo().noquote() << "RAddHunderdMsg::QStringToJson" << QStringLiteral("error: ") << int(error.error)
                          << error.errorString();
        return QJsonObject();
    }
    if (!document.isObject()) {
        qInfo().noquote() << "RAddHunderdMsg::QStringToJson"
                          << "parse_doucment is not object";
        return QJsonObject();
    }
    return document.object();
}
