#pragma once

#include <QByteArray>
#include <QCborValue>
#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QCborStreamWriter;
class RProtoBufMessage;
struct RProtoNode;

// Shared pointer to a message: the payload of every broadcast and reply.
using RProtoMsgPtr = QSharedPointer<RProtoBufMessage>;

// A message read and written by field name, without a compiled schema.
//
// A message has a proto file name, a type name and named fields. Each field
// keeps the type it was written with (the protobuf field-descriptor numbers
// below), is singular or repeated, and is either present or absent: a field set
// to 0 or "" is present, and an absent field is never confused with it.
//
// Nested messages are reached in two ways: as RProtoMsgPtr (getMutableMessage,
// getMutableRepeatedPtrField), or as raw element handles (void*) that a fresh
// RProtoBufMessage attaches to with make(void*). A handle stays valid while the
// message that holds the element is alive and the field is not rewritten.
//
// On the wire a message is CBOR (see toCbor/fromCbor).
class RProtoBufMessage : public QObject
{
    Q_OBJECT

public:
    // Field types, numbered as protobuf's field descriptors number them.
    enum FieldType {
        TYPE_NONE = 0,
        TYPE_DOUBLE = 1,
        TYPE_FLOAT = 2,
        TYPE_INT64 = 3,
        TYPE_UINT64 = 4,
        TYPE_INT32 = 5,
        TYPE_BOOL = 8,
        TYPE_STRING = 9,
        TYPE_MESSAGE = 11,
        TYPE_BYTES = 12,
        TYPE_UINT32 = 13,
    };

    explicit RProtoBufMessage(QObject* parent = nullptr);
    RProtoBufMessage(const RProtoBufMessage& other) = delete;
    RProtoBufMessage& operator=(const RProtoBufMessage& other) = delete;
    ~RProtoBufMessage() override;

    // Starts an empty message of the given type ("MyCmd.proto", "MyCmd.getUserOptList").
    bool make(const QString& protoFile, const QString& typeName);
    // Attaches to a nested message handed out as a raw handle; false for null.
    bool make(void* rawMessage);

    QString getProtoName() const; // the type name
    QString getProtoFile() const;

    // --- writers (false when the name is empty) ---
    bool setString(const QString& name, const QString& value);
    bool setInt32(const QString& name, qint32 value);
    bool setInt64(const QString& name, qint64 value);
    bool setUint32(const QString& name, quint32 value);
    bool setUint64(const QString& name, quint64 value);
    bool setBool(const QString& name, bool value);
    bool setDouble(const QString& name, double value);
    bool setFloat(const QString& name, float value);
    bool setBytes(const QString& name, const QByteArray& value);
    // Nested message: a deep copy of the given one.
    bool setMessage(const QString& name, const RProtoBufMessage& value);
    bool setMessage(const QString& name, const RProtoMsgPtr& value);

    // Append to a repeated field.
    bool addString(const QString& name, const QString& value);
    bool addString(const QString& name, const QStringList& values);
    bool addInt32(const QString& name, qint32 value);
    bool addInt32(const QString& name, const QVector<qint32>& values);
    bool addInt64(const QString& name, qint64 value);
    bool addUint32(const QString& name, quint32 value);
    bool addBool(const QString& name, bool value);
    bool addDouble(const QString& name, double value);
    bool addBytes(const QString& name, const QByteArray& value);
    bool addMessage(const QString& name, const RProtoBufMessage& value);
    bool addMessage(const QString& name, const RProtoMsgPtr& value);

    bool clearField(const QString& name);
    void clear();

    // --- readers ---
    // Reference forms store the field into out, or the default when it is
    // absent; pointer forms leave out unchanged when it is absent. Each returns
    // whether the field was there. Integer readers accept any integer field
    // that fits; getDouble also reads integers.
    bool hasField(const QString& name) const;

    bool getString(const QString& name, QString& out, const QString& defaultValue = QString()) const;
    bool getString(const QString& name, QString* out) const;
    bool getInt32(const QString& name, qint32& out, qint32 defaultValue = 0) const;
    bool getInt32(const QString& name, qint32* out) const;
    bool getInt64(const QString& name, qint64& out, qint64 defaultValue = 0) const;
    bool getInt64(const QString& name, qint64* out) const;
    bool getUint32(const QString& name, quint32& out, quint32 defaultValue = 0) const;
    bool getUint32(const QString& name, quint32* out) const;
    bool getUint64(const QString& name, quint64& out, quint64 defaultValue = 0) const;
    bool getUint64(const QString& name, quint64* out) const;
    bool getBool(const QString& name, bool& out, bool defaultValue = false) const;
    bool getBool(const QString& name, bool* out) const;
    bool getDouble(const QString& name, double& out, double defaultValue = 0.0) const;
    bool getDouble(const QString& name, double* out) const;
    bool getFloat(const QString& name, float& out, float defaultValue = 0.0f) const;
    bool getFloat(const QString& name, float* out) const;
    bool getBytes(const QString& name, QByteArray& out, const QByteArray& defaultValue = QByteArray()) const;
    bool getBytes(const QString& name, QByteArray* out) const;

    // Entry count of a field (repeated: its entries; singular: 1 when present); 0 when absent.
    int getFieldSize(const QString& name) const;
    int getFiledSize(const QString& name) const { return getFieldSize(name); }

    // Repeated scalars in wire order; the out list is replaced (empty when absent).
    bool getRepeatedString(const QString& name, QStringList& out) const;
    QStringList getRepeatedString(const QString& name) const;
    bool getRepeatedInt32(const QString& name, QVector<qint32>& out) const;
    QVector<qint32> getRepeatedInt32(const QString& name) const;
    bool getRepeatedInt64(const QString& name, QVector<qint64>& out) const;

    // Nested messages as raw handles for make(void*).
    QVector<void*> MutableRepeatedPtrField(const QString& name);
    bool MutableRepeatedMessage(const QString& name, int index, void*& out);
    void* MutableRepeatedMessage(const QString& name, int index);
    bool mutableMessage(const QString& name, void*& out);
    void* mutableMessage(const QString& name);

    // Nested messages as shared pointers sharing the data; null / empty when absent.
    RProtoMsgPtr getMutableMessage(const QString& name) const;
    QVector<RProtoMsgPtr> getMutableRepeatedPtrField(const QString& name) const;

    // The field's type number (TYPE_*) and whether it is present. For an absent
    // field the type registered for the message type is answered (see
    // registerFieldType), found staying false.
    int getFieldType(const QString& name, bool& found) const;
    int getFieldType(const QString& name, bool* found = nullptr) const;
    bool isRepeated(const QString& name) const;
    QStringList fieldNames() const; // in name order

    // JSON text of the fields (int64 and uint64 as texts, bytes as base 64);
    // indented when addWhitespace is true.
    QString ToJsonString(bool addWhitespace = false) const;
    QJsonObject toJsonObject() const;
    // Builds fields from JSON: integers become int32 (int64 when they don't fit),
    // other numbers double, objects nested messages, arrays repeated fields.
    bool fromJsonObject(const QJsonObject& object);

    // Deep copies.
    void copyFrom(const RProtoBufMessage& other);
    RProtoMsgPtr clone() const;
    // Same type name and equal fields (types included).
    bool equals(const RProtoBufMessage& other) const;

    // --- wire form ---
    QCborValue toCbor() const;
    QByteArray serialize() const;
    void writeCbor(QCborStreamWriter& writer) const;
    // Null with *error set for anything that is not a well-formed message
    // within the size and depth limits.
    static RProtoMsgPtr fromCbor(const QCborValue& value, QString* error = nullptr);
    static RProtoMsgPtr parse(const QByteArray& bytes, QString* error = nullptr);

    // Field types known for a message type, answered by getFieldType for fields
    // not set yet (the page bridge maps JSON values by them).
    static void registerFieldType(const QString& typeName, const QString& field, int type);
    // Loads {"Type.name": {"field": typeNumber, ...}, ...}; false when unreadable.
    static bool loadFieldTypes(const QString& path);

    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxEncodedSize = 8 * 1024 * 1024;
    // CBOR containers per message level: the message, its fields, a field, a list.
    static constexpr int kMaxCborDepth = 4 * (kMaxDepth + 2);

private:
    friend struct RProtoNode;
    explicit RProtoBufMessage(std::shared_ptr<RProtoNode> node);

    std::shared_ptr<RProtoNode> m_node;
};

Q_DECLARE_METATYPE(RProtoMsgPtr)
