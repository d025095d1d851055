// Feeds arbitrary bytes to the decoders of wire frames and messages: they must
// reject what is malformed without crashing or reading out of bounds, and what
// they accept must survive a second trip through the encoder unchanged.
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RWireFrame.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));

    QString error;
    const RWireFrame frame = RWireFrame::decode(bytes, &error);
    if (frame.kind != RWireFrame::Invalid) {
        const RWireFrame again = RWireFrame::decode(frame.encode());
        if (again.kind != frame.kind || again.seq != frame.seq || again.command != frame.command
            || bool(again.message) != bool(frame.message)
            || (frame.message && !again.message->equals(*frame.message))) {
            std::abort();
        }
    }

    const RProtoMsgPtr message = RProtoBufMessage::parse(bytes, &error);
    if (message) {
        const RProtoMsgPtr again = RProtoBufMessage::parse(message->serialize());
        if (!again || !again->equals(*message)) {
            std::abort();
        }
        // Readers of every kind on every field must be safe as well.
        for (const QString& name : message->fieldNames()) {
            QString s;
            qint32 i = 0;
            qint64 l = 0;
            double d = 0;
            bool b = false;
            message->getString(name, s);
            message->getInt32(name, i);
            message->getInt64(name, l);
            message->getDouble(name, d);
            message->getBool(name, b);
            message->getRepeatedString(name);
            message->getRepeatedInt32(name);
            message->getMutableRepeatedPtrField(name);
            message->getMutableMessage(name);
            message->ToJsonString(true);
        }
    }
    return 0;
}
