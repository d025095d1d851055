/*
 * Turns message items into nested wire messages and back, builds messages and failure replies, and
 * computes message ids. Writing and reading mirror each other: writeItems() puts each item through
 * itemToWire(), readItems() goes through itemFromWire(), and the integer "type" field tells which
 * other fields count. Field names and the withLocal flag must therefore agree on both sides.
 * Nothing here keeps state between calls, so nextUniqueId() needs the last id from its caller.
 */
#include "imvex/RImWire.h"

#include "imvex/RCustomItem.h"
#include "imvex/RFaceItem.h"
#include "imvex/RImMsg.h"
#include "imvex/RImageItem.h"
#include "imvex/RTextItem.h"
#include "imvex/RVoiceItem.h"

namespace RImWire {

const QString kLogin = QStringLiteral("ImCmd.login");
const QString kLogout = QStringLiteral("ImCmd.logout");
const QString kJoinGroup = QStringLiteral("ImCmd.joinGroup");
const QString kQuitGroup = QStringLiteral("ImCmd.quitGroup");
const QString kSendMsg = QStringLiteral("ImCmd.sendMsg");
const QString kPushNewMsg = QStringLiteral("ImResult.NewMsg");
const QString kPushForceOffline = QStringLiteral("ImResult.ForceOffline");

QString errorText(int code)
{
    switch (code) {
    case kErrNetwork:
        return QStringLiteral("网络错误，请稍后再试");
    case kErrTimeout:
        return QStringLiteral("超时，请稍后再试");
    case kErrNotLoggedIn:
        return QStringLiteral("IM未登录");
    case kErrBadSign:
        return QStringLiteral("IM签名无效");
    case kErrBadMessage:
        return QStringLiteral("消息内容无效");
    case kErrFileTooLarge:
        return QStringLiteral("图片过大");
    case kErrFileUnreadable:
        return QStringLiteral("图片读取失败");
    case kErrNotMember:
        return QStringLiteral("不在该群组中");
    case kErrMuted:
        return QStringLiteral("您已被禁言");
    case kErrNoUser:
        return QStringLiteral("用户不存在");
    // Covers every code without a case above, so an unlisted code also reads as a failed send.
    default:
        return QStringLiteral("发送失败");
    }
}

RRServerResponse failure(int code)
{
    const QString text = errorText(code);
    return RRServerResponse(code, code, RProtoMsgPtr(), text, text);
}

RProtoMsgPtr newMessage(const QString& typeName)
{
    auto message = RProtoMsgPtr::create();
    // The part before the first dot picks the proto file: "ImCmd.login" gives "ImCmd.proto", while
    // the type keeps its full name.
    message->make(typeName.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), typeName);
    return message;
}

RProtoMsgPtr itemToWire(const RMsgItem& item, bool withLocal)
{
    RProtoMsgPtr wire = newMessage(QStringLiteral("ImCmd.Item"));
    wire->setInt32(QStringLiteral("type"), item.itemType);
    // The static casts below rely on itemType matching the object's real class; a mismatch would
    // be undefined behaviour.
    switch (item.itemType) {
    case RMsgItem::kText:
        wire->setString(QStringLiteral("text"), static_cast<const RTextItem&>(item).text);
        break;
    case RMsgItem::kFace:
        wire->setInt32(QStringLiteral("faceIndex"), static_cast<const RFaceItem&>(item).faceIndex);
        break;
    case RMsgItem::kCustom: {
        const auto& custom = static_cast<const RCustomItem&>(item);
        wire->setString(QStringLiteral("payload"), custom.payload);
        wire->setString(QStringLiteral("displayText"), custom.displayText);
        wire->setString(QStringLiteral("kindTag"), custom.kindTag);
        break;
    }
    case RMsgItem::kImage: {
        const auto& image = static_cast<const RImageItem&>(item);
        wire->setString(QStringLiteral("imageUrl"), image.imageUrl);
        wire->setString(QStringLiteral("thumbUrl"), image.thumbUrl);
        wire->setString(QStringLiteral("format"), image.format);
        if (withLocal) {
            wire->setString(QStringLiteral("imagePath"), image.imagePath);
            wire->setString(QStringLiteral("thumbPath"), image.thumbPath);
            // A voice item's downloadState travels under the same field name, so "level" has
            // meaning only together with "type".
            wire->setInt32(QStringLiteral("level"), image.imageLevel);
        }
        break;
    }
    case RMsgItem::kVoice: {
        const auto& voice = static_cast<const RVoiceItem&>(item);
        wire->setString(QStringLiteral("url"), voice.url);
        wire->setInt32(QStringLiteral("duration"), voice.duration);
        wire->setString(QStringLiteral("fileName"), voice.fileName);
        wire->setString(QStringLiteral("format"), voice.format);
        if (withLocal) {
            wire->setString(QStringLiteral("localPath"), voice.localPath);
            wire->setInt32(QStringLiteral("level"), voice.downloadState);
        }
        break;
    }
    // An unknown kind leaves with its type alone, and itemFromWire() answers null for it.
    default:
        break;
    }
    return wire;
}

RMsgItem* itemFromWire(const RProtoBufMessage& wire, bool withLocal)
{
    const auto text = [&wire](const char* name) {
        QString value;
        wire.getString(QLatin1String(name), value);
        return value;
    };
    const auto number = [&wire](const char* name) {
        // Starts at 0, so that a getter which leaves it untouched yields 0 rather than an
        // indeterminate value.
        qint32 value = 0;
        wire.getInt32(QLatin1String(name), value);
        return value;
    };
    switch (number("type")) {
    case RMsgItem::kText:
        return new RTextItem(text("text"));
    case RMsgItem::kFace:
        return new RFaceItem(number("faceIndex"));
    case RMsgItem::kCustom:
        return new RCustomItem(text("payload"), text("displayText"), text("kindTag"));
    case RMsgItem::kImage: {
        auto* image = new RImageItem();
        image->imageUrl = text("imageUrl");
        image->thumbUrl = text("thumbUrl");
        image->format = text("format");
        if (withLocal) {
            image->imagePath = text("imagePath");
            image->thumbPath = text("thumbPath");
            image->imageLevel = number("level");
        }
        return image;
    }
    case RMsgItem::kVoice: {
        auto* voice = new RVoiceItem();
        voice->url = text("url");
        voice->duration = number("duration");
        voice->fileName = text("fileName");
        voice->format = text("format");
        if (withLocal) {
            voice->localPath = text("localPath");
            voice->downloadState = number("level");
        }
        return voice;
    }
    default:
        return nullptr;
    }
}

void writeItems(const RImMsg& msg, RProtoBufMessage& target, bool withLocal)
{
    const QVector<RMsgItem*> items = msg.getMsgList();
    for (const RMsgItem* item : items) {
        target.addMessage(QStringLiteral("items"), itemToWire(*item, withLocal));
    }
}

void readItems(const RProtoBufMessage& source, RImMsg& msg, bool withLocal)
{
    const QVector<RProtoMsgPtr> items = source.getMutableRepeatedPtrField(QStringLiteral("items"));
    for (const RProtoMsgPtr& wire : items) {
        if (wire) {
            // The new item goes straight to the message; no pointer to it is kept here.
            msg.addItem(itemFromWire(*wire, withLocal));
        }
    }
}

quint64 nextUniqueId(quint64 last, qint64 nowMs, bool local)
{
    constexpr quint64 kLocalBit = 2048;
    // The low 12 bits hold the side bit (2048) and a counter from 0 to 2047. A clock before the
    // epoch counts as 0, since a negative value cast to unsigned would give a huge id.
    const quint64 base = (quint64(qMax<qint64>(nowMs, 0)) << 12) | (local ? kLocalBit : 0);
    // With a clock that stands still or goes back, last + 1 wins, so ids keep growing: last 4096
    // at 1 ms gives 4097 for the server side.
    quint64 id = qMax(base, last + 1);
    // last + 1 can land in the other side's half, when the counter runs out or last came from that
    // side. The next millisecond slot is then taken: for a server id at 1 ms, last 6143 gives
    // 6144, whose bit 11 is set, so the result is 8192.
    if (((id & kLocalBit) != 0) != local) {
        id = (((id >> 12) + 1) << 12) | (local ? kLocalBit : 0);
    }
    return id;
}

} // namespace RImWire
