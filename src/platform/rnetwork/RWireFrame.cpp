#include "rnetwork/RWireFrame.h"

#include "rnetwork/RCborCheck.h"

#include <QCborMap>
#include <QCborStreamWriter>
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
    const bool hasState = kind == Reply || kind == HeartBeatReply;
    const quint64 members = 1 + (seq ? 1 : 0) + (command.isEmpty() ? 0 : 1) + (hasState ? 1 : 0)
        + (hasState && code ? 1 : 0) + (text.isEmpty() ? 0 : 1) + (errorText.isEmpty() ? 0 : 1) + (serverTime ? 1 : 0)
        + (message ? 1 : 0);
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    writer.startMap(members);
    writer.append(kKind);
    writer.append(static_cast<qint64>(kind));
    if (seq) {
        writer.append(kSeq);
        writer.append(static_cast<qint64>(seq));
    }
    if (!command.isEmpty()) {
        writer.append(kCommand);
        writer.append(command);
    }
    if (hasState) {
        writer.append(kState);
        writer.append(static_cast<qint64>(state));
        if (code) {
            writer.append(kCode);
            writer.append(static_cast<qint64>(code));
        }
    }
    if (!text.isEmpty()) {
        writer.append(kText);
        writer.append(text);
    }
    if (!errorText.isEmpty()) {
        writer.append(kErrorText);
        writer.append(errorText);
    }
    if (serverTime) {
        writer.append(kTime);
        writer.append(serverTime);
    }
    if (message) {
        writer.append(kMessage);
        message->writeCbor(writer);
    }
    writer.endMap();
    return bytes;
}

RWireFrame RWireFrame::decode(const QByteArray& bytes, QString* error)
{
    if (bytes.size() > kMaxFrameSize) {
        return invalid(error, QStringLiteral("frame larger than %1 bytes").arg(kMaxFrameSize));
    }
    // A frame is a map: anything else is refused at its first byte, before
    // the whole of it is looked through.
    if (bytes.isEmpty() || (static_cast<uchar>(bytes.at(0)) >> 5) != 5) {
        return invalid(error, QStringLiteral("frame is not a map"));
    }
    QString cborError;
    if (!rCheckCbor(bytes, RProtoBufMessage::kMaxCborDepth + 1, &cborError)) {
        return invalid(error, QStringLiteral("frame is not CBOR: %1").arg(cborError));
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
        || !optionalInt(
            map, kTime, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), &frame.serverTime)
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
