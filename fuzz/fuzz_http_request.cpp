// Feeds arbitrary bytes to the local server's HTTP request reader, whole and
// in two pieces as a connection may deliver them: it must answer NeedMore,
// Done or Bad without crashing, consume exactly the requests it returns, and
// give the same requests however the bytes arrived.
#include "localserver/RLocalHttpParser.h"

#include <cstdlib>

namespace {

struct Outcome
{
    QList<QByteArray> parts; // method, path and body of each request read
    bool bad = false;
    int status = 0;
};

Outcome readAll(QByteArray buffer, int split)
{
    Outcome outcome;
    QByteArray pending = buffer.left(split);
    QByteArray rest = buffer.mid(split);
    for (int guard = 0; guard < 10000; ++guard) {
        RLocalHttpRequest request;
        bool keepAlive = false;
        int status = 0;
        const int before = pending.size();
        const RLocalHttpParse result = parseHttpRequest(pending, &request, &keepAlive, &status);
        if (result == RLocalHttpParse::Bad) {
            outcome.bad = true;
            outcome.status = status;
            return outcome;
        }
        if (result == RLocalHttpParse::NeedMore) {
            if (rest.isEmpty()) {
                return outcome;
            }
            pending += rest;
            rest.clear();
            continue;
        }
        if (pending.size() >= before) {
            std::abort(); // a request read must consume bytes
        }
        outcome.parts << request.method.toUtf8() << request.path.toUtf8() << request.body;
    }
    std::abort(); // never loops without end
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const Outcome whole = readAll(bytes, bytes.size());
    const Outcome split = readAll(bytes, bytes.size() / 2);
    if (whole.bad != split.bad || whole.parts != split.parts) {
        // A header limit met in one piece but not the other is the only allowed difference.
        if (!(whole.status == 431 || split.status == 431)) {
            std::abort();
        }
    }
    return 0;
}
