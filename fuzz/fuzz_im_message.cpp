// Feeds arbitrary bytes to the IM library's message reader: a wire message,
// then its items into a message, with and without the local fields. What is
// read must be written back and read again to the same items.
#include "imvex/RImMsg.h"
#include "imvex/RImWire.h"
#include "rnetwork/RProtoBufMessage.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QString error;
    const RProtoMsgPtr wire = RProtoBufMessage::parse(bytes, &error);
    if (!wire) {
        return 0;
    }
    for (const bool withLocal : { false, true }) {
        RImMsg message;
        RImWire::readItems(*wire, message, withLocal);
        RProtoBufMessage written;
        RImWire::writeItems(message, written, withLocal);
        RImMsg again;
        RImWire::readItems(written, again, withLocal);
        RProtoBufMessage rewritten;
        RImWire::writeItems(again, rewritten, withLocal);
        if (!written.equals(rewritten)) {
            std::abort();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}
