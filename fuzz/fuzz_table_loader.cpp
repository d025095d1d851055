// Feeds arbitrary bytes to the configuration tables' loaders: as a table file
// of every type, and as the rows of an otherwise well-formed file of that
// type, so that each manager's row reader meets them. A load either takes the
// file or refuses it with a reason; it never crashes.
#include "rglobal/RDataTableBase.h"
#include "rglobal/RDataTableMgr.h"

#include <QFile>
#include <QMetaEnum>

#include <cstdlib>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    static const QMetaEnum types = QMetaEnum::fromType<EDataTable::EDataTableType>();
    const QString raw = QStringLiteral("fuzz_table_raw.json");
    const QString wrapped = QStringLiteral("fuzz_table_rows.json");
    writeFile(raw, bytes);
    for (int index = 0; index < types.keyCount(); ++index) {
        const int type = types.value(index);
        RDataTableBase* table = RDataTableMgr::getInstance()->table(type);
        if (!table) {
            continue;
        }
        writeFile(wrapped,
            "{\"table\":\"" + RDataTableMgr::tableKey(type).toUtf8() + "\",\"version\":1,\"rows\":" + bytes + "}");
        for (const QString& path : { raw, wrapped }) {
            if (!table->load(path) && table->lastError().isEmpty()) {
                std::abort(); // a refusal always says why
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}
