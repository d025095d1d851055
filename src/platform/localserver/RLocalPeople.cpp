#include "localserver/RLocalPeople.h"
#include "localserver/RLocalWorld.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QVector>

namespace localpeople {

namespace {

// A field of a message and the field of the person's record it tells.
struct Told
{
    QString field;
    QString record;
};

// A field naming a person by id and the fields beside it that tell that person.
struct Person
{
    QString idField;
    QVector<Told> told;
};

const QString kName = QStringLiteral("nickName");
const QString kLevel = QStringLiteral("funLevel");
const QString kPicture = QStringLiteral("headUrl");
const QString kNoble = QStringLiteral("nobleId");

const QVector<Person>& people()
{
    static const QVector<Person> list {
        { QStringLiteral("userId"),
            { { QStringLiteral("nickName"), kName }, { QStringLiteral("userName"), kName },
                { QStringLiteral("nickname"), kName }, { QStringLiteral("name"), kName },
                { QStringLiteral("funLevel"), kLevel }, { QStringLiteral("funlevel"), kLevel },
                { QStringLiteral("thirdIconurl"), kPicture }, { QStringLiteral("avatar"), kPicture },
                { QStringLiteral("headUrl"), kPicture }, { QStringLiteral("userHeadUrl"), kPicture },
                { QStringLiteral("userIcon"), kPicture }, { QStringLiteral("userUrl"), kPicture },
                { QStringLiteral("nobleId"), kNoble }, { QStringLiteral("currNobleId"), kNoble } } },
        { QStringLiteral("fromUserId"),
            { { QStringLiteral("fromNickName"), kName }, { QStringLiteral("fromFunlevel"), kLevel } } },
        { QStringLiteral("toUserId"),
            { { QStringLiteral("toNickName"), kName }, { QStringLiteral("toFunlevel"), kLevel } } },
        { QStringLiteral("sendUserId"),
            { { QStringLiteral("sendNickName"), kName }, { QStringLiteral("sendUserName"), kName },
                { QStringLiteral("sendUserHeadUrl"), kPicture } } },
        { QStringLiteral("senderId"), { { QStringLiteral("senderName"), kName } } },
        { QStringLiteral("beStampUserId"), { { QStringLiteral("beStampUserName"), kName } } },
        { QStringLiteral("anchorId"),
            { { QStringLiteral("anchorName"), kName }, { QStringLiteral("anchorNickName"), kName },
                { QStringLiteral("anchorHeadUrl"), kPicture }, { QStringLiteral("anchorIcon"), kPicture } } },
    };
    return list;
}

// The record's value in the form the message gives the field (a level the
// step wrote as a text stays a text).
QJsonValue asGiven(const QJsonValue& record, const QJsonValue& given)
{
    if (given.isString() && record.isDouble()) {
        return QString::number(record.toInt());
    }
    return record;
}

// Where an object names a person by no id, only by her head picture
// ("image/head/<id>.png"), the picture's field tells whose the names beside
// it are: "leftUserHeadUrl" with "leftUserName", "headUrl" with "nickName".
bool tellByPicture(const RLocalWorld& world, QJsonObject& object)
{
    static const QRegularExpression head(QStringLiteral("^image/head/([0-9]+)\\.png$"));
    static const QStringList pictureParts { QStringLiteral("UserHeadUrl"), QStringLiteral("HeadUrl"),
        QStringLiteral("headUrl"), QStringLiteral("UserIcon"), QStringLiteral("Icon"), QStringLiteral("Avatar"),
        QStringLiteral("avatar"), QStringLiteral("thirdIconurl") };
    bool changed = false;
    const QStringList keys = object.keys();
    for (const QString& key : keys) {
        const QRegularExpressionMatch match = head.match(object.value(key).toString());
        if (!match.hasMatch()) {
            continue;
        }
        const QJsonObject record = world.user(match.captured(1));
        QString part;
        for (const QString& each : pictureParts) {
            if (key.endsWith(each)) {
                part = each;
                break;
            }
        }
        if (record.isEmpty() || part.isEmpty()) {
            continue;
        }
        const QString prefix = key.chopped(part.size());
        const QStringList names = prefix.isEmpty()
            ? QStringList { QStringLiteral("nickName"), QStringLiteral("userName"), QStringLiteral("nickname") }
            : QStringList { prefix + QStringLiteral("UserName"), prefix + QStringLiteral("NickName"),
                  prefix + QStringLiteral("Name") };
        const QJsonValue name = record.value(kName);
        for (const QString& field : names) {
            if (object.contains(field) && name.isString() && object.value(field) != name) {
                object.insert(field, name);
                changed = true;
            }
        }
        const QJsonValue picture = record.value(kPicture);
        if (picture.isString() && object.value(key) != picture) {
            object.insert(key, picture);
            changed = true;
        }
    }
    return changed;
}

// Tells the people of one object from their records; always: fields of the
// "userId" person told even where the object leaves them out.
bool tellObject(const RLocalWorld& world, QJsonObject& object, const QVector<Told>& extra, const QStringList& always)
{
    if (object.value(QStringLiteral("isWarriorCloak")).toBool()) {
        return false;
    }
    bool changed = false;
    bool byId = false;
    for (const Person& person : people()) {
        byId = byId || object.contains(person.idField);
        const QJsonValue id = object.value(person.idField);
        if (!id.isString() || id.toString().isEmpty()) {
            continue;
        }
        const QJsonObject record = world.user(id.toString());
        if (record.isEmpty()) {
            continue;
        }
        QVector<Told> told = person.told;
        if (person.idField == QLatin1String("userId")) {
            told += extra;
        }
        for (const Told& each : qAsConst(told)) {
            QJsonValue value = record.value(each.record);
            // A record without a noble rank is a person who holds none.
            if (each.record == kNoble && value.isUndefined()) {
                value = 0;
            }
            const bool wanted = object.contains(each.field)
                || (person.idField == QLatin1String("userId") && always.contains(each.field));
            if (!wanted || value.isUndefined() || value.isNull()) {
                continue;
            }
            const QJsonValue now = asGiven(value, object.value(each.field));
            if (object.value(each.field) != now) {
                object.insert(each.field, now);
                changed = true;
            }
        }
    }
    if (!byId && tellByPicture(world, object)) {
        changed = true;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isObject()) {
            QJsonObject inner = it.value().toObject();
            if (tellObject(world, inner, extra, {})) {
                it.value() = inner;
                changed = true;
            }
        } else if (it.value().isArray()) {
            QJsonArray items = it.value().toArray();
            bool itemsChanged = false;
            for (int i = 0; i < items.size(); ++i) {
                if (!items.at(i).isObject()) {
                    continue;
                }
                QJsonObject inner = items.at(i).toObject();
                if (tellObject(world, inner, extra, {})) {
                    items.replace(i, inner);
                    itemsChanged = true;
                }
            }
            if (itemsChanged) {
                it.value() = items;
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace

bool tellAsNow(const RLocalWorld& world, const QString& name, QJsonObject& fields)
{
    static const QStringList entrant { QStringLiteral("nickName"), QStringLiteral("funLevel"),
        QStringLiteral("thirdIconurl"), QStringLiteral("nobleId") };
    const bool entry = name == QLatin1String("RoomResult.EnterRoomBroadcast");
    bool changed = tellObject(world, fields, {}, entry ? entrant : QStringList());
    // A room reads an entry that does not say otherwise as a newcomer's: the
    // world's people have their accounts long since, so their entries say so
    // (in every live, not only in the ones whose steps remembered to).
    if (entry && !fields.contains(QStringLiteral("isNewUser"))
        && !world.user(fields.value(QStringLiteral("userId")).toString()).isEmpty()) {
        fields.insert(QStringLiteral("isNewUser"), false);
        changed = true;
    }
    return changed;
}

bool tellLineAsNow(const RLocalWorld& world, QJsonObject& line)
{
    // In a chat line "level" is the speaker's wealth level.
    static const QVector<Told> level { { QStringLiteral("level"), kLevel } };
    return tellObject(world, line, level, {});
}

} // namespace localpeople
