#pragma once

// Inner data of RProtoBufMessage; only the message and its codec include this.

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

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
};
