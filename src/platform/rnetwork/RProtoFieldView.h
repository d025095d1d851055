// Reading many fields of a message in one walk: where a handler would look up
// dozens of names, most of them absent, it visits the fields the message has.
#pragma once

#include <QString>

#include <functional>

class RProtoBufMessage;
class RProtoFieldView;
struct RProtoField;
struct RProtoNode;

using RProtoFieldVisitor = std::function<void(const QString& name, const RProtoFieldView& field)>;

// One field of a message during a walk (valid only inside the visit). Its
// readers follow the rules of RProtoBufMessage's pointer getters of the same
// names: out is written only when the field holds such a value, and the
// answer says whether it did.
class RProtoFieldView
{
public:
    bool getString(QString* out) const;
    bool getInt32(qint32* out) const;
    bool getInt64(qint64* out) const;
    bool getBool(bool* out) const;
    // A nested message field: its entry count, and a walk over one entry.
    int messageCount() const;
    void forEachField(int entry, const RProtoFieldVisitor& visit) const;

private:
    friend void forEachProtoField(const RProtoBufMessage& message, const RProtoFieldVisitor& visit);
    static void walk(const RProtoNode& node, const RProtoFieldVisitor& visit);
    explicit RProtoFieldView(const RProtoField* field)
        : m_field(field)
    { }
    const RProtoField* m_field = nullptr;
};

// Every present field of the message once, in name order.
void forEachProtoField(const RProtoBufMessage& message, const RProtoFieldVisitor& visit);
