#include "rnetwork/RWireFrame.h"

#include <QCborMap>
#include <QCborValue>

namespace {

const QString kKind = QStringLiteral("k");
const QString kSeq = QStringLiteral("s");
const QString kCommand = QStringLiteral("c");
const QString kState = QStringLiteral("st");
const QString kCode = QStringLiteral("cd");
const QString kText = QStringLiteral("tx");
const QString kErrorText = QStringLiteral("et");
const QString kTime = QStringLiteral("tm");
const QString kMessage = QStringLiteral("m");

RWireFrame invalid(QString* error, const QString& text)
{
    if (error) {
        *error = text;
    }
    return RWireFrame();
}

bool optionalText(const QCborMap& map, const QString& key, QString* out)
{
    const QCborValue v = map.value(key);
    if (v.isUndefined()) {
        return true;
    }
    if (!v.isString()) {
        return false;
    }
    *out = v.toString();
    return true;
}

bool optionalInt(const QCborMap& map, const QString& key, qint64 lo, qint64 hi, qint64* out)
{
    const QCborValue v = map.value(key);
    if (v.isUndefined()) {
        return true;
    }
    if (!v.isInteger() || v.toInteger() < lo || v.toInteger() > hi) {
        return false;
    }
    *out = v.toInteger();
    return true;
}

} // namespace

QByteArray RWireFrame::encode() const
{
    QCborMap map;
    map.insert(kKind, static_cast<int>(kind));
    if (seq) {
        map.insert(kSeq, static_cast<qint64>(seq));
    }
    if (!command.isEmpty()) {
        map.insert(kCommand, command);
    }
    if (kind == Reply || kind == HeartBeatReply) {
        map.insert(kState, state);
        if (code) {
            map.insert(kCode, code);
        }
    }
    if (!text.isEmpty()) {
        map.insert(kText, text);
    }
    if (!errorText.isEmpty()) {
        map.insert(kErrorText, errorText);
    }
    if (serverTime) {
        map.insert(kTime, serverTime);
    }
    if (message) {
        map.insert(kMessage, message->toCbor());
    }
    return map.toCborValue().toCbor();
}

RWireFrame RWireFrame::decode(const QByteArray& bytes, QString* error)
{
    if (bytes.size() > kMaxFrameSize) {
        return invalid(error, QStringLiteral("frame larger than %1 bytes").arg(kMaxFrameSize));
    }
    QCborParserError parseError;
    const QCborValue value = QCborValue::fromCbor(bytes, &parseError);
    if (parseError.error != QCborError::NoError) {
        return invalid(error, QStringLiteral("frame is not CBOR: %1").arg(parseError.errorString()));
    }
    if (!value.isMap()) {
        return invalid(error, QStringLiteral("frame is not a map"));
    }
    const QCborMap map = value.toMap();
    qint64 kindNumber = 0;
    if (!optionalInt(map, kKind, Request, ProtoError, &kindNumber) || kindNumber == 0) {
        return invalid(error, QStringLiteral("frame has no valid kind"));
    }
    RWireFrame frame;
    qint64 seq = 0;
    qint64 state = 0;
    qint64 code = 0;
    if (!optionalInt(map, kSeq, 0, std::numeric_limits<qint64>::max(), &seq)
        || !optionalInt(map, kState, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), &state)
        || !optionalInt(map, kCode, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), &code)
        || !optionalInt(map, kTime, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                        &frame.serverTime)
        || !optionalText(map, kCommand, &frame.command) || !optionalText(map, kText, &frame.text)
        || !optionalText(map, kErrorText, &frame.errorText)) {
        return invalid(error, QStringLiteral("frame member of the wrong type"));
    }
    frame.seq = static_cast<quint64>(seq);
    frame.state = static_cast<int>(state);
    frame.code = static_cast<int>(code);
    const QCborValue message = map.value(kMessage);
    if (!message.isUndefined()) {
        QString messageError;
        frame.message = RProtoBufMessage::fromCbor(message, &messageError);
        if (!frame.message) {
            return invalid(error, QStringLiteral("frame message: %1").arg(messageError));
        }
    }
    const Kind kind = static_cast<Kind>(kindNumber);
    if ((kind == Request || kind == Broadcast) && frame.command.isEmpty()) {
        return invalid(error, QStringLiteral("frame without a command name"));
    }
    if ((kind == Request || kind == Reply || kind == HeartBeat || kind == HeartBeatReply) && frame.seq == 0) {
        return invalid(error, QStringLiteral("frame without a sequence number"));
    }
    if (kind == Broadcast && !frame.message) {
        return invalid(error, QStringLiteral("broadcast without a message"));
    }
    frame.kind = kind;
    return frame;
}
