/*
 * Walks the present fields of a message and hands each one to a visitor as a view that borrows the
 * stored field. Scalar reads go to the rprotofield helpers, and a nested message entry goes
 * through the same walk() again.
 */
#include "rnetwork/RProtoFieldView.h"

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RProtoNode.h"

bool RProtoFieldView::getString(QString* out) const
{
    return rprotofield::readString(m_field, out);
}

bool RProtoFieldView::getInt32(qint32* out) const
{
    return rprotofield::readInt32(m_field, out);
}

bool RProtoFieldView::getInt64(qint64* out) const
{
    return rprotofield::readInt64(m_field, out);
}

bool RProtoFieldView::getBool(bool* out) const
{
    return rprotofield::readBool(m_field, out);
}

int RProtoFieldView::messageCount() const
{
    return m_field && m_field->type == RProtoBufMessage::TYPE_MESSAGE ? m_field->messages.size() : 0;
}

void RProtoFieldView::forEachField(int entry, const RProtoFieldVisitor& visit) const
{
    // messageCount() is 0 for a null or non-message field, so this test also guards the m_field
    // access below.
    if (entry < 0 || entry >= messageCount() || !m_field->messages.at(entry)) {
        return;
    }
    walk(*m_field->messages.at(entry), visit);
}

void RProtoFieldView::walk(const RProtoNode& node, const RProtoFieldVisitor& visit)
{
    // Each view points into this map, so the visitor must not change the message's fields.
    for (auto it = node.fields.constBegin(); it != node.fields.constEnd(); ++it) {
        visit(it.key(), RProtoFieldView(&it.value()));
    }
}

void forEachProtoField(const RProtoBufMessage& message, const RProtoFieldVisitor& visit)
{
    RProtoFieldView::walk(RProtoNode::of(message), visit);
}
