// Feeds arbitrary bytes to the configuration's readers: as the file
// "Config/GlobalConfig.json" and as an SDK-initialisation reply. Neither may
// crash, overflow or read out of bounds, whatever the numbers, types and sizes.
#include "rnetwork/RGlobalConfig.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    RGlobalConfig* config = RGlobalConfig::getInstance();

    static const QString path = QStringLiteral("fuzz_config.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
    file.close();
    const bool loaded = config->loadConfigFromFile(path);
    // A file that cannot be used is always named as damaged.
    if (!loaded && config->damage().isEmpty()) {
        std::abort();
    }

    config->parseSDKInit(bytes);
    for (const QString& key : config->keys()) {
        config->getConfig(key);
    }
    config->getCefUrl(QStringLiteral("x"), QStringLiteral("?a=1"));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Quiet: the damaged files are the point of the exercise.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}
