/*
 * Stores a message as a tree of named, typed fields and converts it to and from JSON and CBOR. A
 * message object holds a shared pointer to a node; its setters and adders write fields into that
 * node, and its getters go through the template readers, which check type and range. Storing a
 * message in another, copying and cloning take deep copies, while the mutable accessors hand out
 * the stored child itself. Encoding walks the node recursively, and decoding builds a fresh node
 * that is kept only when the whole input was accepted. Field types registered per message type
 * live in one process-wide table behind a mutex.
 */
#include "rnetwork/RProtoBufMessage.h"

#include "rnetwork/RCborCheck.h"
#include "rnetwork/RJsonFile.h"
#include "rnetwork/RProtoNode.h"
#include "rutility/Fail.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <limits>

namespace {

using Node = RProtoNode;
using NodePtr = std::shared_ptr<RProtoNode>;
using M = RProtoBufMessage;

bool isSigned(int type)
{
    return type == M::TYPE_INT32 || type == M::TYPE_INT64;
}

bool isUnsigned(int type)
{
    return type == M::TYPE_UINT32 || type == M::TYPE_UINT64;
}

bool isFloating(int type)
{
    return type == M::TYPE_DOUBLE || type == M::TYPE_FLOAT;
}

// Gate for type numbers that come from outside, namely CBOR entries and field type files. A new
// field type has to be listed here as well as in scalarToJson, writeScalar and cborScalar, or
// decoding refuses it.
bool isKnownType(int type)
{
    switch (type) {
    case M::TYPE_DOUBLE:
    case M::TYPE_FLOAT:
    case M::TYPE_INT64:
    case M::TYPE_UINT64:
    case M::TYPE_INT32:
    case M::TYPE_BOOL:
    case M::TYPE_STRING:
    case M::TYPE_MESSAGE:
    case M::TYPE_BYTES:
    case M::TYPE_UINT32:
        return true;
    default:
        return false;
    }
}

// Reads an integer field of any integer type into T; false when absent,
// repeated, not an integer or out of T's range. out is written only on success.
template <typename T> bool readIntegralField(const RProtoField* field, T* out)
{
    // Only a singular field that holds a value can be read as one number; a repeated field is
    // refused even when it has exactly one element.
    if (!field || field->repeated || field->values.isEmpty()) {
        return false;
    }
    const QVariant& v = field->values.first();
    T value;
    if (isSigned(field->type)) {
        const qint64 x = v.toLongLong();
        // The upper bound is compared as quint64 because the maximum of quint64 does not fit in
        // qint64; the x > 0 test keeps a negative x from turning into a huge unsigned number
        // there. For T = quint32, -1 fails the first test, 3000000000 passes both; for T = qint32,
        // 3000000000 fails the second.
        if (x < static_cast<qint64>(std::numeric_limits<T>::min())
            || (x > 0 && static_cast<quint64>(x) > static_cast<quint64>(std::numeric_limits<T>::max()))) {
            return false;
        }
        value = static_cast<T>(x);
    } else if (isUnsigned(field->type)) {
        const quint64 x = v.toULongLong();
        // An unsigned value has no lower bound to check. A stored 4000000000 is refused for
        // qint32, whose maximum is 2147483647, and accepted for qint64.
        if (x > static_cast<quint64>(std::numeric_limits<T>::max())) {
            return false;
        }
        value = static_cast<T>(x);
    } else {
        // Bool, string, bytes, floating and message fields are not converted to integers.
        return false;
    }
    // A null out is allowed, so a caller can ask whether the field is readable as T without
    // fetching it.
    if (out) {
        *out = value;
    }
    return true;
}

// The pointer leads into the node's own container, so it must be used before the fields are
// changed. Null means that the field is absent, which the readers accept as input.
const RProtoField* fieldOf(const Node& node, const QString& name)
{
    auto it = node.fields.constFind(name);
    return it == node.fields.constEnd() ? nullptr : &it.value();
}

template <typename T> bool readIntegral(const Node& node, const QString& name, T* out)
{
    return readIntegralField(fieldOf(node, name), out);
}

// Passes the field through only when it is singular, of exactly this type and not empty, so
// callers may take first() without another check. It counts with size() rather than values, since
// a message field keeps its content in messages.
const RProtoField* singularField(const RProtoField* field, int type)
{
    if (!field || field->repeated || field->type != type || field->size() == 0) {
        return nullptr;
    }
    return field;
}

const RProtoField* singular(const Node& node, const QString& name, int type)
{
    return singularField(fieldOf(node, name), type);
}

// Reads a singular field of exactly the given type.
template <typename T> bool readSingularField(const RProtoField* field, int type, T* out)
{
    // The type passed in must be a scalar one, because the result is taken from values; singular
    // message fields go through singular() and then messages instead.
    const RProtoField* f = singularField(field, type);
    if (f && out) {
        *out = f->values.first().value<T>();
    }
    return f != nullptr;
}

// Unlike readIntegral, this does no conversion between types: a bool is not readable from an int32
// field, nor bytes from a string field.
template <typename T> bool readSingular(const Node& node, const QString& name, int type, T* out)
{
    return readSingularField(fieldOf(node, name), type, out);
}

// Reads a floating or integer field as T (double or float).
template <typename T> bool readFloating(const Node& node, const QString& name, T* out)
{
    auto it = node.fields.constFind(name);
    if (it == node.fields.constEnd() || it->repeated || it->values.isEmpty()) {
        return false;
    }
    const QVariant& v = it->values.first();
    double value = 0;
    // Integers are accepted too, because a JSON number such as 3.0 is stored as int32 by
    // jsonScalar and must still be readable as a double. A 64-bit integer beyond 2^53 may be
    // rounded on the way.
    if (isFloating(it->type)) {
        value = v.toDouble();
    } else if (isSigned(it->type)) {
        value = static_cast<double>(v.toLongLong());
    } else if (isUnsigned(it->type)) {
        value = static_cast<double>(v.toULongLong());
    } else {
        return false;
    }
    if (out) {
        *out = static_cast<T>(value);
    }
    return true;
}

// The reference forms of the readers: the default when the field was not read.
template <typename T> bool orDefault(bool found, T& out, const T& defaultValue)
{
    // The readers write out only on success, so a failed read ends here with the default and a
    // true result leaves the value just read.
    if (!found) {
        out = defaultValue;
    }
    return found;
}

// Builds a fresh singular field and inserts it over whatever had the name, even a repeated field
// or one of another type. An empty name is refused, as it is when adding and when decoding.
bool setScalar(Node& node, const QString& name, int type, const QVariant& value)
{
    if (name.isEmpty()) {
        return false;
    }
    RProtoField field;
    field.type = type;
    field.values.append(value);
    node.fields.insert(name, field);
    return true;
}

// The repeated field to append to, made when absent; null when the name is
// taken by a singular field or one of another type.
RProtoField* repeatedField(Node& node, const QString& name, int type)
{
    if (name.isEmpty()) {
        return nullptr;
    }
    auto it = node.fields.find(name);
    // The field is created before anything is appended, so adding an empty list still leaves an
    // empty repeated field, which hasField reports as present.
    if (it == node.fields.end()) {
        RProtoField field;
        field.type = type;
        field.repeated = true;
        it = node.fields.insert(name, field);
    }
    // A type is fixed by the first element: after addInt32 on a name, addInt64 on the same name
    // fails and leaves the field as it was. The returned pointer is valid until the container is
    // changed.
    if (!it->repeated || it->type != type) {
        return nullptr;
    }
    return &it.value();
}

bool addScalar(Node& node, const QString& name, int type, const QVariant& value)
{
    RProtoField* field = repeatedField(node, name, type);
    if (!field) {
        return false;
    }
    field->values.append(value);
    return true;
}

// --- field types registered per message type ---

QMutex& registryMutex()
{
    static QMutex mutex;
    return mutex;
}

// Maps message type name to field name to type number. Being a local static, it is built on first
// use, so it does not depend on the initialization order of other globals.
QHash<QString, QHash<QString, int>>& registry()
{
    static QHash<QString, QHash<QString, int>> types;
    return types;
}

// --- JSON ---

QJsonValue scalarToJson(int type, const QVariant& v)
{
    switch (type) {
    // 64-bit integers go out as decimal strings because a JSON number is commonly read as a
    // double, which is exact for whole numbers only up to 2^53. 9007199254740993 would otherwise
    // come back as 9007199254740992.
    case M::TYPE_INT64:
        return QString::number(v.toLongLong());
    case M::TYPE_UINT64:
        return QString::number(v.toULongLong());
    case M::TYPE_INT32:
        return static_cast<qint64>(v.toLongLong());
    // Widened to qint64 so that values above 2147483647 stay positive; each uint32 is also exact
    // as a double.
    case M::TYPE_UINT32:
        return static_cast<qint64>(v.toULongLong());
    case M::TYPE_BOOL:
        return v.toBool();
    case M::TYPE_STRING:
        return v.toString();
    // JSON has no binary type, so the bytes travel as Base64 text.
    case M::TYPE_BYTES:
        return QString::fromLatin1(v.toByteArray().toBase64());
    case M::TYPE_DOUBLE:
    case M::TYPE_FLOAT: {
        const double d = v.toDouble();
        // JSON has no number for NaN or the infinities, so these become strings.
        if (std::isfinite(d)) {
            return d;
        }
        return std::isnan(d) ? QStringLiteral("NaN")
                             : (d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    }
    default:
        return QJsonValue();
    }
}

// Writes field names and values only; type name, proto file and field types are not part of the
// result. Reading it back therefore guesses types from the JSON values, and an int64 written as a
// string returns as a string field.
QJsonObject nodeToJson(const Node& node)
{
    QJsonObject object;
    for (auto it = node.fields.constBegin(); it != node.fields.constEnd(); ++it) {
        const RProtoField& f = it.value();
        if (f.type == M::TYPE_MESSAGE) {
            // A repeated field is written even when empty, as [], while a singular field without
            // content is left out.
            if (f.repeated) {
                QJsonArray array;
                for (const NodePtr& child : f.messages) {
                    array.append(nodeToJson(*child));
                }
                object.insert(it.key(), array);
            } else if (!f.messages.isEmpty()) {
                object.insert(it.key(), nodeToJson(*f.messages.first()));
            }
        } else if (f.repeated) {
            QJsonArray array;
            for (const QVariant& v : f.values) {
                array.append(scalarToJson(f.type, v));
            }
            object.insert(it.key(), array);
        } else if (!f.values.isEmpty()) {
            object.insert(it.key(), scalarToJson(f.type, f.values.first()));
        }
    }
    return object;
}

bool jsonScalar(const QJsonValue& value, int* type, QVariant* out)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        *type = M::TYPE_BOOL;
        *out = value.toBool();
        return true;
    case QJsonValue::String:
        *type = M::TYPE_STRING;
        *out = value.toString();
        return true;
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Up to 2^53 a double represents each whole number exactly, so the cast to qint64 loses
        // nothing. NaN fails the floor comparison and infinity fails the size limit, so both stay
        // doubles and never reach the cast.
        if (std::floor(d) == d && std::fabs(d) <= 9007199254740992.0) {
            const qint64 i = static_cast<qint64>(d);
            *type = (i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max())
                ? M::TYPE_INT32
                : M::TYPE_INT64;
            *out = i;
        } else {
            *type = M::TYPE_DOUBLE;
            *out = d;
        }
        return true;
    }
    default:
        return false;
    }
}

// Fills node as it goes, so after a false result node may hold some of the fields; callers pass a
// scratch node and drop it on failure.
bool jsonToNode(const QJsonObject& object, Node& node, int depth)
{
    // The top object has depth 0 and each nested object adds one, which bounds the recursion at
    // kMaxDepth levels below the top.
    if (depth > M::kMaxDepth) {
        return false;
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString name = it.key();
        const QJsonValue value = it.value();
        // A null member counts as absent rather than as an error. Inside an array null is refused,
        // because jsonScalar does not accept it and skipping it would shift the later elements.
        if (name.isEmpty() || value.isNull() || value.isUndefined()) {
            continue;
        }
        RProtoField field;
        if (value.isObject()) {
            auto child = std::make_shared<Node>();
            if (!jsonToNode(value.toObject(), *child, depth + 1)) {
                return false;
            }
            field.type = M::TYPE_MESSAGE;
            field.messages.append(child);
        } else if (value.isArray()) {
            field.repeated = true;
            const QJsonArray array = value.toArray();
            for (const QJsonValue& element : array) {
                if (element.isObject()) {
                    // Type 0 means that no element has fixed the type yet. Objects may not follow
                    // scalars; the reverse order, a scalar after an object, ends in the final else
                    // below.
                    if (field.type != 0 && field.type != M::TYPE_MESSAGE) {
                        return false;
                    }
                    field.type = M::TYPE_MESSAGE;
                    auto child = std::make_shared<Node>();
                    if (!jsonToNode(element.toObject(), *child, depth + 1)) {
                        return false;
                    }
                    field.messages.append(child);
                    continue;
                }
                int type = 0;
                QVariant v;
                if (!jsonScalar(element, &type, &v)) {
                    return false;
                }
                // A list of numbers takes the widest kind among its elements.
                if (field.type == 0 || field.type == type) {
                    // Worked through for [1, 3000000000, 2.5]: the first element sets int32, the
                    // second widens it to int64, the third to double. A bool or string beside
                    // numbers matches no branch and fails the whole object.
                    field.type = type;
                } else if ((field.type == M::TYPE_INT32 && type == M::TYPE_INT64)
                    || (field.type == M::TYPE_INT64 && type == M::TYPE_INT32)) {
                    // No stored value needs converting here, because jsonScalar keeps both integer
                    // kinds as qint64.
                    field.type = M::TYPE_INT64;
                } else if ((isSigned(field.type) && type == M::TYPE_DOUBLE)
                    || (field.type == M::TYPE_DOUBLE && isSigned(type))) {
                    field.type = M::TYPE_DOUBLE;
                } else {
                    return false;
                }
                field.values.append(v);
            }
            if (field.type == 0) {
                // JSON does not tell the element type of [], so string is chosen. A later addInt32
                // on that field is refused, since repeatedField compares types.
                field.type = M::TYPE_STRING; // an empty list
            }
            // Elements seen before the list became double are still stored as integers. Converting
            // them at the end makes the list uniform, so [1, 2.5] holds 1.0 and 2.5.
            if (field.type == M::TYPE_DOUBLE) {
                for (QVariant& v : field.values) {
                    v = v.toDouble();
                }
            }
        } else {
            QVariant v;
            if (!jsonScalar(value, &field.type, &v)) {
                return false;
            }
            field.values.append(v);
        }
        node.fields.insert(name, field);
    }
    return true;
}

// --- CBOR ---
// A message is a map {"p": proto file, "t": type name, "f": {name: [type, repeated, payload]}};
// the payload of a repeated field is an array of entries.

const QString kKeyFile = QStringLiteral("p");
const QString kKeyType = QStringLiteral("t");
const QString kKeyFields = QStringLiteral("f");

void writeScalar(QCborStreamWriter& writer, int type, const QVariant& v)
{
    switch (type) {
    case M::TYPE_INT32:
    case M::TYPE_INT64:
        writer.append(static_cast<qint64>(v.toLongLong()));
        break;
    // The cast is undone by cborScalar: 18446744073709551615 is written as -1 and read back as the
    // same uint64. QCborValue keeps integers as qint64, so a larger unsigned number would not come
    // back as an integer.
    case M::TYPE_UINT32:
    case M::TYPE_UINT64:
        // Unsigned values travel as their 64-bit pattern.
        writer.append(static_cast<qint64>(v.toULongLong()));
        break;
    case M::TYPE_BOOL:
        writer.append(v.toBool());
        break;
    case M::TYPE_STRING:
        writer.append(v.toString());
        break;
    case M::TYPE_BYTES:
        writer.append(v.toByteArray());
        break;
    // Both floating types are written as doubles, which is also how they are held in the field.
    case M::TYPE_DOUBLE:
    case M::TYPE_FLOAT:
        writer.append(v.toDouble());
        break;
    default:
        writer.append(QCborSimpleType::Null);
        break;
    }
}

// Written field by field (a QCborMap would look up every key it inserts).
void writeNode(QCborStreamWriter& writer, const Node& node)
{
    // The count has to match the pairs appended below, here the three keys with their values; the
    // same holds for the field map and for each three-item entry. A message with one int32 field a
    // = 7 and no names becomes {"p": "", "t": "", "f": {"a": [type, false, 7]}}.
    writer.startMap(3);
    writer.append(kKeyFile);
    writer.append(node.protoFile);
    writer.append(kKeyType);
    writer.append(node.typeName);
    writer.append(kKeyFields);
    writer.startMap(static_cast<quint64>(node.fields.size()));
    for (auto it = node.fields.constBegin(); it != node.fields.constEnd(); ++it) {
        const RProtoField& f = it.value();
        writer.append(it.key());
        writer.startArray(3);
        writer.append(static_cast<qint64>(f.type));
        writer.append(f.repeated);
        if (f.repeated) {
            writer.startArray(static_cast<quint64>(f.size()));
            if (f.type == M::TYPE_MESSAGE) {
                for (const NodePtr& child : f.messages) {
                    writeNode(writer, *child);
                }
            } else {
                for (const QVariant& v : f.values) {
                    writeScalar(writer, f.type, v);
                }
            }
            writer.endArray();
        } else if (f.type == M::TYPE_MESSAGE) {
            // An empty map stands in for a missing child; cborToNode accepts it as a message
            // without names or fields.
            if (f.messages.isEmpty()) {
                writer.startMap(0);
                writer.endMap();
            } else {
                writeNode(writer, *f.messages.first());
            }
        } else if (!f.values.isEmpty()) {
            writeScalar(writer, f.type, f.values.first());
        } else {
            // Keeps the entry at the three items announced by startArray when there is no value to
            // write.
            writer.append(QCborSimpleType::Null);
        }
        writer.endArray();
    }
    writer.endMap();
    writer.endMap();
}

using peltra::fail;

// Checks one decoded value against the type its entry declares. Results are stored as qlonglong,
// qulonglong or double, the same forms the setters use, so a decoded message compares equal to the
// one that was encoded.
bool cborScalar(int type, const QCborValue& value, QVariant* out, QString* error)
{
    switch (type) {
    case M::TYPE_INT32:
        if (!value.isInteger() || value.toInteger() < std::numeric_limits<qint32>::min()
            || value.toInteger() > std::numeric_limits<qint32>::max()) {
            return fail(error, QStringLiteral("int32 field out of range"));
        }
        *out = static_cast<qlonglong>(value.toInteger());
        return true;
    case M::TYPE_INT64:
        if (!value.isInteger()) {
            return fail(error, QStringLiteral("int64 field is not an integer"));
        }
        *out = static_cast<qlonglong>(value.toInteger());
        return true;
    case M::TYPE_UINT32:
        // A uint32 is never written as a negative number, so unlike uint64 below a negative
        // integer is an error here.
        if (!value.isInteger() || value.toInteger() < 0 || value.toInteger() > std::numeric_limits<quint32>::max()) {
            return fail(error, QStringLiteral("uint32 field out of range"));
        }
        *out = static_cast<qulonglong>(value.toInteger());
        return true;
    // Any integer is accepted, since negative ones are the upper half of the uint64 range: -1
    // turns back into 18446744073709551615.
    case M::TYPE_UINT64:
        if (!value.isInteger()) {
            return fail(error, QStringLiteral("uint64 field is not an integer"));
        }
        *out = static_cast<qulonglong>(value.toInteger());
        return true;
    case M::TYPE_BOOL:
        if (!value.isBool()) {
            return fail(error, QStringLiteral("bool field is not a bool"));
        }
        *out = value.toBool();
        return true;
    case M::TYPE_STRING:
        if (!value.isString()) {
            return fail(error, QStringLiteral("string field is not a text"));
        }
        *out = value.toString();
        return true;
    case M::TYPE_BYTES:
        if (!value.isByteArray()) {
            return fail(error, QStringLiteral("bytes field is not a byte string"));
        }
        *out = value.toByteArray();
        return true;
    case M::TYPE_DOUBLE:
    case M::TYPE_FLOAT:
        // An integer is accepted as well, so a whole number encoded in the shorter integer form
        // still fits a floating field.
        if (!value.isDouble() && !value.isInteger()) {
            return fail(error, QStringLiteral("floating field is not a number"));
        }
        *out = value.toDouble();
        return true;
    default:
        return fail(error, QStringLiteral("unknown field type %1").arg(type));
    }
}

// Reads what writeNode wrote and checks the shape at each level before using it. It stops at the
// first error and may leave node partly filled, so the caller must discard node when this returns
// false.
bool cborToNode(const QCborValue& value, Node& node, int depth, QString* error)
{
    if (depth > M::kMaxDepth) {
        return fail(error, QStringLiteral("message nested too deeply"));
    }
    if (!value.isMap()) {
        return fail(error, QStringLiteral("message is not a map"));
    }
    const QCborMap map = value.toMap();
    const QCborValue file = map.value(kKeyFile);
    const QCborValue type = map.value(kKeyType);
    const QCborValue fields = map.value(kKeyFields);
    // A missing name or field map is allowed and gives an empty name or no fields; one that is
    // present with another kind of value is an error.
    if ((!file.isUndefined() && !file.isString()) || (!type.isUndefined() && !type.isString())) {
        return fail(error, QStringLiteral("message names are not texts"));
    }
    if (!fields.isUndefined() && !fields.isMap()) {
        return fail(error, QStringLiteral("message fields are not a map"));
    }
    node.protoFile = file.toString();
    node.typeName = type.toString();
    const QCborMap fieldMap = fields.toMap();
    for (auto it = fieldMap.constBegin(); it != fieldMap.constEnd(); ++it) {
        if (!it.key().isString() || it.key().toString().isEmpty()) {
            return fail(error, QStringLiteral("field name is not a text"));
        }
        const QString name = it.key().toString();
        // The size is checked first, so that the entries 0, 1 and 2 read below exist.
        if (!it.value().isArray() || it.value().toArray().size() != 3) {
            return fail(error, QStringLiteral("field %1 is malformed").arg(name));
        }
        const QCborArray entry = it.value().toArray();
        if (!entry.at(0).isInteger() || !isKnownType(static_cast<int>(entry.at(0).toInteger(-1)))
            || !entry.at(1).isBool()) {
            return fail(error, QStringLiteral("field %1 has no valid type").arg(name));
        }
        RProtoField field;
        field.type = static_cast<int>(entry.at(0).toInteger());
        field.repeated = entry.at(1).toBool();
        const QCborValue payload = entry.at(2);
        QCborArray items;
        if (field.repeated) {
            if (!payload.isArray()) {
                return fail(error, QStringLiteral("repeated field %1 is not an array").arg(name));
            }
            items = payload.toArray();
        } else {
            // A singular payload is wrapped in a one-item array so that the loop below handles
            // both kinds of field.
            items.append(payload);
        }
        for (const QCborValue& item : items) {
            if (field.type == M::TYPE_MESSAGE) {
                auto child = std::make_shared<Node>();
                if (!cborToNode(item, *child, depth + 1, error)) {
                    return false;
                }
                field.messages.append(child);
            } else {
                QVariant v;
                if (!cborScalar(field.type, item, &v, error)) {
                    // Puts the field name before the reason, as in "field a: int32 field out of
                    // range". An error from a nested message passes through unchanged above, so
                    // the text names the innermost field and not the path to it.
                    if (error) {
                        *error = QStringLiteral("field %1: %2").arg(name, *error);
                    }
                    return false;
                }
                field.values.append(v);
            }
        }
        node.fields.insert(name, field);
    }
    return true;
}

} // namespace

namespace rprotofield {

// These functions serve callers that already hold a field pointer and want the same checks as the
// message getters. A null field gives false, and out may be null.
bool readString(const RProtoField* field, QString* out)
{
    return readSingularField(field, RProtoBufMessage::TYPE_STRING, out);
}

// Accepts any integer field whose value fits, not just int32 fields; readString and readBool
// insist on the exact type.
bool readInt32(const RProtoField* field, qint32* out)
{
    return readIntegralField(field, out);
}

bool readInt64(const RProtoField* field, qint64* out)
{
    return readIntegralField(field, out);
}

bool readBool(const RProtoField* field, bool* out)
{
    return readSingularField(field, RProtoBufMessage::TYPE_BOOL, out);
}

} // namespace rprotofield

// --- RProtoNode ---

const RProtoNode& RProtoNode::of(const RProtoBufMessage& message)
{
    return *message.m_node;
}

// Returns a tree that shares no child node with this one, so that editing either leaves the other
// alone.
std::shared_ptr<RProtoNode> RProtoNode::deepCopy() const
{
    auto copy = std::make_shared<RProtoNode>();
    copy->protoFile = protoFile;
    copy->typeName = typeName;
    // This copies the child pointers, so for a moment both nodes refer to the same children. The
    // loop below then replaces each pointer with a copy; iterating as non-const detaches the Qt
    // containers first, which keeps the original's lists untouched.
    copy->fields = fields;
    for (RProtoField& field : copy->fields) {
        for (NodePtr& child : field.messages) {
            child = child->deepCopy();
        }
    }
    return copy;
}

// Compares type name, fields and nested messages, but not protoFile. Types must match as well, so
// an int32 5 and an int64 5 are different.
bool RProtoNode::equals(const RProtoNode& other) const
{
    if (typeName != other.typeName || fields.size() != other.fields.size()) {
        return false;
    }
    // Both iterators advance together, which relies on equal sets of names being visited in the
    // same order. jt needs no end check because the sizes were compared above.
    for (auto it = fields.constBegin(), jt = other.fields.constBegin(); it != fields.constEnd(); ++it, ++jt) {
        const RProtoField& a = it.value();
        const RProtoField& b = jt.value();
        if (it.key() != jt.key() || a.type != b.type || a.repeated != b.repeated || a.values.size() != b.values.size()
            || a.messages.size() != b.messages.size()) {
            return false;
        }
        for (int i = 0; i < a.values.size(); ++i) {
            const QVariant& x = a.values[i];
            const QVariant& y = b.values[i];
            // Floating values are equal when they are the same number or both not a number.
            const bool same = isFloating(a.type)
                ? (x.toDouble() == y.toDouble() || (std::isnan(x.toDouble()) && std::isnan(y.toDouble())))
                : x == y;
            if (!same) {
                return false;
            }
        }
        for (int i = 0; i < a.messages.size(); ++i) {
            if (!a.messages[i]->equals(*b.messages[i])) {
                return false;
            }
        }
    }
    return true;
}

// --- RProtoBufMessage ---

RProtoBufMessage::RProtoBufMessage(QObject* parent)
    : QObject(parent)
    , m_node(std::make_shared<RProtoNode>())
{ }

// Wraps an existing node without copying, so all messages built on one node see each other's
// changes. The node must not be null, because the other methods dereference m_node unchecked.
RProtoBufMessage::RProtoBufMessage(std::shared_ptr<RProtoNode> node)
    : m_node(std::move(node))
{ }

RProtoBufMessage::~RProtoBufMessage() = default;

// Starts over with a new empty node. Messages that shared the old node keep it and no longer
// follow this one. The reset happens even when the type name is empty and the result is false.
bool RProtoBufMessage::make(const QString& protoFile, const QString& typeName)
{
    m_node = std::make_shared<RProtoNode>();
    m_node->protoFile = protoFile;
    m_node->typeName = typeName;
    return !typeName.isEmpty();
}

bool RProtoBufMessage::make(void* rawMessage)
{
    if (!rawMessage) {
        return false;
    }
    // The pointer must be one handed out by mutableMessage or the MutableRepeated functions, and
    // its node must still be alive, because shared_from_this needs an existing owner. From here on
    // this message co-owns the node, so setting a field changes the message that contains it.
    m_node = static_cast<RProtoNode*>(rawMessage)->shared_from_this();
    return true;
}

QString RProtoBufMessage::getProtoName() const
{
    return m_node->typeName;
}

QString RProtoBufMessage::getProtoFile() const
{
    return m_node->protoFile;
}

bool RProtoBufMessage::setString(const QString& name, const QString& value)
{
    return setScalar(*m_node, name, TYPE_STRING, value);
}

bool RProtoBufMessage::setInt32(const QString& name, qint32 value)
{
    // Integers are stored in their 64-bit form whatever their type, so that readers, writers and
    // equals see one representation per signedness. The field type alone records the width.
    return setScalar(*m_node, name, TYPE_INT32, static_cast<qlonglong>(value));
}

bool RProtoBufMessage::setInt64(const QString& name, qint64 value)
{
    return setScalar(*m_node, name, TYPE_INT64, static_cast<qlonglong>(value));
}

bool RProtoBufMessage::setUint32(const QString& name, quint32 value)
{
    return setScalar(*m_node, name, TYPE_UINT32, static_cast<qulonglong>(value));
}

bool RProtoBufMessage::setUint64(const QString& name, quint64 value)
{
    return setScalar(*m_node, name, TYPE_UINT64, static_cast<qulonglong>(value));
}

bool RProtoBufMessage::setBool(const QString& name, bool value)
{
    return setScalar(*m_node, name, TYPE_BOOL, value);
}

bool RProtoBufMessage::setDouble(const QString& name, double value)
{
    return setScalar(*m_node, name, TYPE_DOUBLE, value);
}

bool RProtoBufMessage::setFloat(const QString& name, float value)
{
    // Each float is exact as a double, so getFloat returns the same number that was set.
    return setScalar(*m_node, name, TYPE_FLOAT, static_cast<double>(value));
}

bool RProtoBufMessage::setBytes(const QString& name, const QByteArray& value)
{
    return setScalar(*m_node, name, TYPE_BYTES, value);
}

bool RProtoBufMessage::setMessage(const QString& name, const RProtoBufMessage& value)
{
    if (name.isEmpty()) {
        return false;
    }
    RProtoField field;
    field.type = TYPE_MESSAGE;
    // The copy makes later changes to value invisible here, and lets a message be stored inside
    // itself without forming a cycle. To edit the stored child, use getMutableMessage.
    field.messages.append(value.m_node->deepCopy());
    m_node->fields.insert(name, field);
    return true;
}

bool RProtoBufMessage::setMessage(const QString& name, const RProtoMsgPtr& value)
{
    // A null pointer gives false and leaves an existing field of that name in place.
    return value && setMessage(name, *value);
}

bool RProtoBufMessage::addString(const QString& name, const QString& value)
{
    return addScalar(*m_node, name, TYPE_STRING, value);
}

bool RProtoBufMessage::addString(const QString& name, const QStringList& values)
{
    // The field is looked up once for the whole list, and a refusal comes before anything is
    // appended, so the list is added entirely or not at all.
    RProtoField* field = repeatedField(*m_node, name, TYPE_STRING);
    if (!field) {
        return false;
    }
    for (const QString& v : values) {
        field->values.append(v);
    }
    return true;
}

bool RProtoBufMessage::addInt32(const QString& name, qint32 value)
{
    return addScalar(*m_node, name, TYPE_INT32, static_cast<qlonglong>(value));
}

bool RProtoBufMessage::addInt32(const QString& name, const QVector<qint32>& values)
{
    RProtoField* field = repeatedField(*m_node, name, TYPE_INT32);
    if (!field) {
        return false;
    }
    for (qint32 v : values) {
        field->values.append(static_cast<qlonglong>(v));
    }
    return true;
}

bool RProtoBufMessage::addInt64(const QString& name, qint64 value)
{
    return addScalar(*m_node, name, TYPE_INT64, static_cast<qlonglong>(value));
}

bool RProtoBufMessage::addUint32(const QString& name, quint32 value)
{
    return addScalar(*m_node, name, TYPE_UINT32, static_cast<qulonglong>(value));
}

bool RProtoBufMessage::addBool(const QString& name, bool value)
{
    return addScalar(*m_node, name, TYPE_BOOL, value);
}

bool RProtoBufMessage::addDouble(const QString& name, double value)
{
    return addScalar(*m_node, name, TYPE_DOUBLE, value);
}

bool RProtoBufMessage::addBytes(const QString& name, const QByteArray& value)
{
    return addScalar(*m_node, name, TYPE_BYTES, value);
}

bool RProtoBufMessage::addMessage(const QString& name, const RProtoBufMessage& value)
{
    RProtoField* field = repeatedField(*m_node, name, TYPE_MESSAGE);
    if (!field) {
        return false;
    }
    // As in setMessage, the list gets its own copy and value stays independent.
    field->messages.append(value.m_node->deepCopy());
    return true;
}

bool RProtoBufMessage::addMessage(const QString& name, const RProtoMsgPtr& value)
{
    return value && addMessage(name, *value);
}

bool RProtoBufMessage::clearField(const QString& name)
{
    // False means that there was no such field.
    return m_node->fields.remove(name) > 0;
}

void RProtoBufMessage::clear()
{
    // Type name and proto file stay, and so does the node itself, so messages sharing it become
    // empty as well.
    m_node->fields.clear();
}

bool RProtoBufMessage::hasField(const QString& name) const
{
    return m_node->fields.contains(name);
}

// The getters come in pairs. The reference form always leaves out assigned, with the default when
// the read fails; the pointer form leaves out untouched on failure and accepts null. Both return
// whether the value was read.
bool RProtoBufMessage::getString(const QString& name, QString& out, const QString& defaultValue) const
{
    return orDefault(readSingular(*m_node, name, TYPE_STRING, &out), out, defaultValue);
}

bool RProtoBufMessage::getString(const QString& name, QString* out) const
{
    return readSingular(*m_node, name, TYPE_STRING, out);
}

bool RProtoBufMessage::getInt32(const QString& name, qint32& out, qint32 defaultValue) const
{
    // The range check follows the type of out, not the field's type: a uint32 field holding
    // 4000000000 gives the default and false here, while getInt64 reads it.
    return orDefault(readIntegral(*m_node, name, &out), out, defaultValue);
}

bool RProtoBufMessage::getInt32(const QString& name, qint32* out) const
{
    return readIntegral(*m_node, name, out);
}

bool RProtoBufMessage::getInt64(const QString& name, qint64& out, qint64 defaultValue) const
{
    return orDefault(readIntegral(*m_node, name, &out), out, defaultValue);
}

bool RProtoBufMessage::getInt64(const QString& name, qint64* out) const
{
    return readIntegral(*m_node, name, out);
}

bool RProtoBufMessage::getUint32(const QString& name, quint32& out, quint32 defaultValue) const
{
    return orDefault(readIntegral(*m_node, name, &out), out, defaultValue);
}

bool RProtoBufMessage::getUint32(const QString& name, quint32* out) const
{
    return readIntegral(*m_node, name, out);
}

bool RProtoBufMessage::getUint64(const QString& name, quint64& out, quint64 defaultValue) const
{
    return orDefault(readIntegral(*m_node, name, &out), out, defaultValue);
}

bool RProtoBufMessage::getUint64(const QString& name, quint64* out) const
{
    return readIntegral(*m_node, name, out);
}

bool RProtoBufMessage::getBool(const QString& name, bool& out, bool defaultValue) const
{
    return orDefault(readSingular(*m_node, name, TYPE_BOOL, &out), out, defaultValue);
}

bool RProtoBufMessage::getBool(const QString& name, bool* out) const
{
    return readSingular(*m_node, name, TYPE_BOOL, out);
}

bool RProtoBufMessage::getDouble(const QString& name, double& out, double defaultValue) const
{
    // Integer fields are readable here too, so a JSON 3 and a JSON 3.5 can be fetched the same
    // way.
    return orDefault(readFloating(*m_node, name, &out), out, defaultValue);
}

bool RProtoBufMessage::getDouble(const QString& name, double* out) const
{
    return readFloating(*m_node, name, out);
}

bool RProtoBufMessage::getFloat(const QString& name, float& out, float defaultValue) const
{
    return orDefault(readFloating(*m_node, name, &out), out, defaultValue);
}

bool RProtoBufMessage::getFloat(const QString& name, float* out) const
{
    return readFloating(*m_node, name, out);
}

bool RProtoBufMessage::getBytes(const QString& name, QByteArray& out, const QByteArray& defaultValue) const
{
    return orDefault(readSingular(*m_node, name, TYPE_BYTES, &out), out, defaultValue);
}

bool RProtoBufMessage::getBytes(const QString& name, QByteArray* out) const
{
    return readSingular(*m_node, name, TYPE_BYTES, out);
}

int RProtoBufMessage::getFieldSize(const QString& name) const
{
    auto it = m_node->fields.constFind(name);
    return it == m_node->fields.constEnd() ? 0 : it->size();
}

bool RProtoBufMessage::getRepeatedString(const QString& name, QStringList& out) const
{
    // Cleared before the checks, so a false result comes with an empty list and no old elements.
    out.clear();
    auto it = m_node->fields.constFind(name);
    // Only the type is checked, not repeated, so a singular string field gives a list of one.
    if (it == m_node->fields.constEnd() || it->type != TYPE_STRING) {
        return false;
    }
    for (const QVariant& v : it->values) {
        out.append(v.toString());
    }
    return true;
}

QStringList RProtoBufMessage::getRepeatedString(const QString& name) const
{
    QStringList list;
    getRepeatedString(name, list);
    return list;
}

bool RProtoBufMessage::getRepeatedInt32(const QString& name, QVector<qint32>& out) const
{
    out.clear();
    auto it = m_node->fields.constFind(name);
    // Any integer type will do, which matters for lists from JSON, where the type depends on the
    // size of the numbers.
    if (it == m_node->fields.constEnd() || !(isSigned(it->type) || isUnsigned(it->type))) {
        return false;
    }
    for (const QVariant& v : it->values) {
        out.append(static_cast<qint32>(v.toLongLong()));
    }
    return true;
}

QVector<qint32> RProtoBufMessage::getRepeatedInt32(const QString& name) const
{
    QVector<qint32> list;
    getRepeatedInt32(name, list);
    return list;
}

bool RProtoBufMessage::getRepeatedInt64(const QString& name, QVector<qint64>& out) const
{
    out.clear();
    auto it = m_node->fields.constFind(name);
    if (it == m_node->fields.constEnd() || !(isSigned(it->type) || isUnsigned(it->type))) {
        return false;
    }
    for (const QVariant& v : it->values) {
        out.append(v.toLongLong());
    }
    return true;
}

// The pointers are borrowed and stay valid while something owns the nodes; make(void*) turns one
// into a message that shares ownership. A name that is absent or not a message field gives an
// empty list.
QVector<void*> RProtoBufMessage::MutableRepeatedPtrField(const QString& name)
{
    QVector<void*> result;
    auto it = m_node->fields.constFind(name);
    if (it != m_node->fields.constEnd() && it->type == TYPE_MESSAGE) {
        for (const NodePtr& child : it->messages) {
            result.append(child.get());
        }
    }
    return result;
}

bool RProtoBufMessage::MutableRepeatedMessage(const QString& name, int index, void*& out)
{
    out = MutableRepeatedMessage(name, index);
    return out != nullptr;
}

void* RProtoBufMessage::MutableRepeatedMessage(const QString& name, int index)
{
    auto it = m_node->fields.constFind(name);
    // A missing field, another type and an index outside 0 to size - 1 all give null, so the
    // caller cannot tell them apart.
    if (it == m_node->fields.constEnd() || it->type != TYPE_MESSAGE || index < 0 || index >= it->messages.size()) {
        return nullptr;
    }
    return it->messages.at(index).get();
}

bool RProtoBufMessage::mutableMessage(const QString& name, void*& out)
{
    out = mutableMessage(name);
    return out != nullptr;
}

void* RProtoBufMessage::mutableMessage(const QString& name)
{
    // singular() refuses a repeated field, so this does not return the first element of a list;
    // MutableRepeatedMessage does that with index 0.
    const RProtoField* f = singular(*m_node, name, TYPE_MESSAGE);
    return f ? f->messages.first().get() : nullptr;
}

RProtoMsgPtr RProtoBufMessage::getMutableMessage(const QString& name) const
{
    const RProtoField* f = singular(*m_node, name, TYPE_MESSAGE);
    // The result wraps the stored node itself, so edits through it change this message even though
    // the method is const. It also shares ownership: if the field is later replaced or cleared,
    // the result stays usable but is no longer part of this message.
    return f ? RProtoMsgPtr(new RProtoBufMessage(f->messages.first())) : RProtoMsgPtr();
}

QVector<RProtoMsgPtr> RProtoBufMessage::getMutableRepeatedPtrField(const QString& name) const
{
    QVector<RProtoMsgPtr> result;
    auto it = m_node->fields.constFind(name);
    if (it != m_node->fields.constEnd() && it->type == TYPE_MESSAGE) {
        for (const NodePtr& child : it->messages) {
            result.append(RProtoMsgPtr(new RProtoBufMessage(child)));
        }
    }
    return result;
}

int RProtoBufMessage::getFieldType(const QString& name, bool& found) const
{
    return getFieldType(name, &found);
}

int RProtoBufMessage::getFieldType(const QString& name, bool* found) const
{
    auto it = m_node->fields.constFind(name);
    // found tells whether the field is set in this message. A type that comes from the registered
    // table is returned with found false.
    if (found) {
        *found = it != m_node->fields.constEnd();
    }
    if (it != m_node->fields.constEnd()) {
        return it->type;
    }
    // The lock is taken only for the fallback and held until the value has been copied out.
    // Unknown type and field names give TYPE_NONE without adding entries, because value() does not
    // insert.
    QMutexLocker lock(&registryMutex());
    return registry().value(m_node->typeName).value(name, TYPE_NONE);
}

bool RProtoBufMessage::isRepeated(const QString& name) const
{
    auto it = m_node->fields.constFind(name);
    return it != m_node->fields.constEnd() && it->repeated;
}

QStringList RProtoBufMessage::fieldNames() const
{
    return m_node->fields.keys();
}

QString RProtoBufMessage::ToJsonString(bool addWhitespace) const
{
    return QString::fromUtf8(
        QJsonDocument(nodeToJson(*m_node)).toJson(addWhitespace ? QJsonDocument::Indented : QJsonDocument::Compact));
}

QJsonObject RProtoBufMessage::toJsonObject() const
{
    return nodeToJson(*m_node);
}

bool RProtoBufMessage::fromJsonObject(const QJsonObject& object)
{
    // Decoding into a scratch node makes this all or nothing: on failure the message is unchanged.
    RProtoNode node;
    if (!jsonToNode(object, node, 0)) {
        return false;
    }
    for (auto it = node.fields.constBegin(); it != node.fields.constEnd(); ++it) {
        // Fields are merged in: a name in the object replaces the field of that name, while other
        // fields stay. A null member was skipped by jsonToNode, so it does not clear an existing
        // field.
        m_node->fields.insert(it.key(), it.value());
    }
    return true;
}

void RProtoBufMessage::copyFrom(const RProtoBufMessage& other)
{
    // Copying a message onto itself would only swap its node for an equal one and cut the tie to
    // messages sharing the old node.
    if (&other != this) {
        // This message moves to a new node instead of overwriting the old one. If it came from
        // getMutableMessage, the containing message keeps the old child and does not see the
        // copied content.
        m_node = other.m_node->deepCopy();
    }
}

RProtoMsgPtr RProtoBufMessage::clone() const
{
    // The clone has its own nodes throughout and no QObject parent.
    return RProtoMsgPtr(new RProtoBufMessage(m_node->deepCopy()));
}

bool RProtoBufMessage::equals(const RProtoBufMessage& other) const
{
    return m_node->equals(*other.m_node);
}

QCborValue RProtoBufMessage::toCbor() const
{
    // Goes through the encoded bytes so that writeNode remains the single definition of the
    // format.
    return QCborValue::fromCbor(serialize());
}

// Appends the message as one CBOR item at the writer's current position, so it can be embedded in
// a larger stream.
void RProtoBufMessage::writeCbor(QCborStreamWriter& writer) const
{
    writeNode(writer, *m_node);
}

QByteArray RProtoBufMessage::serialize() const
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    writeNode(writer, *m_node);
    return bytes;
}

// Takes a value that is already decoded, so the size limit and the rCheckCbor pass of parse do not
// apply; nesting, shape and types are checked by cborToNode. Failure gives a null pointer and the
// partly filled node is dropped.
RProtoMsgPtr RProtoBufMessage::fromCbor(const QCborValue& value, QString* error)
{
    auto node = std::make_shared<RProtoNode>();
    if (!cborToNode(value, *node, 0, error)) {
        return RProtoMsgPtr();
    }
    return RProtoMsgPtr(new RProtoBufMessage(node));
}

RProtoMsgPtr RProtoBufMessage::parse(const QByteArray& bytes, QString* error)
{
    // The checks run from cheap to costly: first the size, then a pass over the raw bytes, and
    // only then is the value tree built. Exactly kMaxEncodedSize bytes are still accepted.
    if (bytes.size() > kMaxEncodedSize) {
        fail(error, QStringLiteral("message larger than %1 bytes").arg(kMaxEncodedSize));
        return RProtoMsgPtr();
    }
    // Has to come before QCborValue::fromCbor, which builds the whole tree in memory;
    // kMaxCborDepth is the limit on raw CBOR nesting, where one message level takes several
    // containers.
    if (!rCheckCbor(bytes, kMaxCborDepth, error)) {
        return RProtoMsgPtr();
    }
    QCborParserError parseError;
    const QCborValue value = QCborValue::fromCbor(bytes, &parseError);
    if (parseError.error != QCborError::NoError) {
        fail(error, QStringLiteral("not CBOR: %1").arg(parseError.errorString()));
        return RProtoMsgPtr();
    }
    return fromCbor(value, error);
}

void RProtoBufMessage::registerFieldType(const QString& typeName, const QString& field, int type)
{
    QMutexLocker lock(&registryMutex());
    // Creates the message type's table when needed and replaces an earlier type for the same
    // field. The number is stored as given; loadFieldTypes checks it beforehand.
    registry()[typeName].insert(field, type);
}

// Expects an object of objects, message type name to field name to type number, and adds its
// entries to those already registered. False means that the file as a whole was not usable; true
// is returned even when single entries were left out.
bool RProtoBufMessage::loadFieldTypes(const QString& path)
{
    QString reason;
    const QJsonDocument doc = rReadJsonFile(path, "RProtoBufMessage:", &reason);
    if (reason.isEmpty() && !doc.isObject()) {
        reason = QStringLiteral("holds an array, not an object");
        qWarning().noquote() << "RProtoBufMessage:" << path << reason;
    }
    // Called on success too, with an empty reason, so the outcome is noted before the early return
    // below.
    rNoteStartupFile(path, reason);
    if (!reason.isEmpty()) {
        return false;
    }
    // Entries of the wrong type are left out, each one named.
    const QJsonObject types = doc.object();
    for (auto it = types.constBegin(); it != types.constEnd(); ++it) {
        if (!it.value().isObject()) {
            // left(100) keeps an overlong name in the file from flooding the log.
            qWarning().noquote() << "RProtoBufMessage:" << path << "entry" << it.key().left(100)
                                 << "is not an object of field types; left out";
            continue;
        }
        const QJsonObject fields = it.value().toObject();
        for (auto ft = fields.constBegin(); ft != fields.constEnd(); ++ft) {
            // -1 marks anything that is not a usable integer, so strings, bools and null fall out
            // at the test below. Comparing with the original double also turns down a fraction
            // such as 2.5.
            const int type = ft.value().isDouble() ? ft.value().toInt(-1) : -1;
            if (type < 0 || double(type) != ft.value().toDouble() || !isKnownType(type)) {
                qWarning().noquote() << "RProtoBufMessage:" << path << "field" << ft.key().left(100) << "of"
                                     << it.key().left(100) << "has no known type; left out";
                continue;
            }
            // The lock is taken per field inside registerFieldType, so a getFieldType on another
            // thread may see part of the file's entries while loading runs.
            registerFieldType(it.key(), ft.key(), type);
        }
    }
    return true;
}
