/*
 * Walks over the bytes of one CBOR item without building any values. Each turn of the loop reads
 * one header, checks its declared length against the bytes left and then skips a string or opens a
 * container. Open containers live in a vector of remaining counts instead of on the call stack, so
 * nesting cannot exhaust the stack.
 */
#include "rnetwork/RCborCheck.h"

#include "rutility/Fail.h"

#include <vector>

using peltra::fail;

bool rCheckCbor(const QByteArray& bytes, int maxDepth, QString* error)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const quint64 size = static_cast<quint64>(bytes.size());
    quint64 pos = 0;
    // Items still to read in each open container; the bottom entry is the top level.
    std::vector<quint64> open { 1 };

    while (!open.empty()) {
        if (open.back() == 0) {
            open.pop_back();
            continue;
        }
        // Counted off before the item is read, because opening a container pushes a new entry and
        // back() would then mean that one.
        --open.back();
        if (pos >= size) {
            return fail(error, QStringLiteral("CBOR ends too early"));
        }
        const unsigned major = data[pos] >> 5;
        const unsigned info = data[pos] & 0x1f;
        ++pos;
        quint64 argument = 0;
        if (info < 24) {
            argument = info;
        } else if (info <= 27) {
            // Info 24, 25, 26 and 27 mean 1, 2, 4 and 8 big-endian bytes: 0x19 0x01 0x00 has info
            // 25 and the argument 256.
            const unsigned width = 1u << (info - 24);
            // pos never exceeds size, so the subtraction cannot wrap, whereas pos + width could.
            if (size - pos < width) {
                return fail(error, QStringLiteral("CBOR ends inside a header"));
            }
            for (unsigned i = 0; i < width; ++i) {
                argument = (argument << 8) | data[pos + i];
            }
            pos += width;
        } else if (info == 31) {
            return fail(error, QStringLiteral("CBOR item of indefinite length"));
        } else {
            return fail(error, QStringLiteral("malformed CBOR header"));
        }

        const quint64 left = size - pos;
        switch (major) {
        case 0: // unsigned integer
        case 1: // negative integer
            break;
        case 2: // byte string
        case 3: // text string
            if (argument > left) {
                return fail(error, QStringLiteral("CBOR string longer than the data"));
            }
            pos += argument;
            break;
        case 4: // array: every entry takes at least one byte
        case 5: // map: every key and value take at least one byte each
            // Halving left instead of doubling argument avoids overflow: a map count of 2^63 would
            // double to 0 and pass. After this test argument * 2 fits.
            if (argument > left || (major == 5 && argument > left / 2)) {
                return fail(error, QStringLiteral("CBOR container larger than the data"));
            }
            // The top-level entry makes up for the container not yet pushed: with maxDepth 1, [1]
            // passes and [[1]] fails.
            if (static_cast<int>(open.size()) > maxDepth) {
                return fail(error, QStringLiteral("CBOR nested too deeply"));
            }
            open.push_back(major == 5 ? argument * 2 : argument);
            break;
        case 6:
            return fail(error, QStringLiteral("CBOR tags are not used"));
        case 7:
            // false, true, null, undefined and the three float widths.
            if (!(info >= 20 && info <= 23) && !(info >= 25 && info <= 27)) {
                return fail(error, QStringLiteral("CBOR simple value not used"));
            }
            // A float's bytes were already consumed as the header's argument.
            break;
        }
    }
    if (pos != size) {
        return fail(error, QStringLiteral("bytes after the CBOR item"));
    }
    return true;
}
