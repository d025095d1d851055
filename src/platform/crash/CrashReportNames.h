// Under which names crash reports are filed: the configuration values
// "CrashReportDatabase" and "CrashReportApplication", "nalvex" and "Peltra"
// when they are not configured. Hand them to MiniDmpSender.
#pragma once

#include <QString>

namespace crashreport {

QString databaseName();
QString applicationName();

} // namespace crashreport
