#pragma once

// Inner data of RProtoBufMessage; only the message and its codec include this.

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class QString;
class RProtoBufMessage;
struct RProtoNode;

struct RProtoField
{
    int type = 0;
    bool repeated = false;
    // Scalars: qlonglong for signed integers, qulonglong for unsigned ones,
    // double for double and float, bool, QString, QByteArray.
    QVector<QVariant> values;
    // Entries of a message field.
    QVector<std::shared_ptr<RProtoNode>> messages;

    int size() const { return type == 11 ? messages.size() : values.size(); }
};

struct RProtoNode : std::enable_shared_from_this<RProtoNode>
{
    QString protoFile;
    QString typeName;
    QMap<QString, RProtoField> fields;

    std::shared_ptr<RProtoNode> deepCopy() const;
    bool equals(const RProtoNode& other) const;

    // The data of a message, for the readers that walk it (RProtoFieldView).
    static const RProtoNode& of(const RProtoBufMessage& message);
};

// A field's value by the rules of RProtoBufMessage's pointer getters: out is
// written only when the field holds such a value.
namespace rprotofield {
bool readString(const RProtoField* field, QString* out);
bool readInt32(const RProtoField* field, qint32* out);
bool readInt64(const RProtoField* field, qint64* out);
bool readBool(const RProtoField* field, bool* out);
} // namespace rprotofield
