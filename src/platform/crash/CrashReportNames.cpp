/*
 * Looks each name up in the global configuration on every call and uses the built-in one when the
 * value is empty, so a key configured as empty counts as not configured.
 */
#include "crash/CrashReportNames.h"

#include "rnetwork/RGlobalConfig.h"

namespace crashreport {

namespace {

QString configured(const char* key, const char* fallback)
{
    const QString value = RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

QString databaseName()
{
    return configured("CrashReportDatabase", "nalvex");
}

QString applicationName()
{
    return configured("CrashReportApplication", "Peltra");
}

} // namespace crashreport
