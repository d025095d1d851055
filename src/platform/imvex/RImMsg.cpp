/*
 * Builds a message's ordered item list and derives text from it. The typed add methods create an
 * item and hand it to addItem, which takes ownership and appends it. Both the brief text and the
 * typed text are assembled from that list on each call, so nothing is cached. Reading and
 * replacing typed text share one helper, so they agree on which items count.
 */
#include "imvex/RImMsg.h"

#include "imvex/RCustomItem.h"
#include "imvex/RFaceItem.h"
#include "imvex/RImageItem.h"
#include "imvex/RTextItem.h"
#include "imvex/RVoiceItem.h"

const QString RImMsg::kKindText = QStringLiteral("type:text");
const QString RImMsg::kKindUserData = QStringLiteral("containUserData");

namespace {

// The text an item contributes to the typed text, and where it lives.
QString* typedText(RMsgItem* item)
{
    // The result points into the item itself, so writing through it changes the message; it is
    // valid only while the item lives.
    if (auto* text = qobject_cast<RTextItem*>(item)) {
        return &text->text;
    }
    auto* custom = qobject_cast<RCustomItem*>(item);
    if (custom && custom->kindTag == RImMsg::kKindText) {
        return &custom->displayText;
    }
    return nullptr;
}

} // namespace

RImMsg::RImMsg(QObject* parent)
    : QObject(parent)
{ }

RImMsg::~RImMsg() = default; // the items are children

RTextItem* RImMsg::addTextItem(const QString& text)
{
    auto* item = new RTextItem(text);
    addItem(item);
    return item;
}

RFaceItem* RImMsg::addFaceItem(int faceIndex)
{
    auto* item = new RFaceItem(faceIndex);
    addItem(item);
    return item;
}

RImageItem* RImMsg::addImageItem(const QString& filePath)
{
    auto* item = new RImageItem(filePath);
    item->imageLevel = RMsgItem::kLevelReady;
    addItem(item);
    return item;
}

RCustomItem* RImMsg::addCustomItem(const QString& payload, const QString& displayText, const QString& kindTag)
{
    auto* item = new RCustomItem(payload, displayText, kindTag);
    addItem(item);
    return item;
}

void RImMsg::addItem(RMsgItem* item)
{
    // Null is dropped here, so the loops over m_items can dereference without checking.
    if (!item) {
        return;
    }
    item->setParent(this);
    m_items.append(item);
}

QString RImMsg::imMsgToBriefMsg() const
{
    QString brief;
    for (RMsgItem* item : m_items) {
        // The static casts below rely on itemType matching the item's real class.
        switch (item->itemType) {
        case RMsgItem::kText:
            brief += static_cast<RTextItem*>(item)->text;
            break;
        case RMsgItem::kFace:
            brief += QStringLiteral("[表情]");
            break;
        case RMsgItem::kVoice:
            brief += QStringLiteral("[语音]");
            break;
        case RMsgItem::kCustom: {
            const auto* custom = static_cast<RCustomItem*>(item);
            // Any other tag contributes its display text, not just kKindText, so this can hold
            // more than getPureText returns.
            if (custom->kindTag != kKindUserData) {
                brief += custom->displayText;
            }
            break;
        }
        default:
            break;
        }
    }
    // Replaced one for one: "\r\n" becomes two spaces.
    for (QChar& c : brief) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            c = QLatin1Char(' ');
        }
    }
    return brief;
}

QString RImMsg::getPureText() const
{
    QString text;
    for (RMsgItem* item : m_items) {
        if (const QString* part = typedText(item)) {
            text += *part;
        }
    }
    return text;
}

void RImMsg::setPureText(const QString& text)
{
    QVector<QString*> parts;
    for (RMsgItem* item : qAsConst(m_items)) {
        if (QString* part = typedText(item)) {
            parts.append(part);
        }
    }
    // With no typed item to write into, non-empty text becomes a new item at the end.
    if (parts.isEmpty()) {
        if (!text.isEmpty()) {
            addTextItem(text);
        }
        return;
    }
    int from = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        // With parts of 2 and 3 characters, a 7-character text splits into 2 and 5; a 1-character
        // text gives 1 and leaves the last empty.
        const int length = last ? text.size() - from : qMin(parts[i]->size(), text.size() - from);
        *parts[i] = text.mid(from, qMax(0, length));
        from += qMax(0, length);
    }
}
